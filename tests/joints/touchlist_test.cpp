// The touch list of a joint: which faces of two boards face each other, the common
// rectangle and offsets of a touch, divider spans and points placed relative to a touch.
#include "joints/daskaplaneswork.h"

#include "model/tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;

// Compares axis by axis with non-fatal checks, so one call reports each axis that is off, and the
// trace names it.
void ExpectNear(const Vec3f& actual, const Vec3f& expected, float tolerance = 1e-3f)
{
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "axis " << k;
}

// A carcass 600 wide, 720 high and 560 deep: a left side (x 0..18) and a right side
// (x 582..600) standing on their edges.
struct Carcass : ::testing::Test {
    // The default member initialisers below run before this body, so both sides are already
    // created in `element` when its size is set.
    Carcass() { element.Initialize(0, 0, 0, 720, 600, 560, 18); }

    // The touches of the left side's inner face against one board.
    const TTouchArray& InnerFaceAgainst(Tdaska* board)
    {
        // `work` keeps the touches of earlier calls, so a second call within one test returns a
        // reference to the list of both.
        work.BuildTouchList(left, 1, board);
        return work.TouchArray();
    }

    TElement element;
    Tdaska* left = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* right = Board(element, VertBok, 582, 0, 0, 720, 560);
    TDaskaPlanesWork work;
};

// A normal points outward when the board's centre lies behind the face. The left side's inner face
// is at x 18 with normal +X and the centre at x 9, so the product is 9 - 18 = -9.
TEST_F(Carcass, BoardsOfEveryOrientationHaveOutwardNormals)
{
    Tdaska* bottom = Board(element, Horiz, 18, 0, 0, 564, 560);
    Tdaska* back = Board(element, VertFront, 18, 0, -560, 720, 564);
    for (Tdaska* board : {left, bottom, back}) {
        SCOPED_TRACE(int(board->Smjer()));
        // A corner of face 0 and the diagonally opposite corner of face 1 average to the middle of
        // the board, whichever way it is turned.
        const Vec3f centre = (board->getSidePoint(0, 0) + board->getSidePoint(1, 2)) * 0.5f;
        for (int face = 0; face < 6; ++face)
            EXPECT_LT(Dot(board->getSideDirrection(face), centre - board->getSidePoint(face, 0)), 0) << face;
    }
}

TEST_F(Carcass, OppositeFacesTouchWithinTheAllowedGap)
{
    struct Case {
        // This also becomes the expected signed distance: a bottom at x 18.5 gives 0.5, one pushed
        // in to x 17.5 gives -0.5.
        float shift;  // of the bottom away from the side (negative: pushed in)
        bool touches;
    };
    for (const Case c : {Case{0, true}, Case{0.5f, true}, Case{-0.5f, true}, Case{2, false},
                         Case{-2, false}}) {
        SCOPED_TRACE(c.shift);
        // Calls to BuildTouchList accumulate, so each case takes its own worker to be able to
        // expect a size of 0 or 1.
        TDaskaPlanesWork fresh;
        Tdaska* bottom = Board(element, Horiz, 18 + c.shift, 0, 0, 500, 560);
        fresh.BuildTouchList(left, 1, bottom);
        // A fatal check, since the lines below read element 0.
        ASSERT_EQ(fresh.TouchArray().size(), c.touches ? 1u : 0u);
        if (c.touches) {
            EXPECT_NEAR(fresh.TouchArray()[0].distance, c.shift, 1e-3);
        }
        delete bottom;
    }
}

TEST_F(Carcass, FacesWithEqualNormalsNeverTouch)
{
    // A twin of the left side: its faces lie in the same planes but face the same way.
    Tdaska* twin = Board(element, VertBok, 0, 0, 0, 720, 560);
    // The twin's face at x 18 has the same normal as the base face. Its face at x 0 does look the
    // opposite way, but lies 18 from the base plane, far beyond the allowed gap.
    EXPECT_TRUE(InnerFaceAgainst(twin).empty());
    work.BuildTouchList(left, 0, twin);
    // Faces are numbered 0 to 5. The indexes just outside that range must leave the list as it
    // was.
    for (int outside : {-1, 6})
        work.BuildTouchList(left, outside, twin);
    EXPECT_TRUE(work.TouchArray().empty());
}

