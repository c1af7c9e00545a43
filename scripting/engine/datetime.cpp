/*
 * Converts between calendar fields, text and a day number held in a double, whose whole part
 * counts days and whose fraction is the time of day. The encoders check ranges and report failure
 * by returning false, while the decoders take the number as it comes. FormatDateTime decodes the
 * value once, then walks the format and calls itself with a fixed format for compound codes such
 * as c and t. TryStrToDate goes the other way and leaves the range checks to TryEncodeDate. No
 * state is kept between calls.
 */
#include "scripting/engine/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace kastro::script {
namespace {

// 1 January of year 1 counts as day 1 here. TryEncodeDate(1899, 12, 30) reaches 693230 for the
// earlier years plus 364 within the year, so the subtraction gives 0.
constexpr int kDaysTo1899 = 693594; // days from 1 January of year 1 to 30 December 1899
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March", "April", "May", "June", "July", "August",
                                   "September", "October", "November", "December"};

// The month indexes the table unchecked and must be 1 to 12; TryEncodeDate tests it earlier in the
// same condition that calls this.
int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::string Pad(int v, int width)
{
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < width)
        s.insert(s.begin(), '0');
    return s;
}

} // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

bool TryEncodeDate(int year, int month, int day, double& out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    long days = day;
    for (int m = 1; m < month; ++m)
        days += DaysInMonth(year, m);
    const long y = year - 1;
    // Whole years before this one, with leap days by the Gregorian rule. For 1 January 1900, y is
    // 1899: 693135 + 474 - 18 + 4 is 693595, the day adds 1, and taking off 693594 leaves 2.
    days += y * 365 + y / 4 - y / 100 + y / 400;
    out = static_cast<double>(days - kDaysTo1899);
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, double& out)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // The checks keep the sum at 86399999 or less, so the result stays below 1 and can be added to
    // a date. 18:00 gives 64800000 / 86400000 = 0.75.
    out = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
    return true;
}

void DecodeDate(double dt, int& year, int& month, int& day)
{
    long days = static_cast<long>(std::floor(dt)) + kDaysTo1899 - 1; // days since 1 January of year 1, 0-based
    long y400 = days / 146097;
    days %= 146097;
    // The last day of a 400-year cycle would divide to 4, so it is held at 3, as is the year
    // within four years below. For 31 December 2000 the rest is 146096: 3 centuries, 24 groups of
    // four years and 3 years leave day 365 of year 1600 + 300 + 96 + 3 + 1.
    long y100 = std::min(days / 36524, 3L);
    days -= y100 * 36524;
    const long y4 = days / 1461;
    days %= 1461;
    const long y1 = std::min(days / 365, 3L);
    days -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    month = 1;
    while (days >= DaysInMonth(year, month)) {
        days -= DaysInMonth(year, month);
        ++month;
    }
    day = static_cast<int>(days) + 1;
}

void DecodeTime(double dt, int& hour, int& minute, int& second, int& msec)
{
    long long ms = std::llround(std::fabs(dt - std::trunc(dt)) * 86400000.0);
    // A fraction just under a full day can round up to 24:00. It is held at 23:59:59.999, because
    // the date is decoded separately and would not move on.
    if (ms >= 86400000)
        ms = 86399999;
    hour = static_cast<int>(ms / 3600000);
    minute = static_cast<int>(ms / 60000 % 60);
    second = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(double dt)
{
    const long days = static_cast<long>(std::floor(dt));
    // Adding 7 lifts a negative remainder back into range. Day 0 gives -1, then 6, then 7, which
    // is Saturday; day 1 gives 1, Sunday.
    return static_cast<int>(((days - 1) % 7 + 7) % 7) + 1;
}

double NowDateTime()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    // 25569 is 1 January 1970, where the system clock's count starts, so the result is in UTC.
    return 25569.0 + static_cast<double>(ms) / 86400000.0;
}

