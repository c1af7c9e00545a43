/*
 * Prepares small report templates against tables built from literal rows and checks the pages that
 * come out. The usual path is the same throughout: tables are registered under the names the
 * template uses, ReadReportTemplate parses a literal, and PrepareReport resolves data sets through
 * tables.Lookup(). Pages are flattened to their texts in placement order, so one expected list
 * fixes both content and sequence; some checks compare positions in millimetres instead. The
 * registry holds addresses of the test's own tables, so these must outlive the PrepareReport call.
 * Fault tests expect an EfrxTemplateError that carries the template line.
 */
#include "reports/engine/enginetesttables.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// The texts of a page in the order they were placed.
QStringList PreparedTexts(const TfrxPreparedPage& page)
{
    QStringList texts;
    for (const TfrxPreparedObject& object : page.Objects)
        if (object.Kind == TfrxObjectKind::Text)
            texts << object.Text;
    return texts;
}

// With no Filter, a detail row belongs to the master row whose ID equals its PARENTID. Master 2
// (Top) takes edges 10 and 12 in table order, master 1 takes edge 11, and Shelf has none and
// prints alone. Edge 13 points at parent 9, which does not exist, so "lost" must appear nowhere.
// The detail text also reads the current master row, and "name" in small letters must find NAME.
TEST(FrxPreparer, DetailRowsFollowTheirMasterRowByParentId)
{
    EngineTestTable parts({"ID", "NAME"}, {{1, "Side"}, {2, "Top"}, {3, "Shelf"}});
    EngineTestTable edges({"ID", "PARENTID", "CODE"}, {{10, 2, "ABS 2"}, {11, 1, "ABS 1"}, {12, 2, "PVC"}, {13, 9, "lost"}});
    EngineTestTables tables{{{"PARTS", &parts}, {"EDGE", &edges}}};
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report><Page>
        <MasterData Height="6" DataSet="PARTS"><Text Left="2" Top="1" Width="50" Height="4">[PARTS."NAME"]</Text></MasterData>
        <DetailData Height="5" DataSet="EDGE"><Text Width="50" Height="4">- [EDGE."CODE"] of [PARTS."name"]</Text></DetailData>
      </Page></Report>)", QStringLiteral("parts.fr3"));
    const TfrxPreparedPages pages = PrepareReport(report, tables.Lookup());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(PreparedTexts(pages[0]),
              (QStringList{"Side", "- ABS 1 of Side", "Top", "- ABS 2 of Top", "- PVC of Top", "Shelf"}));
    // Bands stack from the top margin; objects keep their place in the band.
    EXPECT_EQ(pages[0].Objects[0].Bounds, QRectF(12, 11, 50, 4));
    // The detail band starts at 10 + 6 = 16, directly under the 6 mm master band, and its text
    // sets neither Left nor Top.
    EXPECT_EQ(pages[0].Objects[1].Bounds, QRectF(10, 16, 50, 4));
    // Objects[2] is the text "Top": margin 10, master band 6, one edge band 5 and its own offset
    // of 1 give 22.
    EXPECT_EQ(pages[0].Objects[2].Bounds.top(), 10 + 6 + 5 + 1);
}

// A Filter replaces the ID and PARENTID link: neither table has those fields, so falling back to
// the link would fail. The parts are stored out of sheet order, and "rest" matches sheet 1 but
// drops out because its CUTOFF is true. Without StartNewPage the first two sheets would share a
// page: 10 + 100 + 10 mm plus 100 + 5 mm is 225 of the 272 mm above the footer. Three pages
// therefore show the attribute at work.
TEST(FrxPreparer, FilteredDetailsFollowTheirMasterRowAndEachMasterRowStartsAPage)
{
    EngineTestTable sheets({"PAGEID", "MAT"}, {{1, "Oak"}, {2, "Oak"}, {3, "White"}});
    EngineTestTable parts({"PAGAID", "NAME", "CUTOFF"},
                          {{2, "Door", false}, {1, "Side", false}, {1, "rest", true}, {3, "Top", false}, {1, "Back", false}});
    EngineTestTables tables{{{"SHEETS", &sheets}, {"PARTS", &parts}}};
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report><Page>
        <ReportTitle Height="10"><Text>Plan</Text></ReportTitle>
        <MasterData Height="100" DataSet="SHEETS" StartNewPage="True"><Text>Sheet [SHEETS."PAGEID"]</Text></MasterData>
        <DetailData Height="5" DataSet="PARTS" Filter='(PARTS."PAGAID" = SHEETS."PAGEID") and not PARTS."CUTOFF"'>
          <Text>[PARTS."NAME"]</Text></DetailData>
        <PageFooter Height="5"><Text>[Page#]</Text></PageFooter>
      </Page></Report>)", QStringLiteral("plan.fr3"));
    const TfrxPreparedPages pages = PrepareReport(report, tables.Lookup());
    ASSERT_EQ(pages.size(), 3u);
    // The title has already used part of page 1, yet the first master row must not start a page of
    // its own; the break applies from the second row on.
    EXPECT_EQ(PreparedTexts(pages[0]), (QStringList{"Plan", "Sheet 1", "Side", "Back", "1"}));
    EXPECT_EQ(PreparedTexts(pages[1]), (QStringList{"Sheet 2", "Door", "2"}));
    EXPECT_EQ(PreparedTexts(pages[2]), (QStringList{"Sheet 3", "Top", "3"}));
    // A band at the top of its page stays there: no empty page before it.
    EXPECT_EQ(pages[1].Objects[0].Bounds.top(), 10);
}

