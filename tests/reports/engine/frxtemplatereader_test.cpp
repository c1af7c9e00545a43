/*
 * Reads report templates from XML text and checks the resulting tree of pages, bands and objects,
 * along with the helpers that find fields and expressions inside text. ReadReportTemplate takes
 * the bytes plus a file name, which is used to label the report and its errors; LoadReportTemplate
 * starts from a path. ParseTextFields splits a text into its bracketed parts, while
 * FindFieldReferences and ReplaceAggregateCalls work inside a single expression. Failures arrive
 * as EfrxTemplateError with template name, line and cause, and the fault tests check all three.
 */
#include "reports/engine/frxtemplatereader.h"
#include "reports/engine/frxtextfields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Covers one template from attributes down to objects. Detail bands are stored in the master band
// they follow, and XML entities are resolved, so "&amp;" reaches the object's text as "&".
TEST(FrxTemplateReader, ReadsReportPagesBandsAndObjects)
{
    const QByteArray xml = R"(<?xml version="1.0"?>
<Report Name="Part list" Description="Parts with edges" Picture="iVBORw==">
  <Page Orientation="Landscape" LeftMargin="15">
    <ReportTitle Height="12"><Text Left="0" Top="0" Width="100" Height="8">Parts of [PROJECTS."NAME"]</Text></ReportTitle>
    <PageHeader Height="8"><Line Left="0" Top="7" Width="180" Height="0"/></PageHeader>
    <MasterData Height="6" DataSet="PARTS">
      <Text Left="1.5" Top="0.5" Width="40" Height="5">[PARTS."NAME"] &amp; [EDGE."CODE"]</Text>
      <Rectangle Left="0" Top="0" Width="180" Height="6"/>
    </MasterData>
    <DetailData Height="5" DataSet="EDGE"/>
    <PageFooter Height="10"><Text Width="50" Height="5">Page [Page#] of [TotalPages#]</Text></PageFooter>
  </Page>
</Report>)";
    const TfrxReportTemplate report = ReadReportTemplate(xml, QStringLiteral("parts.fr3"));
    EXPECT_EQ(report.FileName, QStringLiteral("parts.fr3"));
    EXPECT_EQ(report.Name, QStringLiteral("Part list"));
    EXPECT_EQ(report.Description, QStringLiteral("Parts with edges"));
    // The picture is held as decoded bytes, not as the base64 text of the attribute. The length is
    // passed because the expected value is raw data.
    EXPECT_EQ(report.Picture, QByteArray("\x89PNG", 4));
    ASSERT_EQ(report.Pages.size(), 1u);
    const TfrxPage& page = report.Pages[0];
    // Landscape A4 with the default margins but the left one.
    EXPECT_EQ(page.Width, 297);
    EXPECT_EQ(page.Height, 210);
    EXPECT_EQ(page.LeftMargin, 15);
    EXPECT_EQ(page.TopMargin, 10);
    EXPECT_EQ(page.BottomMargin, 10);
    ASSERT_EQ(page.Bands.size(), 4u);  // the detail band sits in its master
    const TfrxBand* master = page.FindBand(TfrxBandKind::MasterData);
    // This must stop the test, since the lines below dereference the pointer.
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->DataSetName, QStringLiteral("PARTS"));
    EXPECT_EQ(master->Height, 6);
    ASSERT_EQ(master->Objects.size(), 2u);
    EXPECT_EQ(master->Objects[0].Bounds, QRectF(1.5, 0.5, 40, 5));
    EXPECT_EQ(master->Objects[0].Text, QStringLiteral("[PARTS.\"NAME\"] & [EDGE.\"CODE\"]"));
    EXPECT_EQ(master->Objects[1].Kind, TfrxObjectKind::Rectangle);
    ASSERT_EQ(master->Details.size(), 1u);
    EXPECT_EQ(master->Details[0].DataSetName, QStringLiteral("EDGE"));
    // Names come in order of first use and without repeats, although PARTS and EDGE each occur in
    // an attribute and in a text. PROJECTS is found through the title's text alone, as no band has
    // it as DataSet.
    EXPECT_EQ(report.UsedDataSets(), (QStringList{"PROJECTS", "PARTS", "EDGE"}));
}

