#pragma once
// The printed export list: a report "Export" on A4 landscape with a title band
// (date, page number, the order's note and one header per used column with its
// translated short name) and one line per row of the used columns.

#include "reports/engine/frxpreparedpages.h"
#include "reports/engine/frxtemplate.h"
#include "reports/exportsetup.h"

#include <QString>

#include <memory>
#include <string>

namespace kastro {

class StringList;
class TfrxMyDataSet;

class TExportIspisForm {
public:
    // The rows (comma text) through the layout's used positions; widths by grid column.
    TExportIspisForm(const StringList& rows, const TExportLayout& layout, const std::string& note);
    ~TExportIspisForm();

    const TfrxReportTemplate& Report() const { return report_; }
    // Throws EfrxTemplateError when the report cannot be laid out.
    TfrxPreparedPages Pages() const;
    // Throws EfrxExportError when the file cannot be written.
    void SavePdf(const QString& fileName) const;

private:
    TfrxReportTemplate report_;
    std::unique_ptr<TfrxMyDataSet> head_;
    std::unique_ptr<TfrxMyDataSet> rows_;
};

} // namespace kastro
