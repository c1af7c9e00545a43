// Board curves: building the output list, tracks, transforms and the text form.
#include "curve_test_support.h"

#include "foundation/log.h"
#include "foundation/variables.h"

#include <clocale>
#include <cmath>
#include <set>

namespace kastro {
namespace {

using test::BoardWithOutline;
using test::ExpectVec;
using test::FreeCurve;

TEST(BoardCurve, DefaultOutlineBuildsTwoPointsPerEdge)
{
    BoardWithOutline b(720, 560);
    TrubneTocke& outline = b.Outline();
    ASSERT_EQ(outline.Count(), 4);
    // Each row is x, z and the corner number. Sizes are millimetres on the board and metres in the
    // curve; x runs along the length of 720 and z along the width of 560. GetOrg turns them round,
    // giving z as its x and x as its y.
    const double expected[4][3] = {{0, 0, 0}, {0.72, 0, 2}, {0.72, 0.56, 4}, {0, 0.56, 6}};
    for (int i = 0; i < 4; ++i) {
        // Held in single precision.
        EXPECT_EQ(outline.GetMainTocka(i)->x, double(float(expected[i][0])));
        EXPECT_EQ(outline.GetMainTocka(i)->z, double(float(expected[i][1])));
        EXPECT_EQ(outline.GetMainTocka(i)->s, int(expected[i][2]));
    }
    EXPECT_EQ(outline.Name(), "Outline");
    EXPECT_EQ(outline.Mode(), RTCurve);  // reading the outline enables it
    EXPECT_TRUE(b.board->Changed());
    // Every edge writes its own start and end, so four edges make eight points and each corner
    // occurs twice.
    ASSERT_EQ(outline.TockaCount(), 8);
    // Corners have even numbers and the edges between them odd ones: both output points of the
    // edge from corner 0 to corner 2 carry 1.
    const int edges[] = {1, 1, 3, 3, 5, 5, 7, 7};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(outline.GetTocka(i)->s, edges[i]);
    // The vector list leaves out points already seen, so the eight output points shrink to the
    // four corners.
    EXPECT_EQ(outline.VectorList().size(), 4u);
    EXPECT_EQ(outline.SegCount(), 4);
    EXPECT_EQ(outline.DajOrjentaciju(), -1);
}

TEST(BoardCurve, CurvedPartYieldsSegmentsPlusOnePoints)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    TrubneTocke::StraightenControlPoints(c.MainPointers());
    c.GetMainTocka(0)->SetAStyle(Rcurve);
    // A point has ten segments unless told otherwise, which takes eleven points.
    ASSERT_EQ(c.GetSegment(0)->Count(), 11);
    EXPECT_EQ(c.GetSegment(1)->Count(), 2);
    // The next part starts where the curve ended: the vector list keeps it once.
    EXPECT_EQ(c.TockaCount(), 11 + 2 + 2);
    // The curve brings 11 vectors, the second part adds its end, and the closing part adds nothing
    // because both of its ends are already there.
    EXPECT_EQ(c.VectorList().size(), 11u + 1 + 0);
}

TEST(BoardCurve, OpenCurveHasOnePartLess)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}, {0.1f, 0.2f, 0}}, true);
    // An open curve has no part from the last point back to the first; closing it adds that part,
    // 3 becoming 4.
    EXPECT_EQ(c.SegCount(), 3);
    c.SetOtvorena(false);
    EXPECT_EQ(c.SegCount(), 4);
}

