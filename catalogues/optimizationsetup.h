#pragma once
// The parameters that steer the cutting optimiser. Every material carries its own set,
// which applies when it is active, and keeps it in its file as an "<OPTSET>" block; the
// optimiser's program-wide and current sets are built from the same record.

#include <cstdint>

namespace kastro {

class StringList;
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
    // The set of the settings' optimiser fields; active.
    static TOptimizationSetup CreateInitialized(const TKastroSettings& settings);

    // The ten numbers are equal; Active is not compared.
    bool Equals(const TOptimizationSetup* other) const;

    // Appends the block: "<OPTSET>", one NAME=value line per field, "<OPTSET/>".
    void WriteToStringList(StringList& lines) const;
    // Sets each field named by a NAME=value line (names exact, ACT also "True" or
    // "False"); other lines, and values that are no whole number, change nothing.
    void ReadFromStringList(const StringList& lines);
};

// The ten numbers into the settings' optimiser fields, the way CreateInitialized
// takes them out.
void CopySetupToSettings(const TOptimizationSetup& setup, TKastroSettings& settings);

} // namespace kastro
