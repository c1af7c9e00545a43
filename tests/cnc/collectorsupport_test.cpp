// Collector-driven writers: the collector made on first use with its tool list, and
// the feeders that turn holes, saw groups, lamello slots, pockets and curves into
// NC model operations in table coordinates.

#include "cnc/collectorsupport.h"
#include "cnc/inheritablecollector.h"
#include "cnc/nclog.h"
#include "cncfixture.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// Makes no text; counts the collectors alive.
class SilentCollector : public TBasicInheritableCollector {
public:
    SilentCollector(void* owner, const std::string& file) : TBasicInheritableCollector(owner, file) { ++alive; }
    ~SilentCollector() override { --alive; }
    void MakeSinglePartProgram() override {}
    void MakeNestingProgram() override {}
    // One count serves the whole test program, so a test compares it with a value read beforehand
    // and not with zero.
    static inline int alive = 0;
};

// Fills in the writing hooks with empty bodies and leaves GetNcCollectorClass to
// TCollectorSupport, whose version throws. As TransformHolePoint does nothing here, the hole
// coordinates the tests check come from the feeders alone.
class WriterWithoutCollectorClass : public TCollectorSupport {
public:
    using TCollectorSupport::TCollectorSupport;
    void WriteFaceHoles(int) override {}
    void WriteCurveStart(const Vec3f&, TBaseCurve&) override {}
    void WriteCurvePoint(const Vec3f&, TBaseCurve&) override {}
    void TransformHolePoint(int, Vec3f&, float, float, float) override {}
};

class FeedingWriter : public WriterWithoutCollectorClass {
public:
    using WriterWithoutCollectorClass::WriterWithoutCollectorClass;
    TNcCollectorClass GetNcCollectorClass() override { return CollectorClassOf<SilentCollector>; }
};

class FeedingWriterWithoutOffset : public FeedingWriter {
public:
    using FeedingWriter::FeedingWriter;
    bool UseToolOffset() override { return false; }
};

struct CollectorBoard : CncFolder {
    // A board 600 wide (X), 400 long (Y) and 18 thick.
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 400, 600, 18)};

    // Adds a saw group on face 0 with its centre line at X 100 and the width given as text. A
    // miling of 0 leaves the slot to the saw and 1 turns it into a milled path; tool is the number
    // looked up in the tool table for milled and lamello slots.
    TgrupaRupa* SawSlot(const char* width, int miling, int tool)
    {
        TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtPila, "");
        auto* pila = static_cast<TrasporedPila*>(group->Raspored());
        // The first element alone names std::pair; the list's type is deduced from it and the
        // other braces convert to it. Index 5, the depth, is left out and keeps its default.
        for (auto [index, text] : {std::pair{0, "100"}, {1, "0"}, {2, "100"}, {3, "300"}, {4, width}, {6, "100"}})
            pila->SetByIndex(index, text);
        pila->SetStrana(0);
        pila->Fautomatic = false;
        pila->fConvertToMiling = miling;
        pila->fMilingTool = tool;
        return group;
    }
    template <class Tool>
    Tool* AddTool(TCncAlatList& table, int number, double dia)
    {
        auto* tool = new Tool(&table);
        tool->SetToolNumber(number);
        tool->SetDIAMeter(dia);
        table.Add(tool);
        return tool;
    }
};

TEST(CollectorSupport, AWriterWithoutACollectorClassFeedsNothing)
{
    CollectorBoard b;
    WriterWithoutCollectorClass writer(*b.board, nullptr);
    TgrupaRupa* group = ListaRupa(*b.board).NewGrupa(rtFree, "");
    try {
        writer.DoDrill(*group->GetRupa(0));
        // Without this line a DoDrill that throws nothing would pass the test.
        FAIL() << "no exception";
    } catch (const ENCCollectorException& e) {
        EXPECT_STREQ(e.what(), "Abstract GetNcCollectorClass");
    }
}

