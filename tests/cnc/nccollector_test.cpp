/*
 * Checks how a collector gathers drillings, saw cuts, milling paths and pockets and ties them to
 * the tools of its list. The Add calls look a tool up by number, name, face or diameter, or take
 * it as a pointer, and keep the operation even when no tool fits. ToolCheck then reports what is
 * missing in the error list, which AssignErroList hands on and empties. The tests share a small
 * tool table whose numbers identify the tool chosen, with -1 for none.
 */
#include "cnc/nccollector.h"
#include "foundation/numformat.h"
#include "model/rubnetocke.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <random>

using namespace kastro;

namespace {

// A collector over a tool list of drills for each face, a mill, a saw per axis and
// a mill of diameter 0.
struct CollectorWithTools {
    CollectorWithTools()
    {
        // Drills 1 and 2 have the same diameter and differ in direction, so a lookup shows whether
        // the exact direction wins. Drill 5 differs from drill 4 in its pass type as well and must
        // not serve passes of type 1.
        AddDrill(1, 8, toDontCare);
        AddDrill(2, 8, toZminus);
        AddDrill(3, 8, toXplus);
        AddDrill(4, 5, toYminus);
        AddDrill(5, 5, toDontCare, 2);
        auto* mill = new TCncToolMill(tools());
        mill->SetToolNumber(10);
        mill->SetDIAMeter(12);
        tools()->Add(mill);
        // No diameter is set for tool 11, which makes it usable for a lookup but an error in
        // ToolCheck.
        auto* flat = new TCncToolMill(tools());
        flat->SetToolNumber(11);
        tools()->Add(flat);
        for (int axis : {0, 1}) {
            auto* saw = new TCncToolSaw(tools());
            // The number carries the axis: saw 20 has axis 0 and cuts along X, saw 21 has axis 1
            // and cuts along Y.
            saw->SetToolNumber(20 + axis);
            saw->SetAxis(axis);
            saw->SetDIAMeter(180);
            tools()->Add(saw);
        }
    }
    TCncAlatList* tools() { return nc.ToolList(); }
    void AddDrill(int number, double dia, TToolOrientation orientation, int pass = 1)
    {
        auto* drill = new TCncToolDrill(tools());
        drill->SetToolNumber(number);
        drill->SetDIAMeter(dia);
        drill->SetToolOrientation(orientation);
        drill->SetDrillType(pass);
        tools()->Add(drill);
    }
    int ToolOf(const TAbstractCncTool* tool) const { return tool ? tool->ToolNumber() : -1; }

    TNcCollector nc{nullptr, "A1.nc"};
};

TAffineVectorList Path(std::initializer_list<Vec3f> points) { return TAffineVectorList(points); }

} // namespace

TEST(NcCollector, AnEmptyModelPasses)
{
    TNcCollector nc(nullptr, "");
    // With no operations there is nothing that could lack a tool or be unfinished, so the checks
    // hold, for a null owner too.
    EXPECT_TRUE(nc.ToolCheck());
    EXPECT_TRUE(nc.IsAllDrillDone(false));
    EXPECT_TRUE(nc.IsAllDrillDone(true));
    EXPECT_TRUE(nc.UseAnyDirrection());
    EXPECT_EQ(nc.ToolList()->GetCount(), 0u);
}

TEST(NcCollector, DrillingsFindTheDrillOfTheirFaceDirection)
{
    CollectorWithTools c;
    // Faces 0 and 1 take drill 2 although drill 1 comes earlier and would fit. Face 3 with
    // diameter 5 finds nothing for pass type 1, because drill 4 points to Y- and drill 5 is of
    // type 2; asked for type 2 it gets drill 5.
    const struct {
        int face;
        double dia;
        int pass;
        int drill; // -1: none
    } cases[] = {
        {0, 8, 1, 2}, {1, 8, 1, 2}, {4, 8, 1, 3}, {3, 8, 1, 1}, // face 3: no Y+ drill, the any-direction one
        {2, 5, 1, 4}, {3, 5, 1, -1}, {3, 5, 2, 5}, {5, 8, 1, 1}, {0, 6, 1, -1},
    };
    for (const auto& k : cases) {
        c.nc.AddDrill(10, 20, 12, 0, k.dia, k.pass, k.face);
        EXPECT_EQ(c.ToolOf(c.nc.DrillList().back().T), k.drill) << "face " << k.face << " dia " << k.dia;
    }
    EXPECT_EQ(FaceDrillDirection(3), toYplus);
    // The last case found no drill, yet its record is kept with the depth 12 in V.z.
    const TncDrill& last = c.nc.DrillList().back();
    EXPECT_FLOAT_EQ(last.V.z, 12);
    EXPECT_EQ(last.Index, 0);
    // A ready-made record goes through the same lookup: face 0 and diameter 8 give drill 2.
    TncDrill angled = *c.nc.DrillAdd(TncDrill::Create({1, 2, 3}, 4, 8, 1, 0, TAngleData::Create(30, 45, {0, 1, 0})));
    EXPECT_EQ(c.ToolOf(angled.T), 2);
    EXPECT_EQ(angled.AngleData.AA, 30);
}

