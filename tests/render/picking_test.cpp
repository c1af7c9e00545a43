/*
 * Turns pick numbers into objects and back without a GL context. Loading or adding objects hands
 * out numbers in call order, and decoding or looking up a number must return the same object,
 * compared by address. The last case covers the hit list, whose sort order is shared by all its
 * instances.
 */
#include "render/picking.h"
#include "render/renderingobject.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(Picking, ColourNumbersAndChannels)
{
    // Red is the lowest byte and green the next: 234 + 3 * 256 = 1002.
    EXPECT_EQ(PickColorNumber(234, 3, 0), 1002);
    EXPECT_EQ(PickColorNumber(101, 0, 0), 101);
    const Vec3f c = ColorToVector(1002);
    EXPECT_FLOAT_EQ(c.x, 234 / 255.0f);
    EXPECT_FLOAT_EQ(c.y, 3 / 255.0f);
    EXPECT_FLOAT_EQ(c.z, 0);
}

TEST(Picking, ColourTechniqueDecodesItsNumbers)
{
    TGLSelectColorModeTechnique technique;
    technique.SetObjectCountGuess(3);
    EXPECT_EQ(technique.ObjectCountGuess(), 8);
    technique.Start();
    TrenderingObject a, b;
    technique.LoadObject(&a); // colour 101: needs no context, glColor is ignored without one
    technique.LoadObject(&b);
    struct Case { int n; bool hit; TBasicRenderingObject* object; int name; };
    // The last two rows pin the edge of the background band: 0xFFFFFA misses, one less is a hit.
    const Case cases[] = {
        {101, true, &a, 1},
        {102, true, &b, 2},
        {103, true, nullptr, 103},            // open range, no object
        {1002, true, nullptr, 1002},          // simple-pick colours come back by number
        {0, false, nullptr, 0},               // black
        {0xFFFFFF, false, nullptr, 0},        // white background
        {0xFFFFFA, false, nullptr, 0},        // the whitish band
        {0xFFFFF9, true, nullptr, 0xFFFFF9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        TPickTarget* object = nullptr;
        int name = 0;
        EXPECT_EQ(technique.DecodeHit(c.n, object, name), c.hit);
        EXPECT_EQ(object, c.object);
        if (c.hit) {
            EXPECT_EQ(name, c.name);
        }
    }
}

TEST(Picking, SimpleListAnswersOnceAndEmpties)
{
    TsimplePickList list;
    TrenderingObject a, b;
    list.AddPickObject(&a);
    list.AddPickObject(&b);
    EXPECT_EQ(list.GetHit(999), nullptr);
    EXPECT_EQ(list.Count(), 0) << "emptied even without a hit";
    list.AddPickObject(&a);
    list.AddPickObject(&b);
    // Numbers count from 1000 in the order of adding, so 1001 is the second object.
    EXPECT_EQ(list.GetHit(1001), &b);
    EXPECT_EQ(list.GetHit(1001), nullptr);
}

TEST(Picking, SortOrderIsProgramWide)
{
    TrenderingObject b, a;
    a.SetName("alpha");
    b.SetName("Beta");
    TGLPickList byName(psName);
    byName.AddHit(&b, {}, 0, 0, 1);
    byName.AddHit(&a, {}, 0, 0, 2);
    // Case is ignored: by byte values "Beta" would come before "alpha".
    EXPECT_EQ(byName.GetHit(0), &a);

    // Constructing a list is enough to change the shared order.
    TGLPickList byDepth(psMinDepth);
    byName.AddHit(nullptr, {}, -5, 0, 3); // the older list now sorts by depth too
    EXPECT_EQ(byName.GetHitName(0), 3);
    EXPECT_EQ(byName.FindObject(&b), 2);
    // A null search finds nothing, although entry 0 holds a null object.
    EXPECT_EQ(byName.FindObject(nullptr), -1);
}

} // namespace
} // namespace kastro
