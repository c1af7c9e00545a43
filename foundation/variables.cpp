/*
 * Keeps variables as name=expression lines and computes them when asked. Evaluate compiles an
 * expression on its own parser, which calls ResolveName for names it needs; ResolveName evaluates
 * that name's line through Evaluate again, so the two recurse along a chain of variables.
 * FEvaluating holds the names in progress and stops circles. Here flastError gathers messages
 * across the recursion and is cleared only at the start of ParseVar and ParseVarAsString, so
 * GetVarValue adds to what is already there.
 */
#include "foundation/variables.h"

#include "foundation/expressionparser.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"

#include <algorithm>

namespace kastro {
namespace {

// Far deeper than any real chain of variables; keeps a runaway chain off the stack's end.
constexpr size_t kMaxDepth = 200;

} // namespace

int Tvarijable::IndexOfName(const std::string& name) const
{
    for (size_t i = 0; i < Lines.size(); ++i)
        if (SameTextAscii(NameOfLine(Lines[i]), name))
            return static_cast<int>(i);
    return -1;
}

// Copies lines and defaults only; the parent and the outside resolver stay those of this list.
void Tvarijable::Kopiraj(const Tvarijable& source)
{
    Lines = source.Lines;
    FdefaultValues = source.FdefaultValues;
}

void Tvarijable::LoadNewVar(const std::string& line)
{
    Lines.push_back(line);
    FdefaultValues.push_back(line);
}

bool Tvarijable::SetVarValue(const std::string& name, const std::string& text)
{
    const int index = IndexOfName(name);
    if (index < 0)
        return false;
    // Removal goes through the virtual DeleteLine so that a derived list can also drop what the
    // line carries. Otherwise the line is rebuilt with the caller's spelling of the name.
    if (text.empty())
        DeleteLine(index);
    else
        Lines[index] = name + "=" + text;
    return true;
}

bool Tvarijable::SetVarValue(const std::string& name, float value)
{
    return SetVarValue(name, FloatToText(value, 6));
}

void Tvarijable::GetVarValueAsString(const std::string& name, std::string& text, bool& found) const
{
    const int index = IndexOfName(name);
    found = index >= 0;
    if (found)
        text = ValueOfLine(Lines[index]);
}

Tvarijable::Result Tvarijable::Evaluate(const std::string& expression)
{
    TExpressionParser parser;
    parser.OnGetVar = [this](TExpressionParser&, const std::string& name, double& value, bool& found) {
        ResolveName(name, value, found);
    };
    const int index = parser.AddExpression(expression);
    // Appended rather than assigned, because nested evaluations may already have left messages.
    flastError += parser.ErrorsText();
    if (index < 0)
        return {"NAN", NoValue(), false};
    const double value = parser.GetResults(index);
    return {parser.GetAsString(index), value, true};
}

void Tvarijable::ResolveName(const std::string& name, double& value, bool& found)
{
    value = 0;
    found = false;
    const int index = IndexOfName(name);
    if (index < 0) {
        // Names outside the list go to the owner's resolver, which decides found itself; without a
        // resolver the name stays unknown.
        if (GetOutVarValue)
            value = GetOutVarValue(name, found);
        return;
    }
    const bool again = std::any_of(FEvaluating.begin(), FEvaluating.end(),
                                   [&name](const std::string& n) { return SameTextAscii(n, name); });
    // With a=b+1 and b=a, evaluating a enters a, then b, then meets a again. That inner name is
    // reported and left as not found instead of recursing without end.
    if (again || FEvaluating.size() >= kMaxDepth) {
        flastError += (again ? "Variable refers to itself: " : "Variables nested too deeply: ") + name;
        return;
    }
    FEvaluating.push_back(name);
    try {
        const Result r = Evaluate(ValueOfLine(Lines[index]));
        // A failed parse also comes back as the text NAN, so a line that does not compile leaves
        // its name not found.
        if (r.text != "NAN") {
            value = r.value;
            found = true;
        }
    } catch (const std::exception&) {
        value = 0;
        found = false;
    }
    // Reached after a caught exception too; a name left behind would make its next use look like a
    // reference to itself.
    FEvaluating.pop_back();
}

void Tvarijable::GetVarValue(const std::string& name, double& value, bool& found)
{
    value = 0;
    found = false;
    const int index = IndexOfName(name);
    // The name itself must be a line with some text, so it is never passed to the owner's
    // resolver, though names inside its expression can be.
    if (index < 0 || TrimBlanks(ValueOfLine(Lines[index])).empty())
        return;
    ResolveName(name, value, found);
}

double Tvarijable::ParseVar(const std::string& expression)
{
    flastError.clear();
    const std::string text = TrimBlanks(expression);
    if (text.empty())
        return 0;
    try {
        const Result r = Evaluate(text);
        return r.text == "NAN" ? 0 : r.value;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Tvarijable::ParseVarAsString(const std::string& expression)
{
    flastError.clear();
    if (expression.empty())
        return {};
    // Not wrapped in a try, unlike ParseVar. ResolveName handles std::exception errors of nested
    // lines itself, so those do not leave through here.
    const Result r = Evaluate(expression);
    if (!r.parsed)
        return "err";
    return r.text == "NAN" ? std::string() : r.text;
}

std::string Tvarijable::ParseDebug(const std::string& expression, std::string& errorText)
{
    const std::string result = ParseVarAsString(expression);
    errorText = flastError;
    return result;
}

std::string Tvarijable::GetKastroSaveString(bool solo) const
{
    std::string text = solo ? "" : "\"0\",\"H\",";
    text += "\"RVARS=" + std::to_string(Lines.size()) + "\",";
    return text + JoinCommaText(Lines) + ",";
}

void Tvarijable::AddLoadString(const std::string& text)
{
    if (text.empty())
        return;
    std::vector<std::string> items = SplitCommaText(text);
    // The leading count is dropped without being compared with the number of lines that follow.
    if (!items.empty() && SameTextAscii(NameOfLine(items.front()), "RVARS"))
        items.erase(items.begin());
    // Names already present are not replaced: the added line goes behind, and IndexOfName keeps
    // finding the earlier one.
    Lines.insert(Lines.end(), items.begin(), items.end());
}

void Tvarijable::SetKastroLoadString(const std::string& text)
{
    if (!Lines.empty()) {
        AddLoadString(text);
        // Lines added to a filled list become part of the defaults, together with the current
        // state of the older ones.
        FdefaultValues = Lines;
        return;
    }
    if (text.empty())
        return;
    Lines = SplitCommaText(text);
    if (!Lines.empty() && SameTextAscii(NameOfLine(Lines.front()), "RVARS"))
        Lines.erase(Lines.begin());
}

bool Tvarijable::SaveVarToFile(const std::string& fileName) const
{
    return WriteTextFile(fileName, JoinLines(Lines), TextEncoding::Utf8);
}

void Tvarijable::LoadVarFromFile(const std::string& fileName)
{
    std::string text;
    // When the read gives false the present lines stay. The defaults are not touched either way,
    // so RestoreToDefaults still returns the earlier set.
    if (ReadTextFile(fileName, text))
        Lines = SplitLines(text);
}

} // namespace kastro
