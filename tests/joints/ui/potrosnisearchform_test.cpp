// Picking a hardware article by code: the filter window on top over the catalogue's
// piece items with only its bottom buttons; the chosen code and 1, or nothing.
#include "joints/ui/potrosnisearchform.h"
#include "tests/support/hardware.h"

#include "catalogues/hardwareclassification.h"
#include "catalogues/potrosnidata.h"
#include "tests/support/classification.h"
#include "joints/ui/generalfiltereditorform.h"
#include "catalogues/potrosnidata.h"

#include "foundation/ui/screenshot.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Acts on the search window once its modal loop runs.
void WhenSearchModal(std::function<void(QWidget*)> act)
{
    // A zero timer fires once an event loop runs, and here that is the loop of the modal window
    // opened afterwards. So this has to be called before the window is opened, and the action has
    // to close the window itself, or the opening call would not return.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

class PotrosniSearch : public ::testing::Test {
protected:
    PotrosniSearch()
    {
        // The groups and articles are global data, so leftovers are cleared first. The group
        // numbers 1 and 10 set on each article are the ones named below.
        PotrosniData().ClearAll();
        // The first element is spelled out as a pair because the list's type is deduced from it;
        // the braced ones after it are converted to that type.
        for (const auto& [name, code] : {std::pair{"Šarka ravna 110°", "K1"}, {"Ručka metalna 128", "R128"},
                                         {"Nogica 100 mm", "N100"}}) {
            TPotDataHandle entry = test::Item();
            entry->data->fnaziv = name;
            entry->data->oznakaP = code;
            // The code is a plain character pointer, so one side has to be made a string before
            // the two can be joined.
            entry->data->fDPKSExtraData.SifraProizvodjaca = std::string("P-") + code;
            entry->data->fDPKSExtraData.SifraDobavljaca = std::string("D-") + code;
            entry->data->fDPKSExtraData.Dobavljac = 1;
            entry->data->fDPKSExtraData.Proizvodjac = 10;
            test::AddItem(Komadni, entry);
        }
        test::AddGroup(PotrosniData().DPKS().Dobavljaci(), 1, "Okovi d.o.o.");
        test::AddGroup(PotrosniData().DPKS().Proizvodjaci(), 10, "Blum");
    }
    // The groups are emptied separately from the articles, so that the next test starts with
    // neither.
    ~PotrosniSearch() override
    {
        PotrosniData().ClearAll();
        PotrosniData().DPKS().Dobavljaci().Clear();
        PotrosniData().DPKS().Proizvodjaci().Clear();
    }

};

TEST_F(PotrosniSearch, AcceptingAFocusedRowGivesItsCodeAndOne)
{
    WhenSearchModal([](QWidget* modal) {
        auto* window = qobject_cast<TGeneralFilterEditorForm*>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(window->findChild<QWidget*>("RadioPanel")->isVisible());
        EXPECT_TRUE(window->findChild<QWidget*>("BottomPanel")->isVisible());
        auto* list = window->findChild<QTreeWidget*>("VST");
        ASSERT_EQ(list->topLevelItemCount(), 3);
        // The middle row fits an order by name: Nogica, Ručka, Šarka. By code, R128 would come
        // last, after K1 and N100.
        EXPECT_EQ(list->topLevelItem(1)->text(0), "Ručka metalna 128");
        window->resize(640, 420);
        // The column with the three codes is read after this button has been pressed.
        window->findChild<QToolButton*>("btnVise")->click();
        EXPECT_EQ(list->topLevelItem(1)->text(2), "R128\n P-R128\n D-R128");
        // The row has to be current before accepting; the next test shows that accepting without
        // one counts as a cancel.
        list->setCurrentItem(list->topLevelItem(1));
        test::SaveScreenshot(*window, "potrosnisearchform");
        // The click ends the modal loop, and control returns to the call below that opened the
        // window.
        window->findChild<QPushButton*>("btnPrihvati")->click();
    });
    std::string code;
    double quantity = 0;
    EXPECT_TRUE(TPotrosniSearchForm::OdaberiPotrosniPoSifri(code, quantity));
    EXPECT_EQ(code, "R128");
    EXPECT_EQ(quantity, 1);
}

// Both outputs start with values that must not survive. A caller therefore gets an empty code and
// a quantity of 0 together with the false result, whether the window was cancelled or accepted
// with no row chosen.
TEST_F(PotrosniSearch, CancelOrNoRowGivesNothing)
{
    for (const char* button : {"btnOdustani", "btnPrihvati"}) {
        WhenSearchModal([button](QWidget* modal) { modal->findChild<QPushButton*>(button)->click(); });
        std::string code = "old";
        double quantity = 5;
        EXPECT_FALSE(TPotrosniSearchForm::OdaberiPotrosniPoSifri(code, quantity)) << button;
        EXPECT_EQ(code, "");
        EXPECT_EQ(quantity, 0);
    }
}

} // namespace
} // namespace kastro
