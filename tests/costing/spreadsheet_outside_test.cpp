// The spreadsheet reader against outside tools: a workbook written by libxlsxwriter,
// converted by LibreOffice to .ods and .csv, and every cell checked against what
// openpyxl reads from the workbook.

#include "costing/oxdocument.h"
#include "spreadsheet_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <tuple>

#ifdef KASTRO_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace kastro {
namespace {

using TSheetCells = std::map<std::tuple<int, int, int>, std::string>;  // sheet, row, column (1-based)

// Runs the command through the shell and returns its standard output. The status is what pclose
// reports, where 0 means a normal exit with code 0, or -1 if the pipe could not be opened. Callers
// should only compare it with 0, since other values are wait statuses and not plain exit codes.
std::string RunAndRead(const std::string& command, int& status)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[4096];
    // fread returns 0 at the end of the output; appending by count keeps a short last block exact.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    status = ::pclose(pipe);
    return output;
}

// Prefers the system interpreter, so a python3 that comes earlier in PATH is used only when that
// one does not exist.
std::string Python()
{
    return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// False both when the module is missing and when Python itself cannot be started, since either
// makes the shell return a non-zero code.
bool HaveOpenpyxl()
{
    int status = 0;
    RunAndRead(Python() + " -c 'import openpyxl' 2>/dev/null", status);
    return status == 0;
}

bool HaveSoffice()
{
    int status = 0;
    RunAndRead("command -v soffice >/dev/null 2>&1", status);
    return status == 0;
}

// Every cell openpyxl reads, by sheet, row and column.
TSheetCells OpenpyxlCells(const std::string& file)
{
    // Prints one line per cell with tabs between sheet, row, column and value; the sheet counts
    // from 0, row and column from 1. repr turns line breaks and tabs inside a value into escapes,
    // so a cell cannot spill over into another line or field. Cells without a value are left out,
    // as they are in ReaderCells.
    const std::string script = "import openpyxl,sys\n"
                               "wb=openpyxl.load_workbook(sys.argv[1])\n"
                               "for s,ws in enumerate(wb.worksheets):\n"
                               "  for row in ws.iter_rows():\n"
                               "    for c in row:\n"
                               "      if c.value is not None:\n"
                               "        print(s,c.row,c.column,repr(str(c.value))[1:-1],sep='\\t')\n";
    const std::string scriptFile = test::WriteFileText("cells.py", script);
    int status = 0;
    const std::string output = RunAndRead(Python() + " " + scriptFile + " " + file, status);
    EXPECT_EQ(status, 0);
    TSheetCells cells;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        int sheet = 0, row = 0, column = 0;
        std::string value;
        fields >> sheet >> row >> column;
        // Reading the column stops before the tab. Just that one character is skipped, so leading
        // spaces of the value survive.
        fields.ignore(1);
        std::getline(fields, value);
        cells[{sheet, row, column}] = value;
    }
    return cells;
}

// The cells our reader gives that hold a value; rows by their number (R).
TSheetCells ReaderCells(const std::string& file, int sheets)
{
    TOxDocument document;
    document.LoadDocument(file);
    TSheetCells cells;
    // Rows are keyed by their own number R, since the first stored row may be row 3 of the sheet,
    // and cell positions from 0 become columns from 1. Empty filler cells are dropped, because
    // openpyxl's list has none.
    for (int s = 0; s < std::min(sheets, document.Workbook().Count()); ++s)
        for (const auto& row : document.Workbook().getSheet(s)->flist)
            for (int c = 0; c < row->Count(); ++c)
                if (!row->getCell(c)->Value.empty())
                    cells[{s, row->R, c + 1}] = row->getCell(c)->Value;
    return cells;
}