TEST(BoardCurve, ArcParts)
{
    BoardWithOutline b;
    // These coordinates and the chord of 0.25 are exact in binary, so the test for a radius of
    // exactly half the chord does not hang on rounding.
    TrubneTocke& c = FreeCurve(*b.board, {{0.125f, 0.25f, 0}, {0.375f, 0.25f, 0}, {0.25f, 0.5f, 0}});
    TTocka& P = *c.GetMainTocka(0);
    P.SetAStyle(Rarc);
    P.SetArcRadius(0.0625f);  // below half the chord of 0.25: straight
    EXPECT_EQ(c.GetSegment(0)->Count(), 2);
    P.SetArcRadius(0.125f);   // exactly half: a half circle about the chord's middle
    const TSegment& half = *c.GetSegment(0);
    ASSERT_EQ(half.Count(), 11);
    // Each point is checked against the chord's middle, which is the centre only when the radius
    // is half the chord.
    for (int i = 0; i < half.Count(); ++i)
        EXPECT_NEAR(Length(half.gettocka(i)->GetOrg() - Vec3f{0.25f, 0.25f, 0}), 0.125f, 1e-4f);
    ExpectVec(half.gettocka(10)->GetOrg(), {0.375f, 0.25f, 0}, 1e-4f);
    // A quarter arc the long way round: three quarters of the circle, whose middle
    // lies a radius beyond the centre, 0.125 from the chord.
    const float R = 0.25f / std::sqrt(2.0f);
    // R is about 0.177. The short arc's middle lies R less the centre's distance from the chord,
    // about 0.052, away from the chord.
    P.SetArcRadius(R);
    EXPECT_NEAR(std::fabs(c.GetSegment(0)->gettocka(5)->GetOrg().y - 0.25f), R - 0.125f, 1e-4f);
    P.SetArcStyle(Arminus);
    // The part is fetched again after the style change, so that the rebuilt points are the ones
    // measured.
    const TSegment& longWay = *c.GetSegment(0);
    ASSERT_EQ(longWay.Count(), 11);
    const Vec3f mid = longWay.gettocka(5)->GetOrg();
    EXPECT_NEAR(std::fabs(mid.y - 0.25f), R + 0.125f, 1e-4f);
    // Which side of the chord the arc bulges to is read from its middle point; the centre then
    // lies 0.125 to that side of y = 0.25.
    const Vec3f centre{0.25f, mid.y > 0.25f ? 0.375f : 0.125f, 0};
    for (int i = 0; i < longWay.Count(); ++i)
        EXPECT_NEAR(Length(longWay.gettocka(i)->GetOrg() - centre), R, 1e-4f);
}

TEST(BoardCurve, RadiusCornerOnALineIsAChamfer)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    TTocka& corner = *c.GetMainTocka(1);
    // The handles mark the ends of the cut, each 0.05 from the corner: one on the line that
    // arrives, one on the line that leaves.
    corner.PrevControlpoint().FCoord = {0.25f, 0.1f, 0};
    corner.NextControlpoint().FCoord = {0.3f, 0.15f, 0};
    corner.SetTangentMode(TaRadius);
    const TSegment& s = *c.GetSegment(1);
    // The corner's part starts with the two ends of the chamfer, and the straight run to the next
    // corner takes the other two points.
    ASSERT_EQ(s.Count(), 4);
    ExpectVec(s.gettocka(0)->GetOrg(), {0.25f, 0.1f, 0});
    ExpectVec(s.gettocka(1)->GetOrg(), {0.3f, 0.15f, 0});
    // The part before ends at the chamfer's start.
    ExpectVec(c.GetSegment(0)->gettocka(1)->GetOrg(), {0.25f, 0.1f, 0});
}

