// The handle windows of a front: position and opening, allowed positions and
// openings, and the turned handles per position.
#include "editor/ui/clicklabel.h"
#include "editor/ui/dozvoljenipolozajiform.h"
#include "editor/ui/frontapolozajruckicaform.h"
#include "editor/ui/orjentacijeruckiceform.h"

#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handlesetup.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Drives three windows that edit the handle of a front by clicking their controls and then reading
// the model objects they point to. Positions are kept as bit sets, one for each orientation, and
// an opening can move the handle to another position, so a change may be refused when its target
// is not allowed. After a refusal both the model and the check marks must show the old state. The
// position window can work on a loose placement, but its opening buttons act only through a front.
// The other two windows edit the allowed sets and the turned flags.
std::uint32_t HandleBits(std::initializer_list<int> positions)
{
    std::uint32_t bits = 0;
    for (int p : positions)
        bits |= 1u << p;
    return bits;
}

// A placement with its handle's set-up, in the window.
struct HandlePositionBench {
    // The set-up is attached before the window appears, while the placement is handed over later
    // by Open(). The members are destroyed in reverse order, so the window goes first and the
    // set-up last.
    HandlePositionBench(TTipRuckice kind = trFrontalna)
    {
        setup.SetTipRuckice(kind);
        placement.SetRuckicaSetup(&setup);
        form.show();
    }
    // Called after the test has set positions and permissions, so that the window reads the
    // finished placement.
    void Open() { form.SetRuckicaNaFronti(&placement); }
    // A Qt widget counts as visible only when its window is shown too, which is why the
    // constructor shows the form.
    std::vector<std::string> VisibleBoxes() const
    {
        std::vector<std::string> names;
        for (QCheckBox* box : form.cb)
            if (box->isVisible())
                names.push_back(box->objectName().toStdString());
        return names;
    }
    TRuckicaSetup setup;
    TRuckicaNaFronti placement;
    TFrontaPolozajRuckicaForm form;
};

TEST(FrontaPolozajRuckicaForm, SurfaceMountedHandleShowsOnlyItsAllowedEdges)
{
    HandlePositionBench bench(trNasadna);
    // Positions 0 and 4 are allowed as well, yet a surface-mounted handle can use only the edges,
    // so just 9 and 11 may appear.
    bench.placement.SetMoguciPolozajiHorizontalno(HandleBits({0, 4, 9, 11}));
    bench.placement.SetPolozajFromIndex(9);
    bench.Open();
    EXPECT_EQ(bench.VisibleBoxes(), (std::vector<std::string>{"cb9", "cb11"}));
    EXPECT_TRUE(bench.form.cb[9]->isChecked());
    // Each grid position has two pictures, im and imv, and an edge handle shows neither.
    for (int p = 0; p < 9; ++p) {
        EXPECT_FALSE(bench.form.im[std::size_t(p)]->isVisible());
        EXPECT_FALSE(bench.form.imv[std::size_t(p)]->isVisible());
    }
    for (QLineEdit* field : {bench.form.edOffsetX, bench.form.edOffsetY, bench.form.edMiddleYoffset})
        EXPECT_FALSE(field->isVisible()) << field->objectName().toStdString();
    EXPECT_FALSE(bench.form.acHorizontal->isEnabled());
    EXPECT_FALSE(bench.form.acVertical->isEnabled());
}

