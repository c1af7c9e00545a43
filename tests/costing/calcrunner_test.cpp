/*
 * Costs small take-offs with TCalcFirstRunner and checks the quantities it writes into the
 * templates of a calculation group. A test fills the take-off lists with parts, hangs filters and
 * templates under a group, runs the runner and reads the result fields. The group list, stop flag,
 * progress window factory and optimisation budget are program-wide, so the fixtures set and reset
 * them around the tests. Because the factory is called in the middle of a run, several tests use
 * it to look in or to stop the run there.
 */
#include "calc_fixture.h"
#include "takeoff_fixture.h"

#include "catalogues/usluge.h"
#include "costing/calccounters.h"
#include "costing/calcprogress.h"
#include "costing/calcrunner.h"
#include "costing/optimizationlimit.h"
#include "foundation/useralerts.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"
#include "support/kitchen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kastro {
namespace {

using test::AddCalcItem;
using test::TestMaterial;

std::unique_ptr<Tdaska> NewRunnerBoard()
{
    // The caller owns the board, while PovAdd is handed the bare pointer, so the test keeps the
    // board until its runs are over.
    return std::unique_ptr<Tdaska>(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 600, 18));
}

// Free holes of one diameter on a plane.
void AddRunnerHoles(Tdaska& board, int plane, int count, float diameter = 5)
{
    // Plane and diameter are set on the group and not on a hole, so a second diameter on the same
    // plane takes a second call.
    TgrupaRupa* group = ListaRupa(board).NewGrupa(-1, "");
    group->SetPlane(plane);
    group->SetFi(diameter);
    for (int i = 0; i < count; ++i)
        group->NewRupa();
}

// An inner curve marked for CNC; the services given (type, value) go to every curve
// of the board, its outline included.
TBaseCurve& AddRunnerCurve(Tdaska& board, std::vector<std::pair<TUslugeTipovi, int>> services = {})
{
    testkitchen::AddCutOut(board, 0.1f, 0.1f);
    TtockeSystem& curves = board.TockeIRupe();
    // The cut-out just added is looked up as the last curve of the board.
    TBaseCurve& curve = *curves.Curve(curves.CurveCount() - 1);
    curve.SetDoCNC(true);
    for (int c = 0; c < curves.CurveCount(); ++c)
        for (const auto& [kind, value] : services) {
            TUslugeItemsList& list = curves.Curve(c)->MillInfo().GetUsluge();
            // The cast gives both branches one pointer type, without which the conditional does
            // not compile. A kind other than utMilling becomes a mounting service.
            TUslugeAbstract* service = kind == utMilling ? static_cast<TUslugeAbstract*>(new TUslugaMilling(&list))
                                                         : new TUslugaMounting(&list);
            service->SetUslugaValue(value);
            list.Add(service);
        }
    return curve;
}

// Two materials: chipboard (type Iveral, price category 1) and oak fronts (type
// Fronte, category 2); the boards and parts the tests measure.
class CalcRunnerTest : public test::CalcRegistryTest {
protected:
    CalcRunnerTest()
    {
        // ChipboardFilter accepts price category 1 alone, so these two numbers decide that it
        // passes the chip list and leaves out the fronts.
        chipboard.Materijal().KategorijaCijene = 1;
        oak.Materijal().Tip = Fronte;
        oak.Materijal().KategorijaCijene = 2;
        SetCalcOptimizationBudget(4000);
    }
    ~CalcRunnerTest() override
    {
        SetCalcOptimizationBudget(0);
        // The factories set by the tests may capture local variables by reference, so none may
        // stay installed once the test body has ended.
        SetCalcProgressWindowFactory(nullptr);
        SetCalcStop(false);
    }

    TcalcFilterMaterial& ChipboardFilter(TCalcItem& parent)
    {
        auto& filter = AddCalcItem<TcalcFilterMaterial>(parent);
        filter.KMC = {1, 1};
        return filter;
    }
    void Calculate()
    {
        // Costs the active group only. That is the fixture's group, because the first group added
        // to an empty list starts out active.
        TCalcFirstRunner runner(&takeOff, nullptr);
        runner.Calculate();
    }

