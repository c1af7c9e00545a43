#pragma once
// The script of one preparation: the template's code and every expression of its
// texts and group conditions, compiled once into one program of the script
// language. In an expression TABLE."FIELD" reads the field of the table's current
// row; SUM and COUNT are read through the aggregate source. The functions the
// program offers templates are registered routines.

#include "reports/engine/frxpreparer.h"

#include <QVariant>

#include <memory>
#include <vector>

namespace kastro {

class TfrxReportScript {
public:
    // aggregate k (numbered by the caller) as a number.
    using TfrxAggregateSource = std::function<double(int aggregate)>;

    TfrxReportScript(const TfrxReportTemplate& report, const TfrxDataSetLookup& dataSets,
                     const std::vector<TfrxUserFunction>& functions, TfrxAggregateSource aggregates);
    ~TfrxReportScript();
    TfrxReportScript(const TfrxReportScript&) = delete;
    TfrxReportScript& operator=(const TfrxReportScript&) = delete;

    // Before Compile: an expression written at pos, in which aggregates are already
    // the text that SumCall and CountCall give; written is how messages quote it.
    // Returns its number.
    int AddExpression(const QString& expression, TfrxPosition pos, const QString& written);
    static QString SumCall(int aggregate);
    static QString CountCall(int aggregate);

    // Compiles the template's code with the expressions; throws EfrxTemplateError
    // naming the position of the first fault.
    void Compile();
    // Runs the template code's main block.
    void RunMainBlock();
    // The expression's value on the tables' current rows: a number, text or Boolean.
    QVariant Evaluate(int expression);

private:
    struct TfrxScriptState;
    std::unique_ptr<TfrxScriptState> fState;
};

} // namespace kastro
