// The catalogue and costing windows as the program opens them: the final window and
// the materials window close by their own button and by Escape, the materials window
// belongs to the element editor that opened it and closes with it, and the editor's
// thickness field opens the produced-thickness window, whose layers pick their
// material in the materials window.
#include "costing/ui/catalogueandcostingwindows.h"

#include "catalogues/ui/form5.h"
#include "catalogues/ui/proizvodnjadebljine.h"
#include "editor/ui/editelement.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/activeproject.h"
#include "model/mainwindowservices.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::CloseWindowBy;
using test::DriveModal;
using test::TCloseBy;
using test::CloseByName;
using test::TModalRun;

// Gives each test a holder with one element that contains one board, and the window services
// registered as in the program. The services and CurrentHolder are program-wide, so the destructor
// puts them back.
class OwnedWindows : public testing::Test {
protected:
    OwnedWindows()
    {
        // The copy has to be taken before the registration, which changes the services in place.
        saved = MainWindowServices();
        RegisterCatalogueAndCostingWindows();
        CurrentHolder = holder.get();
        element = new TElement();
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        element->SetNaziv("Ormaric");
        // The board is created on the element while that is still outside the holder. The fixture
        // keeps plain pointers to both and never deletes them.
        board = Tdaska::CreateDaska(element, 0, 0, 0, 720, 560, 18);
        board->SetNaziv("BL");
        holder->DodajElement(element, true);
    }
    ~OwnedWindows() override
    {
        // The materials window can outlive a test, so it is hidden here to let the next test start
        // with it closed. The pointer is null if it was not created.
        if (QWidget* materials = MaterialsWindowWidget())
            materials->hide();
        // Cleared in the destructor body, because the holder member is destroyed right after it
        // and CurrentHolder would then dangle.
        CurrentHolder = nullptr;
        MainWindowServices() = saved;
    }

    TMainWindowServices saved;
    std::unique_ptr<TElementHolder> holder = TElementHolder::CreateZaRucniUnos();
    TElement* element = nullptr;
    Tdaska* board = nullptr;
};

TEST_F(OwnedWindows, TheFinalWindowClosesByItsButtonAndByEscape)
{
    // Each way of closing gets a newly opened window, and the way's name goes into the failure
    // text. The screenshot is taken in one pass only.
    for (TCloseBy how : {TCloseBy::Escape, TCloseBy::Button}) {
        const TModalRun run = DriveModal([&] { MainWindowServices().FinalWindow(*holder); },
                                         [how](QWidget& window) {
                                             if (how == TCloseBy::Button)
                                                 SaveScreenshot(window, "finalwindow-close.png");
                                             CloseWindowBy(window, how);
                                         });
        EXPECT_EQ(run.name, "VarijableZajednickeForma");
        EXPECT_FALSE(run.stuck) << CloseByName(how);
    }
}

TEST_F(OwnedWindows, TheMaterialsWindowClosesByItsButtonAndByEscape)
{
    for (TCloseBy how : {TCloseBy::Escape, TCloseBy::Button}) {
        // This window is not modal: the call returns while the window stays open, so no DriveModal
        // is needed. The second pass also shows that it can be opened again after being closed.
        MainWindowServices().MaterialsWindow(0, "Materijali");
        QWidget* materials = MaterialsWindowWidget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(materials));
        CloseWindowBy(*materials, how);
        EXPECT_FALSE(materials->isVisible()) << CloseByName(how);
    }
}

TEST_F(OwnedWindows, TheEditorsMaterialsWindowWorksWhileItIsOpenAndClosesWithIt)
{
    Teditelement editor;
    // A QPointer turns null when its widget is deleted, so the check after the run holds whether
    // closing the editor hides the materials window or destroys it.
    QPointer<QWidget> materials;
    bool usable = false;
    const TModalRun run = DriveModal([&] { editor.GetElement(element, true); },
                                     [&](QWidget& window) {
                                         window.findChild<QToolButton*>("ToolButton61")->click();
                                         materials = MaterialsWindowWidget();
                                         // These states exist only while the editor is open, so
                                         // they are stored in a flag and checked after the modal
                                         // run. The parent matters because Qt blocks input to
                                         // windows that do not descend from the active modal one.
                                         usable = materials->isVisible() && materials->isEnabled() &&
                                                  materials->window()->parentWidget() == &window;
                                         window.close();
                                     });
    EXPECT_FALSE(run.stuck);
    EXPECT_TRUE(usable) << "the materials window belongs to the modal editor";
    EXPECT_TRUE(!materials || !materials->isVisible()) << "it closed with the editor";
}

TEST_F(OwnedWindows, ARightClickOnAGluedUpThicknessOpensItsWindowWhoseLayersPickMaterials)
{
    // Has to be enabled before the editor opens on the element, as this is what makes the
    // thickness field read-only.
    board->CncSetupDaske().GetProizvedenaDebljina().SetEnabled(true);
    Teditelement editor;
    editor.OpenOn(element, true);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.Select(false, board);
    QLineEdit* thickness = editor.Field("Ddebedit");
    ASSERT_TRUE(thickness->isReadOnly()) << "the layers decide the thickness";
    bool picking = false;
    bool closedWithIt = false;
    // The right click opens a modal window and so does not return until that window closes.
    // Everything about the open window must therefore happen in the second callback.
    const TModalRun run = DriveModal([&] { QTest::mouseClick(thickness, Qt::RightButton); },
                                     [&](QWidget& window) {
                                         // The cast is unchecked and relies on the click having
                                         // opened this form; its name is compared after the run.
                                         auto& form = static_cast<TProizvodnjaDebljineForm&>(window);
                                         form.acDodaj->trigger();
                                         form.acDodaj->trigger();
                                         // Setting a material works on the current layer, so one
                                         // of the two new layers is made current first.
                                         form.VTS->setCurrentItem(form.VTS->topLevelItem(0));
                                         form.acPostavi->trigger();
                                         auto* materials = static_cast<TForm5*>(MaterialsWindowWidget());
                                         // The materials window is in picking state when it has a
                                         // receiver for the click, is in mode 1 and has Panel6
                                         // hidden.
                                         picking = materials->isVisible() && materials->fOnClickNotifyEvent &&
                                                   materials->mode == 1 && !materials->Panel6->isVisible();
                                         SaveScreenshot(form, "producedthickness-fromeditor.png");
                                         SaveScreenshot(*materials, "materials-picking.png");
                                         // Answers the form's question with yes in code, so that
                                         // Escape does not wait for a user. It has to be set
                                         // before the window is closed.
                                         form.AskYesNo = [](const std::string&) { return true; };
                                         CloseWindowBy(form, TCloseBy::Escape);
                                         closedWithIt = !materials->isVisible();
                                     });
    EXPECT_EQ(run.name, "ProizvodnjaDebljineForm");
    EXPECT_FALSE(run.stuck);
    EXPECT_TRUE(picking) << "\"Postavi material\" shows the materials window's list with the layer as receiver";
    EXPECT_TRUE(closedWithIt);
}

} // namespace
} // namespace kastro
