// The project window's "Cijena": offered for a selected cabinet where the settings
// show element prices, it opens the price dialog on that cabinet.
#include "mainwindowfixture.h"

#include "editor/ui/cijenaform.h"
#include "model/selection.h"
#include "support/screenshot.h"

#include <QLineEdit>

namespace kastro {
namespace {

TEST_F(MainWindow, CijenaOpensThePriceDialogOnTheSelectedCabinet)
{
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

    Holder().Selekcija()->ClearList(nullptr);
    window.PopupMenu1Popup();
    EXPECT_TRUE(cijena->isVisible());
    EXPECT_FALSE(cijena->isEnabled()) << "nothing selected";

    Holder().Selekcija()->SelectOne(element, nullptr);
    window.PopupMenu1Popup();
    ASSERT_TRUE(cijena->isEnabled());
    TElement* shown = nullptr;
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

    WConfig->ShowElementCijena = false;
    window.PopupMenu1Popup();
    EXPECT_FALSE(cijena->isVisible()) << "the settings hide element prices";
    WConfig = std::move(saved);
}

} // namespace
} // namespace kastro