// A rebuild reuses the output points of the last one: they must come out as new.
TEST(BoardCurve, RebuildGivesWhatAFirstBuildGives)
{
    BoardWithOutline b;
    // This is an initializer list whose values live as long as the name does, so both curves can
    // be built from it.
    const auto shape = {Vec3f{0.1f, 0.1f, 0}, Vec3f{0.3f, 0.1f, 0}, Vec3f{0.3f, 0.3f, 0}};
    // Everything that shapes the output is set here, so two curves given the same arguments may
    // differ only through what an earlier build left behind. The radius of 0.2 is more than half
    // of the second chord, so that part is a true arc.
    const auto curve = [](TrubneTocke& c, int segments, TALineStyle style) {
        TrubneTocke::StraightenControlPoints(c.MainPointers());
        c.GetMainTocka(0)->SetSegments(segments);
        c.GetMainTocka(0)->SetAStyle(style);
        c.GetMainTocka(1)->SetAStyle(Rarc);
        c.GetMainTocka(1)->SetArcRadius(0.2f);
    };
    TrubneTocke& rebuilt = FreeCurve(*b.board, shape);
    curve(rebuilt, 60, Rcurve);  // past the size at which the seen vectors are hashed
    // Handles, tangent mode, formula and length flag are spoiled on every output point, so that a
    // value the rebuild fails to reset shows in the comparison.
    for (int i = 0; i < rebuilt.TockaCount(); ++i) {
        TTocka& p = *rebuilt.GetTocka(i);
        p.NextControlpoint().FCoord = {1, 1, 1};
        p.SetTangentMode(TaTangentEqual);
        p.SetFormulaText(0, "1");
        p.CalcLength = true;
    }
    // The rebuild also shrinks the output: the first part goes from 61 points to 2, leaving later
    // parts to reuse points that served the curve.
    curve(rebuilt, 20, RLine);
    TrubneTocke& first = FreeCurve(*b.board, shape);
    curve(first, 20, RLine);
    ASSERT_EQ(rebuilt.TockaCount(), first.TockaCount());
    ASSERT_EQ(rebuilt.SegCount(), first.SegCount());
    for (int i = 0; i < first.SegCount(); ++i)
        EXPECT_EQ(rebuilt.GetSegment(i)->Count(), first.GetSegment(i)->Count());
    for (int i = 0; i < first.TockaCount(); ++i) {
        // Fields are compared one by one besides Equals, so that a leftover is caught whether or
        // not Equals looks at it.
        const TTocka &r = *rebuilt.GetTocka(i), &f = *first.GetTocka(i);
        EXPECT_TRUE(r.Equals(&f)) << i;
        EXPECT_EQ(r.s, f.s);
        EXPECT_EQ(r.Segments(), f.Segments());
        EXPECT_EQ(r.TangentMode(), f.TangentMode());
        EXPECT_EQ(r.XF(), f.XF());
        EXPECT_EQ(r.CalcLength, f.CalcLength);
        // The tolerance is 0: a rebuild has to give the very same numbers, not close ones.
        ExpectVec(r.PrevControlpoint().FCoord, f.PrevControlpoint().FCoord, 0);
        ExpectVec(r.NextControlpoint().FCoord, f.NextControlpoint().FCoord, 0);
    }
    EXPECT_TRUE(test::SameVectors(rebuilt.VectorList(), first.VectorList()));
}

TEST(BoardCurve, GrowingKeepsTheOutputPointsItHad)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    TrubneTocke::StraightenControlPoints(c.MainPointers());
    // The addresses are kept to be compared later; they are not read through once the curve has
    // grown.
    std::vector<const TTocka*> before;
    for (int i = 0; i < c.TockaCount(); ++i)
        before.push_back(c.GetTocka(i));
    c.GetMainTocka(2)->SetAStyle(Rcurve);
    c.GetMainTocka(2)->SetSegments(40);
    // The last part had 2 of the 6 points and now has 41 for its 40 segments, so 45 are expected.
    ASSERT_EQ(c.TockaCount(), int(before.size()) - 2 + 41);
    // The first two parts did not change, and their four points must still be the same objects at
    // the same places.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(c.GetTocka(int(i)), before[i]) << i;
    // Every output point is a distinct point of its own.
    std::set<const TTocka*> distinct;
    for (int i = 0; i < c.TockaCount(); ++i)
        distinct.insert(c.GetTocka(i));
    EXPECT_EQ(int(distinct.size()), c.TockaCount());
}

TEST(BoardCurve, TracksFollowEdgeNumbers)
{
    BoardWithOutline b(720, 560);
    TrubneTocke& outline = b.Outline();
    outline.SetMode(RTDisable);
    // Edge 6 starts at the last corner and runs back to the first, so the track has to wrap round
    // the end of the list.
    const TAffineVectorList mainTrack = outline.GetORGTockeTrake(6);  // the main list
    ASSERT_EQ(mainTrack.size(), 2u);
    ExpectVec(mainTrack.back(), {0, 0, 0});
    // With the curve in use the tracks are taken again, to show that the closing track still ends
    // at the first point.
    outline.SetMode(RTCurve);
    const TAffineVectorList last = outline.GetTockeTrake(6, VertFront);
    ASSERT_FALSE(last.empty());
    ExpectVec(last.back(), {0, 0, 0});  // closes at the list's first point
    const TAffineVectorList first = outline.GetORGTockeTrake(0);
    ASSERT_EQ(first.size(), 2u);
    // The 0.72 along the length appears as y, because vectors put the length second.
    ExpectVec(first[1], {0, 0.72f, 0});
}

