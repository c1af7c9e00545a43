/*
 * Drives a TIntegerEdit through its setters and through synthetic key and mouse events, and checks
 * its limits, number parsing, typing filter and mouse stepping. The helpers send events straight
 * to the widget with sendEvent, so each one is handled before the next line runs and no window has
 * to be shown.
 */
#include "foundation/ui/integeredit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gmock/gmock.h>

namespace kastro {
namespace {

// Sends each character as event text with key code 0, so the edit can only judge the text.
void Type(QWidget& w, const QString& chars)
{
    for (const QChar c : chars) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &press);
    }
}

// For keys without text, such as Return.
void Key(QWidget& w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// The button is the one that changed, hence NoButton for a move, while held is the state during
// the event.
void Mouse(QWidget& w, QEvent::Type type, int y, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(10, y), w.mapToGlobal(QPointF(10, y)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

TEST(IntegerEdit, StartsWithItsDefaults)
{
    TIntegerEdit edit;
    EXPECT_EQ(edit.Min(), 0);
    EXPECT_EQ(edit.Max(), 1000);
    EXPECT_EQ(edit.Step(), 1);
    EXPECT_EQ(edit.StepMouse(), 10);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(edit.toolTip(), "1");
    EXPECT_FALSE(edit.AllowDec());
    EXPECT_EQ(edit.cursor().shape(), Qt::SizeVerCursor);
}

TEST(IntegerEdit, MinAndMaxPushEachOtherAndClampTheValue)
{
    TIntegerEdit edit;
    // 2000 lies above the default maximum of 1000 and pushes it up; the maximum of -5 then pulls
    // the minimum down.
    edit.SetMin(2000);
    EXPECT_EQ(edit.Max(), 2000);
    edit.SetMax(-5);
    EXPECT_EQ(edit.Min(), -5);
    edit.SetMax(100);
    edit.SetValue(500);
    EXPECT_EQ(edit.text(), "100");
    edit.SeteValue(12.6);
    // Without decimals 12.6 is rounded to 13; once they are allowed, 12.5 is kept.
    EXPECT_EQ(edit.text(), "13");
    edit.SetAllowDec(true);
    edit.SeteValue(12.5);
    EXPECT_EQ(edit.text(), "12.5");
    EXPECT_EQ(edit.eValue(), 12.5);
}

TEST(IntegerEdit, ReadsTextAsNumbers)
{
    TIntegerEdit edit;
    const std::pair<const char*, int> cases[] = {{"", 0}, {"-", 0}, {"42", 42}, {"-7", -7}, {"2.5", 3}};
    for (const auto& [text, value] : cases) {
        edit.setText(text);
        EXPECT_EQ(edit.Value(), value) << text;
    }
    edit.setText("1500");
    // The result is false when the text had to be corrected, so the second call on the corrected
    // text gives true.
    EXPECT_FALSE(edit.Validate());
    EXPECT_EQ(edit.text(), "1000");
    EXPECT_TRUE(edit.Validate());
}

TEST(IntegerEdit, TypingLetsOnlyNumbersThrough)
{
    TIntegerEdit edit;
    edit.clear();
    Type(edit, "1a-2,.x");
    // The minus passes in mid-text too, but both separators are dropped until decimals are
    // allowed.
    EXPECT_EQ(edit.text(), "1-2");
    edit.SetAllowDec(true);
    edit.clear();
    Type(edit, "3..4,5");
    // The first point is kept; the second point and the comma are dropped.
    EXPECT_EQ(edit.text(), "3.45");
    edit.setText("2000");
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), "1000");
    EXPECT_EQ(edit.selectedText(), "1000");
}

TEST(IntegerEdit, DraggingUpStepsByWholeMouseSteps)
{
    TIntegerEdit edit;
    edit.resize(100, 200);
    edit.SetStep(5);
    Mouse(edit, QEvent::MouseButtonPress, 100, Qt::LeftButton, Qt::LeftButton);
    Mouse(edit, QEvent::MouseMove, 75, Qt::NoButton, Qt::LeftButton);
    // 25 pixels up hold two whole mouse steps of 10, each adding the step of 5.
    EXPECT_EQ(edit.Value(), 10);
    // The remaining 5 pixels are not carried over: 9 more is still less than a step.
    Mouse(edit, QEvent::MouseMove, 66, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(edit.Value(), 10);
    Mouse(edit, QEvent::MouseButtonRelease, 66, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(edit.isModified());
    EXPECT_EQ(edit.selectedText(), "10");
}

TEST(IntegerEdit, DoubleClickCyclesTheStep)
{
    TIntegerEdit edit;
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        Mouse(edit, QEvent::MouseButtonDblClick, 5, Qt::LeftButton, Qt::LeftButton);
        steps.push_back(edit.Step());
    }
    // The step starts at 1 and goes to 10, 100 and back to 1, so the fourth double click gives 10
    // again.
    EXPECT_THAT(steps, testing::ElementsAre(10, 100, 1, 10));
    EXPECT_EQ(edit.toolTip(), "10");
}

} // namespace
} // namespace kastro
