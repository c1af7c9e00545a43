/*
 * Evaluates formula texts for boards and elements, either with a parser prepared from an element's
 * names or with a fresh parser for the call. Calc2 needs PrepareParser first; SetVar and
 * AddElementNames extend that same parser. In both ways a name the parser does not know comes back
 * through OnGetVar to NewGetVar, which looks it up from the work object that WithWorkObject has
 * set. A failed evaluation gives 0 and, with formula debugging on, a message.
 */
#include "model/formula.h"

#include "foundation/defaultdata.h"
#include "foundation/expressionparser.h"
#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/varmultinames.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formulanames.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

bool FormulaDebug()
{
    return WConfig && WConfig->Formuladebug;
}

// Halves go to the even neighbour, as the program has always rounded formulas.
double RoundHalfEven(double value, int decimals)
{
    // At 0 decimals 2.5 gives 2 and 3.5 gives 4, under the default rounding mode that nearbyint
    // follows.
    const double scale = PowerOfTen(std::clamp(decimals, 0, 20));
    return std::nearbyint(value * scale) / scale;
}

} // namespace

// Defined here rather than in the header because the unique_ptr member needs the complete
// TMyExpressionParser to destroy it.
TFormula::TFormula() = default;
TFormula::~TFormula() = default;

TFormula& ProgramFormula()
{
    static TFormula formula;
    return formula;
}

void TFormula::PrepareParser(TElement* element, const TKastroObject* early)
{
    TmpPar = std::make_unique<TMyExpressionParser>();
    TmpPar->Parser.Optimize = true;
    // The callback holds this, so the evaluator must stay at its address; the class forbids
    // copying.
    TmpPar->OnGetVar = [this](TExpressionParser& sender, const std::string& name, double& value, bool& found) {
        NewGetVar(sender, name, value, found);
    };
    if (!element)
        return;
    const Tvarijable& variables = element->Varijable();
    for (int i = 0; i < variables.Count(); ++i) {
        const std::string& line = variables[i];
        // Only the first '=' splits the line, so "A=B=2" defines A as "B=2". Lines without '=' or
        // without a name are skipped.
        const std::size_t eq = line.find('=');
        const std::string name = TrimBlanks(line.substr(0, eq));
        if (!name.empty() && eq != std::string::npos)
            TmpPar->SetVar(name, line.substr(eq + 1));
    }
    auto names = std::make_unique<TFormulaNames>(1);
    names->AddSizes(element->Visina(), element->Sirina(), element->Dubina(), false);
    names->AddChildrenOf(*element, early);
    TmpPar->AddNameSource(std::move(names));
}

void TFormula::SetVar(const std::string& name, const std::string& expression)
{
    if (TmpPar)
        TmpPar->SetVar(name, expression);
}

void TFormula::SetVar(const std::string& name, double value)
{
    if (TmpPar)
        TmpPar->SetVar(name, value);
}

void TFormula::AddElementNames(TElement& element)
{
    if (!TmpPar)
        return;
    auto names = std::make_unique<TFormulaNames>();
    names->AddElement(element);
    TmpPar->AddNameSource(std::move(names));
}

double TFormula::ResultOf(TExpressionParser& parser, int index)
{
    const double value = parser.GetResults(index);
    if (!std::isfinite(value))
        return 0;
    return RoundHalfEven(value, ProgramDefaults.DefProjekt.BrojDecimala);
}

template <typename Evaluate>
double TFormula::WithWorkObject(TKastroObject* object, Evaluate evaluate)
{
    // Looking up a name can start another evaluation on the same instance, so the previous work
    // object is kept for the way back. The restoring line is not reached after an exception, which
    // is why the callers catch evaluation errors inside their lambdas.
    TKastroObject* const saved = fWorkObj;
    fWorkObj = object;
    double result = evaluate();
    if (saved)
        fWorkObj = saved;
    return result;
}

void TFormula::ReportError(const std::string& suffix, TKastroObject* object, const std::string& text) const
{
    if (!FormulaDebug())
        return;
    std::string message = TranslateText("Greška u formuli") + suffix;
    if (object)
        message += "\n" + object->getNamePath("/", 0) + "\n" + text;
    ShowMessage(message);
}

