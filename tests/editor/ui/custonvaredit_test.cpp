// The value-entry window: rows follow the fields (one category only when asked),
// numbers outside the limits are refused with a hint that tells them, list and yes/no
// fields show their captions and store their values, a required empty field keeps the
// window open, and the plain routines write the edited lines back.
#include "editor/ui/custonvaredit.h"
#include "editor/ui/cvirtualpropertytree.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The tests fill this by position, so the order of the fields matters. Trailing fields can be left
// out: a plain text field needs only a name and a value.
struct VarEditFieldData {
    std::string name, value;
    TVarDataType type = dtvString;
    std::string category{};
    // Equal zeros mean no limits, as the "-4000" case below relies on.
    double min = 0, max = 0;
    std::vector<std::string> choices{};
    bool required = false;
};

// A list the test owns, its fields made from the given rows.
std::unique_ptr<TEditableVarList> VarEditList(const std::vector<VarEditFieldData>& rows)
{
    auto list = std::make_unique<TEditableVarList>();
    for (const auto& field : rows) {
        // The variable is handed to the list, and nothing here deletes it.
        auto* var = new TEditVar;
        var->SetVarName(field.name);
        var->SetVarDataType(field.type);
        var->SetCategory(field.category);
        var->SetMinValue(field.min);
        var->SetMaxValue(field.max);
        var->SetRequired(field.required);
        // A field without choices gets no values list at all, rather than an empty one.
        if (!field.choices.empty()) {
            auto values = std::make_unique<StringList>();
            values->SetLines(field.choices);
            var->SetValuesList(std::move(values));
        }
        list->Add(var);
        // The value goes in last, when the type, limits and choices are set and the list holds the
        // variable.
        var->SetVarValue(field.value);
    }
    return list;
}

// Leaves out category rows, so that position n is the nth field shown.
std::vector<TPropertyDataBase*> VarEditRows(TCustonVarEdit& form)
{
    std::vector<TPropertyDataBase*> rows;
    for (TPropertyDataBase* row : form.Grid()->AllRows())
        if (!form.Grid()->IsCategory(row))
            rows.push_back(row);
    return rows;
}

QString VarEditLastHint(QWidget& form)
{
    // Hints are labels found by object name. The last one is taken as the current hint, and an
    // empty string means that none was shown.
    const auto hints = form.findChildren<QLabel*>("HintWindow");
    return hints.isEmpty() ? QString() : hints.back()->text();
}

