// Frames per second of the viewport panel drawing a kitchen's boards through the
// engine's own objects: textured cubes (one local material each) under a camera and
// a light, at 1280 x 720. 600 boards are about 30 cabinets. Every figure carries
// the cores the software renderer may use (LP_NUM_THREADS, else the machine's).

#include "render/primitives.h"
#include "render/stencilshadow.h"
#include "render/ui/glpanel12.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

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

int RendererCores()
{
    if (const char* threads = std::getenv("LP_NUM_THREADS"))
        return std::atoi(threads);
    return int(std::thread::hardware_concurrency());
}

// Eight wood pictures, as the boards of a kitchen share a few materials.
std::vector<std::string> WoodTextures(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (int k = 0; k < 8; ++k) {
        const std::string name = (dir / ("wood" + std::to_string(k) + ".png")).string();
        QImage picture(128, 128, QImage::Format_RGB32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                picture.setPixel(x, y, qRgb(120 + k * 10 + (x * 7 + y) % 60, 90 + (y * 3) % 40, 60));
        picture.save(QString::fromStdString(name));
        names.push_back(name);
    }
    return names;
}

// Cabinets of 20 boards (sides, bottom, top, back, shelves and fronts) in rows of 15.
void AddKitchen(TbaseRender& renderer, int boards, const std::vector<std::string>& textures)
{
    for (int i = 0; i < boards; ++i) {
        const int cabinet = i / 20, board = i % 20;
        const float x0 = float(cabinet % 15) * 0.62f;
        const float z0 = -2.0f * float(cabinet / 15);
        Vec3f size{0.018f, 0.72f, 0.56f}, at{x0, 0, z0};
        switch (board % 5) {
        case 0: at.x += float(board % 2) * 0.58f; break;
        case 1: size = {0.58f, 0.018f, 0.56f}; at.y = 0.02f + float(board) * 0.035f; break;
        case 2: size = {0.58f, 0.72f, 0.004f}; at.z -= 0.28f; break;
        case 3: size = {0.29f, 0.35f, 0.018f}; at.x += float(board % 2) * 0.29f; at.z += 0.28f; break;
        default: size = {0.56f, 0.018f, 0.5f}; at.y = 0.1f + float(board) * 0.03f; break;
        }
        auto* cube = new TGlCube(nullptr, size.x, size.y, size.z);
        cube->LocalMaterial().Texture().SetTextureName(textures[size_t(i) % textures.size()]);
        cube->Position().SetDirectVector({at.x, at.y, at.z, 1});
        cube->TransformationChanged();
        renderer.Objects().Add(cube);
    }
}

void BM_PanelFrameOfTexturedBoards(benchmark::State& state)
{
    App();
    const int boards = int(state.range(0));
    const bool shadows = state.range(1) != 0;
    const auto dir = std::filesystem::temp_directory_path() / "kastro_bench_render";
    std::filesystem::create_directories(dir);

    TGLPanel12 panel;
    panel.resize(1280, 720);
    panel.show();
    QApplication::processEvents();

    TGLCamera camera;
    camera.Position().SetDirectVector({4.5f, 3, 7, 1});
    camera.TransformationChanged();
    TbaseRender renderer(&panel);
    renderer.Camera = &camera;
    renderer.ResetCameraTarget();
    renderer.Dummy()->Position().SetDirectVector({4.5f, 0.3f, -1, 1});
    renderer.Dummy()->TransformationChanged();
    renderer.GlobalLight = {0.3f, 0.3f, 0.3f, 1};
    auto* light = new TGLLightSource();
    light->Position().SetDirectVector({5, 10, 10, 1});
    light->TransformationChanged();
    light->SetLightStyle(lsOmni);
    renderer.AddLight(light);
    renderer.StencilShadowMaker()->Active = shadows;
    AddKitchen(renderer, boards, WoodTextures(dir));

    panel.OnDraw = [&](TGLPanel12& p) {
        renderer.FViewPort = {0, 0, p.width(), p.height()};
        renderer.Render();
    };
    panel.ReDraw(); // textures, lists and silhouettes are made at the first frame

    for (auto _ : state)
        panel.ReDraw(); // the swap waits for the frame
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["boards"] = boards;
    state.counters["cores"] = RendererCores();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PanelFrameOfTexturedBoards)
    ->ArgNames({"boards", "shadows"})
    ->ArgsProduct({{150, 600, 2400}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace kastro
