// The project scene on a real context: two cabinets in a 4 x 3 m room, picked by their
// colour codes, drawn on screen and into tiled bitmaps.
#include "scene/messagemanager.h"
#include "scene/scene.h"
#include "scene/ui/imageprinter.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "model/scenedrawswitches.h"
#include "render/glcontext.h"
#include "render/glhelpers.h"
#include "render/materialcatalogue.h"
#include "render/texturefont.h"
#include "render/render_test_support.h"
#include "support/screenshot.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace kastro {
namespace {

// The window's context; a shown frame stays in the back buffer so that tests read it.
class SceneViewSurface : public ISceneSurface {
public:
    SceneViewSurface(int width, int height) : window(width, height) {}
    void AktivirajGl() override { window.Context().Activate(); }
    void DeAktivirajGl() override { window.Context().Deactivate(); }
    int PanelWidth() const override { return window.window.width(); }
    int PanelHeight() const override { return window.window.height(); }
    void SwapBuffers() override { ++swaps; }
    test::WindowContext window;
    int swaps = 0;
};

// A 600 x 720 x 560 carcass: two sides, bottom, top, back and a door, standing
// against the back wall at x (millimetres).
TElement* NewSceneCabinet(double x)
{
    auto* cabinet = new TElement(nullptr);
    cabinet->Initialize(x, 0, 560, 720, 600, 560, 18);
    const struct {
        double x, y, z, v, s;
        TSmjerDaske way;
    } boards[] = {
        {0, 0, -560, 720, 560, VertBok},   {582, 0, -560, 720, 560, VertBok}, {18, 0, 0, 564, 560, Horiz},
        {18, 702, 0, 564, 560, Horiz},     {0, 0, -560, 720, 600, VertFront}, {0, 0, -18, 720, 600, VertFront},
    };
    for (const auto& b : boards)
        Tdaska::CreateDaska(cabinet, b.x, b.y, b.z, b.v, b.s, 18)->SetSmjer(b.way);
    cabinet->TransformChanged();
    return cabinet;
}

class SceneView : public ::testing::Test {
protected:
    static constexpr int kWidth = 480, kHeight = 360;

    void SetUp() override
    {
        if (!surface.window.Context().IsValid())
            GTEST_SKIP() << "no OpenGL context on this display";
        scene = std::make_unique<TscenaGL>(messages, &surface, kWidth, kHeight);
        scene->ContextReady();
        // Pictures of the view are drawn through the picture window, as the program's
        // start-up arranges.
        RegisterOffscreenPictures();
        scene->Holder = &holder;
        holder.SetBaseRender(scene->rci.get());
        Tsoba& room = scene->Soba;
        room.SetDuzina(4);
        room.SetWidth(3);
        room.SetVIsinaLow(0.9f);
        room.SetHeight(1.7f);
        holder.DodajElement(left = NewSceneCabinet(1200), true);
        holder.DodajElement(right = NewSceneCabinet(2200), true);
        // From the front of the room, a little above the cabinets.
        CameraUnit::Tcamera& camera = scene->Camera;
        camera.CamType = 1;
        camera.ax = 0, camera.ay = 1.4f, camera.az = 2.6f;
        camera.a1x = 0, camera.a1z = 0;
        camera.aa = 0, camera.aax = 15;
    }

    void TearDown() override
    {
        SceneDrawSwitches() = saved;
        ActiveWall = savedWall;
        PickedAxisCode = 0;
        if (scene)
            holder.SetBaseRender(nullptr);
    }

    // The window point (y from the top) that shows a room point (metres).
    std::array<int, 2> ScreenOf(Vec3f room)
    {
        const Vec3f w = scene->WorldToScreen(room);
        return {int(std::lround(w.x)), kHeight - int(std::lround(w.y))};
    }
    TBasicRenderingObject* PickAt(Vec3f room)
    {
        const auto [x, y] = ScreenOf(room);
        return scene->Select(x, y);
    }
    // The middle of a cabinet's door.
    static Vec3f DoorOf(const TElement* cabinet) { return {float(cabinet->XPos()) / 1000 + 0.3f, 0.2f, 0.56f}; }
    // Near the tip of the X arrow of a selected cabinet: on the cone.
    static Vec3f XArrowOf(const TElement* cabinet) { return {float(cabinet->XPos()) / 1000 + 0.47f, 0.36f, 0.56f}; }