TEST(BoardCurve, TransformsKeepTheBoardAndTheFormulas)
{
    BoardWithOutline b(720, 560);
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    // Moving by -0.15 would take the first point from 0.1 to -0.05, off the board, so the move is
    // refused and not cut short at the edge.
    c.MoveLine({-0.15f, 0, 0}, -1);  // one point would leave the board
    ExpectVec(c.GetMainTocka(0)->GetOrg(), {0.1f, 0.1f, 0});
    c.MoveLine({0.05f, 0, 0}, -1);
    ExpectVec(c.GetMainTocka(0)->GetOrg(), {0.15f, 0.1f, 0});

    c.ResizeList(0, 2);  // widths double, heights stay
    // The first argument scales nothing when 0; the 2 doubles the distance across the board, 0.15
    // becoming 0.3.
    ExpectVec(c.GetMainTocka(0)->GetOrg(), {0.3f, 0.1f, 0});

    // The formula is in millimetres, so "500" sets z to 0.5, the place the earlier move and resize
    // had already brought this point to.
    c.GetMainTocka(1)->SetByIndex(1, "500");
    c.Mirror({0.3f, 0, 0});
    // The third point stood at 0.5 as well; mirrored about 0.3 it lands at 2 * 0.3 - 0.5 = 0.1,
    // while its neighbour with the formula stays.
    EXPECT_NEAR(c.GetMainTocka(2)->z, 0.1, 1e-6);
    EXPECT_NEAR(c.GetMainTocka(1)->z, 0.5, 1e-9);  // held by its formula
    EXPECT_TRUE(c.GetMainTocka(0)->ArcCentar());
}

TEST(BoardCurve, MirrorMapsAboutThePlane)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.2f, 0.01f}, {0.2f, 0.2f, 0}, {0.2f, 0.3f, 0}});
    c.Mirror({0.3f, 0, 0});
    // Across the plane 0.1 becomes 2 * 0.3 - 0.1 = 0.5; the position along the plane and the depth
    // are kept.
    ExpectVec(c.GetMainTocka(0)->GetOrg(), {0.5f, 0.2f, 0.01f});
}

TEST(BoardCurve, DeltaRotateRefusesToLeaveTheBoard)
{
    BoardWithOutline b(720, 560);
    // A quarter turn about the board's corner takes the second point to a negative coordinate
    // whichever way it goes, so the rotation cannot fit.
    TrubneTocke& c = FreeCurve(*b.board, {{0.01f, 0.01f, 0}, {0.5f, 0.01f, 0}, {0.5f, 0.7f, 0}});
    c.SetCentarMode(TcFree);
    c.SetCentar({0, 0, 0});
    EXPECT_FALSE(c.DeltaRotate({0, 0, 90}));
    // The refusal is complete: a point is not left half turned.
    ExpectVec(c.GetMainTocka(1)->GetOrg(), {0.5f, 0.01f, 0});
    TrubneTocke empty(b.board.get(), &b.board->TockeIRupe());
    // A curve without points has nothing to rotate and answers false as well.
    EXPECT_FALSE(empty.DeltaRotate({0, 0, 10}));
}

TEST(BoardCurve, DefaultShapesSurroundTheirPoint)
{
    BoardWithOutline b(720, 560);
    TrubneTocke kocka(b.board.get(), &b.board->TockeIRupe());
    // Position is in metres, sizes in millimetres: 100 by 60 puts the corners 0.05 and 0.03 to
    // each side of the point.
    kocka.MakeKocka({0.2f, 0.3f, 0}, 100, 60);
    ASSERT_EQ(kocka.Count(), 4);
    ExpectVec(kocka.GetMainTocka(0)->GetOrg(), {0.15f, 0.27f, 0});
    ExpectVec(kocka.GetMainTocka(2)->GetOrg(), {0.25f, 0.33f, 0});
    EXPECT_EQ(kocka.Mode(), RTCurve);
    EXPECT_EQ(kocka.TockaCount(), 8);
    ExpectVec(kocka.Centar(), {0.2f, 0.3f, 0});

    TrubneTocke circle(b.board.get(), &b.board->TockeIRupe());
    // The 50 is a radius in millimetres. The four points stand on the diagonals, each about 0.035
    // from the centre in both directions.
    circle.MakeCircle({0.2f, 0.3f, 0.01f}, 50);
    ASSERT_EQ(circle.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const Vec3f p = circle.GetMainTocka(i)->GetOrg();
        EXPECT_EQ(circle.GetMainTocka(i)->AStyle(), Rcurve);
        EXPECT_NEAR(Length(p - Vec3f{0.2f, 0.3f, 0.01f}), 0.05f, 1e-5f);
        EXPECT_NEAR(std::fabs(p.x - 0.2f), std::fabs(p.y - 0.3f), 1e-5f);  // on the diagonals
    }
    // Each quarter is a curve of ten segments with its own start and end, hence eleven points
    // apiece.
    EXPECT_EQ(circle.TockaCount(), 4 * 11);

    TrubneTocke triangle(b.board.get(), &b.board->TockeIRupe());
    triangle.MakeTriangle({0.2f, 0.3f, 0});
    EXPECT_EQ(triangle.Count(), 3);
    ExpectVec(triangle.GetMainTocka(0)->NextControlpoint().FCoord, {0.195f, 0.3f, 0});
}

