// The add-shelves dialog: texts by add type, the edits and their key filters, the
// grid's editing and clicks, the colours of the opening's sides, and what "Dodaj"
// and "Odustani" leave in the element.

#include "construction/carcass/carcass_test_support.h"
#include "construction/construction_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/openingservices.h"
#include "construction/shelfdata.h"
#include "construction/ui/dodavanjepoliceform.h"
#include "model/daska.h"
#include "model/innerbox.h"
#include "shell/ui/uitest.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kastro::carcasstest {
namespace {

// Sets up a factory carcass and remembers its board count, so that each test can tell what the
// dialog added or took away. The two set-back defaults differ, 20 and 30, to show which of them
// the dialog picked up.
class ShelfDialog : public CarcassState {
protected:
    ShelfDialog()
    {
        MinMaxObj = {};
        ProgramDefaults.DefPolice.Policauvucena = 20;
        ProgramDefaults.DefPolice.VertikalnaUvucena = 30;
        carcass.reset(CreateCarcass(2, 0));
        RecalcList.WaitFor();
        before = carcass->ChildDaska().Count();
    }
    ~ShelfDialog() override
    {
        // The carcass goes first and the queue is drained before the finder is unhooked, because a
        // test's finder may capture this fixture.
        carcass.reset();
        RecalcList.WaitFor();
        OpeningServices().GetSvjetliOtvor = nullptr;
        MinMaxObj = {};
    }
    Tdaska* Board(const std::string& name) const { return BoardNamed(*carcass, name); }
    // Sends real key presses, so the edit's key filter applies and every key triggers its own
    // change; setText would skip the filter.
    static void Type(QLineEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<TElement> carcass;
    int before = 0;
};

TEST_F(ShelfDialog, ShelvesFromTheEditsAndKeptByDodaj)
{
    // The opening has to be picked before SetElement, which then takes these boards as bounds
    // instead of asking the finder.
    SelectOpening(*carcass);
    int changes = 0;
    TDodavanjePoliceForm form;
    form.SetOnChange([&changes](TDodavanjePoliceForm&) { ++changes; });
    EXPECT_EQ(form.windowTitle(), "Dodavanje polica");
    EXPECT_EQ(form.lbBrojPolica->text(), "Broj polica koji se postavlja:");
    EXPECT_EQ(form.edPolicaUvucena->text(), "20");
    EXPECT_FALSE(form.btnHelp->isEnabled());
    form.SetElement(carcass.get());
    EXPECT_GT(changes, 0);
    for (QFrame* side : {form.shLeft, form.shRight, form.shTop, form.shBottom})
        EXPECT_EQ(side->property("Colour").toInt(), 0x78B83B) << "measured from the picked boards";
    // A fresh dialog lays out one shelf as soon as it has an element; the preview boards are real
    // boards of the carcass.
    EXPECT_EQ(carcass->ChildDaska().Count(), before + 1);

    // The quick buttons count from zero, so index 2 asks for three shelves.
    form.tb[2]->click();
    EXPECT_EQ(form.edBrojPolica->text(), "3");
    EXPECT_EQ(form.VTS->rowCount(), 3);
    EXPECT_EQ(form.labDistance->text(), "170.00");
    // The second shelf stands at 68 + 2 * 170 + 18 = 426.
    EXPECT_EQ(form.VTS->item(1, 4)->text(), "426.00");
    EXPECT_EQ(form.VTS->item(1, 2)->text(), "20.00");
    // A pasted count past the integer range is no number either.
    form.edBrojPolica->setText("2147483648");
    // The number is one more than the largest 32-bit integer, 2147483647. It is set directly
    // because a pasted text does not pass the key filter.
    EXPECT_EQ(form.VTS->rowCount(), 1) << "a count past the integer range becomes one shelf";
    EXPECT_EQ(carcass->ChildDaska().Count(), before + 1);
    // Back to three, so that the fall to one shelf below is a real change.
    form.tb[2]->click();
    Type(form.edBrojPolica, "0");
    EXPECT_EQ(form.VTS->rowCount(), 1) << "none becomes one shelf";
    Type(form.edBrojPolica, "x2");
    EXPECT_EQ(form.edBrojPolica->text(), "2") << "only digits pass";
    // A comma becomes the decimal point, a second one is refused.
    Type(form.edPolicaUvucena, "7,5,");
    EXPECT_EQ(form.edPolicaUvucena->text(), "7.5");
    // The edit keeps 7.5 as typed while the model works with 8; the text is not rewritten from the
    // rounded value.
    EXPECT_EQ(form.Work()->Uvucena(), 8) << "rounded to the program's decimals (none here)";

    // Unequal spacing: the text in red while the parser refuses an entry.
    form.cbJednakiRazmak->setChecked(false);
    // Two shelves are left from the "x2" typed above, and the spacing text now places them.
    EXPECT_TRUE(form.edRaspored->isEnabled());
    EXPECT_FALSE(form.VTS->isColumnHidden(TDodavanjePoliceForm::colNazivVarijable));
    Type(form.edRaspored, "100 zz");
    // The colour follows the parser after each key, so a text may turn red on its way to a valid
    // one.
    EXPECT_EQ(form.edRaspored->palette().color(QPalette::Text), QColor(Qt::red));
    Type(form.edRaspored, "100 +50");
    EXPECT_EQ(form.edRaspored->palette().color(QPalette::Text), QColor(Qt::black));

    // Grid: names and variable names starting with a digit get "A"; a short variable
    // name shows red.
    form.VTS->item(0, 3)->setText("1gornja");
    EXPECT_EQ(form.Work()->Data()[0]->Daska()->Naziv(), "A1gornja");
    // The flag is what keeps a typed name when the shelves are laid out again.
    EXPECT_TRUE(form.Work()->Data()[0]->NameChanged);
    form.VTS->item(1, 5)->setText("9raz");
    EXPECT_EQ(form.Work()->Data()[1]->VariableName(), "A9raz");
    form.VTS->item(0, 4)->setText("999");
    // The column shows a result and takes no input: the 999 is replaced by 68 + 100 = 168, from
    // the spacing text set above.
    EXPECT_EQ(form.VTS->item(0, 4)->text(), "168.00") << "the place follows the formulas";
    form.VTS->item(0, 5)->setText("ab");
    // Two characters are too few; the model ignores a variable name of three as well.
    EXPECT_EQ(form.VTS->item(0, 5)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(SaveScreenshot(form, "dodavanje_polica.png"));

    // Switching the second shelf off greys its row; "Dodaj" keeps only the first.
    const QRect cell = form.VTS->visualItemRect(form.VTS->item(1, 0));
    // The click goes to the viewport because the table's cells are painted there and
    // visualItemRect gives its coordinates.
    QTest::mouseClick(form.VTS->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(form.Work()->getUsed(1));
    EXPECT_EQ(form.VTS->item(1, 3)->foreground().color(), QColor(Qt::gray));
    form.btnOk->click();
    RecalcList.WaitFor();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Accepting ends the working model, so the form must not be asked for its data after this
    // point.
    EXPECT_EQ(form.Work(), nullptr);
    EXPECT_EQ(carcass->ChildDaska().Count(), before + 1);
    // Looking the board up by its typed name shows that the renamed shelf is the one that was
    // kept.
    EXPECT_NE(Board("A1gornja"), nullptr);
}

TEST_F(ShelfDialog, PartitionsHideTheFixedChoiceAndOdustaniRemovesThem)
{
    TDodavanjePoliceForm form;
    // The type is chosen before the element is set, so the first layout already consists of
    // partitions.
    form.SetAddType(atVertikalne);
    EXPECT_EQ(form.windowTitle(), "Dodavanje pregrada");
    EXPECT_EQ(form.cbJednakiRazmak->text(), "Jednaki razmak između pregrada");
    EXPECT_EQ(form.edPolicaUvucena->text(), "30");
    EXPECT_TRUE(form.VTS->isColumnHidden(TDodavanjePoliceForm::colFixna));
    // The form is not shown, so isVisible would be false for every control; isHidden reports
    // whether this one was hidden on purpose.
    EXPECT_TRUE(form.cbFixnaPolica->isHidden());
    // Nothing bounds the opening: every side red.
    form.SetElement(carcass.get());
    // No opening was picked and no finder is installed, so the four bounds stay null.
    for (QFrame* side : {form.shLeft, form.shRight, form.shTop, form.shBottom})
        EXPECT_EQ(side->property("Colour").toInt(), 0x241CED);
    form.tb[1]->click();
    EXPECT_EQ(carcass->ChildDaska().Count(), before + 2);
    EXPECT_TRUE(SaveScreenshot(form, "dodavanje_pregrada.png"));
    form.btnCancel->click();
    RecalcList.WaitFor();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // Cancelling removes the partitions that were previewed in the carcass.
    EXPECT_EQ(carcass->ChildDaska().Count(), before);
}

TEST_F(ShelfDialog, WithoutAnElementTheDialogStaysEmpty)
{
    TDodavanjePoliceForm form;
    form.SetElement(nullptr);
    // Four shelves are asked for, but without an element the count creates no boards.
    form.tb[3]->click();
    EXPECT_EQ(form.Work()->Data().size(), 0u);
    EXPECT_EQ(form.Label4->text(), "0.00");
    form.btnOk->click();
    EXPECT_EQ(carcass->ChildDaska().Count(), before);
}

TEST_F(ShelfDialog, TheFinderColoursItsSidesBlue)
{
    // Two bounds are filled in and two left null, so one layout shows both colours: blue for a
    // side that was found, red for one that was not.
    OpeningServices().GetSvjetliOtvor = [this](TElement&) {
        MinMaxObj.Left = Board("BL");
        MinMaxObj.Bottom = Board("Podnica");
    };
    TDodavanjePoliceForm form;
    form.SetElement(carcass.get());
    EXPECT_EQ(form.shLeft->property("Colour").toInt(), 0xCA8C43);
    EXPECT_EQ(form.shBottom->property("Colour").toInt(), 0xCA8C43);
    EXPECT_EQ(form.shRight->property("Colour").toInt(), 0x241CED);
    // Closing the window cancels too.
    form.show();
    // QDialog turns a close into a rejection only while it is visible, which is why the form is
    // shown first.
    form.close();
    RecalcList.WaitFor();
    EXPECT_EQ(carcass->ChildDaska().Count(), before);
}

} // namespace
} // namespace kastro::carcasstest
