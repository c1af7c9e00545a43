/*
 * Keeps one program-wide list with an entry for every line of the constants file, comments
 * included; only lines that define a name carry a variable. LoadSystemConstants fills the list,
 * GetSystemConstant searches it in file order, and FreeSystemConstants drops it, after which
 * lookups give 0 again.
 */
#include "foundation/systemconstants.h"

#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"

namespace kastro {

std::unique_ptr<TSystemConstantList> SystemConstants;

void LoadSystemConstants(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        return;
    std::vector<std::string> lines = SplitLines(text);
    if (!SystemConstants)
        SystemConstants = std::make_unique<TSystemConstantList>();
    // Reloading destroys the previous variables, so pointers to them must not be kept across a
    // load.
    SystemConstants->clear();
    for (auto& line : lines) {
        TSystemConstantLine entry{line, nullptr};
        const size_t eq = line.find('=');
        const std::string name = line.substr(0, eq);
        const std::string trimmed = TrimBlanks(name);
        // Trimming serves only this test, so an indented "/" still marks a comment; the variable
        // keeps the name as written.
        if (!trimmed.empty() && trimmed.front() != '/') {
            const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
            entry.Var = std::make_unique<TExprVar>(TExprVar{name, value, TextToFloatDef(value, 0), 0});
        }
        SystemConstants->push_back(std::move(entry));
    }
}

void FreeSystemConstants()
{
    SystemConstants.reset();
}

double GetSystemConstant(std::string_view name)
{
    if (!SystemConstants)
        return 0;
    for (const auto& entry : *SystemConstants) {
        const std::string_view line = entry.Line;
        // The search stops at the first match, so a later line of the same name has no effect
        // here.
        if (SameTextUtf8(line.substr(0, line.find('=')), name))
            return entry.Var ? entry.Var->value : 0;
    }
    return 0;
}

} // namespace kastro