TEST(NcCollector, SawCutsKeepOnlyASawWhoseAxisFits)
{
    CollectorWithTools c;
    c.nc.AddPila(Vec3f{10, 5, 0}, Vec3f{10, 400, 0}, 8, 21, 0, 0); // along Y, axis-1 saw
    c.nc.AddPila(Vec3f{10, 5, 0}, Vec3f{10, 400, 0}, 8, 20, 0, 0); // along Y, axis-0 saw
    c.nc.AddPila(Vec3f{0, 5, 0}, Vec3f{300, 5, 0}, 8, 20, 0, 0);   // along X
    c.nc.AddPila(Vec3f{0, 0, 0}, Vec3f{300, 300, 0}, 8, 20, 0, 0); // diagonal
    c.nc.AddPila(Vec3f{0, 0, 0}, Vec3f{300, 300, 0}, 8, c.tools()->getPoBrojuAlata(21), 2, 1); // saw given: no axis test
    c.nc.AddPila(Vec3f{0, 0, 0}, Vec3f{300, 0, 0}, 8, c.tools()->getPoBrojuAlata(10), 0, 0);   // a mill is no saw
    c.nc.AddAnglePila(Vec3f{0, 5, 0}, Vec3f{300, 5, 0}, 8, 10, 0, 0, TAnglePila::Create(45, 0, 4, 1, 0));
    std::vector<int> saws;
    for (const TNcPila& cut : c.nc.PilaList())
        saws.push_back(c.ToolOf(cut.T));
    // By number, saw 21 fits the cut along Y and saw 20 the cut along X. Saw 20 is refused along Y
    // and on the diagonal, but saw 21 passed as a pointer is kept on the diagonal. The mill is
    // refused in both of its cuts.
    EXPECT_EQ(saws, (std::vector<int>{21, -1, 20, -1, 21, -1, -1}));
    EXPECT_EQ(c.nc.PilaList()[4].strana, 2);
    EXPECT_EQ(c.nc.PilaList()[4].Kompenzacija, 1);
    EXPECT_EQ(c.nc.PilaList()[6].AnglePila.AA, 45);
    EXPECT_FALSE(c.nc.ToolCheck());
    // Four cuts have no saw and each adds its own line; equal texts aren't merged.
    EXPECT_EQ(c.nc.ErrorList().Lines(), (std::vector<std::string>(4, "SAW")));
}

TEST(NcCollector, MillingPathsTakeTheirToolAsAsked)
{
    CollectorWithTools c;
    TrubneTocke curve;
    // The lower-case "t10" must still find tool 10, while the requested name is kept as it was
    // written.
    curve.MillInfo().Tool = "t10";
    curve.MillInfo().tmpLeadInType = liZigZag;
    TrubneTocke untooled;
    c.nc.AddMill(Path({{0, 0, 0}, {100, 0, 0}}), c.tools()->getPoBrojuAlata(10), 1, liNone, nullptr);
    c.nc.AddMill(Path({{0, 0, 0}}), 7, 0, liDefault, nullptr);
    // "Router" names no tool of the list. The path keeps that name as its request and doesn't fall
    // back to the "t10" of the mill info passed with it.
    c.nc.AddMill(Path({{0, 0, 0}}), true, nullptr, "Router", 0, liRadius, &curve.MillInfo());
    c.nc.AddMill(Path({{0, 0, 0}}), &curve, false, 0, nullptr);
    c.nc.AddMill(Path({{0, 0, 0}}), &untooled, true, 0, nullptr);
    c.nc.AddMill(Path({{0, 0, 0}}), static_cast<TAbstractCncTool*>(nullptr), 0, liNone, nullptr);
    const TNcCurveArray& paths = c.nc.CurveList();
    const struct {
        int tool;
        const char* requested;
        TLeadInType leadIn;
        bool snake;
    } expected[] = {
        {10, "10", liNone, false}, {-1, "7", liDefault, false}, {-1, "Router", liRadius, true},
        {10, "t10", liZigZag, false}, {-1, "", liDefault, true}, {-1, "", liNone, false},
    };
    ASSERT_EQ(paths.size(), std::size(expected));
    for (std::size_t k = 0; k < paths.size(); ++k) {
        EXPECT_EQ(c.ToolOf(paths[k].T), expected[k].tool) << k;
        EXPECT_EQ(paths[k].RequestedToolName, expected[k].requested) << k;
        EXPECT_EQ(paths[k].LeadInType, expected[k].leadIn) << k;
        EXPECT_EQ(paths[k].isSnake, expected[k].snake) << k;
    }
    EXPECT_EQ(paths[0].vList.size(), 2u);
    EXPECT_EQ(paths[0].strana, 1);
    // The path keeps the address of the mill info, not a copy, so the curve must live as long as
    // the path is used.
    EXPECT_EQ(paths[2].MillInfo, &curve.MillInfo());
}

