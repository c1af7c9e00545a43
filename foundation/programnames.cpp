/*
 * Makes the name of a CNC program in one of several ways, chosen by a setting in the program
 * defaults each time GenerateName is called. The changing part comes from random digits behind
 * initials, from a counter owned by the caller, or from the local clock. The counted and timed
 * forms can also stand behind the project's work-order number, in which case the prefix uses up
 * part of the requested length.
 */
#include "foundation/programnames.h"

#include "foundation/defaultdata.h"
#include "foundation/projectinfo.h"
#include "foundation/utf8.h"

#include <chrono>
#include <ctime>
#include <random>

namespace kastro {

namespace {

std::string PadLeft(std::string text, int length)
{
    // Compared as int because length can be negative here, when the prefix alone is longer than
    // the name asked for; the text is then returned uncut.
    if (static_cast<int>(text.size()) < length)
        text.insert(0, length - text.size(), '0');
    return text;
}

// The first character of a UTF-8 name, whole.
std::string FirstCharacter(const std::string& name)
{
    if (name.empty())
        return {};
    size_t end = 0;
    char32_t cp = 0;
    DecodeUtf8(name, end, cp);
    return name.substr(0, end);
}

std::string RandomName(const TProgramNameSource& source)
{
    std::string name;
    if (!source.HasParent) {
        name = "AA";
    } else {
        // An empty name adds no letter, which leaves the result shorter.
        name += FirstCharacter(source.ParentName);
        name += FirstCharacter(source.OwnName);
    }
    static std::mt19937 generator;
    generator.seed(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<int> digit(0, 8);
    for (int i = 0; i < 10; ++i)
        name += static_cast<char>('0' + digit(generator));
    return name;
}

// Day number counted from 2 September 2003 followed by the milliseconds since
// midnight, both of the local time now.
std::string TimeStampText()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const auto day = year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    const auto base = year_month_day{year{2003}, September, std::chrono::day{2}};
    const long long days = (sys_days{day} - sys_days{base}).count();
    // 01:02:03.004 gives (62 * 60 + 3) * 1000 + 4 = 3723004; on 3 September 2003 the whole text is
    // 13723004.
    const long long msOfDay = ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
    return std::to_string(days) + std::to_string(msOfDay);
}

std::string WorkOrderPrefix()
{
    const std::string number = ProjectWorkOrderNumber();
    return number.empty() ? "RNBR" : number;
}

} // namespace

std::string GenerateName(const TProgramNameSource& source, int& counter, int length)
{
    switch (ProgramDefaults.DefProjekt.GeneriranjeCnCPrograma) {
    case 0:
        return RandomName(source);
    case 1:
        return PadLeft(std::to_string(++counter), length);
    case 2: {
        const std::string prefix = WorkOrderPrefix();
        // With no order number, length 8 and counter 6, the counter becomes 7 and is padded to 8 -
        // 4 digits: RNBR0007.
        return prefix + PadLeft(std::to_string(++counter), length - static_cast<int>(prefix.size()));
    }
    case 3:
        return PadLeft(TimeStampText(), length);
    case 4: {
        const std::string prefix = WorkOrderPrefix();
        return prefix + PadLeft(TimeStampText(), length - static_cast<int>(prefix.size()));
    }
    default:
        return {};
    }
}

} // namespace kastro
