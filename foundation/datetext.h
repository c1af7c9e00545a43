#pragma once
// Dates as the program stores and shows them: stored as whole days since 30 December
// 1899 (the fraction is the time of day), shown in the short date form "dd.mm.yyyy".

#include <stdexcept>
#include <string>
#include <string_view>

namespace kastro {

// A text that is no valid date in the short form.
class DateConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// True for days within the years 1 to 9999, the dates the short form can show.
bool IsValidDate(double days);
// The date part of days in the short form; days must be a valid date.
std::string DateToText(double days);
// Day and month of one or two digits, a four-digit year, "." between them; blanks
// around the text are ignored. Throws DateConvertError for anything else or a day
// the calendar does not have.
double TextToDate(std::string_view text);

// The short form in the letters of Qt's date formats, for the windows' date fields
// (Qt's own default follows its locale, which the program keeps at "C" for numbers).
inline constexpr const char* kShortDateDisplayFormat = "dd.MM.yyyy";

// The local date and time now, and today's date alone.
double NowAsDate();
double TodayAsDate();

} // namespace kastro
