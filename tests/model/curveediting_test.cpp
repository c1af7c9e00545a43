// Editing board curves by pick ids: inserting, rounding, deleting and dragging.
#include "curve_test_support.h"

#include <cmath>

namespace kastro {
namespace {

using test::BoardWithOutline;
using test::ExpectVec;
using test::FreeCurve;

TEST(CurveEditing, AddTockuOnAStraightPartClampsToThePart)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0, 0, 0}, {0, 0.5f, 0}, {0.3f, 0.5f, 0}});
    c.GetMainTocka(0)->s = 2;
    // The click lies 0.2 m off the first part, which runs from y = 0 to y = 0.5 at x = 0. Its
    // nearest point there is (0, 0.25), and that becomes the new point, with edge number 2 taken
    // from the start of the part.
    TTocka* added = c.AddTocku(c.GetMainTocka(0), {0.2f, 0.25f, 0});
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(c.Count(), 4);
    EXPECT_EQ(c.GetMainTocka(1), added);
    ExpectVec(added->GetOrg(), {0, 0.25f, 0});
    EXPECT_EQ(added->s, 2);
    // The handles lie 0.1 m to either side of the new point, at 0.25 - 0.1 and 0.25 + 0.1, and the
    // previous handle of the part's end lies at 0.5 - 0.1 = 0.4.
    ExpectVec(added->PrevControlpoint().FCoord, {0, 0.15f, 0});
    ExpectVec(added->NextControlpoint().FCoord, {0, 0.35f, 0});
    ExpectVec(c.GetMainTocka(2)->PrevControlpoint().FCoord, {0, 0.4f, 0});
    // Beyond the end the nearest point of the part is its end.
    TTocka* atEnd = c.AddTocku(c.GetMainTocka(1), {0, 0.9f, 0});
    ExpectVec(atEnd->GetOrg(), {0, 0.5f, 0});
}

TEST(CurveEditing, AddTockuByClickIsNotClampedAndNeedsAPartId)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0, 0, 0}, {0, 0.5f, 0}, {0.3f, 0.5f, 0}});
    const int planes[3] = {2, 0, 1};
    EXPECT_EQ(c.AddTocku(1, 0.1f, 0.25f, 0, planes), nullptr);  // a point id
    // Part ids follow the point ids, so Count() + 0 = 3 is the first part. The click is still
    // brought onto the part's line, 0.1 becoming 0 in x, but y = 0.7 stays although the part ends
    // at 0.5.
    TTocka* added = c.AddTocku(c.Count() + 0, 0.1f, 0.7f, 0, planes);
    ASSERT_NE(added, nullptr);
    ExpectVec(added->GetOrg(), {0, 0.7f, 0});
}

TEST(CurveEditing, InsertingOnACurvedPartTakesAnEvenEdgeNumber)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    // Puts the handles on the chords before the style changes to Rcurve, since FreeCurve sets only
    // the points themselves.
    TrubneTocke::StraightenControlPoints(c.MainPointers());
    c.GetMainTocka(0)->s = 3;
    c.GetMainTocka(0)->SetAStyle(Rcurve);
    TTocka* added = c.AddTocku(c.GetMainTocka(0), {0.2f, 0.12f, 0});
    ASSERT_NE(added, nullptr);
    // A straight part passes its edge number on unchanged, but here 3 becomes 4.
    EXPECT_EQ(added->s, 4);
    EXPECT_EQ(added->AStyle(), Rcurve);
}

