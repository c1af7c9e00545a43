// Dragging elements in free placement: the hold on each axis, the room bounds, the
// collision step-back, the snap radius and the corner snap applied at the end.
#include "drafting/walls/moveandsnap.h"

#include "foundation/plangeometry.h"
#include "model/selection.h"
#include "wallstestsupport.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kastro {
namespace {

// The tests drive the walls' own tool as the mouse would: select, StartMove, a row of steps,
// EndMove. Positions and steps are in millimetres.
class MoveAndSnapDrag : public wallstest::FreeRoomProject {
protected:
    // The cast to a reference throws when the holder's tool is of another class, so a test cannot
    // run on with the wrong tool.
    TMoveAndSnap& Tool() { return dynamic_cast<TMoveAndSnap&>(*holder->MoveAndSnap()); }
    // Replaces the selection. Without DeSelect first, the elements of an earlier drag in the same
    // test would be dragged along.
    void Select(std::initializer_list<TElement*> elements)
    {
        holder->DeSelect();
        for (TElement* e : elements)
            holder->Selekcija()->AddToList(e, nullptr);
    }
    // One mouse step relative to the step before. Move gets the distance in its last argument
    // while the mouse point stays zero. The result is false when the step is told as a collision.
    bool Step(float dx, float dz = 0, TShiftState shift = 0)
    {
        Vec3f mouse{};
        return Tool().Move(holder->Selekcija()->Items(), mouse, shift, {dx, 0, dz});
    }
};

// The hold works on the signed sum of the steps: 30 and -30 cancel out. Then four steps of 10 make
// 40 and are held; the fifth reaches 50 and moves the element by its own 10 alone, to 1010. The 40
// held before are not made up for. From then on steps count in full, also back: 1020 - 5 = 1015.
TEST_F(MoveAndSnapDrag, TheFirstFiftyMillimetresOfEachAxisAreHeld)
{
    TElement* a = Box(PC, 1000, 1000);
    Select({a});
    Tool().StartMove();
    EXPECT_TRUE(Step(30));
    EXPECT_TRUE(Step(-30));
    EXPECT_EQ(a->XPos(), 1000) << "30 mm there and back moves nothing";
    const struct {
        float step;
        double x;
    } steps[] = {{10, 1000}, {10, 1000}, {10, 1000}, {10, 1000}, {10, 1010}, {10, 1020}, {-5, 1015}};
    for (const auto& s : steps) {
        Step(s.step);
        EXPECT_EQ(a->XPos(), s.x);
    }
    EXPECT_EQ(a->ZPos(), 1000) << "Z is still held";
    Tool().EndMove();
    EXPECT_FALSE(Tool().InMove());
}

// The second step would put the turned element's origin at 500 + 60 - 1000 = -440, beyond the left
// wall, while the other one had free way to 1060. Both give up the same part of the step, so the
// 1500 between them stays.
TEST_F(MoveAndSnapDrag, ElementsStopAtTheWallsShiftedByTheFirstThatTouched)
{
    TElement* turned = Box(PC, 500, 1500, 600, 560, 45);
    TElement* other = Box(PC, 2000, 1500);
    Select({turned, other});
    Tool().StartMove();
    Step(60);
    Step(-1000);
    TPlanBox box;
    // After the angle the arguments run in Z, Y, X order: depth 560, height 720, width 600, then
    // the position the same way.
    GetPlacedBoxCorners(box, 45, 560, 720, 600, float(turned->ZPos()), 0, float(turned->XPos()));
    EXPECT_NEAR(box.MinX, 0, 0.01) << "the leftmost corner of the turned element";
    EXPECT_NEAR(other->XPos() - turned->XPos(), 1500, 0.01);
    Tool().EndMove();
}

// The cabinets are 600 wide, so the gap from a's right side at 1600 to b at 1700 is 100. The steps
// of 60 and 40 use it up exactly, and 10 more would overlap.
TEST_F(MoveAndSnapDrag, AStepIntoAnotherElementIsTakenBackUnlessAltIsHeld)
{
    TElement* a = Box(PC, 1000, 1000);
    TElement* b = Box(PC, 1700, 1000);
    Select({a});
    Tool().StartMove();
    Step(60);
    EXPECT_TRUE(Step(40)) << "touching is no collision";
    EXPECT_EQ(a->XPos(), 1100);
    EXPECT_FALSE(Step(10));
    EXPECT_EQ(a->XPos(), 1100);
    EXPECT_FALSE(Step(10, 0, ssAlt)) << "Alt lets the step stand, the collision is still told";
    EXPECT_EQ(a->XPos(), 1110);
    // With the boxes not shown and Alt held, the overlap is not told: the step passes and a stands
    // at 1120.
    WConfig->ShowCollisionBoxProject = false;
    EXPECT_TRUE(Step(10, 0, ssAlt));
    ProgramDefaults.DefProjekt.UkljucenSnap = false;  // the overlap stays
    Step(0);
    Tool().EndMove();
    EXPECT_TRUE(holder->MoveAndSnap()->InCollision());

    // Elements that collide when the drag starts move freely until they are clear.
    Select({a});
    // The drag starts with a reaching 20 mm into b, from 1700 to 1720. Steps deeper into b are let
    // through, to 1120 + 60 + 10 = 1190. At 990 a is clear, and from there blocking works as
    // usual.
    Tool().StartMove();
    EXPECT_TRUE(Tool().FStartIntersect);
    Step(60);
    EXPECT_TRUE(Step(10));
    EXPECT_EQ(a->XPos(), 1190);
    EXPECT_TRUE(Step(-200));
    EXPECT_FALSE(Step(200)) << "clear once, blocked again";
    EXPECT_EQ(a->XPos(), 990);
    Tool().EndMove();
    EXPECT_EQ(b->XPos(), 1700);
}

// The project's test shows the collision cubes of colliding elements (or of their
// boards), never their grips, and hides them once the overlap is gone.
TEST_F(MoveAndSnapDrag, TheProjectTestShowsTheCollisionBoxesOfCollidingElementsOnly)
{
    TElement* a = Box(PC, 1000, 1000);
    TElement* b = Box(PC, 1300, 1000);
    TElement* clear = Box(PC, 2500, 1000);
    // An element or board for which no box was made has none to find, which counts as not shown.
    const auto shown = [](TboxRenderingObject& o) { return o.FindBox() && o.FindBox()->Visible(); };
    WConfig->ShowCollisionBoxProject = true;
    WConfig->CollisionShowParts = false;
    holder->RedoCollisionTest();
    EXPECT_TRUE(shown(*a) && shown(*b));
    EXPECT_FALSE(shown(*clear));
    EXPECT_FALSE(a->SelectionBox().Visible()) << "the grips are the selection's";

    WConfig->CollisionShowParts = true;
    holder->RedoCollisionTest();
    EXPECT_FALSE(shown(*a) || shown(*b)) << "the parts' boxes instead";
    const auto board = [](TElement* e, int i) -> Tdaska& { return *e->ChildDaska().GetDaska(i); };
    // Board 0 is the left side and board 1 the right one. The right side of a stands at 1582 to
    // 1600, within b's 1300 to 1900; the left side of b at 1300 to 1318, within a's 1000 to 1600.
    EXPECT_TRUE(shown(board(a, 1)) && shown(board(b, 0))) << "the sides inside the other cabinet";
    EXPECT_FALSE(shown(board(a, 0)) || shown(board(b, 1))) << "the outer sides";

    b->SetXPos(1700);
    holder->RedoCollisionTest();
    EXPECT_FALSE(shown(board(a, 1)) || shown(board(b, 0)));
}

// An open collision list as the window keeps it: the pairs it was given and the rows
// it showed at its last refresh.
struct OpenCollisionList {
    // Takes over the hooks: empty the list, add a pair, refresh. Rows change at a refresh alone,
    // so a test that adds pairs without refreshing shows up as a difference between the two
    // vectors.
    OpenCollisionList()
    {
        CollisionListHooks() = {[this] { pairs.clear(); },
                                [this](TKastroObject* a, TKastroObject* b) { pairs.emplace_back(a, b); },
                                [this] { rows = pairs; }};
    }
    // The hooks are shared by the whole program and hold this object's address, so they must be
    // emptied before it goes.
    ~OpenCollisionList() { CollisionListHooks() = {}; }
    std::vector<std::pair<TKastroObject*, TKastroObject*>> pairs, rows;
};

// Every test of a drag shows its own pairs, none piled up from the steps before, and
// the list lets go of the boards when the project goes.
TEST_F(MoveAndSnapDrag, TheOpenCollisionListShowsTheLastTestsPairsAndEmptiesWithTheProject)
{
    TElement* a = Box(PC, 1000, 1000);
    Box(PC, 1300, 1000);
    OpenCollisionList list;
    holder->RedoCollisionTest();
    const std::size_t once = list.rows.size();
    // Without a pair to begin with, the comparisons below would hold for an empty list too.
    ASSERT_GT(once, 0u);
    Select({a});
    Tool().StartMove();
    EXPECT_EQ(list.rows.size(), once) << "the test at the start of the drag";
    for (int step = 0; step < 3; ++step) {
        // Three steps of 10 stay within the 50 mm hold, so nothing moves and the number of pairs
        // must stay the same.
        Step(10);
        EXPECT_EQ(list.pairs.size(), once) << "step " << step;
        EXPECT_EQ(list.rows, list.pairs) << "step " << step;
    }
    Tool().EndMove();
    EXPECT_EQ(list.rows.size(), once);
    // The project goes while the list is still hooked in, so its clearing reaches the list.
    // TearDown then resets an empty pointer.
    holder.reset();
    EXPECT_TRUE(list.pairs.empty());
    EXPECT_TRUE(list.rows.empty());
}

// With the automatic radius off the distance does not count. Zero, negative, infinite and NaN
// distances fall back to the set 50, and so does 1e300, which is finite but far too large for an
// int radius.
TEST_F(MoveAndSnapDrag, TheSnapRadiusFollowsTheCameraOnlyForUsableDistances)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double distance;
        bool automatic;
        int radius;
    } cases[] = {{2, true, 87},     {2, false, 50},       {0, true, 50},    {-2, true, 50},
                 {inf, true, 50},   {std::nan(""), true, 50}, {1e300, true, 50}, {0.1, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(SnapRadiusFor(c.distance, c.automatic, 50), c.radius);
    }
}

