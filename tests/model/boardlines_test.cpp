/*
 * Draws boards and elements off screen and checks their lines by pixel colour and their corners by
 * hit testing, then checks corner numbering, bounding boxes, rays and shadow outlines without
 * drawing. Most of the drawing tests share a front-facing board in an element and give the
 * renderer a callback that runs a single pass, so that each pass can be judged alone. Sizes are
 * given in millimetres while scene positions are in metres, so a 400 high board ends at y 0.4.
 * Drawing switches are global and have to be restored between tests.
 */
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/scenedrawswitches.h"
#include "render/connectivity.h"

#include "render/scene_fixture.h"
#include "model/switchesguard.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::SwitchesGuard;

// A front-facing 400 x 200 board (height x width) in an element at the origin.
struct FrontBoard {
    // The board is made with the element as its parent, and drawing goes through the element. The
    // transform is refreshed last, once the board has its direction and type.
    FrontBoard()
    {
        element.Initialize(0, 0, 0, 400, 200, 18, 18);
        board = Tdaska::CreateDaska(&element, 0, 0, 0, 400, 200, 18);
        board->SetSmjer(VertFront);
        board->SetTipDaske(1);
        element.TransformChanged();
    }
    TElement element;
    Tdaska* board;
};

class BoardLines : public test::SceneFixture {
protected:
    // A pixel within two of the point's is mostly of one channel (smoothed lines).
    bool Shows(Vec3f world, int channel)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const std::array<int, 3> c = PixelAtWindow(int(w.x) + dx, int(w.y) + dy);
                // The wanted channel has to be strong and the other two weak, so a white or grey
                // line does not count. The remainder wraps the channel numbers: for blue (2) the
                // other two are 0 and 1.
                if (c[size_t(channel)] >= 100 && c[size_t((channel + 1) % 3)] < 60 && c[size_t((channel + 2) % 3)] < 60)
                    return true;
            }
        return false;
    }
    // The long focal length of the view's camera needs some distance for a board.
    TPickTarget* HitAt(Vec3f world)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        int name = -1;
        // Hit testing counts rows from the opposite edge of the window, so y is turned over. The
        // name it also returns is not needed.
        return renderer->GlGetHitTarget(int(w.x), kSize - int(w.y), name);
    }
    SwitchesGuard guard;
};

