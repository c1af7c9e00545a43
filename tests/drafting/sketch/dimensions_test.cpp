/*
 * Checks dimensions bound to the points of shapes on a plane: the values they show, the changes
 * they make to shapes, their lifetime and their storage. A dimension comes from the plane's list
 * by its kind name, is bound to one or more points, and reads its value from them; setting the
 * value changes the shape instead. The binding also works the other way, since freeing a point
 * frees its dimensions. Shape positions are passed in scene units while values are in plane units,
 * a thousand times finer, so a line of 0.1 measures 100.
 */
#include "drafting/sketch/kotalist.h"
#include "drafting/sketch/plane.h"
#include "foundation/streams.h"
#include "sketchtesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kastro {
namespace {

using testing::NearVec;
using testing::TFreeWatch;

TEST(KotaValueText, ShowsAtMostTwoDecimals)
{
    struct Case { double value; const char* text; };
    // Rounding comes first and trailing zeros then go: 12.346 becomes 12.35, while 0.004 rounds to
    // 0.00 and shows as 0.
    for (const Case& c : {Case{12.5, "12.5"}, Case{12, "12"}, Case{12.346, "12.35"}, Case{0.004, "0"}})
        EXPECT_EQ(KotaValueText(c.value), c.text);
    TOjectKota kota;
    kota.DodatniText = "x";
    kota.Showing = swValue | swText;
    // The dimension is bound to nothing, so its value is 0; the value and the text are joined by a
    // space.
    EXPECT_EQ(kota.DisplayText(), "0 x");
    kota.Showing = swText;
    EXPECT_EQ(kota.DisplayText(), "x");
}

// A plane's shapes with a dimension between two points of a line.
class PlaneDimensions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The plane owns the line and frees it, so the fixture keeps a plain pointer.
        line = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    }
    TBasePlane plane;
    TShapeLine* line = nullptr;
};

TEST_F(PlaneDimensions, ALinearValueMovesTheBoundPoint)
{
    TOjectKota* kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0, "TOjectKota");
    ASSERT_NE(kota, nullptr);
    EXPECT_TRUE(kota->GetisDefined());
    EXPECT_TRUE(kota->Pickable());
    EXPECT_NEAR(kota->GetValueAsFloat(), 100, 1e-3);
    // The first point stays at the origin and the last moves along the line, from X = 100 to X =
    // 150 in plane units.
    kota->SetValueAsString("150");
    EXPECT_NEAR(line->LastPoint()->Position().X(), 150, 1e-3);
    EXPECT_NEAR(kota->GetValueAsFloat(), 150, 1e-3);
}

TEST_F(PlaneDimensions, AnAlignedDimensionKeepsItsDistanceWhenObjectsMove)
{
    auto* kota = dynamic_cast<TMeasureKota*>(
        plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0.02f, "TMeasureKota"));
    ASSERT_NE(kota, nullptr);
    const float before = Length(kota->AbsoluteAffinePosition() - line->FirstPoint()->AbsoluteAffinePosition());
    // Moves both ends of the line together, by 50 plane units. The dimension has to follow, or its
    // distance from the first point would change.
    line->Position().SetVektor({30, 0, 40});
    kota->UpdateFromObjects();
    const float after = Length(kota->AbsoluteAffinePosition() - line->FirstPoint()->AbsoluteAffinePosition());
    EXPECT_NEAR(before, after, 1e-5);

    // An object scaled to nothing leaves the dimension where it was.
    const Vec3f kept = kota->Position().Vektor();
    line->FirstPoint()->Scale().SetAsVector({0, 0, 0, 0});
    line->FirstPoint()->TransformationChanged();
    kota->UpdateFromObjects();
    // A zero scale leaves a matrix without an inverse. The tolerance of 0 demands exactly the old
    // position, not one computed again that comes out close.
    EXPECT_THAT(kota->Position().Vektor(), NearVec(kept, 0));
}

TEST_F(PlaneDimensions, RadiusAndAngleValues)
{
    TShapeCircle* circle = TShapeFactory::AddCircle(plane.ShapeCollection(), {0.5f, 0, 0}, 40);
    TOjectKota* radius = plane.KotaList().AddKota(circle->FirstPoint(), Vec3f{}, 0, "TRadiusKota");
    ASSERT_TRUE(radius->GetisDefined());
    EXPECT_NEAR(radius->GetValueAsFloat(), 40, 1e-4);
    // Setting the value resizes the circle itself; a radius is given in plane units, unlike the
    // centre.
    radius->SetValueAsFloat(55);
    EXPECT_NEAR(circle->Radius(), 55, 1e-4);

    TShapeLine* arm = TShapeFactory::AddLine(plane.ShapeCollection(), {0, 0, 0}, {0, 0, 0.1f});
    // An angle needs three points. The one given to AddKota is the corner at the origin, and the
    // two SetObject calls add the ends of the arms along X and Z, hence 90 degrees.
    auto* angle = static_cast<TKutKota*>(plane.KotaList().AddKota(line->FirstPoint(), Vec3f{}, 0, "TKutKota"));
    angle->SetObject(line->LastPoint(), {});
    angle->SetObject(arm->LastPoint(), {});
    ASSERT_TRUE(angle->GetisDefined());
    EXPECT_NEAR(angle->GetValueAsFloat(), 90, 1e-3);
    // An arm of zero length: 0, never NaN.
    line->LastPoint()->MoveTo(line->FirstPoint()->AbsoluteAffinePosition());
    // The comparison also fails for NaN, which equals nothing, not even itself.
    EXPECT_EQ(angle->GetValueAsFloat(), 0);
}

