// The main window follows what the user does in the shipped program: its properties
// panel shows the chosen element with its sizes and nothing once the element is
// deleted or the project closed, and the 3D view shows a material picked in the
// materials window as soon as it is picked.

#include "shippedprogram.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/ui/form5.h"
#include "foundation/settings.h"
#include "foundation/ui/formulaedit.h"
#include "model/daska.h"
#include "model/holder.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "support/screenshot.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>

namespace kastro::shipped {
namespace {

class ShippedMainWindow : public ShippedProgram {
protected:
    TForm1& Main() { return *routine->MainWindow(); }

    // The panel's edits, each with its name for failures.
    std::vector<QLineEdit*> PanelEdits()
    {
        TForm1& m = Main();
        return {m.imee, m.Edit5, m.vedite, m.sedite, m.duedite, m.XFedite, m.YFedite, m.ZFedite, m.Kutedite};
    }
    void ExpectEmptyPanel(const std::string& when)
    {
        EXPECT_FALSE(Main().ebox->isEnabled()) << when;
        for (QLineEdit* edit : PanelEdits())
            EXPECT_EQ(edit->text().toStdString(), "") << when << ": " << edit->objectName().toStdString();
    }
};

TEST_F(ShippedMainWindow, ThePropertiesPanelShowsNothingForADeletedElementOrAClosedProject)
{
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(cabinet);
    Main().SelectElement(false, cabinet);
    EXPECT_EQ(Main().sedite->text(), "600");
    EXPECT_EQ(Main().imee->text().toStdString(), cabinet->Naziv());
    EXPECT_TRUE(Main().ebox->isEnabled());
    Main().findChild<QAction*>("Izbrisi1")->trigger();
    RecalcList.WaitFor();
    QApplication::processEvents();
    ASSERT_TRUE(CurrentHolder->Elements().empty());
    ExpectEmptyPanel("deleted");

    TElement* second = Place("Donji/Donji 400.E3D");
    ASSERT_TRUE(second);
    Main().SelectElement(false, second);
    EXPECT_EQ(Main().sedite->text(), "400");
    // "Sve" shows no one element, but the panel still edits the whole selection.
    Main().findChild<QAction*>("Sve1")->trigger();
    EXPECT_EQ(Main().sedite->text(), "");
    EXPECT_TRUE(Main().ebox->isEnabled());
    CurrentHolder->Saved = true;
    Main().findChild<QAction*>("Zatvori1")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(Main().ProjectWindow());
    ExpectEmptyPanel("closed");
}

// "Radna ploha" over a run of base cabinets 2800 mm long: the panel shows the new
// worktop at the length it has once it is chosen, and the cabinet chosen before until
// then.
TEST_F(ShippedMainWindow, ThePropertiesPanelShowsANewWorktopsLength)
{
    Start();
    double x = 0;
    for (const char* base : {"Donji/Donji 600.E3D", "Donji/Sudoper 800.E3D", "Donji/Ladicar 600.E3D",
                             "Donji/Donji 800.E3D"}) {
        TElement* cabinet = Place(base, x);
        ASSERT_TRUE(cabinet);
        x += cabinet->Sirina();
    }
    Main().SelectElement(false, CurrentHolder->Elements().front());
    Main().findChild<QAction*>("RadnaPloha1")->trigger();
    RecalcList.WaitFor();
    QApplication::processEvents();
    EXPECT_EQ(Main().sedite->text(), "600");
    TElement* worktop = nullptr;
    for (TElement* e : CurrentHolder->Elements())
        if (e->TipElementa == RP)
            worktop = e;
    ASSERT_TRUE(worktop);
    ASSERT_EQ(worktop->Sirina(), 2800);
    Main().SelectElement(false, worktop);
    EXPECT_EQ(Main().sedite->text(), "2800");
    EXPECT_EQ(Main().vedite->text().toDouble(), worktop->Visina());
    EXPECT_EQ(Main().duedite->text().toDouble(), worktop->Dubina());
}

// A decor picked in the materials window for the chosen cabinet: the 3D view draws the
// cabinet in it at once, as a fresh frame of the view shows it.
TEST_F(ShippedMainWindow, TheThreeDViewRedrawsAtOnceWhenAMaterialIsPicked)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL views need a window system";
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D", 1000);
    ASSERT_TRUE(cabinet);
    Main().SelectElement(false, cabinet);
    TOPanel& view = *Main().ProjectWindow()->Panel1;
    ASSERT_TRUE(view.isVisible());
    int draws = 0;
    const auto draw = view.OnDraw;
    view.OnDraw = [&draws, draw](TOPanel& panel) {
        ++draws;
        draw(panel);
    };
    const int walnut = Materijali().GetIdFromShortName("Orah");
    ASSERT_GT(walnut, 0);
    Main().findChild<QAction*>("PromjenaUzoraka1")->trigger();
    QApplication::processEvents();
    TForm5* materials = TForm5::Instance();
    ASSERT_TRUE(materials);
    QApplication::processEvents();
    const int before = draws;
    // Walnut for the carcass and the fronts, as ticked in the window's viewer.
    materials->Mjenjamtex = {1, 2};
    // Not asked which of the cabinet's boards take it: a question's window would draw
    // the view while it is open.
    ASSERT_TRUE(WConfig);
    const bool asks = WConfig->PitajKojuFrontuFarbam;
    WConfig->PitajKojuFrontuFarbam = false;
    materials->SetTex(walnut, -1);
    EXPECT_GT(draws, before) << "the 3D view is drawn again at once";
    int painted = 0;
    for (int i = 0; i < cabinet->ChildDaska().Count(); ++i)
        painted += cabinet->ChildDaska().GetDaska(i)->GetTexIndex() == walnut;
    EXPECT_GT(painted, 0);
    const QImage shown = view.CreateSnapShotBitmap();
    EXPECT_TRUE(SaveScreenshot(shown, "shipped_material_picked_3d.png"));
    RecalcList.WaitFor();
    QApplication::processEvents();
    view.OnDraw = draw;
    WConfig->PitajKojuFrontuFarbam = asks;
}

} // namespace
} // namespace kastro::shipped