TEST(CurveEditing, GetAddIndexAlwaysStartsAPair)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    TrubneTocke::StraightenControlPoints(c.MainPointers());
    EXPECT_EQ(c.GetAddIndex(c.Count(), 0.2f, 0.1f, 0), 0);  // a part of 2 points
    c.GetMainTocka(0)->SetAStyle(Rcurve);
    const TSegment& s = *c.GetSegment(0);
    // A click nearest the last point, enclosed by no pair.
    const Vec3f end = s.gettocka(s.Count() - 1)->GetOrg();
    const int j = c.GetAddIndex(c.Count(), end.x + 0.01f, end.y, end.z);
    // The result is the index of the first point of a pair, so the highest usable one is Count() -
    // 2; Count() - 1 would have no point after it.
    EXPECT_EQ(j, s.Count() - 2);
    EXPECT_EQ(c.GetAddIndex(5, 0, 0, 0), 0);  // not a part id
    // Inserting there uses a real pair.
    TTocka* added = c.AddTocku(c.GetMainTocka(0), {end.x + 0.01f, end.y, end.z});
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(std::isfinite(added->x) && std::isfinite(added->z));
}

TEST(CurveEditing, TangentArcRoundsOnlyRealCorners)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    c.AddTangentArc(c.GetMainTocka(1), 0);
    EXPECT_EQ(c.Count(), 3);
    // The radius is in millimetres, so 20 gives 0.02 m. In a right-angled corner the arc touches
    // each leg one radius from the corner: (0.3, 0.1) is replaced by (0.28, 0.1), which carries
    // the arc, and (0.3, 0.12), which takes the count from 3 to 4.
    c.AddTangentArc(c.GetMainTocka(1), 20);
    ASSERT_EQ(c.Count(), 4);
    const TTocka& arc = *c.GetMainTocka(1);
    EXPECT_EQ(arc.AStyle(), Rarc);
    EXPECT_NEAR(arc.ArcRadius(), 0.02f, 1e-6);
    EXPECT_TRUE(arc.ArcCentar());
    ExpectVec(arc.GetOrg(), {0.28f, 0.1f, 0});
    ExpectVec(c.GetMainTocka(2)->GetOrg(), {0.3f, 0.12f, 0});

    // A straight corner and a leg of zero length have no fillet.
    TrubneTocke& straight = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.3f, 0.1f, 0}});
    straight.AddTangentArc(straight.GetMainTocka(1), 20);
    EXPECT_EQ(straight.Count(), 3);
    TrubneTocke& zero = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    zero.AddTangentArc(zero.GetMainTocka(1), 20);
    EXPECT_EQ(zero.Count(), 3);
    for (const Vec3f& v : zero.VectorList())
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(CurveEditing, DeletingKeepsAtLeastTwoPoints)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    // DeleteTocku works on the selected point, clears the selection and stops at two points.
    // ObrisiTocku takes an index, ignores one out of range and has no such lower limit, so it can
    // leave a single point.
    c.Select(1);
    c.DeleteTocku();
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.GetSelectedTocka(), nullptr);
    c.Select(0);
    c.DeleteTocku();
    EXPECT_EQ(c.Count(), 2);
    c.ObrisiTocku(7);
    EXPECT_EQ(c.Count(), 2);
    c.ObrisiTocku(0);
    EXPECT_EQ(c.Count(), 1);
}

TEST(CurveEditing, HandleDragsFollowTheTangentMode)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    TTocka& P = *c.GetMainTocka(1);
    P.PrevControlpoint().FCoord = {0.25f, 0.1f, 0};
    P.NextControlpoint().FCoord = {0.3f, 0.15f, 0};
    P.SetTangentMode(TaRadius);
    // Handle ids are 1000 + 2 * i for the next handle of point i and one more for its previous
    // handle. TaRadius keeps each handle's direction but shares the change in length: the next
    // handle goes from 0.05 to 0.1 m away, so the previous one moves from x = 0.25 to 0.2.
    c.MoveTocka(1000 + 2 * 1, {0.3f, 0.2f, 0}, -1);  // next handle to twice its distance
    ExpectVec(P.NextControlpoint().FCoord, {0.3f, 0.2f, 0});
    ExpectVec(P.PrevControlpoint().FCoord, {0.2f, 0.1f, 0});

    P.SetTangentMode(TaTangentEqual);
    // TaTangentEqual mirrors the dragged handle through the point: 0.06 m to the left, at 0.24,
    // puts the other at 0.36. The last argument names the axis to hold, so the z of 0.5 passed in
    // is dropped.
    c.MoveTocka(1000 + 2 * 1 + 1, {0.24f, 0.1f, 0.5f}, 2);  // previous handle, depth kept
    ExpectVec(P.PrevControlpoint().FCoord, {0.24f, 0.1f, 0});
    ExpectVec(P.NextControlpoint().FCoord, {0.36f, 0.1f, 0});
}