double TFormula::Calc2(const std::string& text, TKastroObject* object)
{
    return WithWorkObject(object, [&] {
        try {
            // Thrown inside the try, so a missing parser also ends as 0 with the optional report.
            if (!TmpPar)
                throw std::logic_error("TFormula::Calc2 without PrepareParser");
            const int index = TmpPar->Parser.AddExpression(text);
            if (index < 0)
                throw std::runtime_error(TmpPar->Parser.ErrorsText());
            return ResultOf(TmpPar->Parser, index);
        } catch (...) {
            ReportError("  3!!!", object, text);
            return 0.0;
        }
    });
}

double TFormula::DoNewParser(const std::string& text, TKastroObject* object)
{
    fLastError.clear();
    return WithWorkObject(object, [&] {
        TExpressionParser parser;
        parser.Optimize = true;
        parser.OnGetVar = [this](TExpressionParser& sender, const std::string& name, double& value, bool& found) {
            NewGetVar(sender, name, value, found);
        };
        double result = 0;
        try {
            const int index = parser.AddExpression(text);
            if (index < 0)
                throw std::runtime_error(parser.ErrorsText());
            result = ResultOf(parser, index);
        } catch (...) {
            ReportError(" 4 !!!", object, text);
        }
        if (CollectParseErrors)
            fLastError = parser.ErrorsText();
        return result;
    });
}

double TFormula::Calc(const std::string& text, TKastroObject* object)
{
    return text.empty() ? 0 : DoNewParser(text, object);
}

tSiarr TFormula::Calc1(const tstarr& texts, TKastroObject* object)
{
    tSiarr results{};
    WithWorkObject(object, [&] {
        TMyExpressionParser parser;
        if (object) {
            auto names = std::make_unique<TFormulaNames>();
            names->AddBoardSiblings(*object);
            parser.AddNameSource(std::move(names));
        }
        parser.OnGetVar = [this](TExpressionParser& sender, const std::string& name, double& value, bool& found) {
            NewGetVar(sender, name, value, found);
        };
        parser.Parser.Optimize = true;
        try {
            // All texts are compiled before the first is evaluated, and -1 marks an empty slot.
            // One text that throws in either step sends the whole set to the catch, where results
            // already stored are reset to 0 too.
            std::array<int, 5> indexes{};
            for (std::size_t i = 0; i < texts.size(); ++i) {
                indexes[i] = texts[i].empty() ? -1 : parser.Parser.AddExpression(texts[i]);
                if (!texts[i].empty() && indexes[i] < 0)
                    throw std::runtime_error(parser.Parser.ErrorsText());
            }
            for (std::size_t i = 0; i < texts.size(); ++i)
                if (indexes[i] >= 0)
                    results[i] = ResultOf(parser.Parser, indexes[i]);
        } catch (...) {
            results.fill(0);
            ReportError("  5 !!!", nullptr, {});
        }
        // The value is unused; WithWorkObject expects a double.
        return 0.0;
    });
    return results;
}

// Finds where names live: for a board its parent element, for a part directly under an element
// that element, for a part under a board the board's parent element. FNoParent or a missing parent
// gives the work object itself. A parent of another sort leaves the name unanswered.
TKastroObject* TFormula::NameContext(bool& answered) const
{
    answered = true;
    if (FNoParent || !fWorkObj)
        return fWorkObj;
    if (auto* board = dynamic_cast<Tdaska*>(fWorkObj))
        return board->ParentElement();
    TKastroObject* parent = fWorkObj->ParentObject();
    if (!parent)
        return fWorkObj;
    if (dynamic_cast<TElement*>(parent))
        return parent;
    if (auto* board = dynamic_cast<Tdaska*>(parent))
        return board->ParentElement();
    answered = false;
    return nullptr;
}

void TFormula::NewGetVar(TExpressionParser&, const std::string& name, double& value, bool& found)
{
    value = 0;
    // "SELF.x" passes on "x" and a bare "SELF" an empty word. Either way the work object itself is
    // asked, not its parent.
    if (UpperUtf8(name.substr(0, 4)) == "SELF") {
        DoHandleSELF(name.size() > 5 ? name.substr(5) : std::string(), fWorkObj, value, found);
        return;
    }
    bool answered = false;
    TKastroObject* context = NameContext(answered);
    if (answered)
        value = TranslateSub(name, context, found);
    // Unless unknown names are errors, one that nothing answered still counts as found; without a
    // context its value is the 0 set above.
    if (!UnknownNameIsError)
        found = true;
}

} // namespace kastro