// The range takes zero-based row numbers with both ends included, so 1 to 2 leaves b and c. A walk
// from the table's real first row would print "a", and one to its real end would print "d".
TEST(FrxPreparer, WalksOnlyTheTablesCurrentRange)
{
    EngineTestTable parts({"NAME"}, {{"a"}, {"b"}, {"c"}, {"d"}});
    parts.SetRange(1, 2);
    EngineTestTables tables{{{"PARTS", &parts}}};
    const TfrxReportTemplate report = ReadReportTemplate(
        R"(<Report><Page><MasterData Height="5" DataSet="PARTS"><Text>[PARTS."NAME"]</Text></MasterData></Page></Report>)",
        QStringLiteral("range.fr3"));
    EXPECT_EQ(PreparedTexts(PrepareReport(report, tables.Lookup()).at(0)), (QStringList{"b", "c"}));
}

// The 120 rows split into 46, 50 and 24; the last 24 take 120 mm, so the 8 mm summary still fits
// on page 3. The title prints above the page header and on page 1 alone. "Page 1 of 3" needs a
// total that is settled only once the last page is laid out, so the first footer cannot be final
// when its page ends.
TEST(FrxPreparer, BreaksPagesWithHeadersFootersTitleAndSummary)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 120; ++i)
        rows.push_back({QStringLiteral("P%1").arg(i)});
    EngineTestTable parts({"NAME"}, rows);
    EngineTestTables tables{{{"PARTS", &parts}}};
    // 277 mm inside the margins: 20 title (first page only), 10 header, 5 column
    // header and 12 footer leave 230 mm (46 rows) on page 1 and 250 mm (50 rows) after.
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report><Page>
        <ReportTitle Height="20"><Text>Title</Text></ReportTitle>
        <PageHeader Height="10"><Text>Header [Page#]</Text></PageHeader>
        <ColumnHeader Height="5"><Text>Name</Text></ColumnHeader>
        <MasterData Height="5" DataSet="PARTS"><Text>[PARTS."NAME"]</Text></MasterData>
        <Summary Height="8"><Text>End</Text></Summary>
        <PageFooter Height="12"><Text Top="2">Page [Page#] of [TotalPages#]</Text></PageFooter>
      </Page></Report>)", QStringLiteral("pages.fr3"));
    const TfrxPreparedPages pages = PrepareReport(report, tables.Lookup());
    ASSERT_EQ(pages.size(), 3u);
    const QStringList first = PreparedTexts(pages[0]);
    EXPECT_EQ(first.mid(0, 4), (QStringList{"Title", "Header 1", "Name", "P1"}));
    EXPECT_EQ(first.mid(first.size() - 2), (QStringList{"P46", "Page 1 of 3"}));
    const QStringList second = PreparedTexts(pages[1]);
    EXPECT_EQ(second.mid(0, 3), (QStringList{"Header 2", "Name", "P47"}));
    EXPECT_EQ(second.mid(second.size() - 2), (QStringList{"P96", "Page 2 of 3"}));
    const QStringList last = PreparedTexts(pages[2]);
    EXPECT_EQ(last.mid(last.size() - 3), (QStringList{"P120", "End", "Page 3 of 3"}));
    for (const TfrxPreparedPage& page : pages) {
        // The footer sits on the bottom margin; no band runs into it.
        const TfrxPreparedObject& footer = page.Objects.back();
        EXPECT_EQ(footer.Bounds.top(), 297 - 10 - 12 + 2);
        // The footer is the last object of each page, so the loop stops one short of it. The 5 is
        // the row height. On page 1 the last row starts at 10 + 35 + 45 * 5 = 270 and ends at 275,
        // exactly the limit, so one row too many would fail here.
        for (std::size_t i = 0; i + 1 < page.Objects.size(); ++i)
            EXPECT_LE(page.Objects[i].Bounds.top() + 5, 297 - 10 - 12);
    }
}

