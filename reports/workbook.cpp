/*
 * Reads a spreadsheet into plain sheets of cells and writes such sheets to a new .xlsx. Load picks
 * the reader by extension: LoadXls goes through FreeXL, LoadWithReader through TOxDocument, and
 * both produce the same Sheets with rows and columns counted from 1. Callers change cells with
 * SetText, and SaveXlsx hands them to libxlsxwriter, which counts from 0. A cell is written as a
 * number or as text according to IsNumber, so that flag has to stay in step with Text.
 */
#include "reports/workbook.h"

#include "costing/oxdocument.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"

#include <freexl.h>
#include <xlsxwriter.h>

#include <charconv>
#include <set>

namespace kastro {

namespace {

// Excel allows at most 31 characters (whole ones: a cut inside one would leave a
// workbook no reader opens), none of []:*?/\ and no apostrophe at either end; names
// stay unique without regard to case. A name with nothing left, or one taken,
// becomes "SheetN".
std::string SheetNameForXlsx(const std::string& name, int index, std::set<std::string>& used)
{
    constexpr std::size_t kMaxCharacters = 31;
    std::string clean;
    std::size_t characters = 0;
    for (char c : name) {
        // An apostrophe is dropped here just while nothing has been kept yet; one inside the name
        // stays.
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos || (c == '\'' && clean.empty()))
            continue;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
        // letter counts once. The loop ends at the first byte of the 32nd character, which leaves
        // the 31st whole.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > kMaxCharacters)
            break;
        clean += c;
    }
    // Done after the cut, since shortening the name can bring an inner apostrophe to its end.
    while (!clean.empty() && clean.back() == '\'')
        clean.pop_back();
    // If "Data" is taken, a second sheet "data" with index 1 becomes "Sheet2"; if that is taken as
    // well, n moves on to "Sheet3".
    for (int n = index + 1; clean.empty() || used.count(UpperAscii(clean)); ++n)
        clean = "Sheet" + std::to_string(n);
    used.insert(UpperAscii(clean));
    return clean;
}

bool IsPlainNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "12.5" is a number, but "12,5" stops at the comma and is
    // not. value may have been set even then (to 12 here), so it counts only when the result is
    // true.
    return ec == std::errc() && ptr == end;
}

bool LoadXls(const std::string& fileName, std::vector<TWorkbookSheet>& sheets, std::string* error)
{
    const void* handle = nullptr;
    if (freexl_open(fileName.c_str(), &handle) != FREEXL_OK) {
        if (error)
            *error = "Cannot read the workbook " + fileName;
        return false;
    }
    // Stays 0 if the query fails, which gives a workbook without sheets.
    unsigned int count = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count);
    for (unsigned short s = 0; s < count; ++s) {
        TWorkbookSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, s, &name) == FREEXL_OK && name)
            sheet.Name = name;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, s) == FREEXL_OK &&
            freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK)
            for (unsigned int r = 0; r < rows; ++r)
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue value;
                    if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                        continue;
                    TWorkbookCell cell;
                    switch (value.type) {
                    case FREEXL_CELL_INT:
                        cell.IsNumber = true;
                        cell.Number = value.value.int_value;
                        cell.Text = std::to_string(value.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE:
                        cell.IsNumber = true;
                        cell.Number = value.value.double_value;
                        cell.Text = FloatToText(value.value.double_value);
                        break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                    case FREEXL_CELL_DATE:
                    case FREEXL_CELL_DATETIME:
                    case FREEXL_CELL_TIME:
                        // FreeXL hands out dates and times as text, so they are kept as text and
                        // IsNumber stays false. The string is copied, as the pointer belongs to
                        // the handle closed below.
                        cell.Text = value.value.text_value ? value.value.text_value : "";
                        break;
                    default:
                        // This continues the column loop, not the switch: an empty cell or one of
                        // another type gets no entry in Cells.
                        continue;
                    }
                    // FreeXL counts from 0 and Cells from 1, so its cell (0, 0) is stored as (1,
                    // 1).
                    sheet.Cells[{int(r) + 1, int(c) + 1}] = std::move(cell);
                }
        // A sheet whose cells cannot be read is still added, empty, so that the sheet positions
        // match those in the file.
        sheets.push_back(std::move(sheet));
    }
    freexl_close(handle);
    return true;
}

