/*
 * Draws a horizontal slider and turns mouse input and typed text into a value. Dragging, stepping
 * and the in-place editor all end in SetValue, which clamps, repaints, refreshes the linked label
 * and emits OnChange for a real change. Layout derives the geometry from the current value, and
 * painting, hit tests and editor placement all use it, so they agree. Pixel positions and values
 * are converted through Scale with a margin of 3 pixels at both ends.
 */
#include "shell/ui/colorslider.h"

#include "shell/ui/colorslideredit.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

// Multiplies the channels, rounds and caps them at 255; alpha is dropped. With factor 0.7 a
// channel of 128 gives 89.6, so 90; with 1.9 a channel of 242 would give 460 and stops at 255.
QColor Scaled(const QColor& color, double factor)
{
    auto channel = [factor](int c) { return std::min(255, static_cast<int>(std::lround(c * factor))); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

// Upper half from light to dark, lower half back to light: a rounded look.
void PaintRounded(QPainter& canvas, const QRect& rect, const QColor& light, const QColor& dark)
{
    if (rect.isEmpty())
        return;
    // An odd height gives the extra row to the lower half: 29 rows split into 14 and 15.
    const int half = rect.height() / 2;
    const QRect upper(rect.left(), rect.top(), rect.width(), half);
    const QRect lower(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
    QLinearGradient down(upper.topLeft(), upper.bottomLeft());
    down.setColorAt(0, light);
    down.setColorAt(1, dark);
    canvas.fillRect(upper, down);
    QLinearGradient up(lower.topLeft(), lower.bottomLeft());
    up.setColorAt(0, dark);
    up.setColorAt(1, light);
    canvas.fillRect(lower, up);
}

} // namespace

TColorSlider::TColorSlider(QWidget* parent)
    : QWidget(parent)
{
    resize(250, 29);
    setFocusPolicy(Qt::TabFocus);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateDerivedColors();
    UpdateMinimumHeight();
}

void TColorSlider::SetDecimalCount(int count)
{
    FDecimalCount = std::clamp(count, 0, 255);
    ShowInLabel();
    update();
}

// Pulls a value above the new maximum down to it and refreshes the label, but without emitting
// OnChange.
void TColorSlider::SetMaxValue(TDValue x)
{
    if (x == FMaxValue)
        return;
    FMaxValue = x;
    if (FValue > x) {
        FValue = x;
        ShowInLabel();
    }
    update();
}

// Raises a value below the new minimum in the same silent way.
void TColorSlider::SetMinValue(TDValue x)
{
    if (x == FMinValue)
        return;
    FMinValue = x;
    if (FValue < x) {
        FValue = x;
        ShowInLabel();
    }
    update();
}

void TColorSlider::SetValue(TDValue x)
{
    // std::clamp needs ordered limits; if the maximum lies below the minimum, the value becomes
    // the minimum.
    const TDValue clamped = std::clamp(x, FMinValue, std::max(FMinValue, FMaxValue));
    if (clamped == FValue)
        return;
    FValue = clamped;
    update();
    ShowInLabel();
    // Emitted last, so a handler already reads the new value and label. Setting an equal value
    // emits nothing, which stops handlers that write the value back from looping.
    emit OnChange();
}

// Limited to half the maximum at the time of the call: with 100 the largest step is 50. A later
// change of the maximum does not adjust it. Step 0 turns snapping off and makes StepIt move
// nothing.
void TColorSlider::SetStep(TDValue x)
{
    FStep = std::clamp(x, 0.0, std::max(0.0, FMaxValue / 2));
}

void TColorSlider::SetValueType(TDValueType type)
{
    FValueType = type;
    // An editor not made yet gets the type in Editor().
    if (FEditor)
        FEditor->SetValueType(type);
    ShowInLabel();
    update();
}

QString TColorSlider::ValueAsText() const
{
    return ValueToStr(FValue, FValueType, FDecimalCount);
}

void TColorSlider::SetGripWidth(int width)
{
    FgripWidth = std::clamp(width, 6, 100);
    update();
}

void TColorSlider::SetBorderVisible(bool on)
{
    FborderVisible = on;
    update();
}

void TColorSlider::SetBorderOffset(int offset)
{
    FBorderOffset = std::clamp(offset, 1, 16);
    update();
}

void TColorSlider::SetBarColor(const QColor& color)
{
    FBarColor = color;
    UpdateDerivedColors();
}

void TColorSlider::SetGripColor(const QColor& color)
{
    FGripColor = color;
    UpdateDerivedColors();
}

void TColorSlider::SetTextBorder(bool on)
{
    FTextBorder = on;
    update();
}

void TColorSlider::SetGradient(double gradient)
{
    FGradient = std::clamp(gradient, 0.1, 1.9);
    UpdateDerivedColors();
}

QLabel* TColorSlider::TextLabel() const
{
    return FLabel;
}

void TColorSlider::SetTextLabel(QLabel* label)
{
    FLabel = label;
    ShowInLabel();
}

void TColorSlider::SetTextVisible(bool on)
{
    FtextVisible = on;
    UpdateMinimumHeight();
    update();
}

void TColorSlider::UpdateDerivedColors()
{
    // A gradient above 1 brightens; channels stop at white.
    FBarLight = Scaled(FBarColor, FGradient);
    FBarDark = FBarColor;
    FGripLight = Scaled(FGripColor, FGradient);
    FGripDark = FGripColor;
    update();
}

// With a font 15 pixels high this is 12 + 6 + 15 = 33 with the label shown and 12 without.
void TColorSlider::UpdateMinimumHeight()
{
    setMinimumHeight(12 + (FtextVisible ? 6 + fontMetrics().height() : 0));
}

// FLabel is a QPointer, so it turns null when the label is destroyed elsewhere and the text is
// then skipped.
void TColorSlider::ShowInLabel()
{
    if (FLabel)
        FLabel->setText(ValueAsText());
}

void TColorSlider::StepIt(int n)
{
    SetValue(FValue + n * FStep);
}

// Pixels per value unit: at width 250 and range 0 to 100 this is 244 / 100 = 2.44.
double TColorSlider::Scale() const
{
    // With no range the grip stays at the left and dragging moves nothing.
    const double range = FMaxValue - FMinValue;
    return range > 0 ? (width() - 6) / range : 0;
}

int TColorSlider::LabelBandHeight() const
{
    return FtextVisible ? 3 + fontMetrics().height() : 0;
}

TDValue TColorSlider::Snap(TDValue v) const
{
    return FStep != 0 ? FStep * std::round(v / FStep) : v;
}

TColorSliderInfo TColorSlider::Layout() const
{
    TColorSliderInfo info;
    const int t = LabelBandHeight();
    QRect bar = rect();
    if (FtextVisible)
        bar.setTop(t + 3);
    info.BarRect = bar;
    info.ValueRect = FborderVisible ? bar.adjusted(FBorderOffset, FBorderOffset, -FBorderOffset, -FBorderOffset) : bar;
    // At width 250, range 0 to 100 and value 50 this gives 122 + 3 = 125; a grip 30 wide then
    // starts at 110.
    const int x = static_cast<int>(std::lround((FValue - FMinValue) * Scale())) + 3;
    info.GripPos = QPoint(x, t);
    const int half = FgripWidth / 2;
    info.AreaRgn = QRect(x - half, info.ValueRect.top(), 2 * half, info.ValueRect.height());
    const int boxWidth = fontMetrics().horizontalAdvance(ValueAsText()) + 4;
    // Keeps the label box inside the widget when the grip is near an end. The inner max keeps the
    // limits ordered when the text is wider than the widget.
    const int boxLeft = std::clamp(x - boxWidth / 2, 0, std::max(0, width() - boxWidth));
    info.GripRect = QRect(boxLeft, 0, boxWidth, t);
    return info;
}

void TColorSlider::paintEvent(QPaintEvent*)
{
    const TColorSliderInfo info = Layout();
    QPainter canvas(this);
    canvas.fillRect(rect(), palette().color(QPalette::Window));
    if (FborderVisible) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = info.BarRect;
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &canvas, this);
    }
    if (FtextVisible) {
        if (FTextBorder) {
            canvas.setPen(palette().color(QPalette::Dark));
            canvas.setBrush(palette().color(QPalette::Light));
            canvas.drawRoundedRect(info.GripRect.adjusted(0, 0, -1, -1), 2.5, 2.5);
        }
        canvas.setPen(palette().color(QPalette::WindowText));
        canvas.drawLine(info.GripPos, info.GripPos + QPoint(0, 2));
        canvas.drawText(QRect(info.GripRect.left() + 2, info.GripRect.top(), info.GripRect.width(), info.GripRect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, ValueAsText());
    }
    PaintRounded(canvas, info.ValueRect, FBarLight, FBarDark);
    // The grip is painted over the full bar rectangle and clipped, so its shading lines up with
    // the bar's and it does not spill past the bar at the ends.
    canvas.setClipRect(info.AreaRgn);
    PaintRounded(canvas, info.ValueRect, FGripLight, FGripDark);
}

// A press on the label or the grip starts a drag; elsewhere it moves the value one step towards
// the pointer's side and leaves FDragPos at dpNone.
void TColorSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const TColorSliderInfo info = Layout();
    const QPoint at = event->position().toPoint();
    if (FtextVisible && info.GripRect.contains(at))
        FDragPos = dpValue;
    else if (info.AreaRgn.contains(at))
        FDragPos = dpArea;
    else if (at.x() < info.GripPos.x() - FgripWidth / 2)
        StepIt(-1);
    else
        StepIt(+1);
    // Keeps the distance between pointer and grip, plus the 3 pixels that Layout adds. Grip at 125
    // and press at 130 give 8; moving to 155 gives (155 - 8) / 2.44, about 60.2, which puts the
    // grip at 150, still 5 pixels behind.
    FDragOffset = at.x() - info.GripPos.x() + 3;
}