TEST(CurvePoint, FormulasUseTheBoardAndFailToZero)
{
    BoardWithOutline b(720, 560);
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    TTocka& p = *c.GetMainTocka(0);
    // In formulas B is the board's 720 and L its 560, in millimetres. B/2 gives 360, which is
    // stored as 0.36 metres, while GetOrg1 answers in millimetres.
    p.SetByIndex(0, "B/2");
    EXPECT_EQ(p.x, double(0.36f)) << "a value set is held as a single";
    EXPECT_NEAR(p.GetOrg1().y, 360, 1e-3);
    p.SetByIndex(1, "L-60");
    EXPECT_NEAR(p.z, 0.5, 1e-9);
    // A formula that can be read but has no value gives 0, and so does one that cannot be read at
    // all, so no invalid number reaches the outline.
    p.SetByIndex(1, "0/0");
    EXPECT_EQ(p.z, 0);
    p.SetByIndex(2, "((");
    EXPECT_EQ(p.depth, 0);
    // A coordinate with a formula never moves.
    p.Move({0.05f, 0.05f, 0}, -1, true);
    EXPECT_EQ(p.x, double(0.36f));
}

TEST(CurvePoint, EqualsComparesZExactly)
{
    TTocka a, b;
    b.x = 0.000001;
    // A millionth of a metre in x is within the tolerance, but the same step in z makes the points
    // differ.
    EXPECT_TRUE(a.Equals(&b));
    b.x = 0;
    b.z = 0.000001;
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
}

TEST(CurvePoint, TangentModesMirrorTheHandles)
{
    TTocka p;
    p.x = 0.1;
    p.z = 0.1;
    p.PrevControlpoint().FCoord = {0.05f, 0.1f, 0};
    p.NextControlpoint().FCoord = {0.1f, 0.2f, 0};
    // The mode makes the previous handle lead: it lies 0.05 left of the point, so the next one
    // goes 0.05 to the right and loses the place it had.
    p.SetTangentMode(TaTangentEqual);
    ExpectVec(p.NextControlpoint().FCoord, {0.15f, 0.1f, 0});
    p.NextControlpoint().Move({0.05f, 0, 0});  // drag to twice the distance
    // The next handle is now 0.1 from the point, and the previous one follows to the same distance
    // on the other side: 0.1 - 0.1 = 0.
    ExpectVec(p.PrevControlpoint().FCoord, {0.0f, 0.1f, 0});
    p.SetTangentMode(TaRadius);
    p.NextControlpoint().Move({0.1f, 0, 0});  // twice as far from the point: both double
    ExpectVec(p.NextControlpoint().FCoord, {0.3f, 0.1f, 0});
    // Here distances scale by the same factor. The next handle goes from 0.1 to 0.2 away, so the
    // previous one doubles from 0.1 to 0.2 as well, ending at -0.1.
    ExpectVec(p.PrevControlpoint().FCoord, {-0.1f, 0.1f, 0});
}