TEST(FrxPreparer, FaultsNameTemplateAndObjectLine)
{
    EngineTestTable parts({"ID", "NAME"}, {{1, "Side"}});
    EngineTestTable plain({"CODE"}, {{"x"}});
    EngineTestTables tables{{{"PARTS", &parts}, {"PLAIN", &plain}}};
    struct Case {
        const char* page;
        int line;
        const char* cause;
    };
    const Case cases[] = {
        {"<MasterData DataSet=\"NOPE\"/>", 2, "unknown data set NOPE"},
        {"<Summary>\n<Text>[NOPE.\"X\"]</Text></Summary>", 3, "unknown data set NOPE"},
        {"<Summary>\n<Text>[PARTS.\"COLOR\"]</Text></Summary>", 3, "data set PARTS has no field COLOR"},
        {"<Summary>\n<Text>[1 +]</Text></Summary>", 3, "cannot work out [1 +]"},
        {"<Summary>\n<Text>[Round(PARTS.\"ID\") div 0]</Text></Summary>", 3, "Division by zero"},
        {"<Summary>\n<Text>[SUM()]</Text></Summary>", 3, "SUM needs the expression"},
        {"<Summary>\n<Text>[NOPE.\"X\" + 1]</Text></Summary>", 3, "unknown data set NOPE"},
        {"<MasterData DataSet=\"PARTS\"/>\n<DetailData DataSet=\"PLAIN\"/>", 3, "data set PLAIN has no field PARENTID"},
        {"<MasterData DataSet=\"PLAIN\"/>\n<DetailData DataSet=\"PARTS\"/>", 2, "data set PLAIN has no field ID"},
        {"<MasterData Height=\"300\" DataSet=\"PARTS\"/>", 2, "does not fit on an empty page"},
        {"<PageHeader Height=\"200\"/>\n<PageFooter Height=\"100\"/>", 2, "header bands leave no room"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Reading stays outside the try block. These templates must parse, so an error thrown here
        // fails the test instead of passing for a fault of the preparer.
        const TfrxReportTemplate report =
            ReadReportTemplate(QByteArray("<Report><Page>\n") + c.page + "</Page></Report>", QStringLiteral("run.fr3"));
        try {
            PrepareReport(report, tables.Lookup());
            ADD_FAILURE() << "prepared without an error";
        } catch (const EfrxTemplateError& error) {
            EXPECT_EQ(error.Position().Line, c.line);
            EXPECT_THAT(error.what(), ::testing::StartsWith("run.fr3, line "));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.cause));
        }
    }
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// Runs through all pages in order, so a test can search for a text without knowing where the page
// breaks fall.
QStringList ExpressionTexts(const TfrxPreparedPages& pages)
{
    QStringList texts;
    for (const TfrxPreparedPage& page : pages)
        for (const TfrxPreparedObject& object : page.Objects)
            if (object.Kind == TfrxObjectKind::Text)
                texts << object.Text;
    return texts;
}

