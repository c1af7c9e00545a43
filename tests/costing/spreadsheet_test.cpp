/*
 * Checks the spreadsheet reader on small handmade files. LoadDocument picks the format by the
 * file's extension and fills one workbook model, whatever the source; the tests then look cells up
 * with getCell, which takes the column before the row, both from 0. A row index counts stored
 * rows, while R keeps the number in the sheet, so the two can differ. Numeric values are looked at
 * after SetFloatValues has gone over the texts.
 */
#include "costing/oxdocument.h"
#include "costing/oxfiles.h"
#include "spreadsheet_fixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::WriteFileText;
using test::WriteOds;
using test::WriteZip;

TEST(SpreadsheetReferences, ColumnsInA1Lettering)
{
    // Letters count as digits in base 26 with A = 1: AB is 26 + 2 = 28, and XFD is 24 * 676 + 6 *
    // 26 + 4 = 16384. A reference that is not capital letters followed by digits gives column 1.
    const struct {
        const char* reference;
        int column;
    } cases[] = {{"A1", 1}, {"AB12", 28}, {"AZ3", 52}, {"AAA703", 703}, {"XFD1048576", 16384},
                 {"Z", 1},  {"12", 1},    {"", 1},     {"ab12", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ColumnOfReference(c.reference), c.column) << c.reference;
    // XFE is one past the last column allowed. Fourteen letters would overflow even a 64-bit
    // number, so the limit has to take effect while the letters are being added up.
    EXPECT_THROW(ColumnOfReference("XFE1"), EDamagedXPart);
    EXPECT_THROW(ColumnOfReference("ZZZZZZZZZZZZZZ1"), EDamagedXPart);
}

// The dimension is passed separately from the rows, so a test can declare a range that its cells
// do not fill. The width element covers columns 1 to 3.
std::string XlsxSheet(const std::string& dimension, const std::string& rows)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           R"(<dimension ref=")" + dimension + R"("/><cols><col min="1" max="3" width="7.1937"/></cols><sheetData>)" +
           rows + "</sheetData></worksheet>";
}

// The string table's path is in mixed case, so finding it requires a lookup that ignores case. The
// second sheet is listed in the workbook but has no part of its own here.
std::string WriteXlsx(const std::string& name, const std::string& sheet)
{
    return WriteZip(name,
                    {{"xl/workbook.xml", R"(<workbook><sheets><sheet name="Cijene" sheetId="1"/>)"
                                         R"(<sheet name="Prazan" sheetId="7"/></sheets></workbook>)"},
                     {"XL/SharedStrings.xml", R"(<sst><si><t>Širina</t></si><si><r><t>bogat</t></r></si>)"
                                              R"(<si><t xml:space="preserve"> 600 </t></si></sst>)"},
                     {"xl/worksheets/sheet1.xml", sheet}});
}

TEST(SpreadsheetXlsx, RowsCellsAndSharedStringsAsTheFileHasThem)
{
    TOxDocument document;
    // Row 4 is absent, D3 has both a formula and a stored result, and C5 asks for string 9 of a
    // much shorter table.
    document.LoadDocument(WriteXlsx(
        "plain.XLSX", XlsxSheet("A3:D5", R"(<row r="3"><c r="A3" t="s"><v>0</v></c><c r="D3"><f>1+1</f><v>2.5</v></c></row>)"
                                         R"(<row r="5"><c r="B5" t="s"><v>1</v></c><c r="C5" t="s"><v>9</v></c></row>)")));
    const TOxworkbook& book = document.Workbook();
    ASSERT_EQ(book.Count(), 2);
    const TOxSheet& sheet = *book.SelectedSheet();
    EXPECT_EQ(sheet.Name(), "Cijene");
    ASSERT_EQ(sheet.RowCount(), 2);
    EXPECT_EQ(sheet.CollCount(), 4);
    EXPECT_EQ(sheet.getRow(0)->R, 3);
    EXPECT_EQ(sheet.getCell(0, 0), "Širina");
    // B3 and C3 are not in the file; they are filled with empty cells so that D3 keeps position 3.
    EXPECT_EQ(sheet.getCell(1, 0), "");
    EXPECT_EQ(sheet.getCell(2, 0), "");
    // The stored result 2.5 is taken; the formula 1+1 is not calculated.
    EXPECT_EQ(sheet.getCell(3, 0), "2.5");
    EXPECT_EQ(sheet.getRow(0)->getCell(3)->r, 4);
    // The rich-text entry adds nothing: index 1 is the next plain one.
    EXPECT_EQ(sheet.getCell(1, 1), " 600 ");
    // A string index beyond the table gives an empty text and no error.
    EXPECT_EQ(sheet.getCell(2, 1), "");
    // The last cell in the file is C5, but the row is filled up to column D, the width of the
    // declared range.
    EXPECT_EQ(sheet.getRow(1)->Count(), 4);
    EXPECT_EQ(sheet.getCell(9, 9), "");
    // The sheet whose part is named otherwise stays empty.
    EXPECT_EQ(book.getSheet(1)->RowCount(), 0);
    // Index 2 is the third column, the last one the width element covers, and comes to about 66.
    // Index 3 lies outside it and gets the default of 100.
    EXPECT_NEAR(sheet.fOxCollumns.getCollumnWidth(2), 7.1937 / 3.5969 * 33, 1e-3);
    EXPECT_EQ(sheet.fOxCollumns.getCollumnWidth(3), 100);

    document.Workbook().SetFloatValues();
    EXPECT_EQ(sheet.getCellAsFloat(3, 0), 2.5L);
    // A text that is not a number counts as 0.
    EXPECT_EQ(sheet.getCellAsFloat(0, 0), 0);
}

