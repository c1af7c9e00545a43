/*
 * Sorts each key press before QLineEdit sees it: keys to keep are passed on, others swallowed.
 */
#include "shell/ui/elementnameedit.h"

#include <QKeyEvent>

namespace kastro {

namespace {

bool TypesNothing(const QString& typed)
{
    return typed.size() != 1 || (typed[0] < QChar(' ') && typed[0] != QChar('\b')) || typed[0] == QChar(0x7f);
}

bool IsNameKey(QChar key)
{
    return key.isLetter() || key.isDigit() || key == ' ' || key == '.' || key == '_' || key == '\b';
}

} // namespace

TElementNameEdit::TElementNameEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void TElementNameEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // The order matters: typed[0] is read only once TypesNothing has found exactly one character.
    if (TypesNothing(typed) || IsNameKey(typed[0]))
        QLineEdit::keyPressEvent(event);
    else
        event->accept();
}

} // namespace kastro