// Evaluates bracketed expressions with fields, built-in functions and the template's own code. "4
// 7" needs both the declared function, Twice(Round(2)), and the main block, which must have set
// Counter to 7 before any text is worked out. A numeric Format applied to a string leaves it
// alone, so "Side" stays "Side". Adding 1 to a date moves it one day, from 04.03.2026 to
// 05.03.2026.
TEST(FrxPreparerScript, ExpressionsTemplateCodeAndDisplayFormats)
{
    EngineTestTable parts({"ID", "NAME", "LENGTH", "QTY", "MADE"},
                          {{1, "Side", 1234.5, 2, QDateTime(QDate(2026, 3, 4), QTime(0, 0))}});
    EngineTestTables tables{{{"PARTS", &parts}}};
    struct Case {
        const char* text;
        const char* attributes;
        const char* expected;
    };
    const Case cases[] = {
        {R"([PARTS."LENGTH" * PARTS."QTY"])", "", "2469"},
        {R"([PARTS."LENGTH" / 4])", "", "308.625"},
        {R"([UpperCase(PARTS."NAME") + '!'] x)", "", "SIDE! x"},
        {R"([Twice(Round(PARTS."QTY"))] [Counter])", "", "4 7"},
        {R"([PARTS."QTY" > 1])", "", "True"},
        {R"([PARTS."LENGTH"])", R"(Format="#,##0.00")", "1,234.50"},
        {R"([PARTS."LENGTH" * 1000] mm)", R"(Format="#,##0")", "1,234,500 mm"},
        {R"([PARTS."NAME"])", R"(Format="0.0")", "Side"},
        {R"([PARTS."MADE"])", R"(Format="dd.mm.yyyy" FormatKind="DateTime")", "04.03.2026"},
        {R"([PARTS."MADE" + 1])", R"(Format="dd.mm.yyyy" FormatKind="DateTime")", "05.03.2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The expression is escaped because its quotes and ">" sit in XML text, while the
        // attributes go in raw since they are markup. Both are passed to a single arg call, which
        // fills %1 and %2 in one pass and does not scan inserted text for place markers.
        const TfrxReportTemplate report = ReadReportTemplate(QStringLiteral(R"(<Report>
            <Script>var Counter: Integer;
              function Twice(X: Integer): Integer; begin Result := X * 2; end;
            begin Counter := 7; end.</Script>
            <Page><MasterData Height="5" DataSet="PARTS"><Text %1>%2</Text></MasterData></Page></Report>)")
                                                                 .arg(QString::fromUtf8(c.attributes), QString::fromUtf8(c.text).toHtmlEscaped())
                                                                 .toUtf8(),
                                                             QStringLiteral("expr.fr3"));
        EXPECT_EQ(ExpressionTexts(PrepareReport(report, tables.Lookup())), QStringList{QString::fromUtf8(c.expected)});
    }
}

// Totals cover the span of the band that prints them: group, page or whole report. SUM and COUNT
// over PARTS take each master row once, however many edges it has, so Oak counts 10 although row 2
// prints two edge rows. Its edge sum is 100 + 50 = 150, and Birch gets 7 through row 30. The 70
// bands of 5 mm need 350 mm, hence two pages.
TEST(FrxPreparerScript, GroupsWithFootersAndTotalsPerGroupPageAndReport)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= 60; ++i)
        rows.push_back({i, i <= 10 ? "Oak" : i <= 25 ? "Pine" : "Birch", i % 3 + 1});
    EngineTestTable parts({"ID", "MATERIAL", "QTY"}, rows);
    EngineTestTable edges({"ID", "PARENTID", "LEN"}, {{1, 2, 100}, {2, 2, 50}, {3, 30, 7}});
    EngineTestTables tables{{{"PARTS", &parts}, {"EDGE", &edges}}};
    // 277 mm: a 10 mm page footer leaves 267 mm, 53 rows of 5 mm with no groups.
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report><Page>
        <GroupHeader Height="5" Condition='PARTS."MATERIAL"'><Text>== [PARTS."MATERIAL"]</Text></GroupHeader>
        <MasterData Height="5" DataSet="PARTS"><Text>[PARTS."ID"]</Text></MasterData>
        <DetailData Height="5" DataSet="EDGE"><Text>edge [EDGE."LEN"]</Text></DetailData>
        <GroupFooter Height="5"><Text>[PARTS."MATERIAL"]: [SUM(PARTS."QTY")] in [COUNT()], edges [SUM(EDGE."LEN")]</Text></GroupFooter>
        <Summary Height="5"><Text>all [SUM(PARTS."QTY")] in [COUNT()] rows</Text></Summary>
        <PageFooter Height="10"><Text>page [SUM(PARTS."QTY")]</Text></PageFooter>
      </Page></Report>)", QStringLiteral("groups.fr3"));
    const TfrxPreparedPages pages = PrepareReport(report, tables.Lookup());
    const QStringList texts = ExpressionTexts(pages);
    // Repeats the QTY formula of the rows, whose values cycle 2, 3, 1. For rows 1 to 10 that is
    // three cycles of 6 plus 2, so Oak totals 20; all 60 rows give 120.
    auto quantity = [](int from, int to) {
        int sum = 0;
        for (int i = from; i <= to; ++i)
            sum += i % 3 + 1;
        return sum;
    };
    EXPECT_EQ(texts.mid(0, 6), (QStringList{"== Oak", "1", "2", "edge 100", "edge 50", "3"}));
    EXPECT_TRUE(texts.contains(QStringLiteral("Oak: %1 in 10, edges 150").arg(quantity(1, 10))));
    // indexOf matches whole strings, so "10" finds row 10 and not "edge 100". The footer must come
    // straight after its group's last row and still name Oak, before the Pine header.
    EXPECT_EQ(texts.at(texts.indexOf("10") + 1), QStringLiteral("Oak: %1 in 10, edges 150").arg(quantity(1, 10)));
    EXPECT_EQ(texts.at(texts.indexOf("10") + 2), QStringLiteral("== Pine"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Birch: %1 in 35, edges 7").arg(quantity(26, 60))));
    EXPECT_TRUE(texts.contains(QStringLiteral("all %1 in 60 rows").arg(quantity(1, 60))));
    // Each page footer adds up the rows of its own page.
    ASSERT_EQ(pages.size(), 2u);
    // Only master rows print a bare number, so toInt picks them out and skips headings, edges and
    // totals. Reading the ids back from the page spares the test from assuming where the break
    // falls.
    int firstPageQuantity = 0;
    for (const TfrxPreparedObject& object : pages[0].Objects) {
        bool isRow = false;
        const int id = object.Text.toInt(&isRow);
        if (isRow)
            firstPageQuantity += id % 3 + 1;
    }
    EXPECT_EQ(ExpressionTexts({pages[0]}).last(), QStringLiteral("page %1").arg(firstPageQuantity));
    // The second page must hold exactly the rest of the 120, which fails if the page total is not
    // reset or if a row at the break is counted twice or missed.
    EXPECT_EQ(ExpressionTexts({pages[1]}).last(), QStringLiteral("page %1").arg(quantity(1, 60) - firstPageQuantity));
}

// OPE_COST is named nowhere but in the summary's expression, yet BeginDoc must be told about it.
// The table is empty, and COUNT with a field counts the rows of that field's table, so the summary
// prints 0 although PARTS has two rows.
TEST(FrxPreparerScript, BeginEventSeesUsedTablesAndProgramFunctionsRun)
{
    EngineTestTable parts({"ID", "NAME"}, {{1, "Side"}, {2, "Top"}});
    EngineTestTable costs({"ID", "PRICE"}, {});
    EngineTestTables tables{{{"PARTS", &parts}, {"OPE_COST", &costs}}};
    QStringList seen;
    TfrxPrepareOptions options;
    options.BeginDoc = [&](const QStringList& used) { seen = used; };
    // The declaration string gives the name and signature that expressions call; the lambda reads
    // argument 0 and hands its result back through the call object.
    options.Functions.push_back({QStringLiteral("Kastro functions"), QStringLiteral("function Shout(S: string): string"),
                                 QStringLiteral(" Shouts"), [](script::NativeCall& c) { c.ReturnStr(c.Str(0) + "!"); }});
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report><Page>
        <MasterData Height="5" DataSet="PARTS"><Text>[Shout(PARTS."NAME")]</Text></MasterData>
        <Summary Height="5"><Text>[COUNT(OPE_COST."ID")]</Text></Summary>
      </Page></Report>)", QStringLiteral("functions.fr3"));
    EXPECT_EQ(ExpressionTexts(PrepareReport(report, tables.Lookup(), options)), (QStringList{"Side!", "Top!", "0"}));
    EXPECT_EQ(seen, (QStringList{"PARTS", "OPE_COST"}));
}

TEST(FrxPreparerScript, TemplateCodeFaultsNameTheirTemplateLine)
{
    EngineTestTables tables;
    const struct {
        const char* script;
        int line;
        const char* cause;
    } cases[] = {
        {"\nvar X: Integer;\nbegin\n  X := 'text';\nend.", 5, "template code"},
        {"\nprocedure P; begin end;\nbegin\n  X := 1;\nend.", 5, "template code"},
        {"\nvar X: Integer;\nbegin\n  X := 0;\n  X := 10 div X;\nend.", 6, "Division by zero"},
        {"\nbegin\n  while True do\n    ;\nend.", 4, "Step budget exhausted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const TfrxReportTemplate report = ReadReportTemplate(
            QByteArray("<Report>\n<Script>") + c.script + "</Script><Page/></Report>", QStringLiteral("code.fr3"));
        try {
            PrepareReport(report, tables.Lookup());
            ADD_FAILURE() << "prepared without an error";
        } catch (const EfrxTemplateError& error) {
            EXPECT_EQ(error.Position().Line, c.line);
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.cause));
        }
    }
}

} // namespace
} // namespace kastro
