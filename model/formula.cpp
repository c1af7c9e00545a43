#include "model/formula.h"

#include "foundation/expressionparser.h"
#include "foundation/variables.h"
#include "model/element.h"

#include <cmath>

namespace kastro {

double TFormula::Calc(const std::string& text, TKastroObject* object)
{
    return text.empty() ? 0 : DoNewParser(text, object);
}

double TFormula::DoNewParser(const std::string& text, TKastroObject* object)
{
    TExpressionParser parser;
    parser.OnGetVar = [this, object](TExpressionParser&, const std::string& name, double& value, bool& found) {
        if (!object)
            return;
        if (!FNoParent) {
            value = object->FindVariableByName(name, found);
        } else if (auto* element = dynamic_cast<TElement*>(object)) {
            element->Varijable().GetVarValue(name, value, found);
        }
    };
    try {
        const double value = parser.Evaluate(text);
        return std::isfinite(value) ? value : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace kastro
