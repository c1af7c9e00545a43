#pragma once
// Preparation: walks the data bands over their tables' current ranges and lays the
// bands out on pages. A data band prints once per row of its table; a detail band
// prints, after each row of its master, the rows of its table whose PARENTID equals
// the master row's ID; group headers and footers open and close the master's rows
// where their condition's value changes. Page header and column header open every
// page, the report title opens the first, the page footer closes every page at its
// bottom margin and the summary follows the last row. Expressions and the
// template's code run in the script language, compiled once per preparation.

#include "reports/engine/frxpreparedpages.h"
#include "reports/engine/frxtemplate.h"
#include "reports/engine/reportengine.h"
#include "scripting/engine/classinfo.h"

#include <functional>
#include <vector>

namespace kastro {

// The table of that name as the template writes it, or none.
using TfrxDataSetLookup = std::function<TfrxDataSet*(const QString& name)>;

// A function the program offers templates: its declaration in the script language,
// the text the designer shows for it and the native code behind it.
struct TfrxUserFunction {
    QString Category;
    QString Declaration;
    QString Description;
    script::NativeFn Fn;
};

struct TfrxPrepareOptions {
    // Run before anything is prepared with the tables the template uses (see
    // TfrxReportTemplate::UsedDataSets), so the caller can fill expensive ones.
    std::function<void(const QStringList& usedDataSets)> BeginDoc;
    std::vector<TfrxUserFunction> Functions;
};

// The most a picture file that a row names may hold; a larger one, or one that is no
// plain file (a device, a folder), is left out with a log line.
constexpr qint64 FrxMaxPictureFileBytes = 64 * 1024 * 1024;

// Throws EfrxTemplateError for a table or field the lookup does not know, an
// expression or template code that does not compile or fails while it runs, a
// detail table without PARENTID or a master without ID, and a band that does not
// fit on an empty page.
TfrxPreparedPages PrepareReport(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets,
                                const TfrxPrepareOptions& options = {});

} // namespace kastro
