// The element variable editor: a variable shared by selected elements is one row,
// italic while the values differ, and a change reaches every element; locked elements
// and, without full depth, child elements offer nothing; number choices stay
// untranslated; a destroyed element leaves the grid; a click tells the variable's name.
#include "editor/ui/varextraeditform.h"
#include "editor/ui/cvirtualpropertytree.h"

#include "model/element.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvarholder.h"
#include "foundation/translator.h"
#include "foundation/variables.h"
#include "foundation/tempdir.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace kastro {
namespace {

std::vector<TPropertyDataBase*> VarExtraRows(TVarExtraEditForm& form)
{
    // Category rows are left out, so the sizes checked below count variables only. The pointers
    // are the grid's own rows, so the tests collect them anew after each ShowEditVars.
    std::vector<TPropertyDataBase*> rows;
    for (TPropertyDataBase* row : form.Grid()->AllRows())
        if (!form.Grid()->IsCategory(row))
            rows.push_back(row);
    return rows;
}

std::string VarExtraValue(TElement& element, const std::string& name)
{
    std::string value;
    bool found = false;
    // Reads the element and not the row, so a check on this value shows that an edit really
    // reached the variable.
    element.Varijable().GetVarValueAsString(name, value, found);
    return value;
}

TEST(VarExtraEditForm, SharedVariableIsOneRowItalicUntilTheValuesAgree)
{
    TElement a, b;
    a.Varijable().Add("DEBLJINA=18");
    // IME gets no row because it is text, not because b lacks it: a number held by only one of the
    // shown elements does get a row, as a later test shows.
    a.Varijable().Add("IME=tekst");
    b.Varijable().Add("DEBLJINA=25");
    TVarExtraEditForm form;
    int changes = 0;
    form.SetChangeNotify([&] { ++changes; });
    form.ShowEditVars(std::vector<TElement*>{&a, &b});
    EXPECT_EQ(form.Element(), nullptr);
    auto rows = VarExtraRows(form);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->FpropertyName, "DEBLJINA");
    EXPECT_EQ(rows[0]->FDataType, dtExtended);
    EXPECT_TRUE(rows[0]->fFontStyles & fsItalic);

    // Column 1 holds the value, column 0 the name. The edit writes to both elements and updates
    // the same row object, so rows[0] stays usable, and the notification comes once, not once for
    // each element.
    form.Grid()->AcceptText(*rows[0], 1, "19");
    EXPECT_EQ(VarExtraValue(a, "DEBLJINA"), "19");
    EXPECT_EQ(VarExtraValue(b, "DEBLJINA"), "19");
    EXPECT_FALSE(rows[0]->fFontStyles & fsItalic);
    EXPECT_EQ(changes, 1);
    form.Grid()->AcceptText(*rows[0], 1, "19");
    EXPECT_EQ(changes, 1) << "the same value is no change";

    form.ShowEditVars(&a);
    EXPECT_EQ(form.Element(), &a);
    EXPECT_EQ(VarExtraRows(form).size(), 1u);
    // The lock is set after the rows were built, so the element is shown again for the form to
    // take it into account.
    a.ZabraniEditVarijabli = true;
    form.ShowEditVars(&a);
    EXPECT_TRUE(VarExtraRows(form).empty()) << "a locked element offers nothing";
}

// The element's editable variables are its number lines: a text that is no number
// leaves the variable, and its row, as they were.
TEST(VarExtraEditForm, ATextThatIsNoNumberLeavesTheVariable)
{
    TElement element;
    element.Varijable().Add("VISINA_NOGICA=50");
    TVarExtraEditForm form;
    int changes = 0;
    form.SetChangeNotify([&] { ++changes; });
    form.ShowEditVars(&element);
    auto rows = VarExtraRows(form);
    ASSERT_EQ(rows.size(), 1u);
    // The comma is refused too: here only the point separates decimals, as the accepted -12.5
    // below shows.
    for (const char* refused : {"-", ".", "abc", "12,5"}) {
        form.Grid()->AcceptText(*rows[0], 1, refused);
        EXPECT_EQ(VarExtraValue(element, "VISINA_NOGICA"), "50") << refused;
        EXPECT_EQ(rows[0]->Fvalue, "50") << refused;
    }
    EXPECT_EQ(changes, 0);
    form.Grid()->AcceptText(*rows[0], 1, "-12.5");
    EXPECT_EQ(VarExtraValue(element, "VISINA_NOGICA"), "-12.5");
    // Showing the element again builds the rows from its variables, so the row returns only if the
    // stored text still counts as a number.
    form.ShowEditVars(&element);
    EXPECT_EQ(VarExtraRows(form).size(), 1u) << "the row stays after a rebuild";
}