    // The order of these members matters: the lists point at the materials, and chip and fronts
    // are references into takeOff, so materials come first and takeOff before its lists.
    TestMaterial chipboard{"Iveral bijeli"}, oak{"Hrast"};
    TUtrosak takeOff;
    TpovList& chip = takeOff.NewGroup(&chipboard, 18, 2800, 2070);
    TpovList& fronts = takeOff.NewGroup(&oak, 18, 2800, 2070);
    TcalcGroup& group = *GetCalcGroupList().AddNewGroup();
};

TEST_F(CalcRunnerTest, CuttingUnderAMaterialFilterCountsAndMeasuresItsLists)
{
    chip.PovAdd(500, 400, 3);
    chip.PovAdd(1000, 300, 2);
    fronts.PovAdd(700, 400, 5);
    TcalcFilterMaterial& filter = ChipboardFilter(group);
    auto& parts = AddCalcItem<TCalcCuting>(filter);
    auto& surface = AddCalcItem<TCalcCuting>(filter);
    surface.QuantityType = qtsqureMeter;
    auto& all = AddCalcItem<TCalcCuting>(AddCalcItem<TcalcFilterMaterial>(group));
    Calculate();
    EXPECT_DOUBLE_EQ(parts.Qty, 5);
    // The filter lets through 3 + 2 chipboard parts of 0.2 and 0.3 m2, 1.2 m2 together. The
    // default filter below also takes the 5 oak parts and reaches 10.
    EXPECT_NEAR(surface.Qty, 3 * 0.2 + 2 * 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(all.Qty, 10);

    // An inactive template prices nothing of the earlier run.
    parts.SetTemplatePrice(2);
    // With the old count of 5 still in place the price would read 5 x 2 = 10, so the run has to
    // clear Qty even for a template it skips.
    parts.SetActive(false);
    Calculate();
    EXPECT_EQ(parts.Qty, 0);
    EXPECT_EQ(parts.CalculatedPrice(), 0);
}

TEST_F(CalcRunnerTest, GluingCountsOnlySplitPartsOverAllLists)
{
    auto whole = NewRunnerBoard(), layer1 = NewRunnerBoard(), layer2 = NewRunnerBoard(), plain = NewRunnerBoard();
    // The fifth argument is the whole board that the part is a layer of, and the flag marks its
    // first layer. Gluing goes by the whole board and counts both layers, whatever the flag.
    chip.PovAdd(600, 720, 2, layer1.get(), whole.get(), true);
    chip.PovAdd(600, 720, 2, layer2.get(), whole.get(), false);
    chip.PovAdd(600, 720, 7, plain.get());
    fronts.PovAdd(500, 500, 3, layer1.get(), whole.get(), true);
    auto& glue = AddCalcItem<TCalcGlueing>(group);
    auto& glueSurface = AddCalcItem<TCalcGlueing>(group);
    glueSurface.QuantityType = qtsqureMeter;
    Calculate();
    // Two parts of each chipboard layer and three oak parts give 2 + 2 + 3. The seven plain parts
    // have no whole board and add nothing.
    EXPECT_DOUBLE_EQ(glue.GlueQty, 7);
    EXPECT_NEAR(glueSurface.GlueQty, 4 * 0.432 + 3 * 0.25, 1e-6);
}

TEST_F(CalcRunnerTest, EqualBandsCountAsOneBandChange)
{
    Tpovrsina* a = chip.PovAdd(600, 400, 2);
    Tpovrsina* b = chip.PovAdd(800, 500, 1);
    // Gives one edge a band. Only thickness and code vary between calls, so bands that differ here
    // differ in those two.
    const auto band = [](Tpovrsina* part, int edge, float thickness, const char* code) {
        TPodaciPovrsine& d = part->DaData->Povdata.Bdata;
        d.TrIndex[std::size_t(edge)] = 0;
        d.TrakaDeb[std::size_t(edge)] = thickness;
        d.NazMatTrake[std::size_t(edge)] = "ABS";
        d.TrakaNaziv[std::size_t(edge)] = "Bijela";
        d.SifraTrake[std::size_t(edge)] = code;
    };
    band(a, 0, 2, "ABS-2");
    band(a, 2, 2, "ABS-2");
    band(b, 1, 2, "ABS-2");
    band(b, 3, 0.4f, "ABS-04");
    auto& thick = AddCalcItem<TCalcEdgeing>(group);
    // At least 1 with no upper limit, which keeps the 2 mm band and drops the 0.4 mm one.
    thick.EdgeThickness = {1, -1};
    auto& every = AddCalcItem<TCalcEdgeing>(group);
    Calculate();
    EXPECT_EQ(thick.TrakaCount, 1);
    EXPECT_EQ(thick.EdgeCount, 5);
    // Edges 0 and 1 take the part's first dimension, 2 and 3 the second. Part a gives 0.6 and 0.4
    // m twice, part b 0.8 m once: 2.8 m on 5 edges. ABS-2 lies on both parts yet is one band
    // change.
    EXPECT_NEAR(thick.EdgeLength, 2 * 0.6 + 2 * 0.4 + 0.8, 1e-6);
    EXPECT_EQ(every.TrakaCount, 2);
    EXPECT_EQ(every.EdgeCount, 6);
    EXPECT_NEAR(every.EdgeLength, 2.8 + 0.5, 1e-6);
}

TEST_F(CalcRunnerTest, ASplitBoardsHolesCountOnceWhileMillingCountsEveryPart)
{
    auto whole = NewRunnerBoard(), first = NewRunnerBoard(), second = NewRunnerBoard(), plain = NewRunnerBoard();
    AddRunnerHoles(*whole, 0, 4);
    AddRunnerHoles(*whole, 3, 2);
    // The 10 mm limit of the drilling template keeps this hole out of its count.
    AddRunnerHoles(*whole, 0, 1, 35);
    ListaRupa(*whole).NewGrupa(rtPocket, "");  // 50 x 20
    ListaRupa(*whole).NewGrupa(rtPila, "");    // 720 long, in face 0
    TBaseCurve& curve = AddRunnerCurve(*whole);
    AddRunnerHoles(*plain, 1, 3);
    chip.PovAdd(600, 720, 2, first.get(), whole.get(), true);
    chip.PovAdd(600, 720, 2, second.get(), whole.get(), false);
    chip.PovAdd(600, 720, 1, plain.get());
    fronts.PovAdd(600, 720, 3);  // no board

    auto& drilling = AddCalcItem<TCalcDrilling>(group);
    drilling.DrillDiameter = {-1, 10};
    auto& edgeHoles = AddCalcItem<TCalcDrilling>(group);
    // Without vertical drilling planes 0 and 1 drop out, which leaves the two holes in plane 3,
    // counted for the two first-layer parts.
    edgeHoles.Vertical = false;
    auto& milling = AddCalcItem<TCalcMilling>(group);
    auto& pockets = AddCalcItem<TCalcMilling>(group);
    pockets.MillTypes = "0";
    auto& grooving = AddCalcItem<TCalcNutanje>(group);
    Calculate();

    // The whole board's six small holes on its first part only (count 2), three on the plain board.
    EXPECT_EQ(drilling.HoleQty, 6 * 2 + 3);
    // Parts, not holes: two first layers and one plain board. The second layers are left out, as
    // their holes were already counted.
    EXPECT_EQ(drilling.Komada, 3);
    EXPECT_EQ(edgeHoles.HoleQty, 2 * 2);
    const double curveMetres = curve.GetSegmentLength(true) / 1000;
    // Milling takes both layers, 2 + 2 parts. The pocket adds its outline, 2 x (50 + 20) = 140 mm,
    // and the curve its own length, turned from millimetres into metres.
    EXPECT_NEAR(milling.Length, (0.14 + curveMetres) * 4, 1e-6);
    EXPECT_EQ(milling.Komada, 4);
    EXPECT_NEAR(pockets.Length, 0.14 * 4, 1e-6);
    EXPECT_NEAR(grooving.Length, 0.72 * 4, 1e-4);
    EXPECT_EQ(grooving.Komada, 4);
}

TEST_F(CalcRunnerTest, MountingPassesBoardsByTheServicesOfTheirCncCurves)
{
    auto bare = NewRunnerBoard(), mounted = NewRunnerBoard(), milled = NewRunnerBoard(), none = NewRunnerBoard();
    AddRunnerCurve(*bare);
    AddRunnerCurve(*mounted, {{utMounting, 5}});
    AddRunnerCurve(*milled, {{utMilling, 7}});
    // The part counts 1, 2, 4 and 8 are powers of two, so a total tells exactly which boards
    // passed.
    chip.PovAdd(600, 720, 1, bare.get());
    chip.PovAdd(600, 720, 2, mounted.get());
    chip.PovAdd(600, 720, 4, milled.get());
    chip.PovAdd(600, 720, 8, none.get());
    struct Case {
        const char* types;
        // An empty list takes the bare and the mounted board, but not one with milling services
        // alone. Here -1 stands for a CNC curve without services. The value 7 belongs to a milling
        // service, so mounting finds nothing, and the board without a CNC curve never counts.
        int count;
    } const cases[] = {{"", 1 + 2}, {"-1", 1}, {"5", 2}, {"7", 0}, {"-1,5", 3}};
    std::vector<TCalcMounting*> templates;
    for (const Case& c : cases) {
        templates.push_back(&AddCalcItem<TCalcMounting>(group));
        templates.back()->MountingTypes = c.types;
    }
    auto& milling = AddCalcItem<TCalcMilling>(group);
    milling.MillTypes = "7";
    Calculate();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(templates[i]->Komada, cases[i].count) << "'" << cases[i].types << "'";
    EXPECT_EQ(milling.Komada, 4);
}

TEST_F(CalcRunnerTest, WeightAndSurfaceFiltersKeepPartsForPaintingAndEdgeProcessing)
{
    auto board = NewRunnerBoard();
    TlistaObrada definitions;
    Tobrada* radius = definitions.NewObrada("R2");
    radius->Id = 12;
    ObradaRuba(*board).SetObrada(0, radius);
    ObradaRuba(*board).SetObrada(2, radius);
    // One board serves parts of different sizes: the measured surfaces come from the sizes given
    // here, not from the board's own 720 x 600.
    chip.PovAdd(1000, 500, 2, board.get());
    fronts.PovAdd(300, 200, 1, board.get());
    fronts.PovAdd(300, 200, 5);  // no board: never painted

    auto& anyWeight = AddCalcItem<TcalcFilterTezina>(group);
    auto& painting = AddCalcItem<TCalcPainting>(anyWeight);
    auto& heavy = AddCalcItem<TcalcFilterTezina>(group);
    heavy.SetMinMax({2, -1});
    auto& none = AddCalcItem<TCalcPainting>(heavy);
    auto& large = AddCalcItem<TcalcFilterPovrsina>(group);
    // The 0.5 m2 chipboard parts pass and the 0.06 m2 oak part does not, although it has the same
    // processed edges.
    large.SetMinMax({0.1, -1});
    auto& edges = AddCalcItem<TCalcObradaRuba>(large);
    edges.ObradaTypes = "12";
    Calculate();
    EXPECT_EQ(painting.PartQTY, 3);
    EXPECT_EQ(painting.Komada, 3);
    EXPECT_NEAR(painting.PovrsinaAB, 2 * 0.5 + 0.06, 1e-6);
    // Thickness times perimeter: 1000 x 500 has a perimeter of 3 m, so 18 mm gives 0.054 m2 a
    // part, and 300 x 200 gives 0.018 m2.
    EXPECT_NEAR(painting.PovrsinaRuba, 18 * (1500.0 / 500) / 1000 * 2 + 18 * (500.0 / 500) / 1000, 1e-6);
    EXPECT_EQ(none.PartQTY, 0);
    // Only the 1000 x 500 parts are large: edge 0 runs along x, edge 2 along y.
    EXPECT_NEAR(edges.Length, (1.0 + 0.5) * 2, 1e-6);
    // Edges are counted, not parts: two processed edges on each of two parts.
    EXPECT_EQ(edges.Komada, 4);
}

TEST_F(CalcRunnerTest, SheetAndCutLengthTemplatesShareOneOptimisationPerList)
{
    chip.PovAdd(1300, 1000, 10);
    fronts.PovAdd(600, 400, 2);
    TcalcFilterMaterial& filter = ChipboardFilter(group);
    auto& sheets = AddCalcItem<TCalcCuting>(filter);
    sheets.QuantityType = qtWholeSheetCount;
    auto& halves = AddCalcItem<TCalcCuting>(filter);
    halves.QuantityType = qtSheetCount;
    auto& cuts = AddCalcItem<TCalcCuting>(filter);
    cuts.QuantityType = qtCutLength;
    std::vector<std::pair<std::string, int>> windows;
    // Records each window asked for. Returning null gives the run no window, and it still goes on
    // to the end.
    SetCalcProgressWindowFactory([&](const std::string& title, int max) -> std::unique_ptr<ICalcProgressWindow> {
        windows.emplace_back(title, max);
        return nullptr;
    });
    const std::int64_t before = CalcOptimizationsRun();
    Calculate();
    EXPECT_EQ(CalcOptimizationsRun() - before, 1);
    EXPECT_EQ(windows, (std::vector<std::pair<std::string, int>>{{"Iveral bijeli", 10}}));
    // At most four 1300 x 1000 pieces fit a 2800 x 2070 sheet, two by two, so ten pieces need
    // three sheets or more.
    EXPECT_GE(sheets.Qty, 3);
    EXPECT_LE(halves.Qty, sheets.Qty);
    EXPECT_GT(halves.Qty, sheets.Qty - 1);
    // The ten perimeters add up to 46 m. A cut can serve the pieces on both its sides, so half of
    // that, 23 m, is the lower bound.
    EXPECT_GT(cuts.Qty, 10 * 2 * (1.3 + 1.0) / 2);
    // The cache lives for one run only.
    EXPECT_EQ(GetCalcOptiStorrage().Count(), 0);
}

// A piece larger than any sheet is in no sheet count; the run says so, naming it, and
// says nothing when every piece found a sheet or the user stopped the run.
TEST_F(CalcRunnerTest, ARunNamesThePiecesNoSheetTook)
{
    std::vector<std::string> messages;
    // The handler refers to the local vector, so the end of the test takes it out again.
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    chip.PovAdd(1300, 1000, 1);
    auto& sheets = AddCalcItem<TCalcCuting>(ChipboardFilter(group));
    sheets.QuantityType = qtWholeSheetCount;
    Calculate();
    EXPECT_EQ(sheets.Qty, 1);
    EXPECT_TRUE(messages.empty());

    // At 3000 it is longer than the 2800 sheet. It is the second entry of its list, hence "piece
    // 2" in the message, and the sheet count stays at 1.
    chip.PovAdd(3000, 500, 2);
    Calculate();
    EXPECT_EQ(sheets.Qty, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Iveral bijeli: piece 2 3000 x 500, 2 pcs"), std::string::npos) << messages[0];

    // The editor's test costs every group; one optimisation, one message, a few lines long.
    messages.clear();
    for (int i = 0; i < 20; ++i)
        chip.PovAdd(3000, 600 + float(i), 1);
    AddCalcItem<TCalcCuting>(ChipboardFilter(*GetCalcGroupList().AddNewGroup())).QuantityType = qtSheetCount;
    TCalcFirstRunner(&takeOff, nullptr).CalcAllGroups();
    ASSERT_EQ(messages.size(), 1u);
    // There are now 21 entries too large. The message names 15 and sums up 6, which with its
    // heading makes 17 lines and 16 line breaks.
    EXPECT_EQ(std::count(messages[0].begin(), messages[0].end(), '\n'), 16);
    EXPECT_NE(messages[0].find("\n... and 6 more"), std::string::npos) << messages[0];

    messages.clear();
    SetCalcProgressWindowFactory([](const std::string&, int) -> std::unique_ptr<ICalcProgressWindow> {
        SetCalcStop(true);
        return nullptr;
    });
    Calculate();
    EXPECT_TRUE(messages.empty());
    SetMessageHandler(nullptr);
}

TEST_F(CalcRunnerTest, RunsOverTwoTakeOffsGiveEachItsOwnSheets)
{
    TcalcFilterMaterial& filter = AddCalcItem<TcalcFilterMaterial>(group);
    auto& sheets = AddCalcItem<TCalcCuting>(filter);
    sheets.QuantityType = qtWholeSheetCount;
    const auto run = [&](int parts) {
        // The take-off is freed when the call returns, so a layout kept from the first run would
        // belong to a list that no longer exists.
        auto other = std::make_unique<TUtrosak>();
        other->NewGroup(&chipboard, 18, 2800, 2070).PovAdd(1300, 1000, parts);
        TCalcFirstRunner runner(other.get(), nullptr);
        runner.Calculate();
        return sheets.Qty;
    };
    const std::int64_t before = CalcOptimizationsRun();
    const double many = run(12);
    const double one = run(1);
    EXPECT_GE(many, 3);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(CalcOptimizationsRun() - before, 2);
}

TEST_F(CalcRunnerTest, AStopInTheFirstGroupLeavesTheLaterGroupsAsTheyWere)
{
    chip.PovAdd(1300, 1000, 6);
    auto board = NewRunnerBoard();
    AddRunnerHoles(*board, 0, 4);
    chip.PovAdd(600, 720, 1, board.get());
    TcalcFilterMaterial& filter = ChipboardFilter(group);
    auto& sheets = AddCalcItem<TCalcCuting>(filter);
    sheets.QuantityType = qtSheetCount;
    // The starting values 42, 9 and 99 show how far the run came: a template it reached is cleared
    // to 0, one it did not reach keeps its number.
    sheets.Qty = 42;
    auto& edges = AddCalcItem<TCalcEdgeing>(group);
    edges.EdgeCount = 9;
    TcalcGroup& later = *GetCalcGroupList().AddNewGroup();
    auto& drilling = AddCalcItem<TCalcDrilling>(later);
    drilling.HoleQty = 99;

    // The user stops the run while the first material is laid out.
    SetCalcProgressWindowFactory([](const std::string&, int) -> std::unique_ptr<ICalcProgressWindow> {
        SetCalcStop(true);
        return nullptr;
    });
    TCalcFirstRunner runner(&takeOff, nullptr);
    runner.CalcAllGroups();
    EXPECT_TRUE(CalcStopRequested());
    EXPECT_EQ(sheets.Qty, 0);
    EXPECT_EQ(edges.EdgeCount, 9);
    EXPECT_EQ(drilling.HoleQty, 99);
    EXPECT_EQ(GetCalcOptiStorrage().Count(), 0);

    // Without a stop every group is costed, and a new run clears the old request.
    SetCalcProgressWindowFactory(nullptr);
    runner.CalcAllGroups();
    EXPECT_FALSE(CalcStopRequested());
    EXPECT_GE(sheets.Qty, 1);
    // No part here has a band, so the 9 gives way to a measured zero.
    EXPECT_EQ(edges.EdgeCount, 0);
    EXPECT_EQ(drilling.HoleQty, 4);
}

// The editor's stop reaches the optimiser of the run under way, and ends with it: a
// cutting plan printed afterwards, outside any run, still gets its full search.
TEST_F(CalcRunnerTest, AStopReachesTheOptimiserOnlyWhileItsRunLasts)
{
    chip.PovAdd(1300, 1000, 6);
    AddCalcItem<TCalcCuting>(ChipboardFilter(group)).QuantityType = qtSheetCount;
    bool optimiserStopped = false;
    SetCalcProgressWindowFactory([&](const std::string&, int) -> std::unique_ptr<ICalcProgressWindow> {
        SetCalcStop(true);
        // Asked from inside the run, the one stretch in which the editor's stop also counts for
        // the optimiser.
        optimiserStopped = OptimizationStopRequested();
        return nullptr;
    });
    TCalcFirstRunner runner(&takeOff, nullptr);
    runner.Calculate();
    SetCalcProgressWindowFactory(nullptr);
    EXPECT_TRUE(optimiserStopped);
    EXPECT_TRUE(CalcStopRequested());
    EXPECT_FALSE(OptimizationStopRequested());

    // "Prekini test" pressed once the test has ended stops no run and no later plan.
    SetCalcStop(false);
    // The request is cleared and made anew, so this stop is certain to come from outside a run.
    SetCalcStop(true);
    EXPECT_TRUE(CalcStopRequested());
    EXPECT_FALSE(OptimizationStopRequested());
    SetCalcStop(false);
}

TEST_F(CalcRunnerTest, CalculateCostsTheActiveGroupOnlyAndNothingWithoutOne)
{
    chip.PovAdd(500, 400, 3);
    auto& first = AddCalcItem<TCalcCuting>(AddCalcItem<TcalcFilterMaterial>(group));
    TcalcGroup& second = *GetCalcGroupList().AddNewGroup();
    auto& other = AddCalcItem<TCalcCuting>(AddCalcItem<TcalcFilterMaterial>(second));
    other.Qty = 7;
    TCalcFirstRunner runner(&takeOff, nullptr);
    runner.Calculate();
    EXPECT_EQ(runner.CurrentGroup(), &group);
    EXPECT_EQ(first.Qty, 3);
    EXPECT_EQ(other.Qty, 7);

    // The second group was added inactive and does not step in, so no group is left to cost and
    // the numbers stay.
    group.SetActive(false);
    first.Qty = 5;
    runner.Calculate();
    EXPECT_EQ(runner.CurrentGroup(), nullptr);
    EXPECT_EQ(first.Qty, 5);
    EXPECT_EQ(other.Qty, 7);
}

} // namespace
} // namespace kastro