TEST(BoardCurve, TextFormWritesKeysInOrderWithPoints)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the text setlocale returns may be overwritten by the next call.
    const std::string saved = previous ? previous : "C";
    // A comma locale where one is installed.
    if (!std::setlocale(LC_NUMERIC, "hr_HR.utf8"))
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    BoardWithOutline b(720, 560);
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.25f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    c.GetMainTocka(0)->SetByIndex(0, "B/2");
    c.GetMainTocka(1)->SetAStyle(Rarc);
    c.GetMainTocka(1)->SetArcRadius(0.1f);
    const std::string text = c.GetTockeString();
    // The locale belongs to the whole process, so it is put back before any check can fail.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Numbers are written with 15 digits, which shows the single precision they were held in: 0.36
    // appears as 0.360000014305115. PTX already holds the value of B/2; the formula itself follows
    // later under its own key.
    EXPECT_TRUE(text.starts_with("\"PTOCKA=0\",\"PTSTYLE=0\",\"PTANMODE=0\",\"PTSEGCOUNT=10\",\"PTX=0.360000014305115\","
                                 "\"PTZ=0.100000001490116\",\"PTDEPTH=0\",\"PTS=0\",\"PTCLEN=0\","))
        << text;
    EXPECT_NE(text.find("\"PTCLEN=0\",\"PTPR0="), std::string::npos);
    EXPECT_LT(text.find("\"PTNE2="), text.find("\"PTFFX="));
    EXPECT_NE(text.find("\"PTFFX=B/2\","), std::string::npos);
    EXPECT_NE(text.find("\"PTARST=0\",\"PTARRA=0.100000001490116\",\"PTARSM=0\","), std::string::npos);
    // Every comma between entries follows a closing quote, so one that follows anything else is a
    // decimal comma from the locale.
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ',') {
            EXPECT_EQ(text[i - 1], '"') << "a decimal comma at " << i;
        }
    }
    TrubneTocke empty;
    EXPECT_EQ(empty.GetTockeString(), "");
}

TEST(BoardCurve, DefaultListWithoutABoardKeepsThePoints)
{
    TrubneTocke c;
    c.AddNewTocka(-1, {0.1f, 0.1f, 0});
    // Without a board there are no sizes for a rectangle, so the list is left alone and a warning
    // is logged.
    c.DefaultList();
    ASSERT_EQ(c.Count(), 1);
    ExpectVec(c.GetMainTocka(0)->GetOrg(), {0.1f, 0.1f, 0});
    EXPECT_GT(LogSession::Instance().Count(LogLevel::Warning), 0);
}

TEST(BoardCurve, CopyAndEquality)
{
    BoardWithOutline b;
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    TrubneTocke copy(b.board.get(), nullptr);
    copy.Kopiraj(c);
    EXPECT_TRUE(copy.Equals(&c));
    // The copy builds its output from its own points, although it was made without a curve system.
    EXPECT_EQ(copy.TockaCount(), c.TockaCount());
    copy.GetMainTocka(2)->z += 0.01;
    EXPECT_FALSE(copy.Equals(&c));
}