TEST(FrxTemplateReader, NewPageIsA4PortraitWithTenMillimetreMargins)
{
    const TfrxReportTemplate report = ReadReportTemplate("<Report><Page/></Report>", QStringLiteral("empty.fr3"));
    const TfrxPage& page = report.Pages.at(0);
    // The rectangle is just a way to compare four numbers at once: left margin, top margin, width
    // and height.
    EXPECT_EQ(QRectF(page.LeftMargin, page.TopMargin, page.Width, page.Height), QRectF(10, 10, 210, 297));
    EXPECT_EQ(page.RightMargin, 10);
    EXPECT_EQ(page.BottomMargin, 10);
}

// Each bad template must be refused at the line where the fault becomes certain. Many of them are
// cut off right after the bad element, so the reader has to throw as soon as it meets the fault;
// reading on would report the premature end instead.
TEST(FrxTemplateReader, FaultsNameTemplateLineAndCause)
{
    struct Case {
        const char* xml;
        int line;
        const char* cause;
    };
    const Case cases[] = {
        {"<Report>\n<Page>\n<MasterData Height=\"5\">", 3, "names no DataSet"},
        {"<Report>\n<Page>\n<Footer/>", 3, "unknown band Footer"},
        {"<Report>\n<Page>\n<DetailData DataSet=\"EDGE\"/>", 3, "must follow a MasterData"},
        {"<Report>\n<Page>\n<PageHeader/>\n<PageHeader/>", 4, "one PageHeader band"},
        {"<Report>\n<Page>\n<Summary Height=\"-3\"/>", 3, "Height of Summary is not a length"},
        {"<Report>\n<Page>\n<Summary Height=\"abc\"/>", 3, "not a length in millimetres: \"abc\""},
        {"<Report>\n<Page>\n<Summary Heigth=\"4\"/>", 3, "unknown attribute Heigth of Summary"},
        {"<Report>\n<Page>\n<MasterData DataSet=\"A\" StartNewPage=\"yes\"/>", 3,
         "StartNewPage of MasterData is neither True nor False"},
        {"<Report>\n<Page>\n<Summary Filter=\"1 = 1\"/>", 3, "unknown attribute Filter of Summary"},
        {"<Report>\n<Page>\n<Summary><Image/></Summary>", 3, "unknown object Image"},
        {"<Report>\n<Page>\n<Summary><Picture DataSet=\"PARTS\"/></Summary>", 3, "both its DataSet and its Field"},
        {"<Report>\n<Page>\n<Summary><Picture>@@</Picture></Summary>", 3, "not base64"},
        {"<Report>\n<Page TopMargin=\"150\" BottomMargin=\"150\"/>", 2, "leave no room"},
        {"<Report>\n<Page Orientation=\"Sideways\"/>", 2, "Portrait or Landscape"},
        {"<Report>\n</Report>", 2, "has no page"},
        {"<Report Picture=\"**\">", 1, "not base64"},
        {"<Template/>", 1, "must start with a Report"},
        {"<Report>\n<Page>\n<Summary>\n<Text>a<b/></Text>", 4, "Expected character data"},
        {"<Report>\n<Page>\n</Report>", 3, "Opening and ending tag mismatch"},
        {"<Report>\n<Page>", 2, "Premature end of document"},
        {"<Report>\n<Page>text</Page>", 2, "unexpected text"},
        {"<Report>\n<Page>\n<GroupHeader/>", 3, "has no Condition"},
        {"<Report>\n<Page>\n<GroupHeader Condition=\"X\"/>\n<Summary/>", 4, "followed by a MasterData"},
        {"<Report>\n<Page>\n<GroupHeader Condition=\"X\"/>\n</Page>", 4, "followed by a MasterData"},
        {"<Report>\n<Page>\n<MasterData DataSet=\"P\"/>\n<GroupFooter/>", 4, "must follow the MasterData band of its"},
        {"<Report>\n<Page>\n<GroupHeader Condition=\"X\"/><MasterData DataSet=\"P\"/>\n<GroupFooter/>\n<DetailData DataSet=\"E\"/>",
         5, "DetailData band must follow"},
        {"<Report>\n<Page>\n<Summary>\n<Text FormatKind=\"Money\"/>", 4, "Numeric or DateTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            ReadReportTemplate(c.xml, QStringLiteral("bad.fr3"));
            ADD_FAILURE() << "read without an error";
        } catch (const EfrxTemplateError& error) {
            // Name and position can be read separately from the message, so a caller need not
            // parse what().
            EXPECT_EQ(error.TemplateName(), QStringLiteral("bad.fr3"));
            EXPECT_EQ(error.Position().Line, c.line);
            EXPECT_THAT(error.what(), ::testing::StartsWith("bad.fr3, line "));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.cause));
        }
    }
}

