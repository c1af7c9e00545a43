/*
 * Lets the user type arithmetic into a line edit and swaps a finished expression for its value.
 * Key presses are filtered first. What gets through changes the text, and each change, Enter and
 * loss of focus run the same check. That check turns the text red when it has no value, and its
 * own write-back is flagged so that it does not start another check.
 */
#include "foundation/ui/formulaedit.h"

#include "foundation/expressionparser.h"
#include "foundation/numtext.h"

#include <QKeyEvent>
#include <QPalette>

namespace kastro {

TFormulaEdit::TFormulaEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!fInternalSetText)
            Check();
    });
}

void TFormulaEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Check();
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Ctrl shortcuts that yield control characters go to the base class too, so pasted text skips
    // this filter and meets only Check().
    const QString text = event->text();
    // Keys without a character (arrows, Delete, shortcuts) keep their usual meaning.
    if (text.isEmpty() || text.at(0) < QChar(' ') || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = text.at(0);
    if (c == QChar(',') || c == QChar('.')) {
        insert(QStringLiteral("."));
        return;
    }
    // isDigit() also accepts digits of other scripts, hence the limit to codes below 128. Any
    // other character is swallowed here.
    if (text.size() == 1 && ((c.isDigit() && c.unicode() < 128) || QStringLiteral("*+-/").contains(c)))
        QLineEdit::keyPressEvent(event);
}

void TFormulaEdit::focusOutEvent(QFocusEvent* event)
{
    Check();
    QLineEdit::focusOutEvent(event);
}

void TFormulaEdit::Check()
{
    const std::string expression = text().trimmed().toStdString();
    if (expression.empty()) {
        fParseError = false;
        return;
    }
    TExpressionParser parser;
    const int index = parser.AddExpression(expression);
    double value = 0;
    // Stays "NAN" when the parser throws, so an exception and a result without a value end in the
    // same red state.
    std::string result = "NAN";
    try {
        value = parser.GetResults(index);
        result = parser.GetAsString(index);
    } catch (const EParserException&) {
    }
    QPalette colours = palette();
    fParseError = result == "NAN";
    colours.setColor(QPalette::Text, fParseError ? Qt::red : Qt::black);
    setPalette(colours);
    if (fParseError)
        return;
    // A plain number stays as typed, so that "1." can still become "1.05".
    double plain = 0;
    if (TextToFloat(expression, plain))
        return;
    const QString replaced = QString::fromStdString(FloatToText(value, 10));
    if (replaced != text()) {
        // setText() emits textChanged, which would run Check() again inside itself. It also clears
        // the modified flag, so that is set again below.
        fInternalSetText = true;
        setText(replaced);
        fInternalSetText = false;
        setCursorPosition(static_cast<int>(replaced.size()));
        setModified(true);
    }
}

} // namespace kastro
