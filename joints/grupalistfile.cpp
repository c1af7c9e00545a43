// The hole file of a board and the list's text and XML entry points.
#include "joints/grupalist.h"

#include "foundation/stringlist.h"
#include "joints/holegroup.h"

#include <pugixml.hpp>

#include <optional>

namespace kastro {
namespace {

// The items of a variables line from its "RVARS" item on; none when the first item
// after the header items 0 and H is not named "RVARS" (a group line that merely
// mentions the word stays a group).
std::optional<std::vector<std::string>> VariablesItems(const std::string& line)
{
    std::vector<std::string> items = SplitCommaText(line);
    std::size_t first = 0;
    if (items.size() >= 2 && items[0] == "0" && items[1] == "H")
        first = 2;
    if (first >= items.size() || NameOfLine(items[first]) != "RVARS")
        return std::nullopt;
    items.erase(items.begin(), items.begin() + std::ptrdiff_t(first));
    // The line ends with a comma, which comma text reads as one more, empty, variable.
    while (items.size() > 1 && items.back().empty())
        items.pop_back();
    return items;
}

} // namespace

bool TGrupaList::SaveKastroFile(const std::string& Fn) const
{
    StringList lines;
    lines.Add(Varijable().GetKastroSaveString(true));
    for (int i = 0; i < GetCount(); ++i)
        lines.Add(GetGrupa(i)->GetKastroSaveString(true));
    return lines.SaveToFile(Fn);
}

std::string TGrupaList::GetKastroString() const
{
    if (GetCount() == 0)
        return {};
    std::string text = Varijable().GetKastroSaveString(false);
    for (int i = 0; i < GetCount(); ++i)
        text += "\r\n" + GetGrupa(i)->GetKastroSaveString(false);
    return text;
}

bool TGrupaList::ReadKastroFile(const std::string& Fn, bool Areplace)
{
    StringList lines;
    if (!lines.LoadFromFile(Fn))
        return false;
    for (int i = 0; i < lines.Count(); ++i)
        SetLoadKastroString(lines[i], Areplace);
    return true;
}

void TGrupaList::SetLoadKastroString(const std::string& S, bool Areplace)
{
    if (const auto variables = VariablesItems(S)) {
        const std::string text = JoinCommaText(*variables);
        if (Areplace)
            Varijable().SetKastroLoadString(text);
        else
            Varijable().AddLoadString(text);
        return;
    }
    SetLoadGrupaString(S);
}

void TGrupaList::SetLoadGrupaString(const std::string& S)
{
    auto* group = new TgrupaRupa(this);
    AddGrupa(group);
    group->SetKastroLoadString(S);
}

void TGrupaList::LoadXmlGrupa(pugi::xml_node Node)
{
    auto* group = new TgrupaRupa(this);
    AddGrupa(group);
    group->LoadXmlGrupa(Node);
}

} // namespace kastro