TEST(NcCollector, PocketsKeepOnlyMillingTools)
{
    CollectorWithTools c;
    c.nc.AddSqurePocket(10, 20, 0, 5, 0, 100, 50, 6, 30, 40, 10, false);
    // Tool 2 is a drill, so even a tool handed over directly is dropped when it can't mill.
    c.nc.AddSqurePocket(10, 20, 0, 5, 0, 100, 50, 6, 30, 40, c.tools()->getPoBrojuAlata(2), true);
    c.nc.AddShapePocket(Path({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 4, 1, 50, 3, 10, true);
    c.nc.AddShapePocket(Path({{0, 0, 0}}), 4, 1, 50, 0, std::string("T11"), false);
    const TNcPocketArray& pockets = c.nc.PocketList();
    EXPECT_EQ(c.ToolOf(pockets[0].T), 10);
    EXPECT_EQ(c.ToolOf(pockets[1].T), -1);
    EXPECT_EQ(c.ToolOf(pockets[2].T), 10);
    // Tool 11 has diameter 0 and is accepted here all the same; the diameter is judged in
    // ToolCheck.
    EXPECT_EQ(c.ToolOf(pockets[3].T), 11);
    EXPECT_FALSE(pockets[0].Shape.has_value());
    EXPECT_EQ(pockets[0].Length, 100);
    EXPECT_EQ(pockets[0].Korak, 0);
    EXPECT_TRUE(pockets[1].CutThrough);
    ASSERT_TRUE(pockets[2].Shape.has_value());
    EXPECT_EQ(pockets[2].Shape->size(), 3u);
    EXPECT_EQ(pockets[2].Korak, 3);
}

TEST(NcCollector, ToolCheckReportsEachMissingToolOnce)
{
    CollectorWithTools c;
    c.nc.AddMill(Path({{0, 0, 0}}), 7, 0, liDefault, nullptr);
    c.nc.AddMill(Path({{0, 0, 0}}), 11, 0, liDefault, nullptr); // diameter 0
    c.nc.AddMill(Path({{0, 0, 0}}), 10, 0, liDefault, nullptr);
    c.nc.AddDrill(0, 0, 10, 0, 8, 1, 0);
    c.nc.AddDrill(0, 0, 10, 0, 6.5, 3, 3);
    c.nc.AddPila(Vec3f{0, 0, 0}, Vec3f{0, 100, 0}, 8, 21, 0, 0);
    // The thickness is changed after the cut was added. The cut refers to the tool in the list, so
    // ToolCheck sees the new value.
    c.tools()->getPoBrojuAlata(21)->AsSaw()->SetThickness(0);
    c.nc.AddSqurePocket(0, 0, 0, 5, 0, 10, 10, 0, 0, 50, 99, false);
    // Path 7 has no tool, tool 11 no diameter, the 6.5 drilling no drill, saw 21 no thickness and
    // the pocket no tool 99. The path with tool 10 and the 8 drilling are in order and add
    // nothing.
    const std::vector<std::string> errors{"M 7", "T11 DIAMETER = 0", "D Y+ DIA  6.50, Tip 3", "T21 THICKNESS = 0",
                                          "POCKET"};
    EXPECT_FALSE(c.nc.ToolCheck());
    EXPECT_EQ(c.nc.ErrorList().Lines(), errors);
    // A drilling without a drill is marked to be skipped, and the one that found its drill isn't.
    EXPECT_TRUE(c.nc.DrillList()[1].Skip);
    EXPECT_FALSE(c.nc.DrillList()[0].Skip);

    // Again: no new lines, still false while an operation lacks its tool, even once
    // the errors have been handed on.
    EXPECT_FALSE(c.nc.ToolCheck());
    EXPECT_EQ(c.nc.ErrorList().Lines(), errors);
    StringList log;
    // Handing the errors on empties the list, but ToolCheck must neither forget that the
    // operations lack tools nor report them a second time.
    c.nc.AssignErroList("Kitchen/Side", log);
    EXPECT_FALSE(c.nc.ToolCheck());
    EXPECT_TRUE(c.nc.ErrorList().Empty());
    EXPECT_TRUE(c.nc.DrillList()[1].Skip);
}

TEST(NcCollector, ToolCheckLooksDrillsUpAgainAfterTheListChanged)
{
    CollectorWithTools c;
    c.nc.AddDrill(0, 0, 10, 0, 6.5, 3, 3);
    EXPECT_FALSE(c.nc.ToolCheck());
    c.nc.ErrorList().Clear();
    // The drilling was added before this drill existed, so ToolCheck has to repeat the lookup and
    // take back the Skip mark it set before.
    c.AddDrill(30, 6.5, toYplus, 3);
    EXPECT_TRUE(c.nc.ToolCheck());
    EXPECT_EQ(c.ToolOf(c.nc.DrillList()[0].T), 30);
    EXPECT_FALSE(c.nc.DrillList()[0].Skip);
}

TEST(NcCollector, DepthStepsStopAtTheDepth)
{
    const struct {
        float maxDepth, depth;
        // The last step is the depth itself: 15 in passes of 6 gives 6, 12 and 15, and in passes
        // of 5 it isn't repeated. A limit of 0.01 counts as no limit, where it would otherwise
        // make 1500 passes. Depths are positive here, unlike in the G-code generator.
        std::vector<float> steps;
    } cases[] = {
        {6, 15, {6, 12, 15}}, {0, 15, {15}}, {0.01f, 15, {15}}, {5, 15, {5, 10, 15}}, {20, 15, {15}}, {15, 15, {15}},
    };
    TNcCollector nc(nullptr, "");
    for (const auto& c : cases) {
        TCncToolMill mill;
        mill.SetSinglePassMaxDepth(c.maxDepth);
        EXPECT_EQ(nc.GetDepthSteps(&mill, c.depth), c.steps) << c.maxDepth;
    }
}

TEST(NcCollector, DoneCountsSkippedDrillingsOnlyWhenAsked)
{
    TNcCollector nc(nullptr, "");
    nc.AddDrill(0, 0, 10, 0, 8, 1, 0);
    nc.AddDrill(0, 0, 10, 0, 8, 1, 0);
    nc.DrillList()[0].Done = true;
    nc.DrillList()[1].Skip = true;
    // One drilling is done and the other is marked Skip, so the answer depends on the argument
    // alone.
    EXPECT_FALSE(nc.IsAllDrillDone(false));
    EXPECT_TRUE(nc.IsAllDrillDone(true));
}

TEST(NcCollector, ErrorLinesGoToTheTargetUnderATitle)
{
    TNcCollector nc(nullptr, "");
    StringList target;
    target.Add("kept");
    // With no errors the target gets no title either, and what it already held stays.
    nc.AssignErroList("Kitchen/Side", target);
    EXPECT_EQ(target.Lines(), (std::vector<std::string>{"kept"}));
    nc.AddMill(Path({{0, 0, 0}}), 3, 0, liDefault, nullptr);
    // This call is made for its effect: it fills the error list with "M 3", which is then written
    // between the title and an empty line.
    nc.ToolCheck();
    nc.AssignErroList("Kitchen/Side", target);
    EXPECT_EQ(target.Lines(), (std::vector<std::string>{"kept", "-Kitchen/Side", "M 3", ""}));
    EXPECT_TRUE(nc.ErrorList().Empty());
}

TEST(NcCollector, AssignCollectorMovesEveryOperation)
{
    CollectorWithTools c;
    c.nc.AddDrill(1, 1, 1, 0, 8, 1, 0);
    TNcCollector source(nullptr, "");
    // The source borrows the same tool table, so its operations refer to tools that outlast it.
    source.SetToolList(c.tools());
    source.AddDrill(2, 2, 2, 0, 8, 1, 0);
    source.AddMill(Path({{0, 0, 0}, {5, 0, 0}}), 10, 0, liDefault, nullptr);
    source.AddPila(Vec3f{0, 0, 0}, Vec3f{0, 50, 0}, 8, 21, 0, 0);
    source.AddShapePocket(Path({{0, 0, 0}, {9, 0, 0}}), 4, 0, 50, 1, 10, false);
    c.nc.AssignCollector(source);
    // Emptying the source before the checks shows that the target doesn't depend on its lists.
    source.ClearLists();
    EXPECT_TRUE(source.DrillList().empty() && source.CurveList().empty() && source.PilaList().empty() &&
                source.PocketList().empty());
    ASSERT_EQ(c.nc.DrillList().size(), 2u);
    // The collector's own drilling stays at index 0 and the source's is added behind it.
    EXPECT_FLOAT_EQ(c.nc.DrillList()[1].V.x, 2);
    ASSERT_EQ(c.nc.CurveList().size(), 1u);
    EXPECT_EQ(c.nc.CurveList()[0].vList.size(), 2u);
    EXPECT_EQ(c.nc.PilaList().size(), 1u);
    ASSERT_EQ(c.nc.PocketList().size(), 1u);
    EXPECT_EQ(c.nc.PocketList()[0].Shape->size(), 2u);
}

TEST(NcCollector, DrillingsSortByFaceDiameterAndPassType)
{
    TNcCollector nc(nullptr, "");
    // 8, 8.4 and 8.8 once made an order no sort could keep.
    const struct {
        int face;
        double dia;
        int pass;
    } fed[] = {{1, 8.8, 1}, {0, 8.4, 1}, {0, 8, 2}, {0, 8.8, 1}, {0, 8, 1}, {1, 5, 1}, {0, 8.00000000001, 1}};
    for (const auto& d : fed)
        nc.AddDrill(0, 0, 10, 0, d.dia, d.pass, d.face);
    // 8.00000000001 has to count as 8. Compared exactly, its pass type 1 would come after the
    // drilling of 8 with pass type 2, and the expected order has it before.
    nc.SortDrillByTool();
    std::vector<std::string> order;
    for (const TncDrill& d : nc.DrillList())
        order.push_back(std::to_string(d.Strana) + ":" + FormatFloatMask("0.0", d.Diametar) + ":" +
                        std::to_string(d.TipProlaza));
    EXPECT_EQ(order, (std::vector<std::string>{"0:8.0:1", "0:8.0:1", "0:8.0:2", "0:8.4:1", "0:8.8:1", "1:5.0:1",
                                               "1:8.8:1"}));

    // Many drillings of nearby diameters come out ordered by the three keys.
    std::mt19937 random(7);
    TNcCollector many(nullptr, "");
    // The diameters run from 5 to 12.8 in steps of 0.2. Equal steps give identical values, so the
    // exact comparison below is valid for them.
    for (int k = 0; k < 5000; ++k)
        many.AddDrill(0, 0, 10, 0, 5 + (random() % 40) * 0.2, int(random() % 3), int(random() % 6));
    many.SortDrillByTool();
    const TDrillArray& sorted = many.DrillList();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const TncDrill& l, const TncDrill& r) {
        return std::tie(l.Strana, l.Diametar, l.TipProlaza) < std::tie(r.Strana, r.Diametar, r.TipProlaza);
    }));
}

TEST(NcCollector, ToolListsComeFromAFileOrTheWriter)
{
    kastro::testing::TempFolder folder;
    TCncAlatList stored;
    auto* saw = new TCncToolSaw(&stored);
    saw->SetToolNumber(40);
    stored.Add(saw);
    const std::string file = (folder.path() / "saws.tl").string();
    stored.SaveToFile(file);

    TNcCollector nc(nullptr, "");
    // A file that doesn't exist leaves an empty list and doesn't throw.
    nc.SetToolFileName((folder.path() / "missing.tl").string());
    EXPECT_EQ(nc.ToolList()->GetCount(), 0u);
    nc.SetToolFileName(file);
    ASSERT_EQ(nc.ToolList()->GetCount(), 1u);
    EXPECT_EQ(nc.ToolList()->getAlat(0)->ToolNumber(), 40);

    // A writer's table is used, never freed.
    {
        // The inner block ends the borrowing collector's life while the table is still in use; its
        // one tool must be there afterwards.
        TNcCollector borrowing(nullptr, "");
        borrowing.SetToolList(&stored);
        EXPECT_EQ(borrowing.ToolList(), &stored);
    }
    EXPECT_EQ(stored.GetCount(), 1u);
}