    // One screen frame, read back as RGB rows from the bottom.
    std::vector<std::uint8_t> ScreenFrame()
    {
        scene->Draw();
        TContextActivation active(surface.window.Context());
        std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    std::array<int, 3> Pixel(const std::vector<std::uint8_t>& frame, Vec3f room)
    {
        const Vec3f w = scene->WorldToScreen(room);
        const long x = std::lround(w.x), y = std::lround(w.y);
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
            ADD_FAILURE() << "off the view";
            return {-1, -1, -1};
        }
        const std::size_t i = (std::size_t(y) * kWidth + std::size_t(x)) * 3;
        return {frame[i], frame[i + 1], frame[i + 2]};
    }

    TSceneDrawSwitches saved = SceneDrawSwitches();
    int savedWall = ActiveWall;
    SceneViewSurface surface{kWidth, kHeight};
    TMessageManager messages;
    TElementHolder holder{nullptr};
    std::unique_ptr<TscenaGL> scene;
    TElement* left = nullptr;
    TElement* right = nullptr;
};

TEST_F(SceneView, AClickPicksWhatLiesUnderItAndOnlyTheThreeArrowCodesAreArrows)
{
    int heard = -2;
    scene->FGlMouseover = [&](int code) { heard = code; };
    EXPECT_EQ(PickAt(DoorOf(left)), left);
    EXPECT_GE(heard, 1000);
    EXPECT_EQ(PickAt(DoorOf(right)), right);
    EXPECT_EQ(PickedAxisCode, 0);

    // The floor is plane 10008; its pick event makes it the active wall.
    auto* floor = PickAt({0.6f, 0, 1.8f});
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->Tag, 10008);
    floor->OnGlSelect(floor);
    EXPECT_EQ(ActiveWall, 10008);

    // The selected cabinet's X arrow: no object, the arrow's code.
    left->SetSelected(true);
    EXPECT_EQ(PickAt(XArrowOf(left)), nullptr);
    EXPECT_EQ(PickedAxisCode, kPickAxisX);
    EXPECT_EQ(heard, kPickAxisX);

    // Hovering sees the arrows alone.
    scene->SelType = 1;
    EXPECT_EQ(PickAt(DoorOf(right)), nullptr);
    EXPECT_EQ(PickAt({0.6f, 0, 1.8f}), nullptr);
    EXPECT_EQ(PickAt(XArrowOf(left)), nullptr);
    EXPECT_EQ(PickedAxisCode, kPickAxisX);
    scene->SelType = 0;

    // Empty background: nothing, and no arrow.
    SceneDrawSwitches().ShowRoom = false;
    EXPECT_EQ(PickAt({0.6f, 0, 1.8f}), nullptr);
    EXPECT_EQ(PickedAxisCode, 0);
    EXPECT_EQ(heard, 0);

    // A busy scene draws no pick frame: the stale white pixel is no arrow.
    {
        TContextActivation active(surface.window.Context());
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    scene->SceneBusy = true;
    EXPECT_EQ(PickAt(XArrowOf(left)), nullptr);
    EXPECT_EQ(heard, 0xFFFFFF);
    EXPECT_EQ(PickedAxisCode, 0);
    scene->SceneBusy = false;
}

TEST_F(SceneView, PickFrameHoldsExactCodesWhateverBlendingTheScreenLeftOn)
{
    {
        TContextActivation active(surface.window.Context());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);  // would add each code to the wall's behind it
        glEnable(GL_POLYGON_SMOOTH);
        glEnable(GL_MULTISAMPLE);
    }
    EXPECT_EQ(PickAt(DoorOf(left)), left);
    EXPECT_EQ(PickAt(DoorOf(right)), right);
}

TEST_F(SceneView, HiddenKindsAreNeitherDrawnNorPickedAndCrtajSveKeepsOnlyTheSelected)
{
    SceneDrawSwitches().ReflectionOn = true;
    SceneDrawSwitches().DrawEdges = true;
    left->SetSelected(true);
    const std::vector<std::uint8_t> both = ScreenFrame();
    right->SetVisible(false);
    const std::vector<std::uint8_t> leftAlone = ScreenFrame();
    right->SetVisible(true);
    ASSERT_NE(both, leftAlone) << "the right cabinet shows";

    scene->CrtajSve = false;
    EXPECT_EQ(ScreenFrame(), leftAlone) << "neither drawn, outlined nor reflected";
    scene->CrtajSve = true;

    right->TipElementa = VK;
    SceneDrawSwitches().HiddenElementTypes = TipBit(VK);
    EXPECT_EQ(ScreenFrame(), leftAlone);
    EXPECT_NE(PickAt(DoorOf(right)), right);
    EXPECT_EQ(PickAt(DoorOf(left)), left);
}

