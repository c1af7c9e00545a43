/*
 * Exercises the thickness dialog and the project tree on real Qt widgets. The dialog is first
 * filled directly to check its texts and buttons, then reached through GetMatDebList, which asks
 * whichever chooser is registered globally. That call blocks while the dialog is open, so the
 * clicks are queued beforehand. The tree test follows the link between model objects and their
 * nodes through adding, highlighting and removing.
 */
#include "model/ui/getmatdebform.h"

#include "catalogues/materijal.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/ui/projecttree.h"
#include "support/screenshot.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace kastro {
namespace {

TEST(GetMatDebForm, ListsOneLinePerRowUnderTheMaterial)
{
    TGetMatDebForm form;
    form.Fill("Ormar/Bok", "Iverica bijela",
              {{0, 18.4, 2800, 2070, 1234.5}, {2, 25, 2800.4, 2070, 1234567.891}});
    // The widgets are looked up by object name, so renaming one in the form makes this lookup
    // return null.
    auto* ok = form.findChild<QPushButton*>("Button1");
    auto* cancel = form.findChild<QPushButton*>("Button2");
    auto* list = form.findChild<QTreeWidget*>("ListView1");
    auto* panel = form.findChild<QLabel*>("Panel1");
    ASSERT_TRUE(ok && cancel && list && panel);
    EXPECT_EQ(ok->text(), "Prihvati");
    EXPECT_EQ(cancel->text(), "Odustani");
    EXPECT_EQ(panel->text(), "Iverica bijela");
    EXPECT_EQ(form.windowTitle(), "Ormar/Bok");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    const QTreeWidgetItem* second = list->topLevelItem(1);
    EXPECT_EQ(second->text(0), "25");
    EXPECT_EQ(second->text(1), "2800");
    // Sizes are shown as whole numbers, 2800.4 as 2800 and 18.4 as 18, while the price gets
    // thousands separators and two decimals.
    EXPECT_EQ(second->text(3), "1,234,567.89");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "18");
    form.show();
    EXPECT_TRUE(SaveScreenshot(form, "getmatdebform.png"));

    // Filling the same form again replaces its rows; with none there is nothing to accept, so the
    // list and the OK button are disabled.
    form.Fill("x", "Prazno", {});
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(list->isEnabled());
}

TEST(GetMatDebForm, CancelGivesZeroAndOkTheChosenLineFromOne)
{
    TMaterijalObj material(nullptr);
    material.Naziv = "Iverica";
    for (float thickness : {18.0f, 25.0f})
        material.CijeneIDimenzije().AddNewCjDimData()->debljina = thickness;
    Tdaska board;
    TGetMatDebChooser chooser;
    SetThicknessChooser(&chooser);
    for (const char* button : {"Button2", "Button1"}) {
        // The timer fires only once the dialog runs its own event loop, so it must be started
        // before the blocking call below.
        QTimer::singleShot(0, [button] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TGetMatDebForm*>(w); form && form->isVisible()) {
                    // The second line is selected in both rounds, so cancelling must give 0
                    // despite a selection; OK gives 2, counted from one.
                    form->ListView1->setCurrentItem(form->ListView1->topLevelItem(1));
                    form->findChild<QPushButton*>(button)->click();
                }
        });
        EXPECT_EQ(GetMatDebList(&board, material), std::string(button) == "Button1" ? 2 : 0) << button;
    }
    // The chooser is a local object, so the global pointer is cleared before it goes out of scope.
    SetThicknessChooser(nullptr);
}

TEST(ProjectTree, NodesFollowTheObjectsAndTheHighlight)
{
    QTreeWidget view;
    TProjectTree tree(&view);
    Tdaska a, b;
    tree.AddRoot("Projekt");
    // A null parent object places the node directly under the root.
    tree.AddNode(nullptr, &a, "A", true);
    tree.AddNode(&a, &b, "B", false);
    ASSERT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(view.topLevelItem(0)->child(0)->child(0)->text(0), "B");
    tree.Highlight(&b);
    EXPECT_EQ(view.currentItem(), tree.NodeOf(&b));
    // The entry of the child has to go along with its parent's, or NodeOf would return a deleted
    // item.
    tree.RemoveNode(&a);
    EXPECT_EQ(tree.NodeOf(&a), nullptr);
    EXPECT_EQ(tree.NodeOf(&b), nullptr) << "the child's node went with its parent's";
    EXPECT_EQ(view.topLevelItem(0)->childCount(), 0);
    tree.Highlight(nullptr);
    EXPECT_EQ(view.currentItem(), nullptr);
}

} // namespace
} // namespace kastro
