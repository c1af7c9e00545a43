/*
 * Scans report text with a moving index for bracketed fields, field references and aggregate
 * calls. The three public functions share no changing state and leave their input as it is,
 * handing back positions or new text. ParseTextFields and ReplaceAggregateCalls find the end of a
 * span with FindClosing, which passes over quoted stretches through SkipQuoted, so a bracket or
 * parenthesis in quotes cannot end a span early.
 */
#include "reports/engine/frxtextfields.h"

#include <QRegularExpression>

namespace kastro {

namespace {

bool ParseDataField(const QString& inner, TfrxTextField& field)
{
    // The pattern must cover the whole inner text: ORDERS."PRICE" is a data field, while
    // ORDERS."PRICE" * 2 fails and leaves the field untouched, with its default kind Expression.
    static const QRegularExpression pattern(QStringLiteral(R"re(^\s*(\w+)\."([^"]+)"\s*$)re"));
    const QRegularExpressionMatch match = pattern.match(inner);
    if (!match.hasMatch())
        return false;
    field.Kind = TfrxTextFieldKind::DataField;
    field.DataSetName = match.captured(1);
    field.FieldName = match.captured(2);
    return true;
}

// Steps over a script string ('...', '' inside) or a quoted field name ("...")
// starting at i; returns the index after it, or the text's end when it is open.
int SkipQuoted(const QString& text, int i)
{
    const QChar quote = text[i];
    // A doubled quote needs no case of its own: for 'a''b' starting at 0 this returns 3, where the
    // caller meets the next quote and skips again, to 6.
    for (++i; i < text.size(); ++i)
        if (text[i] == quote)
            return i + 1;
    return int(text.size());
}

bool IsQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// The index of the bracket or parenthesis closing the one at open, or -1.
int FindClosing(const QString& text, int open, QChar opening, QChar closing)
{
    int depth = 0;
    for (int i = open; i < text.size();) {
        const QChar c = text[i];
        if (IsQuote(c)) {
            // A quote left open moves i to the end of the text, so the search ends with -1.
            i = SkipQuoted(text, i);
            continue;
        }
        if (c == opening)
            ++depth;
        else if (c == closing && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

std::vector<TfrxTextField> ParseTextFields(const QString& text)
{
    std::vector<TfrxTextField> fields;
    int from = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const int close = FindClosing(text, open, QLatin1Char('['), QLatin1Char(']'));
        // Without a closing bracket the scan stops, and everything from this bracket on stays
        // plain text.
        if (close < 0)
            break;
        TfrxTextField field;
        // In "No [Page#]" the brackets are at 3 and 9, giving Start 3, Length 7 and the expression
        // "Page#".
        field.Start = open;
        field.Length = close - open + 1;
        field.Expression = text.mid(open + 1, close - open - 1);
        const QString trimmed = field.Expression.trimmed();
        if (trimmed.compare(QLatin1String("Page#"), Qt::CaseInsensitive) == 0)
            field.Kind = TfrxTextFieldKind::PageNumber;
        else if (trimmed.compare(QLatin1String("TotalPages#"), Qt::CaseInsensitive) == 0)
            field.Kind = TfrxTextFieldKind::TotalPages;
        else
            ParseDataField(field.Expression, field);
        fields.push_back(field);
        from = close + 1;
    }
    return fields;
}

std::vector<TfrxFieldReference> FindFieldReferences(const QString& expression)
{
    std::vector<TfrxFieldReference> references;
    for (int i = 0; i < expression.size();) {
        const QChar c = expression[i];
        // Only apostrophes are skipped here, since double quotes hold the field names being looked
        // for.
        if (c == QLatin1Char('\'')) {
            i = SkipQuoted(expression, i);
            continue;
        }
        if (!IsWordChar(c) || (i > 0 && IsWordChar(expression[i - 1]))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < expression.size() && IsWordChar(expression[end]))
            ++end;
        if (end + 1 < expression.size() && expression[end] == QLatin1Char('.') && expression[end + 1] == QLatin1Char('"')) {
            const int close = expression.indexOf(QLatin1Char('"'), end + 2);
            // Refuses both a missing closing quote (-1) and an empty name. In A."B" the word ends
            // at 1 and the closing quote is at 4, so the reference has length 5.
            if (close > end + 2) {
                references.push_back({i, close + 1 - i, expression.mid(i, end - i), expression.mid(end + 2, close - end - 2)});
                i = close + 1;
                continue;
            }
        }
        i = end;
    }
    return references;
}

QString ReplaceAggregateCalls(const QString& expression, const std::function<QString(const TfrxAggregateCall&)>& replace)
{
    static const QRegularExpression call(QStringLiteral(R"re(\b(SUM|COUNT)\s*\()re"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    int from = 0;
    for (int i = 0; i < expression.size();) {
        if (IsQuote(expression[i])) {
            i = SkipQuoted(expression, i);
            continue;
        }
        const QRegularExpressionMatch match = call.match(expression, i, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
        // The match ends just after the parenthesis, so for "SUM (x)" capturedEnd is 5 and open is
        // 4.
        const int open = match.hasMatch() ? int(match.capturedEnd()) - 1 : -1;
        const int close = open < 0 ? -1 : FindClosing(expression, open, QLatin1Char('('), QLatin1Char(')'));
        // The pattern's \b knows only ASCII word characters; this check also refuses a name that
        // follows another letter, such as an accented one.
        if (close < 0 || (i > 0 && IsWordChar(expression[i - 1]))) {
            ++i;
            continue;
        }
        TfrxAggregateCall aggregate;
        aggregate.Sum = match.captured(1).compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0;
        aggregate.Argument = expression.mid(open + 1, close - open - 1);
        out += expression.mid(from, i - from);
        out += replace(aggregate);
        // Scanning goes on after the call, so the text put in is not scanned again, and an
        // aggregate nested in the argument reaches replace as part of Argument.
        i = from = close + 1;
    }
    return out + expression.mid(from);
}

} // namespace kastro