TEST_F(SceneView, LineModeDrawsNoRoomAndWhiteLinesOnScreenBlackInBitmaps)
{
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    sw.DrawLineMode = sw.ReflectionOn = sw.DrawEdges = true;
    const std::vector<std::uint8_t> frame = ScreenFrame();
    EXPECT_EQ(Pixel(frame, {0.5f, 0, 0.9f}), (std::array<int, 3>{0, 0, 0})) << "no floor, no reflection";
    EXPECT_EQ(Pixel(frame, {0.3f, 1.5f, 0}), (std::array<int, 3>{0, 0, 0})) << "no wall";
    EXPECT_EQ(Pixel(frame, DoorOf(left)), (std::array<int, 3>{0, 0, 0})) << "faces fill only the depth";
    const auto lineNear = [&](Vec3f room, auto isLine) {
        const Vec3f w = scene->WorldToScreen(room);
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (isLine(int(std::lround(w.x)) + dx, int(std::lround(w.y)) + dy))
                    return true;
        return false;
    };
    // The door's left edge; lines are smoothed, so near white and near black.
    const Vec3f edge{1.2f, 0.36f, 0.56f};
    EXPECT_TRUE(lineNear(edge, [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * kWidth + std::size_t(x)) * 3;
        return frame[i] > 200 && frame[i + 1] > 200 && frame[i + 2] > 200;
    }));

    // A bitmap frames the view a little wider: black lines on white.
    TSceneBitmap bitmap;
    scene->BmpDraw(kWidth, kHeight, bitmap, true, true);
    ASSERT_GT(bitmap.width, 0);
    int dark = 0;
    for (std::size_t i = 0; i < bitmap.rgb.size(); i += 3)
        dark += bitmap.rgb[i] < 100 && bitmap.rgb[i + 1] < 100 && bitmap.rgb[i + 2] < 100;
    EXPECT_GT(dark, 500);
    EXPECT_EQ(bitmap.rgb[0], 255) << "white around";
}