TEST(CurveEditing, MoveTakesTheNewPositionInMillimetres)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    // A point dragged 10 mm along the board's width moves 10 mm.
    c.Move(1, {10, 0, 0}, {310, 100, 0}, -1);
    ExpectVec(c.GetMainTocka(1)->GetOrg(), {0.31f, 0.1f, 0});
    // 4 * Count() is the id of the centre. The offset is empty here, so the centre is placed by
    // the position alone, 200 and 150 mm becoming 0.2 and 0.15 m.
    c.Move(4 * c.Count(), {}, {200, 150, 0}, -1);
    ExpectVec(c.Centar(), {0.2f, 0.15f, 0});
}

TEST(CurveEditing, IdsOutsideEveryRangeChangeNothing)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    const TAffineVectorList before = c.VectorList();
    // With three points the centre has id 12 and the handles 1000 to 1005, so 11, 999 and 1006 sit
    // right beside valid ids, and 6 is just past the parts.
    for (int hit : {-1, 6, 11, 999, 1006, 5000})
        c.Move(hit, {0.01f, 0, 0}, {0.0001f, 0.0001f, 0}, -1);
    EXPECT_TRUE(test::SameVectors(c.VectorList(), before));
    // The centre id moves only the centre.
    c.MoveTocka(4 * c.Count(), {0.2f, 0.2f, 0}, -1);
    ExpectVec(c.Centar(), {0.2f, 0.2f, 0});
    EXPECT_TRUE(test::SameVectors(c.VectorList(), before));
    // The first call passes a point id instead of a part id; the second names a part but an index
    // far beyond its two points.
    c.InsertIndexedPoint(1, 0);
    c.InsertIndexedPoint(c.Count(), 9);
    EXPECT_EQ(c.Count(), 3);
    TrubneTocke empty;
    empty.Select(0);
    empty.MoveTocka(0, {}, -1);
    EXPECT_EQ(empty.GetAddIndex(0, 0, 0, 0), 0);
}

TEST(CurveEditing, RemoveDoubleMainPointsKeepsTheLaterOfNearPoints)
{
    TrubneTocke c;
    // The first two points differ by only 0.00005 in the second coordinate, and the 0.3 between
    // them in the third does not keep them apart. The x field of a point holds that second
    // coordinate, which is how the check below tells which one stayed.
    for (Vec3f p : {Vec3f{0, 0, 0}, Vec3f{0, 0.00005f, 0.3f}, Vec3f{0, 0.5f, 0}})
        c.AddNewTocka(-1, p);
    c.RemoveDoubleMainPoints();
    ASSERT_EQ(c.Count(), 2);
    EXPECT_NEAR(c.GetMainTocka(0)->x, 0.00005, 1e-9);
}

TEST(CurveEditing, RemovingDoubleOutputPointsLeavesNoSegmentBehind)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    ASSERT_EQ(c.TockaCount(), 6);  // each part repeats the end of the one before
    // This drops the segment list along with the repeated points, so BildOutList has to run before
    // segments or their lengths are used again.
    c.RemoveDoublePoints();
    EXPECT_EQ(c.TockaCount(), 3);
    EXPECT_EQ(c.SegCount(), 0);  // segments listed freed points
    EXPECT_EQ(c.GetSegmentLength(true), 0);
    c.BildOutList();
    EXPECT_EQ(c.SegCount(), 3);
}

} // namespace
} // namespace kastro