TEST(CollectorSupport, TheCollectorIsMadeOnceWithTheWritersToolFile)
{
    CollectorBoard b;
    {
        TCncAlatList stored;
        b.AddTool<TCncToolMill>(stored, 7, 10);
        // Saved as Router.tls but asked for below as router.tls, so on a case-sensitive file
        // system the tool is found only if the lookup ignores case.
        stored.SaveToFile((b.path() / "Tool" / "Router.tls").string());
    }
    const int aliveBefore = SilentCollector::alive;
    {
        FeedingWriter writer(*b.board, nullptr);
        writer.ToolFileName = "router.tls";
        // Has to be read before GetNcCollector is called, because from then on GetToolTable
        // answers with the collector's list.
        TCncAlatList* own = &writer.GetToolTable(); // the writer's own table while no collector exists
        TNcCollector& nc = writer.GetNcCollector();
        EXPECT_NE(nc.ToolList(), own);
        EXPECT_EQ(&writer.GetNcCollector(), &nc);
        EXPECT_EQ(nc.Owner(), &writer);
        EXPECT_EQ(&writer.GetToolTable(), nc.ToolList());
        ASSERT_EQ(writer.GetToolTable().GetCount(), 1u);
        EXPECT_EQ(writer.GetToolTable().getAlat(0)->ToolNumber(), 7);

        writer.ResetCollector();
        // The reset deletes the writer's own collector at once, so nc dangles from here on and
        // must not be used.
        EXPECT_EQ(SilentCollector::alive, aliveBefore);
        EXPECT_NE(writer.NcCollector(), nullptr);

        // A collector made by someone else is used, never freed.
        SilentCollector borrowed(nullptr, "");
        writer.SetNcCollector(&borrowed);
        // The one extra is borrowed itself. The collector made by the NcCollector call above is
        // gone again, so SetNcCollector frees an owned collector when it takes another.
        EXPECT_EQ(SilentCollector::alive, aliveBefore + 1);
        writer.ResetCollector();
        // borrowed is declared after writer and so is destroyed first. The writer's destructor
        // then runs with this pointer still set and must leave it alone.
        writer.SetNcCollector(&borrowed);
    }
    EXPECT_EQ(SilentCollector::alive, aliveBefore);
}

// On faces 4 and 5 the hole's x is a height and its y runs along the table's Y; on faces 2 and 3 y
// is the height and x runs along X. Main plane 0 counts the height from the other side: 18 - 6 =
// 12 in the first case, against 6 in the second. Faces 2 and 5 add the board's size to the offset:
// 20 + 400 = 420 and 10 + 600 = 610.
TEST(CollectorSupport, HolesAreFedInTableCoordinatesWithTheirSideHeight)
{
    const struct {
        int face, mainPlane;
        float x, y;
        Vec3f expected; // X, Y and the height
    } cases[] = {
        {4, 0, 6, 100, {10, 120, 12}}, {4, 1, 6, 100, {10, 120, 6}},   {0, 0, 50, 60, {60, 80, 0}},
        {2, 0, 50, 5, {60, 420, 13}},  {3, 1, 50, 5, {60, 20, 5}},     {5, 0, 7, 30, {610, 50, 11}},
    };
    for (const auto& c : cases) {
        CollectorBoard b;
        TgrupaRupa* group = ListaRupa(*b.board).NewGrupa(rtFree, "");
        group->SetPlane(c.face);
        group->Raspored()->TipProlaza = 2;
        TBrupa& hole = *group->GetRupa(0);
        hole.SetDirectX(c.x);
        hole.SetDirectY(c.y);
        FeedingWriter writer(*b.board, nullptr);
        writer.Offset = {10, 20, 0};
        writer.SizeX = 600;
        writer.SizeY = 400;
        writer.MainPlane = c.mainPlane;
        writer.DoDrill(hole);
        const TncDrill& d = writer.GetNcCollector().DrillList().at(0);
        EXPECT_FLOAT_EQ(d.V.x, c.expected.x) << "face " << c.face;
        EXPECT_FLOAT_EQ(d.V.y, c.expected.y) << "face " << c.face;
        EXPECT_FLOAT_EQ(float(d.Z), c.expected.z) << "face " << c.face << " main " << c.mainPlane;
        // V.z keeps the hole's own Z, while the height on the table goes into the separate field
        // Z.
        EXPECT_FLOAT_EQ(d.V.z, hole.GetZ());
        EXPECT_EQ(d.TipProlaza, 2);
        EXPECT_EQ(d.Strana, c.face);
    }
}