TEST_F(PlaneDimensions, AFreedPointTakesItsDimensionsAlong)
{
    TOjectKota* kota = plane.KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0, "TMeasureKota");
    TShapeCircle* circle = TShapeFactory::AddCircle(plane.ShapeCollection(), {0.5f, 0, 0}, 40);
    TOjectKota* radius = plane.KotaList().AddKota(circle->FirstPoint(), Vec3f{}, 0, "TRadiusKota");
    // The watches are set up before anything is deleted, because the pointers to the dimensions
    // must not be followed afterwards.
    TFreeWatch watch(kota), radiusWatch(radius);
    EXPECT_EQ(plane.KotaList().Count(), 2);
    delete line;  // frees both points
    // This dimension is bound to both points, which go one after the other. It must be freed by
    // the first and be unknown to the second.
    EXPECT_TRUE(watch.freed);
    delete circle;  // both parts of the radius are bound to its one arc
    EXPECT_TRUE(radiusWatch.freed);
    EXPECT_EQ(plane.KotaList().Count(), 0);
}

// Dimensions freed by the list, by the plane's Clear and by the plane itself: each
// is freed once (run under valgrind or ASan to see a second free).
TEST(PlaneDimensionFreeing, EachWayFreesEveryKindOnce)
{
    // A fresh plane for each way, since each leaves nothing of the old dimensions to free again.
    // The last way destroys the plane while the list is still full.
    for (int way = 0; way < 4; ++way) {
        auto plane = std::make_unique<TBasePlane>();
        TShapeLine* line = TShapeFactory::AddLine(plane->ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
        TShapeCircle* circle = TShapeFactory::AddCircle(plane->ShapeCollection(), {0.5f, 0, 0}, 40);
        TKotaList& kotas = plane->KotaList();
        std::vector<std::unique_ptr<TFreeWatch>> watches;
        for (const char* kind : {"TOjectKota", "TMeasureKota", "TRadiusKota", "TMarkKota", "TKutKota"}) {
            // A radius can only be bound to a circle's arc point; the other kinds take an end of
            // the line. Some kinds are left without all their points here, and these must be freed
            // as well.
            TPositonObject* first = std::string(kind) == "TRadiusKota" ? circle->FirstPoint() : line->FirstPoint();
            TOjectKota* kota = kotas.AddKota(first, Vec3f{}, 0, kind);
            ASSERT_NE(kota, nullptr) << kind;
            // Each watch has its own allocation, so it keeps its address when the vector grows.
            watches.push_back(std::make_unique<TFreeWatch>(kota));
        }
        switch (way) {
        case 0: kotas.Clear(); break;
        case 1: plane->Clear(); break;
        // Takes the first dimension until none is left, so the loop ends only if DeleteKota also
        // removes the entry from the list.
        case 2: while (kotas.Count() > 0) kotas.DeleteKota(kotas.getKota(0)); break;
        default: plane.reset(); break;
        }
        for (const auto& watch : watches)
            EXPECT_TRUE(watch->freed) << "way " << way;
        // After the last way the plane is gone and the reference to its list with it, so neither
        // may be used.
        if (plane) {
            EXPECT_EQ(kotas.Count(), 0) << "way " << way;
            // A new dimension after the old ones went is freed with the plane (the
            // plane's Clear took the shapes too, so a fresh line binds it).
            TShapeLine* fresh = TShapeFactory::AddLine(plane->ShapeCollection(), {0, 0, 0}, {0.2f, 0, 0});
            EXPECT_NE(kotas.AddKota(fresh->FirstPoint(), fresh->LastPoint(), 0, "TOjectKota"), nullptr);
            plane.reset();
        }
    }
}

TEST(PlaneStream, AllFiveDimensionKindsReadBackBound)
{
    TPlaneCollection planes;
    // The planes get one dimension of each kind, with moved positions and one changed style, so
    // that a field lost in storage shows up in the comparisons below.
    TBasePlane* plane = planes.MakeNewPlane();
    TCShapeCollection& shapes = plane->ShapeCollection();
    TShapeLine* line = TShapeFactory::AddLine(shapes, {0, 0, 0}, {0.1f, 0, 0});
    TShapeLine* arm = TShapeFactory::AddLine(shapes, {0, 0, 0}, {0, 0, 0.1f});
    TShapeCircle* circle = TShapeFactory::AddCircle(shapes, {0.5f, 0, 0}, 40);
    TShapeFactory::AddSquare(shapes, {0.2f, 0, 0.2f}, 0.05f, 0.1f);
    TKotaList& kotas = plane->KotaList();
    kotas.AddKota(line->FirstPoint(), line->LastPoint(), 0, "TOjectKota")->Move({0.05f, 0, 0.03f});
    kotas.AddKota(line->FirstPoint(), line->LastPoint(), 0.02f, "TMeasureKota");
    kotas.AddKota(circle->FirstPoint(), Vec3f{}, 0, "TRadiusKota")->Move({0.6f, 0, 0});
    kotas.AddKota(arm->LastPoint(), Vec3f{}, 0, "TMarkKota")->Move({0.01f, 0, 0.2f});
    // The cast holds because the kind name decides the class that AddKota creates. The three
    // points are bound in the same order as they must be found again after reading.
    auto* angle = static_cast<TKutKota*>(kotas.AddKota(line->FirstPoint(), Vec3f{}, 0, "TKutKota"));
    angle->SetObject(line->LastPoint(), {});
    angle->SetObject(arm->LastPoint(), {});
    angle->Move({0.02f, 0, 0.02f});
    auto* styled = kotas.getKota(0);
    styled->SetKotaEndType(keLine);
    styled->SetEndScale(200);
    styled->Text().SetFont({"DejaVu Sans", 12, fsBold | fsItalic});

    TPlaneCollection copy;
    // The qualified call runs the TrenderingObject version of SaveToString, not one the collection
    // may have itself.
    copy.LoadFromString(planes.TrenderingObject::SaveToString());
    ASSERT_EQ(copy.Count(), 1);
    TBasePlane* read = copy.getPlane(0);
    EXPECT_EQ(read->ShapeCollection().Count(), 4);
    ASSERT_EQ(read->KotaList().Count(), 5);
    // Dimensions keep their order in the list, so equal indices belong together. A defined
    // dimension with the same value shows that its points were found again.
    for (int i = 0; i < 5; ++i) {
        auto* original = static_cast<TOjectKota*>(kotas.getKota(i));
        auto* kota = static_cast<TOjectKota*>(read->KotaList().getKota(i));
        EXPECT_STREQ(kota->ClassName(), original->ClassName());
        EXPECT_TRUE(kota->GetisDefined()) << kota->ClassName();
        EXPECT_NEAR(kota->GetValueAsFloat(), original->GetValueAsFloat(), 1e-3) << kota->ClassName();
        // Bound to the read shapes' points, not to the originals.
        EXPECT_EQ(kota->First()->PObject->Parent()->Parent(), &read->ShapeCollection());
    }
    // The stored style wins over the default: "endt" 0 with "esnc" 200 gives 0.4 ticks.
    TBaseKota* tick = read->KotaList().getKota(0);
    EXPECT_EQ(tick->KotaEndType(), keLine);
    EXPECT_NEAR(Length(tick->KotaEndArr()[0] - tick->KotaEndArr()[3]), 0.4, 1e-6);
    EXPECT_EQ(tick->Text().Font().Style, fsBold | fsItalic);
    // Writing the read planes again must give the same text, which also covers the fields not
    // compared one by one.
    EXPECT_EQ(copy.TrenderingObject::SaveToString(), planes.TrenderingObject::SaveToString());
}

TEST(PlaneStream, DamagedRecordsLoadWhatIsReadable)
{
    TPlaneCollection planes;
    TBasePlane* plane = planes.MakeNewPlane();
    TShapeLine* line = TShapeFactory::AddLine(plane->ShapeCollection(), {0, 0, 0}, {0.1f, 0, 0});
    plane->KotaList().AddKota(line->FirstPoint(), line->LastPoint(), 0, "TOjectKota");
    MemoryStream stream;
    planes.SaveTostream(stream);
    const std::vector<std::uint8_t> bytes = stream.Bytes();
    // Tries every seventh offset, from an empty stream on, to keep the run short. There is no
    // expectation on the result: the test passes if each load returns without a crash or an
    // escaping exception.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        std::vector<std::uint8_t> damaged(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        MemoryStream truncated(damaged);
        TPlaneCollection read;
        read.LoadFromStream(truncated);
        std::vector<std::uint8_t> garbled = bytes;
        // An XOR with a mask other than zero changes the byte whatever its value, so each round
        // really reads altered data of full length.
        garbled[cut] ^= 0x5A;
        MemoryStream flipped(garbled);
        TPlaneCollection other;
        other.LoadFromStream(flipped);
    }
}

} // namespace
} // namespace kastro
