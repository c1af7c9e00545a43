/*
 * Moves the cutting optimiser's parameters between the setup record, the program settings and the
 * NAME=value lines of a material file. One table ties each number's record field to its line name
 * and its settings field. Creation from settings, comparison, writing, reading and copying back
 * loop over that table, so they stay in step when a row is added. The Active flag stands outside
 * it and is handled separately.
 */
#include "catalogues/optimizationsetup.h"

#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

namespace kastro {

namespace {

constexpr const char* kBlockStart = "<OPTSET>";
constexpr const char* kBlockEnd = "<OPTSET/>";
constexpr const char* kActiveName = "ACT";

// Each number of the set (all ten: Active is not among them), its name in material
// files and the settings field it comes from.
struct SetupField {
    int32_t TOptimizationSetup::*setup;
    const char* name;
    int TKastroSettings::*settings;
};
// Lines are written in the order of these rows; reading finds a row by its name, so lines in
// another order are accepted.
constexpr SetupField kSetupFields[] = {
    {&TOptimizationSetup::tryNum, "TRYCNT", &TKastroSettings::OptTryCnt},
    {&TOptimizationSetup::sortType, "SMODE", &TKastroSettings::OptMetoda},
    {&TOptimizationSetup::Iskoristivost, "ISKOR", &TKastroSettings::OptIskoristenje},
    {&TOptimizationSetup::HStripCount, "HSCNT", &TKastroSettings::OptHstripcnt},
    {&TOptimizationSetup::VStripCount, "VSCNT", &TKastroSettings::OptVstripcnt},
    {&TOptimizationSetup::MaxAllowedTime, "TIME", &TKastroSettings::OptVrijeme},
    {&TOptimizationSetup::Obrubx, "OBRX", &TKastroSettings::PilaRubSir},
    {&TOptimizationSetup::Obruby, "OBRZ", &TKastroSettings::PilaRubVis},
    {&TOptimizationSetup::ObrubW, "OBRW", &TKastroSettings::PilaRubW},
    {&TOptimizationSetup::ObrubH, "OBRH", &TKastroSettings::PilaRubH},
};

// Parses into a wider type first, so that 3000000000 is refused by the range check instead of
// being cut to 32 bits. On failure value keeps what it held, which is how a bad line leaves the
// earlier number standing.
bool ReadSetupNumber(const std::string& text, int32_t& value)
{
    long long n = 0;
    if (!TextToInt(text, n) || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(n);
    return true;
}

// "-1" and "0" as written, "True" and "False" (any letter case) as older files have them; any other
// whole number counts as true.
bool ReadSetupFlag(const std::string& text, bool& value)
{
    if (SameTextUtf8(text, "True") || SameTextUtf8(text, "False")) {
        value = SameTextUtf8(text, "True");
        return true;
    }
    int32_t n = 0;
    if (!ReadSetupNumber(text, n))
        return false;
    value = n != 0;
    return true;
}

} // namespace

TOptimizationSetup TOptimizationSetup::Create()
{
    return TOptimizationSetup{};
}

TOptimizationSetup TOptimizationSetup::CreateInitialized(const TKastroSettings& s)
{
    TOptimizationSetup r;
    for (const SetupField& field : kSetupFields)
        r.*field.setup = s.*field.settings;
    // Set by hand, because the table has no row for it and its default is false.
    r.Active = true;
    return r;
}

bool TOptimizationSetup::Equals(const TOptimizationSetup* o) const
{
    // The null test comes first, so comparing with no set gives false.
    return o && std::all_of(std::begin(kSetupFields), std::end(kSetupFields),
                            [&](const SetupField& field) { return this->*field.setup == o->*field.setup; });
}

void TOptimizationSetup::WriteToStringList(StringList& lines) const
{
    lines.Add(kBlockStart);
    for (const SetupField& field : kSetupFields)
        lines.Add(std::string(field.name) + "=" + std::to_string(this->*field.setup));
    lines.Add(std::string(kActiveName) + (Active ? "=-1" : "=0"));
    lines.Add(kBlockEnd);
}

void TOptimizationSetup::ReadFromStringList(const StringList& lines)
{
    // The block markers hold no '=' and are skipped like foreign lines, so reading does not stop
    // at the end marker, and a name met twice takes its last valid value. For example "TIME=12"
    // splits into TIME and 12 and sets MaxAllowedTime to 12, while "TIME=x" changes nothing.
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        if (name == kActiveName) {
            ReadSetupFlag(value, Active);
            continue;
        }
        const auto field = std::find_if(std::begin(kSetupFields), std::end(kSetupFields),
                                        [&](const SetupField& f) { return name == f.name; });
        if (field != std::end(kSetupFields))
            ReadSetupNumber(value, this->*field->setup);
    }
}

void CopySetupToSettings(const TOptimizationSetup& setup, TKastroSettings& settings)
{
    for (const SetupField& field : kSetupFields)
        settings.*field.settings = setup.*field.setup;
}

} // namespace kastro