TEST(CollectorSupport, SawGroupsBecomeCutsOrAMilledSlotThereAndBack)
{
    {
        // A slot 10 wide cut by a 4 mm blade: three cuts at -3, +1 and +3.
        CollectorBoard b;
        b.SawSlot("10", 0, 0);
        FeedingWriter writer(*b.board, nullptr);
        writer.GetNcCollector(); // the feeders find their tools in the collector's list
        b.AddTool<TCncToolSaw>(writer.GetToolTable(), 20, 200)->SetAxis(1);
        writer.GetToolTable().getAlat(0)->AsSaw()->SetThickness(4);
        writer.PrepareVectors();
        writer.DoSawGroup(*ListaRupa(writer.Daska()).GetGrupa(0));
        const TNcPilaArray& cuts = writer.GetNcCollector().PilaList();
        ASSERT_EQ(cuts.size(), 3u);
        // The slot spans 95 to 105, so the blade's centre may lie between 97 and 103. It starts at
        // 97 and steps by the thickness of 4 to 101; another full step to 105 would cut as far as
        // 107, so the last cut is pulled back to 103 and overlaps the one before.
        const float expectedX[] = {97, 101, 103};
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(cuts[k].CutStart.x - writer.Offset.x, expectedX[k]) << k;
            EXPECT_EQ(cuts[k].T, writer.GetToolTable().getAlat(0));
        }
    }
    {
        // Milled with a cutter of 4 in a slot 8 wide: two passes, four points there and back.
        CollectorBoard b;
        b.SawSlot("8", 1, 5);
        FeedingWriter writer(*b.board, nullptr);
        writer.GetNcCollector();
        TCncToolMill* mill = b.AddTool<TCncToolMill>(writer.GetToolTable(), 5, 4);
        writer.PrepareVectors();
        writer.DoSawGroup(*ListaRupa(writer.Daska()).GetGrupa(0));
        const TNcCurveArray& paths = writer.GetNcCollector().CurveList();
        // Both passes form one path, joined by a side step from p[1] to p[2] at the same Y. The
        // slot spans 96 to 104, so a cutter of radius 2 runs at 98 and 102, just one diameter
        // apart, and clears the full width.
        ASSERT_EQ(paths.size(), 1u);
        const TAffineVectorList& p = paths[0].vList;
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(paths[0].T, mill);
        EXPECT_EQ(paths[0].LeadInType, liZigZag);
        const Vec3f o = writer.Offset;
        EXPECT_FLOAT_EQ(p[0].x - o.x, 98);
        EXPECT_FLOAT_EQ(p[1].x - o.x, 98);
        EXPECT_FLOAT_EQ(p[2].x - o.x, 102);
        EXPECT_FLOAT_EQ(p[3].x - o.x, 102);
        EXPECT_LT(p[0].y, p[1].y); // out along the slot …
        EXPECT_FLOAT_EQ(p[2].y, p[1].y); // … and back
        EXPECT_FLOAT_EQ(p[3].y, p[0].y);
        EXPECT_FLOAT_EQ(p[0].z, 5);
    }
}