std::string FormatDateTime(const std::string& format, double dt)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, minute, second, msec);
    // Looked for in the whole format up front, because the marker usually stands after the hour it
    // turns into 12-hour form.
    const bool ampm = format.find("am/pm") != std::string::npos || format.find("AM/PM") != std::string::npos
        || format.find("a/p") != std::string::npos;
    std::string out;
    auto count = [&](std::size_t k, char c) {
        std::size_t n = 0;
        while (k + n < format.size() && std::tolower(static_cast<unsigned char>(format[k + n])) == c)
            ++n;
        return n;
    };
    // Makes a following m or mm mean minutes. In "hh:mm" the hour sets it, the colon leaves it
    // alone, and mm prints the minute and then clears it.
    bool lastWasHour = false;
    for (std::size_t k = 0; k < format.size();) {
        const char c = format[k];
        const char lc = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"' || c == '\'') {
            // A quote without a partner takes the rest of the format as literal text.
            const std::size_t end = format.find(c, k + 1);
            out += format.substr(k + 1, end == std::string::npos ? std::string::npos : end - k - 1);
            k = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        if (format.compare(k, 5, "am/pm") == 0 || format.compare(k, 5, "AM/PM") == 0) {
            const bool upper = c == 'A';
            out += hour < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
            k += 5;
            continue;
        }
        if (format.compare(k, 3, "a/p") == 0) {
            out += hour < 12 ? "a" : "p";
            k += 3;
            continue;
        }
        const std::size_t n = count(k, lc);
        switch (lc) {
        case 'y':
            out += n <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
            k += n;
            break;
        case 'm':
            if (lastWasHour && n <= 2) {
                out += n == 1 ? std::to_string(minute) : Pad(minute, 2);
            } else if (n >= 4) {
                out += kLongMonths[month - 1];
            } else if (n == 3) {
                out += kShortMonths[month - 1];
            } else {
                out += n == 1 ? std::to_string(month) : Pad(month, 2);
            }
            k += n;
            break;
        case 'd':
            if (n >= 6) { out += FormatDateTime("dddddd", dt); }
            else if (n == 5) { out += FormatDateTime("d-m-yy", dt); }
            else if (n == 4) { out += kLongDays[DayOfWeek(dt) - 1]; }
            else if (n == 3) { out += kShortDays[DayOfWeek(dt) - 1]; }
            else { out += n == 1 ? std::to_string(day) : Pad(day, 2); }
            k += n;
            break;
        case 'h': {
            int h = hour;
            if (ampm) { h %= 12; if (h == 0) h = 12; }
            out += n == 1 ? std::to_string(h) : Pad(h, 2);
            k += n;
            lastWasHour = true;
            continue;
        }
        case 'n': out += n == 1 ? std::to_string(minute) : Pad(minute, 2); k += n; break;
        case 's': out += n == 1 ? std::to_string(second) : Pad(second, 2); k += n; break;
        case 'z': out += n >= 3 ? Pad(msec, 3) : std::to_string(msec); k += n; break;
        case 'c':
            out += FormatDateTime("d-m-yy", dt);
            if (dt != std::trunc(dt))
                out += " " + FormatDateTime("hh:nn:ss", dt);
            k += 1;
            break;
        case 't':
            out += FormatDateTime(n >= 2 ? "hh:nn:ss" : "hh:nn", dt);
            k += n;
            break;
        case '/': out += '-'; ++k; break;
        case ':': out += ':'; ++k; break;
        default: out += c; ++k; break;
        }
        if (lc != ' ' && lc != ':')
            lastWasHour = false;
    }
    return out;
}

// Reads day, month and an optional year, in that order, with at most one separator after each
// number and spaces allowed before it.
bool TryStrToDate(const std::string& text, double& out)
{
    int parts[3] = {0, 0, 0};
    int n = 0;
    std::size_t k = 0;
    while (k < text.size() && n < 3) {
        while (k < text.size() && text[k] == ' ')
            ++k;
        std::size_t start = k;
        while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])))
            ++k;
        if (k == start)
            return false;
        parts[n++] = std::atoi(text.substr(start, k - start).c_str());
        if (k < text.size() && (text[k] == '-' || text[k] == '/' || text[k] == '.'))
            ++k;
    }
    if (n < 2)
        return false;
    int year = n == 3 ? parts[2] : 0;
    if (n < 3) {
        int y, m, d;
        DecodeDate(NowDateTime(), y, m, d);
        year = y;
    } else if (year < 100) {
        // Two-digit years split at 50: 49 becomes 2049 and 50 becomes 1950.
        year += year < 50 ? 2000 : 1900;
    }
    return TryEncodeDate(year, parts[1], parts[0], out) && k == text.size();
}

} // namespace kastro::script
