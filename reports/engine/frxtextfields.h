#pragma once
// The bracketed fields of a text object: [TABLE."FIELD"] takes the field of the
// table's current row, [Page#] the page number and [TotalPages#] the page count.
// Any other bracketed text is an expression.

#include <QString>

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

// The fields in order. An opening bracket without a closing one is plain text.
std::vector<TfrxTextField> ParseTextFields(const QString& text);

} // namespace kastro
