#pragma once
// The parameters that steer the cutting optimiser. Every material carries its own set,
// which applies when it is active; one program-wide set is rebuilt from the settings at
// the start of every run, and the optimiser reads whichever set the driver made current.

#include <cstdint>

namespace kastro {

class TKastroSettings;

struct TOptimizationSetup {
    int32_t tryNum = 5;          // variants tried per cell
    int32_t sortType = 0;        // part order: 0 by area, 1 by width
    int32_t Iskoristivost = 95;  // target use of a cell in percent
    int32_t HStripCount = 3;     // most parts side by side in one strip (strips only above 1)
    int32_t VStripCount = 3;     // most parts one below the other in one strip
    int32_t MaxAllowedTime = 5;  // seconds per sheet
    int32_t Obrubx = 0;          // trim margins in whole millimetres: left,
    int32_t Obruby = 0;          // top (the sheet's y origin),
    int32_t ObrubW = 0;          // right
    int32_t ObrubH = 0;          // and bottom
    bool Active = false;         // a material's own set applies

    // The defaults of a material's own set.
    static TOptimizationSetup Create();
    // The program-wide set from the settings' optimiser fields; active.
    static TOptimizationSetup CreateInitialized(const TKastroSettings& settings);

    // The ten numbers are equal; Active is not compared.
    bool Equals(const TOptimizationSetup* other) const;
};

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