// After 60 and 40 the right side of a is at 1700, 60 from b and outside the radius of 50. The next
// 20 bring it to 40, but Ctrl is down. The step of 0 without Ctrl looks again from the same place
// and finds the corner.
TEST_F(MoveAndSnapDrag, TheNearestCornerWithinTheRadiusSnapsWhenTheDragEnds)
{
    TElement* a = Box(PC, 1000, 1000);
    TElement* b = Box(PC, 1760, 1000);
    Select({a});
    Tool().StartMove();
    Step(60);
    Step(40);
    EXPECT_FALSE(Tool().SnappedX()) << "corners 60 mm apart";
    Step(20, 0, ssCtrl);
    EXPECT_FALSE(Tool().SnappedX()) << "Ctrl snaps nothing";
    Step(0);
    ASSERT_TRUE(Tool().SnappedX());
    EXPECT_FALSE(Tool().SnappedZ()) << "Z is still held";
    EXPECT_NEAR(Tool().SnapDelta().x, 40, 0.01);
    EXPECT_EQ(Tool().SnappedObject(), a);
    EXPECT_NEAR(Tool().GetSnapPos().x, 1760, 0.01);
    // Until here the snap is just a stored delta and a stands at 1120; ending the drag adds the
    // 40.
    Tool().EndMove();
    EXPECT_NEAR(a->XPos(), 1160, 0.01);
    EXPECT_EQ(b->XPos(), 1760);
}

} // namespace
} // namespace kastro
