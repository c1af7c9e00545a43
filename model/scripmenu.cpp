/*
 * Keeps one menu per element in a program-wide table keyed by the element's base address.
 * Scriptmenu fills the table on demand, while FindScriptmenu only looks. The table registers for
 * each such element's free notification and drops the menu when it comes. Entries reach a menu
 * through NewMi, and a click goes from the entry through its menu to the element and on to the
 * RunScript service.
 */
#include "model/scripmenu.h"

#include "foundation/log.h"
#include "foundation/stringlist.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "model/modelservices.h"

#include <filesystem>
#include <unordered_map>

namespace kastro {

namespace {

// The menus of the elements that have one, each freed when its element is.
class TElementMenus : public TCFreeNotification {
public:
    // Elements still alive must not notify a table that is gone.
    ~TElementMenus() override
    {
        for (auto& [element, menu] : fMenus)
            const_cast<TCFreeNotification*>(element)->RemoveNotification(this);
    }
    TScripMenu& Of(TElement& element)
    {
        auto& menu = fMenus[&element];
        if (!menu) {
            menu = std::make_unique<TScripMenu>(&element);
            // Registered only when the menu is made, so later calls for the same element add
            // nothing.
            element.AddNotification(this);
        }
        return *menu;
    }
    TScripMenu* Find(const TElement& element) const
    {
        const auto it = fMenus.find(&element);
        return it == fMenus.end() ? nullptr : it->second.get();
    }
    void FreeNotify(TCFreeNotification* object) override
    {
        // The element is partly destroyed: the base's address is only a key here.
        fMenus.erase(object);
    }

private:
    std::unordered_map<const TCFreeNotification*, std::unique_ptr<TScripMenu>> fMenus;
};

TElementMenus& Menus()
{
    static TElementMenus menus;
    return menus;
}

} // namespace

TScripMenu& Scriptmenu(TElement& element) { return Menus().Of(element); }

TScripMenu* FindScriptmenu(const TElement& element) { return Menus().Find(element); }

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
    // Copying from itself must stop here, as the clear below would empty the source.
    if (!source || source == this)
        return;
    items_.clear();
    for (const auto& item : source->items_)
        NewMi(item->MenItemName, item->ScripFile);
}

void TScripMenu::BuildMenu(const TMenuItemAdder& addItem) const
{
    for (const auto& item : items_) {
        // The click holds the entry's address, which stays valid when entries are added but not
        // after Clear, Kopiraj or Ucitaj. Build the menu again after those.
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
    // The file is read before the old entries go, so a failed read keeps them.
    if (!std::filesystem::is_regular_file(fileName, ec) || !lines.LoadFromFile(fileName))
        return;
    items_.clear();
    for (const std::string& line : lines.Lines()) {
        const std::size_t equals = line.find('=');
        // The line "A=b=c" gives caption A and script b=c. Without "=" the whole line is the
        // caption and the script is empty, so a click does nothing.
        NewMi(line.substr(0, equals), equals == std::string::npos ? std::string() : line.substr(equals + 1));
    }
}

} // namespace kastro
