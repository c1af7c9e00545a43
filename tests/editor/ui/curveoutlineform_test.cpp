/*
 * Checks that the curve outline form and the TOutlineInfo handed to Initialize stay in step. The
 * form first fills its controls from the settings, and from then on each tested control writes
 * straight back to them, with no OK step. Colour components from 0 to 1 are converted to bar
 * positions from 0 to 255 and back. The settings must outlive the form, which hangs its change
 * handler on them and takes it off when destroyed. The last test embeds the form in a group box
 * and checks its layout.
 */
#include "editor/outlineoptions.h"
#include "editor/ui/curveoutlineform.h"
#include "foundation/outlineinfo.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(CurveOutlineOptions, BarsRoundHalvesToEvenAndBack)
{
    struct Case {
        float component;
        int bar;
    };
    // 0.5 × 255 is 127.5, a tie that goes to the even 128, while 0.8 × 255 is exactly 204.
    for (const Case c : {Case{0.5f, 128}, Case{0.0f, 0}, Case{1.0f, 255}, Case{0.8f, 204}})
        EXPECT_EQ(ComponentToBar(c.component), c.bar) << c.component;
    EXPECT_FLOAT_EQ(BarToComponent(204), 0.8f);
}

TEST(CurveOutlineForm, UseSwitchEnablesColourAndLinesButSurfaceNeedsItsBox)
{
    TOutlineInfo info;
    TCurveOutlineForm form;
    // Fresh settings are not in use, so everything but the use box starts disabled.
    form.Initialize(info);
    EXPECT_FALSE(form.CheckBox1->isChecked());
    for (QWidget* control : {static_cast<QWidget*>(form.Bars[0]), static_cast<QWidget*>(form.Bars[3]),
                             static_cast<QWidget*>(form.Captions[1]), static_cast<QWidget*>(form.cbUnutarnji),
                             static_cast<QWidget*>(form.cbPovrsina), static_cast<QWidget*>(form.rbSvi)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    form.CheckBox1->setChecked(true);
    EXPECT_TRUE(info.UseThis());
    EXPECT_TRUE(form.Bars[0]->isEnabled());
    EXPECT_TRUE(form.cbPovrsina->isEnabled());
    // The surface line choice has two conditions: the use box frees cbPovrsina, and only ticking
    // that one frees the radio buttons.
    EXPECT_FALSE(form.rbOsnovni->isEnabled());
    EXPECT_FALSE(form.rbSvi->isEnabled());

    form.cbPovrsina->setChecked(true);
    EXPECT_TRUE(info.ShowPovrsinske());
    EXPECT_TRUE(form.rbSvi->isEnabled());
}

TEST(CurveOutlineForm, SurfaceLineChoiceKeepsTheTwoFlagsOpposite)
{
    TOutlineInfo info;
    // The flags are set before Initialize, which reads them to fill the controls.
    info.SetUseThis(true);
    info.SetShowPovrsinske(true);
    TCurveOutlineForm form;
    form.Initialize(info);
    ASSERT_TRUE(form.rbOsnovni->isChecked());

    form.rbSvi->click();
    EXPECT_TRUE(info.ShowAllSurfaceLines());
    EXPECT_FALSE(info.ShowMainSurfaceLines());
    form.rbOsnovni->click();
    EXPECT_TRUE(info.ShowMainSurfaceLines());
    EXPECT_FALSE(info.ShowAllSurfaceLines());
}

TEST(CurveOutlineForm, BarsShowTheColourAndWriteItBackThroughTheChangeEvent)
{
    TOutlineInfo info;
    info.SetUseThis(true);
    info.Color().SetDirectColor({0.5f, 0, 1, 0.8f});
    int changes = 0;
    {
        // The inner scope destroys the form while the settings live on, so the handler can be
        // checked afterwards.
        TCurveOutlineForm form;
        form.Initialize(info);
        EXPECT_EQ(form.Bars[0]->value(), 128);
        EXPECT_EQ(form.Values[0]->text(), "128");
        EXPECT_EQ(form.Values[3]->text(), "204");
        // Bar 128 would write back 128 / 255, about 0.502, so an exact 0.5 proves that filling did
        // not write.
        EXPECT_FLOAT_EQ(info.Color().R(), 0.5f) << "filling the bars changes nothing";

        form.SetOnchange([&](TFileWorker*) { ++changes; });
        // 51 / 255 is 0.2. The other components keep their bars, so the sample colour becomes 128,
        // 51, 255, without the fourth component.
        form.Bars[1]->setValue(51);
        EXPECT_FLOAT_EQ(info.Color().G(), 0.2f);
        EXPECT_EQ(form.Values[1]->text(), "51");
        EXPECT_EQ(form.Shape1->palette().color(QPalette::Window), QColor(128, 51, 255));
        EXPECT_EQ(changes, 1);
    }
    EXPECT_FALSE(info.OnChange()) << "the form's handler leaves with it";
}

TEST(CurveOutlineForm, EmbeddedInAGroupItSwitchesTheSettingsOnAndHidesTheUseBox)
{
    TOutlineInfo info;
    QWidget window;
    window.resize(460, 190);
    auto* box = new QGroupBox("Bridovi", &window);
    box->setGeometry(8, 8, 440, 170);
    window.show();
    TCurveOutlineForm* form = CreateCurveOutlineForm(box, info);
    EXPECT_TRUE(info.UseThis());
    EXPECT_TRUE(form->CheckBox1->isHidden());
    EXPECT_TRUE(form->Bars[2]->isEnabled());
    EXPECT_EQ(form->GroupBox1->pos(), QPoint(1, 1));
    // QRect::right() is the last pixel inside, so adding 2 leaves one free pixel between the
    // boxes.
    EXPECT_EQ(form->GroupBox2->x(), form->GroupBox1->geometry().right() + 2);
    EXPECT_EQ(form->GroupBox2->height(), form->GroupBox1->height());
    // The group is 440 wide, so its last pixel is 439 and this box ends at 433.
    EXPECT_EQ(form->GroupBox2->geometry().right(), box->width() - 7) << "it ends 6 pixels inside the group";

    form->close();
    EXPECT_TRUE(form->isHidden()) << "closing hides the form and keeps it";
    form->show();
    EXPECT_TRUE(SaveScreenshot(window, "curveoutlineform.png"));
}

} // namespace
} // namespace kastro
