/*
 * Keeps a number in a line edit, where the text itself is the only store of the value. Typing is
 * filtered key by key and brought into range when entry ends by Enter, Escape or loss of focus.
 * Dragging rewrites the text in steps through the same clamped setter and ends with the same
 * finishing routine as the Enter key.
 */
#include "foundation/ui/integeredit.h"

#include "foundation/numtext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace kastro {

TIntegerEdit::TIntegerEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setCursor(Qt::SizeVerCursor);
    SetValue(0);
    setToolTip(QString::number(fstep));
}

// Moves the other limit along when they would cross, because std::clamp needs fmin <= fmax. The
// text shown is not adjusted until the next SetValue() or Validate().
void TIntegerEdit::SetMin(int v)
{
    fmin = v;
    if (fmax < v)
        fmax = v;
}

void TIntegerEdit::SetMax(int v)
{
    fmax = v;
    if (v < fmin)
        fmin = v;
}

void TIntegerEdit::SetStep(int v)
{
    fstep = v;
    setToolTip(QString::number(fstep));
}

double TIntegerEdit::eValue() const
{
    const std::string t = text().trimmed().toStdString();
    if (t.empty() || t == "-")
        return 0;
    return TextToFloatDef(t, 0);
}

int TIntegerEdit::Value() const
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(eValue()));
}

void TIntegerEdit::SetValue(int v)
{
    setText(QString::number(std::clamp(v, fmin, fmax)));
}

void TIntegerEdit::SeteValue(double v)
{
    v = std::clamp(v, static_cast<double>(fmin), static_cast<double>(fmax));
    if (FAllowDec)
        setText(QString::fromStdString(FloatToText(v)));
    else
        setText(QString::number(std::lround(v)));
}

// A value within the limits leaves the text exactly as typed; only one outside is rewritten.
bool TIntegerEdit::Validate()
{
    const int v = Value();
    if (v < fmin) {
        SetValue(fmin);
        return false;
    }
    if (v > fmax) {
        SetValue(fmax);
        return false;
    }
    return true;
}

// Selecting everything lets the next typed digit replace the old value.
void TIntegerEdit::FinishEntry()
{
    ychg = false;
    Validate();
    selectAll();
}

bool TIntegerEdit::IsEditingKey(const QKeyEvent* event)
{
    for (QKeySequence::StandardKey key : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,
                                          QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (event->matches(key))
            return true;
    return false;
}

bool TIntegerEdit::event(QEvent* event)
{
    // The field's own editing keys win over the window's short-cuts while it has the
    // focus (Ctrl+A selects the text rather than running a menu command).
    if (event->type() == QEvent::ShortcutOverride && IsEditingKey(static_cast<QKeyEvent*>(event))) {
        // Accepting the override makes Qt deliver the key as an ordinary key press, which
        // keyPressEvent() then passes to the line edit.
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void TIntegerEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    // The event is accepted, so Enter and Escape finish the entry here and do not reach the
    // dialog's default or cancel handling.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        FinishEntry();
        event->accept();
        return;
    }
    const bool navigation = key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left ||
                            key == Qt::Key_Right || key == Qt::Key_Delete ||
                            (key == Qt::Key_Insert && (mods & Qt::ShiftModifier));
    const bool editing = key == Qt::Key_Backspace || IsEditingKey(event);
    const QString typed = event->text();
    const bool digitOrMinus = !ctrl && typed.size() == 1 && (typed[0].isDigit() || typed[0] == u'-');
    if (navigation || editing || digitOrMinus) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!ctrl && (typed == "." || typed == ",")) {
        // A comma is entered as a point too, and a second separator only beeps.
        if (FAllowDec && !text().contains(u'.') && !text().contains(typed))
            insert(QStringLiteral("."));
        else
            QApplication::beep();
        event->accept();
        return;
    }
    // Keys without text, such as function keys, are dropped silently. Accepting them keeps the
    // parent from seeing them.
    if (!typed.isEmpty())
        QApplication::beep();
    event->accept();
}

void TIntegerEdit::focusOutEvent(QFocusEvent* event)
{
    Validate();
    QLineEdit::focusOutEvent(event);
}

void TIntegerEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        mousedn = true;
        ychg = false;
        oldy = static_cast<int>(event->position().y());
    }
    QLineEdit::mousePressEvent(event);
}

void TIntegerEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Without a drag begun here, or with another button also down, the line edit's own handling
    // applies.
    if (!mousedn || event->buttons() != Qt::LeftButton) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const int y = static_cast<int>(event->position().y());
    // Moving up lowers y and so raises the value. With fmmove 10, a move of 25 pixels up gives 2
    // steps. Below 10 pixels oldy stays put, so slow movement adds up. The lower bound of 1 avoids
    // a division by zero.
    const int steps = (oldy - y) / std::max(fmmove, 1);
    if (steps != 0) {
        SetValue(Value() + steps * fstep);
        oldy = y;
        ychg = true;
    }
}

void TIntegerEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !mousedn)
        return;
    mousedn = false;
    if (ychg) {
        // The drag wrote through setText(), which clears the modified flag, so the change is
        // marked here.
        setModified(true);
        FinishEntry();
    } else {
        setModified(false);
    }
}

void TIntegerEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // With a maximum of 1000 the step runs 1, 10, 100 and back to 1, since 100 is not below 1000 /
    // 10.
    SetStep(fstep < fmax / 10 ? fstep * 10 : 1);
    QLineEdit::mouseDoubleClickEvent(event);
}

} // namespace kastro
