// The custom variable creator: commands follow the list and the focus, a new
// variable is named after its type, rows reorder, visibility follows the row's box,
// copies go to another list by name, and a .kvar file round-trips.
#include "editor/ui/customvariablecreateform.h"
#include "editor/ui/custonvaredit.h"
#include "editor/ui/cvirtualpropertytree.h"

#include "foundation/editablevarlist.h"
#include "foundation/tempdir.h"
#include "support/filedialog.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

bool CreatorEnabled(QWidget& form, const char* name)
{
    // A missing action is reported and then counts as disabled. Without that report a misspelt
    // name would satisfy every check that expects a disabled command.
    auto* action = form.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action && action->isEnabled();
}

// Adds a variable of the type, confirming its definition window at once.
TEditVar* CreatorAdd(TCustomVariableCreateForm& form, int type)
{
    // AddVariable() blocks in the definition window, so the confirmation is queued before the
    // call. If no dialog is open when it fires, it does nothing.
    QTimer::singleShot(0, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->accept();
    });
    form.AddVariable(type);
    // A new variable is appended, so the last entry is the one just added.
    return form.EditableVarList()->GetVar(form.EditableVarList()->Count() - 1);
}

std::vector<std::string> CreatorNames(const TEditableVarList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.GetVar(i)->VarName());
    return names;
}

TEST(CustomVariableCreateForm, CommandsFollowTheListAndTheFocus)
{
    TCustomVariableCreateForm form;
    // Without a list there is nothing to act on, and only leaving the window is possible.
    for (const char* name : {"FileOpen1", "FileSaveAs1", "acText", "acColor", "acDeleteSel", "acDeleteAll", "acEdit",
                             "acCopy", "acTest"})
        EXPECT_FALSE(CreatorEnabled(form, name)) << name;
    EXPECT_TRUE(CreatorEnabled(form, "acExit"));

    TEditableVarList list;
    form.SetEditableVarList(&list);
    EXPECT_TRUE(CreatorEnabled(form, "acText"));
    // An empty list can take new variables but offers nothing to save.
    EXPECT_FALSE(CreatorEnabled(form, "FileSaveAs1"));
    TEditVar* integer = CreatorAdd(form, dtvInteger);
    EXPECT_EQ(integer->VarName(), "INTEGER");
    EXPECT_EQ(integer->Caption(), "Integer");
    EXPECT_EQ(form.View()->topLevelItem(0)->text(0), "INTEGER");
    EXPECT_TRUE(CreatorEnabled(form, "acDeleteSel"));

    // Row -1 removes the focus, and the commands that work on a row go with it.
    form.SelectRow(-1);
    EXPECT_FALSE(CreatorEnabled(form, "acEdit"));
    // Even deleting everything needs a focused row, so this trigger leaves the one variable in
    // place.
    form.findChild<QAction*>("acDeleteAll")->trigger();
    EXPECT_EQ(list.Count(), 1) << "nothing without a focused row";
    form.SelectRow(0);
    form.findChild<QAction*>("acDeleteAll")->trigger();
    EXPECT_EQ(list.Count(), 0);

    // Whole groups of commands are hidden, not just disabled, while a type that was not named
    // stays visible.
    form.DisableControls({vcFile, vcColor});
    EXPECT_FALSE(form.findChild<QAction*>("FileOpen1")->isVisible());
    EXPECT_FALSE(form.findChild<QAction*>("acColor")->isVisible());
    EXPECT_TRUE(form.findChild<QAction*>("acCombo")->isVisible());
}