TEST(FrontaPolozajRuckicaForm, DistanceFieldsFollowThePosition)
{
    HandlePositionBench bench;
    bench.Open();
    EXPECT_EQ(bench.VisibleBoxes().size(), 9u);
    // The positions lie in a grid of three by three. In these four cases the x field shows where
    // position / 3 is not 1, the y field where position % 3 is not 1, and the middle field where
    // position % 3 is 1. Position 1 gives 0 and 1, so x and middle show; position 8 gives 2 and 2,
    // so x and y show.
    const struct {
        int position;
        bool x, y, middle;
    } cases[] = {{4, false, false, true}, {3, false, true, false}, {1, true, false, true}, {8, true, true, false}};
    for (const auto& c : cases) {
        // The click goes through the real check box, so the placement and the fields are both
        // updated by the window.
        bench.form.cb[std::size_t(c.position)]->click();
        EXPECT_EQ(bench.placement.GetCurrentPolozaj(), c.position);
        EXPECT_EQ(bench.form.edOffsetX->isVisible(), c.x) << c.position;
        EXPECT_EQ(bench.form.edOffsetY->isVisible(), c.y) << c.position;
        EXPECT_EQ(bench.form.edMiddleYoffset->isVisible(), c.middle) << c.position;
        EXPECT_TRUE(bench.form.im[std::size_t(c.position)]->isVisible());
    }
}

TEST(FrontaPolozajRuckicaForm, OrientationOnlyWhereAllowedAndPicturesTurnIt)
{
    HandlePositionBench bench;
    // Vertical is allowed at position 1 alone. At 4 the action must be refused, and its check mark
    // has to go back to horizontal.
    bench.placement.SetMoguciPolozajiVertikalno(HandleBits({1}));
    bench.placement.SetPolozajFromIndex(4);
    bench.Open();
    bench.form.acVertical->trigger();
    EXPECT_EQ(bench.placement.OrjntacijaRuckice(), roHorizontal);
    EXPECT_TRUE(bench.form.acHorizontal->isChecked());

    bench.form.cb[1]->click();
    // A click on the picture turns the handle where the other orientation is allowed. The picture
    // im stands for horizontal and imv for vertical, so one replaces the other.
    QTest::mouseClick(bench.form.im[1], Qt::LeftButton);
    EXPECT_EQ(bench.placement.OrjntacijaRuckice(), roVertical);
    EXPECT_TRUE(bench.form.imv[1]->isVisible());
    EXPECT_FALSE(bench.form.im[1]->isVisible());
}

TEST(FrontaPolozajRuckicaForm, OpeningButtonsByAllowedOpeningsAndTargetPositions)
{
    // Declared before the bench, so the front outlives the window that is given a pointer to it.
    TfrontaElement front;
    HandlePositionBench bench;
    // Allowed: left, right and up; position 4 moves to 3 when opening up, which is not allowed.
    bench.placement.DozvoleFronte().fDozvoljenaOtvaranja.Bits = 0b00111;
    // This leaves out 3 alone among the grid positions, and the vertical set is emptied next.
    // Position 3 is then closed in both orientations, while the current position 4 stays valid.
    bench.placement.SetMoguciPolozajiHorizontalno(HandleBits({0, 1, 2, 4, 5, 6, 7, 8}));
    bench.placement.SetMoguciPolozajiVertikalno(0);
    bench.placement.SetPolozajFromIndex(4);
    bench.Open();
    EXPECT_TRUE(bench.form.Otvaranja[otvDesno]->isChecked());
    EXPECT_TRUE(bench.form.Otvaranja[otvLijevo]->isEnabled());
    EXPECT_FALSE(bench.form.Otvaranja[otvGore]->isEnabled()) << "target position 3 allowed in neither orientation";
    EXPECT_FALSE(bench.form.Otvaranja[otvDolje]->isEnabled()) << "not allowed, not current";

    // Without a front the buttons do nothing.
    bench.form.Otvaranja[otvLijevo]->trigger();
    EXPECT_EQ(bench.placement.OtvaranjeFronte(), otvDesno);
    // The clicked action has to lose its check mark again, or the window would show an opening
    // that the placement does not have.
    EXPECT_TRUE(bench.form.Otvaranja[otvDesno]->isChecked());

    // Through the front its own placement changes.
    bench.form.SetFronta(&front);
    // From here the window edits the front's own placement and no longer the one in the bench.
    bench.form.SetRuckicaNaFronti(&front.RuckicaNaFronti());
    EXPECT_TRUE(bench.form.RuckicaKombo->isVisible());
    bench.form.Otvaranja[otvLijevo]->trigger();
    EXPECT_EQ(front.RuckicaNaFronti().OtvaranjeFronte(), otvLijevo);
}

