/*
 * Fills a spreadsheet template in three steps that must run in order: LoadTemplate, BuildLines,
 * WriteHeaderFields. Loading copies the header and pattern cells into the quoted strings Fheader
 * and Fpara, and the later steps split these again, expand their placeholders and write the
 * results into the same sheet in memory. WriteHeaderFields comes last because it also saves and
 * opens the workbook.
 */
#include "reports/exceltemplate.h"

#include "foundation/log.h"
#include "foundation/exerunner.h"
#include "foundation/programfolders.h"

#include <filesystem>
#include <stdexcept>

namespace kastro {

namespace {

// Rows and columns count from 1. The macro column lies just outside the header columns, so filling
// the header never overwrites it.
constexpr int kHeaderRows = 9;
constexpr int kHeaderColumns = 10;
constexpr int kMacroColumn = 11;
constexpr int kPatternRow = 10;
constexpr int kPatternColumns = 45;

// The field as SplitParams reads it back: quoted, inner quotes doubled.
std::string QuotedField(const std::string& text)
{
    // The closing semicolon separates the fields: a"b becomes "a""b"; and an empty cell still
    // gives "";, which keeps later cells in their columns.
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"')
            field += '"';
    }
    return field + "\";";
}

// A new file in the temporary folder named after the template.
std::string NewResultPath(const std::string& templateName)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = TempFolder.empty() ? fs::temp_directory_path(error) : fs::path(TempFolder);
    fs::create_directories(folder, error);
    const std::string stem = fs::path(templateName).stem().string();
    // The first free name wins: for a template with the stem List the tries are List.xlsx,
    // List_2.xlsx, List_3.xlsx and so on.
    for (int n = 1;; ++n) {
        fs::path candidate = folder / (stem + (n > 1 ? "_" + std::to_string(n) : "") + ".xlsx");
        if (!fs::exists(candidate, error))
            return candidate.string();
    }
}

} // namespace

void TexcelTemplate::LoadTemplate()
{
    EWbook.reset();
    // The pointer refers into EWbook's sheets, so it must not outlive the workbook released above.
    sheet = nullptr;
    MacroNames.clear();
    Fpara.clear();
    for (std::string& header : Fheader)
        header.clear();
    std::error_code exists;
    if (FTempName.empty() || !std::filesystem::is_regular_file(FTempName, exists))
        return;
    // The workbook is loaded into a local first, so a failed load throws with EWbook and sheet
    // still empty.
    auto book = std::make_unique<TTemplateWorkbook>();
    std::string error;
    if (!book->Load(FTempName, &error))
        throw std::runtime_error(error);
    // Guarantees a sheet, which back() below needs.
    if (book->Sheets.empty())
        book->Sheets.emplace_back();
    EWbook = std::move(book);
    sheet = &EWbook->Sheets.back();
    for (int row = 1; row <= kHeaderRows; ++row)
        for (int column = 1; column <= kHeaderColumns; ++column)
            Fheader[std::size_t(row - 1)] += QuotedField(sheet->Text(row, column));
    for (int row = 1; row <= kHeaderRows; ++row)
        if (std::string macro = sheet->Text(row, kMacroColumn); !macro.empty())
            MacroNames.push_back(std::move(macro));
    for (int column = 1; column <= kPatternColumns; ++column)
        Fpara += QuotedField(sheet->Text(kPatternRow, column));
}

void TexcelTemplate::BuildLines(const std::string&)
{
    const std::vector<std::string> cells = SplitParams(Fpara);
    if (cells.empty() || !FNeadMoreData || !sheet)
        return;
    // The first list row overwrites the pattern row itself; the pattern survives in Fpara.
    int row = kPatternRow;
    // Asked once before each row, so a supplier with no rows writes nothing.
    while (FNeadMoreData()) {
        if (FRetriveData)
            for (std::size_t i = 0; i < cells.size(); ++i)
                sheet->SetText(row, int(i) + 1, ExpandCellText(cells[i]));
        ++row;
    }
}

void TexcelTemplate::WriteHeaderFields()
{
    if (!sheet)
        return;
    for (int row = 1; row <= kHeaderRows; ++row) {
        // Works from the text saved at loading, not from the sheet's present cells.
        const std::vector<std::string> cells = SplitParams(Fheader[std::size_t(row - 1)]);
        for (std::size_t i = 0; i < cells.size(); ++i)
            sheet->SetText(row, int(i) + 1, ExpandCellText(cells[i]));
    }
    // Running code a file brings along, unasked, is not safe; there is no spreadsheet
    // program to run it in anyway.
    for (const std::string& macro : MacroNames)
        LogNotice("List template " + FTempName + ": workbook macro not run: " + macro);
    WriteResult();
}

void TexcelTemplate::WriteResult()
{
    const std::string path = NewResultPath(FTempName);
    std::string error;
    if (!EWbook->SaveXlsx(path, &error))
        throw std::runtime_error(error);
    // Recorded only after a successful save, so a failure leaves the earlier path.
    fResultFile = path;
    TExeRunner::RunFile(path);
}

std::string TexcelTemplate::ExpandCellText(const std::string& text) const
{
    static const std::string marker = "##";
    std::vector<std::string> tokens;
    std::string work = text;
    // A token runs to the next marker or the end of the cell, blanks included: "Part ##NAME##CODE"
    // gives NAME and CODE. The search eats a copy, and the replacements are made in result.
    for (std::size_t at; (at = work.find(marker)) != std::string::npos;) {
        work.erase(0, at + marker.size());
        std::string token = work.substr(0, work.find(marker));
        if (!token.empty())
            tokens.push_back(std::move(token));
    }
    std::string result = text;
    for (const std::string& token : tokens) {
        std::string value;
        // A token the supplier does not answer stays in the cell with its marker.
        if (FRetriveData && FRetriveData(token, value))
            ReplaceParam(result, marker + token, value);
    }
    return result;
}

} // namespace kastro