TEST(CustomVariableCreateForm, ReorderVisibilityAndCopies)
{
    TEditableVarList list;
    TCustomVariableCreateForm form;
    form.SetEditableVarList(&list);
    for (int type : {dtvString, dtvInteger, dtvCheck})
        CreatorAdd(form, type);
    // The last argument chooses the side of the target row: true puts the row after it, false
    // before it. Here TEXT goes from row 0 to after CHECK, and the next move takes it from row 2
    // to before INTEGER, which restores the first order.
    form.MoveRow(0, 2, true);
    EXPECT_EQ(CreatorNames(list), (std::vector<std::string>{"INTEGER", "CHECK", "TEXT"}));
    EXPECT_EQ(form.View()->topLevelItem(2)->text(0), "TEXT");
    form.MoveRow(2, 0, false);
    EXPECT_EQ(CreatorNames(list), (std::vector<std::string>{"TEXT", "INTEGER", "CHECK"}));

    // The row's check box writes the variable's Visible flag, which the value window opened below
    // has to follow.
    form.View()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(list.GetVar(1)->Visible());
    form.findChild<QAction*>("acTest")->trigger();
    ASSERT_NE(form.ValueWindow(), nullptr);
    TCVirtualPropertyTree* grid = form.ValueWindow()->Grid();
    // The grid keeps a row for the invisible variable and hides it. The row is found by its data
    // pointer, since row numbers also count categories.
    for (TPropertyDataBase* row : grid->AllRows())
        if (row->Fdata == list.GetVar(1)) {
            EXPECT_TRUE(grid->isRowHidden(grid->IndexOf(row).row(), grid->IndexOf(row).parent()));
        }

    TEditableVarList other;
    form.SelectRow(1);
    // The first copy adds the variable. The second finds the same name and replaces the value, so
    // the count stays 1 and the value becomes 7.
    form.CopySelectedTo(other);
    list.GetVar(1)->SetVarValue("7");
    form.CopySelectedTo(other);
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.GetVar(0)->VarValue(), "7");
}

TEST(CustomVariableCreateForm, KvarFileRoundTrips)
{
    test::TempDir dir;
    TEditableVarList list;
    TCustomVariableCreateForm form;
    form.SetEditableVarList(&list);
    // The name comes from the type, so the caption and the limit are set here to give the file
    // something other than defaults to carry.
    CreatorAdd(form, dtvCombo)->SetCaption("Strana");
    CreatorAdd(form, dtvExtended)->SetMaxValue(12.5);
    QTimer::singleShot(0, [&dir] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The name is given without an extension, and the file is later read as "polja.kvar", so
        // saving adds the suffix.
        test::SelectFileInDialog(*dialog, dir.File("polja"));
        // The accept is queued so that it runs after this handler has returned and the dialog has
        // taken in the selection.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    form.findChild<QAction*>("FileSaveAs1")->trigger();

    // A second list and a second form take the file, so what they show can only have come from
    // disk.
    TEditableVarList loaded;
    TCustomVariableCreateForm other;
    other.SetEditableVarList(&loaded);
    ASSERT_TRUE(other.LoadKvar(dir.File("polja.kvar")));
    EXPECT_EQ(CreatorNames(loaded), CreatorNames(list));
    EXPECT_EQ(loaded.GetVar(0)->Caption(), "Strana");
    EXPECT_EQ(loaded.GetVar(1)->VarDataType(), dtvExtended);
    EXPECT_EQ(loaded.GetVar(1)->MaxValue(), 12.5);
    EXPECT_EQ(other.View()->topLevelItemCount(), 2);

    other.show();
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(other, "customvariablecreate.png"));
}

TEST(CustomVariableCreateForm, AListFileIsLoadedAndSavedAndABadOneKept)
{
    test::TempDir dir;
    const std::string path = dir.File("MakroVarValues.dat");
    // In the first round there is no file and the list starts empty. The second finds the one
    // variable that the first saved, so the count on opening equals the round number.
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, [round] {
            auto* form = qobject_cast<TCustomVariableCreateForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(form->findChild<QAction*>("acDate")->isVisible());
            EXPECT_FALSE(form->findChild<QAction*>("FileSaveAs1")->isVisible());
            EXPECT_EQ(form->EditableVarList()->Count(), round);
            CreatorAdd(*form, dtvString);
            // Closing the window is enough to save; no command is triggered for it.
            form->close();
        });
        EditCustomVariableFile(nullptr, path, {vcDate, vcColor, vcFile});
    }
    TEditableVarList saved;
    saved.LoadFromFile(path);
    EXPECT_EQ(saved.Count(), 2);

    // The file exists but holds no variable list, unlike the first round above, where a missing
    // file simply gave an empty list.
    test::WriteBytes(path, "no list");
    QTimer::singleShot(0, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject(); // a window that should not have opened
    });
    EditCustomVariableFile(nullptr, path, {});
    QApplication::processEvents(); // the guard above fires here when no window opened
    EXPECT_EQ(test::ReadBytes(path), "no list") << "an unreadable file is not overwritten";
}

} // namespace
} // namespace kastro