TEST_F(BoardLines, EachHalfEdgePicksItsOwnCorner)
{
    FrontBoard f;
    renderer->ManualRender = [&](TbaseRender& r) { f.element.PointDraw(nullptr, &r); };
    LookAt({0.1f, 0.2f, 6}, {0.1f, 0.2f, 0});
    DrawFrame();
    // The face nearer the camera holds corners 4 (0, 0), 5 (0, 0.4) (along the
    // length) and 6 (0.2, 0.4).
    const auto& corners = f.board->RubArray();
    // An edge changes corners at its middle. The left edge is halved at y 0.2, so 0.05 belongs to
    // corner 4 and 0.35 to corner 5; the top edge is halved at x 0.1, so 0.15 belongs to corner 6.
    // The depth 0.018 is the front face of the 18 mm board.
    const struct {
        Vec3f at;
        const TDRubPoint* corner;
    } cases[] = {
        {{0, 0.05f, 0.018f}, &corners[4]},
        {{0, 0.35f, 0.018f}, &corners[5]},
        {{0.15f, 0.4f, 0.018f}, &corners[6]},
        {{0.1f, 0.2f, 0.018f}, nullptr},  // the middle of the face has no edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitAt(c.at), static_cast<const TPickTarget*>(c.corner)) << c.at.x << ", " << c.at.y;
}

TEST_F(BoardLines, PlainBoardsAndBitmapDrawingShowNoCorners)
{
    FrontBoard f;
    renderer->ManualRender = [&](TbaseRender& r) { f.element.PointDraw(nullptr, &r); };
    LookAt({0.1f, 0.2f, 6}, {0.1f, 0.2f, 0});
    SceneDrawSwitches().DrawingForPrint = true;
    DrawFrame();
    EXPECT_EQ(HitAt({0, 0.05f, 0.018f}), nullptr);
    // The print switch is turned off again before the type changes, so that the second miss is due
    // to the board's type alone.
    SceneDrawSwitches().DrawingForPrint = false;
    f.board->SetTipDaske(14);
    DrawFrame();
    EXPECT_EQ(HitAt({0, 0.05f, 0.018f}), nullptr);
}

// The two passes are told apart by colour: the line pass uses the red from the switches, the edge
// pass the green set just before it. With boards switched off the red line has to vanish and the
// green one has to stay.
TEST_F(BoardLines, LinePassFollowsTheBoardSwitchAndTheEdgePassDoesNot)
{
    FrontBoard f;
    SceneDrawSwitches().LineColoursOn = true;
    SceneDrawSwitches().DrawEdges = true;
    SceneDrawSwitches().TopElementLineColour = {1, 0, 0, 1};
    LookAt({0.1f, 0.2f, 6}, {0.1f, 0.2f, 0});
    // The middle of the board's left edge, on its front face.
    const Vec3f edge{0, 0.2f, 0.018f};
    for (bool boardsDrawn : {true, false}) {
        SceneDrawSwitches().BoardsDrawn = boardsDrawn;
        renderer->ManualRender = [&](TbaseRender& r) { f.element.LineDraw(&r); };
        DrawFrame();
        EXPECT_EQ(Shows(edge, 0), boardsDrawn) << boardsDrawn;
        renderer->ManualRender = [&](TbaseRender& r) {
            glColor3f(0, 1, 0);
            f.element.DoLineRender(&r);
        };
        DrawFrame();
        EXPECT_TRUE(Shows(edge, 1)) << boardsDrawn;
    }
}

TEST_F(BoardLines, ElementBoxIsDrawnOnlyWhenShownAndNotPicked)
{
    FrontBoard f;
    // The element is made 300 wide around a board of 200, so its box has an edge where no line of
    // the board could be taken for it.
    f.element.Initialize(0, 0, 0, 400, 300, 100, 18);
    f.element.TransformChanged();
    SceneDrawSwitches().LineColoursOn = true;
    SceneDrawSwitches().DrawEdges = true;
    SceneDrawSwitches().TopElementLineColour = {0, 0, 1, 1};
    renderer->ManualRender = [&](TbaseRender& r) { f.element.LineDraw(&r); };
    LookAt({0.15f, 0.2f, 6}, {0.15f, 0.2f, 0});
    const Vec3f boxEdge{0.3f, 0.2f, 0};  // the box's right edge, beyond the board
    for (bool shown : {false, true}) {
        SceneDrawSwitches().DrawElementBox = shown;
        DrawFrame();
        EXPECT_EQ(Shows(boxEdge, 2), shown) << shown;
    }
    // The last round left the box shown, so this miss is not due to the box being hidden.
    EXPECT_EQ(HitAt(boxEdge), nullptr);
}

TEST_F(BoardLines, RendererDrawsTheElementsItHolds)
{
    FrontBoard f;
    LookAt({0.1f, 0.2f, 6}, {0.1f, 0.2f, 0});
    renderer->FillingSet = fmFill;
    renderer->GlobalLight = {1, 1, 1, 1};
    renderer->Objects().Add(&f.element);
    DrawFrame();
    // The element is a local of this test and is taken out before it goes away. The frame is
    // already drawn, so the pixel can still be read.
    renderer->Objects().Remove(&f.element);
    EXPECT_NE(PixelAt({0.1f, 0.2f, 0.018f}), (std::array<int, 3>{0, 0, 0})) << "the board's face shows";
}

// A board takes eight numbers, the element's own boards before those of its children. The first
// board has 0 to 7, the leg takes none because of its type, and the child's board has 8 to 15.
// Number 13 is therefore corner 13 - 8 = 5 of the child's board, and 16 is past the end and gives
// null.
TEST(BoardCorners, ElementNumbersCornersBoardsFirstThenChildElements)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* first = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
    Tdaska* leg = Tdaska::CreateDaska(&element, 0, 0, 0, 100, 40, 18);
    leg->SetTipDaske(5);
    auto* child = new TElement(&element);
    Tdaska* childBoard = Tdaska::CreateDaska(child, 0, 0, 0, 150, 500, 18);
    const struct {
        int id;
        Tdaska* board;
        int corner;
    } cases[] = {{0, first, 0}, {7, first, 7}, {8, childBoard, 0}, {13, childBoard, 5}, {16, nullptr, 0}};
    for (const auto& c : cases) {
        int counter = 0;
        EXPECT_EQ(element.GetRubName(c.id, counter), c.board) << c.id;
        if (c.board) {
            EXPECT_EQ(counter, c.corner) << c.id;
        }
    }
    int counter = 0;
    // A hidden element hands out no corners, even for a number that was valid before.
    element.SetVisible(false);
    EXPECT_EQ(element.GetRubName(0, counter), nullptr);
}

