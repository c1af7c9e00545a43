/*
 * Filters typed characters one key at a time before the line edit sees them. Digits and Backspace
 * pass on, a separator or minus is inserted by the filter itself, and other printable keys are
 * dropped.
 */
#include "shell/ui/numberfilteredit.h"

#include "foundation/defaultdata.h"

#include <QKeyEvent>

namespace kastro {

namespace {
// The program writes numbers with "." whatever the locale.
constexpr QChar kDecimalSeparator = '.';
} // namespace

TNumberFilterEdit::TNumberFilterEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void TNumberFilterEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys that type nothing (moving, Enter, shortcuts) are not filtered.
    if (typed.size() != 1 || (typed[0].isNull() || (typed[0] < QChar(' ') && typed[0] != QChar('\b')))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar key = typed[0];
    const QString current = text();
    if (current.contains('-') && cursorPosition() == 0 && !hasSelectedText())
        return;
    if (key == '\b' || key.isDigit()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == ',' || key == '.') {
        if (current.contains(kDecimalSeparator) || ProgramDefaults.DefProjekt.BrojDecimala == 0)
            return;
        // A typed comma is stored as a point, so 3,5 becomes 3.5.
        insert(QString(kDecimalSeparator));
        return;
    }
    if (key == '-' && !current.contains('-')) {
        // The minus goes to the front wherever the caret stands: 12 becomes -12.
        setCursorPosition(0);
        insert("-");
    }
}

} // namespace kastro
