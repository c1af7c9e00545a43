// The joint-macro variable window: edited values reach the outermost macro's variables (or the list handed in); the edit-macro button opens the
// macro editor, whose apply-to-project reloads the macro's users, and puts the
// parser's strictness back to the setting.
#include "editor/ui/custommacrovaredit.h"
#include "editor/ui/cvirtualpropertytree.h"

#include "joints/makro.h"
#include "joints/section.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/ui/makroeditor4form.h"
#include "model/element.h"
#include "model/treeservices.h"

#include "foundation/editablevarlist.h"
#include "foundation/expressionparser.h"
#include "foundation/settings.h"
#include "foundation/folders.h"
#include "foundation/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Types the text into the value cell of the index-th field row, as an accepted edit.
void MacroVarType(QWidget& form, int index, const std::string& text)
{
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here.
    auto* grid = form.findChild<TCVirtualPropertyTree*>("VTS");
    ASSERT_NE(grid, nullptr);
    std::vector<TPropertyDataBase*> rows;
    // Category rows are left out, so the index counts fields only and does not shift when the grid
    // shows categories.
    for (TPropertyDataBase* row : grid->AllRows())
        if (!grid->IsCategory(row))
            rows.push_back(row);
    ASSERT_LT(index, int(rows.size()));
    grid->AcceptText(*rows[index], 1, text);
}

TEST(CustomMacroVarEdit, NestedHolderWritesIntoTheOutermostMacro)
{
    test::TempDir dir;
    SetProgramFolders(dir.Folder());
    TMakro makro(nullptr);
    makro.LoadMakro(std::vector<std::string>{"[VARIJABLE]", "Width=10", "Depth=20", "[MAKRO1]", "NAME=none"});
    // Section 0 is [VARIJABLE], so the nested macro is section 1. The cast fails if the section
    // has another type.
    auto* nested = dynamic_cast<TSectionMakro*>(makro.Sections()->Section(1));
    ASSERT_NE(nested, nullptr);

    TCustomMacroVarEdit form(true, true);
    // The form gets the inner holder but climbs to the outermost macro, so the values edited are
    // those of makro.
    form.SetSectionHolder(&nested->Makroi());
    EXPECT_EQ(form.Makro(), &makro);
    ASSERT_TRUE(form.Prepare());
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBar1")->isHidden());
    // Row 1 is Depth. ApplyValues() puts 25 into its line and leaves Width as it was.
    MacroVarType(form, 1, "25");
    form.ApplyValues();
    EXPECT_EQ(makro.Varijable()->Lines, (std::vector<std::string>{"Width=10", "Depth=25"}));

    // A macro with formulas but no variables has nothing to edit, and Prepare() reports this with
    // false.
    TMakro empty(nullptr);
    empty.LoadMakro(std::vector<std::string>{"[FORMULE]", "F=1"});
    TCustomMacroVarEdit none(true, true);
    none.SetMakro(&empty);
    EXPECT_FALSE(none.Prepare());
}

TEST(CustomMacroVarEdit, EditVarijableWritesTheValuesBack)
{
    Tvarijable vars;
    vars.Lines = {"A=1"};
    // EditVarijable() blocks in its modal window, so the typing is queued first and runs inside
    // that window's event loop.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        MacroVarType(*modal, 0, "7");
        // The modal window is known here only as a QWidget, so its accept slot is called by name.
        QMetaObject::invokeMethod(modal, "accept");
    });
    TCustomMacroVarEdit::EditVarijable(&vars);
    EXPECT_EQ(vars.Lines, (std::vector<std::string>{"A=7"}));
}

TEST(CustomMacroVarEdit, EditMacroButtonReloadsTheUsersAndRestoresFormuladebug)
{
    test::TempDir dir;
    SetProgramFolders(dir.Folder());
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", dir.Folder());
    // The setting and the global flag start out opposite. If the flag is true at the end, it was
    // taken from the setting and not just left alone.
    WConfig->Formuladebug = true;
    UnknownNameIsError = false;
    TMakro makro(nullptr);
    makro.LoadMakro(std::vector<std::string>{"[VARIJABLE]", "W=10"});
    makro.SetNaziv("Tipla");

    TElement user;
    std::string reloadedMacro;
    std::vector<std::string> reloadedLines;
    TTreeServices& services = TreeServices();
    services.ElementsUsingMacro = [&](const std::string&, const std::vector<TElement*>&) {
        return std::vector<TElement*>{&user};
    };
    services.ChooseElements = [](std::vector<TElementCheckEntry>&) { return true; };
    services.ReloadMacroLinks = [&](TElement& element, const std::string& macro, const std::vector<std::string>& lines) {
        EXPECT_EQ(&element, &user);
        reloadedMacro = macro;
        reloadedLines = lines;
    };

    TCustomMacroVarEdit form(true, true);
    form.SetMakro(&makro);
    ASSERT_TRUE(form.Prepare());
    // This value is typed before the editor opens and comes back in the reloaded lines as W=15, so
    // the edit reaches the macro before the editor reads it.
    MacroVarType(form, 0, "15");
    // The trigger below does not return until the editor is done, so the editor's own action is
    // queued beforehand.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TMakroEditor4Form*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->findChild<QAction*>("actApplyToProject")->trigger();
    });
    form.findChild<QAction*>("actEditMakro")->trigger();

    EXPECT_EQ(reloadedMacro, "Tipla");
    EXPECT_EQ(reloadedLines, (std::vector<std::string>{"[VARIJABLE]", "W=15"}));
    EXPECT_TRUE(UnknownNameIsError);
    // Applying to the project ends the variable window as well, as if it had been accepted.
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Puts the global services, flag and settings back for the tests that follow.
    services = {};
    UnknownNameIsError = false;
    WConfig.reset();
}

} // namespace
} // namespace kastro