TEST(FrontaPolozajRuckicaForm, DistanceKeysTakeMinusAndOneSeparator)
{
    HandlePositionBench bench;
    bench.placement.SetPolozajFromIndex(0);
    bench.Open();
    bench.form.edOffsetX->clear();
    bench.form.edOffsetX->setFocus();
    // The minus is kept, the letter is dropped, the comma becomes a point and the second separator
    // is dropped: "-1a2,5.3" ends as "-12.53".
    QTest::keyClicks(bench.form.edOffsetX, "-1a2,5.3");
    EXPECT_EQ(bench.form.edOffsetX->text(), "-12.53");
    EXPECT_FLOAT_EQ(bench.placement.Odmak().x, -12.53f);
    bench.form.edOffsetY->clear();
    QTest::keyClicks(bench.form.edOffsetY, "x7");
    EXPECT_EQ(bench.form.edOffsetY->text(), "7");
    EXPECT_FLOAT_EQ(bench.placement.Odmak().y, 7);
    // Typing in the y field must leave the x distance alone.
    EXPECT_FLOAT_EQ(bench.placement.Odmak().x, -12.53f);
    bench.form.cb[4]->click();
    EXPECT_TRUE(SaveScreenshot(bench.form, "frontapolozajruckica.png"));
}

TEST(FrontaPolozajRuckicaForm, OpenedOnAFrontTakesItsFirstHandle)
{
    TfrontaElement front;
    front.Initialize(0, 0, 0, 700, 400, 18, 18);
    TRuckicaElement* handle = TelementFactory::CreateRuckica(&front);
    ASSERT_NE(handle, nullptr);
    // A QPointer turns null when its window is destroyed, which lets the test see the pop-up free
    // itself.
    QPointer<TFrontaPolozajRuckicaForm> form = TFrontaPolozajRuckicaForm::Open(&front.RuckicaNaFronti(), &front, {50, 50});
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->RuckicaKombo->count(), 1);
    // The addresses are compared: the placement uses the handle's own set-up and not a copy of it.
    EXPECT_EQ(front.RuckicaNaFronti().RuckicaSetup(), &handle->RuckicaSetup());
    form->close();
    // Closing only posts the deletion. No event loop runs here, so the posted event has to be sent
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(form) << "a pop-up frees itself when closed";
}

// Opened at a point near the screen's bottom right corner, the pop-up lies wholly on
// the screen, and its labels are drawn on its own light background.
TEST(FrontaPolozajRuckicaForm, OpensWhollyOnTheScreenWithReadableLabels)
{
    TfrontaElement front;
    front.Initialize(0, 0, 0, 700, 400, 18, 18);
    ASSERT_NE(TelementFactory::CreateRuckica(&front), nullptr);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // The point lies 20 pixels inside the corner, so a larger window placed right there would
    // reach beyond the screen.
    QPointer<TFrontaPolozajRuckicaForm> form =
        TFrontaPolozajRuckicaForm::Open(&front.RuckicaNaFronti(), &front, area.bottomRight() - QPoint(20, 20));
    ASSERT_TRUE(form);
    // Lets the window settle before its frame is measured and its picture taken.
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(form->frameGeometry())) << "the pop-up is on the screen";
    const QImage shown = form->grab().toImage();
    SaveScreenshot(shown, "handle_position_popup.png");
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text() != "X" && label->text() != "Y")
            continue;
        // The picture is in the window's coordinates, so the label's rectangle is mapped to them
        // first.
        const QRect at(label->mapTo(form.data(), QPoint()), label->size());
        int light = 0;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x)
                light += QColor(shown.pixel(x, y)).lightness() > 128;
        // The letter covers only a small part of its label, so more than half of the pixels must
        // be light when the background is.
        EXPECT_GT(light, at.width() * at.height() / 2) << label->text().toStdString() << " on a light background";
    }
    form->close();
}

