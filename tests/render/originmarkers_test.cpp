/*
 * Checks how origin markers turn their settings into angles, origin points, directions and the
 * placement of an attached model. Setters act at once on what depends on them, so the tests call
 * them in a chosen order and read the results straight after. No drawing is involved.
 */
#include "render/originmarkers.h"

#include "foundation/streams.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

TEST(OriginMarkers, AnglesTurnByTheValueAndWrap)
{
    TSideRenderingObject marker;
    marker.RollBy(200);
    marker.RollBy(200);
    // 400 degrees wrap to 40; below, -400 wraps to -40, so the sign of the turn is kept.
    EXPECT_FLOAT_EQ(marker.RollAngleValue(), 40);
    marker.TurnBy(-200);
    marker.TurnBy(-200);
    EXPECT_FLOAT_EQ(marker.TurnAngleValue(), -40);
    marker.SetDrillDirAsInt(7);
    EXPECT_EQ(marker.DrillDir(), ddZplus);
    marker.SetDrillDirAsInt(1);
    EXPECT_EQ(marker.DrillDir(), ddXminus);
}

TEST(OriginMarkers, SideChoosesTheOriginPoint)
{
    TSideRenderingObject marker;
    marker.SetSide(1);
    EXPECT_EQ(marker.OriginPoint(), 4);
    marker.SetUsePlanes(false);
    marker.SetSide(2);
    // Without planes the number is taken as the origin point itself, and the side keeps its
    // earlier value 1.
    EXPECT_EQ(marker.OriginPoint(), 2);
    EXPECT_EQ(marker.Side(), 1);
}

TEST(OriginMarkers, OriginFollowsTheCallbackInMetres)
{
    TPlaneOriginRenderingObject marker;
    marker.Position().SetVektor({1, 2, 3});
    marker.UpdateOrigin();
    EXPECT_FLOAT_EQ(marker.Position().X(), 1);  // no callback: unchanged
    // X is built from the index, so it reveals which reference point was asked for: point 3 gives
    // 300 mm, stored as 0.3 m.
    marker.OnOriginChange = [](int index) { return Vec3f{float(index) * 100, 720, -560}; };
    marker.SetSidePlane(5);  // reference point 3
    marker.SetOrjentacija(2);
    EXPECT_FLOAT_EQ(marker.Position().X(), 0.3f);
    EXPECT_FLOAT_EQ(marker.Position().Y(), 0.72f);
    EXPECT_FLOAT_EQ(marker.Position().Z(), -0.56f);
}

TEST(OriginMarkers, PlaneOrientationComesFromTheTable)
{
    TPlaneOriginRenderingObject marker;
    // A length of 7 is no unit vector, so a value written from the table could not be mistaken for
    // it.
    marker.Up().SetDirectVector({0, 0, 7, 0});
    marker.SetSidePlane(4);
    EXPECT_FLOAT_EQ(marker.Up().Z(), 7);  // orientation still unset: untouched
    marker.SetOrjentacija(2);
    EXPECT_FLOAT_EQ(marker.Direction().Z(), -1);
    EXPECT_FLOAT_EQ(marker.Up().X(), 1);
    EXPECT_EQ(marker.getZDrilDir(), ddZplus);
    marker.SetOrjentacija(0);
    EXPECT_EQ(marker.getZDrilDir(), ddZminus);
}

class CountedModel : public TrenderingObject {
public:
    // The counter is held by reference and must outlive the model, which is why the test declares
    // it before the marker.
    explicit CountedModel(int& freed) : freed_(freed) {}
    ~CountedModel() override { ++freed_; }

private:
    int& freed_;
};

TEST(OriginMarkers, ModelFollowsTheSideAndIsReplaced)
{
    int freed = 0;
    TSideRenderingObject marker;
    auto* first = new CountedModel(freed);
    marker.SetModel(first);
    marker.ChildOffset().SetVektor({5, 6, 7});
    EXPECT_FLOAT_EQ(first->Position().X(), 5);
    marker.SetAuto(true);
    marker.SetOrientation(0);
    marker.SetSide(1);  // X sign -1
    // The offset 5 is multiplied by the side's X sign of -1, while the stored offset itself is not
    // set again.
    EXPECT_FLOAT_EQ(first->Position().X(), -5);
    EXPECT_FLOAT_EQ(marker.Direction().X(), -1);
    marker.AutoRotate180 = true;
    // AutoRotate180 is a plain field, so its effect is checked after the next change of side.
    marker.SetSide(0);
    EXPECT_FLOAT_EQ(first->RollAngle(), 180);

    // Replacing a model frees the old one, so passing the current model again must be recognised
    // or it would be left dangling.
    marker.SetModel(first);  // the same model stays
    EXPECT_EQ(freed, 0);
    marker.SetModel(new CountedModel(freed));
    EXPECT_EQ(freed, 1);
}

TEST(OriginMarkers, SideMarkerStoresItsSettings)
{
    TSideRenderingObject marker;
    marker.SetOrientation(2);
    marker.SetSide(3);
    marker.SetDrillDir(ddYminus);
    marker.TurnBy(30);
    marker.PitchBy(15);
    marker.ChildOffset().SetVektor({1, 2, 3});
    marker.SetAuto(true);
    MemoryStream stream;
    marker.SaveTostream(stream);

    TSideRenderingObject copy;
    // Saving leaves the stream position behind the written data, so reading has to start from the
    // beginning.
    stream.Seek(0);
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.OriginPoint(), 0);
    EXPECT_EQ(copy.Side(), 3);
    EXPECT_EQ(copy.Orientation(), 2);
    EXPECT_EQ(copy.DrillDir(), ddYminus);
    EXPECT_FLOAT_EQ(copy.TurnAngleValue(), 30);
    EXPECT_FLOAT_EQ(copy.PitchAngleValue(), 15);
    EXPECT_TRUE(copy.Auto());
    EXPECT_FLOAT_EQ(copy.ChildOffset().Y(), 2);
}

} // namespace
} // namespace kastro