TEST(CollectorSupport, EdgeSawCutsAndLamelloSlotsRunInTheEdge)
{
    CreateNcLogSession();
    CollectorBoard b;
    TgrupaRupa* group = ListaRupa(*b.board).NewGrupa(rtPila, "");
    group->SetPlane(2);
    auto* pila = static_cast<TrasporedPila*>(group->Raspored());
    // Face 2 is the edge at Y = SizeY, so a depth of 10 puts the bottom of the slot at 400 - 10 =
    // 390.
    pila->SetByIndex(5, "10");
    pila->fSafeLameloDistance = 3;
    FeedingWriter writer(*b.board, nullptr);
    writer.SizeY = 400;
    writer.GetNcCollector();
    TCncToolMill* blade = b.AddTool<TCncToolMill>(writer.GetToolTable(), 9, 100);
    TNcCollector& nc = writer.GetNcCollector();

    // Both ends move by the radius of 50 towards lower X: 200 becomes 150 and 100 becomes 50, so
    // the length stays 100. Y is the depth line itself, without the radius that DoLamello adds.
    writer.DoSawCut({200, 9, 0}, {100, 9, 0}, *pila, blade);
    const TAffineVectorList& cut = nc.CurveList().at(0).vList;
    EXPECT_FLOAT_EQ(cut[0].x, 150); // run-out of half the diameter against the cut's direction
    EXPECT_FLOAT_EQ(cut[1].x, 50);
    EXPECT_FLOAT_EQ(cut[0].y, 390);
    EXPECT_FLOAT_EQ(cut[0].z, 9);
    EXPECT_EQ(nc.CurveList()[0].strana, 2);
    EXPECT_EQ(nc.CurveList()[0].LeadInType, liNone);

    pila->SetMode(1);
    writer.DoLamello({100, 9, 0}, {200, 9, 0}, *pila, *blade);
    const TAffineVectorList& slot = nc.CurveList().at(1).vList;
    ASSERT_EQ(slot.size(), 4u);
    // The blade is round: at a depth of 10 its centre is 50 - 10 = 40 outside the edge, and it
    // crosses the edge 30 to either side of the centre. Starting the centre at 130 makes the slot
    // open at 100 and not before it.
    const float runOut = std::sqrt(50.0f * 50 - 40.0f * 40);
    EXPECT_FLOAT_EQ(slot[1].x, 100 + runOut);
    EXPECT_FLOAT_EQ(slot[0].y, 390 + 3 + 50); // safe distance out, then the blade's radius
    EXPECT_FLOAT_EQ(slot[1].y, 390 + 50);
    EXPECT_FLOAT_EQ(slot[3].y, 390 + 3 + 50);
    EXPECT_EQ(nc.CurveList()[1].strana, 0);
    EXPECT_EQ(NcLogSession()->Count(), 0);

    // Deeper than the blade's diameter: no run-out, never NaN, and a line in the NC log.
    pila->SetByIndex(5, "120");
    // At a depth of 120 the distance is 50 - 120 = -70, and 2500 - 4900 has no real root, so the
    // run-out counts as 0. The slot is still written; the log line comes in addition.
    writer.DoLamello({100, 9, 0}, {200, 9, 0}, *pila, *blade);
    EXPECT_FLOAT_EQ(nc.CurveList().at(2).vList[1].x, 100);
    EXPECT_EQ(NcLogSession()->Count(), 1);
    FreeNcLogSession();
}

TEST(CollectorSupport, ALamelloGroupTakesItsToolByNumber)
{
    CollectorBoard b;
    TgrupaRupa* group = b.SawSlot("4", 0, 9);
    static_cast<TrasporedPila*>(group->Raspored())->fLamello = true;
    FeedingWriter writer(*b.board, nullptr);
    writer.PrepareVectors();
    writer.DoSawGroup(*ListaRupa(writer.Daska()).GetGrupa(0));
    EXPECT_TRUE(writer.GetNcCollector().CurveList().empty()); // no tool 9: the slot is skipped
    // The collector exists by now, so GetToolTable gives the list the feeders search. Added before
    // that, the tool would have gone into the writer's own table.
    b.AddTool<TCncToolMill>(writer.GetToolTable(), 9, 100);
    writer.DoSawGroup(*ListaRupa(writer.Daska()).GetGrupa(0));
    ASSERT_EQ(writer.GetNcCollector().CurveList().size(), 1u);
    EXPECT_EQ(writer.GetNcCollector().CurveList()[0].vList.size(), 4u);
    EXPECT_TRUE(writer.GetNcCollector().PilaList().empty());
}

