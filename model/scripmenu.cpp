#include "model/scripmenu.h"

#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/modelservices.h"

#include <filesystem>

namespace kastro {

TScripMenu& TElement::Scriptmenu()
{
    if (!fScriptmenu)
        fScriptmenu = std::make_shared<TScripMenu>(this);
    return *fScriptmenu;
}

void TScriptMenuItem::Fclick() const
{
    TElement* element = Parent ? Parent->Parent : nullptr;
    if (ScripFile.empty() || !element)
        return;
    if (!IsScriptNameInsideScripts(ScripFile)) {
        LogWarning("Script menu entry outside the scripts folder not run: " + ScripFile + " (" +
                   element->getNamePath("/", 0) + ")");
        return;
    }
    if (const auto& run = ModelServices().RunScript)
        run(*element, ScripFile);
}

TScriptMenuItem* TScripMenu::NewMi(const std::string& caption, const std::string& script)
{
    auto item = std::make_unique<TScriptMenuItem>(this);
    item->MenItemName = caption;
    item->ScripFile = script;
    items_.push_back(std::move(item));
    return items_.back().get();
}

TScriptMenuItem* TScripMenu::GetSmI(int index) const
{
    return index >= 0 && index < Count() ? items_[std::size_t(index)].get() : nullptr;
}

void TScripMenu::Kopiraj(const TScripMenu* source)
{
    if (!source || source == this)
        return;
    items_.clear();
    for (const auto& item : source->items_)
        NewMi(item->MenItemName, item->ScripFile);
}

void TScripMenu::BuildMenu(const TMenuItemAdder& addItem) const
{
    for (const auto& item : items_) {
        const TScriptMenuItem* entry = item.get();
        addItem(entry->MenItemName, [entry] { entry->Fclick(); });
    }
}

void TScripMenu::Spremi(const std::string& fileName) const
{
    if (items_.empty())
        return;
    StringList lines;
    for (const auto& item : items_)
        lines.Add(item->MenItemName + "=" + item->ScripFile);
    if (!lines.SaveToFile(fileName))
        LogError("Script menu not written: " + fileName);
}

void TScripMenu::Ucitaj(const std::string& fileName)
{
    std::error_code ec;
    StringList lines;
    if (!std::filesystem::is_regular_file(fileName, ec) || !lines.LoadFromFile(fileName))
        return;
    items_.clear();
    for (const std::string& line : lines.Lines()) {
        const std::size_t equals = line.find('=');
        NewMi(line.substr(0, equals), equals == std::string::npos ? std::string() : line.substr(equals + 1));
    }
}

} // namespace kastro
