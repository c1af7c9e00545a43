#include "foundation/positionobject.h"

#include "nearvectors.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kastro;

namespace {

using test::ExpectNear;

// A root with a child and a grandchild, each moved along X.
struct Tree {
    TPositonObject* root = new TPositonObject;
    TPositonObject* child = new TPositonObject;
    TPositonObject* grandchild = new TPositonObject;
    Tree()
    {
        root->AddChild(child);
        child->AddChild(grandchild);
        child->Position().SetX(1);
        grandchild->Position().SetX(2);
    }
    ~Tree() { delete root; }
};

} // namespace

TEST(PositonObject, ParentMovesTurnsAndScalesItsChildren)
{
    Tree t;
    ExpectNear(t.grandchild->AbsoluteAffinePosition(), {3, 0, 0});

    t.root->Position().SetAsVector({10, 0, 0, 1});
    ExpectNear(t.grandchild->AbsoluteAffinePosition(), {13, 0, 0});

    // Turning the root by 90 degrees carries its X axis onto Z.
    t.root->Turn(90);
    ExpectNear(t.grandchild->AbsoluteAffinePosition(), {10, 0, 3});

    t.root->Scale().SetAsVector({2, 2, 2, 0});
    t.root->TransformationChanged();
    ExpectNear(t.grandchild->AbsoluteAffinePosition(), {10, 0, 6});

    // The inverse is the full inverse then; points go there and back.
    const Vec3f p{0.5f, -1, 4};
    ExpectNear(t.grandchild->AbsoluteToLocal(t.grandchild->LocalToAbsolute(p)), p, 1e-4f);
    t.root->Scale().SetAsVector({1, 1, 1, 0});
    t.root->TransformationChanged();
    ExpectNear(t.grandchild->AbsoluteToLocal(t.grandchild->LocalToAbsolute(p)), p, 1e-4f);

    // A direction (W = 0) is not moved by the translation.
    const Vec4f d = t.grandchild->LocalToAbsolute(Vec4f{1, 0, 0, 0});
    EXPECT_NEAR(d.z, 1, 1e-5);
    EXPECT_NEAR(d.x, 0, 1e-5);
}

TEST(PositonObject, CachesFollowEveryWayOfChanging)
{
    Tree t;
    (void)t.grandchild->AbsoluteMatrix();
    (void)t.child->Matrix();  // rebuilding the local matrix alone must not hide later moves
    t.child->Position().SetX(5);
    ExpectNear(t.grandchild->AbsoluteAffinePosition(), {7, 0, 0});

    // A child read before it was added is placed in its new parent's frame.
    TPositonObject* loose = new TPositonObject;
    loose->Position().SetX(1);
    ExpectNear(loose->AbsoluteAffinePosition(), {1, 0, 0});
    t.grandchild->AddChild(loose);
    ExpectNear(loose->AbsoluteAffinePosition(), {8, 0, 0});

    // Absolute setters take the value into the parent's frame.
    loose->SetAbsoluteAffinePosition({0, 0, 0});
    ExpectNear(loose->Position().Vektor(), {-7, 0, 0});
    Mat4f m = Mat4f::Identity();
    m[3] = {1, 2, 3, 1};
    loose->SetAbsoluteMatrix(m);
    ExpectNear(loose->AbsoluteAffinePosition(), {1, 2, 3});
}

TEST(PositonObject, EachMatrixIsBuiltOnItsFirstRead)
{
    // The caches hold nothing until read: whichever matrix is read first, of a new
    // object or of a child under a moved parent, it is built then.
    const Mat4f identity = Mat4f::Identity();
    for (int first = 0; first < 3; ++first) {
        TPositonObject fresh;
        const auto read = [&](TPositonObject& o, int which) -> Mat4f {
            return which == 0 ? o.Matrix() : which == 1 ? o.AbsoluteMatrix() : o.InvAbsoluteMatrix();
        };
        for (int which = first; which < first + 3; ++which) {
            const Mat4f m = read(fresh, which % 3);
            EXPECT_TRUE(std::equal(m.data(), m.data() + 16, identity.data()))
                << "first read " << first << ", matrix " << which % 3;
        }

        Tree t;
        t.root->Position().SetX(10);
        const Mat4f m = read(*t.grandchild, first);
        const float expectedX[] = {2, 13, -13};
        EXPECT_FLOAT_EQ(m[3].x, expectedX[first]) << "first read " << first;
        ExpectNear(t.grandchild->AbsoluteAffinePosition(), {13, 0, 0});
    }
}