TEST(CollectorSupport, PocketsTakeTheRectangleOfTheirLayout)
{
    CollectorBoard b;
    TgrupaRupa* group = ListaRupa(*b.board).NewGrupa(rtPocket, "");
    group->SetDubina(6);
    auto* pocket = static_cast<TrasporedPocket*>(group->Raspored());
    pocket->SetFormula(TrasporedPocket::fLength, "80");
    pocket->SetFormula(TrasporedPocket::fWidth, "30");
    pocket->SetFormula(TrasporedPocket::fAngle, "15");
    pocket->SetFormula(TrasporedPocket::fCornerrad, "4");
    pocket->fMilingTool = 3;
    pocket->fCutThrough = true;
    group->GetRupa(0)->SetDirectX(100);
    group->GetRupa(0)->SetDirectY(50);
    FeedingWriter writer(*b.board, nullptr);
    writer.GetNcCollector();
    b.AddTool<TCncToolMill>(writer.GetToolTable(), 3, 8);
    writer.Offset = {10, 20, 0};
    writer.DoSquarePocket(*group);
    const TNcPocket& p = writer.GetNcCollector().PocketList().at(0);
    EXPECT_EQ(p.X, 110);
    EXPECT_EQ(p.Y, 70);
    EXPECT_EQ(p.Depth, 6);
    EXPECT_EQ(p.Length, 30); // the rectangle's width along the pocket's length
    // The 80 of fLength ends up as Width and the 30 of fWidth as Length, and code that reads the
    // pocket has to count on this swap.
    EXPECT_EQ(p.Width, 80);
    EXPECT_EQ(p.Angle, 15);
    EXPECT_EQ(p.CornerRadius, 4);
    EXPECT_EQ(p.Overlap, 80);
    EXPECT_TRUE(p.CutThrough);
    EXPECT_NE(p.T, nullptr);
}

