#include "foundation/expressionparser.h"

#include "foundation/paths.h"
#include "foundation/textcase.h"

namespace kastro {

TMyExpressionParser::TMyExpressionParser()
{
    Parser.Optimize = true;
    Parser.OnGetVar = [this](TExpressionParser& sender, const std::string& name, double& value, bool& found) {
        ParserGetVar(sender, name, value, found);
    };
}

bool TMyExpressionParser::SetVar(const std::string& name, const std::string& expression)
{
    if (name.empty() || expression.empty())
        return false;
    FEntries.push_back(TExprVar{name, expression, NoValue(), 0});
    return true;
}

void TMyExpressionParser::SetVar(const std::string& name, double value)
{
    const std::string trimmed = TrimBlanks(name);
    if (!trimmed.empty())
        Parser.DefineVariable(trimmed, value);
}

void TMyExpressionParser::AddNameSource(std::unique_ptr<TExprNameSource> source)
{
    if (!source)
        return;
    Parser.AddNameSource(*source);
    FSources.push_back(Source{std::move(source), FEntries.size(), {}});
}

TExprVar* TMyExpressionParser::FormulaEntry(Source& source, const std::string& name)
{
    for (const auto& entry : source.met)
        if (SameTextAscii(entry->Varname, name))
            return entry.get();
    std::string formula;
    if (!source.names->FindFormula(name, formula) || formula.empty())
        return nullptr;
    return source.met.emplace_back(std::make_unique<TExprVar>(TExprVar{name, std::move(formula), NoValue(), 0})).get();
}

double TMyExpressionParser::EntryValue(TExprVar& entry, TExpressionParser& sender, const std::string& name)
{
    if (entry.Count == 0) {
        // A request that arrives while this evaluation runs sees the kept no-value number.
        entry.Count = 1;
        const double result = Parser.Evaluate(entry.Expr);
        entry.value = result;
    } else if (OnGetVar) {
        bool outerFound = true;
        OnGetVar(sender, name, entry.value, outerFound);
    }
    return entry.value;
}

void TMyExpressionParser::ParserGetVar(TExpressionParser& sender, const std::string& name, double& value, bool& found)
{
    found = true;
    value = 0;
    // The entries and the sources' formula names in the order they were set.
    size_t source = 0;
    for (size_t i = 0; i <= FEntries.size(); ++i) {
        for (; source < FSources.size() && FSources[source].entriesBefore == i; ++source) {
            if (TExprVar* entry = FormulaEntry(FSources[source], name)) {
                value = EntryValue(*entry, sender, name);
                return;
            }
        }
        if (i < FEntries.size() && SameTextAscii(FEntries[i].Varname, name)) {
            value = EntryValue(FEntries[i], sender, name);
            return;
        }
    }
    if (OnGetVar) {
        found = false;
        OnGetVar(sender, name, value, found);
    }
}

} // namespace kastro