// A board whose second face is wound like its first: both face -X, `thickness` apart,
// the first at `x`.
class FoldedBoard : public Tdaska {
public:
    FoldedBoard(float x, float thickness) : x_(x), thickness_(thickness) {}
    Vec3f GetPointPosition(int index) const override
    {
        // Corners 0 to 3 lie at `x_` and 4 to 7 at `x_ + thickness_`. The two halves go round the
        // rectangle in opposite orders: corner 1 is at y 720, z 0, while corner 5 is at y 0, z
        // -560.
        const int k = index % 4;
        if (index < 4)
            return {x_, k == 1 || k == 2 ? 720.0f : 0.0f, k == 2 || k == 3 ? -560.0f : 0.0f};
        return {x_ + thickness_, k == 2 || k == 3 ? 720.0f : 0.0f, k == 1 || k == 2 ? -560.0f : 0.0f};
    }

private:
    float x_, thickness_;
};

TEST_F(Carcass, OfSeveralFacingFacesTheSmallestGapWinsAndTheFirstOnATie)
{
    struct Case {
        float x, thickness;
        int face;
        float distance;
    };
    // The base plane is at x 18. In the first case the faces lie at 17.4 and 18.3, gaps of -0.6
    // and 0.3, so face 1 wins by absolute size. In the second they lie at 17.7 and 18.3, gaps of
    // -0.3 and 0.3, and the tie goes to face 0 with its negative distance.
    for (const Case c : {Case{17.4f, 0.9f, 1, 0.3f}, Case{17.7f, 0.6f, 0, -0.3f}}) {
        SCOPED_TRACE(c.x);
        FoldedBoard folded(c.x, c.thickness);
        TDaskaPlanesWork fresh;
        fresh.BuildTouchList(left, 1, &folded);
        ASSERT_EQ(fresh.TouchArray().size(), 1u);
        EXPECT_EQ(fresh.TouchArray()[0].Touch.Plane, c.face);
        EXPECT_NEAR(fresh.TouchArray()[0].distance, c.distance, 1e-3);
    }
}

TEST_F(Carcass, ContactAlongAnEdgeOrAtTheCornerOnlyIsNoTouch)
{
    struct Case {
        float y;  // of a shelf against the side's inner face
        bool touches;
    };
    // The side spans y 0 to 720 and a shelf is 18 thick. At 720 and -18 they share only a line; at
    // -17.995 the common strip is 0.005 high, which still counts as none; at -17 it is 1 high and
    // is a touch.
    for (const Case c : {Case{720, false}, Case{-18, false}, Case{-17.995f, false}, Case{-17, true}}) {
        SCOPED_TRACE(c.y);
        TDaskaPlanesWork fresh;
        Tdaska* shelf = Board(element, Horiz, 18, c.y, 0, 564, 560);
        fresh.BuildTouchList(left, 1, shelf);
        EXPECT_EQ(fresh.TouchArray().size(), c.touches ? 1u : 0u);
        delete shelf;
    }
}

