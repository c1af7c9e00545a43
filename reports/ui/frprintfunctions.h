#pragma once
// What the report window adds to the engine for one print run: the three template
// functions of the program over the run's tables, and the begin event that fills the
// expensive tables only when the template about to run uses them.

#include "reports/engine/frxpreparer.h"

#include <QStringList>
#include <QVariant>

#include <vector>

namespace kastro {

class TPrintSourceList;

// "VariableValue", "DataSort" and "DataGet", in the category "Kastro functions".
std::vector<TfrxUserFunction> KastroReportFunctions(TPrintSourceList& tables);

// The element variable of the table's current row; 0 without a table, outside its
// rows or when the row does not come from an element.
double ReportVariableValue(const TPrintSourceList& tables, const QString& dataB, const QString& varName);
// Sorts the table by the comma list of column names; false when there is no table.
bool ReportDataSort(TPrintSourceList& tables, const QString& dataB, const QString& indexFields);
// The field of the first row whose column 0 equals id, as text; the empty text
// without a table, field or row.
QString ReportDataGet(const TPrintSourceList& tables, const QString& dataB, int id, const QString& field);

// Before every preparation: CNC pictures for DRLIMG, the costing tables for an OPE_
// table and the cutting summary with the pieces left out for an OPTP or OPTOUT table,
// with the sheets of its cutting plan when OPTPAGE is among them (each collected at
// most once), then every table
// restarted when one of the latter two ran.
void ReportBeginDoc(TPrintSourceList& tables, const QStringList& usedDataSets);

// The preparation options of a print run over these tables.
TfrxPrepareOptions ReportPrepareOptions(TPrintSourceList& tables);

} // namespace kastro
