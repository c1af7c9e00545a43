/*
 * Checks the tables that cutting and costing reports print from, by feeding collectors hand-laid
 * sheets, stubbed services or one real optimisation run and reading the rows back. HandLaidSheets
 * supplies the sheets, and HandOptimisation later passes them off as the result of a run. The
 * program-wide collectors follow one path: a header call defines the tables, Collect fills them,
 * and reset drops the collector. Service hooks, the report temp folder and those collectors are
 * shared by the whole process, so tests that change them put them back before their own locals go
 * away.
 */
#include "reports/cuttingcollectors.h"
#include "reports/operationcollectors.h"
#include "reports/reportfolder.h"
#include "reports/reportservices.h"

#include "catalogues/mattex.h"
#include "costing/calcgroups.h"
#include "costing/calctemplates.h"
#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/optimizacija.h"
#include "costing/takeoff.h"
#include "model/daska.h"
#include "model/element.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Sheets of one material list laid out by hand: each a 2800 x 2070 sheet whose tree
// holds placed parts on the left and a free cell on the right.
struct HandLaidSheets {
    HandLaidSheets() : list(&material, false, 18), layout(&list)
    {
        material.Materijal().Naziv = "Hrast";
        list.SifraMaterijala = "H18";
        list.sirina = 2070;
        list.duzina = 2800;
    }
    // A sheet with one placed part of w x h at the left and the rest free.
    TCoCut& Sheet(float w, float h, Tpovrsina* piece = nullptr)
    {
        // The root cell and its First cell both start as the full sheet; First is then cut down to
        // the part's size, and the rest of the width hangs on its right branch.
        auto sheet = std::make_unique<TCoCut>(&layout, nullptr, 0, 0, 2800, 2070);
        sheet->Radni = &list;
        sheet->First = std::make_unique<TCoCut>(&layout, nullptr, 0, 0, 2800, 2070);
        TCoCut& part = *sheet->First;
        part.w = w;
        part.h = h;
        part.item = std::make_unique<Tcd>();
        part.item->w = w;
        part.item->h = h;
        // Numbered from 1 before the sheet joins the vector, so the part on the first sheet gets 1
        // and the one on the second gets 2.
        part.item->rb = int(sheets.size()) + 1;
        // Null by default, which leaves a placed part without a source piece; the cutting plan
        // tests rely on such parts giving no row.
        part.item->Povrsina = piece;
        // The free cell takes the full sheet height whatever h is. A part of 720 x 600 leaves a
        // cell of 2080 x 2070, and the strip beyond its 600 is in no cell, so a sheet yields
        // exactly one offcut.
        part.right = std::make_unique<TCoCut>(&layout, nullptr, w, 0, 2800 - w, 2070);
        sheets.push_back(std::move(sheet));
        // The reference stays good when later sheets make the vector grow, because the vector
        // moves the pointers and not the cells.
        return *sheets.back();
    }

    // Declaration order matters: list is built on the address of material and layout on the
    // address of list. On destruction the sheets go first, while the layout they were built with
    // still exists.
    TMatTex material{""};
    TpovList list;
    TColist layout;
    std::vector<std::unique_ptr<TCoCut>> sheets;
};

TEST(ReportCuttingTables, SummaryAddsSheetsOfOneMaterialCode)
{
    HandLaidSheets cut;
    TPrintSourceList list;
    TOptimizationPage_Collector summary(&list, "OPTP");
    int n = 0;
    double sheets = 0;  // whole or half sheets, as the optimisation counts them
    for (float width : {1000.0f, 500.0f}) {
        summary.FPage = &cut.Sheet(width, 2070);
        // The expected quantity is summed from the sheets themselves, so the test checks the
        // adding up and not the rule for whole and half sheets.
        sheets += summary.FPage->First->GetPlocaCijelaILIPola();
        // The pages passed are 3 and 4. The single row must keep 3, the page of the first sheet
        // with this material code.
        summary.Collect_Page(++n + 2, -1, true);
    }
    TfrxMyDataSet& table = *list.FindSource("OPTP")->frDataSet();
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.GetValue("PAGEID"), 3);
    // 1500 x 2070 mm is 3,105,000 square millimetres, which the table gives as 3.105 square
    // metres.
    EXPECT_DOUBLE_EQ(table.GetValue("USEDSU").toDouble(), (1000 + 500) * 2070 / 1e6);
    EXPECT_DOUBLE_EQ(table.GetValue("QTY").toDouble(), sheets);
    EXPECT_EQ(table.GetValue("IMG"), "");
    EXPECT_EQ(table.GetValue("MATNAME"), "Hrast");
}

