// The joint-macro menus of an element: one submenu per [MENU] section with its
// integer choices, the choice written back and the joints run.
#include "reports/makromenuholder.h"

#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(MakroMenuHolder, MenuSectionsGiveTheirIntegerChoicesAndAClickRunsTheJoints)
{
    TElement element(nullptr);
    Tdaska* left = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 500, 18);
    Tdaska* right = Tdaska::CreateDaska(&element, 500, 0, 0, 700, 500, 18);
    // Each list describes one section. "Opis=tekst" has no integer value, so the first menu gets
    // two items out of three choices.
    Tspoj* joint = Tspoj::CreateFromString(&element, left, right,
                                           {"[MENU]", "MENUNAME=Visina", "Niska=1", "Visoka=2", "Opis=tekst"},
                                           {"[MENU]", "MENUNAME=Boja", "Bijela=5"});
    ASSERT_NE(joint, nullptr);
    std::vector<TElement*> ran;
    auto savedRun = ModelServices().RunJointMacros;
    // Replaces the process-wide hook with one that only records the element. It refers to the
    // local vector, so it has to be put back before the test ends.
    ModelServices().RunJointMacros = [&ran](TElement& e) { ran.push_back(&e); };

    // The old entry shows that BuildMenu empties the menu before filling it.
    std::vector<TMakroMenuItem> menu{{"stari", 0, {}, {}}};
    TMakroMenuHolder holder;
    holder.BuildMenu(&menu, &ElementLinkHolder(element));
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].Caption, "Visina");
    ASSERT_EQ(menu[0].Items.size(), 2u);
    EXPECT_EQ(menu[0].Items[0].Caption, "Niska");
    EXPECT_EQ(menu[0].Items[0].Tag, 1);
    EXPECT_EQ(menu[0].Items[1].Tag, 2);
    EXPECT_EQ(menu[1].Caption, "Boja");

    // The click stores the item's tag in the section's variable, named RESULT plus the MENUNAME,
    // and then runs the element's joints once.
    menu[0].Items[1].OnClick();
    EXPECT_EQ(ran, std::vector<TElement*>{&element});
    TSectionMenu* section = nullptr;
    // Other kinds of section fail the cast and give null, so the loop goes on to the first menu
    // section.
    for (int i = 0; !section && i < joint->Makro1().Sections()->Count(); ++i)
        section = dynamic_cast<TSectionMenu*>(joint->Makro1().Sections()->Section(i));
    ASSERT_NE(section, nullptr);
    std::string result;
    bool found = false;
    section->Varijable().GetVarValueAsString("RESULTVisina", result, found);
    EXPECT_EQ(result, "2");

    // A null link holder is allowed and leaves both the menu and the holder empty.
    holder.BuildMenu(&menu, nullptr);
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(holder.Count(), 0);
    ModelServices().RunJointMacros = savedRun;
}

} // namespace
} // namespace kastro