TEST(CollectorSupport, CurvesBecomePathsStartingAsTheirSetUpAsks)
{
    CollectorBoard b;
    TrubneTocke* curve = b.board->TockeIRupe().DodajKocku({0.1f, 0.1f, 0}, 50, 50);
    curve->SetMode(RTDisable);
    // The curve's points are in metres and the paths in millimetres, so 0.1 and 0.3 become 100 and
    // 300.
    curve->SetStraightPoints({{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.3f, 0}, {0, 0.3f, 0}});
    curve->SetOtvorena(false);
    curve->MillInfo().Tool = "T4";
    curve->MillInfo().MillStartType = mstLongest;
    curve->MillInfo().tmpLeadInType = liRadius;
    FeedingWriter writer(*b.board, nullptr);
    writer.GetNcCollector();
    b.AddTool<TCncToolMill>(writer.GetToolTable(), 4, 10);
    writer.Offset = {1, 2, 0};
    writer.MainPlane = 1;
    TNcCollector& nc = writer.GetNcCollector();

    writer.WriteCurve(*curve, nullptr); // not marked for CNC
    EXPECT_TRUE(nc.CurveList().empty());
    curve->SetDoCNC(true);
    writer.WriteCurve(*curve, nullptr);
    ASSERT_EQ(nc.CurveList().size(), 1u);
    const TncCurve& path = nc.CurveList()[0];
    EXPECT_FALSE(path.isSnake);
    EXPECT_EQ(path.T, writer.GetToolTable().getAlat(0));
    EXPECT_EQ(path.RequestedToolName, "T4");
    EXPECT_EQ(path.LeadInType, liRadius);
    EXPECT_EQ(path.strana, 1);
    // The path points at the curve's own settings and holds no copy, so the curve must outlive the
    // path.
    EXPECT_EQ(path.MillInfo, &curve->MillInfo());
    // Four corners and the closing point make five; a start in the middle of a side adds a sixth.
    ASSERT_EQ(path.vList.size(), 6u); // closed, then restarted mid-way along a 300 mm side
    EXPECT_FLOAT_EQ(path.vList.front().x, path.vList.back().x);
    EXPECT_FLOAT_EQ(path.vList.front().y, path.vList.back().y);
    // The side from (100, 0) to (100, 300) has its middle at (100, 150), which the offset moves to
    // (101, 152). The next point is the corner at 300 + 2, so the direction of travel is kept.
    EXPECT_FLOAT_EQ(path.vList[0].x, 101); // the middle of the first 300 mm side, moved by the offset
    EXPECT_FLOAT_EQ(path.vList[0].y, 152);
    EXPECT_FLOAT_EQ(path.vList[1].y, 302);

    // Given vectors: a snake path taken as it is, only moved by the offset.
    const TAffineVectorList given{{0, 0, -3}, {100, 0, -3}, {100, 10, -3}, {0, 10, -3}, {0, 0, -3}};
    // mstLongest is still set on the curve, yet given points keep their number and their start.
    writer.WriteCurve(*curve, &given);
    const TncCurve& snake = nc.CurveList().at(1);
    EXPECT_TRUE(snake.isSnake);
    ASSERT_EQ(snake.vList.size(), given.size());
    EXPECT_FLOAT_EQ(snake.vList[0].x, 1);
    EXPECT_FLOAT_EQ(snake.vList[1].x, 101);
    EXPECT_FLOAT_EQ(snake.vList[1].y, 2);

    const TAffineVectorList onePoint{{0, 0, 0}};
    writer.WriteCurve(*curve, &onePoint);
    EXPECT_EQ(nc.CurveList().size(), 2u);
}

TEST(CollectorSupport, CurvePointsAreOffsetByTheGivenToolOnlyWhenTheWriterWants)
{
    for (bool useOffset : {true, false}) {
        // A new board for each round, because CurveToVectors can change the compensation stored in
        // the curve.
        CollectorBoard b;
        TrubneTocke* curve = b.board->TockeIRupe().DodajKocku({0.1f, 0.1f, 0}, 50, 50);
        curve->SetMode(RTDisable);
        curve->SetStraightPoints({{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0, 0.1f, 0}});
        curve->SetOtvorena(false);
        curve->MillInfo().CncToolCompensation = ctcLeft;
        std::unique_ptr<FeedingWriter> writer = useOffset
                                                    ? std::make_unique<FeedingWriter>(*b.board, nullptr)
                                                    : std::make_unique<FeedingWriterWithoutOffset>(*b.board, nullptr);
        EXPECT_TRUE(writer->CurveToVectors(nullptr, 10).empty());
        const TAffineVectorList list = writer->CurveToVectors(curve, 10);
        ASSERT_EQ(list.size(), 5u);
        float minX = 1e9f;
        for (const Vec3f& v : list)
            minX = std::min(minX, v.x);
        // The tool's diameter of 10 moves the contour outwards by its radius, so the left side
        // goes from 0 to -5.
        EXPECT_NEAR(minX, useOffset ? -5 : 0, 0.01) << useOffset;
        // Once the offset is in the points the setting becomes ctcCenter, or it would be applied a
        // second time. Without the offset ctcLeft stays, since the points still lie on the drawn
        // contour.
        EXPECT_EQ(curve->MillSettings().CncToolCompensation, useOffset ? ctcCenter : ctcLeft);
    }
}

} // namespace
} // namespace kastro
