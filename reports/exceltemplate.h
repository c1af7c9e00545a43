#pragma once
// The spreadsheet part-list template: rows 1 to 9 (columns 1 to 10) of the last sheet
// are header cells with project placeholders, column 11 of those rows names workbook
// macros, and row 10 (columns 1 to 45) is the row pattern that every list row fills
// from row 10 on. Placeholders in cells start with "##". The filled workbook is
// written as a new .xlsx in the temporary folder and opened with the desktop's
// spreadsheet program; the template itself is never changed.

#include "reports/listtemplate.h"
#include "reports/workbook.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TexcelTemplate : public TTemplate {
public:
    // Reads the template workbook; a missing file leaves the template empty. A file
    // that cannot be read throws std::runtime_error.
    void LoadTemplate() override;
    // Fills the list rows from row 10 (the pattern argument is not used).
    void BuildLines(const std::string& line) override;
    // Fills the header rows, logs the macros (they are never run), then writes the
    // workbook and opens it. Throws std::runtime_error when it cannot be written.
    void WriteHeaderFields() override;
    // The result is the opened workbook.
    bool SaveResult(const std::string& fileName) override { return true; }

    // The cell text with each "##" placeholder the supplier answers replaced.
    std::string ExpandCellText(const std::string& text) const;

    // The sheet being filled; none before a template was read.
    TWorkbookSheet* Sheet() const { return sheet; }
    // The written workbook; empty until one was written.
    const std::string& ResultFile() const { return fResultFile; }

    std::unique_ptr<TTemplateWorkbook> EWbook;
    std::vector<std::string> MacroNames;

private:
    void WriteResult();

    TWorkbookSheet* sheet = nullptr;
    std::string fResultFile;
};

} // namespace kastro
