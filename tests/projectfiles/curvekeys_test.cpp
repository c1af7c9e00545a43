/*
 * Checks how cameras, camera paths and curve systems are read from KEY=value items and how paths
 * and curves are written back. A bad item costs only itself, and the items after it still count.
 * Path tests feed items through Record into ReadPathLines and look at the points and at the flown
 * list rebuilt from them. The writing tests close the circle: the text is split, read into a fresh
 * object and compared. Every read of a path starts it afresh, so one test can read into the same
 * path several times.
 */
#include "projectfiles/curvekeys.h"

#include "foundation/texthelpers.h"
#include "model/daska.h"
#include "model/tockesystem.h"
#include "projectfiles/readingcontext.h"
#include "scene/animatedpath.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A record's level and kind come first and are skipped.
std::vector<std::string> Record(std::vector<std::string> items)
{
    // Without these two the reader would skip the first two keys of a test's list.
    items.insert(items.begin(), {"0", "F"});
    return items;
}

class CurveKeysTest : public ::testing::Test {
protected:
    // The reading context is shared by the whole program, so its keys are emptied to keep one test
    // from colouring the next.
    ~CurveKeysTest() override { ReadingContext().Keys = {}; }
    TscenaGL scene{GetMessageManager()};
    TAnimatedPath path;
};

TEST_F(CurveKeysTest, CameraKeysSetTheScenesCameraAndBadValuesLoseOnlyTheirKey)
{
    // Both a point and a comma serve as decimal sign, so "2,25" is 2.25. Keys are case sensitive:
    // camex=9 comes later, yet ex stays 1.5. The unknown CAMXYZ is passed over.
    ReadCameraLines(&scene, {"0", "C", "CAMTYPE=0", "CAMEX=1.5", "CAMEY=2,25", "CAMCZ=-3", "CAMUY=1", "CAMLIN=0.5",
                             "CAMA1X=4", "CAMAAX=30", "CAMDIS=x", "CAMKUTX=45", "CAMOY=1.7", "camex=9", "CAMXYZ=1"});
    const CameraUnit::Tcamera& c = scene.Camera;
    EXPECT_EQ(c.CamType, 0);
    EXPECT_FLOAT_EQ(c.ex, 1.5f);
    EXPECT_FLOAT_EQ(c.ey, 2.25f);
    EXPECT_FLOAT_EQ(c.cz, -3);
    EXPECT_FLOAT_EQ(c.uy, 1);
    EXPECT_FLOAT_EQ(c.alin, 0.5f);
    EXPECT_FLOAT_EQ(c.a1x, 4);
    EXPECT_FLOAT_EQ(c.aax, 30);
    // "x" is no number, so the distance keeps the value of a new camera, and CAMKUTX after it is
    // still read.
    EXPECT_FLOAT_EQ(c.udaljenost, CameraUnit::Tcamera().udaljenost);
    EXPECT_FLOAT_EQ(c.Kutxz, 45);
    EXPECT_FLOAT_EQ(c.OkoY, 1.7f);
}

TEST_F(CurveKeysTest, PathKeysAndFlagsOnlyZeroToSeven)
{
    // A flag and three points are there beforehand to show that reading replaces them.
    path.AddFlag(1);
    path.Points.resize(3);
    ReadPathLines(&path, Record({"PATHFLG=9", "PATHFLG=3", "PATHINT=25", "PATHSPU=12.5", "PATHMAXS=4", "PATHSEG=150"}));
    // Flag n is bit n, so 3 gives 8 and nothing else: the 9 is out of range and the flag set
    // earlier is gone.
    EXPECT_EQ(path.FCameraFlag, 1 << 3);
    EXPECT_TRUE(path.Points.empty());
    EXPECT_EQ(path.GetInterval(), 25);
    EXPECT_DOUBLE_EQ(path.Fspeedup, 12.5);
    EXPECT_DOUBLE_EQ(path.MaxSpeed(), 4);
    EXPECT_EQ(path.Asegmenata, 150);
}

