/*
 * Sets window colours, sizes, positions and label fonts directly on the widgets it is given,
 * keeping no state. The widget pointers must not be null.
 */
#include "foundation/ui/formlook.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kastro {

void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Without this a child widget would not paint the new colour and would show its parent's
    // background.
    widget->setAutoFillBackground(true);
}

void CenterOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void FitInArea(QWidget* window, const QSize& wanted, const QRect& area)
{
    // Until the window manager has framed the window its frame is unknown: at least a
    // title bar's height and thin borders are kept free for it.
    const QSize frame = (window->frameGeometry().size() - window->size()).expandedTo(QSize(8, 32));
    // With a wanted size of 800 x 900, an area of 1280 x 720 and a frame of 8 x 32, the window
    // becomes 800 x 688.
    window->resize(wanted.boundedTo(area.size() - frame));
    const QSize outer = window->size() + frame;
    window->move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void KeepInArea(QWidget* window, const QRect& area)
{
    const QRect frame = window->frameGeometry();
    // QRect's right edge is left + width - 1, hence the + 1. The outer maximum makes the left edge
    // win when the frame is wider than the area.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    window->move(x, y);
}

QFont LabelFont(const char* family, int pointSize, bool bold)
{
    QFont font(family, pointSize);
    font.setBold(bold);
    return font;
}

} // namespace kastro
