/*
 * Gives report templates three script functions over one run's tables, and fills the expensive
 * tables just before a run. The script calls read their arguments by position and pass them to
 * plain functions, which look the table up by name on each call. ReportPrepareOptions bundles
 * these functions with the begin event. Both keep a pointer to the same list, so the list must
 * outlive the returned options.
 */
#include "reports/ui/frprintfunctions.h"

#include "model/element.h"
#include "reports/cncimagecollector.h"
#include "reports/cuttingcollectors.h"
#include "reports/engine/frxdisplayformat.h"
#include "reports/operationcollectors.h"
#include "reports/printsources.h"
#include "scripting/engine/value.h"

namespace kastro {

namespace {

TfrxMyDataSet* FindFunctionTable(const TPrintSourceList& tables, const QString& name)
{
    TPrintSource* source = tables.FindSource(name);
    return source ? source->frDataSet() : nullptr;
}

QString FunctionArgText(const script::NativeCall& c, int k)
{
    return QString::fromStdString(c.Str(k));
}

} // namespace

double ReportVariableValue(const TPrintSourceList& tables, const QString& dataB, const QString& varName)
{
    TfrxMyDataSet* table = FindFunctionTable(tables, dataB);
    // Row is reached only with a position inside the table; in an empty table the count is 0, so
    // no position passes.
    if (!table || table->RecNo() < 0 || table->RecNo() >= table->RecordCount())
        return 0;
    // The cast also copes with a null source: that and a row from another kind of object both give
    // 0.
    auto* element = dynamic_cast<TElement*>(table->Row(table->RecNo()).Source);
    return element ? element->GetVarValue(varName.toStdString()) : 0;
}

bool ReportDataSort(TPrintSourceList& tables, const QString& dataB, const QString& indexFields)
{
    TfrxMyDataSet* table = FindFunctionTable(tables, dataB);
    if (!table)
        return false;
    table->SetIndexFieldNames(indexFields);
    table->MySort();
    return true;
}

QString ReportDataGet(const TPrintSourceList& tables, const QString& dataB, int id, const QString& field)
{
    TfrxMyDataSet* table = FindFunctionTable(tables, dataB);
    // An unknown table and an unknown field both end as -1 and share the exit below.
    const int col = table ? table->FieldIndex(field) : -1;
    if (col < 0)
        return {};
    const int row = table->FindRowIndex(0, id);
    return row < 0 ? QString() : FrxValueText(table->getCell(row, col)->Value);
}

std::vector<TfrxUserFunction> KastroReportFunctions(TPrintSourceList& tables)
{
    const QString category = QStringLiteral("Kastro functions");
    TPrintSourceList* list = &tables;
    return {
        {category, QStringLiteral("function VariableValue(DataB: String; VarName: string): extended"),
         QStringLiteral(" Returns Value of variable from element"),
         [list](script::NativeCall& c) { c.ReturnFloat(ReportVariableValue(*list, FunctionArgText(c, 0), FunctionArgText(c, 1))); }},
        {category, QStringLiteral("function DataSort(DataB: String; IndexFields: string): boolean"),
         QStringLiteral(" Sorts table"),
         [list](script::NativeCall& c) { c.ReturnBool(ReportDataSort(*list, FunctionArgText(c, 0), FunctionArgText(c, 1))); }},
        {category, QStringLiteral("function DataGet(DataB: String; ID: integer; Field: string): variant"),
         QStringLiteral(" Returns value of \"Field\" from Table \"DataB\" "),
         [list](script::NativeCall& c) {
             c.ReturnStr(ReportDataGet(*list, FunctionArgText(c, 0), int(c.Int(1)), FunctionArgText(c, 2)).toStdString());
         }},
    };
}

void ReportBeginDoc(TPrintSourceList& tables, const QStringList& usedDataSets)
{
    if (usedDataSets.contains(QStringLiteral("DRLIMG")))
        TCNCImage_Part_Collector(&tables, QStringLiteral("DRLIMG")).MakeAllImages();
    bool collected = false;
    // Prefixes are matched case-sensitively. OPTPAGE itself starts with OPTP, so a template using
    // only that table still sets off the cutting collector.
    auto uses = [&](const char* prefix) {
        return std::any_of(usedDataSets.begin(), usedDataSets.end(),
                           [prefix](const QString& name) { return name.startsWith(QLatin1String(prefix)); });
    };
    // The collector may be null; then nothing is collected and this branch does not ask for a
    // restart.
    if (uses("OPE_") && ProgramCalcOperacijaCollector()) {
        ProgramCalcOperacijaCollector()->Collect();
        collected = true;
    }
    if ((uses("OPTP") || uses("OPTOUT")) && ProgramOptimizacijaCollector()) {
        // A cutting plan's sheets with their pictures only when the template shows them.
        ProgramOptimizacijaCollector()->Collect(usedDataSets.contains(QStringLiteral("OPTPAGE"), Qt::CaseInsensitive));
        collected = true;
    }
    // Runs once after both collectors instead of after each; making the DRLIMG pictures does not
    // by itself lead to a restart.
    if (collected)
        tables.Restart();
}

TfrxPrepareOptions ReportPrepareOptions(TPrintSourceList& tables)
{
    TfrxPrepareOptions options;
    options.BeginDoc = [list = &tables](const QStringList& used) { ReportBeginDoc(*list, used); };
    options.Functions = KastroReportFunctions(tables);
    return options;
}

} // namespace kastro
