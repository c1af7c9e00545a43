#include "model/formulanames.h"

#include "foundation/expressionparser.h"
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/element.h"

#include <initializer_list>
#include <string>

namespace kastro {

namespace {

void Define(TMyExpressionParser& parser, const std::string& name, const std::string& formula, double value)
{
    if (formula.empty())
        parser.SetVar(name, value);
    else
        parser.SetVar(name, formula);
}

void DefineAll(TMyExpressionParser& parser, const std::string& prefix, std::initializer_list<const char*> names,
               const std::string& formula, double value)
{
    for (const char* name : names)
        Define(parser, prefix + name, formula, value);
}

// Each alias as a reference to the part's main name when that is a formula.
void DefineAliases(TMyExpressionParser& parser, const std::string& prefix, const TVarNameList& aliases,
                   const std::string& mainName, bool isFormula, double value)
{
    for (const std::string& alias : aliases)
        Define(parser, prefix + alias, isFormula ? prefix + mainName : std::string(), value);
}

void DefinePosition(TMyExpressionParser& parser, const std::string& prefix, const TKastroObject& part)
{
    Define(parser, prefix + "x", part.GetFormula(fiX), part.XPos());
    Define(parser, prefix + "y", part.GetFormula(fiY), part.YPos());
    Define(parser, prefix + (part.GetFormula(fiZ).empty() ? "z" : "Z"), part.GetFormula(fiZ), part.ZPos());
}

void DefineAngles(TMyExpressionParser& parser, const std::string& prefix, const TKastroObject& part)
{
    Define(parser, prefix + "KUTY", part.GetFormula(fiKY), part.Kut());
    Define(parser, prefix + "KUTX", part.GetFormula(fiKX), part.XKut());
    Define(parser, prefix + "KUTZ", part.GetFormula(fiKZ), part.ZKut());
}

} // namespace

void DefineSizeNames(TMyExpressionParser& parser, double height, double width, double depth, bool boardFormulas)
{
    const TVarMuliNamesSystem& names = SystemVarNames();
    DefineAll(parser, {}, {"Visina", "V"}, {}, height);
    if (boardFormulas) {
        DefineAll(parser, {}, {"ŠIRINA", "SIRINA", "Š"}, {}, width);
        DefineAll(parser, {}, {"DUBINA", "D"}, {}, depth);
    } else {
        DefineAll(parser, {}, {"ŠIRINA", "SIRINA", "Š", "S"}, {}, width);
        DefineAll(parser, {}, {"DUBINA", "DU"}, {}, depth);
    }
    DefineAliases(parser, {}, names.Visina(), {}, false, height);
    DefineAliases(parser, {}, names.Sirina(), {}, false, width);
    DefineAliases(parser, {}, names.Dubina(), {}, false, depth);
}

void DefineBoardNames(TMyExpressionParser& parser, Tdaska& board)
{
    const TVarMuliNamesSystem& names = SystemVarNames();
    const std::string n = board.Naziv() + ".";
    const std::string& hf = board.GetFormula(fiH);
    const std::string& sf = board.GetFormula(fiS);
    DefinePosition(parser, n, board);
    DefineAll(parser, n, {"Visina", "V"}, hf, board.Visina());
    DefineAll(parser, n, {"ŠIRINA", "SIRINA", "Š", "S"}, sf, board.Sirina());
    DefineAll(parser, n, {"debljina", "de"}, {}, board.GetDebljina());
    DefineAngles(parser, n, board);
    DefineAliases(parser, n, names.Visina(), "Visina", !hf.empty(), board.Visina());
    DefineAliases(parser, n, names.Sirina(), "SIRINA", !sf.empty(), board.Sirina());
    DefineAliases(parser, n, names.Debljina(), {}, false, board.GetDebljina());
}

void DefineElementNames(TMyExpressionParser& parser, TElement& element)
{
    const TVarMuliNamesSystem& names = SystemVarNames();
    const std::string n = element.Naziv() + ".";
    const std::string hf = element.LockV ? std::string() : element.GetFormula(fiH);
    const std::string sf = element.LockS ? std::string() : element.GetFormula(fiS);
    const std::string df = element.LockD ? std::string() : element.GetFormula(fiD);
    DefinePosition(parser, n, element);
    DefineAll(parser, n, {"Visina", "V"}, hf, element.Visina());
    DefineAll(parser, n, {"ŠIRINA", "SIRINA", "Š", "S"}, sf, element.Sirina());
    DefineAll(parser, n, {"DUBINA", "DU"}, df, element.Dubina());
    DefineAngles(parser, n, element);
    DefineAliases(parser, n, names.Visina(), "Visina", !hf.empty(), element.Visina());
    DefineAliases(parser, n, names.Sirina(), "SIRINA", !sf.empty(), element.Sirina());
    DefineAliases(parser, n, names.Dubina(), "DUBINA", !df.empty(), element.Dubina());
}

void DefineBoardSiblingNames(TMyExpressionParser& parser, TKastroObject& object)
{
    const TVarMuliNamesSystem& names = SystemVarNames();
    DefinePosition(parser, object.Naziv() + ".", object);
    auto* board = dynamic_cast<Tdaska*>(&object);
    if (!board)
        return;
    const std::string n = board->Naziv() + ".";
    DefineAll(parser, n, {"debljina", "de"}, {}, board->GetDebljina());
    DefineAll(parser, n, {"Visina", "V"}, board->GetFormula(fiH), board->Visina());
    TElement* element = board->ParentElement();
    if (!element)
        return;
    DefineSizeNames(parser, element->Visina(), element->Sirina(), element->Dubina(), true);
    for (int i = 0; i < element->ChildDaska().Count(); ++i) {
        auto* other = static_cast<Tdaska*>(element->ChildDaska().Item(i));
        if (other == board)
            continue;
        const std::string m = other->Naziv() + ".";
        const std::string& hf = other->GetFormula(fiH);
        const std::string& sf = other->GetFormula(fiS);
        DefinePosition(parser, m, *other);
        DefineAll(parser, m, {"Visina", "V"}, hf, other->Visina());
        Define(parser, m + "Sirina", sf, other->Sirina());
        DefineAll(parser, m, {"debljina", "de"}, {}, other->GetDebljina());
        DefineAliases(parser, m, names.Visina(), "Visina", !hf.empty(), other->Visina());
        DefineAliases(parser, m, names.Sirina(), "Sirina", !sf.empty(), other->Sirina());
        DefineAliases(parser, m, names.Debljina(), {}, false, other->GetDebljina());
    }
}

} // namespace kastro