#include "catalogues/grupapotrosnog.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "editor/ui/oadbiraccessoriaform.h"
#include "editor/ui/odaberiopremuform.h"
#include "model/selection.h"

#include <QListWidget>
#include <QMenu>
#include <QToolButton>

namespace kastro::shipped {
namespace {

// Every library cabinet offers the catalogue's hardware groups: the project window's
// "Ugradi ▸ Opremu" opens the accessories dialog, whose pick lists groups with articles.
TEST_F(ShippedMainWindow, UgradiOpremuOffersTheHardwareGroupsOfALibraryCabinet)
{
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(cabinet);
    TForm2& window = *Main().ProjectWindow();
    CurrentHolder->Selekcija()->SelectOne(cabinet, nullptr);
    window.PopupMenu1Popup();
    QAction* opremu = window.PopupMenu1->findChild<QAction*>("Opremu1");
    ASSERT_TRUE(opremu);
    ASSERT_TRUE(opremu->isEnabled()) << "grey for a library cabinet";
    int groups = 0, articles = 0;
    OnShippedModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TOadbirAccessoriaForm*>(modal);
        ASSERT_TRUE(dialog) << modal->metaObject()->className();
        [&] {
            TElementAccessoriesEditForm* tree = dialog->ElementAccessoriesEditForm();
            ASSERT_TRUE(tree && tree->btnDodaj->menu());
            tree->btnDodaj->menu()->actions().front()->trigger();
            TOdaberiOpremuForm* pick = tree->Pick();
            ASSERT_TRUE(pick);
            groups = pick->findChild<QListWidget*>("lbGrupa")->count();
            if (groups > 0)
                pick->ChooseGroup(0);
            articles = pick->findChild<QListWidget*>("lbArtikl")->count();
            QApplication::processEvents();
            EXPECT_TRUE(SaveScreenshot(*dialog, "shipped_ugradi_opremu.png"));
        }();
        dialog->reject();
    });
    opremu->trigger();
    EXPECT_GT(groups, 0);
    EXPECT_GT(articles, 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
