#include "model/boxmoveandsnap.h"

#include "foundation/settings.h"
#include "holder_test_support.h"
#include "model/holder.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using test::Cabinet;

TEST(BoxMoveAndSnap, AMoveIntoACollisionIsRefusedUnlessAltIsHeldOrNothingBlocks)
{
    const bool own = !WConfig;
    if (own)
        WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    const bool saved = WConfig->BlockCollision;
    TElementHolder holder(nullptr);
    TElement* a = Cabinet("A", PC, 0, 0, 560);
    // Lower and shallower than A, so that a move into A puts its corners inside.
    TElement* b = Cabinet("B", PC, 1000, 0, 560, 600, 700, 500);
    holder.DodajElement(a);
    holder.DodajElement(b);
    TBoxMoveAndSnap tool(holder);
    Vec3f mouse{};
    struct Case {
        bool block;
        TShiftState shift;
        bool accepted;
    } cases[] = {{true, 0, false}, {true, ssAlt, true}, {false, 0, true}};
    for (const Case& c : cases) {
        WConfig->BlockCollision = c.block;
        b->SetXPos(1000);
        EXPECT_EQ(tool.Move({b}, mouse, c.shift, {-500, 0, 0}), c.accepted);
        EXPECT_EQ(b->XPos(), c.accepted ? 500 : 1000);
    }
    tool.RedoCollisionTest(nullptr);
    EXPECT_TRUE(tool.InCollision());
    b->SetXPos(600);
    tool.RedoCollisionTest(b);
    EXPECT_FALSE(tool.InCollision()) << "touching is no collision";
    WConfig->BlockCollision = true;
    b->SetXPos(590);
    EXPECT_TRUE(holder.CheckIntersect(b));
    // An equal cabinet sliding into another with every other face flush occupies the
    // same space: it is reported.
    TElement* c = Cabinet("C", PC, 300, 0, 560);
    holder.DodajElement(c);
    b->SetXPos(2000);
    tool.RedoCollisionTest(c);
    EXPECT_TRUE(tool.InCollision());
    WConfig->BlockCollision = saved;
    if (own)
        WConfig.reset();
}

} // namespace
} // namespace kastro
