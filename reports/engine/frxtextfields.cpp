#include "reports/engine/frxtextfields.h"

#include <QRegularExpression>

namespace kastro {

namespace {

bool ParseDataField(const QString& inner, TfrxTextField& field)
{
    static const QRegularExpression pattern(QStringLiteral(R"re(^\s*(\w+)\."([^"]+)"\s*$)re"));
    const QRegularExpressionMatch match = pattern.match(inner);
    if (!match.hasMatch())
        return false;
    field.Kind = TfrxTextFieldKind::DataField;
    field.DataSetName = match.captured(1);
    field.FieldName = match.captured(2);
    return true;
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
        // A field name in quotes may hold a closing bracket.
        int close = -1;
        bool quoted = false;
        for (int i = open + 1; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('"'))
                quoted = !quoted;
            else if (text[i] == QLatin1Char(']') && !quoted) {
                close = i;
                break;
            }
        }
        if (close < 0)
            break;
        TfrxTextField field;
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

} // namespace kastro
