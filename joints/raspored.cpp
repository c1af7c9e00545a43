/*
 * Holds what the layout kinds share: working out their formulas, trimming holes, and copying,
 * writing and reading the common fields. A formula first goes through PlainValue, and only one
 * that is not a plain number reaches an expression parser, which knows the board's sizes and asks
 * ParseGetVar for other names. Text entries and XML children are read by the same ReadBaseField,
 * each with its own table of names. A derived kind handles its own fields and passes the rest to
 * these readers.
 */
#include "joints/raspored.h"

#include "foundation/expressionparser.h"
#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holerecords.h"
#include "joints/holes.h"
#include "model/daska.h"

#include <pugixml.hpp>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace kastro {
namespace {

void ShowFormulaError(int mark, const std::string& formula)
{
    if (WConfig && WConfig->Formuladebug)
        ShowMessage(TranslateText("Greška u formuli") + " " + std::to_string(mark) + " !!!\r\n" + formula);
}

// The value of one formula; throws when it cannot be parsed. A result without a
// numeric value counts as 0, as does an empty formula.
double Evaluate(TExpressionParser& parser, const std::string& formula)
{
    if (formula.find_first_not_of(" \t") == std::string::npos)
        return 0;
    const int index = parser.AddExpression(formula);
    // The exception ends the whole batch in EvaluateAll, which reports the formula.
    if (index < 0)
        throw std::runtime_error("formula");
    const std::string text = parser.GetAsString(index);
    if (text == "NAN" || text == "INF" || text == "-INF")
        return 0;
    const double value = parser.GetResults(index);
    return std::isfinite(value) ? value : 0;
}

// The value of a blank formula (0) or of a plain number; none for a formula the
// parser must evaluate. Most layout formulas are one or the other.
std::optional<double> PlainValue(const std::string& formula)
{
    if (formula.find_first_not_of(" \t") == std::string::npos)
        return 0.0;
    double number = 0;
    // "32" is answered here, while "L-30" is left to the parser.
    if (TextToFloat(formula, number) && std::isfinite(number))
        return number;
    return std::nullopt;
}

} // namespace

void TurnPoint(double angle, double& x, double& y)
{
    const double a = angle * std::numbers::pi / 180;
    const double c = std::cos(a), s = std::sin(a);
    // Kept in a separate variable because the next line still needs the old x. Turning (0, 10) by
    // 90 degrees gives (10, 0), up to rounding.
    const double nx = x * c + y * s;
    y = -x * s + y * c;
    x = nx;
}

bool Traspored::ByHand() const
{
    // A layout without a group counts as made by hand, so its formulas are used.
    return !Parent || Parent->FCreator == crHand;
}

void Traspored::EvaluateAll(const std::string* formulas, double* values, int count, bool boardNames, int mark) const
{
    // A parser is built only for formulas that are not plain values, which keeps
    // reading many hole groups fast.
    std::unique_ptr<TExpressionParser> parser;
    // Runs at most once per batch, at the first formula that needs it; later formulas share the
    // parser.
    const auto makeParser = [&] {
        parser = std::make_unique<TExpressionParser>();
        if (boardNames)
            if (const Tdaska* board = Parent ? Parent->Board() : nullptr) {
                parser->DefineVariable("B", board->Visina());
                parser->DefineVariable("L", board->Sirina());
                for (const char* name : {"D", "DE", "TH"})
                    parser->DefineVariable(name, board->GetDebljina());
            }
        parser->Optimize = true;
        // The callback captures this, which holds because the parser does not outlive the call.
        parser->OnGetVar = [this](TExpressionParser&, const std::string& name, double& value, bool& found) {
            ParseGetVar(name, found, value);
        };
    };
    // Zeroed up front so that a failure leaves defined values: when the second of three formulas
    // fails, the first keeps its result and the other two are 0.
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    // Declared outside the try block so that the handler can tell which formula failed.
    int i = 0;
    try {
        for (; i < count; ++i) {
            if (const std::optional<double> plain = PlainValue(formulas[i])) {
                values[i] = *plain;
                continue;
            }
            if (!parser)
                makeParser();
            values[i] = Evaluate(*parser, formulas[i]);
        }
    } catch (const std::exception&) {
        ShowFormulaError(mark, formulas[i]);
    }
}

