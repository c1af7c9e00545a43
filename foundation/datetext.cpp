/*
 * Converts between day counts and calendar dates with the chrono calendar types, all measured from
 * one shared day zero. Parsing walks the trimmed text through a single position that each step
 * advances, and judges the result only at the end. The clock functions build the same kind of
 * number from local time.
 */
#include "foundation/datetext.h"

#include "foundation/textcase.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace kastro {
namespace {

using namespace std::chrono;

// Day 0, so 1 January 1900 is day 2.
constexpr sys_days kDayZero = sys_days{year{1899} / December / 30};

// Reads 1 to maxDigits digits at pos; -1 when there is no digit.
int ReadNumber(std::string_view text, size_t& pos, size_t maxDigits)
{
    int value = 0;
    size_t digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos++] - '0');
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

} // namespace

bool IsValidDate(double days)
{
    constexpr double first = (sys_days{year{1} / January / 1} - kDayZero).count();
    // Exclusive, so that any time of day on 31.12.9999 still counts; NaN fails the comparisons and
    // is invalid.
    constexpr double afterLast = (sys_days{year{10000} / January / 1} - kDayZero).count();
    return days >= first && days < afterLast;
}

std::string DateToText(double days)
{
    // Rounding down keeps times before day zero on their own date: -0.25 becomes day -1,
    // 29.12.1899.
    const year_month_day ymd{kDayZero + std::chrono::days{static_cast<long>(std::floor(days))}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return text;
}

double TextToDate(std::string_view text)
{
    const std::string trimmed = TrimBlanks(text);
    size_t pos = 0;
    const int d = ReadNumber(trimmed, pos, 2);
    const bool dot1 = pos < trimmed.size() && trimmed[pos++] == '.';
    const int m = ReadNumber(trimmed, pos, 2);
    const bool dot2 = pos < trimmed.size() && trimmed[pos++] == '.';
    const int y = ReadNumber(trimmed, pos, 4);
    // A missing number arrives here as -1 and is refused below before the date is used; ok() turns
    // down days such as 31.02.2023.
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (d < 0 || m < 0 || y < 0 || !dot1 || !dot2 || pos != trimmed.size() || !ymd.ok())
        throw DateConvertError("'" + std::string(text) + "' is not a valid date");
    return static_cast<double>((sys_days{ymd} - kDayZero).count());
}

double NowAsDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const year_month_day ymd{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                             day{static_cast<unsigned>(local.tm_mday)}};
    // Noon gives 43200 seconds, which adds 0.5 to the day.
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return static_cast<double>((sys_days{ymd} - kDayZero).count()) + seconds / 86400.0;
}

double TodayAsDate()
{
    return std::floor(NowAsDate());
}

} // namespace kastro
