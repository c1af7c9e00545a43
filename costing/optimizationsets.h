#pragma once
// The optimiser's program-wide set, rebuilt from the settings at the start of every
// run, and the current set it reads: a material's own set or the program-wide one.

#include "catalogues/optimizationsetup.h"

#include <cstdint>

namespace kastro {

class TKastroSettings;

// The program-wide set as it stands before any run: 5 tries, order 0, target 95,
// strips of 3, 5 s, margins 10, active.
TOptimizationSetup ProgramWideDefaultSetup();

// Puts the program-wide values into the settings' optimiser fields, which the settings
// file does not hold, and readable values into the print-out fields (white parts, 10-point
// labels, 6-pixel hatching); the start-up calls it once after reading the settings.
void SetOptimizerSettingsDefaults(TKastroSettings& settings);

// The program-wide set, rebuilt from the settings (or its start values without
// settings) at the start of every run.
TOptimizationSetup& ProgramWideSetup();
void RebuildProgramWideSetup();

// The set the optimiser reads; the driver points it at a material's own set or at the
// program-wide one before each material. Never null.
const TOptimizationSetup& CurrentSetup();
void SetCurrentSetup(const TOptimizationSetup* setup);

// The per-sheet time limit in seconds: a limit of 0 or less means the default 5 s,
// never an unbounded search.
int32_t EffectiveTimeLimit(const TOptimizationSetup& setup);

} // namespace kastro
