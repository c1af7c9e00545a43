// Frames per second of the viewport panel at 1280 x 720, with and without stencil
// shadows: a kitchen's boards drawn through the engine's own objects (cubes whose faces
// take one of eight textured catalogue materials, as boards do; 600 boards are about
// 30 cabinets), and a real kitchen of 30 cabinets made by the carcass builder with
// doors and handles, drawn through the model's passes in a room with its light. Every
// figure carries the cores the software renderer may use (LP_NUM_THREADS, else the
// machine's) and the processor time a frame took in all of its threads. Aims: 600
// boards at 60 frames a second without shadows and 30 with, 2,400 boards at 20
// without, the kitchen at 60.

#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/doors.h"
#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"
#include "render/materialcatalogue.h"
#include "render/primitives.h"
#include "render/stencilshadow.h"
#include "render/ui/glpanel12.h"

#include "bench/benchapp.h"
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace kastro {
namespace {

int RendererCores()
{
    if (const char* threads = std::getenv("LP_NUM_THREADS"))
        return std::atoi(threads);
    return int(std::thread::hardware_concurrency());
}

// Eight wood materials, as the boards of a kitchen share a few; the catalogue binds
// them for the faces that name them.
class WoodCatalogue : public TMaterialCatalogue {
public:
    explicit WoodCatalogue(const std::filesystem::path& dir)
    {
        for (int k = 0; k < 8; ++k) {
            const std::string name = (dir / ("wood" + std::to_string(k) + ".png")).string();
            QImage picture(128, 128, QImage::Format_RGB32);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    picture.setPixel(x, y, qRgb(120 + k * 10 + (x * 7 + y) % 60, 90 + (y * 3) % 40, 60));
            picture.save(QString::fromStdString(name));
            woods_[size_t(k)].Texture().SetTextureName(name);
        }
    }
    static constexpr int kCount = 8;
    void GetTexRepeatFactor(int, float, float, float& tX, float& tY, bool& haveBump) const override
    {
        tX = tY = 1;
        haveBump = false;
    }
    std::string GetNormalMapName(int, float, float) const override { return {}; }
    void Render(TbaseRender* rci, int matIndex, float, float, bool) const override { DrawFaceTexture(rci, matIndex); }
    void DrawMatProp(TbaseRender* rci, int matIndex) const override { Wood(matIndex).FaceProperties().Apply(rci); }
    int IndexOfName(const std::string&) const override { return -1; }
    std::string NameOfIndex(int matIndex) const override { return "wood" + std::to_string(matIndex); }
    bool TexSize(int, float&, float&) const override { return false; }
    void DrawFaceTexture(TbaseRender* rci, int matIndex) const override { Wood(matIndex).Apply(rci); }

private:
    TGL_Material& Wood(int matIndex) const { return woods_[size_t(matIndex) % kCount]; }
    mutable std::array<TGL_Material, kCount> woods_;
};

// Cabinets of 20 boards (sides, bottom, top, back, shelves and fronts) in rows of 15.
void AddKitchen(TbaseRender& renderer, int boards)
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
        cube->getFace(0)->Material().SetTexIndex(i % WoodCatalogue::kCount);
        cube->Position().SetDirectVector({at.x, at.y, at.z, 1});
        cube->TransformationChanged();
        renderer.Objects().Add(cube);
    }
}