TEST(DozvoljeniPolozajiRuckice, PresetsEdgesAndTheTwoSets)
{
    TRuckicaNaFronti placement;
    TDozvoljeniPolozajiRuckiceEditForm form;
    form.show();
    // With no placement set there is nothing to edit, yet the window can still be confirmed.
    EXPECT_FALSE(form.PageControl1->isEnabled());
    EXPECT_TRUE(form.btnOK->isEnabled());

    form.SetPolozajIOrjentacija(&placement);
    // The two sets of a new placement are equal, so the window opens with them joined and hides
    // the vertical page.
    EXPECT_TRUE(form.HVskupa->isChecked());
    EXPECT_FALSE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.tsVertikalna)));
    // A preset replaces the whole set, and as the sets are joined it writes the same positions to
    // both.
    form.HPresets[otvGore]->click();
    EXPECT_EQ(placement.MoguciPolozajiHorizontalno(), HandleBits({0, 3, 6, 11}));
    EXPECT_EQ(placement.MoguciPolozajiVertikalno(), HandleBits({0, 3, 6, 11}));
    // The check boxes must follow the preset over all 13 positions, the grid and the edges alike.
    for (int p = 0; p < 13; ++p)
        EXPECT_EQ(form.H[std::size_t(p)]->isChecked(), p == 0 || p == 3 || p == 6 || p == 11) << p;

    // Both sets together: a grid box copies the whole horizontal set.
    placement.SetMoguciPolozajiVertikalno(HandleBits({0}));
    form.H[4]->click();
    // The click makes the horizontal set 0, 3, 4, 6, 11. The vertical set held only 0 and becomes
    // the same, where adding just the clicked bit would have given 0, 4.
    EXPECT_EQ(placement.MoguciPolozajiVertikalno(), placement.MoguciPolozajiHorizontalno());

    // Sets apart: an edge box is still written to both.
    form.HVskupa->click();
    EXPECT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.tsVertikalna)));
    form.H[10]->click();
    EXPECT_TRUE(placement.PositionAllowed(10, roHorizontal));
    EXPECT_TRUE(placement.PositionAllowed(10, roVertical));
    // Position 4 was switched on in both sets by the earlier copy, so this click clears it in the
    // vertical set only.
    form.V[4]->click();
    EXPECT_FALSE(placement.PositionAllowed(4, roVertical));
    EXPECT_TRUE(placement.PositionAllowed(4, roHorizontal));
}

TEST(DozvoljeniPolozajiRuckice, DifferingSetsOpenApartAndARefusedOpeningShowsTheKeptOne)
{
    TRuckicaNaFronti placement;
    // The sets have no position in common, so they cannot be shown as one. Position 4 is valid
    // horizontally, which gives the test a legal start.
    placement.SetMoguciPolozajiVertikalno(HandleBits({1, 2}));
    placement.SetMoguciPolozajiHorizontalno(HandleBits({4, 5}));
    placement.SetPolozajFromIndex(4);
    TDozvoljeniPolozajiRuckiceEditForm form;
    form.show();
    form.SetPolozajIOrjentacija(&placement);
    EXPECT_FALSE(form.HVskupa->isChecked());
    EXPECT_TRUE(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.tsVertikalna)));

    // Opening up would move the handle to 3, allowed in neither orientation.
    form.Trenutno[otvGore]->click();
    // The opening stays as it was, and the check marks must go back with it.
    EXPECT_EQ(placement.OtvaranjeFronte(), otvDesno);
    EXPECT_TRUE(form.Trenutno[otvDesno]->isChecked());
    EXPECT_FALSE(form.Trenutno[otvGore]->isChecked());

    // The slide opening is not allowed at the start, so one click switches its bit on.
    form.Dozvoljeno[otvSlide]->click();
    EXPECT_TRUE(placement.DozvoleFronte().fDozvoljenaOtvaranja.BitInSet(otvSlide));
    form.cbRestrict->click();
    EXPECT_FALSE(placement.DozvoleFronte().fPolozajiRuckicePremaOtvaranju);
    // Brings the page of the openings to the front for the picture.
    form.PageControl1->setCurrentWidget(form.tsOtvaranja);
    EXPECT_TRUE(SaveScreenshot(form, "dozvoljenipolozaji.png"));
}