TEST_F(SceneView, BitmapsAreDrawnInTilesOfHalfTheViewAtLeastFourByFour)
{
    scene->SetArea(800, 600);
    std::vector<std::pair<int, int>> progress;
    scene->ShowProgress = [&](int k, int all) { progress.emplace_back(k, all); };
    TSceneBitmap bitmap;
    scene->BmpDraw(1600, 1200, bitmap, true, true, 1, 0, 0, 96);
    EXPECT_EQ(bitmap.width, 1596);
    EXPECT_EQ(bitmap.height, 1196);
    ASSERT_EQ(progress.size(), 16u);
    for (int k = 1; k <= 16; ++k)
        EXPECT_EQ(progress[std::size_t(k - 1)], std::pair(k, 16));
    EXPECT_FALSE(SceneDrawSwitches().DrawingForPrint || SceneDrawSwitches().DrawingBitmapTiles);
    EXPECT_TRUE(scene->CrtajSve && scene->CrtajZidove);

    // A folded view keeps its aspect, and draws no bitmap: its tile count would divide by 0.
    scene->SetArea(800, 0);
    EXPECT_DOUBLE_EQ(scene->scratio, 800.0 / 600);
    EXPECT_TRUE(std::isfinite(scene->Projection()[0][0]));
    test::LogCapture log;
    progress.clear();
    scene->BmpDraw(1600, 1200, bitmap, true, true);
    EXPECT_TRUE(bitmap.rgb.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(log.Contains("800 x 0")) << log.Text();
}

TEST_F(SceneView, LabelsAreNumberedOverEveryShownElementAndNameTheirModel)
{
    const Tdefaultdata savedDefaults = ProgramDefaults;
    const auto savedLabel = ModelServices().ModelLabel;
    TDeflabele& labels = ProgramDefaults.Deflabele;
    labels.Labele = true;
    labels.VelcinaFonta = 50;
    labels.Vidljivi.set(MojElement);
    // Numbers count the elements that may carry labels, drawn or not.
    labels.TipPrikaza = 0;
    left->SetSelected(true);
    scene->CrtajSve = false;
    scene->Draw();
    EXPECT_EQ(left->TempLabela, "1");
    EXPECT_EQ(right->TempLabela, "2");
    // Kind 4: the model catalogue's label, or "Nema modela".
    ModelServices().ModelLabel = [](const std::string& id) -> std::optional<std::string> {
        return id == "7" ? std::optional<std::string>("Bijela") : std::nullopt;
    };
    labels.TipPrikaza = 4;
    left->Model = "7";
    scene->Draw();
    EXPECT_EQ(left->TempLabela, "Bijela");
    EXPECT_EQ(right->TempLabela, "Nema modela");
    // Kinds without labels, and hidden kinds, get none and take no number.
    labels.TipPrikaza = 0;
    left->TipElementa = PC;
    scene->Draw();
    EXPECT_EQ(left->TempLabela, "");
    EXPECT_EQ(right->TempLabela, "1");
    ModelServices().ModelLabel = savedLabel;
    ProgramDefaults = savedDefaults;
}

// A label stands over the middle of its element's front, turned with the element by
// its wall's angle: on the left wall (90 degrees) that middle lies half the width
// behind the element's corner, not half the width along the room.
TEST_F(SceneView, ALabelStandsOverItsElementsFrontTurnedByItsWallsAngle)
{
    holder.MakeCurrent();
    scene->TXFnt = CreateTextureFont(std::string(KASTRO_DATA_DIR) + "/System/eurofont.tga");
    const Tdefaultdata savedDefaults = ProgramDefaults;
    TDeflabele& labels = ProgramDefaults.Deflabele;
    labels.TipPrikaza = 1;
    labels.VelcinaFonta = 80;
    labels.Vidljivi.set(MojElement);
    left->SetNaziv("OOO");
    right->TipElementa = PC;  // a kind without labels
    // The mean column of the pixels the label changes.
    auto labelColumn = [&] {
        labels.Labele = false;
        const std::vector<std::uint8_t> bare = ScreenFrame();
        labels.Labele = true;
        const std::vector<std::uint8_t> labelled = ScreenFrame();
        double sum = 0;
        int count = 0;
        for (std::size_t i = 0; i < bare.size(); i += 3)
            if (std::abs(bare[i] - labelled[i]) + std::abs(bare[i + 1] - labelled[i + 1]) +
                    std::abs(bare[i + 2] - labelled[i + 2]) > 60) {
                sum += double(i / 3 % kWidth);
                ++count;
            }
        EXPECT_GT(count, 20) << "the label is drawn";
        return count ? sum / count : -1.0;
    };
    auto columnOf = [&](Vec3f room) { return double(scene->WorldToScreen(room).x); };
    const float x = float(left->XPos()) / 1000, z = float(left->ZPos()) / 1000;
    EXPECT_NEAR(labelColumn(), columnOf({x + 0.3f, 0, z}), 8);
    left->SetZidIndex(10002);
    left->TransformChanged();
    ASSERT_EQ(holder.WallAngle(10002), 90);
    EXPECT_NEAR(labelColumn(), columnOf({x, 0, z - 0.3f}), 8);
    const std::vector<std::uint8_t> frame = ScreenFrame();
    const QImage picture(frame.data(), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888);
    EXPECT_TRUE(SaveScreenshot(picture.mirrored(), "scene_label_on_turned_wall.png"));
    ProgramDefaults = savedDefaults;
}

// A move that snapped the left cabinet along X to 300 mm right of where it stands.
class SceneViewSnap : public IMoveAndSnap {
public:
    void StartMove() override {}
    void EndMove() override {}
    bool Move(const std::vector<TKastroObject*>&, Vec3f&, TShiftState, const Vec3f&) override { return true; }
    void SetAutoSnapPos(double) override {}
    void RedoCollisionTest(TElement*) override {}
    bool InCollision() const override { return false; }
    bool InMove() const override { return moving; }
    TKastroObject* SnappedObject() const override { return snapped; }
    bool SnappedX() const override { return true; }
    Vec3f GetSnapPos() const override
    {
        return {float(snapped->XPos()) + 300, float(snapped->YPos()), float(snapped->ZPos())};
    }
    bool moving = true;
    TKastroObject* snapped = nullptr;
};

TEST_F(SceneView, AnXSnapShowsARedGuideAcrossTheSnapPosition)
{
    SceneViewSnap* snap = nullptr;
    const auto savedMaker = ProjectServices().NewMoveAndSnap;
    ProjectServices().NewMoveAndSnap = [&](TElementHolder&) {
        auto made = std::make_unique<SceneViewSnap>();
        snap = made.get();
        return made;
    };
    TElementHolder snapping(nullptr);
    ProjectServices().NewMoveAndSnap = savedMaker;
    ASSERT_TRUE(snap);
    snap->snapped = left;
    scene->Holder = &snapping;
    const auto redNear = [&](const std::vector<std::uint8_t>& frame, Vec3f room) {
        const Vec3f w = scene->WorldToScreen(room);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const long x = std::lround(w.x) + dx, y = std::lround(w.y) + dy;
                const std::size_t i = (std::size_t(y) * kWidth + std::size_t(x)) * 3;
                if (frame[i] > 200 && frame[i + 1] < 80 && frame[i + 2] < 80)
                    return true;
            }
        return false;
    };
    // The guide runs along z through x = 1.5 m at half the cabinet's height.
    const Vec3f onGuide{1.5f, 0.36f, 0.8f};
    EXPECT_TRUE(redNear(ScreenFrame(), onGuide));
    snap->moving = false;
    EXPECT_FALSE(redNear(ScreenFrame(), onGuide));
    scene->Holder = &holder;
}

