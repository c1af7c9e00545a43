/*
 * Converts a slider's double to display text and back according to its value type. Dates and times
 * use the short formats of the default locale, while numbers keep a fixed comma and point whatever
 * the locale. Dates are day counts converted through milliseconds from one shared day zero, and
 * addresses are packed as base-256 digits. Text that cannot be read gives the caller's fallback.
 */
#include "shell/ui/slidervaluetext.h"

#include "foundation/numtext.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdint>

namespace kastro {
namespace {

const QDateTime& DayZero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

QDateTime ToDateTime(TDValue value)
{
    // A day has 86400000 ms, so 0.5 becomes 43200000 ms, noon of day zero. Rounding instead of
    // truncating keeps a time stored as a fraction from coming back a millisecond short.
    const qint64 ms = std::llround(value * 86400000.0);
    return DayZero().addMSecs(ms);
}

TDValue FromDateTime(const QDateTime& when)
{
    return DayZero().msecsTo(when) / 86400000.0;
}

QString GroupThousands(const QString& fixed)
{
    const qsizetype point = fixed.indexOf('.');
    const qsizetype intEnd = point < 0 ? fixed.size() : point;
    const qsizetype intStart = fixed.startsWith('-') ? 1 : 0;
    QString out = fixed;
    // Working from the right keeps the positions still to be visited valid. "-1234567.89" gets
    // commas at 5 and then 2, giving "-1,234,567.89"; the strict comparison keeps "-123" from
    // becoming "-,123".
    for (qsizetype i = intEnd - 3; i > intStart; i -= 3)
        out.insert(i, ',');
    return out;
}

QString IpToStr(TDValue value)
{
    const double rounded = std::round(value);
    const uint32_t bits = rounded < 0 ? 0 : static_cast<uint32_t>(static_cast<uint64_t>(rounded) & 0xFFFFFFFFu);
    QStringList groups;
    for (int shift = 24; shift >= 0; shift -= 8)
        groups << QString("%1").arg((bits >> shift) & 0xFF, 3, 10, QChar('0'));
    return groups.join('.');
}

bool StrToIp(const QString& text, TDValue& value)
{
    const QStringList groups = text.split('.');
    if (groups.size() != 4)
        return false;
    double packed = 0;
    for (const QString& group : groups) {
        bool ok = false;
        // toInt reads base 10, so the zero-padded groups written by IpToStr are read back as plain
        // decimals.
        const int byte = group.trimmed().toInt(&ok);
        if (!ok || byte < 0 || byte > 255)
            return false;
        packed = packed * 256 + byte;
    }
    value = packed;
    return true;
}

// The separators of a date or time format: what is neither a letter nor a blank.
QString FormatSeparators(const QString& format)
{
    QString separators;
    for (const QChar c : format)
        if (!c.isLetterOrNumber() && !c.isSpace() && c != '\'' && !separators.contains(c))
            separators += c;
    return separators;
}

} // namespace

QString ValueToStr(TDValue value, TDValueType type, int decimals)
{
    const QLocale locale;
    switch (type) {
    case vtFloat:
        return GroupThousands(QString::fromStdString(FloatToFixed(value, decimals)));
    case vtIpAddress:
        return IpToStr(value);
    case vtDate:
        return locale.toString(ToDateTime(value).date(), QLocale::ShortFormat);
    case vtTime:
        return locale.toString(ToDateTime(value).time(), QLocale::ShortFormat);
    case vtDateTime:
        return locale.toString(ToDateTime(value), QLocale::ShortFormat);
    }
    return {};
}

TDValue StrToValueDef(const QString& text, TDValue fallback, TDValueType type)
{
    const QLocale locale;
    TDValue value = fallback;
    switch (type) {
    case vtFloat: // the shown text groups thousands with ","
        return TextToFloatDef(QString(text).remove(',').toStdString(), fallback);
    case vtIpAddress:
        return StrToIp(text, value) ? value : fallback;
    case vtDate: {
        const QDate date = locale.toDate(text.trimmed(), QLocale::ShortFormat);
        return date.isValid() ? FromDateTime(QDateTime(date, QTime(0, 0))) : fallback;
    }
    case vtTime: {
        const QTime time = locale.toTime(text.trimmed(), QLocale::ShortFormat);
        // A time is only the fraction of a day, without day zero: 06:00 is 21600000 ms, or 0.25.
        return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : fallback;
    }
    case vtDateTime: {
        const QDateTime when = locale.toDateTime(text.trimmed(), QLocale::ShortFormat);
        return when.isValid() ? FromDateTime(when) : fallback;
    }
    }
    return fallback;
}

QString ExtraValueChars(TDValueType type)
{
    const QLocale locale;
    const QString dateSeparators = FormatSeparators(locale.dateFormat(QLocale::ShortFormat));
    // FormatSeparators drops letters and blanks, so the AM/PM letters and the blank before them
    // are added by hand.
    const QString timeChars = " AMPamp" + FormatSeparators(locale.timeFormat(QLocale::ShortFormat));
    switch (type) {
    case vtFloat:
        return "-.";
    case vtIpAddress:
        return ".";
    case vtDate:
        return dateSeparators;
    case vtTime:
        return timeChars;
    case vtDateTime:
        return timeChars + dateSeparators;
    }
    return {};
}

} // namespace kastro
