// Frames per second of the viewport panel drawing 30 cabinets' worth of textured
// boxes (20 boards each) through the renderer, with a camera and a light.

#include "render/material.h"
#include "render/ui/glpanel12.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <filesystem>

namespace kastro {
namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_render";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// A board: a box of the given size centred on its position, in a textured material.
class Board : public TrenderingObject {
public:
    Board(Vec3f size, const std::string& texture) : size_(size) { material.Texture().SetTextureName(texture); }
    void Render(TbaseRender* rci) override
    {
        TrenderingObject::Render(rci);
        if (rci->GLStates.isPicking)
            rci->AddPickOject(this);
        else
            material.Apply(rci);
        const Vec3f h = size_ * 0.5f;
        static const int faces[6][4][3] = {
            {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
            {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},     {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
            {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
        static const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
        static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glBegin(GL_QUADS);
        for (int f = 0; f < 6; ++f) {
            glNormal3fv(normals[f]);
            for (int v = 0; v < 4; ++v) {
                glTexCoord2fv(uv[v]);
                glVertex3f(faces[f][v][0] * h.x, faces[f][v][1] * h.y, faces[f][v][2] * h.z);
            }
        }
        glEnd();
    }
    TGL_Material material;

private:
    Vec3f size_;
};

void BM_PanelFrameOf600TexturedBoxes(benchmark::State& state)
{
    App();
    const auto dir = std::filesystem::temp_directory_path() / "kastro_bench_render";
    std::filesystem::create_directories(dir);
    const std::string texture = (dir / "oak.png").string();
    QImage picture(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture.setPixel(x, y, qRgb(150 + (x * 7 + y) % 60, 100 + (y * 3) % 40, 60));
    picture.save(QString::fromStdString(texture));

    TGLPanel12 panel;
    panel.resize(800, 600);
    panel.show();
    QApplication::processEvents();

    TGLCamera camera;
    camera.Position().SetDirectVector({9, 3, 14, 1});
    camera.TransformationChanged();
    TbaseRender renderer(&panel);
    renderer.Camera = &camera;
    renderer.ResetCameraTarget();
    renderer.Dummy()->Position().SetDirectVector({9, 0.5f, 0, 1});
    renderer.Dummy()->TransformationChanged();
    renderer.GlobalLight = {0.3f, 0.3f, 0.3f, 1};
    auto* light = new TGLLightSource();
    light->Position().SetDirectVector({5, 10, 10, 1});
    light->TransformationChanged();
    light->SetLightStyle(lsOmni);
    renderer.AddLight(light);

    // 30 cabinets of 60 cm in a row, each of 20 boards: sides, bottom, top, back, shelves and fronts.
    for (int cabinet = 0; cabinet < 30; ++cabinet) {
        const float x0 = (cabinet % 15) * 0.62f;
        const float z0 = cabinet < 15 ? 0 : -2;
        for (int board = 0; board < 20; ++board) {
            Vec3f size{0.018f, 0.72f, 0.56f}, at{x0, 0.36f, z0};
            switch (board % 5) {
            case 0: at.x += (board % 2) * 0.58f; break;
            case 1: size = {0.58f, 0.018f, 0.56f}; at.y = 0.02f + board * 0.035f; at.x += 0.29f; break;
            case 2: size = {0.58f, 0.72f, 0.004f}; at.x += 0.29f; at.z -= 0.28f; break;
            case 3: size = {0.29f, 0.35f, 0.018f}; at.x += 0.15f + (board % 2) * 0.29f; at.z += 0.29f; break;
            default: size = {0.56f, 0.018f, 0.5f}; at.x += 0.29f; at.y = 0.1f + board * 0.03f; break;
            }
            auto* b = new Board(size, texture);
            b->Position().SetDirectVector({at.x, at.y, at.z, 1});
            b->TransformationChanged();
            renderer.Objects().Add(b);
        }
    }
    panel.OnDraw = [&](TGLPanel12& p) {
        renderer.FViewPort = {0, 0, p.width(), p.height()};
        renderer.Render();
    };
    panel.ReDraw(); // textures made at the first frame

    for (auto _ : state)
        panel.ReDraw(); // the swap waits for the frame
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["boxes"] = double(renderer.Objects().Count() - 1);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PanelFrameOf600TexturedBoxes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kastro
