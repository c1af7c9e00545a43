/*
 * Builds small element trees in memory and checks what drawing, bounding boxes, rays, inverse
 * placement and collision tests make of them. Sizes and positions are set in millimetres while
 * points and matrices work in metres, so an X of 1000 becomes 1. A collision test takes two steps:
 * CollisionCheck marks the topmost element with noCollision, then DoCollisionCheck or the
 * recalculation queue runs the test, hands the colliding boards to the global view and clears the
 * mark.
 */
#include "model/daska.h"
#include "model/element.h"
#include "model/elementcollisions.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/scenedrawswitches.h"
#include "render/renderablemesh.h"
#include "model/switchesguard.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace kastro {
namespace {

struct DrawnCabinet {
    DrawnCabinet() : element(std::make_unique<TElement>()) { element->Initialize(0, 0, 0, 720, 600, 560, 18); }
    // What v and s measure depends on the orientation: height and width for VertFront, height and
    // depth for VertBok, length along X and depth for Horiz. The 18 mm of thickness takes the axis
    // left over.
    Tdaska* Board(double x, double y, double z, double v, double s, TSmjerDaske smjer = VertFront)
    {
        Tdaska* board = Tdaska::CreateDaska(element.get(), x, y, z, v, s, 18);
        board->SetSmjer(smjer);
        return board;
    }
    std::unique_ptr<TElement> element;
};

using test::SwitchesGuard;

// Stands in for the view that shows the collisions inside a cabinet: records what
// each test reported; gone with the guard.
struct CollisionViewGuard {
    CollisionViewGuard()
    {
        // The callback holds this, so the guard must stay at one address while installed. Each
        // report replaces the earlier list.
        ElementCollisionView() = [this](TElement& tested, const std::vector<Tdaska*>& colliding) {
            this->tested = &tested;
            marked = colliding;
            ++reports;
        };
    }
    ~CollisionViewGuard() { ElementCollisionView() = nullptr; }
    bool Marked(const Tdaska* board) const { return std::find(marked.begin(), marked.end(), board) != marked.end(); }
    TElement* tested = nullptr;
    std::vector<Tdaska*> marked;
    int reports = 0;
};

// A redraw skipped by the switch leaves the changed flag set and the mesh empty, so the work is
// still pending when appliances are shown again and the second redraw builds the mesh.
TEST(ElementDrawing, HiddenApplianceIsNotDrawnAndStaysChanged)
{
    SwitchesGuard guard;
    DrawnCabinet c;
    c.element->TipElementa = CAparat;
    Tdaska* board = c.Board(0, 0, 0, 720, 600);
    c.element->SetChanged(true);
    SceneDrawSwitches().ShowAppliances = false;
    c.element->Redraw(nullptr);
    EXPECT_TRUE(c.element->Changed());
    EXPECT_TRUE(board->RenderableMesh().Mesh().Points().empty());

    SceneDrawSwitches().ShowAppliances = true;
    c.element->Redraw(nullptr);
    EXPECT_FALSE(c.element->Changed());
    EXPECT_FALSE(board->RenderableMesh().Mesh().Points().empty());
}

TEST(ElementDrawing, BoxStartsFromZeroAndSkipsLegsAndHandles)
{
    DrawnCabinet empty;
    const TElementBox none = empty.element->GetBox();
    EXPECT_EQ(none.MinX, 0);
    EXPECT_EQ(none.MaxX, 0);
    EXPECT_EQ(none.MinZ, 0);
    EXPECT_EQ(none.MaxZ, 0);

    DrawnCabinet c;
    // The front spans X 100 to 500 and Y 50 to 350, yet the minima stay 0 because the box grows
    // from the element's own origin.
    c.Board(100, 50, 200, 300, 400);  // a front at positive Z: 200 to 218
    Tdaska* leg = c.Board(-500, -500, -500, 100, 50);
    // Type 5 keeps the board out of the box; counted, its corner at -500 would become all three
    // minima.
    leg->SetTipDaske(5);
    const TElementBox box = c.element->GetBox();
    EXPECT_DOUBLE_EQ(box.MinX, 0);
    EXPECT_DOUBLE_EQ(box.MaxX, 500);
    EXPECT_DOUBLE_EQ(box.MinY, 0);
    EXPECT_DOUBLE_EQ(box.MaxY, 350);
    EXPECT_DOUBLE_EQ(box.MinZ, 0);
    EXPECT_DOUBLE_EQ(box.MaxZ, 218);

    // a child's box moves by its X and Y and by minus its Z
    auto* child = new TElement(c.element.get());
    // With its board 10 wide the child reaches X 1000 + 10 = 1010. Its Z counts backwards, so the
    // board's 0 to 18 becomes -100 to -82.
    child->Initialize(1000, 0, 100, 10, 10, 10, 18);
    Tdaska::CreateDaska(child, 0, 0, 0, 10, 10, 18)->SetSmjer(VertFront);
    EXPECT_DOUBLE_EQ(c.element->GetBox().MaxX, 1010);
    EXPECT_DOUBLE_EQ(c.element->GetBox().MinZ, -100);
}

TEST(ElementDrawing, RayOnTheExcludedElementMisses)
{
    DrawnCabinet c;
    c.Board(0, 0, 0, 720, 600);
    Vec4f hit{};
    // The ray passes through the board at X 300, Y 300, so the miss comes from the last argument,
    // which leaves out the element itself.
    EXPECT_FALSE(c.element->IntersectRay({0.3f, 0.3f, 1, 1}, {0, 0, -1, 0}, hit, c.element.get()));
}

TEST(ElementDrawing, NegativePlacementUndoesThePlacement)
{
    DrawnCabinet c;
    c.element->SetXPos(1000);
    c.element->SetZPos(-200);
    c.element->SetKut(1, 90);
    c.element->TransformChanged();
    const Mat4f inverse = c.element->DrawPositionAndAngleNegative(Mat4f::Identity());
    const Vec3f origin = TransformPoint({1, 0, -0.2f}, inverse);
    EXPECT_NEAR(Length(origin), 0, 1e-5);
    // a point one metre along the turned X axis comes back onto the element's X axis
    const Vec3f along = TransformPoint(Vec3f{1, 0, -0.2f} + Vec3f{0, 0, -1}, inverse);
    EXPECT_NEAR(std::abs(along.x) + std::abs(along.z), 1, 1e-5);
    EXPECT_NEAR(along.y, 0, 1e-5);
}

// A top element stands turned by its wall's angle plus its own: the inverse placement
// takes a point of the room back into the element, whatever the wall.
TEST(ElementDrawing, NegativePlacementUndoesTheWallsAngleToo)
{
    test::FakeProject project;
    // The two turns add up: the third case below stands at 90 + 30 = 120 degrees and the last at
    // 45 - 20 = 25. Wall 10000 is left without an entry.
    project.Angles = {{10001, 90}, {10003, 45}};
    const struct {
        int wall;
        double kut;
    } cases[] = {{10000, 30}, {10001, 0}, {10001, 30}, {10003, -20}};
    for (const auto& c : cases) {
        DrawnCabinet cabinet;
        TElement& e = *cabinet.element;
        e.SetXPos(1000);
        e.SetZPos(-200);
        e.SetZidIndex(c.wall);
        e.SetKut(1, c.kut);
        e.TransformChanged();
        const Vec3f inside{0.3f, 0.2f, -0.1f};
        // The round trip closes only when AbsoluteMatrix and the inverse placement count the same
        // turns; a wall angle known to one of them alone would leave the point off.
        const Vec3f room = TransformPoint(inside, e.AbsoluteMatrix());
        const Vec3f back = TransformPoint(room, e.DrawPositionAndAngleNegative(Mat4f::Identity()));
        EXPECT_NEAR(Length(back - inside), 0, 1e-5) << c.wall << " " << c.kut;
    }
}

TEST(ElementDrawing, OverlappingBoardsGoToTheCollisionViewAndLeaveTheBoardsUnmarked)
{
    for (bool viewed : {false, true}) {
        DrawnCabinet c;
        Tdaska* a = c.Board(0, 0, 0, 720, 600, VertBok);
        Tdaska* b = c.Board(0, 0, 0, 720, 600, VertBok);  // the same place: overlaps a
        Tdaska* leg = c.Board(0, 0, 0, 720, 600, VertBok);
        leg->SetTipDaske(5);
        Tdaska* side = c.Board(582, 0, 0, 720, 600, VertBok);  // apart from the others
        // Boxes the project shows (its own collision marks) are not the test's to change.
        a->SelectionBox().SetVisible(true);
        side->SelectionBox().SetVisible(true);
        // The first round has no view at all, and the mark must still be cleared without touching
        // a selection box. In the second, emplace builds the guard in place and the end of the
        // round removes it.
        std::optional<CollisionViewGuard> view;
        if (viewed)
            view.emplace();
        c.element->CollisionCheck();
        c.element->DoCollisionCheck();
        EXPECT_FALSE(c.element->NeedOperations() & noCollision);
        EXPECT_TRUE(a->SelectionBox().Visible());
        EXPECT_TRUE(side->SelectionBox().Visible());
        EXPECT_FALSE(b->SelectionBox().Visible());
        EXPECT_FALSE(leg->SelectionBox().Visible());
        if (!viewed)
            continue;
        EXPECT_EQ(view->reports, 1);
        EXPECT_EQ(view->tested, c.element.get());
        EXPECT_EQ(view->marked, (std::vector<Tdaska*>{a, b})) << "each colliding board once; legs never take part";
    }
}

// A child passes the request up to the topmost element and keeps no mark of its own, because
// boards of different levels are tested against each other.
TEST(ElementDrawing, CollisionCheckMarksTheTopElement)
{
    DrawnCabinet c;
    auto* child = new TElement(c.element.get());
    child->CollisionCheck();
    EXPECT_TRUE(c.element->NeedOperations() & noCollision);
    EXPECT_FALSE(child->NeedOperations() & noCollision);
}

TEST(ElementDrawing, ProjectRunsTheMarkedCollisionTestAsTheQueuesLastStep)
{
    CollisionViewGuard view;
    RecalcList.WaitFor();
    TElementHolder holder(nullptr);
    auto* cabinet = new TElement();
    cabinet->Initialize(0, 0, 0, 720, 600, 560, 18);
    holder.DodajElement(cabinet);
    auto* drawer = new TElement(cabinet);
    drawer->Initialize(0, 0, 0, 150, 600, 500, 18);
    Tdaska* side = Tdaska::CreateDaska(cabinet, 0, 0, 0, 720, 560, 18);
    side->SetSmjer(VertBok);
    Tdaska* drawerSide = Tdaska::CreateDaska(drawer, 300, 0, 0, 150, 500, 18);
    drawerSide->SetSmjer(VertBok);
    RecalcList.WaitFor();
    // Building the tree may have left marks; with all of them cleared, the noCollision bit seen
    // below comes from the move.
    cabinet->SetNeedOperations(0);

    // Now 13 mm into the cabinet's side, its back and top corners inside it (sunk in
    // flush with both faces of the side, no corner would lie strictly inside).
    drawerSide->SetXPos(5);
    EXPECT_TRUE(cabinet->NeedOperations() & noCollision) << "a move marks the top element";
    cabinet->RecalcFromTop();
    RecalcList.WaitFor();
    EXPECT_FALSE(cabinet->NeedOperations() & noCollision);
    EXPECT_EQ(view.tested, cabinet);
    EXPECT_TRUE(view.Marked(side));
    EXPECT_TRUE(view.Marked(drawerSide));
    EXPECT_FALSE(drawerSide->SelectionBox().Visible()) << "the marks are the view's, not the boards'";
}

TEST(ElementDrawing, ShapeStampFollowsWhatChangesTheShadow)
{
    DrawnCabinet c;
    Tdaska* side = c.Board(0, 0, 0, 720, 560, VertBok);
    c.Board(582, 0, 0, 720, 560, VertBok);
    c.element->Redraw(nullptr);
    const std::uint64_t drawn = c.element->ShapeStamp();
    c.element->Redraw(nullptr);
    EXPECT_EQ(c.element->ShapeStamp(), drawn) << "drawing again changes nothing";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"resized", [&] { side->SetVisina(500); }},
        {"moved", [&] { side->SetXPos(20); }},
        {"hidden", [&] { side->SetVisible(false); }},
    };
    // Each stamp is compared with the one just before it, as the changes pile up: by the third
    // step the side is 500 high, at X 20 and hidden.
    std::uint64_t before = drawn;
    for (const auto& [name, change] : changes) {
        change();
        c.element->Redraw(nullptr);
        const std::uint64_t after = c.element->ShapeStamp();
        EXPECT_NE(after, before) << name;
        before = after;
    }
}

