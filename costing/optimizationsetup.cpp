#include "costing/optimizationsetup.h"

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

TOptimizationSetup TOptimizationSetup::Create()
{
    return TOptimizationSetup{};
}

TOptimizationSetup TOptimizationSetup::CreateInitialized(const TKastroSettings& s)
{
    TOptimizationSetup r;
    r.tryNum = s.OptTryCnt;
    r.sortType = s.OptMetoda;
    r.Iskoristivost = s.OptIskoristenje;
    r.HStripCount = s.OptHstripcnt;
    r.VStripCount = s.OptVstripcnt;
    r.MaxAllowedTime = s.OptVrijeme;
    r.Obrubx = s.PilaRubSir;
    r.Obruby = s.PilaRubVis;
    r.ObrubW = s.PilaRubW;
    r.ObrubH = s.PilaRubH;
    r.Active = true;
    return r;
}

bool TOptimizationSetup::Equals(const TOptimizationSetup* o) const
{
    return o && tryNum == o->tryNum && sortType == o->sortType && Iskoristivost == o->Iskoristivost &&
           HStripCount == o->HStripCount && VStripCount == o->VStripCount && MaxAllowedTime == o->MaxAllowedTime &&
           Obrubx == o->Obrubx && Obruby == o->Obruby && ObrubW == o->ObrubW && ObrubH == o->ObrubH;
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
    s.OptTryCnt = d.tryNum;
    s.OptMetoda = d.sortType;
    s.OptIskoristenje = d.Iskoristivost;
    s.OptHstripcnt = d.HStripCount;
    s.OptVstripcnt = d.VStripCount;
    s.OptVrijeme = d.MaxAllowedTime;
    s.PilaRubSir = d.Obrubx;
    s.PilaRubVis = d.Obruby;
    s.PilaRubW = d.ObrubW;
    s.PilaRubH = d.ObrubH;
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
    programWide = WConfig ? TOptimizationSetup::CreateInitialized(*WConfig) : ProgramWideDefaultSetup();
}

const TOptimizationSetup& CurrentSetup()
{
    return *current;
}

void SetCurrentSetup(const TOptimizationSetup* setup)
{
    current = setup ? setup : &programWide;
}

int32_t EffectiveTimeLimit(const TOptimizationSetup& setup)
{
    return setup.MaxAllowedTime > 0 ? setup.MaxAllowedTime : kDefaultTimeLimit;
}

} // namespace kastro
