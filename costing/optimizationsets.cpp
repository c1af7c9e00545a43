/*
 * Holds the program-wide optimiser set and a pointer to the set in force, which starts at the
 * program-wide one.
 */
#include "costing/optimizationsets.h"

#include "foundation/settings.h"

namespace kastro {

namespace {
constexpr int32_t kDefaultTimeLimit = 5;
constexpr int32_t kProgramWideMargin = 10;
constexpr int kWhite = 0xFFFFFF;
constexpr int kLabelPoints = 10;
constexpr int kHatchPixels = 6;

TOptimizationSetup programWide = ProgramWideDefaultSetup();
const TOptimizationSetup* current = &programWide;
} // namespace

TOptimizationSetup ProgramWideDefaultSetup()
{
    TOptimizationSetup r;
    r.Obrubx = r.Obruby = r.ObrubW = r.ObrubH = kProgramWideMargin;
    r.Active = true;
    return r;
}

void SetOptimizerSettingsDefaults(TKastroSettings& s)
{
    CopySetupToSettings(ProgramWideDefaultSetup(), s);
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
    // Assigned in place, so a current pointer to this object stays valid and sees the new values
    // at once.
    programWide = WConfig ? TOptimizationSetup::CreateInitialized(*WConfig) : ProgramWideDefaultSetup();
}

const TOptimizationSetup& CurrentSetup()
{
    return *current;
}

void SetCurrentSetup(const TOptimizationSetup* setup)
{
    // Only the address is kept, so a material's set must outlive its time as the current one.
    current = setup ? setup : &programWide;
}

int32_t EffectiveTimeLimit(const TOptimizationSetup& setup)
{
    // A limit of 0 or -1 gives 5 seconds, while 30 stays 30.
    return setup.MaxAllowedTime > 0 ? setup.MaxAllowedTime : kDefaultTimeLimit;
}

} // namespace kastro
