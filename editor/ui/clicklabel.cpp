/*
 * Runs the stored action on the left-button press itself, not on release, and ignores an empty
 * function, so a label without an action stays inert.
 */
#include "editor/ui/clicklabel.h"

#include <QMouseEvent>

namespace kastro {

TClickLabel::TClickLabel(const QString& text, std::function<void()> click, QWidget* parent)
    : QLabel(text, parent), click_(std::move(click))
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("QLabel { color: navy; padding: 0 2px; } QLabel:disabled { color: gray; }");
}

void TClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && click_)
        click_();
}

} // namespace kastro