// Plain colours by material id; a reflecting material lets what lies mirrored below it
// show through.
class SceneViewColours : public TMaterialCatalogue {
public:
    void GetTexRepeatFactor(int, float, float, float& tX, float& tY, bool& haveBump) const override
    {
        tX = tY = 1;
        haveBump = false;
    }
    std::string GetNormalMapName(int, float, float) const override { return {}; }
    void Render(TbaseRender*, int index, float, float, bool useReflection) const override
    {
        static const float colours[][3] = {
            {0.35f, 0.45f, 0.6f}, {0.75f, 0.7f, 0.6f}, {0.9f, 0.88f, 0.8f}, {0.55f, 0.35f, 0.2f}, {1, 1, 1}};
        const float* c = colours[std::clamp(index, 0, 4)];
        glEnable(GL_COLOR_MATERIAL);
        if (useReflection) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glColor4f(c[0], c[1], c[2], useReflection ? 0.6f : 1);
    }
    void DrawMatProp(TbaseRender* rci, int index) const override { Render(rci, index, 1, 1, false); }
    int IndexOfName(const std::string&) const override { return -1; }
    std::string NameOfIndex(int) const override { return {}; }
    bool TexSize(int, float&, float&) const override { return false; }
    void DrawFaceTexture(TbaseRender* rci, int index) const override { DrawMatProp(rci, index); }
};

TEST_F(SceneView, PictureWithRoomLabelsReflectionAndShadows)
{
    SceneViewColours colours;
    const TMaterialCatalogue* savedCatalogue = MaterialCatalogue();
    SetMaterialCatalogue(&colours);
    Tsoba& room = scene->Soba;
    room.SetZidDTex(1);
    room.SetZidGTex(2);
    room.SetPodTex(3);
    room.SetStropTex(4);
    scene->TXFnt = CreateTextureFont(std::string(KASTRO_DATA_DIR) + "/System/eurofont.tga");
    const Tdefaultdata savedDefaults = ProgramDefaults;
    ProgramDefaults.Deflabele.Labele = true;
    ProgramDefaults.Deflabele.TipPrikaza = 1;
    ProgramDefaults.Deflabele.VelcinaFonta = 60;
    ProgramDefaults.Deflabele.Vidljivi.set(MojElement);
    left->SetNaziv("Sudoper");
    right->SetNaziv("Ladicar");
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    sw.ReflectionOn = sw.DrawEdges = true;
    scene->SjeneOn(true);
    scene->SunPosition->SetXkut(40);
    left->SetSelected(true);
    TSceneBitmap bitmap;
    scene->BmpDraw(kWidth * 2, kHeight * 2, bitmap, true, true);
    ProgramDefaults = savedDefaults;
    SetMaterialCatalogue(savedCatalogue);
    ASSERT_GT(bitmap.width, 0);
    EXPECT_EQ(left->TempLabela, "Sudoper");
    EXPECT_EQ(right->TempLabela, "Ladicar");
    const QImage picture(bitmap.rgb.data(), bitmap.width, bitmap.height, bitmap.width * 3, QImage::Format_RGB888);
    EXPECT_TRUE(SaveScreenshot(picture, "scene_picture.png"));
}

} // namespace
} // namespace kastro
