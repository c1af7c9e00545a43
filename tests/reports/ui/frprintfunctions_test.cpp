/*
 * Checks the functions that report scripts can call on the run's tables, and the begin event that
 * collects costing and cutting data when a template's table names ask for it. The function tests
 * fill a table by hand, then prepare a small inline template; the same list supplies both the data
 * sets by name and the prepare options. The begin event test works on program-wide collectors
 * instead, so its calls build on one another and it clears them before it ends.
 */
#include "reports/ui/frprintfunctions.h"

#include "costing/calcgroups.h"
#include "costing/takeoff.h"
#include "model/daska.h"
#include "model/element.h"
#include "reports/cuttingcollectors.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/operationcollectors.h"
#include "reports/printsources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A table of the run with its columns and rows of plain values.
TfrxMyDataSet& AddFunctionTable(TPrintSourceList& list, const char* name, std::initializer_list<TReportColumn> columns,
                                std::initializer_list<std::initializer_list<QVariant>> rows)
{
    // The list takes ownership of the source, so the returned table must not be used once the list
    // is gone.
    TPrintSource& source = list.Add(std::make_unique<TPrintSource>(nullptr, MakeDataSet<TfrxMyDataSet>, QString::fromLatin1(name)));
    for (const TReportColumn& column : columns)
        source.AddField(QString::fromLatin1(column.Name), column.Type);
    // Cells are filled by position, so each row must follow the column order, and the columns must
    // exist first: {3, "Top", 600} gives ID 3, NAME "Top" and LEN 600.
    for (const auto& values : rows)
        SetRowCells(*source.frDataSet(), source.frDataSet()->AddNewRow(), values);
    source.Restart();
    return *source.frDataSet();
}

TEST(ReportFunctions, DeclaredInTheirCategoryWithTheirTexts)
{
    TPrintSourceList list;
    const std::vector<TfrxUserFunction> functions = KastroReportFunctions(list);
    // This stops the test on a wrong count, because the entries 0 to 2 are read by index below.
    ASSERT_EQ(functions.size(), 3u);
    for (const TfrxUserFunction& function : functions)
        EXPECT_EQ(function.Category, "Kastro functions");
    EXPECT_EQ(functions[0].Declaration, "function VariableValue(DataB: String; VarName: string): extended");
    // The texts are compared exactly, so the leading blank in each description counts, as does the
    // trailing one of DataGet.
    EXPECT_EQ(functions[0].Description, " Returns Value of variable from element");
    EXPECT_EQ(functions[1].Declaration, "function DataSort(DataB: String; IndexFields: string): boolean");
    EXPECT_EQ(functions[1].Description, " Sorts table");
    EXPECT_EQ(functions[2].Declaration, "function DataGet(DataB: String; ID: integer; Field: string): variant");
    EXPECT_EQ(functions[2].Description, " Returns value of \"Field\" from Table \"DataB\" ");
}

TEST(ReportFunctions, DataGetDataSortAndVariableValueInATemplate)
{
    TPrintSourceList list;
    // The rows are in neither ID nor name order, so a sort that does nothing or a lookup by
    // position would show in the output.
    TfrxMyDataSet& parts = AddFunctionTable(list, "PARTS", {{"ID", mftNumber}, {"NAME", mftString}, {"LEN", mftNumber}},
                                            {{3, "Top", 600}, {1, "Side", 720.5}, {2, "Back", 700}});
    TElement cabinet(nullptr);
    cabinet.Initialize(0, 0, 0, 720, 600, 560, 18);
    cabinet.AddNewVar("SIRINA=600");
    Tdaska board;
    // These are row numbers before the sort: "Top" gets the board, "Side" the element, and "Back"
    // stays without a source object.
    parts.Row(0).Source = &board;
    parts.Row(1).Source = &cabinet;
    // The script sorts before the bands print. Its second call names a table that is not in the
    // list and must leave the run going.
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report>
        <Script>begin DataSort('PARTS', 'NAME'); DataSort('NOPE', 'X'); end.</Script>
        <Page>
          <MasterData Height="5" DataSet="PARTS"><Text>[PARTS."NAME"] [VariableValue('PARTS', 'SIRINA')]</Text></MasterData>
          <Summary Height="5"><Text>[DataGet('PARTS', 1, 'LEN')]|[DataGet('PARTS', 9, 'LEN')]|[DataGet('PARTS', 1, 'NONE')]|[DataGet('NOPE', 1, 'LEN')]|[VariableValue('PARTS', 'SIRINA')]</Text></Summary>
        </Page></Report>)", QStringLiteral("functions.fr3"));
    const TfrxPreparedPages pages = PrepareReport(
        report, [&](const QString& name) -> TfrxDataSet* { return list.FindSource(name) ? list.FindSource(name)->frDataSet() : nullptr; },
        ReportPrepareOptions(list));
    // In the summary, ID 1 gives the LEN of "Side", 720.5. An absent ID, field or table each gives
    // empty text, which leaves the four bars side by side.
    QStringList texts;
    for (const TfrxPreparedObject& object : pages.at(0).Objects)
        texts << object.Text;
    // Sorted by name; only the row made from an element has the variable, a board's gives 0.
    EXPECT_EQ(texts, (QStringList{"Back 0", "Side 600", "Top 0", "720.5||||0"}));
}

TEST(ReportBeginEvent, CostingAndCuttingRunOnlyForTemplatesUsingTheirTables)
{
    // The costing fills its tables for the active costing group.
    TcalcGroupList& groups = GetCalcGroupList();
    groups.SetActiveGroup(groups.AddNewGroup());
    TPrintSourceList list;
    TUtrosak takeoff(true);
    MakeCostingOperationHeaders(list, takeoff);
    MakeCuttingSummaryHeaders(list, takeoff);
    ASSERT_TRUE(ProgramCalcOperacijaCollector() && ProgramOptimizacijaCollector());
    // None of these names starts a collection, not even OPTIPART when it comes without OPTPAGE.
    ReportBeginDoc(list, {"PARTS", "PROJECTS", "OPTIPART"});
    EXPECT_FALSE(ProgramCalcOperacijaCollector()->Collected());
    EXPECT_FALSE(ProgramOptimizacijaCollector()->Collected());
    ReportBeginDoc(list, {"PARTS", "OPE_CUT"});
    EXPECT_TRUE(ProgramCalcOperacijaCollector()->Collected());
    EXPECT_FALSE(ProgramOptimizacijaCollector()->Collected());
    ReportBeginDoc(list, {"OPTP"});
    EXPECT_TRUE(ProgramOptimizacijaCollector()->Collected());
    // OPTP alone brings the cutting summary but not the sheets.
    EXPECT_FALSE(ProgramOptimizacijaCollector()->SheetsCollected());
    // A cutting plan's sheets come with the template that shows them.
    ReportBeginDoc(list, {"OPTPAGE", "OPTIPART"});
    // The collector had already run for OPTP, so a later event can still add the sheets.
    EXPECT_TRUE(ProgramOptimizacijaCollector()->SheetsCollected());
    // The collectors outlive this test while the list and takeoff they were set up with are local,
    // so they are dropped here.
    ProgramCalcOperacijaCollector().reset();
    ProgramOptimizacijaCollector().reset();
    FreeCalcGroupList();
    // Without the program-wide collectors nothing runs and nothing fails.
    ReportBeginDoc(list, {"OPE_ALL", "OPTP"});
}

} // namespace
} // namespace kastro
