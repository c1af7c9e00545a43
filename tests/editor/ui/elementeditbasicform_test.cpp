// The basic element editor: its thirteen rows, the type row ignoring appliance types
// and showing the corner rows only for corner units, a kind outside the kind list,
// sizes beyond the limits, the print switches and the tool bar by element kind.
#include "editor/ui/elementeditbasicform.h"
#include "editor/ui/cvirtualpropertytree.h"

#include "construction/carcass/fronts.h"
#include "model/element.h"

#include "foundation/useralerts.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Collects the warnings the element would show while it lives.
struct BasicFormAlerts {
    BasicFormAlerts()
    {
        // The handler captures this, so it must not stay installed after the object has gone.
        SetWarningAlertHandler([this](const std::string& m, const std::string&) { shown.push_back(m); });
    }
    // Puts in an empty handler and does not bring back an earlier one, so two of these must not
    // overlap.
    ~BasicFormAlerts() { SetWarningAlertHandler({}); }
    std::vector<std::string> shown;
};

// Finds a row by its caption and passes over category rows, which share the list. An unknown
// caption is recorded as a failure and gives null, which the callers dereference. After DoUpdate
// or SetElement the tests look their rows up again and do not rely on pointers taken before.
TPropertyDataBase* BasicFormRow(TElementEditBasicForm& form, const std::string& caption)
{
    for (TPropertyDataBase* row : form.Grid()->AllRows())
        if (!form.Grid()->IsCategory(row) && row->FpropertyName == caption)
            return row;
    ADD_FAILURE() << caption;
    return nullptr;
}

// The form is declared after the element and is therefore destroyed first, while the element it
// points to still exists. It is shown before the element is set, so the rows are filled in a
// visible window.
struct BasicFormBench {
    BasicFormBench()
    {
        element.SetNaziv("Ormar");
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        form.resize(320, 380);
        form.show();
        form.SetElement(&element);
    }
    TElement element;
    TElementEditBasicForm form;
};

TEST(ElementEditBasicForm, RowsAndTheTypeRow)
{
    BasicFormBench bench;
    // The captions are gathered in grid order, so the comparison fixes the order of the rows as
    // well as their names.
    std::vector<std::string> captions;
    for (TPropertyDataBase* row : bench.form.Grid()->AllRows())
        if (!bench.form.Grid()->IsCategory(row))
            captions.push_back(row->FpropertyName);
    EXPECT_EQ(captions, (std::vector<std::string>{"Naziv", "Šifra", "Visina", "Širina", "Dubina", "Tip elementa",
                                                  "Smjer", "Tip kutnog", "Vrsta", "Opis", "Napomena", "Ispisuj",
                                                  "Ispisuj dijelove"}));
    TPropertyDataBase* type = BasicFormRow(bench.form, "Tip elementa");
    EXPECT_EQ(type->Fvalue, "Element");
    EXPECT_FALSE(BasicFormRow(bench.form, "Smjer")->Fvisible);

    BasicFormAlerts alerts;
    // The cases run in turn on one element, so each starts from the type the last one left. Choice
    // 14 follows a PK and must be ignored: the type stays PK and the corner rows stay visible.
    // Choice 2 then gives PC and hides them, and choice 5 gives VK and shows them again.
    const struct {
        int chosen;
        TTipElementa kept;
        bool corner;
    } cases[] = {{1, MojElement, false}, {3, PK, true}, {14, PK, true}, {2, PC, false}, {5, VK, true}};
    for (const auto& c : cases) {
        bench.form.Grid()->ChooseInList(*type, c.chosen);
        EXPECT_EQ(bench.element.TipElementa, c.kept) << c.chosen;
        EXPECT_EQ(BasicFormRow(bench.form, "Smjer")->Fvisible, c.corner) << c.chosen;
        EXPECT_EQ(BasicFormRow(bench.form, "Tip kutnog")->Fvisible, c.corner) << c.chosen;
    }
    // An ignored choice is silent: the element gives no warning for it.
    EXPECT_TRUE(alerts.shown.empty());
    // The last case left a corner unit, so this row is visible and can be chosen from.
    bench.form.Grid()->ChooseInList(*BasicFormRow(bench.form, "Smjer"), 1);
    EXPECT_EQ(bench.element.SmjerKutnog, 1);
}