bool LoadWithReader(const std::string& fileName, std::vector<TWorkbookSheet>& sheets, std::string* error)
{
    TOxDocument document;
    try {
        document.LoadDocument(fileName);
    } catch (const std::exception& e) {
        // The reader reports failure by exception; here it becomes the same false and message that
        // LoadXls gives.
        if (error)
            *error = e.what();
        return false;
    }
    const TOxworkbook& book = document.Workbook();
    for (int s = 0; s < book.Count(); ++s) {
        const TOxSheet& source = *book.getSheet(s);
        TWorkbookSheet sheet;
        sheet.Name = source.Name();
        for (int r = 0; r < source.Count(); ++r) {
            const TOxRow& row = *source.getRow(r);
            // A row without a number of its own takes its place in the list: the fifth row, r = 4,
            // becomes row 5. Columns are handled the same way below.
            const int rowNumber = row.R > 0 ? row.R : r + 1;
            for (int c = 0; c < row.Count(); ++c) {
                const TOxCell& cell = *row.getCell(c);
                if (cell.Value.empty())
                    continue;
                TWorkbookCell target;
                target.Text = cell.Value;
                target.IsNumber = IsPlainNumber(cell.Value, target.Number);
                sheet.Cells[{rowNumber, cell.r > 0 ? cell.r : c + 1}] = std::move(target);
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return true;
}

} // namespace

std::string TWorkbookSheet::Text(int row, int column) const
{
    // Uses find and not the [] operator, which would add an empty cell for each one asked about.
    const auto found = Cells.find({row, column});
    return found == Cells.end() ? std::string() : found->second.Text;
}

void TWorkbookSheet::SetText(int row, int column, const std::string& text)
{
    // A cell not there yet is created, even for an empty text; SaveXlsx passes over empty text
    // cells.
    TWorkbookCell& cell = Cells[{row, column}];
    // The text the cell already shows leaves it as it is: a template's number stays one.
    if (cell.Text == text)
        return;
    // Over a number cell showing "12", the text "13" turns it into a text cell. Number keeps its
    // old value, which no longer counts once IsNumber is false.
    cell.Text = text;
    cell.IsNumber = false;
}

bool TTemplateWorkbook::Load(const std::string& fileName, std::string* error)
{
    // Cleared before reading, so a file that cannot be opened leaves no sheets of an earlier one
    // behind.
    Sheets.clear();
    // Without a dot find_last_of gives npos, and adding 1 wraps it to 0, so the whole name becomes
    // the extension. The check for a dot below keeps a file named just "xls" from being taken for
    // one.
    const std::string extension = UpperAscii(fileName.substr(fileName.find_last_of('.') + 1));
    if (fileName.find('.') != std::string::npos && extension == "XLS")
        return LoadXls(fileName, Sheets, error);
    return LoadWithReader(fileName, Sheets, error);
}

bool TTemplateWorkbook::SaveXlsx(const std::string& fileName, std::string* error) const
{
    lxw_workbook* book = workbook_new(fileName.c_str());
    if (!book) {
        if (error)
            *error = "Cannot create " + fileName;
        return false;
    }
    std::set<std::string> used;
    // A workbook without sheets is written with one empty sheet, which SheetNameForXlsx calls
    // "Sheet1".
    const std::vector<TWorkbookSheet> none{TWorkbookSheet{}};
    const std::vector<TWorkbookSheet>& sheets = Sheets.empty() ? none : Sheets;
    for (int s = 0; s < int(sheets.size()); ++s) {
        const std::string name = SheetNameForXlsx(sheets[s].Name, s, used);
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
        for (const auto& [at, cell] : sheets[s].Cells) {
            // Back to counting from 0. Rows and columns have to be at least 1, because the target
            // types are unsigned and 0 would wrap to a huge number.
            const lxw_row_t row = lxw_row_t(at.first - 1);
            const lxw_col_t column = lxw_col_t(at.second - 1);
            if (cell.IsNumber)
                worksheet_write_number(sheet, row, column, cell.Number, nullptr);
            else if (!cell.Text.empty())
                worksheet_write_string(sheet, row, column, cell.Text.c_str(), nullptr);
        }
    }
    // libxlsxwriter creates the file in this call, so a path that cannot be written shows up here.
    // It also frees the workbook, and book must not be used afterwards.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = std::string("Cannot write ") + fileName + ": " + lxw_strerror(result);
        return false;
    }
    return true;
}

} // namespace kastro
