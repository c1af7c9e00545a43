#pragma once
// A slider's value as text and back: a number, an IPv4 address packed into the
// value, or a date, time or date-time counted in days from 30 December 1899.

#include <QString>

namespace kastro {

using TDValue = double;
enum TDValueType { vtFloat, vtIpAddress, vtDate, vtTime, vtDateTime };

// Numbers with "," between thousands and "." before the decimals.
QString ValueToStr(TDValue value, TDValueType type, int decimals);
// The text read as the type, or the default when it does not convert.
TDValue StrToValueDef(const QString& text, TDValue fallback, TDValueType type);

// The characters typing may enter for the type, beside backspace, digits and delete.
QString ExtraValueChars(TDValueType type);

} // namespace kastro