TEST(PositonObject, OneChangeUntilTheMatrixIsRead)
{
    TPositonObject o;
    int changes = 0;
    o.SetOnChange([&](TFileWorker*) { ++changes; });
    o.Position().SetX(1);
    EXPECT_EQ(changes, 0) << "a new object has all flags set";
    (void)o.AbsoluteMatrix();
    o.Position().SetX(2);
    o.Position().SetX(3);
    EXPECT_EQ(changes, 1);
    (void)o.Matrix();
    o.SetPitchAngle(o.PitchAngle());
    EXPECT_EQ(changes, 1);
    o.SetPitchAngle(30);
    EXPECT_EQ(changes, 2);
}

TEST(PositonObject, DirectionStaysUnitAndPerpendicularToUp)
{
    const struct {
        Vec4f direction;
        Vec3f expected;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 1}},
        {{0, 3, 0, 0}, {0, 1, 0}},  // parallel to Up
        {{2, 0, 0, 0}, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        TPositonObject o;
        o.Direction().SetAsVector(c.direction);
        ExpectNear(o.Direction().Vektor(), c.expected);
        EXPECT_NEAR(Dot(o.Direction().Vektor(), o.Up().Vektor()), 0, 1e-5);
        EXPECT_NEAR(Length(o.Up().Vektor()), 1, 1e-5);
    }
}

TEST(PositonObject, PitchTurnAndRoll)
{
    TPositonObject o;
    o.Pitch(90);
    ExpectNear(o.Direction().Vektor(), {0, 1, 0});
    ExpectNear(o.Up().Vektor(), {0, 0, -1});
    EXPECT_NEAR(o.PitchAngle(), -90, 1e-4);
    o.Pitch(90);  // recomputed from the direction, not summed
    ExpectNear(o.Direction().Vektor(), {0, 0, -1});
    EXPECT_NEAR(o.PitchAngle(), 0, 1e-3);

    TPositonObject r;
    r.Roll(90);
    ExpectNear(r.Up().Vektor(), {1, 0, 0});
    ExpectNear(r.Direction().Vektor(), {0, 0, 1});

    // The angle setters build the orientation from all three angles.
    TPositonObject a;
    a.SetTurnAngle(90);
    ExpectNear(a.Direction().Vektor(), {1, 0, 0});
    ExpectNear(a.Up().Vektor(), {0, 1, 0});
}

TEST(PositonObject, OrbitStopsShortOfThePoles)
{
    TPositonObject target, camera;
    camera.Position().SetAsVector({0, 0, 10, 1});
    for (int i = 0; i < 20; ++i)
        camera.MoveObjectAround(&target, 30, 0);
    const Vec3f p = camera.AbsoluteAffinePosition();
    EXPECT_NEAR(Length(p), 10, 1e-3);
    const float fromUp = std::acos(p.y / Length(p));
    EXPECT_GE(fromUp, 0.025f - 1e-4f);
    camera.MoveObjectAround(nullptr, 30, 30);
    ExpectNear(camera.AbsoluteAffinePosition(), p);
}

TEST(PositonObject, CanBeUsedFollowsTheParents)
{
    Tree t;
    EXPECT_TRUE(t.grandchild->CanBeUsed());
    t.root->SetVisible(false);
    EXPECT_FALSE(t.grandchild->CanBeUsed());

    TPositonObject copy;
    t.child->SetName("c");
    copy.Assign(*t.child);
    EXPECT_EQ(copy.Name(), "c");
    EXPECT_EQ(copy.Position().X(), 1);
}

TEST(PositonObject, AbsoluteDirectionAndUpIgnoreTheParentsTranslation)
{
    TPositonObject parent;
    auto* child = new TPositonObject;
    parent.AddChild(child);
    parent.Position().SetAsVector({100, 0, 0, 1});
    child->SetAbsoluteAffineDirection({0, 0, 1});
    ExpectNear(child->AbsoluteAffineDirection(), {0, 0, 1});
    child->SetAbsoluteAffineUp({1, 0, 0});
    ExpectNear(child->AbsoluteAffineUp(), {1, 0, 0});
    // No stretch: every axis of the absolute matrix keeps unit length.
    const Mat4f m = child->AbsoluteMatrix();
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(Length(m[row].xyz()), 1, 1e-5) << "row " << row;
    ExpectNear(child->AbsoluteAffinePosition(), {100, 0, 0});
}

TEST(PositonObject, DeepChainIsFreedWithoutRecursion)
{
    auto* root = new TPositonObject;
    TPositonObject* last = root;
    for (int i = 0; i < 70000; ++i) {
        auto* next = new TPositonObject;
        last->AddChild(next);
        last = next;
    }
    delete root;  // would overflow the stack when each level freed the next
}