TEST(SpreadsheetXlsx, CellsBeyondTheFormatsLimitsAreADamagedPart)
{
    TOxDocument document;
    // There are no rows here, so the declared range alone must be refused.
    EXPECT_THROW(document.LoadDocument(WriteXlsx("wide.xlsx", XlsxSheet("A1:ZZZZ9", ""))), EDamagedXPart);
    EXPECT_THROW(document.LoadDocument(WriteXlsx("far.xlsx", XlsxSheet("A1", R"(<row r="1"><c r="QQQQ1"/></row>)"))),
                 EDamagedXPart);
    // The last row the format allows is 1048576.
    EXPECT_THROW(document.LoadDocument(WriteXlsx("deep.xlsx", XlsxSheet("A1", R"(<row r="2000000"/>)"))),
                 EDamagedXPart);
    // Cut-off XML is an error as well, not an empty sheet.
    EXPECT_THROW(document.LoadDocument(WriteXlsx("broken.xlsx", "<worksheet><sheetData>")), std::runtime_error);
}

TEST(SpreadsheetOds, RepeatedCellsAndRowsUpToTheLastValue)
{
    TOxDocument document;
    document.LoadDocument(WriteOds("repeats.ods", R"(<table:table table:name="List1">
<table:table-row><table:table-cell table:number-columns-repeated="1000"/><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell table:value-type="float" table:number-columns-repeated="1000"><text:p>5</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="3"><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p>b</text:p><text:p>c</text:p></table:table-cell><table:table-cell><text:p>d<text:span>e</text:span></text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table><table:table table:name="List2"/>)"));
    const TOxworkbook& book = document.Workbook();
    ASSERT_EQ(book.Count(), 2);
    const TOxSheet& sheet = *book.getSheet(0);
    EXPECT_EQ(sheet.Name(), "List1");
    // The tables carry no number in the file, so the id does not come from it.
    EXPECT_EQ(sheet.fId, "1");
    // Empty cells before a value keep its column; a text repeated 1000 times adds 999 copies.
    EXPECT_EQ(sheet.getCell(1000, 0), "x");
    EXPECT_EQ(sheet.getCell(999, 0), "");
    EXPECT_EQ(sheet.getCell(999, 1), "5");
    EXPECT_EQ(sheet.getRow(1)->getCell(999)->t, "float");
    // The 1000 repeated empty cells and the x after them make the widest row.
    EXPECT_EQ(sheet.CollCount(), 1001);
    // A row repeated three times adds two empty rows; the trailing million are not kept.
    ASSERT_EQ(sheet.RowCount(), 6);
    EXPECT_EQ(sheet.getCell(0, 2), "a");
    EXPECT_EQ(sheet.getCell(0, 3), "");
    EXPECT_EQ(sheet.getCell(0, 4), "");
    // Filler rows are as wide as the sheet.
    EXPECT_EQ(sheet.getRow(4)->Count(), 1001);
    // Of two paragraphs in a cell the last one counts, and in the next cell a paragraph with a
    // nested span gives no text.
    EXPECT_EQ(sheet.getCell(0, 5), "c");
    EXPECT_EQ(sheet.getCell(1, 5), "");
    EXPECT_EQ(sheet.getRow(5)->R, 6);
    EXPECT_EQ(book.getSheet(1)->RowCount(), 0);
}

TEST(SpreadsheetCsv, SemicolonFieldsQuotesAndNumbers)
{
    TOxDocument document;
    // The second line quotes a field that contains the separator and doubles the quotes inside
    // another, so "x ""y""" stands for x "y".
    document.LoadDocument(WriteFileText("list.csv", "Šifra;;600\r\n\"a;b\";\"x \"\"y\"\"\"\r\n12,5;12.5\r\n"));
    const TOxSheet& sheet = *document.Workbook().SelectedSheet();
    ASSERT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.CollCount(), 3);
    EXPECT_EQ(sheet.getCell(0, 0), "Šifra");
    EXPECT_EQ(sheet.getCell(1, 0), "");
    EXPECT_EQ(sheet.getCell(2, 0), "600");
    EXPECT_EQ(sheet.getCell(0, 1), "a;b");
    EXPECT_EQ(sheet.getCell(1, 1), "x \"y\"");
    // The line has two fields; the row is filled up to the width of the first line.
    EXPECT_EQ(sheet.getRow(1)->Count(), 3);
    EXPECT_EQ(sheet.getRow(2)->getCell(1)->t, "s");
    document.Workbook().SetFloatValues();
    // A decimal comma does not make a number, so 12,5 gives 0 while 12.5 is read.
    EXPECT_EQ(sheet.getCellAsFloat(0, 2), 0);
    EXPECT_EQ(sheet.getCellAsFloat(1, 2), 12.5L);
}