TEST_F(CurveKeysTest, PointKeysNeedAPointAndEmptyFormulasChangeNothing)
{
    // PTX=1 comes before any PTOCKA has opened a point and is dropped. 5e55 is beyond a float's
    // largest value of about 3.4e38. The empty PTFFX does not wipe the "B/2" before it, and the
    // style "a" leaves the default.
    ReadPathLines(&path, Record({"PTX=1", "PTOCKA=0", "PTX=2", "PTZ=5e55", "PTFFX=B/2", "PTFFX=", "PTSTYLE=a"}));
    ASSERT_EQ(path.Points.size(), 1u);
    // The coordinates are not stored in the order of their names: X is at index 1 and Z at index
    // 0.
    EXPECT_FLOAT_EQ(path.Points[0].Position[1], 2);
    EXPECT_FLOAT_EQ(path.Points[0].Position[0], 0) << "a value no single holds is lost";
    EXPECT_EQ(path.Points[0].Formulas[0], "B/2");
    EXPECT_EQ(path.Points[0].AStyle, TCameraPathPoint().AStyle);
}

TEST_F(CurveKeysTest, WrittenPathPointsReadBackWithEveryWrittenValue)
{
    TCameraPathPoint curve;
    curve.Position = {0.1f, 1.7f, -2.345678f};
    curve.PrevControlpoint = {0.2f, 1.5f, -2};
    curve.NextControlpoint = {1e-7f, 3, 123456.7f};
    curve.TangentMode = 2;
    curve.Segments = 300;
    curve.CalcLength = true;
    curve.s = 4;
    // The quotes in the third formula must be doubled in the text and undone by the split, and the
    // empty one must come back empty.
    curve.Formulas = {"L/2", "", "B*\"q\"", "R"};
    TCameraPathPoint arc;
    arc.AStyle = 2;
    arc.ArcStyle = 1;
    arc.ArcRadius = 0.35f;
    arc.ArcCentar = true;
    arc.Position = {-1, 0, 1};
    path.Points = {curve, arc};

    const std::string text = WritePathPointText(path);
    // Reals are 15 digits of the single held.
    EXPECT_THAT(text, HasSubstr("\"PTARST=1\",\"PTARRA=0.349999994039536\",\"PTARSM=1\","));
    EXPECT_THAT(text, HasSubstr("\"PTPR0=0.200000002980232\","));
    TAnimatedPath back;
    std::vector<std::string> items;
    SplitQuotedText(items, text, ',');
    ReadPathLines(&back, Record(items));
    // The comparison is exact. That works because 9 significant digits already identify a float,
    // and 15 are written.
    EXPECT_EQ(back.Points, path.Points);
}

TEST_F(CurveKeysTest, StraightPathsWriteNoControlPointsAndAnEmptyPathNothing)
{
    EXPECT_EQ(WritePathPointText(path), "");
    path.Points.resize(2);
    for (TCameraPathPoint& p : path.Points)
        p.AStyle = 0;
    const std::string straight = WritePathPointText(path);
    EXPECT_THAT(straight, Not(HasSubstr("PTPR")));
    EXPECT_THAT(straight, Not(HasSubstr("PTNE")));
    EXPECT_THAT(straight, Not(HasSubstr("PTAR")));
    // rfind with position 0 matches only at the start, so this fixes the order of the first keys.
    EXPECT_EQ(straight.rfind("\"PTOCKA=0\",\"PTSTYLE=0\",\"PTANMODE=1\",\"PTSEGCOUNT=0\",\"PTX=0\",", 0), 0u);
    // A curved neighbour, across the end of the list, brings the control points back.
    path.Points[1].AStyle = 1;
    const std::string curved = WritePathPointText(path);
    // The text is cut off before the second point, so the key found belongs to the first, which is
    // itself still straight.
    EXPECT_THAT(curved.substr(0, curved.find("PTOCKA=1")), HasSubstr("PTPR0="));
}

