#pragma once
// The joint-macro menus of an element: each [MENU] section of the first and second
// macro of every joint of the element becomes a submenu (captioned with its
// "MENUNAME") whose items are the section's integer choices. Picking one writes it
// into the section's "RESULT" and runs the element's joints again.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TSectionMenu;
class TlinkList;
class TMakroMenuHolder;

// A menu item as the project window shows it.
struct TMakroMenuItem {
    std::string Caption;
    int Tag = 0;
    std::function<void()> OnClick;  // empty for a submenu
    std::vector<TMakroMenuItem> Items;
};

class TmakroMenuMaker {
public:
    // Appends the section's submenu to the holder's menu at once.
    TmakroMenuMaker(TSectionMenu* section, TMakroMenuHolder* parent);
    // The choice handler: the tag becomes the section's result, then the joints run.
    void Click(int tag);

    TSectionMenu* SeMenu;
    TMakroMenuHolder* FParent;

private:
    void MakeMenuItem();
};

class TMakroMenuHolder {
public:
    ~TMakroMenuHolder();
    // Rebuilds the submenus of the menu for the element's link list; with no menu or
    // no list it only clears.
    void BuildMenu(std::vector<TMakroMenuItem>* menu, TlinkList* linkList);
    // Removes every item of the menu.
    void ClearMenuItem();
    // Frees every maker.
    void ClearSelf();

    std::vector<TMakroMenuItem>* Fmenu = nullptr;
    TlinkList* FlinkList = nullptr;
    int Count() const { return static_cast<int>(fMakers.size()); }

private:
    std::vector<std::unique_ptr<TmakroMenuMaker>> fMakers;
};

// The program-wide holder.
TMakroMenuHolder& MakroMenuHolder();

} // namespace kastro
