// The project window's "Otvaranje": shown only for a cabinet whose fronts allow an
// opening, with exactly the allowed items, and an item sets that opening.
#include "mainwindowfixture.h"

#include "model/selection.h"
#include "model/mainwindowservices.h"
#include "support/screenshot.h"

#include <QMenu>

namespace kastro {
namespace {

TEST_F(MainWindow, OtvaranjeOffersTheOpeningsTheFrontsAllowAndSetsTheChosenOne)
{
    Command("New1")->trigger();
    TElement* element = NewElement();
    ASSERT_TRUE(element);
    TForm2& window = *Window();
    auto& services = MainWindowServices();
    // The services are the program's; they are put back even when a check stops the test.
    struct KeptOpeningServices {
        TMainWindowServices& services;
        decltype(services.FrontOpenings) openings = services.FrontOpenings;
        decltype(services.SetFrontOpening) set = services.SetFrontOpening;
        ~KeptOpeningServices()
        {
            services.FrontOpenings = openings;
            services.SetFrontOpening = set;
        }
    } kept{services};
    unsigned allowed = 0;
    std::vector<int> set;
    services.FrontOpenings = [&](TElement& e) { return &e == element ? allowed : 0u; };
    services.SetFrontOpening = [&](TElement&, int opening) { set.push_back(opening); };

    QMenu* opening = window.PopupMenu1->findChild<QMenu*>("Otvaranje1");
    ASSERT_TRUE(opening);
    Holder().Selekcija()->SelectOne(element, nullptr);
    window.PopupMenu1Popup();
    EXPECT_FALSE(opening->menuAction()->isVisible()) << "fronts that allow no opening";

    allowed = 0b1010; // right and down
    window.PopupMenu1Popup();
    ASSERT_TRUE(opening->menuAction()->isVisible());
    const struct {
        const char* name;
        bool visible;
    } items[] = {{"Lijevo1", false}, {"Desno1", true}, {"Gore1", false}, {"Dolje1", true}};
    for (const auto& item : items) {
        QAction* action = opening->findChild<QAction*>(item.name);
        ASSERT_TRUE(action) << item.name;
        EXPECT_EQ(action->isVisible(), item.visible) << item.name;
    }
    EXPECT_TRUE(SaveScreenshot(*opening, "otvaranje-menu.png"));
    opening->findChild<QAction*>("Dolje1")->trigger();
    EXPECT_EQ(set, std::vector<int>{3});
}

} // namespace
} // namespace kastro
