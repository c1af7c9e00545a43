// A writer's board copy turned onto the machine table: faces with machining,
// swaps, mirrors, saw-cut directions, curves as millimetre lists, the table choice
// and saw run-outs.

#include "cnc/predlozak.h"
#include "cncfixture.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/cncmillinfo.h"
#include "model/cncsetupdaske.h"
#include "model/element.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// The base class is built first, so the program folders are set before the board is created. Tests
// change this board and then build a writer, which works on a copy; changes to the design made
// after that point are not what the tests look at.
struct TableBoard : CncFolder {
    // A board 600 wide (X) and 400 long (Y).
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 400, 600, 18)};

    // Adds a group with one hole at x, y on the given face and returns it, still held by the
    // board's hole list.
    TgrupaRupa* HoleAt(int face, float x, float y, float depth = 10)
    {
        TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtFree, "");
        group->SetPlane(face);
        group->GetRupa(0)->SetZ(depth);
        // Positions go in as text. The hole's Fx stays 0 on this board; the number appears in the
        // writer's copy after PrepareVectors, which is why tests read positions from there.
        group->SetPXF(std::to_string(x));
        group->SetPYF(std::to_string(y));
        group->Update();
        return group;
    }
    // The four texts have the indices 0 to 3: start x, start y, end x, end y. They stay texts so
    // that a test can pass fractions such as "100.2". The cast holds because the group was made
    // with rtPila.
    TgrupaRupa* SawCut(const char* sx, const char* sy, const char* ex, const char* ey)
    {
        TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtPila, "");
        auto* saw = static_cast<TrasporedPila*>(group->Raspored());
        for (auto [index, text] : {std::pair{0, sx}, {1, sy}, {2, ex}, {3, ey}})
            saw->SetByIndex(index, text);
        return group;
    }
    // Takes points in metres, while GetVectorList gives millimetres, so 0.1 here is 100 there. The
    // curve first comes as a block of 50 by 50, whose points are then replaced.
    TrubneTocke* InnerCurve(const TAffineVectorList& metres, bool open)
    {
        TrubneTocke* curve = board->TockeIRupe().DodajKocku({0.1f, 0.1f, 0}, 50, 50);
        curve->SetMode(RTDisable); // the walked points are the points given
        curve->SetStraightPoints(metres);
        curve->SetOtvorena(open);
        curve->SetDoCNC(true);
        return curve;
    }
};

// Gives the position in the plane of the face; z is set to 0 and says nothing about depth.
Vec3f HolePos(const TgrupaRupa& group, int index = 0)
{
    return {group.GetRupa(index)->Fx, group.GetRupa(index)->Fy, 0};
}

TEST(BoardOnTable, FacesWithMachining)
{
    // Each face has one bit in the set: a hole on face 5 sets bit 5 and a CNC curve sets bit 0,
    // which together make 0b100001. A depth of -1 means that no hole is added, unlike a depth
    // close to 0, where the hole exists but does not count.
    const struct {
        const char* name;
        float depth;
        bool cncCurve;
        TFaceSet expected;
    } cases[] = {
        {"bare board", -1, false, TFaceSet()},
        {"a CNC curve only", -1, true, TFaceSet(0b1)},
        {"a hole of depth 0.000001 marks nothing", 0.000001f, false, TFaceSet()},
        {"an edge hole and a CNC curve", 10, true, TFaceSet(0b100001)},
    };
    for (const auto& c : cases) {
        TableBoard t;
        if (c.depth >= 0)
            t.HoleAt(5, 0, 100, c.depth);
        if (c.cncCurve)
            t.board->TockeIRupe().GetRubne()->SetDoCNC(true);
        TCcnPredlozak writer(*t.board, nullptr);
        EXPECT_EQ(writer.Strane, c.expected) << c.name;
    }
}

