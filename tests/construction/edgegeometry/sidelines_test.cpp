/*
 * Checks the sides of a contour: who frees a side's operation, which way its points run, and how
 * its offset levels are picked and joined. A TSideLines creates its sides and frees them with
 * itself, while a side frees an operation only if it was handed over through OwnEdgeOperation. The
 * offset tests fill the levels by hand and read them back through the side, or through
 * TKantSideLines for the whole contour.
 */
#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"
#include "edge_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::SamePoints;

// Counts its destruction, to see who frees an operation.
class CountedRadius : public TEdgeRadius {
public:
    CountedRadius(int& freed, TFileWorker* owner = nullptr) : TEdgeRadius(owner), freed_(freed) {}
    ~CountedRadius() override { ++freed_; }

private:
    // A reference to the test's counter, which must be declared before the operations so that it
    // outlives them.
    int& freed_;
};

// Three operations are made and two are freed by the sides: one on replacement, one when the list
// goes out of scope. The shared one is declared outside the block and is destroyed only after the
// last check.
TEST(Tedge, FreesOnlyTheOperationItOwns)
{
    int freed = 0;
    CountedRadius shared(freed);
    {
        TSideLines sides;
        Tedge* a = sides.NewSide();
        Tedge* b = sides.NewSide();
        a->SetEdgeOperation(&shared);
        b->OwnEdgeOperation(std::make_unique<CountedRadius>(freed));
        EXPECT_EQ(b->EdgeOperation()->Owner(), b);
        b->OwnEdgeOperation(std::make_unique<CountedRadius>(freed));  // replaces and frees the first
        EXPECT_EQ(freed, 1);
    }
    EXPECT_EQ(freed, 2);  // the owned one went with its side, the shared one lives on
}

// The operation's destruction has to reach the side, which would otherwise keep a dangling
// pointer.
TEST(Tedge, ForgetsASharedOperationFreedElsewhere)
{
    Tedge side;
    auto op = std::make_unique<TEdgeRadius>();
    side.SetEdgeOperation(op.get());
    op.reset();
    EXPECT_EQ(side.EdgeOperation(), nullptr);
}

// Summing x1 * y2 - x2 * y1 over neighbouring points gives 1 for ccw, and a positive sum means
// direction -1. The cw list sums to -1 and gives 1; a zero sum, as for the straight or empty list,
// also gives 1.
TEST(Tedge, DirectionFollowsTheSignedAreaWithoutTheClosingTerm)
{
    const TAffineVectorList ccw = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const TAffineVectorList cw = {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    const TAffineVectorList straight = {{0, 0, 0}, {1, 1, 0}};
    const struct {
        TAffineVectorList points;
        int direction;
    } cases[] = {{ccw, -1}, {cw, 1}, {straight, 1}, {{}, 1}};
    for (const auto& c : cases) {
        Tedge side;
        side.SetVecl(c.points);
        EXPECT_EQ(side.GetDirection(), c.direction) << test::Describe(c.points);
        EXPECT_EQ(side.Dirrection(), c.direction);
    }
    Tedge side;
    side.SetVecl(cw);
    side.SetCW();  // runs the other way afterwards, the remembered direction stays
    EXPECT_TRUE(SamePoints(side.Vecl(), ccw));
    EXPECT_EQ(side.Dirrection(), 1);
}

TEST(Tedge, OffsetEndsFollowTheOperationsPositions)
{
    Tedge side;
    EXPECT_EQ(side.FirstOffset(), nullptr);
    // Each inner list is one level, told apart by its z. The middle one is longer, so taking a
    // level's last point cannot pass by using a fixed index.
    side.Offset() = {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}, {{0, 0, 2}, {3, 0, 2}}};
    EXPECT_EQ(side.FirstOffset(), &side.Offset()[0]);
    EXPECT_EQ(side.LastOffset(), &side.Offset()[2]);

    TEdgeRadius swapped;
    swapped.SetFirstIndex(teLast);
    swapped.SetLastIndex(teFirst);
    side.SetEdgeOperation(&swapped);
    EXPECT_EQ(side.FirstOffset(), &side.Offset()[2]);
    EXPECT_EQ(side.LastOffset(), &side.Offset()[0]);

    // The point already in the list must vanish, as GetOffsetPoints replaces the contents. It
    // takes one point per level, and the swapped positions of the operation do not affect it.
    TAffineVectorList ends{{9, 9, 9}};
    side.GetOffsetPoints(ends, teFirst);
    EXPECT_TRUE(SamePoints(ends, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    side.GetOffsetPoints(ends, teLast);
    EXPECT_TRUE(SamePoints(ends, {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}}));
    // The operation is declared after the side and so is destroyed first; the side lets go of it
    // beforehand.
    side.SetEdgeOperation(nullptr);
}

TEST(SideLines, FindsSidesByIndexAndNothingBeyond)
{
    TSideLines sides;
    EXPECT_EQ(sides.Last(), nullptr);
    Tedge* first = sides.NewSide();
    Tedge* second = sides.NewSide();
    EXPECT_EQ(sides.getside(0), first);
    EXPECT_EQ(sides.Last(), second);
    EXPECT_EQ(sides.getside(2), nullptr);
    EXPECT_EQ(first->Owner(), &sides);
}

// The front uses each side's first level, the back its last. Side a reversed ends at (0, 0, 0),
// where c reversed begins, so four points become three, even with the empty side in between.
TEST(KantSideLines, FrontAndBackRunEachSideBackwardsWithoutRepeats)
{
    TKantSideLines sides;
    Tedge* a = sides.NewSide();
    a->Offset() = {{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 5}, {1, 0, 5}}};
    sides.NewSide();  // a side without levels adds nothing
    Tedge* c = sides.NewSide();
    c->Offset() = {{{1, 1, 0}, {0, 0, 0}}, {{1, 1, 5}, {0, 0, 5}}};
    EXPECT_TRUE(SamePoints(sides.GetFront(), {{1, 0, 0}, {0, 0, 0}, {1, 1, 0}}));
    EXPECT_TRUE(SamePoints(sides.GetBack(), {{1, 0, 5}, {0, 0, 5}, {1, 1, 5}}));
}

} // namespace
} // namespace kastro
