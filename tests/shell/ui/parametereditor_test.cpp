/*
 * Drives the parameter grid over a list kept in memory and checks that its actions, cells, file
 * dialogs and tool bar follow the list and the editable flag. MemoryParameters keeps the rows in a
 * vector and only notes file names, so a test can read back what the editor asked for. The fixture
 * puts an editor into a shown host, and SetParameterList connects it to the list. An answer to a
 * file dialog is registered with OnNextModal before the action that opens the dialog is triggered.
 * The tool bar test makes its own hosts, because it varies the order in which things are shown.
 */
#include "shell/ui/parametereditorform.h"
#include "shell/ui/parameterlist.h"

#include "uitest.h"
#include "support/screenshot.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kastro {
namespace {

// A list in memory that records what the editor asks of it.
struct MemoryParameters : IParameterList {
    struct P {
        std::string name;
        float value;
        std::string description;
    };
    std::vector<P> items;
    std::string savedTo, loadedFrom;

    int Count() const override { return int(items.size()); }
    // The index goes into the vector unchecked, here and in the other accessors, so it must lie
    // between 0 and Count() - 1.
    std::string Name(int i) const override { return items[i].name; }
    float Value(int i) const override { return items[i].value; }
    std::string Description(int i) const override { return items[i].description; }
    void SetName(int i, const std::string& v) override { items[i].name = v; }
    void SetValue(int i, float v) override { items[i].value = v; }
    void SetDescription(int i, const std::string& v) override { items[i].description = v; }
    void Add(const std::string& n, float v, const std::string& d) override { items.push_back({n, v, d}); }
    // Later rows move down by one, so an index held from before the deletion names another row.
    void Delete(int i) override { items.erase(items.begin() + i); }
    void SaveToFile(const std::string& f) override { savedTo = f; }
    void LoadFromFile(const std::string& f) override
    {
        loadedFrom = f;
        // No file is read. The fixed row replaces the old ones, so a grid that was refreshed after
        // loading is easy to recognise.
        items = {{"ucitan", 1, ""}};
    }
};

// Types the name into the file dialog as a user would, and presses Enter.
void Type(QFileDialog* files, const QString& name)
{
    // This is the name of the edit in Qt's own file dialog. A native system dialog has no such
    // child, and the assertion would stop here.
    auto* edit = files->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

struct ParameterEditor : ::testing::Test {
    ParameterEditor()
    {
        host.resize(420, 240);
        editor = CreateParameterEditor(&host);
        host.show();
    }
    // The order is add, delete, load, save, and the expected vectors below follow it.
    std::vector<bool> Enabled() const
    {
        return {editor->acAddNew->isEnabled(), editor->acDelete->isEnabled(), editor->acLoad->isEnabled(),
                editor->acSave->isEnabled()};
    }
    QWidget host;
    TParameterEditorForm* editor;
    MemoryParameters list;
};

TEST_F(ParameterEditor, ActionsFollowTheListAndTheFocusedRow)
{
    EXPECT_EQ(editor->VTS->topLevelItemCount(), 0);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false}));
    editor->SetParameterList(&list);
    // With an empty list, adding and loading are possible, but there is no row to delete and
    // nothing to save.
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, false}));
    editor->acAddNew->trigger();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].name, "test");
    EXPECT_EQ(list.items[0].value, 10.0f);
    EXPECT_EQ(list.items[0].description, "desc");
    EXPECT_EQ(editor->acSave->isEnabled(), true);
    editor->VTS->setCurrentItem(editor->VTS->topLevelItem(0));
    EXPECT_TRUE(editor->acDelete->isEnabled());
    editor->acDelete->trigger();
    EXPECT_TRUE(list.items.empty());
    EXPECT_EQ(editor->VTS->topLevelItemCount(), 0);
    EXPECT_EQ(editor->geometry(), host.rect()) << "fills its parent";
}

