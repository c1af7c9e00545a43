/*
 * Builds edge operations of several kinds and checks the profile each gives for a board thickness,
 * the fields its setters and copying change, and what survives a stream. The profile checks are
 * table-driven: a case carries a function that makes a fresh operation, the test runs BuildProfile
 * on it and compares the points in order. The factory, self-closing and copy tests work on the
 * objects directly. The stream tests go through Stored and Restored, which turn an operation into
 * bytes and the bytes back into a new object of a given kind.
 */
#include "construction/edgegeometry/curvedoperations.h"
#include "construction/edgegeometry/radiusoperations.h"
#include "edge_test_support.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kastro {
namespace {

using test::SamePoints;

using test::D;

struct ProfileCase {
    const char* name;
    // A function and not a ready object, because test parameters must be copyable and a unique_ptr
    // is not. Calling it gives the test an operation no other case has touched.
    std::function<std::unique_ptr<TEdgeOperation>()> make;
    // Thickness passed to BuildProfile; the far face lies at this y. In RadiusDefaults the lower
    // arc therefore starts at 0.018 - 0.004 = 0.014, and on the 0.006 board the arc point at depth
    // 0.002 is mirrored to 0.004.
    float depth;
    TAffineVectorList expected;
};

std::unique_ptr<TEdgeOperation> Radius(float r, float extra, int steps = 4)
{
    auto op = std::make_unique<TEdgeRadius>();
    // The radius has to be set first: SetRadius also sets the extra offset to the radius plus
    // 0.002. In the other order Radius(0.004f, 0) would end with an extra offset of 0.006, and its
    // profile would gain a straight run at both ends.
    op->SetRadius(r);
    op->SetExtraOffset(extra);
    op->SetStepCount(steps);
    return op;
}

template <class Op>
std::unique_ptr<TEdgeOperation> Make(bool pozitivan = true, float radius = 0.004f)
{
    auto op = std::make_unique<Op>();
    op->SetPozitivan(pozitivan);
    // Decided at compile time, since the kinds not derived from TEdgeRadius need not have
    // SetRadius. For those the radius argument has no effect.
    if constexpr (std::is_base_of_v<TEdgeRadius, Op>)
        op->SetRadius(radius);
    return op;
}

class ProfileTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileTest, BuildsTheProfile)
{
    const ProfileCase& c = GetParam();
    // The expected values are written to six decimals at most, so the tolerance is a little wider
    // than the default to absorb that rounding.
    EXPECT_TRUE(SamePoints(c.make()->BuildProfile(c.depth), c.expected, 2e-6f));
}