// A panel at 1280 x 720 with a renderer, a camera looking from eye at centre, one
// omni light and the wood catalogue.
class BenchView {
public:
    BenchView(Vec3f eye, Vec3f centre, Vec3f lightAt, bool shadows)
        : dir_(std::filesystem::temp_directory_path() / "kastro_bench_render"), catalogue_(Made(dir_))
    {
        panel.resize(1280, 720);
        panel.show();
        QApplication::processEvents();
        camera_.Position().SetDirectVector({eye.x, eye.y, eye.z, 1});
        camera_.TransformationChanged();
        renderer.Camera = &camera_;
        renderer.ResetCameraTarget();
        renderer.Dummy()->Position().SetDirectVector({centre.x, centre.y, centre.z, 1});
        renderer.Dummy()->TransformationChanged();
        renderer.GlobalLight = {0.3f, 0.3f, 0.3f, 1};
        auto* light = new TGLLightSource();
        light->Position().SetDirectVector({lightAt.x, lightAt.y, lightAt.z, 1});
        light->TransformationChanged();
        light->SetLightStyle(lsOmni);
        renderer.AddLight(light);
        renderer.StencilShadowMaker()->Active = shadows;
        SetMaterialCatalogue(&catalogue_);
        panel.OnDraw = [this](TGLPanel12& p) {
            renderer.FViewPort = {0, 0, p.width(), p.height()};
            renderer.Render();
        };
    }
    ~BenchView()
    {
        panel.OnDraw = nullptr;
        SetMaterialCatalogue(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // Frames drawn one after another; the first, which makes textures, lists and
    // shadow volumes, is not counted.
    void Run(benchmark::State& state)
    {
        panel.ReDraw();
        const double cpuBefore = bench::ProcessCpuSeconds();
        for (auto _ : state)
            panel.ReDraw(); // the swap waits for the frame
        const double cpu = bench::ProcessCpuSeconds() - cpuBefore;
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        // The work of a frame in all the renderer's threads: on a busy machine the
        // frame rate says how much of the cores the renderer got, this what it asked.
        state.counters["cpu_ms"] = cpu * 1000 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["cores"] = RendererCores();
    }

private:
    QApplication& app_ = bench::BenchApp(); // before any window

public:
    TGLPanel12 panel;
    TbaseRender renderer{&panel};

private:
    static const std::filesystem::path& Made(const std::filesystem::path& dir)
    {
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::filesystem::path dir_;
    WoodCatalogue catalogue_;
    TGLCamera camera_;
};

void BM_PanelFrameOfTexturedBoards(benchmark::State& state)
{
    const int boards = int(state.range(0));
    BenchView view({4.5f, 3, 7}, {4.5f, 0.3f, -1}, {5, 10, 10}, state.range(1) != 0);
    AddKitchen(view.renderer, boards);
    view.Run(state);
    state.counters["boards"] = boards;
}
BENCHMARK(BM_PanelFrameOfTexturedBoards)
    ->ArgNames({"boards", "shadows"})
    ->ArgsProduct({{150, 600, 2400}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A floor and the wall behind the cabinets, catching shadows, casting none.
void AddRoom(TbaseRender& renderer)
{
    const std::pair<Vec3f, Vec3f> planes[] = {{{12, 0.02f, 6}, {-1.5f, -0.02f, -0.64f}},
                                              {{12, 2.6f, 0.02f}, {-1.5f, 0, -0.66f}}};
    for (const auto& [size, at] : planes) {
        auto* plane = new TGlCube(nullptr, size.x, size.y, size.z);
        plane->Position().SetDirectVector({at.x, at.y, at.z + size.z, 1});
        plane->TransformationChanged();
        plane->CastShadow = false;
        plane->LocalMaterial().Texture().Disabled = true;
        plane->LocalMaterial().FaceProperties().Diffuse().SetDirectColor({0.85f, 0.85f, 0.8f, 1});
        renderer.Objects().Add(plane);
    }
}

// 15 base cabinets and 15 wall cabinets above them, each with two doors and their
// handles, built from the factory defaults and recalculated.
std::vector<TElement*> BuildKitchen(TbaseRender& renderer)
{
    ProgramDefaults = {};
    SetFactoryDefaults(ProgramDefaults);
    ProgramDefaults.DefVrata.ruckica = true;
    std::vector<TElement*> cabinets;
    for (int i = 0; i < 30; ++i) {
        const bool wall = i >= 15;
        TElement* cabinet = CreateCarcass(wall ? 4 : 2, 1);
        MinMaxObj = {};
        AddElementVrata(cabinet, 0, 0, 2, 0, 0);
        cabinet->SetXPos(600.0 * (i % 15));
        if (wall)
            cabinet->SetYPos(1450);
        renderer.Objects().Add(cabinet);
        cabinets.push_back(cabinet);
    }
    RecalcList.WaitFor();
    MinMaxObj = {};
    return cabinets;
}

void BM_PanelFrameOfKitchen(benchmark::State& state)
{
    BenchView view({4.2f, 1.6f, 6.5f}, {4.2f, 1.0f, -0.3f}, {4.5f, 2.4f, 1.5f}, state.range(0) != 0);
    AddRoom(view.renderer);
    const std::vector<TElement*> cabinets = BuildKitchen(view.renderer);
    // The model's line passes after the solid one: every cabinet's edges, and the
    // outline of the one selected.
    view.renderer.ManualRender = [&cabinets](TbaseRender& r) {
        for (TElement* cabinet : cabinets)
            cabinet->DoLineRender(&r);
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_HINT_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_LIGHTING);
        cabinets.front()->OutlineDraw(&r, {0.9f, 0, 0, 1});
        glPopAttrib();
    };
    view.Run(state);
    int boards = 0;
    for (TElement* cabinet : cabinets)
        boards += cabinet->ChildDaska().Count();
    state.counters["boards"] = boards;
    view.renderer.ManualRender = nullptr;
}
BENCHMARK(BM_PanelFrameOfKitchen)->ArgName("shadows")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kastro