TEST(BoardOnTable, TurnBy180MirrorsBothAxesAndToggleBothFlags)
{
    TableBoard t;
    TgrupaRupa* hole = t.HoleAt(0, 10, 20);
    TgrupaRupa* edge = t.HoleAt(2, 30, 9);
    TCcnPredlozak writer(*t.board, nullptr);
    writer.PrepareVectors();
    // Half a turn on a board of 600 by 400 takes the hole from (10, 20) to (600 - 10, 400 - 20) =
    // (590, 380). The edge hole moves from face 2 to face 3, and the zero marker goes from (0, 15)
    // to (600, 385).
    writer.RotirajSveZa180();
    EXPECT_TRUE(writer.IsMirorX);
    EXPECT_TRUE(writer.IsMirorY);
    const TgrupaRupa& h = *ListaRupa(writer.Daska()).GetGrupa(0);
    EXPECT_FLOAT_EQ(HolePos(h).x, 590);
    EXPECT_FLOAT_EQ(HolePos(h).y, 380);
    const TgrupaRupa& e = *ListaRupa(writer.Daska()).GetGrupa(1);
    EXPECT_EQ(e.Plane(), 3);
    EXPECT_FLOAT_EQ(HolePos(e).x, 570); // along the edge mirrored, its height kept
    EXPECT_FLOAT_EQ(HolePos(e).y, 9);
    EXPECT_EQ(writer.PolozajNule.Nula.X, 600);
    EXPECT_EQ(writer.PolozajNule.Nula.Y, 385);
    // the design's board keeps its holes
    EXPECT_FLOAT_EQ(hole->GetRupa(0)->Fx, 0);
    EXPECT_EQ(edge->Plane(), 2);
}

TEST(BoardOnTable, OriginChangeMovesPositionsOnly)
{
    TableBoard t;
    t.HoleAt(0, 10, 20);
    t.HoleAt(4, 0, 30);
    TCcnPredlozak writer(*t.board, nullptr);
    writer.PrepareVectors();
    const TGrupaList& groups = ListaRupa(writer.Daska());
    // Taken by value before the change, so that the later comparison is with the old direction and
    // not with itself.
    const Vec4f direction = groups.GetGrupa(1)->GetRupa(0)->Direction().DirectVector();
    // Heights are counted from the other side: 20 becomes 400 - 20 = 380 and 30 becomes 370. The
    // face, the drilling direction and the mirror flag stay as they were, which sets this apart
    // from a mirror.
    writer.Originchange(1);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(0)).y, 380);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(1)).y, 370);
    EXPECT_EQ(groups.GetGrupa(1)->Plane(), 4);
    EXPECT_EQ(groups.GetGrupa(1)->GetRupa(0)->Direction().DirectVector().y, direction.y);
    EXPECT_FALSE(writer.IsMirorY);
    EXPECT_EQ(writer.PolozajNule.Nula.Y, 385);
    // holes alone, turned in both axes: faces and positions, the marker stays
    writer.MirrorHolesXY();
    EXPECT_EQ(groups.GetGrupa(1)->Plane(), 5);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(0)).x, 590);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(0)).y, 20);
    EXPECT_EQ(writer.PolozajNule.Nula.Y, 385);
}

TEST(BoardOnTable, NestingToolForAllCurvesOnlyWhenTheDefaultSaysSo)
{
    // The defaults are shared by the whole program, so they are kept here and put back after the
    // loop.
    const TdefCNC saved = ProgramDefaults.defCNC;
    ProgramDefaults.defCNC.NestingAlat = "N10";
    for (bool all : {false, true}) {
        ProgramDefaults.defCNC.NestingToolOnly = all;
        TableBoard t;
        // The curve's own tool is "5", which differs from the nesting tool, so it shows whether it
        // was replaced.
        t.InnerCurve({{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}}, false)->MillInfo().Tool = "5";
        TgrupaRupa* pocket = ListaRupa(*t.board).NewGrupa(rtPocket, "");
        TCcnPredlozak writer(*t.board, nullptr);
        writer.AllCurveUseNestingTool();
        EXPECT_EQ(writer.Daska().TockeIRupe().GetRupa(0)->MillSettings().Tool, all ? "N10" : "5");
        // A pocket takes the nesting tool as a temporary one in TmpNestingTool, while a curve has
        // the tool in its own settings replaced.
        EXPECT_EQ(ListaRupa(writer.Daska()).GetGrupa(0)->Raspored()->TmpNestingTool, all ? "N10" : "");
        EXPECT_EQ(pocket->Raspored()->TmpNestingTool, ""); // the design's board keeps its tools
    }
    ProgramDefaults.defCNC = saved;
}

