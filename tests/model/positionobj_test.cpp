// Side geometry of a cabinet box: planes, corners after a move, extents, side matrix.
#include "model/daska.h"
#include "model/element.h"
#include "model/treeplacement.h"
#include "model/expectpointnear.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::ExpectPointNear;

// The box is 720 high, 600 wide and 560 deep. It spans X 0 to 600, Y 0 to 720 and Z -560 to 0,
// since depth runs along -Z from the front.
struct Cabinet : ::testing::Test {
    Cabinet() { cabinet.Initialize(0, 0, 0, 720, 600, 560, 18); }
    TElement cabinet;
};

TEST_F(Cabinet, PlanesPointOutOfTheBox)
{
    struct Case {
        int side;
        Vec3f normal;
        float d;
    };
    // Sides run left, right, top, bottom, front, back. A point on a plane satisfies normal * point
    // + d = 0, with d in millimetres: the right side at x = 600 gives 600 - 600 = 0.
    const Case cases[] = {{0, {-1, 0, 0}, 0},   {1, {1, 0, 0}, -600}, {2, {0, 1, 0}, -720},
                          {3, {0, -1, 0}, 0},   {4, {0, 0, 1}, 0},    {5, {0, 0, -1}, -560}};
    const TPlanes planes = cabinet.Planes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        ExpectPointNear(planes[size_t(c.side)].xyz(), c.normal);
        EXPECT_NEAR(planes[size_t(c.side)].w, c.d, 1e-3);
        ExpectPointNear(cabinet.getSideDirrection(c.side), c.normal);
    }
}

TEST_F(Cabinet, ExtentsComeFromCornersZeroAndSix)
{
    // Extents are in metres, unlike the side points, which are in millimetres.
    ExpectPointNear(cabinet.Minimum(), {0, 0, -0.56f});
    ExpectPointNear(cabinet.Maximum(), {0.6f, 0.72f, 0});
}

TEST_F(Cabinet, SideCornersFollowAMoveWithoutRefresh)
{
    // Reading the corner before the move as well would expose a stale value kept from this first
    // call.
    ExpectPointNear(cabinet.getSidePoint(1, 2), {600, 720, -560}, 1e-2f);
    cabinet.Move(100, 50, -20);
    ExpectPointNear(cabinet.getSidePoint(1, 2), {700, 770, -580}, 1e-2f);
    ExpectPointNear(cabinet.getSidePoint(0, 0), {100, 50, -20}, 1e-2f);
}

TEST_F(Cabinet, SideMatrixRowsCarryOneInTheFourthComponent)
{
    const Mat4f m = cabinet.getSideMatrix(4);
    ExpectPointNear(m[0].xyz(), {1, 0, 0});
    ExpectPointNear(m[1].xyz(), {0, 1, 0});
    ExpectPointNear(m[2].xyz(), {0, 0, 1});
    // The three axis rows hold 1 in w, where a usual transform has 0, so code that multiplies by
    // this matrix has to allow for it.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(m[row].w, 1);
    EXPECT_EQ(m[3].w, 1);
    EXPECT_EQ(m[3].x, 0);
}

TEST(PositionObject, RotatedCabinetTurnsItsSides)
{
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    // The test looks just at the X part of the normal, so it does not settle which way the side
    // turns.
    cabinet.SetKut(1, 90);
    // Turned about Y, the right side no longer faces +X.
    EXPECT_LT(std::abs(cabinet.getSideDirrection(1).x), 0.01f);
}

TEST(TreeGeometry, BoardCornersReachTheTopElementsFrame)
{
    struct Case {
        const char* name;
        double childKut;
        Vec3f corner6;
    };
    // Board 700 high, 500 wide, 18 thick facing front at (100, 50, 0) in a child
    // element at (200, 0, 0) of a top element at (1000, 0, 0), which is not applied.
    const Case cases[] = {{"no angles", 0, {800, 750, 18}},
                          {"child turned about Y", 90, {200 + 18, 750, -600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TElement top;
        top.Initialize(1000, 0, 0, 720, 1200, 560, 18);
        auto* child = new TElement(&top);
        child->Initialize(200, 0, 0, 720, 600, 560, 18);
        child->SetKut(1, c.childKut);
        Tdaska* board = Tdaska::CreateDaska(child, 100, 50, 0, 700, 500, 18);
        board->SetSmjer(VertFront);
        ExpectPointNear(board->Get3dPosition(6), c.corner6, 1e-3f);
        ExpectPointNear(board->Get3dPosition(0), c.childKut == 0 ? Vec3f{300, 50, 0} : Vec3f{200, 50, -100}, 1e-3f);
    }
}

} // namespace
} // namespace kastro