TEST(SpreadsheetFiles, UnknownMissingAndForeignFiles)
{
    TOxDocument document;
    // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
    try {
        document.LoadDocument("cijene.xls");
        FAIL() << "no error for an unknown extension";
    } catch (const EInvalidXFormat& e) {
        EXPECT_STREQ(e.what(), "Nepoznata extenzija");
    }
    EXPECT_EQ(document.Workbook().Count(), 0);
    // Unlike an unknown extension, a missing file or one that is not a zip raises no error; the
    // caller can tell only from the workbook having no sheets.
    document.LoadDocument(test::SpreadsheetTempFolder() + "missing.csv");
    EXPECT_EQ(document.Workbook().Count(), 0);
    document.LoadDocument(WriteFileText("text.xlsx", "no zip"));
    EXPECT_EQ(document.Workbook().Count(), 0);
}

TEST(SpreadsheetFormats, RegistryFindsClassesAndBuildsFilters)
{
    const TXFileFormatsList& formats = XFileFormats();
    EXPECT_EQ(formats.FindExt("ODS"), &TOxSXCFile::Class());
    EXPECT_EQ(formats.FindExt("Csv"), &TOxCSVFile::Class());
    EXPECT_EQ(formats.FindExt("xls"), nullptr);
    EXPECT_EQ(formats.FindClassName("TOxXLSXFile"), &TOxXLSXFile::Class());
    std::string descriptions, filters;
    // The class given selects the formats derived from it: the base class yields all four
    // extensions, the csv class only its own.
    formats.BuildFilterStrings(TXfile::Class(), descriptions, filters);
    EXPECT_EQ(filters, "*.ods;*.sxc;*.xlsx;*.csv");
    // The combined entry comes first, and the 57th character starts the first single format. With
    // just one format, as below, there is no combined entry.
    EXPECT_EQ(descriptions.substr(0, 57), "All (*.ods;*.sxc;*.xlsx;*.csv)|*.ods;*.sxc;*.xlsx;*.csv|O");
    formats.BuildFilterStrings(TOxCSVFile::Class(), descriptions, filters);
    EXPECT_EQ(descriptions, "csv file (*.csv)|*.csv");

    // Works on a copy, since the registry is shared. Removing the base class takes ods, sxc and
    // xlsx with it; csv does not derive from it and stays.
    TXFileFormatsList own = formats;
    own.Remove(TOxFile::Class());
    ASSERT_EQ(own.Count(), 1);
    EXPECT_EQ(own[0].Extension, "csv");
}

} // namespace
} // namespace kastro
