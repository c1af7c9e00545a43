// The drawer wizard window: its pages in order with their titles and controls, the
// edits that drive the working values, the choices that switch panels on and off,
// and accepting two drawers into a factory carcass.

#include "construction/carcass/carcass_test_support.h"
#include "tests/support/hardware.h"
#include "construction/construction_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/ui/ladicaform.h"
#include "foundation/ui/integeredit.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/potrosni.h"
#include "shell/ui/uitest.h"
#include "model/innerbox.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace kastro::carcasstest {
namespace {

using uitest::OnNextModal;

// Each test starts from a factory carcass whose opening is already picked, since the drawers take
// their size from it.
class Wizard : public CarcassState {
protected:
    Wizard()
    {
        carcass.reset(CreateCarcass(2, 0));
        RecalcList.WaitFor();
        // Picked after the recalculation, so that the opening is measured between boards in their
        // final places.
        SelectOpening(*carcass);
    }
    ~Wizard() override
    {
        // The picked bounds point at boards of this carcass, so the global is cleared before the
        // next test can read them.
        carcass.reset();
        RecalcList.WaitFor();
        MinMaxObj = {};
    }
    // Looks a control up by its object name. A missing one is reported and returned as null, so a
    // caller that reads on has to allow for that.
    template <class W>
    static W* Find(QWidget& form, const char* name)
    {
        W* widget = form.findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    std::unique_ptr<TElement> carcass;
};

TEST_F(Wizard, WalksThePagesAndAcceptsTwoDrawers)
{
    struct Page {
        int step;
        const char* title;
        std::vector<const char*> controls;
    };
    // The pages stand in the order the wizard visits them. The step numbers are fixed identities
    // and do not follow that order: the walk goes 10, 3, 5, 1, 2, 4, 9.
    const std::vector<Page> pages = {
        {10, "Dobrodošli u pomocnik za izradu ladice.", {"GLPanel1"}},
        {3, "1. Odredivanje vanjskih dimenzija",
         {"sirinafronte", "visinarfonte", "dubinaladice", "Edit1", "Prostor", "UnutraV", "sirinaladice",
          "visinaladice", "Sirinav", "Boxpodig", "BoxSpusten"}},
        {5, "2. Karakteristike bocnih ploha",
         {"imabocne", "debljinabocnih", "Bocnatraka", "btd", "btg", "bto", "vodilice", "Bokchkbut", "ledjachkbut"}},
        {1, "3. Karakteristike ledne plohe", {"debljinaledja", "zadnjatraka", "ztd", "ztg"}},
        {2, "4. Karakteristike dna",
         {"Obicnodno", "Urezanodno", "PodDno", "debljinadna", "odmakodzdola", "dubinaureza", "ie1", "ie2"}},
        {4, "5. Karakteristike fronte",
         {"Jednostruka", "dvostruka", "debljinaunutarnje", "unuttraka", "utd", "utg", "debljinavanjske",
          "vanjskatraka", "vtd", "vtg", "vtl", "vtde", "RuckicaCombo", "GodOkrenut"}},
        {9, "6. Ladica je dovršena", {"GLPanel2"}},
    };
    TElement* last = nullptr;
    // Registered before the wizard starts, because StartWizard blocks in its modal loop and the
    // body below runs inside it.
    OnNextModal([&](QWidget* modal) {
        auto& form = *static_cast<TLadicaForm*>(modal);
        EXPECT_EQ(form.windowTitle(), "Pomocnik");
        EXPECT_FALSE(form.Pomoc->isEnabled());
        for (const Page& page : pages) {
            EXPECT_EQ(form.CurrentStep(), page.step);
            EXPECT_EQ(form.Naslov->text().toStdString(), page.title);
            for (const char* name : page.controls) {
                QWidget* control = Find<QWidget>(form, name);
                // Being found in the form is not enough; the control must lie on the page now
                // shown, or it would belong to another step.
                EXPECT_TRUE(control && form.Stranice->currentWidget()->isAncestorOf(control)) << name;
            }
            // There is no way back from the welcome page, nor from the first page of settings to
            // it.
            EXPECT_EQ(form.Natrag->isEnabled(), page.step != 10 && page.step != 3);
            if (page.step == 3) {
                auto* count = form.findChild<QLineEdit*>("Edit1");
                count->clear();
                QTest::keyClicks(count, "0");
                EXPECT_EQ(form.Builder().brojladica, 1) << "none becomes one";
                count->clear();
                // The two drawers asked for here are the ones counted after the wizard has closed.
                QTest::keyClicks(count, "2");
            }
            EXPECT_TRUE(SaveScreenshot(form, QString("ladica_page_%1.png").arg(page.step)));
            // Moves to the next page; on the last one the same button accepts and so ends the
            // modal loop.
            QTest::mouseClick(form.Nastavak, Qt::LeftButton);
        }
    });
    TLadicaForm form;
    // Returns the drawer made last, which is the upper of the two.
    last = form.StartWizard(carcass.get());
    RecalcList.WaitFor();
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(carcass->ElmList().Count(), 2);
    // (770 free - 2 below - 2 above - 2 between) / 2 = 382 high fronts from Y 50 + 2.
    EXPECT_EQ(carcass->ElmList().GetElement(0)->Naziv(), "Ladica_0");
    EXPECT_EQ(carcass->ElmList().GetElement(0)->YPos(), 52);
    EXPECT_EQ(last->Naziv(), "Ladica_1");
    // The second front starts above the first one and the 2 between them: 52 + 382 + 2 = 436.
    EXPECT_EQ(last->YPos(), 52 + 382 + 2);
    EXPECT_EQ(last->Visina(), 382);
}

TEST_F(Wizard, ChoicesSwitchTheirPanels)
{
    TLadicaForm form;
    // Fills the controls without opening a modal loop, so that the test can drive them directly.
    form.Prepare(carcass.get());
    EXPECT_TRUE(form.SidePanel->isEnabled());
    EXPECT_FALSE(form.MetalPanel->isEnabled());
    form.gotovebocne->setChecked(true);
    // The panels for wooden and for ready-made metal sides exclude each other: choosing one kind
    // disables the other's settings.
    EXPECT_FALSE(form.SidePanel->isEnabled());
    EXPECT_TRUE(form.MetalPanel->isEnabled());
    EXPECT_FALSE(form.ie1->isEnabled());
    form.PodDno->setChecked(true);
    EXPECT_TRUE(form.ie1->isEnabled());
    EXPECT_TRUE(form.ie2->isEnabled());
    EXPECT_FALSE(form.GroovePanel->isEnabled());
    // The kinds of bottom exclude each other too, so choosing the groove must also switch off the
    // edits that the previous choice had enabled.
    form.Urezanodno->setChecked(true);
    EXPECT_TRUE(form.GroovePanel->isEnabled());
    EXPECT_FALSE(form.ie1->isEnabled());
    form.dvostruka->setChecked(true);
    EXPECT_TRUE(form.InnerPanel->isEnabled());
    // The box follows the front's height and its distances to it.
    auto* front = form.findChild<QLineEdit*>("visinarfonte");
    front->clear();
    QTest::keyClicks(front, "300");
    // The box stays 40 lower than the front, the sum of its two distances, so 300 gives 260.
    EXPECT_EQ(form.findChild<QLineEdit*>("visinaladice")->text(), "260");
    EXPECT_EQ(TLadicaForm::CatalogueIndexOf(form.vodilice), -1) << "no runner chosen";
}

TEST_F(Wizard, ADrawerWithoutHeightCannotBeAccepted)
{
    TLadicaForm form;
    form.Prepare(carcass.get());
    auto* count = form.findChild<QLineEdit*>("Edit1");
    count->clear();
    // A thousand drawers need 1001 gaps of 2, which is 2002 and more than the 770 there is, so the
    // height of a front comes out negative.
    QTest::keyClicks(count, "1000");
    // Jumps straight to the last page, where the drawer is checked and its preview built.
    form.ShowStep(9);
    EXPECT_LE(form.Builder().visfr, 0);
    EXPECT_FALSE(form.Nastavak->isEnabled());
    EXPECT_EQ(form.FinishedPreview(), nullptr);
    count->clear();
    QTest::keyClicks(count, "3");
    form.ShowStep(9);
    EXPECT_TRUE(form.Nastavak->isEnabled());
    ASSERT_NE(form.FinishedPreview(), nullptr);
    // Three fronts share 770 - 4 * 2 = 762, so each is 254 high, and the preview is built with
    // that value.
    EXPECT_EQ(form.FinishedPreview()->Visina(), form.Builder().visfr);
    form.Natrag->click();
    EXPECT_EQ(form.CurrentStep(), 4);
    EXPECT_EQ(form.FinishedPreview(), nullptr) << "going back frees the preview drawer";
    // A drawer shallower than its back leaves the bottom no depth: not accepted either.
    auto* depth = form.findChild<QLineEdit*>("dubinaladice");
    depth->clear();
    QTest::keyClicks(depth, "10");
    // The check runs on entering the last page, so it has to be shown again after the depth was
    // changed.
    form.ShowStep(9);
    EXPECT_FALSE(form.Nastavak->isEnabled());
    EXPECT_EQ(form.FinishedPreview(), nullptr);
}

TEST_F(Wizard, WithoutAnElementNothingIsBuilt)
{
    OnNextModal([](QWidget* modal) {
        auto& form = *static_cast<TLadicaForm*>(modal);
        // Clicks through the pages until the last one; the click after the loop is the one that
        // accepts.
        while (form.CurrentStep() != 9)
            form.Nastavak->click();
        form.Nastavak->click();
    });
    // Accepting without an element has nowhere to put a drawer, so the result is null, just as
    // when cancelled.
    EXPECT_EQ(RunLadicaWizard(nullptr), nullptr);
    // The second run needs its own handler, as the first one was used up by the modal window
    // before.
    OnNextModal([](QWidget* modal) { static_cast<TLadicaForm*>(modal)->Odustajem->click(); });
    EXPECT_EQ(RunLadicaWizard(carcass.get()), nullptr);
    EXPECT_EQ(carcass->ElmList().Count(), 0) << "cancelled";
}

TEST_F(Wizard, CatalogueListsAndTheChosenHardware)
{
    // The catalogue is shared by the whole program, so it is emptied before the test and again at
    // its end.
    PotrosniData().ClearAll();
    // Added out of alphabetical order on purpose: the runner is first in the catalogue but last in
    // the sorted list.
    for (const char* name : {"Vodilica 450", "Box metal", "Ručica 128"}) {
        TPotDataHandle piece = test::Item();
        piece->data->fnaziv = name;
        test::AddItem(Komadni, piece);
    }
    TPotDataHandle band = test::Item();
    band->data->fnaziv = "ABS 2mm";
    test::AddItem(Duzni, band);
    {
        // The block makes the form and its preview drawer go away before the catalogue they refer
        // to is cleared.
        TLadicaForm form;
        form.Prepare(carcass.get());
        // Piece items sorted by name, copied into the box and handle lists.
        ASSERT_EQ(form.vodilice->count(), 3);
        EXPECT_EQ(form.vodilice->itemText(0), "Box metal");
        EXPECT_EQ(form.RuckicaCombo->count(), 3);
        // Edge bands come from the goods sold by length, so the three pieces do not appear in this
        // list.
        EXPECT_EQ(form.vanjskatraka->count(), 1);
        EXPECT_EQ(form.vodilice->currentIndex(), -1);
        form.vodilice->setCurrentIndex(2);
        // Row 2 of the sorted list leads back to place 0 in the catalogue; using the row itself
        // would pick the wrong item.
        EXPECT_EQ(TLadicaForm::CatalogueIndexOf(form.vodilice), 0) << "the runner's place in the catalogue";
        form.ShowStep(9);
        TElement* drawer = form.FinishedPreview();
        ASSERT_NE(drawer, nullptr);
        // The runner item is the pair: the drawer lists it once, its sides none.
        ASSERT_EQ(drawer->Potrosni()->Count(), 1);
        EXPECT_EQ(drawer->Potrosni()->GetItem(0)->Naziv(), "Vodilica 450");
        Tdaska* left = drawer->ChildDaska().GetDaska(0);
        // Confirms that the first board is the left side before its hardware is judged, as the
        // index alone says nothing about that.
        ASSERT_EQ(left->Naziv(), "L_Lijeva");
        EXPECT_EQ(left->Potrosni()->Count(), 0);
    }
    PotrosniData().ClearAll();
}

TEST_F(Wizard, TypingIntoAnEditThatRefreshesTheOthersKeepsWhatIsTyped)
{
    TLadicaForm form;
    form.Prepare(carcass.get());
    struct Case {
        const char* edit;
        const char* keys;
        // A pointer to the builder's field lets one loop check four different values.
        float TLadicaBuilder::*field;
        float value;
    };
    // Each of these edits refreshes the dialog on every key; a "-" or "." on its
    // way must not come back as a number the next key extends.
    const Case cases[] = {{"visinarfonte", "300.5", &TLadicaBuilder::visfr, 300},
                          {"Sirinav", "12.5", &TLadicaBuilder::VodilicaW, 12},
                          {"Boxpodig", "10.5", &TLadicaBuilder::BoxUp, 10},
                          {"BoxSpusten", "-20", &TLadicaBuilder::BoxLow, -20}};
    for (const Case& c : cases) {
        auto* edit = form.findChild<QLineEdit*>(c.edit);
        // Selecting the text lets the first key replace it, so the edit is not emptied on the way.
        edit->selectAll();
        QTest::keyClicks(edit, c.keys);
        // The edit must keep its decimals although the builder holds a whole number: 300.5 stays
        // in the text while the front is 300 high.
        EXPECT_EQ(edit->text(), c.keys) << c.edit;
        EXPECT_EQ(form.Builder().*c.field, c.value) << c.edit;
    }
    // Emptied with Backspace, the count is one until the next key gives three.
    auto* count = form.findChild<QLineEdit*>("Edit1");
    count->selectAll();
    QTest::keyClick(count, Qt::Key_Backspace);
    EXPECT_EQ(form.Builder().brojladica, 1);
    // The count falls back to one, but the edit has to stay empty; if a 1 were written back, the
    // next key would make it 13.
    EXPECT_EQ(count->text(), "");
    QTest::keyClicks(count, "3");
    EXPECT_EQ(form.Builder().brojladica, 3);
    // Left empty, the edit shows the count it gave.
    count->selectAll();
    QTest::keyClick(count, Qt::Key_Backspace);
    // Raised by hand because Qt sends this signal on Enter or when the focus leaves, and neither
    // happens here.
    emit count->editingFinished();
    EXPECT_EQ(count->text(), "1");
    form.ShowStep(3);
    EXPECT_TRUE(SaveScreenshot(form, "ladica_typed_values.png"));
}

} // namespace
} // namespace kastro::carcasstest