TEST(VarExtraEditForm, ChildElementsOnlyAtFullDepth)
{
    TElement parent;
    auto* child = new TElement;
    // The parent takes the child into its tree; the test does not delete it.
    parent.InsertChildElement(child);
    parent.Varijable().Add("A=1");
    child->Varijable().Add("B=2");
    // Each pair is the depth setting and the rows expected: without full depth only A, with it A
    // and B. A new form is made each time, and the depth is set before the elements are shown.
    for (const auto& [fullDepth, rows] : {std::pair{false, 1u}, std::pair{true, 2u}}) {
        TVarExtraEditForm form;
        form.SetFullDepth(fullDepth);
        form.ShowEditVars(std::vector<TElement*>{&parent});
        EXPECT_EQ(VarExtraRows(form).size(), rows) << fullDepth;
    }
}

TEST(VarExtraEditForm, AnElementDestroyedWhileShownLeavesTheGrid)
{
    TElement kept;
    kept.Varijable().Add("A=1");
    // Held by a pointer so that it can be destroyed in the middle of the test, while the form
    // still shows it.
    auto gone = std::make_unique<TElement>();
    gone->Varijable().Add("B=2");
    TVarExtraEditForm form;
    form.ShowEditVars(std::vector<TElement*>{&kept, gone.get()});
    ASSERT_EQ(VarExtraRows(form).size(), 2u);
    // The destruction empties the whole grid at once, the row of the surviving element included,
    // and the form lets go of its holder. The rows of what is left come back only when events are
    // processed, so A is counted after processEvents().
    gone.reset();
    EXPECT_TRUE(VarExtraRows(form).empty());
    EXPECT_EQ(form.Holder(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(VarExtraRows(form).size(), 1u);
}

TEST(VarExtraEditForm, NumberChoicesStayUntranslatedAndAClickTellsTheName)
{
    test::TempDir dir;
    // The section is named after the variable, CAPTION gives the row's name, and the other lines
    // are choices as text=value.
    test::WriteBytes(dir.File("VarValues.dat"), "[STRANA]\r\nCAPTION=Strana\r\n18=18\r\nLijevo=2\r\n");
    // The entry for 18 is there on purpose: the list must still show "18" and not "eighteen",
    // while Lijevo and Strana are translated.
    test::WriteBytes(dir.File("UserParts.lng"), "18=eighteen\r\nLijevo=Left\r\nStrana=Side\r\n");
    // The translator is shared by the whole program, so the present one is put aside and moved
    // back at the end.
    std::unique_ptr<TTranslator> saved = std::move(Translator);
    Translator = std::make_unique<TTranslator>();
    Translator->Mode = 1;
    Translator->TRANSLATEPARTS = true;
    Translator->Element_Parts_and_folders.Reload(dir.File("UserParts.lng"));

    TElement element;
    element.Varijable().Add("STRANA=2");
    TVarExtraEditForm form;
    form.SetFolder(dir.Folder());
    form.resize(300, 200);
    form.show();
    form.ShowEditVars(&element);
    auto rows = VarExtraRows(form);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->FDataType, dtCombo);
    EXPECT_EQ(rows[0]->FpropertyName, "Side");
    EXPECT_EQ(rows[0]->PickList()->Lines(), (std::vector<std::string>{"18", "Left"}));
    // The stored 2 is found as Lijevo in the section and shown by its translation, Left. Choosing
    // row 0 goes the other way and stores 18.
    EXPECT_EQ(rows[0]->Fvalue, "Left");
    form.Grid()->ChooseInList(*rows[0], 0);
    EXPECT_EQ(VarExtraValue(element, "STRANA"), "18");

    std::string clicked;
    form.OnVarClickCallBack = [&](const std::string& name) { clicked = name; };
    // Mouse events of an item view go to its viewport. The click is on the name cell, which reads
    // Side, yet the callback must get the variable's own name, STRANA.
    QTest::mouseClick(form.Grid()->viewport(), Qt::LeftButton, {}, form.Grid()->CellRect(rows[0], 0).center());
    EXPECT_EQ(clicked, "STRANA");
    Translator = std::move(saved);
}

TEST(VarExtraEditForm, AControlVariableRefreshesTheOtherRowsChoices)
{
    test::TempDir dir;
    TEditableVarList definitions;
    // HANDLE turns the control variable's value into the name of a list, 1 into OAK and 2 into
    // GLASS; those two hold the choices themselves, as text=value.
    for (const auto& [name, choices] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"HANDLE", {"1=OAK", "2=GLASS"}}, {"OAK", {"Knob=11", "Bar=12"}}, {"GLASS", {"Bar=12", "Rail=13"}}}) {
        auto* field = new TEditVar;
        field->SetVarName(name);
        auto values = std::make_unique<StringList>();
        values->SetLines(choices);
        field->SetValuesList(std::move(values));
        definitions.Add(field);
    }
    definitions.SaveToFile(dir.File("handles.kvar"));
    test::WriteBytes(dir.File("VarValues.dat"), "[HANDLE]\r\nCONTROLVARNAME=FRONT\r\nCONTROLKVAR=handles\r\n");

    TElement element;
    element.Varijable().Add("FRONT=1");
    // 12 is Bar in both lists, so the value stays valid when FRONT changes from one to the other.
    element.Varijable().Add("HANDLE=12");
    TVarExtraEditForm form;
    form.SetFolder(dir.Folder());
    form.ShowEditVars(&element);
    auto rows = VarExtraRows(form);
    ASSERT_EQ(rows.size(), 2u);
    // The order of the two rows is not taken for granted, so each is found by its name.
    TPropertyDataBase* handle = rows[0]->FpropertyName == "HANDLE" ? rows[0] : rows[1];
    TPropertyDataBase* front = handle == rows[0] ? rows[1] : rows[0];
    EXPECT_EQ(handle->PickList()->Lines(), (std::vector<std::string>{"Knob", "Bar"}));
    // FRONT=2 leads to GLASS, so the choices become Bar and Rail. The handle row is the same
    // object as before, so its list is refreshed in place.
    form.Grid()->AcceptText(*front, 1, "2");
    EXPECT_EQ(handle->PickList()->Lines(), (std::vector<std::string>{"Bar", "Rail"}));
    EXPECT_EQ(handle->Fvalue, "Bar");
    EXPECT_FALSE(form.Holder()->EditNeedUpdate());
}

TEST(VarExtraEditForm, ControlsAndScreenshot)
{
    TElement a, b;
    a.Varijable().Add("VISINA=720");
    a.Varijable().Add("SIRINA=600");
    // The two heights differ and only a has a width, so the picture holds a row with differing
    // values beside one from a single element.
    b.Varijable().Add("VISINA=700");
    TVarExtraEditForm form;
    form.resize(300, 160);
    form.show();
    form.ShowEditVars(std::vector<TElement*>{&a, &b});
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBar1")->isHidden());
    form.SetEnableEdit(true);
    // isHidden() tells whether the tool bar itself is hidden, whatever its parents' state. With
    // two elements shown, asking for edit mode leaves it hidden.
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBar1")->isHidden());
    EXPECT_FALSE(form.EnableEdit());
    form.SetEnableChange(false);
    EXPECT_FALSE(form.findChild<QWidget*>("CPT")->isEnabled());
    form.SetEnableChange(true);
    // The name column takes 65% of the grid's width, rounded to whole pixels: a width of 300 would
    // give 195.
    EXPECT_EQ(form.Grid()->columnWidth(0), int(std::lround(form.Grid()->width() * 0.65)));
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(form, "varextraeditform.png"));
}

} // namespace
} // namespace kastro
