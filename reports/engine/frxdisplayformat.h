#pragma once
// How field and expression values become text: plainly, or through a text object's
// display format. Numbers use "." as decimal and "," as thousands separator
// whatever the locale.

#include "reports/engine/frxtemplate.h"

#include <QVariant>

namespace kastro {

// A date-time as the script language counts it: days since 30 December 1899, the
// time of day as the fraction.
double FrxDateTimeNumber(const QVariant& value);

// Whole numbers without decimals, other numbers with up to 15 significant digits,
// Booleans as "True" and "False", Null as the empty text.
QString FrxValueText(const QVariant& value);

// The value through a number mask ("#,##0.00") or a date mask ("dd.mm.yyyy"); a
// value of another kind, or an empty mask, as FrxValueText writes it.
QString FrxFormatValue(const QVariant& value, const QString& mask, TfrxFormatKind kind);

} // namespace kastro