TEST(CustonVarEdit, NumbersOutsideTheLimitsAreRefusedWithAHint)
{
    // 25 is above 20, so 12 stays. 15 fits. With both limits 0 even -4000 is taken, but "abc" is
    // refused because it is no number, and its hint then gives 0.00 for both limits.
    const struct {
        double min, max;
        const char* typed;
        const char* kept;
        bool hint;
    } cases[] = {{10, 20, "25", "12", true}, {10, 20, "15", "15", false},
                 {0, 0, "-4000", "-4000", false}, {0, 0, "abc", "12", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The list and the form are new for each case, so a hint or a count from one case cannot
        // leak into the next.
        auto list = VarEditList({{"N", "12", dtvInteger, "", c.min, c.max}});
        TCustonVarEdit form;
        int notified = 0;
        form.SetChangeNotify([&] { ++notified; });
        form.SetEditableVarList(list.get());
        form.show();
        TPropertyDataBase* row = VarEditRows(form).at(0);
        form.Grid()->AcceptText(*row, 1, c.typed);
        EXPECT_EQ(list->GetVar(0)->VarValue(), c.kept);
        // A refusal must also reset the text in the row, or the grid would show a value that the
        // variable does not have.
        EXPECT_EQ(row->Fvalue, c.kept);
        EXPECT_EQ(notified, 1) << "told also when refused";
        const QString hint = VarEditLastHint(form);
        EXPECT_EQ(!hint.isEmpty(), c.hint) << hint.toStdString();
        if (c.hint) {
            EXPECT_EQ(hint, QString("Upisana vrijednost mora biti u granicama:\n Min: %1\n Max: %2")
                                .arg(c.min, 0, 'f', 2).arg(c.max, 0, 'f', 2));
        }
    }
}

TEST(CustonVarEdit, ListAndYesNoFieldsShowCaptionsAndStoreValues)
{
    // In "Desno=D" the part before the sign is the caption and the part after it is the stored
    // value, so D shows as Desno. The yes/no field has plain captions, picked by value: 0 is Bez
    // and 1 is Sa.
    auto list = VarEditList({{"Strana", "D", dtvCombo, "", 0, 0, {"Lijevo=L", "Desno=D"}},
                             {"Rucka", "1", dtvCheck, "", 0, 0, {"Bez", "Sa"}}});
    TCustonVarEdit form;
    form.resize(300, 200);
    form.SetEditableVarList(list.get());
    form.show();
    TPropertyDataBase* side = VarEditRows(form).at(0);
    TPropertyDataBase* handle = VarEditRows(form).at(1);
    EXPECT_EQ(side->Fvalue, "Desno");
    EXPECT_EQ(side->PickList()->Lines(), (std::vector<std::string>{"Lijevo", "Desno"}));
    // Entry 0 is "Lijevo=L", so the variable gets L while the row shows Lijevo.
    form.Grid()->ChooseInList(*side, 0);
    EXPECT_EQ(list->GetVar(0)->VarValue(), "L");
    EXPECT_EQ(side->Fvalue, "Lijevo");

    EXPECT_EQ(handle->Fvalue, "Sa");
    EXPECT_TRUE(handle->fCheckValue);
    const QRect cell = form.Grid()->CellRect(handle, 1);
    // The click lands 8 pixels from the cell's left edge, at half its height, where the check box
    // is drawn. It turns 1 into 0.
    QTest::mouseClick(form.Grid()->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(8, cell.height() / 2));
    EXPECT_EQ(list->GetVar(1)->VarValue(), "0");
    EXPECT_EQ(handle->Fvalue, "Bez");
}

TEST(CustonVarEdit, OnlyTheEditCategoryAndItsOneCategoryRow)
{
    auto list = VarEditList({{"A", "1", dtvString, "Mjere"}, {"B", "2", dtvString, "Boje"}, {"C", "3", dtvString, "mjere"}});
    TCustonVarEdit form;
    // The category is matched without regard to case, so "MJERE" takes in A and C and leaves out
    // B. The one category row keeps the spelling of the first field, "Mjere".
    form.SetEditCategory("MJERE");
    form.SetEditableVarList(list.get());
    std::vector<std::string> shown;
    for (TPropertyDataBase* row : form.Grid()->AllRows())
        shown.push_back(row->FpropertyName);
    EXPECT_EQ(shown, (std::vector<std::string>{"Mjere", "A", "C"}));
    // Taking the list away must empty the grid, whose rows would otherwise still point at its
    // variables.
    form.SetEditableVarList(nullptr);
    EXPECT_TRUE(form.Grid()->AllRows().empty());
}

TEST(CustonVarEdit, EscapeWithAnEmptyRequiredFieldKeepsTheWindowOpen)
{
    auto list = VarEditList({{"A", "1"}, {"B", "", dtvString, "", 0, 0, {}, true}});
    TCustonVarEdit form;
    form.ShowOKButton(true);
    form.SetEditableVarList(list.get());
    form.show();
    // Escape passes the same check as any other way out: the empty required field B is selected,
    // opened for editing and named in a hint.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.SelectedVar(), list->GetVar(1));
    EXPECT_TRUE(form.Grid()->IsEditing());
    EXPECT_EQ(VarEditLastHint(form), "Popuni obavezna polja (označena sa * )");
    // B is still the selected field, so this fills it and the next Escape can close the window.
    form.SetSelectedValue("x");
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST(CustonVarEdit, OkPanelChangesTheHeightAndMoveToNextVar)
{
    auto list = VarEditList({{"A", "1"}, {"B", "2"}});
    TCustonVarEdit form;
    EXPECT_TRUE(form.findChild<QWidget*>("Panel1")->isHidden());
    form.SetEditableVarList(list.get());
    form.show();
    const int height = form.height();
    form.ShowOKButton(true);
    // The panel adds its own height to the window, and hiding it gives back exactly the height
    // from before.
    EXPECT_GT(form.height(), height);
    form.ShowOKButton(false);
    EXPECT_EQ(form.height(), height);
    EXPECT_GE(form.getVtsHeight(), 3 * 18);

    form.Grid()->FocusRow(VarEditRows(form)[0]);
    // The result is false although the selection does move from A to B, so it must not be read as
    // a sign that nothing moved.
    EXPECT_FALSE(form.MoveToNextVar());
    EXPECT_EQ(form.SelectedVar(), list->GetVar(1));
    form.MoveToNextVar();
    EXPECT_EQ(form.SelectedVar(), list->GetVar(1)) << "nothing after the last";
}

TEST(CustonVarEdit, EmbeddedInAPanelWithoutBorderOrOkPanel)
{
    auto list = VarEditList({{"A", "1"}});
    // The panel is declared after the list, so it and the form inside it are destroyed while the
    // list still exists.
    QWidget panel;
    panel.resize(240, 160);
    // The form becomes a child of the panel, which deletes it, so the test does not.
    TCustonVarEdit* form = ShowVarEditParented(list.get(), &panel, false);
    panel.show();
    QApplication::processEvents();
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(form->parentWidget(), &panel);
    EXPECT_EQ(form->size(), panel.size());
    EXPECT_TRUE(form->findChild<QWidget*>("Panel1")->isHidden());
    EXPECT_EQ(VarEditRows(*form).size(), 1u);
}

TEST(CustonVarEdit, DoEditVarijableWritesTheCategoryBack)
{
    Tvarijable vars;
    vars.Lines = {"A=1", "B=2"};
    // DoEditVarijable() returns only after its window closes, so the edit and the OK click are
    // queued to run inside it.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TCustonVarEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->findChild<QPushButton*>("Button1")->text(), "OK");
        form->Grid()->AcceptText(*VarEditRows(*form).at(1), 1, "7");
        form->findChild<QPushButton*>("Button1")->click();
    });
    DoEditVarijable(vars, "");
    // Row 1 is B, so only its line changes and the order of the lines stays.
    EXPECT_EQ(vars.Lines, (std::vector<std::string>{"A=1", "B=7"}));

    auto list = VarEditList({{"A", "1", dtvString, "Mjere"}, {"B", "2", dtvString, "Boje"}});
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<TCustonVarEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "Boje");
        // The category restricts the window to its own fields: of the two variables only B belongs
        // to Boje.
        ASSERT_EQ(VarEditRows(*form).size(), 1u);
        EXPECT_EQ(VarEditRows(*form)[0]->FpropertyName, "B");
        form->accept();
    });
    DoEditVarCategory(list.get(), "Boje");
    DoEditVarCategory(nullptr, "Boje"); // nothing to show, no window
}

TEST(CustonVarEdit, Screenshot)
{
    // One field of each look: a number with limits, a list, a yes/no box and an empty required
    // text.
    auto list = VarEditList({{"Visina", "720", dtvInteger, "Mjere", 100, 2000},
                             {"Strana", "D", dtvCombo, "Izgled", 0, 0, {"Lijevo=L", "Desno=D"}},
                             {"Rucka", "1", dtvCheck, "Izgled", 0, 0, {"Bez", "Sa"}},
                             {"Napomena", "", dtvString, "Izgled", 0, 0, {}, true}});
    TCustonVarEdit form;
    form.ShowOKButton(true);
    form.SetEditableVarList(list.get());
    form.resize(320, 240);
    form.show();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(form, "custonvaredit.png"));
}

} // namespace
} // namespace kastro
