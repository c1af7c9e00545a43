#pragma once
// Preparation: walks the data bands over their tables' current ranges and lays the
// bands out on pages. A data band prints once per row of its table; a detail band
// prints, after each row of its master, the rows of its table whose PARENTID equals
// the master row's ID. Page header and column header open every page, the report
// title opens the first, the page footer closes every page at its bottom margin and
// the summary follows the last row.

#include "reports/engine/frxpreparedpages.h"
#include "reports/engine/frxtemplate.h"
#include "reports/reportengine.h"

#include <functional>

namespace kastro {

// The table of that name as the template writes it, or none.
using TfrxDataSetLookup = std::function<TfrxDataSet*(const QString& name)>;

// Throws EfrxTemplateError for a table or field the lookup does not know, an
// expression, a detail table without PARENTID or a master without ID, and a band
// that does not fit on an empty page.
TfrxPreparedPages PrepareReport(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets);

} // namespace kastro
