/*
 * Turns a value into report text in two stages: a mask is applied if its kind suits the value, and
 * whatever remains falls back to the plain text form. Dates pass through the script language's day
 * number on the way to their mask.
 */
#include "reports/engine/frxdisplayformat.h"

#include "foundation/numformat.h"
#include "scripting/engine/datetime.h"

#include <QDateTime>

namespace kastro {

namespace {

bool FrxIsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool FrxIsDateTime(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate;
}

} // namespace

// 1 January 1900 at 18:00 gives 2.75: two days after the origin plus three quarters of a day.
// Values that are not dates are taken as numbers already.
double FrxDateTimeNumber(const QVariant& value)
{
    if (!FrxIsDateTime(value))
        return value.toDouble();
    const QDateTime time = value.toDateTime();
    static const QDate origin(1899, 12, 30);
    return double(origin.daysTo(time.date())) + time.time().msecsSinceStartOfDay() / 86400000.0;
}

QString FrxValueText(const QVariant& value)
{
    // Tested first, so that a null number gives no text instead of "0".
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::fromStdString(FloatGeneral(value.toDouble(), 15));
    return value.toString();
}

QString FrxFormatValue(const QVariant& value, const QString& mask, TfrxFormatKind kind)
{
    if (mask.isEmpty())
        return FrxValueText(value);
    // A plain number is accepted as a day count, so 2.75 can go through a date mask too.
    if (kind == TfrxFormatKind::DateTime && (FrxIsDateTime(value) || FrxIsNumber(value)))
        return QString::fromStdString(script::FormatDateTime(mask.toStdString(), FrxDateTimeNumber(value)));
    bool number = FrxIsNumber(value);
    double x = value.toDouble();
    // A number the table keeps as text is formatted too.
    if (!number && value.typeId() == QMetaType::QString)
        x = value.toString().toDouble(&number);
    // Text such as "12 mm" does not convert, leaves number false and is written unchanged.
    if (kind == TfrxFormatKind::Numeric && number)
        return QString::fromStdString(FormatFloatMask(mask.toStdString(), x));
    return FrxValueText(value);
}

} // namespace kastro
