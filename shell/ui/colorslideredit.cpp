/*
 * Filters the keys typed over the slider's label and decides whether the text is applied. Enter,
 * Tab and loss of focus go through Leave, which emits Applied while GripPos is set. Esc clears
 * that flag first, so the typing is lost.
 */
#include "shell/ui/colorslideredit.h"

#include "shell/ui/colorslider.h"

#include <QKeyEvent>

#include <stdexcept>

namespace kastro {

TColorSliderEdit::TColorSliderEdit(QWidget* parent)
    : QLineEdit(parent)
{
    if (!qobject_cast<TColorSlider*>(parent))
        throw std::invalid_argument("Invalid creation of TColorSliderEdit instance.");
    setObjectName("ColorSliderEdit");
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    hide();
}

void TColorSliderEdit::SetValueType(TDValueType type)
{
    ValidChars = "0123456789" + ExtraValueChars(type);
}

// GripPos is cleared before hiding, so a focus loss caused by the hiding cannot apply the text
// twice.
void TColorSliderEdit::Leave()
{
    if (GripPos)
        emit Applied(text());
    GripPos = false;
    hide();
}

bool TColorSliderEdit::event(QEvent* event)
{
    // Tab leaves the editor instead of moving the focus on.
    if (event->type() == QEvent::KeyPress) {
        // Tab has to be caught here because QWidget's event handling uses it to move the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Leave();
            emit OnTab(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TColorSliderEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Leave();
        emit OnTab(event->modifiers() & Qt::ShiftModifier);
        return;
    case Qt::Key_Escape:
        GripPos = false;
        hide();
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event); // editing shortcuts
        return;
    }
    // One character outside ValidChars drops the whole key press.
    for (const QChar c : typed)
        if (!ValidChars.contains(c))
            return;
    QLineEdit::keyPressEvent(event);
}

void TColorSliderEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // After Enter, Tab or Esc the editor is already hidden and needs no second exit.
    if (isVisible())
        Leave();
}

} // namespace kastro
