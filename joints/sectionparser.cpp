// The prepared expression parser of one evaluation of a macro.
#include "foundation/expressionparser.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "joints/section.h"
#include "joints/sectionholder.h"

#include <cmath>
#include <exception>

namespace kastro {
namespace {

// A missing section adds no names.
void SetVars(TMyExpressionParser& parser, const Tvarijable* lines)
{
    if (!lines)
        return;
    for (const std::string& line : lines->Lines)
        parser.SetVar(NameOfLine(line), ValueOfLine(line));
}

} // namespace

void TsectionHolder::Prepare()
{
    // A new parser replaces the former one, so nothing from an earlier evaluation remains in it.
    TmpPAr = std::make_unique<TMyExpressionParser>();
    // Entries answer themselves; the handler also sees their later requests, which it
    // leaves alone.
    TmpPAr->OnGetVar = [this](TExpressionParser&, const std::string& name, double& value, bool& found) {
        if (found)
            return;
        // fWithin is read when a name is asked, not when the handler is set, so one prepared
        // parser serves the whole list and single sections alike.
        if (!fWithin)
            value = GetParentVarValue(name, found);
        else if (Tvarijable& lines = fWithin->Varijable(); lines.IsVar(name))
            lines.GetVarValue(name, value, found);
        else
            value = fWithin->GetOutVarValue(name, found);
    };
    SetVars(*TmpPAr, Varijable());
    SetVars(*TmpPAr, Formule());
}

double TsectionHolder::UseParser(const std::string& value)
{
    if (!TmpPAr)
        return 0;
    try {
        TExpressionParser& parser = TmpPAr->Parser;
        const int index = parser.AddExpression(value);
        if (index >= 0) {
            const double result = parser.GetResults(index);
            const std::string text = parser.GetAsString(index);
            // No number or an infinite one gives 0 quietly, without the message below.
            if (text == "NAN" || text == "INF" || text == "-INF")
                return 0;
            // Scales to thousandths, rounds and scales back: 12.34567 becomes 12345.67, then
            // 12346, then 12.346. The step through float keeps about seven digits, so above
            // roughly 16777 not every thousandth can be told apart.
            return std::nearbyint(double(float(result * 1000))) / 1000;
        }
    } catch (const std::exception&) {
    }
    // Reached when the expression is refused with a negative index or the parser throws.
    if (WConfig && WConfig->Formuladebug)
        ShowMessage(TranslateText("Greška u formuli") + " 8 !!!\r\n" + value);
    return 0;
}

double TsectionHolder::UseParser(const std::string& value, Tsection& within)
{
    // The former section is put back afterwards, so a call made during another evaluation leaves
    // that one's name lookup as it was.
    Tsection* const outer = fWithin;
    fWithin = &within;
    const double result = UseParser(value);
    fWithin = outer;
    return result;
}

void TsectionHolder::UnPrepare()
{
    TmpPAr.reset();
}

} // namespace kastro