TEST(FrxTemplateReader, MissingFileIsAnErrorNamingIt)
{
    try {
        LoadReportTemplate(QStringLiteral("/nonexistent/parts.fr3"));
        ADD_FAILURE() << "loaded a missing file";
    } catch (const EfrxTemplateError& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("/nonexistent/parts.fr3, line 0"));
    }
}

// Start and Length cover the whole bracketed part including both brackets, so a caller can cut it
// out and put a value in its place. In the first case "Name: " takes 6 characters and the field
// 14.
TEST(FrxTextFields, FindsFieldsPageNumbersAndExpressions)
{
    struct Case {
        const char* text;
        TfrxTextFieldKind kind;
        const char* dataSet;
        const char* field;
        int start;
        int length;
    };
    // A "]" inside double or single quotes does not close the field, and inner brackets are
    // matched in pairs, so the last case runs on to its 26th character. Page keywords are
    // recognised in any letter case and with blanks around them. A field name without quotes, as
    // in [PARTS.NAME], counts as an expression.
    const Case cases[] = {
        {"Name: [PARTS.\"NAME\"]", TfrxTextFieldKind::DataField, "PARTS", "NAME", 6, 14},
        {"[ PARTS.\"A]B\" ]", TfrxTextFieldKind::DataField, "PARTS", "A]B", 0, 15},
        {"p. [Page#]", TfrxTextFieldKind::PageNumber, "", "", 3, 7},
        {"[ totalpages# ]", TfrxTextFieldKind::TotalPages, "", "", 0, 15},
        {"[SUM(<PARTS.\"Q\">)]", TfrxTextFieldKind::Expression, "", "", 0, 18},
        {"[PARTS.NAME]", TfrxTextFieldKind::Expression, "", "", 0, 12},
        {"x [Format('%d]', [COUNT()])] y", TfrxTextFieldKind::Expression, "", "", 2, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<TfrxTextField> fields = ParseTextFields(QString::fromUtf8(c.text));
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].Kind, c.kind);
        EXPECT_EQ(fields[0].DataSetName, QString::fromUtf8(c.dataSet));
        EXPECT_EQ(fields[0].FieldName, QString::fromUtf8(c.field));
        EXPECT_EQ(fields[0].Start, c.start);
        EXPECT_EQ(fields[0].Length, c.length);
    }
    // A bracket that is never closed is plain text, not an error.
    EXPECT_TRUE(ParseTextFields(QStringLiteral("a [ b")).empty());
    EXPECT_EQ(ParseTextFields(QStringLiteral("[Page#]/[TotalPages#]")).size(), 2u);
}

