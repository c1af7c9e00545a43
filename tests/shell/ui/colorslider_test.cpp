/*
 * Drives a live colour slider through its setters, the mouse and its in-place editor, and checks
 * the value, text and signals that result. The fixture gives each of its tests a fresh slider in a
 * shown window, while the conversion between values and text is tested without a widget. Mouse
 * positions come mostly from the slider's own layout, which has to be read again once a new value
 * has moved the grip.
 */
#include "shell/ui/colorslider.h"
#include "shell/ui/colorslideredit.h"

#include "uitest.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace kastro {
namespace {

struct Slider : ::testing::Test {
    Slider()
    {
        window.resize(300, 60);
        // The window is the parent and deletes the slider, so the fixture keeps a plain pointer.
        slider = new TColorSlider(&window);
        slider->setObjectName("ColorSlider1");
        slider->setGeometry(10, 10, 256, 40); // 250 pixels of travel
        window.show();
    }
    // Asks the layout on each call because the grip moves with the value; a stored point holds
    // only until the next change.
    QPoint GripCentre() const { return slider->Layout().AreaRgn.center(); }
    QWidget window;
    TColorSlider* slider;
};

TEST_F(Slider, ValueStaysInRangeAndSignalsOnlyRealChanges)
{
    QSignalSpy changes(slider, &TColorSlider::OnChange);
    // 150 is cut to the maximum of 100 and signals once; setting 100 again changes nothing and
    // adds no signal.
    slider->SetValue(150);
    EXPECT_EQ(slider->Value(), 100);
    slider->SetValue(100);
    EXPECT_EQ(changes.count(), 1);

    slider->SetValue(80);
    changes.clear();
    // New limits pull the value along, 80 to 50 and then 50 to 60, without a signal. The spy was
    // cleared after 80 was set, so its 0 covers the limits alone.
    slider->SetMaxValue(50);
    EXPECT_EQ(slider->Value(), 50);
    slider->SetMinValue(60);
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(Slider, SettingsAreKeptWithinTheirLimits)
{
    slider->SetStep(80);
    EXPECT_EQ(slider->Step(), 50);
    slider->SetStep(-1);
    EXPECT_EQ(slider->Step(), 0);
    slider->SetGripWidth(3);
    EXPECT_EQ(slider->GripWidth(), 6);
    slider->SetGripWidth(300);
    EXPECT_EQ(slider->GripWidth(), 100);
    slider->SetBorderOffset(40);
    EXPECT_EQ(slider->BorderOffset(), 16);
    slider->SetBorderOffset(0);
    EXPECT_EQ(slider->BorderOffset(), 1);
    slider->SetGradient(5);
    EXPECT_EQ(slider->Gradient(), 1.9);
    slider->SetGradient(0);
    EXPECT_EQ(slider->Gradient(), 0.1);
    slider->SetGradient(0.5);
    slider->SetBarColor(QColor(200, 101, 0));
    // Each channel is multiplied by the gradient and rounded: 200 * 0.5 = 100, and 101 * 0.5 =
    // 50.5 becomes 51.
    EXPECT_EQ(slider->BarLight(), QColor(100, 51, 0));
    slider->SetGradient(1.9);
    // 200 * 1.9 = 380 is cut to 255, while 101 * 1.9 = 191.9 rounds to 192.
    EXPECT_EQ(slider->BarLight(), QColor(255, 192, 0)); // brighter, never past white
}

TEST(SliderValueText, ValuesShowAndReadByType)
{
    // An address is a number in base 256, here 16909060. Starting from 1.0 keeps the arithmetic in
    // double, since a large first part would overflow an int.
    const double ip = ((1.0 * 256 + 2) * 256 + 3) * 256 + 4;
    EXPECT_EQ(ValueToStr(ip, vtIpAddress, 2), "001.002.003.004");
    EXPECT_EQ(ValueToStr(-5, vtIpAddress, 2), "000.000.000.000");
    EXPECT_EQ(ValueToStr(1234567.891, vtFloat, 2), "1,234,567.89");
    // Rounding comes before grouping, so -999.5 gains a digit and with it a comma.
    EXPECT_EQ(ValueToStr(-999.5, vtFloat, 0), "-1,000");
    EXPECT_EQ(ValueToStr(12.5, vtFloat, 3), "12.500");

    struct Case {
        const char* text;
        TDValueType type;
        double expected;
    };
    for (const Case c : {Case{"10.0.0.1", vtIpAddress, 167772161.0}, Case{"1.2.3.256", vtIpAddress, -1},
                         Case{"1.2.3", vtIpAddress, -1}, Case{"1.2.3.4.5", vtIpAddress, -1},
                         Case{"1,234.5", vtFloat, 1234.5}, Case{"abc", vtFloat, -1}, Case{"", vtFloat, -1}})
        EXPECT_EQ(StrToValueDef(c.text, -1, c.type), c.expected) << c.text;

    for (const TDValueType type : {vtDate, vtDateTime}) {
        const double day = 45000; // 15 March 2023
        EXPECT_EQ(StrToValueDef(ValueToStr(day, type, 2), -1, type), day) << type;
    }
    // 0.75 of a day is 18:00. The fraction is rebuilt from the text, so it is compared with a
    // tolerance.
    EXPECT_NEAR(StrToValueDef(ValueToStr(0.75, vtTime, 2), -1, vtTime), 0.75, 1e-9);
}

TEST_F(Slider, ClicksBesideTheGripStepAndDraggingSnaps)
{
    slider->SetValue(50);
    const QPoint grip = GripCentre();
    QTest::mouseClick(slider, Qt::LeftButton, {}, {grip.x() + 60, grip.y()});
    EXPECT_EQ(slider->Value(), 50) << "step 0 changes nothing";
    slider->SetStep(10);
    // A click moves by one step however far away it lands: dragging 60 pixels would be worth 24,
    // yet the value rises by 10.
    QTest::mouseClick(slider, Qt::LeftButton, {}, {grip.x() + 60, grip.y()});
    EXPECT_EQ(slider->Value(), 60);
    QTest::mouseClick(slider, Qt::LeftButton, {}, {5, grip.y()});
    EXPECT_EQ(slider->Value(), 50);

    // 250 pixels for 100: 25 pixels drag by 10, 12 pixels snap to the same step.
    slider->SetStep(5);
    QTest::mousePress(slider, Qt::LeftButton, {}, GripCentre());
    EXPECT_EQ(slider->DragPos(), dpArea);
    QTest::mouseMove(slider, GripCentre() + QPoint(25, 0));
    EXPECT_EQ(slider->Value(), 60);
    // The grip now stands at 60, so 6 pixels beyond it mean 62.4, which is nearer to 60 than to 65
    // with a step of 5.
    QTest::mouseMove(slider, GripCentre() + QPoint(6, 0));
    EXPECT_EQ(slider->Value(), 60);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, GripCentre());
    EXPECT_EQ(slider->DragPos(), dpNone);
}

TEST_F(Slider, NoRangeKeepsTheGripLeftDragsNothingAndDraws)
{
    // The range is now empty, so placing the grip, dragging and painting must all cope with a
    // width of zero.
    slider->SetMaxValue(0);
    EXPECT_EQ(slider->Layout().GripPos.x(), 3);
    QTest::mousePress(slider, Qt::LeftButton, {}, GripCentre());
    QTest::mouseMove(slider, GripCentre() + QPoint(40, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, GripCentre() + QPoint(40, 0));
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_FALSE(slider->grab().isNull());
}

TEST_F(Slider, InPlaceEditorTypesOnlyValueCharactersAndEnterApplies)
{
    QLabel mirror;
    slider->SetTextLabel(&mirror);
    slider->SetValue(12.5);
    EXPECT_EQ(mirror.text(), "12.50");
    QTest::mouseDClick(slider, Qt::LeftButton, {}, slider->Layout().GripRect.center());
    TColorSliderEdit* editor = slider->findChild<TColorSliderEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "12.50");
    // The text opens fully selected, so the first key typed replaces it.
    EXPECT_EQ(editor->selectedText(), "12.50");
    EXPECT_GE(editor->width(), 24);
    EXPECT_TRUE(SaveScreenshot(window, "colorslider_editing.png"));

    QSignalSpy tabs(editor, &TColorSliderEdit::OnTab);
    QTest::keyClicks(editor, "7x,a5");
    EXPECT_EQ(editor->text(), "75");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(slider->Value(), 75);
    EXPECT_EQ(mirror.text(), "75.00");
    EXPECT_FALSE(editor->isVisible());
    // Enter also leaves through OnTab, the signal that Tab uses.
    EXPECT_EQ(tabs.count(), 1);

    slider->ShowEditor();
    QTest::keyClicks(editor, "33");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(slider->Value(), 75);
    EXPECT_FALSE(editor->isVisible());

    slider->ShowEditor();
    QTest::keyClicks(editor, "40");
    QTest::keyClick(editor, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(slider->Value(), 40);
    // The signal's argument is true when Shift was held, that is, when going backwards.
    EXPECT_TRUE(tabs.last().at(0).toBool());

    QWidget stranger;
    EXPECT_THROW(TColorSliderEdit{&stranger}, std::invalid_argument);
}

TEST_F(Slider, IpAddressesShowInTheLabelAndBadTypingKeepsTheValue)
{
    // The largest address, 2^32 - 1. The limit must be raised first, or the value would be cut to
    // the old maximum of 100.
    slider->SetMaxValue(4294967295.0);
    slider->SetValueType(vtIpAddress);
    slider->SetValue(((1.0 * 256 + 2) * 256 + 3) * 256 + 4);
    EXPECT_EQ(slider->ValueAsText(), "001.002.003.004");
    slider->ShowEditor();
    TColorSliderEdit* editor = slider->Editor();
    // Set directly rather than typed, so the refusal of 999 is left to Enter.
    editor->setText("1.2.3.999");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(slider->ValueAsText(), "001.002.003.004");
    EXPECT_TRUE(SaveScreenshot(window, "colorslider_ip.png"));
}

} // namespace
} // namespace kastro