// The corners have to carry their number and their board before any drawing, since picking
// compares their addresses.
TEST(BoardCorners, ABoardNeverDrawnHandsOutItsNumberedCorners)
{
    FrontBoard f;
    const auto& corners = f.board->RubArray();
    for (int i = 0; i < Tdaska::CornerCount; ++i) {
        EXPECT_EQ(corners[size_t(i)].fid, i);
        EXPECT_EQ(corners[size_t(i)].fparent, f.board);
    }
    // Made once: drawing and picking register these same corners.
    EXPECT_EQ(&f.board->RubArray(), &corners);
}

TEST(BoardBounds, ChildrenWidenTheBoxInTheOwnersFrame)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    auto* child = new TElement(&element);
    // The child starts at 500 and is 300 wide, so it ends at 800, which is the 0.8 expected below
    // once children are counted.
    child->Initialize(500, 0, 0, 100, 300, 50, 18);  // 200 beyond the width
    Tdaska::CreateDaska(child, 0, 0, 0, 100, 300, 18)->SetSmjer(VertFront);
    element.TransformChanged();
    const Aabb own = element.AxisAlignedBoundingBoxUnscaled(false, false);
    EXPECT_FLOAT_EQ(own.max.x, 0.6f);
    // The depth runs from zero towards negative z, so 560 shows up as the minimum.
    EXPECT_FLOAT_EQ(own.min.z, -0.56f);
    const Aabb all = element.AxisAlignedBoundingBoxUnscaled(true, false);
    EXPECT_FLOAT_EQ(all.max.x, 0.8f);
    // A hidden child no longer widens the box, and the element's own width of 0.6 is back.
    child->SetVisible(false);
    EXPECT_FLOAT_EQ(element.AxisAlignedBoundingBoxUnscaled(true, false).max.x, 0.6f);
}

TEST(BoardBounds, RayMeetsAFrontBoardOnItsFrontFace)
{
    FrontBoard f;
    Vec4f hit;
    // The ray starts in front of the board and runs towards negative z, so it meets the front face
    // at 0.018 before the back at 0. The fourth component is 1 for the point and 0 for the
    // direction.
    ASSERT_TRUE(f.board->IntersectRay({0.1f, 0.2f, 5, 1}, {0, 0, -1, 0}, hit, nullptr));
    EXPECT_NEAR(hit.z, 0.018f, 1e-5);
}

TEST(BoardBounds, LowestZIsTheBoxsOrTheModelsForImports)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska::CreateDaska(&element, 0, 0, -200, 720, 560, 18)->SetSmjer(VertFront);  // z -0.2 to -0.182
    // The lowest z is that of the board, not of the element's nominal depth, which would reach
    // -0.56.
    EXPECT_NEAR(element.GetMinZ(), -0.2, 1e-6);
    // For an imported element the value comes from the hook and replaces the board's -0.2. The
    // hook is global and is cleared afterwards.
    element.TipElementa = Import;
    ModelServices().ImportedModelMinZ = [](const TElement&) { return std::optional<double>(-1.5); };
    EXPECT_DOUBLE_EQ(element.GetMinZ(), -1.5);
    ModelServices().ImportedModelMinZ = nullptr;
}

TEST(BoardShadows, SilhouetteComesFromTheVisibleBoards)
{
    TElement element;
    element.Initialize(0, 0, 0, 720, 600, 560, 18);
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 560, 18);
    element.TransformChanged();
    TGLSilhouetteParameters light;
    light.LightToObject = {5, 5, 5};
    const std::unique_ptr<TGLSilhouette> own = board->GenerateSilhouette(light);
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->Indices.empty());
    const std::unique_ptr<TGLSilhouette> whole = element.GenerateSilhouette(light);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Indices.size(), own->Indices.size()) << "the board is all the element has";
    board->SetVisible(false);
    // A hidden board gives no silhouette at all, while for the element both none and an empty one
    // are accepted.
    EXPECT_FALSE(board->GenerateSilhouette(light));
    const std::unique_ptr<TGLSilhouette> empty = element.GenerateSilhouette(light);
    EXPECT_TRUE(!empty || empty->Indices.empty());
}

} // namespace
} // namespace kastro
