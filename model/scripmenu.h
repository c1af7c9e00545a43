#pragma once
// An element's script menu: entries of a caption and a script name (relative to the
// scripts folder) that the element's context menus offer. Clicking an entry runs its
// script on the element. Menu files hold one caption=script line per entry.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TScripMenu;

class TScriptMenuItem {
public:
    explicit TScriptMenuItem(TScripMenu* owner) : Parent(owner) {}

    std::string MenItemName;
    std::string ScripFile;
    TScripMenu* Parent;

    // Runs the script on the owning element; nothing without a script or an element.
    // Entries come with element files from anywhere: a script name leaving the
    // scripts folder is logged and not run.
    void Fclick() const;
};

class TScripMenu {
public:
    explicit TScripMenu(TElement* parent) : Parent(parent) {}
    TScripMenu(const TScripMenu&) = delete;
    TScripMenu& operator=(const TScripMenu&) = delete;

    TElement* Parent;

    int Count() const { return int(items_.size()); }
    // Appends an entry.
    TScriptMenuItem* NewMi(const std::string& caption, const std::string& script);
    // The entry at the index; none outside the list.
    TScriptMenuItem* GetSmI(int index) const;
    // Takes copies of the source's entries in place of its own; nothing without one.
    void Kopiraj(const TScripMenu* source);
    void Clear() { items_.clear(); }

    // Adds one menu item per entry, in order: its caption and what a click does.
    using TMenuItemAdder = std::function<void(const std::string& caption, std::function<void()> click)>;
    void BuildMenu(const TMenuItemAdder& addItem) const;

    // Writes the entries as caption=script lines; an empty list writes nothing and
    // leaves the file as it was.
    void Spremi(const std::string& fileName) const;
    // Takes the lines of the file in place of the entries: the caption is the text
    // before the first "=", the script all after it. A missing file changes nothing.
    void Ucitaj(const std::string& fileName);

private:
    std::vector<std::unique_ptr<TScriptMenuItem>> items_;
};

// An element's script menu, made on first use and freed with the element; the find
// gives none while it was never made.
TScripMenu& Scriptmenu(TElement& element);
TScripMenu* FindScriptmenu(const TElement& element);

} // namespace kastro
