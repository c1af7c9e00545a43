#pragma once
// The spreadsheet behind list templates: a workbook's sheets as cells of text (and
// number) values, read from a template (.xls through FreeXL, .xlsx and .ods through
// the price-list spreadsheet reader) and written as a new .xlsx. Values only: styles,
// formulas and macros of the template are not carried over.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

struct TWorkbookCell {
    std::string Text;
    bool IsNumber = false;
    double Number = 0;
};

struct TWorkbookSheet {
    std::string Name;
    // By (row, column), both from 1.
    std::map<std::pair<int, int>, TWorkbookCell> Cells;

    // Empty beyond the written cells.
    std::string Text(int row, int column) const;
    // Stores the text as text; the text the cell already shows leaves it unchanged.
    void SetText(int row, int column, const std::string& text);
};

class TTemplateWorkbook {
public:
    // Replaces the sheets by the file's; false with the reason in error for a file
    // that cannot be read or of a kind not known.
    bool Load(const std::string& fileName, std::string* error = nullptr);
    // Writes every sheet to a new .xlsx; false with the reason in error.
    bool SaveXlsx(const std::string& fileName, std::string* error = nullptr) const;

    int SheetCount() const { return static_cast<int>(Sheets.size()); }
    std::vector<TWorkbookSheet> Sheets;
};

} // namespace kastro
