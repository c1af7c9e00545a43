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

void TMyExpressionParser::ParserGetVar(TExpressionParser& sender, const std::string& name, double& value, bool& found)
{
    found = true;
    value = 0;
    for (size_t i = 0; i < FEntries.size(); ++i) {
        if (!SameTextAscii(FEntries[i].Varname, name))
            continue;
        if (FEntries[i].Count == 0) {
            // A request that arrives while this evaluation runs sees the kept no-value number.
            FEntries[i].Count = 1;
            const double result = Parser.Evaluate(FEntries[i].Expr);
            FEntries[i].value = result;
        } else if (OnGetVar) {
            bool outerFound = true;
            OnGetVar(sender, name, FEntries[i].value, outerFound);
        }
        value = FEntries[i].value;
        return;
    }
    if (OnGetVar) {
        found = false;
        OnGetVar(sender, name, value, found);
    }
}

} // namespace kastro