TEST(ElementEditBasicForm, NameSizesKindAndPrintSwitches)
{
    BasicFormBench bench;
    int changes = 0;
    bench.form.fOnChange = [&] { ++changes; };
    TCVirtualPropertyTree& grid = *bench.form.Grid();
    grid.AcceptText(*BasicFormRow(bench.form, "Naziv"), 1, "Gornji");
    EXPECT_EQ(bench.element.Naziv(), "Gornji");
    TPropertyDataBase* height = BasicFormRow(bench.form, "Visina");
    EXPECT_EQ(height->Fcolor, 7911483u);
    // The comma is taken as the decimal separator, and the height ends up as the whole number 700.
    grid.AcceptText(*height, 1, "700,4");
    EXPECT_EQ(bench.element.Visina(), 700);
    grid.AcceptText(*height, 1, "abc");
    EXPECT_EQ(bench.element.Visina(), 700) << "no number, no change";
    // The refused text does not stay in the cell, which goes back to the height in force.
    EXPECT_EQ(height->Fvalue, "700");
    // Three texts have been entered so far, and the count is three although "abc" changed nothing
    // in the element.
    EXPECT_EQ(changes, 3);

    // The limit is set straight on the element, past the form, so DoUpdate is needed before the
    // hint can show it.
    bench.element.MaxVisina = 800;
    bench.form.DoUpdate();
    EXPECT_EQ(BasicFormRow(bench.form, "Visina")->fHint, "Min:      0\nMax:    800\nKorak:      1");
    // Installed only now, so the single warning counted below belongs to the entry of 950.
    BasicFormAlerts alerts;
    grid.AcceptText(*BasicFormRow(bench.form, "Visina"), 1, "950");
    // The cell is compared with the element's own height instead of with 800, because it must show
    // what the element kept and not what was typed.
    EXPECT_EQ(BasicFormRow(bench.form, "Visina")->Fvalue, std::to_string(std::lround(bench.element.Visina())));
    EXPECT_LE(bench.element.Visina(), 800);
    EXPECT_EQ(alerts.shown.size(), 1u) << "the element tells its limit";

    bench.element.LockV = true;
    bench.form.DoUpdate();
    EXPECT_TRUE(BasicFormRow(bench.form, "Visina")->FReadOnly);

    TPropertyDataBase* print = BasicFormRow(bench.form, "Ispisuj");
    // Choice 0 switches printing off, and the row for printing the parts goes with it.
    grid.ChooseInList(*print, 0);
    EXPECT_FALSE(bench.element.Printable);
    EXPECT_FALSE(BasicFormRow(bench.form, "Ispisuj dijelove")->Fvisible);

    TPropertyDataBase* kind = BasicFormRow(bench.form, "Vrsta");
    EXPECT_EQ(kind->Fvalue, "MojElement");
    grid.ChooseInList(*kind, 13);
    EXPECT_EQ(bench.element.Vrsta(), 13);
    // Kind 13 could still be chosen from the list. Kind 14 is set on the element directly, and the
    // row answers with "Error" and takes no editing, so the unknown value cannot be changed by
    // accident.
    bench.element.SetVrsta(14);
    bench.form.DoUpdate();
    kind = BasicFormRow(bench.form, "Vrsta");
    EXPECT_EQ(kind->Fvalue, "Error");
    EXPECT_FALSE(grid.CanEdit(kind));
}

TEST(ElementEditBasicForm, ToolBarByElementKindAndScreenshot)
{
    BasicFormBench bench;
    // Reads the visible flag of the action itself, so the answer does not depend on how the tool
    // bar is laid out.
    const auto visible = [&](const char* name) { return bench.form.findChild<QAction*>(name)->isVisible(); };
    EXPECT_FALSE(visible("tbFrontaSetup"));
    EXPECT_FALSE(visible("tbRuckica"));
    EXPECT_FALSE(bench.form.findChild<QAction*>("acMore")->isEnabled());
    RegisterFrontClasses();
    TfrontaElement front;
    bench.form.SetElement(&front);
    EXPECT_TRUE(visible("tbFrontaSetup"));
    EXPECT_TRUE(visible("tbOtvaranje"));
    EXPECT_TRUE(BasicFormRow(bench.form, "Tip elementa")->FReadOnly);
    TRuckicaElement handle;
    bench.form.SetElement(&handle);
    EXPECT_TRUE(visible("tbRuckica"));
    // This caption is not among the thirteen rows of a plain element, so finding it shows that the
    // rows follow the kind of element.
    EXPECT_EQ(BasicFormRow(bench.form, "Tip Ručkice")->Fvalue, "Frontalna");

    bench.form.SetElement(&bench.element);
    bench.form.Grid()->FocusRow(BasicFormRow(bench.form, "Visina"));
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(bench.form, "elementeditbasic.png"));
    // The front and the handle are destroyed before the bench, so the form is moved off them
    // first. Null is a valid element and leaves the grid disabled.
    bench.form.SetElement(nullptr);
    EXPECT_FALSE(bench.form.Grid()->isEnabled());
}

} // namespace
} // namespace kastro
