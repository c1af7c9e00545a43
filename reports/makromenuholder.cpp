/*
 * Turns the [MENU] sections of an element's joint macros into submenus and handles the picks.
 * BuildMenu scans the link list and creates one maker per section; the maker appends its submenu
 * to the shared menu from its constructor, so Fmenu must be set first. A pick goes back through
 * the maker, which stores the tag in its section and runs the joints of the element that owns the
 * link list.
 */
#include "reports/makromenuholder.h"

#include "foundation/stringlist.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <charconv>

namespace kastro {

TmakroMenuMaker::TmakroMenuMaker(TSectionMenu* section, TMakroMenuHolder* parent) : SeMenu(section), FParent(parent)
{
    MakeMenuItem();
}

void TmakroMenuMaker::MakeMenuItem()
{
    if (!FParent->Fmenu)
        return;
    TMakroMenuItem submenu;
    submenu.Caption = SeMenu->GetMenuName();
    for (const std::string& line : SeMenu->GetMenuVarList()) {
        const std::string value = ValueOfLine(line);
        int tag = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), tag);
        // Only a value that is an integer to its last character becomes an item: "12" passes,
        // while "12a", "3.5" and an empty value are skipped.
        if (ec != std::errc() || ptr != value.data() + value.size())
            continue;
        // The handler keeps a raw pointer to this maker, so the maker must outlive the item. The
        // holder keeps makers behind unique_ptr, so their addresses survive growth of the list.
        submenu.Items.push_back({NameOfLine(line), tag, [this, tag] { Click(tag); }, {}});
    }
    FParent->Fmenu->push_back(std::move(submenu));
}

void TmakroMenuMaker::Click(int tag)
{
    SeMenu->SetMenuResult(tag);
    TlinkList* links = FParent->FlinkList;
    auto* element = links ? dynamic_cast<TElement*>(links->Parent()) : nullptr;
    if (element && ModelServices().RunJointMacros)
        ModelServices().RunJointMacros(*element);
}

TMakroMenuHolder::~TMakroMenuHolder()
{
    Fmenu = nullptr;
    FlinkList = nullptr;
    ClearSelf();
}

void TMakroMenuHolder::ClearMenuItem()
{
    if (Fmenu)
        Fmenu->clear();
}

void TMakroMenuHolder::ClearSelf()
{
    fMakers.clear();
}

void TMakroMenuHolder::BuildMenu(std::vector<TMakroMenuItem>* menu, TlinkList* linkList)
{
    Fmenu = menu;
    // Items go before makers because their handlers point at those makers.
    ClearMenuItem();
    ClearSelf();
    FlinkList = linkList;
    if (!Fmenu || !FlinkList)
        return;
    for (int i = 0; i < FlinkList->Count(); ++i) {
        auto* joint = dynamic_cast<Tspoj*>(FlinkList->GetLink(i));
        if (!joint)
            continue;
        for (TMakro* macro : {&joint->Makro1(), &joint->Makro2()}) {
            TsectionHolder* sections = macro->Sections();
            for (int s = 0; sections && s < sections->Count(); ++s)
                if (auto* menuSection = dynamic_cast<TSectionMenu*>(sections->Section(s)))
                    fMakers.push_back(std::make_unique<TmakroMenuMaker>(menuSection, this));
        }
    }
}

TMakroMenuHolder& MakroMenuHolder()
{
    static TMakroMenuHolder holder;
    return holder;
}

} // namespace kastro
