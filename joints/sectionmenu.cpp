// The [MENU] section: a choice the user makes from its lines, kept in a result line
// that the other sections read by name.
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/stringlist.h"
#include "joints/sectionkinds.h"

namespace kastro {
namespace {

bool Contains(const std::string& name, const char* word)
{
    return UpperAscii(name).find(word) != std::string::npos;
}

} // namespace

std::string TSectionMenu::GetMenuName() const
{
    std::string name;
    bool found = false;
    Varijable().GetVarValueAsString("MENUNAME", name, found);
    return name;
}

std::vector<std::string> TSectionMenu::GetMenuVarList() const
{
    std::vector<std::string> choices;
    for (const std::string& line : Varijable().Lines) {
        const std::string name = NameOfLine(line);
        long long value = 0;
        if (Contains(name, "MENUNAME") || Contains(name, "RESULT"))
            continue;
        if (TextToInt(ValueOfLine(line), value) && value != -1)
            choices.push_back(line);
    }
    return choices;
}

void TSectionMenu::SetMenuResult(int Value)
{
    std::vector<std::string>& lines = Varijable().Lines;
    for (std::string& line : lines)
        if (Contains(NameOfLine(line), "RESULT")) {
            line = NameOfLine(line) + "=" + std::to_string(Value);
            return;
        }
    lines.push_back("RESULT" + GetMenuName() + "=" + std::to_string(Value));
}

} // namespace kastro