TEST(BoardOnTable, SwapTwiceRestoresTheCopy)
{
    TableBoard t;
    t.HoleAt(0, 10, 20);
    t.HoleAt(2, 30, 9);
    TgrupaRupa* pocket = ListaRupa(*t.board).NewGrupa(rtPocket, "");
    static_cast<TrasporedPocket*>(pocket->Raspored())->SetFormula(TrasporedPocket::fAngle, "30");
    TCcnPredlozak writer(*t.board, nullptr);
    writer.PrepareVectors();
    const TGrupaList& groups = ListaRupa(writer.Daska());
    // X and Y change places: the hole at (10, 20) gets x 20, the 600 by 400 board becomes 400
    // along X, and the edge hole goes from face 2 to face 5.
    writer.DoSwapXY();
    EXPECT_TRUE(writer.IsSWapXY);
    EXPECT_FLOAT_EQ(writer.SizeX, 400);
    EXPECT_EQ(groups.GetGrupa(1)->Plane(), 5);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(0)).x, 20);
    // Points into the writer's copy, so the same pointer shows the rectangle again after the
    // second swap.
    const auto* rect = &static_cast<TrasporedPocket*>(groups.GetGrupa(2)->Raspored())->PocketRect();
    // Exchanging the axes turns the sense of rotation round, so 30 degrees become -30.
    EXPECT_DOUBLE_EQ(rect->Angle, -30);
    EXPECT_DOUBLE_EQ(rect->Length, 20); // length and width exchanged
    writer.DoSwapXY();
    EXPECT_FALSE(writer.IsSWapXY);
    EXPECT_FLOAT_EQ(writer.SizeX, 600);
    EXPECT_FLOAT_EQ(writer.SizeY, 400);
    EXPECT_EQ(groups.GetGrupa(1)->Plane(), 2);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(0)).x, 10);
    EXPECT_FLOAT_EQ(HolePos(*groups.GetGrupa(0)).y, 20);
    // The zero marker has to come back too; its starting Y on this board is 15.
    EXPECT_EQ(writer.PolozajNule.Nula.Y, 15);
    EXPECT_DOUBLE_EQ(rect->Angle, 30);
}

TEST(BoardOnTable, SawCutDirectionRoundsToWholeMillimetres)
{
    // 100.2 and 100.4 both round to 100, so the cut counts as running along Y. 100.4 and 100.6
    // round to 100 and 101, so the cut is slanting and counts for neither axis.
    const struct {
        const char *sx, *ex;
        bool alongY;
    } cases[] = {{"100.2", "100.4", true}, {"100.4", "100.6", false}};
    for (const auto& c : cases) {
        TableBoard t;
        t.SawCut(c.sx, "0", c.ex, "300");
        TCcnPredlozak writer(*t.board, nullptr);
        writer.PrepareVectors();
        EXPECT_EQ(writer.HasSawCutAlongY(), c.alongY) << c.sx << " " << c.ex;
        EXPECT_FALSE(writer.HasSawCutAlongX());
    }
}

TEST(BoardOnTable, SawCutGetsItsNormalAndMirrorExchangesItsEnds)
{
    TableBoard t;
    t.SawCut("100", "0", "100", "300");
    TCcnPredlozak writer(*t.board, nullptr);
    writer.PrepareVectors();
    TgrupaRupa& group = *ListaRupa(writer.Daska()).GetGrupa(0);
    // A reference into the copy, so it shows the new value after the mirror below.
    const auto& normal = static_cast<TrasporedPila*>(group.Raspored())->Fnormala;
    // The cut runs from (100, 0) to (100, 300), that is along +Y, and its normal (1, 0) points to
    // the right of that run.
    EXPECT_FLOAT_EQ(normal[0], 1);
    EXPECT_FLOAT_EQ(normal[1], 0);
    // The mirror in X takes x from 100 to 600 - 100 = 500 and turns the normal round. With the
    // ends exchanged the cut runs along -Y, so the normal (-1, 0) is again to the right of the
    // run.
    writer.DoMirror(0);
    EXPECT_FLOAT_EQ(normal[0], -1);
    EXPECT_FLOAT_EQ(HolePos(group, 0).x, 500);
    EXPECT_FLOAT_EQ(HolePos(group, 0).y, 300); // start and end exchanged
    EXPECT_FLOAT_EQ(HolePos(group, 1).y, 0);
}

