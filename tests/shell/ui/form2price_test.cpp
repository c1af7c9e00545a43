// The project window's "Cijena": offered for a selected cabinet where the settings
// show element prices, it opens the price dialog on that cabinet.
#include "mainwindowfixture.h"

#include "editor/ui/cijenaform.h"
#include "model/selection.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace kastro {
namespace {

// Walks the item through its states: visible but disabled with nothing selected, enabled with a
// cabinet selected, and hidden once the setting is off. Each change needs another popup call
// before it shows on the action.
TEST_F(MainWindow, CijenaOpensThePriceDialogOnTheSelectedCabinet)
{
    // The test works on its own settings object, so the flags it sets do not touch the settings
    // kept in saved, which are moved back at the end.
    std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("", "");
    WConfig->ReadIniFile();
    WConfig->ShowElementCijena = true;
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    QAction* cijena = window.PopupMenu1->findChild<QAction*>("miCijena");
    ASSERT_TRUE(cijena);

    // Cleared explicitly, so the check does not depend on what adding the element left selected.
    Holder().Selekcija()->ClearList(nullptr);
    window.PopupMenu1Popup();
    EXPECT_TRUE(cijena->isVisible());
    EXPECT_FALSE(cijena->isEnabled()) << "nothing selected";

    Holder().Selekcija()->SelectOne(element, nullptr);
    window.PopupMenu1Popup();
    ASSERT_TRUE(cijena->isEnabled());
    TElement* shown = nullptr;
    // Registered before the trigger, since the dialog runs modally inside it. The cabinet pointer
    // is copied out because the dialog is closed by the time it is compared.
    OnNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TForm6*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), "Form6");
        shown = dialog->VeL;
        EXPECT_TRUE(SaveScreenshot(*dialog, "form2-cijena.png"));
        dialog->reject();
    });
    cijena->trigger();
    EXPECT_EQ(shown, element);

    // The selection still stands, so the setting is the one thing that differs from the popup
    // before.
    WConfig->ShowElementCijena = false;
    window.PopupMenu1Popup();
    EXPECT_FALSE(cijena->isVisible()) << "the settings hide element prices";
    WConfig = std::move(saved);
}

// A price typed in that dialog with "Hibridno" ticked adds the cabinet's visible
// children's prices, and the project saved and opened again through the window's
// commands shows the same price.
TEST_F(MainWindow, AHybridPriceSetInThePriceDialogIsTheSameAfterSaveAndOpen)
{
    std::unique_ptr<TKastroSettings> saved = std::move(WConfig);
    WConfig = std::make_unique<TKastroSettings>("", "");
    WConfig->ReadIniFile();
    WConfig->ShowElementCijena = true;
    WConfig->NacinIzracunaEnabled = true;
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    // Built with the cabinet as its parent, which makes its 25 one of the children's prices a
    // hybrid calculation adds.
    auto* drawer = new TElement(element, 100, 18);
    drawer->TipIzracunaCijene = 0;
    drawer->SetCijenaE(25);
    Holder().Selekcija()->SelectOne(element, nullptr);
    TForm2& window = *Window();
    window.PopupMenu1Popup();
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TForm6*>(modal);
        ASSERT_TRUE(dialog);
        dialog->findChild<QAbstractButton*>("rbTip0")->click();
        auto* hybrid = dialog->findChild<QCheckBox*>("cbHibridno");
        // A click toggles the box, so one that opens already ticked must be left alone or it would
        // be switched off.
        if (!hybrid->isChecked())
            hybrid->click();
        auto* price = dialog->findChild<QLineEdit*>("cj");
        price->setFocus();
        // With the old text selected, the typed digits replace it instead of being inserted into
        // it.
        price->selectAll();
        QTest::keyClicks(price, "100");
        EXPECT_TRUE(SaveScreenshot(*dialog, "form2-cijena-hibridno.png"));
        dialog->findChild<QPushButton*>("btnOK")->click();
    });
    window.PopupMenu1->findChild<QAction*>("miCijena")->trigger();
    ASSERT_TRUE(element->HibridniIzracun);
    EXPECT_FALSE(element->FindEvents()) << "asking for a price script made an event list";
    // A lower bound: 100 typed plus 25 from the drawer makes 125, and other visible children may
    // add more. The exact sum is kept to compare with the reopened project.
    const float total = element->GetCijenaE();
    ASSERT_GE(total, 125.f) << "its own 100 and the drawer's 25";

    std::filesystem::create_directories(folder);
    const std::string file = folder + "/cijena";
    ASSERT_TRUE(SaveCloseAndReopen(file));
    // The cabinet is fetched from the holder again, because the project it belonged to has been
    // closed.
    ASSERT_EQ(Holder().Elements().size(), 1u);
    EXPECT_FLOAT_EQ(Holder().Elements().front()->GetCijenaE(), total);
    // The typed price comes back as 100, without the children's share folded into it by saving.
    EXPECT_FLOAT_EQ(Holder().Elements().front()->FiksnaCijena, 100);
    WConfig = std::move(saved);
}

} // namespace
} // namespace kastro
