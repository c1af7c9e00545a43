// The variable definition windows: the name stored in upper case (the caption taking
// it as typed), read-only and required excluding each other, number limits refused
// while Min is above Max and the value kept within them, no window closing without a
// name, list lines without a name dropped, and the yes/no texts.
#include "editor/ui/variabladefinitioneditor.h"
#include "editor/ui/cvirtualpropertytree.h"
#include "editor/ui/namevaluelusteditform.h"

#include "foundation/editvar.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Rows are found by tag, passing over category headings, so a heading with the same number is
// never returned. A tag the form lacks fails the test and gives null, so callers must ask only for
// rows that exist for the variable's type.
TPropertyDataBase* DefEditRow(TVariablaDefinitionEditor& form, int tag)
{
    for (TPropertyDataBase* row : form.Grid()->AllRows())
        if (!form.Grid()->IsCategory(row) && row->Ftag == tag)
            return row;
    ADD_FAILURE() << tag;
    return nullptr;
}

// An empty name leaves SetVarName uncalled, which gives the unnamed variable the closing checks
// need.
std::unique_ptr<TEditVar> DefEditVariable(TVarDataType type, const std::string& name = "")
{
    auto var = std::make_unique<TEditVar>();
    var->SetVarDataType(type);
    if (!name.empty())
        var->SetVarName(name);
    return var;
}

TEST(VariablaDefinitionEditor, NameFlagsAndClosing)
{
    auto var = DefEditVariable(dtvString);
    auto form = MakeDefinitionEditor(*var);
    ASSERT_TRUE(form);
    form->show();
    EXPECT_EQ(DefEditRow(*form, 0)->FCategory, "Text");
    form->findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(form->isVisible()) << "no name, no closing";
    form->Grid()->AcceptText(*DefEditRow(*form, 0), 1, "abc");
    EXPECT_EQ(var->VarName(), "ABC");
    // The row has to show the stored form too, not the text as it was typed.
    EXPECT_EQ(DefEditRow(*form, 0)->Fvalue, "ABC");
    EXPECT_EQ(var->Caption(), "abc");
    form->Grid()->AcceptText(*DefEditRow(*form, 4), 1, "Mjere");
    EXPECT_EQ(var->Category(), "MJERE");

    TCVirtualPropertyTree& grid = *form->Grid();
    // Tags 7 and 8 are the read-only and required rows. Ticking 8 must clear 7 in the variable and
    // also in the row's check and text, or the grid would show a state the variable no longer has.
    grid.ToggleCheck(*DefEditRow(*form, 7));
    EXPECT_TRUE(var->ReadOnly());
    grid.ToggleCheck(*DefEditRow(*form, 8));
    EXPECT_TRUE(var->Required());
    EXPECT_FALSE(var->ReadOnly());
    EXPECT_FALSE(DefEditRow(*form, 7)->fCheckValue);
    EXPECT_EQ(DefEditRow(*form, 7)->Fvalue, "Ne");
    // Entry 1 of the row's list switches the flag on, so the exclusion is tried by this second way
    // of input as well, now in the other direction.
    grid.ChooseInList(*DefEditRow(*form, 7), 1);
    EXPECT_TRUE(var->ReadOnly());
    EXPECT_FALSE(var->Required());
    grid.ChooseInList(*DefEditRow(*form, 2), 3);
    EXPECT_EQ(var->Tip(), 3);

    form->findChild<QPushButton*>("btnOK")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST(VariablaDefinitionEditor, NumberLimitsAndTheValue)
{
    // Each case gives the limits, the value beforehand, whether the window closes and the value
    // afterwards. Crossed limits 5..3 keep it open and leave 4 alone. With 3..5, 9 comes down to 5
    // and the unreadable x becomes 3, while 0 under 1.5..2.5 rises to 1.5.
    const struct {
        TVarDataType type;
        const char *min, *max, *value;
        bool closes;
        const char* stored;
    } cases[] = {{dtvInteger, "5", "3", "4", false, "4"},   {dtvInteger, "3", "5", "9", true, "5"},
                 {dtvInteger, "3", "5", "x", true, "3"},    {dtvExtended, "1.5", "2.5", "0", true, "1.5"},
                 {dtvExtended, "0.5", "0.25", "0", false, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.min) + ".." + c.max + " " + c.value);
        auto var = DefEditVariable(c.type, "N");
        auto form = MakeDefinitionEditor(*var);
        form->show();
        // The value goes straight into the variable before the limits are typed, so it can lie
        // outside them when accept runs.
        var->SetVarValue(c.value);
        form->Grid()->AcceptText(*DefEditRow(*form, 9), 1, c.min);
        form->Grid()->AcceptText(*DefEditRow(*form, 10), 1, c.max);
        // The colour is read before accept, so the mark on the Max row must come from typing the
        // limits, not from trying to close.
        EXPECT_EQ(DefEditRow(*form, 10)->Fcolor, c.closes ? 0u : 255u);
        form->accept();
        EXPECT_EQ(form->isVisible(), !c.closes);
        EXPECT_EQ(var->VarValue(), c.stored);
    }
    auto unnamed = DefEditVariable(dtvInteger);
    auto form = MakeDefinitionEditor(*unnamed);
    form->show();
    form->accept();
    EXPECT_TRUE(form->isVisible()) << "an integer needs a name too";
}

TEST(VariablaDefinitionEditor, ListLinesAndYesNoTexts)
{
    auto list = DefEditVariable(dtvCombo, "L");
    auto combo = MakeDefinitionEditor(*list);
    // EditList blocks in a modal dialog, so its answer is queued first and runs from the dialog's
    // event loop.
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TNameValueLustEditForm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->SetLines({"Lijevo=L", " =X", "Desno=D"});
        editor->accept();
    });
    static_cast<TVariablaComboForm&>(*combo).EditList();
    EXPECT_EQ(list->ValuesList()->Lines(), (std::vector<std::string>{"Lijevo=L", "Desno=D"}));
    // For a list variable tag 9 is the row of joined lines, not a lower limit.
    EXPECT_EQ(DefEditRow(*combo, 9)->Fvalue, "Lijevo=L,Desno=D");

    auto check = DefEditVariable(dtvCheck, "C");
    auto form = MakeDefinitionEditor(*check);
    // Tag 9 is stored at index 1 and tag 10 at index 0, so typing Sa and then Bez gives the lines
    // Bez, Sa.
    form->Grid()->AcceptText(*DefEditRow(*form, 9), 1, "Sa");
    form->Grid()->AcceptText(*DefEditRow(*form, 10), 1, "Bez");
    EXPECT_EQ(check->ValuesList()->Lines(), (std::vector<std::string>{"Bez", "Sa"}));

    // A button variable has no definition window, so the factory's result can be null and must be
    // tested before use.
    EXPECT_FALSE(MakeDefinitionEditor(*DefEditVariable(dtvButton, "E")));
    form->show();
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(*form, "variabladefinition.png"));
}

} // namespace
} // namespace kastro