// Coordinates on the side's inner face run x along the depth, from the front edge backwards, and y
// upwards. The bottom at y 100, z -20 therefore starts at {20, 100}. The back occupies z -560 to
// -542, so its nearer edge is at 560 - 18 = 542.
TEST_F(Carcass, TouchesOfEveryOrientationByNumber)
{
    struct Case {
        const char* name;
        TSmjerDaske smjer;
        Vec3f position;
        float v, s;
        int plane;
        // In the three cases `offset` is the board's z followed by its negated y: the lining at y
        // 100, z -50 gives {-50, -100}.
        Vec3f preklop, common, offset;
        float angle;
    };
    const Case cases[] = {
        {"bottom", Horiz, {18, 100, -20}, 564, 500, 3, {20, 100, 0}, {500, 18, 0}, {-20, -100, 0}, 180},
        {"back", VertFront, {18, 0, -560}, 720, 564, 4, {542, 0, 0}, {18, 720, 0}, {-560, 0, 0}, 0},
        {"lining", VertBok, {18, 100, -50}, 300, 400, 0, {50, 100, 0}, {400, 300, 0}, {-50, -100, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDaskaPlanesWork fresh;
        Tdaska* board = Board(element, c.smjer, c.position.x, c.position.y, c.position.z, c.v, c.s);
        fresh.BuildTouchList(left, 1, board);
        ASSERT_EQ(fresh.TouchArray().size(), 1u);
        const TPlaneTouch& t = fresh.TouchArray()[0];
        EXPECT_EQ(t.Base.obj, left);
        EXPECT_EQ(t.Base.Plane, 1);
        EXPECT_EQ(t.Touch.obj, board);
        EXPECT_EQ(t.Touch.Plane, c.plane);
        EXPECT_NEAR(t.distance, 0, 1e-3);
        ExpectNear(t.Touch.Dir, {-1, 0, 0});
        ExpectNear(t.PreklopOffset, c.preklop);
        // The common rectangle is measured from its own lower corner, so its minimum is zero and
        // its maximum is its size. PreklopOffset tells where that corner lies on the base face.
        ExpectNear(t.Intersect.MinPos, {0, 0, 0});
        ExpectNear(t.Intersect.MaxPos, c.common);
        ExpectNear(t.Offset, c.offset);
        // The base face's bounds are moved to the same origin: for the bottom they start at {-20,
        // -100}.
        ExpectNear(t.Base.MinMax.MinPos, Vec3f{0, 0, 0} - c.preklop);
        EXPECT_NEAR(t.Touch.angle, c.angle, 1e-2);
        EXPECT_NEAR(t.Base.angle, 0, 1e-3);
        delete board;
    }
}

TEST_F(Carcass, WithoutCompleteCalculationTheRectangleStaysOnTheBaseFace)
{
    Tdaska* bottom = Board(element, Horiz, 18, 100, -20, 564, 500);
    // With this off the rectangle is not moved to its own corner: it runs from {20, 100} to {20 +
    // 500, 100 + 18} and PreklopOffset stays zero. The switch is set before the list is built.
    work.SetCompleteCalculation(false);
    ASSERT_EQ(InnerFaceAgainst(bottom).size(), 1u);
    const TPlaneTouch& t = work.TouchArray()[0];
    ExpectNear(t.Intersect.MinPos, {20, 100, 0});
    ExpectNear(t.Intersect.MaxPos, {520, 118, 0});
    ExpectNear(t.PreklopOffset, {0, 0, 0});
}

TEST_F(Carcass, CandidatesComeFromTheRootCabinetDownAndCallsAccumulate)
{
    Tdaska* bottom = Board(element, Horiz, 18, 0, 0, 564, 560);
    Tdaska* hidden = Board(element, Horiz, 18, 300, 0, 564, 560);
    hidden->SetVisible(false);
    TElement* inner = test::ChildElement(element, 18, 400, 0, 564, 200, 560);
    Tdaska* innerShelf = Board(*inner, Horiz, 0, 0, 0, 564, 560);

    // The worker is given the inner cabinet, yet the candidates start with the boards of the outer
    // one, then go down to the inner shelf. The hidden shelf is left out.
    work.SetElement(inner);
    const std::vector<TKastroObject*> expected{left, right, bottom, innerShelf};
    EXPECT_EQ(work.Candidates(), expected);

    // Without a board argument each candidate is tried. Both horizontal boards reach from x 18 to
    // 582, so each side gets two touches, and those of the second call follow those of the first.
    work.BuildTouchList(left, 1);
    work.BuildTouchList(right, 0);
    ASSERT_EQ(work.TouchArray().size(), 4u);
    EXPECT_EQ(work.TouchArray()[0].Touch.obj, bottom);
    EXPECT_EQ(work.TouchArray()[1].Touch.obj, innerShelf);
    EXPECT_EQ(work.TouchArray()[2].Base.obj, right);

    // Moves the iterator off 0 first, so that the check below shows SetElement resetting it as
    // well as emptying the list.
    work.Next();
    work.SetElement(&element);
    EXPECT_TRUE(work.TouchArray().empty());
    EXPECT_EQ(work.CurrentIterator(), 0);
}

TEST_F(Carcass, IteratorWalksTheTouchesAndIgnoresIndexesPastTheEnd)
{
    Tdaska* bottom = Board(element, Horiz, 18, 0, 0, 564, 560);
    work.SetElement(&element);
    work.BuildTouchList(left, 1);
    work.BuildTouchList(right, 0);
    ASSERT_EQ(work.TouchArray().size(), 2u);

    std::vector<TKastroObject*> walked;
    // The loop ends with the iterator one past the last touch, where CurrentTouch gives null.
    for (work.ResetIterator(); work.HaxNext(); work.Next())
        walked.push_back(work.CurrentTouch()->Base.obj);
    EXPECT_EQ(walked, (std::vector<TKastroObject*>{left, right}));
    EXPECT_EQ(work.CurrentTouch(), nullptr);

    work.SetCurrentIterator(1);
    EXPECT_EQ(work.CurrentTouch()->Touch.obj, bottom);
    // Both 2, which equals the size, and -1 are out of range and leave the iterator on 1.
    work.SetCurrentIterator(2);
    work.SetCurrentIterator(-1);
    EXPECT_EQ(work.CurrentIterator(), 1);
}

// A side touched by three divider shelves (in the order 600, 200, 400 from the floor),
// a plain shelf and an upright divider.
struct DividedSide : Carcass {
    DividedSide()
    {
        // Created out of height order on purpose: the spans and remaining shelves are expected
        // from the floor up.
        for (float y : {600.0f, 200.0f, 400.0f})
            Board(element, Horiz, 18, y, 0, 564, 500)->Devider = true;
        // Neither this plain shelf nor the upright divider cuts a span: the first one runs from 0
        // to 200, straight past y 100.
        Board(element, Horiz, 18, 100, 0, 564, 500);
        Board(element, VertFront, 18, 0, -560, 720, 564)->Devider = true;
        work.SetElement(&element);
        work.SetDevider(true);
    }
    // Each pair is the start of a span on the base face and its height. The start is checked
    // twice, as PreklopOffset and, negated, as the lower bound of the base face.
    void ExpectSpans(const std::vector<std::pair<float, float>>& spans)
    {
        const TTouchArray& touches = work.TouchArray();
        ASSERT_EQ(touches.size(), spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(touches[i].PreklopOffset.y, spans[i].first, 1e-3);
            EXPECT_NEAR(touches[i].Intersect.MinPos.y, 0, 1e-3);
            EXPECT_NEAR(touches[i].Intersect.MaxPos.y, spans[i].second, 1e-3);
            EXPECT_NEAR(touches[i].Base.MinMax.MinPos.y, -spans[i].first, 1e-3);
        }
    }
};

TEST_F(DividedSide, ThreeShelvesGiveFourSpans)
{
    work.BuildTouchList(left, 1);
    // Each span runs from the top of one 18 thick shelf to the underside of the next: 200 + 18 =
    // 218 and 400 - 218 = 182. The last ends at the top of the side, 720 - 618 = 102.
    ExpectSpans({{0, 200}, {218, 182}, {418, 182}, {618, 102}});
}

TEST_F(DividedSide, SpansUnderTheLimitVanish)
{
    // Only the top span, 102 high, is below 150.
    work.SetMinDevideH(150);
    work.BuildTouchList(left, 1);
    ExpectSpans({{0, 200}, {218, 182}, {418, 182}});
}

TEST_F(DividedSide, WhenEverySpanIsUnderTheLimitTheShelvesRemainInOrder)
{
    // The highest span is 200, so none reaches 250. The list then holds the touches of the divider
    // shelves themselves, each 18 high.
    work.SetMinDevideH(250);
    work.BuildTouchList(left, 1);
    ExpectSpans({{200, 18}, {400, 18}, {600, 18}});
}

TEST_F(DividedSide, ACopiedDividerStaysADivider)
{
    Tdaska copy;
    // Index 2 is the first divider, since the two sides were created before it. Copying the plain
    // side afterwards shows that the flag is overwritten, not merely set.
    copy.Kopiraj(*element.ChildDaska().GetDaska(2));
    EXPECT_TRUE(copy.Devider);
    copy.Kopiraj(*left);
    EXPECT_FALSE(copy.Devider);
}

TEST_F(DividedSide, OnlyTheTwoFacesOfTheBoardAreDivided)
{
    work.BuildTouchList(left, 2);
    work.BuildTouchList(left, 4);
    EXPECT_TRUE(work.TouchArray().empty());
}

// A bottom set 20 forward of a side, touching its inner face from (0, 20) on.
struct BottomAgainstSide : Carcass {
    BottomAgainstSide()
    {
        bottom = Board(element, Horiz, 18, 100, 20, 564, 500);
        // Here the bottom's edge is the base and the side is the partner, the reverse of the tests
        // above. The iterator stands on this only touch, which TranslateToCurrent relies on.
        work.BuildTouchList(bottom, 3, left);
    }
    Tdaska* bottom = nullptr;
};

// The bottom runs from z 20 to -480 and the side starts at z 0. The first 20 of the edge thus
// stick out, and 500 - 20 = 480 are common.
TEST_F(BottomAgainstSide, TouchRecordsTheCommonCornerAndOffset)
{
    ASSERT_EQ(work.TouchArray().size(), 1u);
    const TPlaneTouch& t = work.TouchArray()[0];
    EXPECT_EQ(t.Touch.Plane, 1);
    ExpectNear(t.PreklopOffset, {0, 20, 0});
    ExpectNear(t.Intersect.MaxPos, {18, 480, 0});
    ExpectNear(t.Offset, {100, -20, 0});
    EXPECT_NEAR(t.Base.angle, 90, 1e-3);
    EXPECT_NEAR(t.Touch.angle, 90, 1e-2);
}

TEST_F(BottomAgainstSide, PointsTranslateOntoTheFacesOfBothBoards)
{
    struct Case {
        int plane;
        bool main;
        Vec3f expected;
    };
    // The point {10, 30} is counted from the common corner. On the two touching faces its
    // coordinates change places: {30 + 20, 10} on the edge and {30, 10 + 100} on the side. On the
    // other two faces they keep their order and get the same shifts: {10 + 20, 30} and {10, 30 +
    // 100}.
    const Case cases[] = {
        {3, true, {50, 10, 0}},     // the bottom's touching edge: x and y exchanged
        {0, true, {30, 30, 0}},     // the bottom's lower face
        {1, false, {30, 110, 0}},   // the side's touched face
        {0, false, {10, 130, 0}},   // the side's outer face
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.plane) + (c.main ? " main" : " partner"));
        ExpectNear(work.TranslateToCurrent({10, 30, 0}, c.plane, c.main), c.expected, 1e-2f);
    }
    // Past the last touch there is nothing to translate by: x and y come back unchanged and z
    // becomes 0.
    work.Next();
    ExpectNear(work.TranslateToCurrent({10, 30, 7}, 1, false), {10, 30, 0});
}

} // namespace
} // namespace kastro