TEST_F(ParameterEditor, CellsShowAndTakeTextsAndOnlyAnEditableGridEdits)
{
    list.items = {{"Visina", 3.14159f, "visina police"}};
    editor->SetParameterList(&list);
    // Values are shown with two decimals after two leading spaces, so 3.14159 becomes "  3.14".
    EXPECT_EQ(editor->VTS->topLevelItem(0)->text(1), "  3.14");
    EXPECT_FALSE(editor->ToolBar1->isVisible());
    editor->VTS->setFocus();
    editor->VTS->setCurrentItem(editor->VTS->topLevelItem(0), 1);
    QTest::keyClick(editor->VTS, Qt::Key_Return);
    EXPECT_EQ(editor->VTS->findChild<QLineEdit*>(), nullptr) << "read-only";

    struct Case {
        int column;
        const char* typed;
        const char* shown;
    };
    for (const Case c : {Case{1, "1.5", "  1.50"}, Case{1, "abc", "  0.00"}, Case{0, "Sirina", "Sirina"},
                         Case{2, "opis", "opis"}}) {
        // The text is handed to the grid's handler directly, past the cell editor, so it is taken
        // even while the grid is read-only.
        editor->VTSNewText(0, c.column, c.typed);
        EXPECT_EQ(editor->VTS->topLevelItem(0)->text(c.column), c.shown) << c.typed;
    }
    // "abc" came after "1.5" and counts as 0. The two later cases change other columns, so the 0
    // stays.
    EXPECT_EQ(list.items[0].value, 0.0f);

    editor->SetEditable(true);
    EXPECT_TRUE(editor->ToolBar1->isVisible());
    editor->VTS->setCurrentItem(editor->VTS->topLevelItem(0), 1);
    QTest::keyClick(editor->VTS, Qt::Key_Return);
    auto* cell = editor->VTS->findChild<QLineEdit*>();
    ASSERT_NE(cell, nullptr);
    cell->setText("42");
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents(); // the grid takes the text once the key is handled
    EXPECT_EQ(list.items[0].value, 42.0f);
    EXPECT_TRUE(SaveScreenshot(host, "parametereditor.png"));
}

TEST_F(ParameterEditor, SaveAndLoadAskForAFileAndCancellingDoesNothing)
{
    // Saving is enabled only for a list with rows, so one is needed before the action can be
    // triggered.
    list.items = {{"a", 1, ""}};
    editor->SetParameterList(&list);
    uitest::OnNextModal([](QWidget* dialog) { dialog->close(); });
    editor->acSave->trigger();
    EXPECT_EQ(list.savedTo, "");
    const QString file = QDir::temp().filePath("kastro_parameters.param");
    uitest::OnNextModal([file](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        EXPECT_EQ(files->objectName(), "SaveDialog1");
        Type(files, file);
    });
    editor->acSave->trigger();
    EXPECT_EQ(list.savedTo, file.toStdString());

    // Creates an empty file, since a dialog for opening can refuse a name with no file behind it.
    QFile(file).open(QIODevice::WriteOnly);
    uitest::OnNextModal([file](QWidget* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        Type(files, file);
    });
    editor->acLoad->trigger();
    EXPECT_EQ(list.loadedFrom, file.toStdString());
    // The old row "a" is gone from the grid, so the editor rereads the list after loading.
    EXPECT_EQ(editor->VTS->topLevelItem(0)->text(0), "ucitan");
    QFile::remove(file);
}

TEST(ParameterEditorToolBar, ShownWheneverEditableWhateverTheOrderOfShowing)
{
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "host shown before" : "host shown after");
        QWidget host;
        host.resize(420, 160);
        if (shownFirst)
            host.show();
        TParameterEditorForm* editor = CreateParameterEditor(&host);
        editor->SetEditable(true);
        host.show();
        // A child created in a parent that is already visible stays hidden until it is shown
        // itself, which is the case in the second round.
        editor->show();
        // Lets the pending layout run, as the positions and heights below are not settled before
        // that.
        QApplication::processEvents();
        EXPECT_TRUE(editor->ToolBar1->isVisible());
        EXPECT_GT(editor->ToolBar1->height(), 0);
        EXPECT_EQ(editor->VTS->y(), editor->ToolBar1->height()) << "the grid sits below the bar";
        editor->SetEditable(false);
        QApplication::processEvents();
        EXPECT_FALSE(editor->ToolBar1->isVisible());
        // Hiding the bar must give its space back: the grid moves up to the top edge.
        EXPECT_EQ(editor->VTS->y(), 0);
        editor->SetEditable(true);
        QApplication::processEvents();
        EXPECT_TRUE(editor->ToolBar1->isVisible());
        EXPECT_TRUE(SaveScreenshot(host, "parametereditor-toolbar.png"));
    }
}

} // namespace
} // namespace kastro
