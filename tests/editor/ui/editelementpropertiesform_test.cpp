// The properties window: the element list names the selection and its visible
// children indented per level, a choice narrows the variables to that element, "Sve"
// brings the whole selection back, and an empty selection shows an empty grid.
#include "editor/ui/editelementpropertiesform.h"
#include "editor/ui/cvirtualpropertytree.h"
#include "editor/ui/varextraeditform.h"

#include "model/element.h"

#include "foundation/numtext.h"
#include "foundation/variables.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>

#include <cfenv>
#include <cmath>
#include <clocale>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Category rows are skipped, so the result holds variable captions alone, in the order AllRows
// gives them.
std::vector<std::string> PropFormCaptions(TEditElementPropertiesForm& form)
{
    std::vector<std::string> captions;
    TCVirtualPropertyTree* grid = form.VarEditor()->Grid();
    for (TPropertyDataBase* row : grid->AllRows())
        if (!grid->IsCategory(row))
            captions.push_back(row->FpropertyName);
    return captions;
}

// Entry texts are kept untrimmed, so a comparison checks the indentation as well as the names and
// order.
std::vector<std::string> PropFormEntries(TEditElementPropertiesForm& form)
{
    auto* list = form.findChild<QComboBox*>("VarCombo");
    std::vector<std::string> entries;
    for (int i = 0; i < list->count(); ++i)
        entries.push_back(list->itemText(i).toStdString());
    return entries;
}

// One visible parent with variable A and three children with one variable each. The hidden child
// sits between the visible ones, so a list that failed to skip it would shift the entries after
// it.
struct PropFormCabinet {
    PropFormCabinet()
    {
        element.SetNaziv("Ormar");
        element.Varijable().Add("A=1");
        for (const char* name : {"Vrata", "Skriveno", "Polica"}) {
            auto* child = new TElement;
            child->SetNaziv(name);
            // The name becomes part of the variable's: "Vrata" gives "VVrata=2", which the grid
            // captions as "VVRATA".
            child->Varijable().Add(std::string("V") + name + "=2");
            child->SetVisible(std::string(name) != "Skriveno");
            element.InsertChildElement(child);
        }
    }
    TElement element;
};

TEST(EditElementPropertiesForm, ElementListNarrowsTheVariables)
{
    // Declared before the form, the cabinet and the selection are destroyed after it, so the
    // pointers handed to the form outlive it.
    PropFormCabinet cabinet;
    const std::vector<TElement*> selection{&cabinet.element};
    TEditElementPropertiesForm form(&selection, false, {});
    form.FillVarCombo();
    form.EmbedVarEditor();
    EXPECT_EQ(PropFormEntries(form), (std::vector<std::string>{"Sve", "Ormar", "  Vrata", "  Polica"}));
    EXPECT_EQ(PropFormCaptions(form), (std::vector<std::string>{"A"}));
    // Positions count the visible entries: 0 is "Sve", 1 "Ormar", 2 "  Vrata".
    form.VarComboChanged(2);
    EXPECT_EQ(PropFormCaptions(form), (std::vector<std::string>{"VVRATA"}));
    // "Sve" covers the selected element's own variables; those of its children stay out.
    form.VarComboChanged(0);
    EXPECT_EQ(PropFormCaptions(form), (std::vector<std::string>{"A"}));
    EXPECT_EQ(form.findChild<QTreeWidget*>("TreeView1")->topLevelItem(0)->text(0), "Varijable");

    form.resize(460, 300);
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(form, "editelementproperties.png"));
}

TEST(EditElementPropertiesForm, NothingSelectedShowsSveAloneAndAnEmptyGrid)
{
    const std::vector<TElement*> none;
    // Queued before the modal call below, which blocks until accept() runs from inside its event
    // loop.
    QTimer::singleShot(0, [] {
        TEditElementPropertiesForm* form = CurrentPropertiesForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(PropFormEntries(*form), (std::vector<std::string>{"Sve"}));
        EXPECT_TRUE(PropFormCaptions(*form).empty());
        form->accept();
    });
    EXPECT_EQ(ShowElementProperties(0, &none, true, {}), QDialog::Accepted);
    QApplication::processEvents(QEventLoop::AllEvents);
    // processEvents does not deliver deferred deletions posted outside a running event loop, so
    // they are sent explicitly before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CurrentPropertiesForm(), nullptr) << "the window frees itself when closed";
}

// What the window's start-up settings asked for holds already: no floating-point
// operation traps, and numbers are written and read with "." whatever the locale.
TEST(EditElementPropertiesForm, NumbersUseAPointAndFloatingPointNeverTraps)
{
    EXPECT_EQ(fegetexcept(), 0);
    // volatile keeps the division from being folded at compile time, so it really runs.
    volatile double zero = 0;
    EXPECT_TRUE(std::isinf(1 / zero));
    // Copied into a string because later setlocale calls may overwrite the returned buffer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    // A locale that is not installed leaves the current one in place, so with neither present the
    // check runs under C.UTF-8.
    for (const char* locale : {"de_DE.UTF-8", "hr_HR.UTF-8"})
        std::setlocale(LC_NUMERIC, locale); // a comma locale, when installed
    EXPECT_EQ(FloatToText(1234.5), "1234.5");
    double value = 0;
    EXPECT_TRUE(TextToFloat("1.5", value));
    // Exact comparison works because 1.5 has an exact binary form; a parser expecting a comma
    // would stop at the point and give 1.
    EXPECT_EQ(value, 1.5);
    // The locale is process-wide, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
} // namespace kastro
