/*
 * Checks that shapes written to a stream read back with the same geometry and flags. Most tests
 * save a shape, load the text into a fresh object of the same class and compare the two. Others
 * search the written bytes for a key, or store a point whose class the loader does not know.
 */
#include "drafting/sketch/sketchshapes.h"
#include "foundation/streams.h"
#include "sketchtesthelpers.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using testing::NearVec;

// Loads into a default-constructed shape, so whatever matches afterwards came from the text. The
// paths are rebuilt after loading, and the caller owns the copy.
template <class Shape>
std::unique_ptr<Shape> RoundTrip(Shape& shape)
{
    const std::string text = shape.SaveToString();
    auto copy = std::make_unique<Shape>();
    copy->LoadFromString(text);
    copy->UpdatePaths();
    return copy;
}

TEST(ShapeStream, ShapesReadBackEqual)
{
    TShapeSquare square;
    // Height comes before width in the arguments, hence W is 100 and H is 50 below.
    square.Initialize({20, 0, 30}, 50, 100);
    square.SetColor({1, 0, 0, 1});
    square.SetCanDelete(false);
    auto squareCopy = RoundTrip(square);
    EXPECT_EQ(squareCopy->W(), 100);
    EXPECT_EQ(squareCopy->H(), 50);
    EXPECT_TRUE(squareCopy->Closed());
    EXPECT_FALSE(squareCopy->CanDelete());
    EXPECT_EQ(squareCopy->Color().x, 1);
    EXPECT_THAT(squareCopy->Position().Vektor(), NearVec(Vec3f{20, 0, 30}, 0));
    ASSERT_EQ(squareCopy->PointCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(squareCopy->Points()[std::size_t(i)]->Position().Vektor(),
                    NearVec(square.Points()[std::size_t(i)]->Position().Vektor(), 0));

    TShapeCircle circle;
    circle.Initialize({}, 75);
    auto* first = static_cast<TShapeRadiusPoint*>(circle.FirstPoint());
    // The first provisional point only turns the start of the arc; the second one splits it, which
    // gives two arcs.
    first->AddVirtualPoint({0, 0, 75});
    first->AddVirtualPoint({-75, 0, 0});
    // Split for good: provisional arcs are not stored.
    circle.Points()[1]->SetisVirtual(false);
    auto circleCopy = RoundTrip(circle);
    EXPECT_EQ(circleCopy->Radius(), 75);
    ASSERT_EQ(circleCopy->PointCount(), 2);
    auto* arc = dynamic_cast<TShapeRadiusPoint*>(circleCopy->Points()[1]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->StartAngle, static_cast<TShapeRadiusPoint*>(circle.Points()[1])->StartAngle);
    EXPECT_EQ(arc->SweepAngle, static_cast<TShapeRadiusPoint*>(circle.Points()[1])->SweepAngle);
    EXPECT_EQ(arc->DirectRadius(), 75);
}

// Looks for the key as it is stored, a length byte followed by the name: "pos" is searched as the
// byte 3 and then the letters. The length byte keeps the tail of a longer name from matching.
bool WritesKey(TFileWorker& object, const std::string& key)
{
    MemoryStream stream;
    object.SaveTostream(stream);
    const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
    return bytes.find(char(key.size()) + key) != std::string::npos;
}

TEST(ShapeStream, AtTheOriginNoPositionIsWritten)
{
    TShapeCircle circle;
    circle.Initialize({}, 10);
    EXPECT_FALSE(WritesKey(circle, "pos"));
    circle.Position().SetVektor({1, 0, 0});
    EXPECT_TRUE(WritesKey(circle, "pos"));
}

class TAlienPoint : public TShapePathPoint {
public:
    using TShapePathPoint::TShapePathPoint;
    const char* ClassName() const override { return "TAlienPoint"; }
};

TEST(ShapeStream, APointOfAnUnknownClassIsSkippedWhole)
{
    TShapePath path;
    path.AddLine({0, 0, 0});
    path.LastPoint()->MoveTo({50, 0, 0});
    auto* alien = new TAlienPoint(&path);
    alien->Position().SetVektor({7, 0, 7});
    path.AttachPoint(alien, path.LastPoint());
    path.SetClosed(true);
    auto copy = RoundTrip(path);
    // Three points were written and two come back. The alien's own position (7, 0, 7) must not end
    // up in a neighbouring point.
    ASSERT_EQ(copy->PointCount(), 2);
    EXPECT_THAT(copy->LastPoint()->Position().Vektor(), NearVec(Vec3f{50, 0, 0}, 0));
    EXPECT_TRUE(copy->Closed());  // the keys after the list are still read
}

} // namespace
} // namespace kastro