// A board copied whole, as undo restores it, keeps its curves' names: "Outline" and a
// numbered name alike, which saving writes.
TEST(BoardCurve, ACopiedSystemKeepsItsCurvesNames)
{
    BoardWithOutline b;
    // Curve 0 is the board's outline, named here so that its name takes part in the copy like the
    // others.
    b.board->TockeIRupe().Curve(0)->SetName("Outline");
    FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}}).SetName("Rupa");
    FreeCurve(*b.board, {{0.3f, 0.1f, 0}}).SetName("Rupa");
    BoardWithOutline other;
    // The target already has an outline of its own. If that one counted as a namesake, the copied
    // names would come out with numbers added.
    other.board->TockeIRupe().Kopiraj(b.board->TockeIRupe());
    std::vector<std::string> names, copied;
    for (int i = 0; i < b.board->TockeIRupe().CurveCount(); ++i)
        names.push_back(b.board->TockeIRupe().Curve(i)->Name());
    for (int i = 0; i < other.board->TockeIRupe().CurveCount(); ++i)
        copied.push_back(other.board->TockeIRupe().Curve(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Outline", "Rupa", "Rupa0"}));
    EXPECT_EQ(copied, names);
}

TEST(CurveSystem, NamesAreMadeUnique)
{
    BoardWithOutline b;
    TrubneTocke& c1 = FreeCurve(*b.board, {{0.1f, 0.1f, 0}});
    TrubneTocke& c2 = FreeCurve(*b.board, {{0.1f, 0.1f, 0}});
    c1.SetName("Rupa");
    // The curve that had the name first keeps it; the second gets a number, starting from 0.
    c2.SetName("Rupa");
    EXPECT_EQ(c1.Name(), "Rupa");
    EXPECT_EQ(c2.Name(), "Rupa0");
}

TEST(CurveSystem, ResizeReevaluatesFormulasWithTheSharedParser)
{
    BoardWithOutline b(720, 560);
    TtockeSystem& system = b.board->TockeIRupe();
    // A variable of the curve system can be used in point formulas beside the board's sizes: 560 -
    // 20 gives 0.54, and after the width changes 600 - 20 gives 0.58.
    system.Varijable().Add("rub=20");
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.2f, 0}});
    c.GetMainTocka(0)->SetByIndex(1, "L-rub");
    EXPECT_NEAR(c.GetMainTocka(0)->z, 0.54, 1e-6);
    b.board->SetSirina(600);
    // Factors of 1 stretch nothing, so this call serves to evaluate the formulas again with the
    // new width.
    system.Resize(1, 1);
    EXPECT_NEAR(c.GetMainTocka(0)->z, 0.58, 1e-6);
    // The shared parser exists during the resize alone. Afterwards the pointer is null and
    // UseParser answers 0 even for a formula it could work out.
    EXPECT_EQ(system.TmpPAr, nullptr);
    EXPECT_EQ(system.UseParser("1+1"), 0);  // no parser outside a resize
}

// A length change stretches the outline along the board's length and a width change
// along its width, whether the outline is switched off or used.
TEST(CurveSystem, AnOutlineFollowsItsBoardAlongTheSideThatChanged)
{
    for (const TmodeRubneTocke mode : {RTDisable, RTCurve}) {
        SCOPED_TRACE(int(mode));
        BoardWithOutline b(720, 560);
        b.board->TockeIRupe().SetMode(mode);
        ASSERT_EQ(b.Outline().Count(), 4);
        b.board->SetVisina(900);
        b.board->SetSirina(400);
        // Point 2 is the corner opposite the origin, so it shows both changes at once: 900 along x
        // and 400 along z.
        EXPECT_NEAR(b.Outline().GetMainTocka(2)->x, 0.9, 1e-6);
        EXPECT_NEAR(b.Outline().GetMainTocka(2)->z, 0.4, 1e-6);
    }
}

// Switched off, a plain outline made at another size (sizes stored without a resize)
// is its board's rectangle after the next re-evaluation; a shaped one keeps its shape.
TEST(CurveSystem, ASwitchedOffPlainOutlineBecomesItsBoardsRectangle)
{
    BoardWithOutline b(720, 560);
    TtockeSystem& system = b.board->TockeIRupe();
    ASSERT_EQ(system.Mode(), RTDisable);
    ASSERT_TRUE(b.Outline().IsPlainRectangle());
    // This stores the size without touching the curves, so the outline still has the old 0.72
    // until the resize below.
    b.board->SetFvisina(300);
    system.Resize(1, 1);
    EXPECT_NEAR(b.Outline().GetMainTocka(2)->x, 0.3, 1e-6);
    EXPECT_NEAR(b.Outline().GetMainTocka(2)->z, 0.56, 1e-6);
    // Fitting keeps the plain outline at four distinct corners rather than adding new ones.
    EXPECT_EQ(b.Outline().VectorList().size(), 4u);

    TrubneTocke& outline = b.Outline();
    outline.AddTocku(outline.GetMainTocka(0), {0.2f, 0, 0});
    // The added point is moved to 0.1 along the length and 0.2 across, which makes a shape the
    // board's sizes alone could not restore.
    outline.GetMainTocka(1)->SetOrgCoord({0.2f, 0.1f, 0});
    ASSERT_FALSE(outline.IsPlainRectangle());
    b.board->SetFsirina(600);
    // The width is again stored without a resize. Fitting reports false for a shaped outline and
    // leaves all five points where they were.
    EXPECT_FALSE(system.FitSwitchedOffOutline());
    EXPECT_EQ(outline.Count(), 5);
    EXPECT_NEAR(outline.GetMainTocka(1)->x, 0.1, 1e-6);
}

} // namespace
} // namespace kastro