// 0.000536 is 0.004 * (1 - sqrt(3) / 2); x is rounded to four decimals, y is not.
INSTANTIATE_TEST_SUITE_P(
    EdgeOperations, ProfileTest,
    ::testing::Values(
        ProfileCase{"RadiusDefaults", [] { return Make<TEdgeRadius>(); }, D,
                    {{0.006f, 0, 0}, {0.004f, 0, 0}, {0.002f, 0.000536f, 0}, {0.0005f, 0.002f, 0}, {0, 0.004f, 0},
                     {0, 0.014f, 0}, {0.0005f, 0.016f, 0}, {0.002f, 0.017464f, 0}, {0.004f, 0.018f, 0},
                     {0.006f, 0.018f, 0}}},
        ProfileCase{"RadiusZero", [] { return Radius(0, 0.002f); }, D,
                    {{0.002f, 0, 0}, {0, 0, 0}, {0, D, 0}, {0.002f, D, 0}}},
        // On a 6 mm board only the arc points within half the thickness stay.
        ProfileCase{"RadiusThinBoard", [] { return Radius(0.004f, 0); }, 0.006f,
                    {{0.004f, 0, 0}, {0.002f, 0.000536f, 0}, {0.0005f, 0.002f, 0},
                     {0.0005f, 0.004f, 0}, {0.002f, 0.005464f, 0}, {0.004f, 0.006f, 0}}},
        ProfileCase{"HalfRadiusFace", [] { return Make<TEdgeHalfRadius>(); }, D,
                    {{0.006f, 0, 0}, {0.004f, 0, 0}, {0.002f, 0.000536f, 0}, {0.0005f, 0.002f, 0}, {0, 0.004f, 0},
                     {0, D, 0}}},
        ProfileCase{"HalfRadiusOtherFace", [] { return Make<TEdgeHalfRadius>(false); }, D,
                    {{0, 0, 0}, {0, 0.014f, 0}, {0.0005f, 0.016f, 0}, {0.002f, 0.017464f, 0}, {0.004f, D, 0},
                     {0.006f, D, 0}}},
        // A radius beyond the thickness rounds over the thickness and needs no closing point.
        ProfileCase{"HalfRadiusLargerThanBoard", [] { return Make<TEdgeHalfRadius>(true, 0.03f); }, D,
                    {{0.032f, 0, 0}, {0.018f, 0, 0}, {0.009f, 0.002412f, 0}, {0.0024f, 0.009f, 0}, {0, D, 0}}},
        ProfileCase{"GerungPozitivan", [] { return Make<TEdgeGerung>(); }, D, {{0, 0, 0}, {D, D, 0}}},
        ProfileCase{"GerungNegative", [] { return Make<TEdgeGerung>(false); }, D, {{D, 0, 0}, {0, D, 0}}},
        ProfileCase{"CurveWithoutProfile", [] { return Make<TCurvedEdgeOperation>(); }, D, {{0, 0, 0}, {0, D, 0}}},
        ProfileCase{"SurfaceWithoutProfile", [] { return Make<TCurvedSurfaceOperation>(false); }, D,
                    {{0, 0, 0}, {0, D, 0}}},
        ProfileCase{"BaseHasNone", [] { return std::make_unique<TEdgeOperation>(); }, D, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The radius used is half the thickness, 0.018 / 2 = 0.009, and the extra offset is 0.002 more,
// 0.011. Ten steps give the ten arc points p[1] to p[10]; the run-out point at either end makes
// twelve. BuildProfile comes before the getters are read because these values depend on the depth
// it is given.
TEST(EdgeFullRadius, HalfRoundOverTheThicknessSetsStepsAndExtraOffset)
{
    TEdgeFullRadius op;
    const TAffineVectorList p = op.BuildProfile(D);
    ASSERT_EQ(p.size(), 12u);
    EXPECT_EQ(op.StepCount(), 10);
    EXPECT_FLOAT_EQ(op.ExtraOffset(), 0.011f);
    // An even number of arc points leaves none exactly in the middle, so p[5] and p[6] lie on
    // either side of it and the smaller x of the two is checked below.
    EXPECT_TRUE(SamePoints({p.front(), p[1], p[10], p.back()},
                           {{0.011f, 0, 0}, {0.009f, 0, 0}, {0.009f, D, 0}, {0.011f, D, 0}}));
    // The middle of the arc reaches the face at half the thickness.
    EXPECT_NEAR(std::min(p[5].x, p[6].x), 0.0001f, 1e-4f);
}

TEST(EdgeOperationFactory, MakesEachKindAndNothingOutsideTheRange)
{
    const struct {
        int kind;
        const char* className;
        const char* objectName;
    } kinds[] = {{0, "TEdgeRadius", "Teor"},       {1, "TEdgeHalfRadius", "Teohr"},
                 {2, "TEdgeFullRadius", "Teofr"},  {3, "TEdgeGerung", "Teog"},
                 {4, "TCurvedEdgeOperation", "Tceo"}, {5, "TCurvedSurfaceOperation", "Tcso"}};
    for (const auto& k : kinds) {
        const auto op = NewEdgeOperation(k.kind);
        // Stops the test on a null result, because the lines below dereference the pointer.
        ASSERT_TRUE(op) << k.kind;
        EXPECT_STREQ(op->ClassName(), k.className);
        EXPECT_EQ(op->MyObjectName(), k.objectName);
        EXPECT_EQ(op->EdgeOperationType(), k.kind);
        // A new operation has no owner inside the model; the returned unique_ptr alone keeps it
        // alive.
        EXPECT_EQ(op->Owner(), nullptr);
    }
    EXPECT_FALSE(NewEdgeOperation(6));
    EXPECT_FALSE(NewEdgeOperation(-1));
    // The surface curve differs from the edge curve in its join type, so the kind passed to the
    // factory also decides how corners are joined.
    EXPECT_EQ(NewEdgeOperation(5)->JoinType(), jtRound);
    EXPECT_EQ(NewEdgeOperation(4)->JoinType(), jtMiter);
}

TEST(EdgeRadius, RadiusCarriesTheExtraOffsetTwoMillimetresBeyond)
{
    TEdgeRadius op;
    EXPECT_FLOAT_EQ(op.Radius(), 0.004f);
    EXPECT_FLOAT_EQ(op.ExtraOffset(), 0.006f);
    EXPECT_EQ(op.StepCount(), 4);
    op.SetRadius(0.01f);
    EXPECT_FLOAT_EQ(op.ExtraOffset(), 0.012f);
}

// At most one end closes itself, and Pozitivan picks which: the last end when it is true, the
// first when it is false. The edge curve does this only after SetSelfClosing(true), the surface
// curve without being asked, and the radius at neither end.
TEST(EdgeOperation, SelfClosingEndsFollowPozitivan)
{
    TCurvedEdgeOperation open;
    TCurvedEdgeOperation closing;
    closing.SetSelfClosing(true);
    TCurvedSurfaceOperation surface;
    TEdgeRadius radius;
    for (bool poz : {true, false}) {
        // The list type is spelled out because pointers to different classes give the compiler no
        // common element type to deduce.
        for (TEdgeOperation* op : std::initializer_list<TEdgeOperation*>{&open, &closing, &surface, &radius})
            op->SetPozitivan(poz);
        EXPECT_FALSE(open.isSelfClose(teFirst) || open.isSelfClose(teLast));
        EXPECT_FALSE(radius.isSelfClose(teFirst) || radius.isSelfClose(teLast));
        EXPECT_EQ(closing.isSelfClose(teFirst), !poz);
        EXPECT_EQ(closing.isSelfClose(teLast), poz);
        EXPECT_EQ(surface.isSelfClose(teFirst), !poz);
        EXPECT_EQ(surface.isSelfClose(teLast), poz);
    }
}

TEST(EdgeOperation, KopirajCopiesSharedFieldsAndKeepsItsOwnKind)
{
    TEdgeRadius source;
    source.SetRadius(0.002f);
    // Set after the radius, which would otherwise bring it back to 0.004. Zero also tells a plain
    // copy from a recomputed value in the check on half below.
    source.SetExtraOffset(0);
    source.SetStepCount(7);
    source.SetPozitivan(false);
    source.SetFirstIndex(teLast);
    source.SetJoinType(jtSquare);

    TEdgeHalfRadius half;
    half.Kopiraj(source);
    EXPECT_FLOAT_EQ(half.Radius(), 0.002f);
    EXPECT_FLOAT_EQ(half.ExtraOffset(), 0);  // copied as it is, not radius + 2 mm
    EXPECT_EQ(half.StepCount(), 7);
    EXPECT_FALSE(half.Pozitivan());
    EXPECT_EQ(half.FirstIndex(), teLast);
    // The join type is not among the copied fields: the source has jtSquare, yet the target keeps
    // its own.
    EXPECT_EQ(half.JoinType(), jtMiter);
    EXPECT_EQ(half.EdgeOperationType(), eoHalfRadius);

    TEdgeGerung mitre;
    // Source and target are of different classes here, and the flag they have in common still
    // carries over.
    mitre.Kopiraj(source);
    EXPECT_FALSE(mitre.Pozitivan());
}

// ------------------------------------------------------------------ streams

std::string Stored(TEdgeOperation& op)
{
    MemoryStream s;
    op.SaveTostream(s);
    return std::string(s.Bytes().begin(), s.Bytes().end());
}

// The caller names the kind because the object has to exist before its record can be read into it.
std::unique_ptr<TEdgeOperation> Restored(const std::string& bytes, int kind)
{
    auto op = NewEdgeOperation(kind);
    MemoryStream s(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    op->LoadFromStream(s);
    return op;
}

// Saving the restored object again and comparing the bytes covers whatever a kind stores without
// naming its fields. The curve kinds are stored here without a loaded profile.
TEST(EdgeOperationStream, EveryKindStreamsBackEqual)
{
    for (int kind = eoRadius; kind <= eoSurfaceCurve; ++kind) {
        auto op = NewEdgeOperation(kind);
        // Differs from the flag's initial value, so a load that skipped it would be noticed. The
        // radius below is likewise not the default 0.004.
        op->SetPozitivan(false);
        if (auto* r = dynamic_cast<TEdgeRadius*>(op.get()))
            r->SetRadius(0.0025f);
        const std::string bytes = Stored(*op);
        auto back = Restored(bytes, kind);
        EXPECT_FALSE(back->Pozitivan()) << kind;
        EXPECT_EQ(Stored(*back), bytes) << kind;
    }
}

// Fields left out of the record come back by two routes: the extra offset is derived from the
// stored radius, 0.003 + 0.002 = 0.005, and the step count stays at the new object's default of 4,
// not the 9 set here.
TEST(EdgeOperationStream, RadiusRecordRestoresTheExtraOffsetFromTheRadius)
{
    TEdgeRadius op;
    op.SetRadius(0.003f);
    op.SetExtraOffset(0);  // not stored
    op.SetStepCount(9);    // not stored
    auto back = Restored(Stored(op), eoRadius);
    auto* r = dynamic_cast<TEdgeRadius*>(back.get());
    EXPECT_FLOAT_EQ(r->Radius(), 0.003f);
    EXPECT_FLOAT_EQ(r->ExtraOffset(), 0.005f);
    EXPECT_EQ(r->StepCount(), 4);
}

} // namespace
} // namespace kastro