TEST_F(CurveKeysTest, AReadPathRebuildsItsFlownPointsThroughItsControlPoints)
{
    // Two straight points (one piece each, a closed ring), then a curved one of four
    // pieces, its handles along the chord: the middle flown point halves it.
    ReadPathLines(&path, Record({"PTOCKA=0", "PTSTYLE=0", "PTX=0", "PTZ=0", "PTOCKA=1", "PTSTYLE=0", "PTX=1",
                                 "PTZ=0"}));
    // In a closed ring each straight point contributes its own start, so two points give two
    // entries and the first is not repeated.
    EXPECT_EQ(path.OutList.size(), 2u);
    ReadPathLines(&path, Record({"PTOCKA=0", "PTSTYLE=1", "PTSEGCOUNT=4", "PTX=0", "PTZ=0", "PTNE0=0", "PTNE1=0.5",
                                 "PTOCKA=1", "PTSTYLE=0", "PTX=1", "PTZ=0", "PTPR0=0", "PTPR1=0.5"}));
    // Four pieces from the curved point and one from the straight one make five, with the second
    // point at index 4.
    ASSERT_EQ(path.OutList.size(), 5u);
    EXPECT_FLOAT_EQ(path.OutList[0][1], 0);
    EXPECT_FLOAT_EQ(path.OutList[4][1], 1);
    // Both handles are at x 0.5, symmetric about the chord's middle, so two of four pieces end
    // exactly at 0.5.
    EXPECT_FLOAT_EQ(path.OutList[2][1], 0.5f);
    EXPECT_FLOAT_EQ(path.OutList[2][0], 0);
    EXPECT_GT(path.OutList[1][1], 0);
    // A huge segment count stays bounded.
    ReadPathLines(&path, Record({"PTOCKA=0", "PTSTYLE=1", "PTSEGCOUNT=2000000000", "PTOCKA=1"}));
    EXPECT_LE(path.OutList.size(), 20002u);
    // A record without keys still empties the path, and the flown list goes with it.
    ReadPathLines(&path, Record({}));
    EXPECT_TRUE(path.OutList.empty());
}

TEST_F(CurveKeysTest, ACurveSystemRecordReplacesTheBoardsCurvesWhenAskedTo)
{
    Tdaska board;
    TtockeSystem& curves = board.TockeIRupe();
    std::vector<std::string> items;
    SplitQuotedText(items, curves.GetKastrotString(), ',');
    // Unlike the path helper, this text already carries its level and kind, so it is passed on as
    // it is.
    ASSERT_EQ(items.at(1), "G");
    const int before = curves.CurveCount();
    ReadCurveSystemLines(&board, items, false);
    // With false the curves read are added to those on the board; with true the old ones go first,
    // which brings the doubled count back down.
    EXPECT_EQ(curves.CurveCount(), 2 * before);
    ReadCurveSystemLines(&board, items, true);
    EXPECT_EQ(curves.CurveCount(), before);
    // A null board has no curves to read into; the call only has to return.
    ReadCurveSystemLines(nullptr, items, true);
}

TEST_F(CurveKeysTest, ACurveSystemLineIsReadInPlaceAsItsItemsAre)
{
    Tdaska board;
    TtockeSystem& curves = board.TockeIRupe();
    curves.GetRubne()->SetName("Rub \"A\", B");  // doubled quotes and a delimiter inside a field
    curves.DodajKocku({0.1f, 0.1f, 0}, 50, 50);
    const std::string text = curves.GetKastrotString();
    // Reads straight from the text, with no splitting beforehand, so the quoting in the name has
    // to be handled by the reader itself.
    ReadCurveSystemText(&board, text, true);
    // Were the old curves kept, there would be 4.
    ASSERT_EQ(curves.CurveCount(), 2);
    EXPECT_EQ(curves.Curve(0)->Name(), "Rub \"A\", B");
    EXPECT_EQ(curves.GetKastrotString(), text);
    ReadCurveSystemText(nullptr, text, true);
}

} // namespace
} // namespace kastro