TEST(BoardOnTable, CurvesInMillimetres)
{
    // The last point is 0.00005 m, or 0.05 mm, from the first: close enough for the curve to count
    // as closed.
    const TAffineVectorList nearlyClosed = {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0.00005f, 0, 0}};
    const TAffineVectorList threeSides = {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}};
    const struct {
        const char* name;
        const TAffineVectorList& points;
        bool open;
        std::size_t expected;
    } cases[] = {
        {"an open curve is never closed", threeSides, true, 3},
        {"a closed curve 0.05 mm short gets no extra point", nearlyClosed, false, 4},
        {"a closed curve gets its first point again", threeSides, false, 4},
    };
    for (const auto& c : cases) {
        TableBoard t;
        t.InnerCurve(c.points, c.open);
        TCcnPredlozak writer(*t.board, nullptr);
        const TAffineVectorList list = writer.GetVectorList(*writer.Daska().TockeIRupe().GetRupa(0));
        ASSERT_EQ(list.size(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(list[1].x, 100) << c.name;
        // The tolerance of 0.1 mm lets the nearly closed curve end at its own last point, 0.05 mm
        // from the start. The open curve ends at its third point, x 100.
        EXPECT_NEAR(list.back().x, c.open ? 100 : 0, 0.1) << c.name;
    }
}

TEST(BoardOnTable, ToolOffsetOnlyWhenAskedAndThenOnce)
{
    TableBoard t;
    t.InnerCurve({{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0, 0.1f, 0}}, false)->MillInfo().CncToolCompensation =
        ctcLeft;
    // This default is changed for the loop and put back below, as other tests read the same
    // global.
    const bool nestingOnly = ProgramDefaults.defCNC.NestingToolOnly;
    ProgramDefaults.defCNC.NestingToolOnly = true;
    for (bool offset : {false, true}) {
        // A new writer for each round takes a new copy of the board, so the offset of one round
        // cannot show in the next.
        TCcnPredlozak writer(*t.board, nullptr);
        writer.Nesting = true;
        // The cutter is 10 wide, so the curve moves by half of that, 5 mm.
        writer.NestingSirinaGlodala = 10;
        writer.CalculateToolOffset = offset;
        TBaseCurve& curve = *writer.Daska().TockeIRupe().GetRupa(0);
        const TAffineVectorList list = writer.GetVectorList(curve);
        // Once the points hold the offset, the compensation is set to the centre; left as it was,
        // it would be applied a second time on top of the moved points.
        EXPECT_EQ(curve.MillSettings().CncToolCompensation, offset ? ctcCenter : ctcLeft);
        ASSERT_FALSE(list.empty());
        // the square grows by the tool radius, 5 mm, on every side when offset
        float minX = 1e9f;
        for (const Vec3f& v : list)
            minX = std::min(minX, v.x);
        EXPECT_NEAR(minX, offset ? -5 : 0, 0.01) << offset;
    }
    ProgramDefaults.defCNC.NestingToolOnly = nestingOnly;
}

TEST(BoardOnTable, NestingTopPlaneByHoleCounts)
{
    // ntsZERO and ntsONE each favour their own face. With ntsZERO, face 1 comes on top when face 0
    // has no hole and face 1 has some, as in 0 and 2; 1 and 2 still give face 0. ntsMOREHOLES goes
    // by the larger count, and equal counts give face 0.
    const struct {
        TNestTopSide rule;
        int face0, face1, expected;
    } cases[] = {
        {ntsZERO, 1, 2, 0}, {ntsZERO, 0, 2, 1}, {ntsZERO, 0, 0, 0}, {ntsONE, 1, 0, 0},
        {ntsONE, 0, 1, 1},  {ntsMOREHOLES, 2, 2, 0}, {ntsMOREHOLES, 1, 2, 1},
    };
    for (const auto& c : cases) {
        TableBoard t;
        // All the holes lie on the same spot and still count one by one: 1 against 2 has to give
        // face 1, where merged holes would make a tie and give face 0.
        for (int k = 0; k < c.face0; ++k)
            t.HoleAt(0, 10, 10);
        for (int k = 0; k < c.face1; ++k)
            t.HoleAt(1, 10, 10);
        t.board->CncSetupDaske().NestingTopSide = c.rule;
        TCcnPredlozak writer(*t.board, nullptr);
        EXPECT_EQ(writer.GetNestingTopPlane(), c.expected) << int(c.rule) << " " << c.face0 << " " << c.face1;
    }
}

TEST(BoardOnTable, TableByOctantOfTheBoardInItsCabinet)
{
    CncFolder folder;
    TElement cabinet;
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    // For the same kind of board the left and right places give tables 4 apart, such as 4 and 8
    // for Horiz or 1 and 5 for VertBok. A front type of 1 or 2 exchanges the two tables of a
    // VertFront board: at x 0 it gets 1 in place of 5. Gore gives table 0.
    const struct {
        TSmjerDaske smjer;
        Vec3f at;
        int tipFronte, expected;
    } cases[] = {
        // octant 0 (left, low, back) sets the side flag, octant 4 (right, low, back) clears it
        {Horiz, {0, 0, -600}, 0, 4},      {Horiz, {500, 0, -600}, 0, 8},   {VertBok, {0, 0, -600}, 0, 1},
        {VertBok, {500, 0, -600}, 0, 5},  {VertFront, {0, 0, -600}, 0, 5}, {VertFront, {500, 0, -600}, 0, 1},
        {VertFront, {0, 0, -600}, 1, 1},  {VertFront, {500, 0, -600}, 2, 5}, {Gore, {0, 0, -600}, 0, 0},
    };
    for (const auto& c : cases) {
        Tdaska* board = Tdaska::CreateDaska(&cabinet, c.at.x, c.at.y, c.at.z, 700, 500, 18);
        board->SetSmjer(c.smjer);
        board->SetTipDaske(c.tipFronte ? 1 : 14);
        board->FtipFronte = std::uint8_t(c.tipFronte);
        {
            // The writer was built on this board, so its block ends before the board is deleted
            // below.
            TCcnPredlozak writer(*board, nullptr);
            writer.SetMasterStol(0);
            EXPECT_EQ(writer.MasterStol, c.expected) << int(c.smjer) << " at x " << c.at.x << " front " << c.tipFronte;
        }
        delete board;
    }
}

TEST(BoardOnTable, SawRunOutNeverNaN)
{
    TableBoard t;
    TCcnPredlozak writer(*t.board, nullptr);
    writer.Fradiuspile = 100;
    writer.FpocniPrije = 7;
    // Mode 1 is half the chord of a blade of radius 100 sunk by the depth: for 10 it is the root
    // of 100² - 90², about 43.59. Depths 250 and -1 would put a negative number under the root, so
    // they give 0. Mode 2 returns FpocniPrije, here 7, and modes 0 and 3 give no run-out.
    const struct {
        int mode;
        double depth, expected;
    } cases[] = {
        {0, 10, 0}, {1, 10, std::sqrt(100.0 * 100 - 90 * 90)}, {1, 250, 0}, {1, -1, 0}, {2, 10, 7}, {3, 10, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(writer.SawRunOut(c.mode, c.depth), c.expected, 1e-4) << c.mode << " " << c.depth;

    Vec3f start{0, 0, 0}, end{100, 0, 0};
    // Each end moves inwards by 10, so 0 to 100 becomes 10 to 90.
    TCcnPredlozak::ShortenSegment(start, end, 10);
    EXPECT_FLOAT_EQ(start.x, 10);
    EXPECT_FLOAT_EQ(end.x, 90);
    // Two equal points have no direction, and dividing by their distance of 0 would give NaN, so
    // the segment has to stay as it is.
    Vec3f same{5, 5, 0}, same2 = same;
    TCcnPredlozak::ShortenSegment(same, same2, 10);
    EXPECT_FLOAT_EQ(same.x, 5);
}

TEST(BoardOnTable, SawAsMillCurveRunsBySideOfTheCentre)
{
    // Both cuts start at y 0 and differ in their end. The one to 300 passes the middle of the 400
    // long board and keeps its direction; the one to 100 stays short of it and is run from its end
    // back to 0.
    const struct {
        const char* endY;
        bool reversed;
    } cases[] = {{"300", false}, {"100", true}};
    for (const auto& c : cases) {
        TableBoard t;
        t.SawCut("100", "0", "100", c.endY);
        // The side is set on the design's board before the writer takes its copy.
        static_cast<TrasporedPila*>(ListaRupa(*t.board).GetGrupa(0)->Raspored())->SetStrana(2);
        TCcnPredlozak writer(*t.board, nullptr);
        writer.PrepareVectors();
        const std::unique_ptr<TBaseCurve> curve = writer.SawToMillCurveSided(*ListaRupa(writer.Daska()).GetGrupa(0));
        ASSERT_TRUE(curve);
        const TAffineVectorList list = writer.GetVectorList(*curve);
        // Two points show that the curve is open; a closed one would get its first point again at
        // the end.
        ASSERT_EQ(list.size(), 2u) << c.endY;
        EXPECT_FLOAT_EQ(list[0].y, c.reversed ? std::stof(c.endY) : 0) << c.endY;
        EXPECT_FLOAT_EQ(list[0].x, 100);
        // The compensation is ctcLeft in both cases, so the choice of side lies in the direction
        // of the run.
        EXPECT_EQ(curve->MillSettings().CncToolCompensation, ctcLeft);
    }
}

TEST(BoardOnTable, PocketOutlineTurnsWithItsAngleAndTheSwap)
{
    TableBoard t;
    TgrupaRupa* group = ListaRupa(*t.board).NewGrupa(rtPocket, "");
    group->SetPXF("100");
    group->SetPYF("50");
    auto* pocket = static_cast<TrasporedPocket*>(group->Raspored());
    pocket->SetFormula(TrasporedPocket::fAngle, "90");
    TCcnPredlozak writer(*t.board, nullptr);
    writer.PrepareVectors();
    TgrupaRupa& copy = *ListaRupa(writer.Daska()).GetGrupa(0);
    // 20 wide and 50 long, turned by 90 degrees: 50 along X
    const auto extentX = [](const TAffineVectorList& list) {
        // The limits start far outside the board, so the first point replaces both.
        float lo = 1e9f, hi = -1e9f;
        for (const Vec3f& v : list) {
            lo = std::min(lo, v.x);
            hi = std::max(hi, v.x);
        }
        return std::pair{lo, hi};
    };
    // The pocket is centred on x 100 and, once turned, reaches 25 to each side: 75 to 125.
    EXPECT_NEAR(extentX(writer.CalcPocketVectors(copy)).first, 75, 1e-3);
    EXPECT_NEAR(extentX(writer.CalcPocketVectors(copy)).second, 125, 1e-3);
    // The swap puts the centre at x 50, and the side of 20 now lies along X, so the outline starts
    // at 50 - 10 = 40.
    writer.DoSwapXY();
    EXPECT_NEAR(extentX(writer.CalcPocketVectors(copy)).first, 50 - 10, 1e-3);
}

TEST(BoardOnTable, PrepareDaskaSwapsByGrainAndMirrorsForTheMachinedFace)
{
    // A Horiz board is mirrored when face 0 has the hole, a VertFront board when face 1 has it.
    // Asking for a swap turns that choice round: the VertFront board with its hole on face 0 is
    // then both swapped and mirrored.
    const struct {
        TSmjerDaske smjer;
        int face;
        bool aswap, swapped, mirrored;
    } cases[] = {
        {Horiz, 0, false, false, true}, {Horiz, 1, false, false, false}, {VertFront, 1, false, false, true},
        {VertFront, 0, false, false, false}, {VertFront, 0, true, true, true},
    };
    for (const auto& c : cases) {
        TableBoard t;
        t.board->SetSmjer(c.smjer);
        t.HoleAt(c.face, 10, 10);
        TCcnPredlozak writer(*t.board, nullptr);
        // The swap asked for here adds to what the grain calls for; without it none of these
        // boards is swapped.
        writer.PrepareDaska(1, c.aswap);
        EXPECT_EQ(writer.IsSWapXY, c.swapped) << int(c.smjer) << c.face << c.aswap;
        EXPECT_EQ(writer.IsMirorY, c.mirrored) << int(c.smjer) << c.face << c.aswap;
    }
}

} // namespace
} // namespace kastro
