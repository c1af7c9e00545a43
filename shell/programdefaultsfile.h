#pragma once
// The program defaults text file ("Default.kpo" in the program folder and other
// .KPO files): KEY=value lines in the Windows-1250 code page, CR LF, DEFVER first.
// Binary .set files of older versions are read by LoadLegacyDefaults.

#include "foundation/defaultdata.h"
#include "foundation/outlineinfo.h"

#include <functional>
#include <string>
#include <vector>

namespace kastro {

// What loading the defaults touches outside the record. An empty member means
// that part of the program is not there: its step is skipped.
struct DefaultsLinks {
    // The material catalogue's id of a material name.
    MaterialIdLookup materialIdFromName;
    // The hardware definitions per board: the older per-type files and the
    // definitions file (relative to the System folder; empty: the per-type files).
    std::function<void(const std::vector<std::string>& perTypeFiles, const std::string& definitionsFile)>
        loadHardwareDefinitions;
    // The program-wide decimal count.
    std::function<void(int decimals)> setProgramDecimals;

    // The hardware definitions from the first five older files and the definitions file.
    void LoadHardware(const TpotFiles& potFileNames, const std::string& definitionsFile) const;
};

struct DefaultsLoadResult {
    bool ok = true;
    std::string file;    // the file that was read
    int line = 0;        // 1-based line of the value that stopped the load
    std::string key;     // its key
    std::string message; // what went wrong
    std::string savedAs; // the .KPO file written after reading a .set file
};

// "file, line n, key K: reason" for the log and the user.
std::string DescribeDefaultsError(const DefaultsLoadResult& result);

// The lines the writer writes, in order (UTF-8).
std::vector<std::string> DefaultsFileLines(const Tdefaultdata& data, const TOutlineInfo& outline);

// Applies KEY=value lines to the record as the reader does: each line takes the
// value of the first line whose name matches its own ignoring letter case; the
// name must match a key exactly; unknown names are ignored. A value that does not
// convert stops at that line (the lines before it stay applied).
DefaultsLoadResult ApplyDefaultsLines(const std::vector<std::string>& lines, Tdefaultdata& data,
                                      TOutlineInfo& outline, const DefaultsLinks& links);

// The file of that name, found without regard to letter case in its folder, so
// "Default.kpo" loads and saves an existing "Default.KPO" under the name it has.
std::string ResolveDefaultsFileName(const std::string& fileName);

// Writes the whole record, replacing the file. Returns the path written, or an
// empty text when the file cannot be written.
std::string SaveDefaults(const std::string& fileName, const Tdefaultdata& data, const TOutlineInfo& outline);

// Factory values first, then the file. A ".set" name, or a text file that does not
// exist, goes to the binary reader (LoadLegacyDefaults) with the ".set" name.
DefaultsLoadResult LoadDefaults(const std::string& fileName, Tdefaultdata& data, TOutlineInfo& outline,
                                const DefaultsLinks& links = {});

} // namespace kastro
