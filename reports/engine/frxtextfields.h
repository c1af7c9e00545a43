#pragma once
// The bracketed fields of a text object: [TABLE."FIELD"] takes the field of the
// table's current row, [Page#] the page number and [TotalPages#] the page count.
// Any other bracketed text is an expression in the script language, in which
// TABLE."FIELD" names a field and SUM(...) and COUNT(...) are aggregates.

#include <QString>

#include <functional>
#include <vector>

namespace kastro {

enum class TfrxTextFieldKind { DataField, PageNumber, TotalPages, Expression };

struct TfrxTextField {
    TfrxTextFieldKind Kind = TfrxTextFieldKind::Expression;
    int Start = 0;   // of the opening bracket
    int Length = 0;  // brackets included
    QString DataSetName;
    QString FieldName;
    QString Expression;  // the text between the brackets
};

// The fields in order. Brackets, quotes and script strings nest inside a field; an
// opening bracket without its closing one is plain text.
std::vector<TfrxTextField> ParseTextFields(const QString& text);

// A TABLE."FIELD" reference inside an expression (outside its string literals).
struct TfrxFieldReference {
    int Start = 0;
    int Length = 0;
    QString DataSetName;
    QString FieldName;
};
std::vector<TfrxFieldReference> FindFieldReferences(const QString& expression);

// SUM(argument) or COUNT(argument) inside an expression, names matched without
// regard to case.
struct TfrxAggregateCall {
    bool Sum = true;
    QString Argument;
};

// The expression with every aggregate call replaced by what replace returns for it;
// an aggregate without its closing parenthesis is left as it is.
QString ReplaceAggregateCalls(const QString& expression, const std::function<QString(const TfrxAggregateCall&)>& replace);

} // namespace kastro