TEST(OrjentacijeRuckice, AllTogetherClicksLeaveNoGreyAndOneOpeningAtATime)
{
    TRuckicaSetup setup;
    TOrjentacijeRuckiceEditForm form;
    form.show();
    form.SetRuckicaSetup(&setup);
    // Flags that differ only for opening 0 show no grey.
    setup.setRotacijeAsBoolean(roHorizontal, otvLijevo, 2, true);
    // The flag was changed directly in the set-up, so it is handed over again before the positions
    // are checked.
    form.SetRuckicaSetup(&setup);
    for (int p = 0; p < 9; ++p)
        EXPECT_FALSE(form.IsGrey(p)) << p;
    // One opening now differs from the others at position 5, so the joint view cannot show a
    // single state and turns grey. IsGrey sees this without a new SetRuckicaSetup, so it reads the
    // set-up itself.
    setup.setRotacijeAsBoolean(roHorizontal, otvGore, 5, true);
    EXPECT_TRUE(form.IsGrey(5));

    // A click on a grey position makes the flag the same for all five openings, and here it
    // becomes true.
    QTest::mouseClick(form.ImgArr[5], Qt::LeftButton);
    for (int opening = 0; opening < 5; ++opening)
        EXPECT_TRUE(setup.getRotacijeAsBoolean(roHorizontal, TotvaranjeFronte(opening), 5)) << opening;
    EXPECT_FALSE(form.IsGrey(5));

    // While all openings are edited together, a single one cannot be picked. Switching the joint
    // mode off enables the actions.
    for (QAction* action : form.Otvaranja)
        EXPECT_FALSE(action->isEnabled());
    form.tbSvaOtvaranja->trigger();
    for (QAction* action : form.Otvaranja)
        EXPECT_TRUE(action->isEnabled());
    form.Otvaranja[otvDolje]->trigger();
    // Only the picked opening may change now, so the flag for otvDesno at 7 stays false.
    QTest::mouseClick(form.ImgArr[7], Qt::LeftButton);
    EXPECT_TRUE(setup.getRotacijeAsBoolean(roHorizontal, otvDolje, 7));
    EXPECT_FALSE(setup.getRotacijeAsBoolean(roHorizontal, otvDesno, 7));
}

TEST(OrjentacijeRuckice, ImagesByColumnOrRow)
{
    TRuckicaSetup setup;
    setup.setRotacijeAsBoolean(roVertical, otvDesno, 5, true);
    TOrjentacijeRuckiceEditForm form;
    form.show();
    form.SetRuckicaSetup(&setup);
    // In the horizontal view the picture follows position / 3: 5 gives 2 and 7 gives 4. The flag
    // set above is vertical and has no effect here.
    EXPECT_EQ(form.ImageIndex(5), 2 * (5 / 3));
    EXPECT_EQ(form.ImageIndex(7), 2 * (7 / 3));
    form.tbVertikalne->trigger();
    // The vertical pictures follow the nine horizontal ones in the same array, so position 5 is
    // found at 14.
    EXPECT_TRUE(form.ImgArr[9 + 5]->isVisible());
    EXPECT_FALSE(form.ImgArr[5]->isVisible());
    // In the vertical view the picture follows position % 3, and a turned handle adds 1: position
    // 5 gives 2 * 2 + 1 = 5. Position 7 is not turned and gives 2 * 1 = 2.
    EXPECT_EQ(form.ImageIndex(5), 2 * (5 % 3) + 1);
    EXPECT_EQ(form.ImageIndex(7), 2 * (7 % 3));
    EXPECT_TRUE(SaveScreenshot(form, "orjentacijeruckice.png"));
}

} // namespace
} // namespace kastro
