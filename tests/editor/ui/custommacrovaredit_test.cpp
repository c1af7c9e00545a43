// The value-entry window and the joint-macro variable window: the grid follows the
// list, the OK panel changes the height, Escape closes, and edited values reach the
// outermost macro's variables (or the list handed in); the edit-macro button opens the
// macro editor, whose apply-to-project reloads the macro's users, and puts the
// parser's strictness back to the setting.
#include "editor/ui/custommacrovaredit.h"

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
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

QTableWidget* Grid(QWidget& form) { return form.findChild<QTableWidget*>("VTS"); }

TEST(CustonVarEdit, GridOkPanelAndEscape)
{
    Tvarijable vars;
    vars.Lines = {"A=1", "B=2"};
    auto list = CreateEditableVarList(vars, "", "", false);
    ASSERT_TRUE(list);
    TCustonVarEdit form;
    form.SetEditableVarList(list.get());
    ASSERT_EQ(Grid(form)->rowCount(), 2);
    EXPECT_EQ(Grid(form)->item(1, 1)->text(), "2");
    EXPECT_GT(form.getVtsHeight(), Grid(form)->rowHeight(0) * 2);

    form.show();
    const int height = form.height();
    form.ShowOKButton(false);
    EXPECT_LT(form.height(), height);
    form.ShowOKButton(true);
    EXPECT_EQ(form.height(), height);

    Grid(form)->item(0, 1)->setText("5");
    EXPECT_EQ(list->GetVar(0)->VarValue(), "5");

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    form.SetEditableVarList(nullptr);
    EXPECT_EQ(Grid(form)->rowCount(), 0);
}

TEST(CustomMacroVarEdit, NestedHolderWritesIntoTheOutermostMacro)
{
    test::TempDir dir;
    SetProgramFolders(dir.Folder());
    TMakro makro(nullptr);
    makro.LoadMakro(std::vector<std::string>{"[VARIJABLE]", "Width=10", "Depth=20", "[MAKRO1]", "NAME=none"});
    auto* nested = dynamic_cast<TSectionMakro*>(makro.Sections()->Section(1));
    ASSERT_NE(nested, nullptr);

    TCustomMacroVarEdit form(true, true);
    form.SetSectionHolder(&nested->Makroi());
    EXPECT_EQ(form.Makro(), &makro);
    ASSERT_TRUE(form.Prepare());
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBar1")->isHidden());
    Grid(form)->item(1, 1)->setText("25");
    form.ApplyValues();
    EXPECT_EQ(makro.Varijable()->Lines, (std::vector<std::string>{"Width=10", "Depth=25"}));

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
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        Grid(*modal)->item(0, 1)->setText("7");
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
    Grid(form)->item(0, 1)->setText("15");
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TMakroEditor4Form*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->findChild<QAction*>("actApplyToProject")->trigger();
    });
    form.findChild<QAction*>("actEditMakro")->trigger();

    EXPECT_EQ(reloadedMacro, "Tipla");
    EXPECT_EQ(reloadedLines, (std::vector<std::string>{"[VARIJABLE]", "W=15"}));
    EXPECT_TRUE(UnknownNameIsError);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    services = {};
    UnknownNameIsError = false;
    WConfig.reset();
}

} // namespace
} // namespace kastro
