// The main window follows what the user does in the shipped program: its properties
// panel shows the chosen element with its sizes and nothing once the element is
// deleted or the project closed, and the 3D view shows a material picked in the
// materials window as soon as it is picked.

#include "shippedprogram.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/ui/form5.h"
#include "foundation/settings.h"
#include "drafting/ui/rendersurfaceform.h"
#include "foundation/ui/formulaedit.h"
#include "foundation/ui/integeredit.h"
#include "render/ui/glpanel12.h"
#include "scene/scene.h"
#include "scene/ui/simplelighteditform.h"
#include "scene/ui/sunpositionform.h"

#include <QCheckBox>
#include "model/daska.h"
#include "model/holder.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "support/screenshot.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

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

// The project's saved state follows only its changes: a read or saved project stays
// saved through view switches and clicks into the panes, a moved element marks it
// changed. The title names the file throughout, and the status bar's recalculation
// panel shows "*" whenever its queue is idle, changed or not.
TEST_F(ShippedMainWindow, OnlyAChangeOfTheProjectMarksItChanged)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL views need a window system";
    Start();
    Main().show();
    TElement* cabinet = Place("Donji/Donji 600.E3D", 1000);
    ASSERT_TRUE(cabinet);
    const std::string file = (folder / "projekt.S3D").string();
    Main().ProjectWindow()->Filename = file;
    ASSERT_TRUE(Main().SaveToFile());
    Main().OpenProjectFile(file);
    RecalcList.WaitFor();
    QApplication::processEvents();
    auto* calculation = Main().findChild<QLabel*>("InfoCalcPanel");
    ASSERT_TRUE(calculation);
    const auto expectState = [&](const char* when, bool saved) {
        RecalcList.WaitFor();
        QApplication::processEvents();
        EXPECT_EQ(Main().ProjectWindow()->Holder()->Saved, saved) << when;
        EXPECT_EQ(Main().ProjectWindow()->windowTitle().toStdString(), file) << when;
        EXPECT_EQ(calculation->text().toStdString(), "*") << when;
    };
    expectState("opened", true);
    ASSERT_TRUE(Main().SaveToFile());
    expectState("saved", true);
    Main().findChild<QAction*>("CetiriProzora1")->trigger();
    expectState("four views", true);
    TForm2& window = *Main().ProjectWindow();
    for (QWidget* host : {window.Panel3, window.Panel4, window.Panel5})
        QTest::mouseClick(host->findChild<TRenderSurfaceForm*>()->GLPanel121, Qt::LeftButton, {}, QPoint(3, 3));
    expectState("clicks into the flat panes", true);
    Main().findChild<QAction*>("Tlocrt1")->trigger();
    Main().findChild<QAction*>("Perspektiva1")->trigger();
    expectState("single views", true);
    TElement* reread = window.Holder()->Elements().front();
    Main().SelectElement(false, reread);
    Main().XFedite->setText("1500");
    Main().XFedite->setModified(true);
    Main().imeeChange(Main().XFedite);
    expectState("moved", false);
}

// Sets `closed` to the class of the first modal window that opens within the next
// half second, which it closes.
void CloseAnyModal(QString& closed)
{
    QTimer::singleShot(500, [&closed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            closed = modal->metaObject()->className();
            modal->close();
        }
    });
}

// The room's "Dužina" with the focus: Ctrl+A selects its text (no menu command runs),
// and a length typed over it is the length the room takes; its width stays.
TEST_F(ShippedMainWindow, AFocusedNumberFieldKeepsItsEditingKeys)
{
    Start();
    Main().show();
    QApplication::setActiveWindow(&Main());
    auto* pages = Main().findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == "Soba")
            pages->setCurrentIndex(i);
    auto* length = Main().findChild<TIntegerEdit*>("Edit2");
    auto* width = Main().findChild<TIntegerEdit*>("Edit3");
    ASSERT_TRUE(length && width && length->isVisible());
    const QString widthBefore = width->text();
    length->setFocus();
    QString closed;
    CloseAnyModal(closed);
    QTest::keyClick(length, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(length->selectedText(), length->text()) << "Ctrl+A selects the text";
    QTest::qWait(600);
    EXPECT_EQ(closed.toStdString(), "") << "Ctrl+A opened a window";
    QTest::keyClicks(length, "3000");
    EXPECT_EQ(length->text().toStdString(), "3000");
    emit length->editingFinished();
    const Tsoba& room = Main().ProjectWindow()->Scene().Soba;
    EXPECT_FLOAT_EQ(room.FWidth, 3.0f) << "the typed length";
    EXPECT_EQ(width->text(), widthBefore);
    EXPECT_EQ(length->text().toStdString(), "3000");
}

// The light window is modal, as its Part gives it, and closes with Escape; the sun
// window leaves the program usable and closes with Escape too.
TEST_F(ShippedMainWindow, TheLightAndSunWindowsCloseWithEscape)
{
    Start();
    Main().show();
    bool lightClosed = false;
    OnShippedModal([&](QWidget* modal) {
        EXPECT_TRUE(dynamic_cast<TSimpleLightEditForm*>(modal)) << modal->metaObject()->className();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        lightClosed = !modal->isVisible();
        if (!lightClosed)
            modal->close();
    });
    Main().findChild<QAction*>("LightButton")->trigger();
    EXPECT_TRUE(lightClosed);

    Main().findChild<QAction*>("SunButton")->trigger();
    QApplication::processEvents();
    TSunPositionForm* sun = SunPositionForm();
    ASSERT_TRUE(sun && sun->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the program stays usable";
    QTest::keyClick(sun->cbVisible, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!SunPositionForm() || !SunPositionForm()->isVisible()) << "Escape closes the sun window";
}

} // namespace
} // namespace kastro::shipped