// Two headers enclose the master, but there is one footer. Footers close from the inside, so it
// belongs to the second header at index 1, and the outer group at index 0 gets an empty footer.
// That keeps both lists the same length, with one index for a header and its footer.
TEST(FrxTemplateReader, GroupsNestAroundTheirMasterAndFootersCloseFromTheInside)
{
    const TfrxReportTemplate report = ReadReportTemplate(R"(<Report>
      <Script>begin end.</Script>
      <Page>
        <GroupHeader Height="6" Condition='PARTS."MATERIAL"'/>
        <GroupHeader Height="5" Condition='PARTS."THICK" + 1'/>
        <MasterData Height="4" DataSet="PARTS"/>
        <DetailData Height="4" DataSet="EDGE"/>
        <GroupFooter Height="3"><Text>inner</Text></GroupFooter>
        <Summary Height="2"><Text Format="#,##0.0" FormatKind="DateTime">[OPE_X."A"]</Text></Summary>
      </Page></Report>)", QStringLiteral("groups.fr3"));
    EXPECT_EQ(report.Script, QStringLiteral("begin end."));
    EXPECT_EQ(report.ScriptPosition.Line, 2);
    // The headers come before the master in the XML but are stored in it, so the master is band 0
    // and the Summary is band 1.
    const TfrxBand& master = report.Pages[0].Bands[0];
    ASSERT_EQ(master.GroupHeaders.size(), 2u);
    EXPECT_EQ(master.GroupHeaders[1].Condition, QStringLiteral("PARTS.\"THICK\" + 1"));
    ASSERT_EQ(master.GroupFooters.size(), 2u);
    EXPECT_TRUE(master.GroupFooters[0].Objects.empty());
    EXPECT_EQ(master.GroupFooters[1].Height, 3);
    EXPECT_EQ(master.Details.size(), 1u);
    const TfrxObject& text = report.Pages[0].Bands[1].Objects[0];
    EXPECT_EQ(text.Format, QStringLiteral("#,##0.0"));
    EXPECT_EQ(text.FormatKind, TfrxFormatKind::DateTime);
    EXPECT_EQ(report.UsedDataSets(), (QStringList{"PARTS", "EDGE", "OPE_X"}));
}

// Text inside single quotes is skipped, so neither T."F" nor SUM(x) in the string counts.
// Aggregates match in any letter case but as whole names, which leaves MySum alone.
TEST(FrxTextFields, ExpressionsNameFieldsAndAggregatesOutsideTheirStrings)
{
    const QString expression = QStringLiteral(R"(Sum(PARTS."QTY" * 2) + count( EDGE."ID" ) + Length('SUM(x) T."F"') + MySum(1))");
    const std::vector<TfrxFieldReference> references = FindFieldReferences(expression);
    ASSERT_EQ(references.size(), 2u);
    EXPECT_EQ(references[0].DataSetName, QStringLiteral("PARTS"));
    EXPECT_EQ(references[0].FieldName, QStringLiteral("QTY"));
    // The blanks inside count( ) are not part of the reference.
    EXPECT_EQ(expression.mid(references[1].Start, references[1].Length), QStringLiteral(R"(EDGE."ID")"));
    QStringList arguments;
    // The callback's result replaces the whole call, parentheses included. It appends before it
    // numbers, so the calls become A1 and A2 from left to right. The argument arrives untrimmed,
    // as the blanks around EDGE."ID" show.
    const QString replaced = ReplaceAggregateCalls(expression, [&](const TfrxAggregateCall& call) {
        arguments << QStringLiteral("%1:%2").arg(call.Sum ? "S" : "C", call.Argument);
        return QStringLiteral("A%1").arg(arguments.size());
    });
    EXPECT_EQ(replaced, QStringLiteral("A1 + A2 + Length('SUM(x) T.\"F\"') + MySum(1)"));
    EXPECT_EQ(arguments, (QStringList{R"(S:PARTS."QTY" * 2)", R"(C: EDGE."ID" )"}));
}

} // namespace
} // namespace kastro