#ifdef KASTRO_HAVE_XLSXWRITER
// Writes nine cells on two sheets. The library counts rows and columns from 0, so (2, 3) is D3.
std::string WriteTestWorkbook()
{
    const std::string path = test::SpreadsheetTempFolder() + "outside.xlsx";
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* prices = workbook_add_worksheet(workbook, "Cijene");
    // The first row is row 3, and its second cell stands in column D.
    worksheet_write_string(prices, 2, 0, "Širina", nullptr);
    worksheet_write_number(prices, 2, 3, 600, nullptr);
    worksheet_write_number(prices, 3, 1, 12.5, nullptr);
    // The same text a second time: the file stores it once in its shared strings, and both cells
    // refer to that entry.
    worksheet_write_string(prices, 3, 2, "Širina", nullptr);
    worksheet_write_number(prices, 4, 0, 0.25, nullptr);
    // The semicolon makes the later text export quote this field.
    worksheet_write_string(prices, 4, 4, "ploča; 18 mm", nullptr);
    // One- and two-letter columns number 26 + 676 = 702, so column 703 is the first with three
    // letters.
    worksheet_write_string(prices, 702, 702, "AAA703", nullptr);
    lxw_worksheet* second = workbook_add_worksheet(workbook, "Drugi");
    worksheet_write_number(second, 0, 0, 720, nullptr);
    worksheet_write_string(second, 1, 1, "kraj", nullptr);
    // The file is written only here, so it cannot be read before this call.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
}
#endif

// LibreOffice headless with a profile of its own, so that parallel runs do not clash.
std::string Convert(const std::string& file, const std::string& filter, const std::string& extension)
{
    const std::string folder = test::SpreadsheetTempFolder() + "converted-" + extension + "/";
    std::filesystem::create_directories(folder);
    const std::string profile = "file://" + test::SpreadsheetTempFolder() + "lo-profile";
    int status = 0;
    RunAndRead("soffice -env:UserInstallation=" + profile + " --headless --convert-to '" + filter + "' --outdir " +
                   folder + " " + file + " >/dev/null 2>&1",
               status);
    EXPECT_EQ(status, 0);
    // LibreOffice keeps the stem and changes the extension, so outside.xlsx becomes
    // converted-ods/outside.ods.
    return folder + std::filesystem::path(file).stem().string() + "." + extension;
}

TEST(SpreadsheetOutsideTools, EveryCellAsOpenpyxlReadsIt)
{
#ifndef KASTRO_HAVE_XLSXWRITER
    GTEST_SKIP() << "libxlsxwriter is not installed";
#else
    if (!HaveOpenpyxl())
        GTEST_SKIP() << "python3-openpyxl is not installed";
    const std::string xlsx = WriteTestWorkbook();
    const TSheetCells expected = OpenpyxlCells(xlsx);
    ASSERT_EQ(expected.size(), 9u);
    EXPECT_EQ(expected.at({0, 703, 703}), "AAA703");
    // Values are compared as text. The numbers in the workbook, such as 600 and 0.25, are ones
    // that Python prints in the same short form.
    EXPECT_EQ(ReaderCells(xlsx, 2), expected);
    {
        // The xlsx row of index 0 is row 3 of the sheet.
        TOxDocument document;
        document.LoadDocument(xlsx);
        EXPECT_EQ(document.Workbook().getSheet(0)->getRow(0)->R, 3);
        EXPECT_EQ(document.Workbook().getSheet(0)->getCell(3, 0), "600");
    }
    // By now the xlsx checks have run; only the converted files are skipped.
    if (!HaveSoffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const std::string ods = Convert(xlsx, "ods", "ods");
    EXPECT_EQ(ReaderCells(ods, 2), expected);

    // The text export holds the first sheet, ";" between fields, UTF-8.
    const std::string csv = Convert(xlsx, "csv:Text - txt - csv (StarCalc):59,34,76,1", "csv");
    // Row numbers stay in the keys, so the csv reader must still arrive at row 3 for the first
    // value although the two rows above it are empty.
    TSheetCells firstSheet;
    for (const auto& [key, value] : expected)
        if (std::get<0>(key) == 0)
            firstSheet[key] = value;
    EXPECT_EQ(ReaderCells(csv, 1), firstSheet);
#endif
}

} // namespace
} // namespace kastro
