/*
 * Types expressions into a TFormulaEdit key by key and checks the text, the error flag and the
 * text colour, with a new edit for each row.
 */
#include "foundation/ui/formulaedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace kastro;

namespace {

void Type(QWidget& w, const QString& keys)
{
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &press);
    }
}

} // namespace

TEST(FormulaEdit, TypingReplacesCompleteExpressionsByTheirValue)
{
    struct Case { const char* keys; const char* text; bool error; };
    // "12+3" turns into 15 once complete, while "2*" lacks an operand, so it stays as typed and
    // turns red. Letters are dropped, a comma becomes a point, and 10/3 is cut to nine decimals.
    const Case cases[] = {
        {"12+3", "15", false}, {"2*3", "6", false}, {"2*", "2*", true},   {"a1b", "1", false},
        {"1,5", "1.5", false}, {"1.05", "1.05", false}, {"7/2", "3.5", false}, {"10/3", "3.333333333", false},
    };
    for (const auto& c : cases) {
        TFormulaEdit edit;
        Type(edit, c.keys);
        EXPECT_EQ(edit.text().toStdString(), c.text) << c.keys;
        EXPECT_EQ(edit.ParseError(), c.error) << c.keys;
        EXPECT_EQ(edit.palette().color(QPalette::Text), c.error ? QColor(Qt::red) : QColor(Qt::black)) << c.keys;
    }
}