TEST(ReportCuttingTables, BandsFollowThePartTurnedOnTheSheet)
{
    struct Case {
        bool rotated, mirrored;
        // Positions stand for the columns DEW1, DEW2, DEH1, DEH2 and values for the piece's own
        // edges. Turning swaps the two pairs; mirroring swaps the last two positions, after the
        // turn if there is one.
        std::array<int, 4> order;
    } cases[] = {{false, false, {0, 1, 2, 3}},
                 {false, true, {0, 1, 3, 2}},
                 {true, false, {2, 3, 0, 1}},
                 {true, true, {2, 3, 1, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(TurnedEdgeOrder(c.rotated, c.mirrored), c.order) << c.rotated << c.mirrored;
    // The first long edge's band: DEH1 when turned, DEH2 when also mirrored.
    EXPECT_EQ(TurnedEdgeOrder(true, false)[2], 0);
    EXPECT_EQ(TurnedEdgeOrder(true, true)[3], 0);
}

TEST(ReportCuttingTables, SheetWithOnePartAndOneFreeAreaGivesAPartAndAnOffcut)
{
    QTemporaryDir folder;
    SetReportTempFolder(folder.path());
    auto saved = ReportServices().SaveSheetThumbnail;
    // Stands in for the drawing: it creates an empty file under the requested name, enough for the
    // existence check on the offcut's picture below, and checks the requested size on the way.
    ReportServices().SaveSheetThumbnail = [](const TCoCut&, const void*, int size, const QString& file) {
        EXPECT_EQ(size, 512);
        return QFile(file).open(QIODevice::WriteOnly);
    };
    // The part is turned on the sheet; its only band is on its first long edge.
    struct Case {
        bool mirrored, halfTurned;
        const char* bandColumn;
    } cases[] = {{false, false, "DEH1NAME"}, {true, true, "DEH2NAME"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bandColumn);
        HandLaidSheets cut;
        TElement cabinet;
        cabinet.SetNaziv("Donji");
        // The cabinet is handed to nothing but the board, so the expected TPENAME of "Donji" has
        // to be reached through the board.
        Tdaska* board = Tdaska::CreateDaska(&cabinet, 0, 0, 0, 720, 600, 18);
        TPodaciPovrsine data;
        data.Ime = "BL";
        data.TrakaNaziv[0] = "ABS";
        // The piece is 600 x 720 while its placed part is 720 x 600, which is what turned on the
        // sheet means here and why DFINALWIDTH is expected to be 720.
        Tpovrsina* piece = cut.list.Add1(600, 720, 1, data);
        piece->DaData->Daska = board;
        TCoCut& sheet = cut.Sheet(720, 600, piece);
        Tcd& placed = *sheet.First->item;
        placed.daska = board;
        placed.fRot = true;
        placed.Mirrored = c.mirrored;
        placed.xyswap = c.halfTurned;
        TPrintSourceList list;
        TOptimizationPart_Collector parts(&list, "OPTIPART");
        parts.FoptimizationPage = &sheet;
        // The 4 is the page number: it comes back in PAGAID and at the start of the part's picture
        // name.
        parts.Collect(0, 4);
        TfrxMyDataSet& table = *list.FindSource("OPTIPART")->frDataSet();
        ASSERT_EQ(table.RecordCount(), 2);
        table.SetRecNo(0);
        EXPECT_EQ(table.GetValue("CUTOFF"), false);
        EXPECT_EQ(table.GetValue("DNAME"), "BL");
        EXPECT_EQ(table.GetValue("TPENAME"), "Donji");
        // Band 0 moves to position 2 when turned, DEH1, and to position 3 when also mirrored,
        // DEH2, as in the TurnedEdgeOrder cases. The other three columns must stay empty.
        for (const char* column : {"DEW1NAME", "DEW2NAME", "DEH1NAME", "DEH2NAME"})
            EXPECT_EQ(table.GetValue(column), std::string(column) == c.bandColumn ? "ABS" : "") << column;
        EXPECT_EQ(table.GetValue("OPTIROTATED"), true);
        EXPECT_EQ(table.GetValue("CNCMIRRORRED"), c.mirrored);
        EXPECT_EQ(table.GetValue("CNCROT180"), c.halfTurned);
        EXPECT_EQ(table.GetValue("DFINALWIDTH").toDouble(), 720);
        EXPECT_EQ(table.GetValue("PAGAID"), 4);
        EXPECT_TRUE(table.GetDisplayText("PAGEIMG").endsWith("4_1O.svg"));
        table.SetRecNo(1);
        EXPECT_EQ(table.GetValue("CUTOFF"), true);
        EXPECT_EQ(table.GetValue("DQTY"), 1);
        // False in the second case too, where the part beside it is mirrored: the offcut's row
        // must not inherit the part's flags.
        EXPECT_EQ(table.GetValue("CNCMIRRORRED"), false);
        EXPECT_DOUBLE_EQ(table.GetValue("DWIDTH").toDouble(), 2800 - 720);
        EXPECT_EQ(table.GetValue("MATCODE"), "H18");
        EXPECT_TRUE(table.GetDisplayText("PAGEIMG").endsWith("R.svg"));
        EXPECT_TRUE(QFile::exists(table.GetDisplayText("PAGEIMG")));
    }
    ReportServices().SaveSheetThumbnail = saved;
    SetReportTempFolder({});
}

TEST(ReportCuttingTables, TimesAreWholeSecondsAsASpan)
{
    // 3725.4 s is 1 h, 2 min and 5.4 s, rounded down to 5, while 59.5 rounds up to a full minute.
    // From 86400 s on a day count goes in front with a dot, and negative times show as zero.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{3725.4, "01:02:05"}, {0, "00:00:00"}, {59.5, "00:01:00"}, {86401, "1.00:00:01"}, {-3, "00:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeSpanText(c.seconds), c.text) << c.seconds;
}

TEST(ReportCostingTables, HeadersDefineElevenTablesAndTheConnectingOneIsEmpty)
{
    TPrintSourceList list;
    TUtrosak takeoff(true);
    MakeCostingOperationHeaders(list, takeoff);
    const char* names[] = {"OPE_CUT", "OPE_EDG", "OPE_DRL", "OPE_MIL", "OPE_NUT", "OPE_GLU",
                           "OPE_CON", "OPE_MOU", "OPE_PAI", "OPE_OBR", "OPE_ALL"};
    ASSERT_EQ(list.Count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(list.Item(i).SourceName(), names[i]);
    EXPECT_EQ(list.FindSource("OPE_CON")->frDataSet()->ColCount(), 0);
    // Joined names pin both the order and the exact spelling of the columns, LENTGH here and
    // QTYRICE below included, so renaming or moving a field breaks these checks.
    EXPECT_EQ(list.FindSource("OPE_MIL")->frDataSet()->Fields().join(','),
              "ID,GRPNAME,NAME,TYPE,GRP,LENGTHPRICE,FIXPRICE,LENTGH,CALCULATED,PARTQTY,PARTPRICE");
    EXPECT_EQ(list.FindSource("OPE_OBR")->frDataSet()->Fields().join(','),
              "ID,GRPNAME,NAME,TYPE,GRP,LENGTHPRICE,FIXPRICE,LENTGH,CALCULATED,OBRQTY,QTYRICE");
    EXPECT_EQ(list.FindSource("OPE_ALL")->frDataSet()->Fields().join(','),
              "ID,GRPNAME,ITEMNAME,ITEMTYPE,ITEMGRP,CALCULATED,TIME");
    EXPECT_EQ(list.FindSource("OPE_PAI")->frDataSet()->ColCount(), 17);
    EXPECT_EQ(list.FindSource("OPE_DRL")->frDataSet()->ColCount(), 15);
    // The collector made by the header call is program-wide and would otherwise outlive the local
    // list and takeoff it was made for.
    ProgramCalcOperacijaCollector().reset();
}

TEST(ReportCostingTables, CostingFillsTheTablesOnceWhenCollected)
{
    TcalcGroupList& groups = GetCalcGroupList();
    TcalcGroup* group = groups.AddNewGroup();
    // The costing reads its operations from the program-wide group list, so the new group is made
    // the active one before the collector runs.
    groups.SetActiveGroup(group);
    auto* cutting = new TCalcCuting(&group->Children());
    group->Children().Add(cutting);
    cutting->SetName("Rezanje");
    TPrintSourceList list;
    TUtrosak takeoff(true);
    MakeCostingOperationHeaders(list, takeoff);
    TCalcOperacijaCollector& costing = *ProgramCalcOperacijaCollector();
    EXPECT_EQ(list.FindSource("OPE_CUT")->frDataSet()->RecordCount(), 0);  // headers only
    costing.Collect();
    // The second call must add nothing: the row counts below stay at 1.
    costing.Collect();
    TfrxMyDataSet& cut = *list.FindSource("OPE_CUT")->frDataSet();
    ASSERT_EQ(cut.RecordCount(), 1);
    EXPECT_EQ(cut.GetValue("NAME"), "Rezanje");
    // The one cutting operation shows up twice, once in its own table and once in the table of all
    // operations.
    EXPECT_EQ(list.FindSource("OPE_ALL")->frDataSet()->RecordCount(), 1);
    EXPECT_EQ(list.FindSource("OPE_CON")->frDataSet()->RecordCount(), 0);
    ProgramCalcOperacijaCollector().reset();
    // Empties the program-wide group list again, so the group added here does not reach later
    // tests.
    FreeCalcGroupList();
}

TEST(ReportCuttingTables, OptimisationRunsOnlyWhenCollectedAndOnce)
{
    int runs = 0;
    auto saved = ReportServices().RunOptimisation;
    // Counts the runs and hands back an optimisation without sheets, since the number of calls is
    // what matters here.
    ReportServices().RunOptimisation = [&runs](const TUtrosak&) {
        ++runs;
        return std::make_shared<TOptimizacija>();
    };
    TPrintSourceList list;
    TUtrosak takeoff(true);
    MakeCuttingSummaryHeaders(list, takeoff);
    // Defining the headers must not start the optimisation; that waits for the first Collect.
    EXPECT_EQ(runs, 0);
    ASSERT_NE(list.FindSource("OPTP"), nullptr);
    ProgramOptimizacijaCollector()->Collect();
    ProgramOptimizacijaCollector()->Collect();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ProgramOptimizacijaCollector()->Collected());
    ProgramOptimizacijaCollector().reset();
    // The stub holds a reference to the local run counter, so it has to be out of the hook before
    // the test returns.
    ReportServices().RunOptimisation = saved;
}

} // namespace
} // namespace kastro

#include "model/holder.h"

namespace kastro {
namespace {

// An optimisation whose sheets are laid out by hand.
struct HandOptimisation : TOptimizacija {
    // Stores bare pointers, so the HandLaidSheets object keeps ownership and must outlive the use
    // of this optimisation. A second call would append the same sheets again.
    void Sheets(HandLaidSheets& cut)
    {
        // The sheet list is refilled from the groups; here it is the hand-laid one.
        auto& sheets = const_cast<std::vector<TCoCut*>&>(CoCutList());
        for (const auto& sheet : cut.sheets)
            sheets.push_back(sheet.get());
    }
};

TEST(ReportCuttingTables, CuttingPlanNumbersSheetsAndListsTheirPartsAndProjects)
{
    QTemporaryDir folder;
    SetReportTempFolder(folder.path());
    auto saved = ReportServices().SaveSheetPicture;
    ReportServices().SaveSheetPicture = [](const TCoCut&, const QString& file) {
        return QFile(file).open(QIODevice::WriteOnly);
    };
    HandLaidSheets cut;
    cut.Sheet(1000, 2070);
    cut.Sheet(500, 2070);
    // Declared after cut, and therefore destroyed before the sheets it points to.
    HandOptimisation optimisation;
    optimisation.Sheets(cut);
    TElementHolder project(nullptr);
    TPrintSourceList list;
    TOptimization_Collector plan(&list, &optimisation, {&project});
    plan.Collect(0, -1);
    TfrxMyDataSet& pages = *list.FindSource("OPTPAGE")->frDataSet();
    ASSERT_EQ(pages.RecordCount(), 2);
    // The second row stands for the second sheet: page 2, the picture OPage_2.svg and a used area
    // of 500 x 2070 mm, or 1.035 square metres.
    pages.SetRecNo(1);
    EXPECT_EQ(pages.GetValue("PAGEID"), 2);
    EXPECT_EQ(pages.GetDisplayText("IMG"), folder.path() + "/OPage_2.svg");
    EXPECT_DOUBLE_EQ(pages.GetValue("USEDSU").toDouble(), 500 * 2070 / 1e6);
    // Parts without a piece are left out; each sheet's free cell is an offcut.
    TfrxMyDataSet& parts = *list.FindSource("OPTIPART")->frDataSet();
    QStringList pageIds;
    // Cells are read by row and column index here, so the table's current record plays no part.
    for (int row = 0; row < parts.RecordCount(); ++row)
        pageIds << parts.getCell(row, parts.FieldIndex("PAGAID"))->Value.toString();
    EXPECT_EQ(pageIds, (QStringList{"1", "2"}));
    EXPECT_EQ(list.FindSource("PROJECTS")->frDataSet()->RecordCount(), 1);
    ReportServices().SaveSheetPicture = saved;
    SetReportTempFolder({});
}

TEST(ReportCuttingTables, ProjectPrintFillsTheSheetsOfItsOneRunOnlyForACuttingPlan)
{
    QTemporaryDir folder;
    SetReportTempFolder(folder.path());
    auto savedPicture = ReportServices().SaveSheetPicture;
    int pictures = 0;
    ReportServices().SaveSheetPicture = [&pictures](const TCoCut&, const QString& file) {
        ++pictures;
        return QFile(file).open(QIODevice::WriteOnly);
    };
    HandLaidSheets cut;
    cut.Sheet(1000, 2070);
    cut.Sheet(500, 2070);
    auto savedRun = ReportServices().RunOptimisation;
    int runs = 0;
    // The stub wraps the same two hand-laid sheets on each call and counts the calls, so a second
    // optimisation would show in runs.
    ReportServices().RunOptimisation = [&](const TUtrosak&) {
        ++runs;
        auto optimisation = std::make_shared<HandOptimisation>();
        optimisation->Sheets(cut);
        return optimisation;
    };
    TPrintSourceList list;
    TUtrosak takeoff(true);
    MakeCuttingSummaryHeaders(list, takeoff);
    TfrxMyDataSet& pages = *list.FindSource("OPTPAGE")->frDataSet();
    TfrxMyDataSet& parts = *list.FindSource("OPTIPART")->frDataSet();
    EXPECT_EQ(pages.RecordCount(), 0);  // defined before the window opens
    // The summary alone draws no sheet.
    ProgramOptimizacijaCollector()->Collect();
    EXPECT_EQ(list.FindSource("OPTP")->frDataSet()->RecordCount(), 1);
    EXPECT_EQ(pages.RecordCount(), 0);
    EXPECT_EQ(pictures, 0);
    // A cutting plan gets each sheet of the same run, once however often it is prepared.
    for (int preparation = 0; preparation < 2; ++preparation)
        ProgramOptimizacijaCollector()->Collect(true);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(pages.RecordCount(), 2);
    EXPECT_EQ(parts.RecordCount(), 2);  // the two sheets' offcuts
    EXPECT_EQ(pictures, 2);
    EXPECT_EQ(list.FindSource("OPTP")->frDataSet()->RecordCount(), 1);
    // Dropped first, while cut still exists, because the optimisation of this run points into its
    // sheets.
    ProgramOptimizacijaCollector().reset();
    ReportServices().RunOptimisation = savedRun;
    ReportServices().SaveSheetPicture = savedPicture;
    SetReportTempFolder({});
}

} // namespace
} // namespace kastro

#include "catalogues/materijal.h"
#include "foundation/useralerts.h"

namespace kastro {
namespace {

// A 2800 x 2070 sheet without grain and 10 mm trim margins all round, optimised for real.
TEST(ReportCuttingTables, PiecesNoSheetTakesAreListedWithWhyAndTheUsableSheet)
{
    std::vector<std::string> messages;
    // The handler refers to the local vector, which is why it is taken out again at the end of the
    // test.
    SetMessageHandler([&messages](const std::string& m) { messages.push_back(m); });
    TMatTex material{""};
    material.Materijal().Naziv = "Antracit";
    TOptimizationSetup& trim = *material.Materijal().GetOptimizationSetup();
    trim.Active = true;
    // Ten millimetres off every side leaves 2780 x 2050 of the 2800 x 2070 sheet, the values
    // expected in USABLEH and USABLEW.
    trim.Obrubx = trim.Obruby = trim.ObrubW = trim.ObrubH = 10;
    TpovList list(&material, false, 18);
    list.sirina = 2070;
    list.duzina = 2800;
    TPodaciPovrsine data;
    // The cases sit on either side of each limit. 2900 exceeds the raw 2800; 2799.6 is within 2800
    // but over the trimmed 2780; a width of 0 gives no usable size. The reason of the placed case
    // is not read.
    struct Case {
        const char* name;
        float x, y;
        int count;
        bool placed;
        TLeftOutReason reason;
    } cases[] = {
        {"Bok", 560, 720, 2, true, {}},
        {"Cokla", 50, 2900, 1, false, TLeftOutReason::LargerThanSheet},
        {"Cokla duga", 50, 2799.6f, 3, false, TLeftOutReason::LargerThanTrimmedSheet},
        {"Prazan", 0, 100, 1, false, TLeftOutReason::NoUsableSize},
    };
    for (const Case& c : cases) {
        // One data object is refilled for each piece, so the lookup by name further down needs
        // Add1 to have taken the name by the time it returns.
        data.Ime = c.name;
        list.Add1(c.x, c.y, c.count, data);
    }
    TOptimizacija optimisation;
    optimisation.UseWorkBudget(1000);
    optimisation.PrepareSingleMat(&list);
    optimisation.StartOptimizacija();
    TPrintSourceList tables;
    TOptimizationLeftOut_Collector leftOut(&tables);
    leftOut.foptimizacija = &optimisation;
    leftOut.Collect(0, -1);
    TfrxMyDataSet& table = *tables.FindSource("OPTOUT")->frDataSet();
    // Maps each name to its row, which keeps the checks independent of the order in which the
    // pieces are listed.
    std::map<QString, int> row;
    for (int r = 0; r < table.RecordCount(); ++r)
        row[table.getCell(r, table.FieldIndex("DNAME"))->Value.toString()] = r;
    EXPECT_EQ(int(row.size()), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the cell lookup: row[c.name] on a missing name would insert row 0 and
        // compare another piece's values.
        ASSERT_EQ(row.count(c.name), c.placed ? 0u : 1u);
        if (c.placed)
            continue;
        const auto cell = [&](const char* column) { return table.getCell(row[c.name], table.FieldIndex(column))->Value; };
        EXPECT_EQ(cell("REASON").toInt(), int(c.reason));
        // Identical pieces share a row, so "Cokla duga" is one row with a quantity of 3.
        EXPECT_EQ(cell("DQTY").toInt(), c.count);
        EXPECT_FLOAT_EQ(cell("DHEIGHT").toFloat(), c.y);
        // True just for the piece over the raw sheet size. One that fails because of the trim
        // margins has its own reason but leaves this flag false.
        EXPECT_EQ(cell("DTOBIG").toBool(), c.reason == TLeftOutReason::LargerThanSheet);
        EXPECT_EQ(cell("MATNAME").toString(), "Antracit");
        EXPECT_EQ(cell("USABLEH").toDouble(), 2780);
        EXPECT_EQ(cell("USABLEW").toDouble(), 2050);
        EXPECT_EQ(cell("MATH").toDouble(), 2800);
    }
    SetMessageHandler({});
}

} // namespace
} // namespace kastro
