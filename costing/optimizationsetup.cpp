/*
 * Moves the optimiser's numbers between the settings and its parameter sets, and keeps track of
 * the set in force. One table pairs the fields, and copying in, copying out and comparing all loop
 * over it, so the three cannot disagree about which numbers belong to a set. Active stays outside
 * the table and is set by hand.
 */
#include "costing/optimizationsetup.h"

#include "foundation/settings.h"

#include <algorithm>
#include <iterator>

namespace kastro {

namespace {
constexpr int32_t kDefaultTimeLimit = 5;
constexpr int32_t kProgramWideMargin = 10;
constexpr int kWhite = 0xFFFFFF;
constexpr int kLabelPoints = 10;
constexpr int kHatchPixels = 6;

// Each number of the set (all ten: Active is not among them) and the settings field it comes from.
struct SettingsLink {
    // Pointers to members name a field without an object; each loop applies them to the set and
    // settings at hand.
    int32_t TOptimizationSetup::*setup;
    int TKastroSettings::*settings;
};
// A number left out of this table would be neither read from the settings, nor written to them,
// nor compared by Equals.
constexpr SettingsLink kSettingsLinks[] = {
    {&TOptimizationSetup::tryNum, &TKastroSettings::OptTryCnt},
    {&TOptimizationSetup::sortType, &TKastroSettings::OptMetoda},
    {&TOptimizationSetup::Iskoristivost, &TKastroSettings::OptIskoristenje},
    {&TOptimizationSetup::HStripCount, &TKastroSettings::OptHstripcnt},
    {&TOptimizationSetup::VStripCount, &TKastroSettings::OptVstripcnt},
    {&TOptimizationSetup::MaxAllowedTime, &TKastroSettings::OptVrijeme},
    {&TOptimizationSetup::Obrubx, &TKastroSettings::PilaRubSir},
    {&TOptimizationSetup::Obruby, &TKastroSettings::PilaRubVis},
    {&TOptimizationSetup::ObrubW, &TKastroSettings::PilaRubW},
    {&TOptimizationSetup::ObrubH, &TKastroSettings::PilaRubH},
};

TOptimizationSetup programWide = ProgramWideDefaultSetup();
const TOptimizationSetup* current = &programWide;
} // namespace

TOptimizationSetup TOptimizationSetup::Create()
{
    return TOptimizationSetup{};
}

TOptimizationSetup TOptimizationSetup::CreateInitialized(const TKastroSettings& s)
{
    TOptimizationSetup r;
    for (const SettingsLink& link : kSettingsLinks)
        r.*link.setup = s.*link.settings;
    // The settings have no field for this in the table, and a new set starts inactive.
    r.Active = true;
    return r;
}

bool TOptimizationSetup::Equals(const TOptimizationSetup* o) const
{
    // The null test comes first, so comparing with no set gives false and o is never dereferenced.
    return o && std::all_of(std::begin(kSettingsLinks), std::end(kSettingsLinks),
                            [&](const SettingsLink& link) { return this->*link.setup == o->*link.setup; });
}

TOptimizationSetup ProgramWideDefaultSetup()
{
    TOptimizationSetup r;
    r.Obrubx = r.Obruby = r.ObrubW = r.ObrubH = kProgramWideMargin;
    r.Active = true;
    return r;
}

void SetOptimizerSettingsDefaults(TKastroSettings& s)
{
    const TOptimizationSetup d = ProgramWideDefaultSetup();
    // The reverse of CreateInitialized: the margins of 10 written here come back as 10 when the
    // set is next rebuilt from unchanged settings.
    for (const SettingsLink& link : kSettingsLinks)
        s.*link.settings = d.*link.setup;
    s.PodlogaIspisaOptimizacije = kWhite;
    s.VelicinaFontaIspisaOptimizacije = kLabelPoints;
    s.OptBrushSize = kHatchPixels;
}

TOptimizationSetup& ProgramWideSetup()
{
    return programWide;
}

void RebuildProgramWideSetup()
{
    // Overwrites the object instead of replacing it, so references from ProgramWideSetup and the
    // current pointer remain valid.
    programWide = WConfig ? TOptimizationSetup::CreateInitialized(*WConfig) : ProgramWideDefaultSetup();
}

const TOptimizationSetup& CurrentSetup()
{
    return *current;
}

void SetCurrentSetup(const TOptimizationSetup* setup)
{
    // Null falls back to the program-wide set, which keeps the dereference in CurrentSetup valid.
    current = setup ? setup : &programWide;
}

int32_t EffectiveTimeLimit(const TOptimizationSetup& setup)
{
    return setup.MaxAllowedTime > 0 ? setup.MaxAllowedTime : kDefaultTimeLimit;
}

} // namespace kastro
