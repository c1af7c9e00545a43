/*
 * Checks the vector and colour objects and the helpers that set a coordinate from a formula text.
 * A counter hooked to SetOnChange separates setters that raise an event from those that write
 * silently, and it runs on through a test, so each expected count includes the earlier changes.
 * The arithmetic tests also watch W, which some operations change and others leave alone.
 */
#include "foundation/xyzobject.h"

#include <gtest/gtest.h>

using namespace kastro;

TEST(XYZObject, ChangesAreRaisedOnlyForNewValues)
{
    TXYZObject v;
    int changes = 0;
    v.SetOnChange([&](TFileWorker*) { ++changes; });
    v.SetX(0);
    EXPECT_EQ(changes, 0);
    v.SetX(2);
    EXPECT_EQ(changes, 1);
    v.SetDX(5);
    v.SetDirectVector({1, 1, 1, 1});
    EXPECT_EQ(changes, 1);

    v.Initialize(1, 2, 3, 7);
    // The same x, y and z count as no change, so W keeps its 7. The next call differs in z, and
    // only then does W become 1.
    v.SetVektor({1, 2, 3});
    EXPECT_FALSE(v.Modified());
    EXPECT_EQ(v.W(), 7);
    v.SetVektor({1, 2, 4});
    EXPECT_EQ(v.W(), 1);
    EXPECT_TRUE(v.Modified());
    v.SetAsVector(v.AsVector());  // always a change
    EXPECT_EQ(changes, 3);

    v.ChangeLock();
    v.SetX(9);
    EXPECT_EQ(changes, 3);
}

TEST(XYZObject, ArithmeticAndRotation)
{
    TXYZObject v(1, 0, 0, 1);
    // Scaling takes in W as well: 1 + 2 * 1 = 3. Translate below ignores the 5 and leaves W at 3.
    v.AddScaledVector(2, {0, 1, 0, 1});
    EXPECT_EQ(v.AsVector().y, 2);
    EXPECT_EQ(v.W(), 3);
    v.Translate(Vec4f{1, 1, 1, 5});
    EXPECT_EQ(v.W(), 3);
    EXPECT_EQ(v.X(), 2);

    // A quarter turn about Z carries X onto -Y (v x axis rule); W is untouched.
    TXYZObject r(1, 0, 0, 0.5f);
    // The axis has length 2, yet the result has length 1, so the axis length must not scale the
    // vector.
    r.Rotate(Vec3f{0, 0, 2}, kPi / 2);
    EXPECT_NEAR(r.X(), 0, 1e-6);
    EXPECT_NEAR(r.Y(), -1, 1e-6);
    EXPECT_EQ(r.W(), 0.5f);

    TXYZObject n(3, 4, 0, 9);
    EXPECT_EQ(n.VectorLength(), 5);
    n.Normalize();
    EXPECT_FLOAT_EQ(n.X(), 0.6f);
    EXPECT_EQ(n.W(), 9);
    EXPECT_EQ(TXYZObject(1, 2, 3, 1).AsString(), "(1; 2; 3)");
    EXPECT_EQ(TXYZObject(0.5f, -2, 1e20f, 1).AsString(), "(0.5; -2; 1.00000002004088E20)");
}

TEST(COColor, EqualityAndEvents)
{
    // Channels are equal when they differ by less than 0.001 in either direction; 0.001 itself is
    // already a difference.
    const struct {
        float other;
        bool equal;
    } cases[] = {{0.0009f, true}, {0.001f, false}, {-0.0009f, true}};
    for (const auto& c : cases) {
        TCOColor a(0, 0, 0, 1), b(c.other, 0, 0, 1);
        EXPECT_EQ(a.Equals(&b), c.equal) << c.other;
    }

    TCOColor col(Vec4f{0.1f, 0.2f, 0.3f, 0.4f});
    int changes = 0;
    col.SetOnChange([&](TFileWorker*) { ++changes; });
    col.SetG(0.2f);
    col.SetDirectColor({0, 0, 0, 0});
    EXPECT_EQ(changes, 0);
    col.SetG(0.5f);
    col.SetColor({1, 1, 1, 1});
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(col.DefaultColor().x, 0.1f);

    TCOColor copy;
    // Assign takes over the current colour but not the default, which stays 0 in the copy.
    copy.Assign(col);
    EXPECT_EQ(copy.Color().x, 1.0f);
    EXPECT_EQ(copy.DefaultColor().x, 0.0f);
}

TEST(COColor, StoresItsSixteenBytes)
{
    TCOColor col(0.25f, 0.5f, 1, 0);
    const std::string hex = col.SaveToString();
    // Each channel is a four-byte float, lowest byte first: 0.25 is 3E800000 and so appears as
    // 0000803E.
    EXPECT_NE(hex.find("0602636C" "0000803E0000003F0000803F00000000"), std::string::npos) << hex;
    TCOColor back;
    int changes = 0;
    back.SetOnChange([&](TFileWorker*) { ++changes; });
    back.LoadFromString(hex);
    EXPECT_EQ(back.Color().y, 0.5f);
    EXPECT_EQ(changes, 0);
}

TEST(XYZObject, FormulaTextsEvaluateOnlyWhenNew)
{
    // Stands in for a real point: Evaluate returns the text length, so "abc" gives 3, and counts
    // its calls. With hasVector false there are no coordinates to set, and a new text is stored
    // without being evaluated.
    struct Point : IFormulaPoint {
        std::string formulas[3];
        TXYZObject vector;
        bool hasVector = true;
        int evaluations = 0;
        std::string& FormulaText(int axis) override { return formulas[axis]; }
        TXYZObject* Coordinates() override { return hasVector ? &vector : nullptr; }
        double Evaluate(const std::string& text) override
        {
            ++evaluations;
            return text.size();
        }
    } p;
    SetYFormulaText(p, "abc");
    EXPECT_EQ(p.vector.Y(), 3);
    SetYFormulaText(p, "abc");
    EXPECT_EQ(p.evaluations, 1);
    p.hasVector = false;
    SetZFormulaText(p, "x");
    EXPECT_EQ(p.formulas[2], "x");
    EXPECT_EQ(p.evaluations, 1);
}