void TColorSlider::mouseMoveEvent(QMouseEvent* event)
{
    const double scale = Scale();
    // A zero scale means an empty range and would divide by zero below.
    if (FDragPos == dpNone || scale == 0)
        return;
    SetValue(Snap(FMinValue + (event->position().x() - FDragOffset) / scale));
}

void TColorSlider::mouseReleaseEvent(QMouseEvent*)
{
    FDragPos = dpNone;
}

void TColorSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click never drags.
    FDragPos = dpNone;
    if (event->button() == Qt::LeftButton && FtextVisible && Layout().GripRect.contains(event->position().toPoint()))
        ShowEditor();
}

// The editor is a child of the slider, which owns it. Applied text goes through SetValue, so it is
// clamped and reported like a drag, with the current value passed as the default.
TColorSliderEdit* TColorSlider::Editor()
{
    if (!FEditor) {
        FEditor = new TColorSliderEdit(this);
        FEditor->setFont(font());
        FEditor->SetValueType(FValueType);
        connect(FEditor, &TColorSliderEdit::Applied, this,
                [this](const QString& text) { SetValue(StrToValueDef(text, FValue, FValueType)); });
    }
    return FEditor;
}

void TColorSlider::ShowEditor()
{
    TColorSliderEdit* editor = Editor();
    QRect box = Layout().GripRect;
    box.setWidth(std::max(24, box.width()));
    editor->setGeometry(box);
    editor->setText(ValueAsText());
    // Needed at each opening, since leaving or dropping the editor clears it and the text would
    // not be applied.
    editor->GripPos = true;
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

void TColorSlider::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        if (FEditor)
            FEditor->setFont(font());
        // The label band takes its height from the font, so the minimum height has to follow.
        UpdateMinimumHeight();
    }
}

} // namespace kastro
