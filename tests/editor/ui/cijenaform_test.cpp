// The element price dialog: kinds, the hybrid flag, the typed price and Cancel.
#include "editor/ui/cijenaform.h"

#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/elementevents.h"
#include "support/screenshot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Settings that offer the kind of price, and the messages the user would see.
class PriceDialogBench : public testing::Test {
protected:
    // The settings are global and have to exist before a dialog is set up. The element starts with
    // kind 0 and a fixed price, the state that Cancel has to bring back.
    PriceDialogBench()
    {
        WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
        WConfig->NacinIzracunaEnabled = true;
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        element.TipIzracunaCijene = 0;
        element.FiksnaCijena = 1234.5f;
    }
    // The message handler captured this fixture, so it is removed before the messages vector dies.
    // The settings go too, so that the next test starts without them.
    ~PriceDialogBench() override
    {
        SetMessageHandler(nullptr);
        WConfig.reset();
    }
    TElement element;
    std::vector<std::string> messages;
};

TEST_F(PriceDialogBench, TypedPriceIsStoredAndBadTextKeepsTheDialogOpen)
{
    TForm6 form;
    form.Setup(&element);
    form.show();
    EXPECT_EQ(form.cj->text(), "1,234.50");
    EXPECT_TRUE(form.cj->isEnabled());
    form.cj->selectAll();
    // The letter is dropped as it is typed, but a second point gets through, so "1.2.3" reaches OK
    // and only there fails to be read as a number.
    QTest::keyClicks(form.cj, "1a.2.3");
    EXPECT_EQ(form.cj->text(), "1.2.3");
    form.btnOK->click();
    EXPECT_EQ(messages, std::vector<std::string>{"Upiši broj !!!"});
    EXPECT_TRUE(form.isVisible());
    EXPECT_FLOAT_EQ(element.FiksnaCijena, 1234.5f);
    EXPECT_TRUE(SaveScreenshot(form, "cijenaform.png"));

    // Backspace is dropped; Delete clears.
    QTest::keyClick(form.cj, Qt::Key_Backspace);
    EXPECT_EQ(form.cj->text(), "1.2.3");
    // Backspace has no effect in this field, so the old text is selected and typed over.
    form.cj->selectAll();
    QTest::keyClicks(form.cj, "99.5");
    form.btnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(element.FiksnaCijena, 99.5f);
}

TEST_F(PriceDialogBench, KindsDriveTheFieldAndHybridAndCancelPutsAllBack)
{
    TForm6 form;
    form.Setup(&element);
    form.show();
    // The chosen kind is written to the element at once, without waiting for OK, which is why
    // Cancel has to restore the old values.
    form.TipGroup->button(3)->click();
    EXPECT_EQ(element.TipIzracunaCijene, 3);
    EXPECT_FALSE(form.cj->isEnabled());
    EXPECT_FALSE(form.cbHibridno->isEnabled());
    // Kinds 3 and 4 both lock the hybrid box, and kind 1 frees it.
    form.TipGroup->button(4)->click();
    EXPECT_FALSE(form.cbHibridno->isEnabled());
    form.TipGroup->button(1)->click();
    EXPECT_TRUE(form.cbHibridno->isEnabled());
    form.cbHibridno->click();
    EXPECT_TRUE(element.HibridniIzracun);
    form.btnOdustani->click();
    EXPECT_EQ(element.TipIzracunaCijene, 0);
    EXPECT_FLOAT_EQ(element.FiksnaCijena, 1234.5f);
    EXPECT_FALSE(element.HibridniIzracun) << "Cancel puts the hybrid flag back too";
}

TEST_F(PriceDialogBench, LockedCabinetAndScriptedPrice)
{
    element.Locked = true;
    TForm6 locked;
    locked.Setup(&element);
    EXPECT_EQ(element.FindEvents(), nullptr) << "asking for a price script makes no event list";
    // The casts give the list one element type, without which the loop could not deduce it.
    for (QWidget* w : {static_cast<QWidget*>(locked.rgTip), static_cast<QWidget*>(locked.lbKn),
                       static_cast<QWidget*>(locked.lbCijena), static_cast<QWidget*>(locked.cj),
                       static_cast<QWidget*>(locked.cbHibridno)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    locked.show();
    // A locked element still lets the user leave with OK, and the result is Accepted.
    locked.btnOK->click();
    EXPECT_EQ(locked.result(), QDialog::Accepted);

    // Unlocked again, so what changes below comes from the price script alone: the kinds and the
    // hybrid box are hidden and the window shrinks to 110 pixels.
    element.Locked = false;
    element.Events().SetEvent(EonGetPriceEvent, "cijena.kps");
    TForm6 scripted;
    scripted.Setup(&element);
    scripted.show();
    EXPECT_FALSE(scripted.rgTip->isVisible());
    EXPECT_FALSE(scripted.cbHibridno->isVisible());
    EXPECT_EQ(scripted.height(), 110);
}

} // namespace
} // namespace kastro
