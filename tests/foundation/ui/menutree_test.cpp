/*
 * Runs the menu, tree and drawing helpers on Qt objects built inside the tests. The menu tests
 * filter entries by name, empty a menu and rebuild it around a callback, then look at the actions
 * left in it. The tree test ties nodes to plain ints by address and follows how lookups fall back.
 * Ownership is checked along with appearance, since an action taken out of a menu may still be
 * alive.
 */
#include "foundation/stringlist.h"
#include "foundation/ui/drawinghelpers.h"
#include "foundation/ui/menuhelpers.h"
#include "foundation/ui/treehelpers.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace kastro {
namespace {

TEST(MenuHelpers, VisibilityListsTakeHiddenItemsOut)
{
    QMenu menu;
    // A QPointer turns null when its action is destroyed, which lets the test tell removal from
    // freeing.
    QPointer<QAction> items[3];
    const char* names[] = {"miA", "miB", "miC"};
    for (int i = 0; i < 3; ++i)
        (items[i] = menu.addAction(names[i]))->setObjectName(names[i]);
    StringList lines;
    // Only the value 0 hides an entry: miA goes, while miB with an empty value and miC with 1
    // stay, leaving two actions.
    lines.SetLines({"miA=0", "miB=", "miC=1"});
    ApplyMenuVisibility(&menu, lines);
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0], items[1].data());
    EXPECT_FALSE(items[0].isNull()); // taken out, not freed
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[2]->isEnabled());

    // The submenu makes the clearing cope with an entry that has a menu of its own.
    menu.addMenu("Sub")->addAction("deep");
    ClearMenuItems(&menu);
    EXPECT_TRUE(menu.actions().isEmpty());
    // No event loop runs in between, so clearing must free the actions at once and not by a
    // deferred delete.
    EXPECT_TRUE(items[1].isNull());
}

TEST(MenuHelpers, ReplacementMenuListsSinksThenAppliances)
{
    QMenu menu;
    menu.addAction("stale");
    int sink = 0, oven = 0, fridge = 0;
    void* chosen = nullptr;
    FillReplacementMenu(&menu, {{"Sudoper", &sink}}, {{"Pećnica, P1", &oven}, {"Hladnjak", &fridge}},
                        [&chosen](void* object) { chosen = object; });
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "Sudoper");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "Pećnica, P1");
    EXPECT_TRUE(menu.menuAction()->isVisible());
    // Index 3 is the second appliance, after the sink, the separator and the oven; triggering it
    // must hand back that entry's own object pointer.
    items[3]->trigger();
    EXPECT_EQ(chosen, &fridge);

    FillReplacementMenu(&menu, {}, {{"Hladnjak", &fridge}}, {});
    EXPECT_EQ(menu.actions().size(), 1); // no separator without sinks
    // With nothing to offer, the menu's own action is hidden as well, so a parent menu shows no
    // empty submenu.
    FillReplacementMenu(&menu, {}, {}, {});
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_FALSE(menu.menuAction()->isVisible());
}

TEST(TreeHelpers, NodesFindAndAddByObject)
{
    // The helpers only compare addresses, so plain ints can stand for project objects.
    int root = 0, child = 0, other = 0;
    QTreeWidget tree;
    EXPECT_EQ(SelectTreeNodeOfObject(&root, &tree), nullptr);
    EXPECT_EQ(AddTreeNodeForObject(&root, &child, "x", 1, nullptr, false), nullptr);
    auto* top = new QTreeWidgetItem(&tree, QStringList{"Projekt"});
    // A node is found by the address kept under this role as a quintptr; a node made by hand needs
    // the same type.
    top->setData(0, kNodeObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(&root)));

    QTreeWidgetItem* node = AddTreeNodeForObject(&root, &child, "Ormar", 4, &tree, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), top);
    EXPECT_EQ(node->text(0), "Ormar");
    EXPECT_EQ(node->data(0, kNodeStateIndexRole).toInt(), 2);
    EXPECT_EQ(node->data(0, kNodeImageIndexRole).toInt(), 4);
    EXPECT_EQ(SelectTreeNodeOfObject(&child, &tree), node);
    EXPECT_EQ(tree.currentItem(), node);
    // An object without a node, or a null one, selects the first node; null comes back only when
    // the tree is empty, as above.
    EXPECT_EQ(SelectTreeNodeOfObject(&other, &tree), top);
    EXPECT_EQ(SelectTreeNodeOfObject(nullptr, &tree), top);
    // An unknown parent puts the node under the first node.
    EXPECT_EQ(AddTreeNodeForObject(&other, &other, "Daska", 0, &tree, false)->parent(), top);
}

TEST(DrawingHelpers, PanelsAndCharacterSizes)
{
    QWidget form;
    auto* panel = new QFrame(&form);
    EXPECT_FALSE(panel->autoFillBackground());
    // Whatever its name suggests, the call turns autoFillBackground on for the frames inside the
    // form.
    DisablePanelBackgrounds(&form);
    EXPECT_TRUE(panel->autoFillBackground());
    const QSize unit = GetAverageCharSize(form.font());
    EXPECT_GT(unit.width(), 0);
    EXPECT_GT(unit.height(), unit.width());
}

} // namespace
} // namespace kastro