TEST(ElementDrawing, AShelfPushedIntoASideCollidesWhenItCrossesInside)
{
    CollisionViewGuard view;
    // The left side fills X 0 to 18 and the right 582 to 600. A shelf from 16 with width 566 ends
    // at 582, so it enters the left side by 2 mm and only touches the right. In the last case
    // front and back are flush with the side's, so the shelf's corners lie on those faces and the
    // crossing itself has to be found.
    struct Case {
        const char* name;
        double x, z, width, depth;  // the shelf's left edge, front and sizes
        bool shown;
    } cases[] = {
        {"set back 20 mm, 2 mm into the left side", 16, -20, 566, 540, true},
        {"set back 20 mm between the sides", 18, -20, 564, 540, false},
        {"as deep as the side, 2 mm into it", 16, 0, 566, 560, true},
    };
    for (const Case& k : cases) {
        DrawnCabinet c;
        Tdaska* left = c.Board(0, 0, 0, 720, 560, VertBok);
        Tdaska* right = c.Board(582, 0, 0, 720, 560, VertBok);
        Tdaska* shelf = c.Board(k.x, 300, k.z, k.width, k.depth, Horiz);
        c.element->CollisionCheck();
        c.element->DoCollisionCheck();
        EXPECT_EQ(view.Marked(left), k.shown) << k.name;
        EXPECT_EQ(view.Marked(shelf), k.shown) << k.name;
        EXPECT_FALSE(view.Marked(right)) << k.name << ": touching is no collision";
    }
}

} // namespace
} // namespace kastro