double Traspored::ParseFormula(const std::string& Formula) const
{
    if (const std::optional<double> plain = PlainValue(Formula))
        return *plain;
    double value = 0;
    // The 6 is the mark that the error message shows for a formula evaluated on its own.
    EvaluateAll(&Formula, &value, 1, true, 6);
    return value;
}

void Traspored::ParseGetVar(const std::string& VarName, bool& Found, double& Value) const
{
    Value = 0;
    TGrupaList* list = Parent ? Parent->GrupaList() : nullptr;
    // Found is left untouched here, so for an unknown name the caller's initial value stands.
    if (!list || !list->Varijable().IsVar(VarName))
        return;
    list->Varijable().GetVarValue(VarName, Value, Found);
}

void Traspored::Rasporedi()
{
    if (Parent)
        Parent->Update();
}

void Traspored::Kopiraj(const Traspored& source)
{
    // Parent, Tip and TmpNestingTool stay the target's own, so copying changes neither its group
    // nor its kind.
    TipProlaza = source.TipProlaza;
    fConvertToMiling = source.fConvertToMiling;
    fMilingTool = source.fMilingTool;
    fLamello = source.fLamello;
    fSafeLameloDistance = source.fSafeLameloDistance;
}

void Traspored::TrimHoles(int count)
{
    // Relies on a deleted hole leaving its group, since nothing else here lowers the count. Taking
    // the last hole each time keeps the indices of the others; a negative count removes them all.
    while (Parent && Parent->GetCount() > std::max(count, 0))
        delete Parent->GetRupa(Parent->GetCount() - 1);
}

std::string Traspored::BaseEntries(bool withPassType, bool withLamello) const
{
    std::string text;
    AddEntry(text, "RASMODE", std::to_string(Tip));
    if (withPassType)
        AddEntry(text, "RASPRO", std::to_string(TipProlaza));
    AddEntry(text, "RASCONMIL", std::to_string(fConvertToMiling));
    AddEntry(text, "RASMILTOOL", std::to_string(fMilingTool));
    if (withLamello) {
        AddEntry(text, "RASLAM", fLamello ? "1" : "0");
        AddEntry(text, "RASLSD", ExtendedText(fSafeLameloDistance));
    }
    return text;
}

// Finds the field by the name's position in the table, so both tables must keep the same order:
// pass type, milling conversion, milling tool, lamello, lamello distance. A false result lets the
// caller treat the name as something else.
bool Traspored::ReadBaseField(const std::string_view (&names)[5], std::string_view name, std::string_view value)
{
    if (name == names[0])
        TipProlaza = std::uint8_t(EntryInt(value));
    else if (name == names[1])
        fConvertToMiling = EntryInt(value);
    else if (name == names[2])
        fMilingTool = EntryInt(value);
    else if (name == names[3])
        fLamello = value == "1" || value == "true";
    else if (name == names[4])
        fSafeLameloDistance = EntryNumber(value);
    else
        return false;
    return true;
}

bool Traspored::ReadBaseEntry(std::string_view key, std::string_view value)
{
    static constexpr std::string_view keys[5] = {"RASPRO", "RASCONMIL", "RASMILTOOL", "RASLAM", "RASLSD"};
    // The kind is const and set at construction, so RASMODE counts as known but changes nothing.
    return ReadBaseField(keys, key, value) || key == "RASMODE";
}

pugi::xml_node Traspored::NewXmlNode(pugi::xml_node node) const
{
    pugi::xml_node ras = node.append_child("RAS");
    ras.append_attribute("MODE").set_value(Tip);
    AddTextChild(ras, "CONMIL", std::to_string(fConvertToMiling));
    AddTextChild(ras, "MILTOOL", std::to_string(fMilingTool));
    // Returned so that a kind can add its own children, as the free layout does with PRO and ANG.
    return ras;
}

bool Traspored::ReadBaseChild(std::string_view name, std::string_view value)
{
    static constexpr std::string_view names[5] = {"PRO", "CONMIL", "MILTOOL", "LAMELLO", "LAMSD"};
    return ReadBaseField(names, name, value);
}

} // namespace kastro
