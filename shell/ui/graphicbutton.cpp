/*
 * Turns Qt's mouse, resize and font events into button state and repaints, leaving the face to
 * descendants through PaintFace. Press, move and release keep two bits in FStates, and a release
 * inside after a press leads to Click, which settles the group state before it emits clicked.
 * Painting runs background, font, then face. Buttons with the same parent and group index learn of
 * each other's changes through GroupNotice, and a button may also hand its size to the rest of its
 * window.
 */
#include "shell/ui/graphicbutton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kastro {
namespace {

// Set while one button hands its size to the others, so they do not hand it on.
bool sharingSize = false;

} // namespace

TMyCustomGraphicButton::TMyCustomGraphicButton(QWidget* parent)
    : QWidget(parent)
    , FHotFont(font())
{
    resize(40, 40);
    setAttribute(Qt::WA_Hover);
}

void TMyCustomGraphicButton::SetFlat(bool on)
{
    FFlat = on;
    update();
}

void TMyCustomGraphicButton::SetHotFont(const QFont& font)
{
    FHotFont = font;
    update();
}

void TMyCustomGraphicButton::SetHotTrackFontOptions(int options)
{
    FHotTrackFontOptions = options;
    FollowFont();
}

// Starts from the normal font and puts back the parts of the old hot font that the options
// preserve. With the default options a bold hot font stays bold, while its family and height come
// from the normal font.
void TMyCustomGraphicButton::FollowFont()
{
    if (!(FHotTrackFontOptions & hoFollowFont))
        return;
    QFont hot = font();
    if (FHotTrackFontOptions & hoPreserveHeight)
        hot.setPointSizeF(FHotFont.pointSizeF());
    if (FHotTrackFontOptions & hoPreserveName)
        hot.setFamily(FHotFont.family());
    if (FHotTrackFontOptions & hoPreservePitch)
        hot.setFixedPitch(FHotFont.fixedPitch());
    if (FHotTrackFontOptions & hoPreserveStyle) {
        hot.setBold(FHotFont.bold());
        hot.setItalic(FHotFont.italic());
        hot.setUnderline(FHotFont.underline());
        hot.setStrikeOut(FHotFont.strikeOut());
    }
    // Colour and character set are no part of a Qt font: they always stay.
    FHotFont = hot;
}

void TMyCustomGraphicButton::SetDown(bool on)
{
    // A down button cannot be raised from here unless FAllowAllUp is set. A sibling going down
    // still raises it, because GroupNotice writes FDown directly.
    if (FGroupIndex == 0 || on == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = on;
    if (QWidget* owner = parentWidget())
        for (auto* other : owner->findChildren<TMyCustomGraphicButton*>(Qt::FindDirectChildrenOnly))
            if (other != this)
                other->GroupNotice(this);
    update();
}

void TMyCustomGraphicButton::GroupNotice(TMyCustomGraphicButton* sender)
{
    if (sender->FGroupIndex != FGroupIndex)
        return;
    if (sender->FDown && FDown) {
        FDown = false;
        RepaintInPlace();
    }
    // Taken over even when the sender was released, so the group agrees on whether all may be up.
    FAllowAllUp = sender->FAllowAllUp;
}

void TMyCustomGraphicButton::MouseEntered()
{
    if (!isEnabled() || FMouseOver)
        return;
    FMouseOver = true;
    FStates |= bsMouseInside;
    if (FFlat || FHotTrack)
        RepaintInPlace();
}

void TMyCustomGraphicButton::MouseLeft()
{
    if (!isEnabled() || !FMouseOver)
        return;
    FMouseOver = false;
    FStates &= ~bsMouseInside;
    if (FFlat || FHotTrack)
        RepaintInPlace();
}

void TMyCustomGraphicButton::PaintBackground(QPainter&)
{
}

void TMyCustomGraphicButton::SetupCanvasFont(QPainter& canvas)
{
    canvas.setFont((FStates & bsMouseInside) && FHotTrack ? FHotFont : font());
}

bool TMyCustomGraphicButton::IsInside(const QPoint& point) const
{
    return rect().contains(point);
}

void TMyCustomGraphicButton::RepaintInPlace()
{
    // The parent's area under the button is only queued for redrawing; the button itself is
    // painted at once.
    if (QWidget* owner = parentWidget())
        owner->update(geometry());
    repaint();
}

void TMyCustomGraphicButton::PaintFace(QPainter&)
{
}

void TMyCustomGraphicButton::Click()
{
    // With FAllowAllUp a second click raises a down button. Without it SetDown(true) returns
    // unchanged, yet clicked is still emitted.
    if (FGroupIndex != 0)
        SetDown(FAllowAllUp ? !FDown : true);
    try {
        emit clicked();
    } catch (...) {
        // Both mouse bits go, so a handler that throws does not leave the button drawn as pressed
        // or hot.
        FStates = 0;
        RepaintInPlace();
        throw;
    }
}

void TMyCustomGraphicButton::DrawDropArrow(QPainter& canvas, const QRect& ArrowRect, bool enabled)
{
    const QPalette palette;
    canvas.setPen(enabled ? palette.color(QPalette::WindowText) : palette.color(QPalette::Disabled, QPalette::WindowText));
    // Four shrinking lines, each ending one pixel before the rectangle's far edge less i.
    const int left = ArrowRect.left();
    // One past the last column; QRect::right() would be one less.
    const int right = ArrowRect.left() + ArrowRect.width();
    // With left 10 and width 7 the lines run 10 to 16, 11 to 15, 12 to 14 and 13 to 13. In a
    // narrower rectangle the second test stops the loop sooner.
    for (int i = 0; i <= 3 && right - i - 1 >= left + i; ++i)
        canvas.drawLine(left + i, ArrowRect.top() + i, right - i - 1, ArrowRect.top() + i);
}

void TMyCustomGraphicButton::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    PaintBackground(canvas);
    SetupCanvasFont(canvas);
    PaintFace(canvas);
}

void TMyCustomGraphicButton::enterEvent(QEnterEvent*)
{
    MouseEntered();
}

void TMyCustomGraphicButton::leaveEvent(QEvent*)
{
    MouseLeft();
}

void TMyCustomGraphicButton::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    if (IsInside(event->position().toPoint())) {
        FStates = bsMouseInside | bsMouseDown;
        RepaintInPlace();
    }
}

void TMyCustomGraphicButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!(FStates & bsMouseDown))
        return;
    const bool inside = IsInside(event->position().toPoint());
    if (inside != bool(FStates & bsMouseInside)) {
        // The bit is known to differ from the new value, so flipping it sets it right in both
        // directions.
        FStates ^= bsMouseInside;
        RepaintInPlace();
    }
}

void TMyCustomGraphicButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    const bool clickedInside = (FStates & bsMouseDown) && IsInside(event->position().toPoint());
    // Cleared and painted before Click, so the button already looks released while the handlers
    // run.
    FStates &= ~bsMouseDown;
    RepaintInPlace();
    if (clickedInside)
        Click();
}

void TMyCustomGraphicButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!FForceSameSize || sharingSize)
        return;
    sharingSize = true;
    // Buttons at any depth in the window take the size, whether or not their own FForceSameSize is
    // set.
    for (auto* other : window()->findChildren<TMyCustomGraphicButton*>())
        if (other != this)
            other->resize(size());
    sharingSize = false;
}

void TMyCustomGraphicButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FollowFont();
    else if (event->type() == QEvent::PaletteChange)
        RepaintInPlace();
}

} // namespace kastro
