#pragma once
// Export setups ("<name>.exp" in the export folder) and the program-wide active one:
// column order, delimiters and widths, plus the export folder, file name and extension.

#include "reports/exportsetup.h"

#include <string>
#include <vector>

namespace kastro {

struct TExportSetups {
    std::string activeName = "Default";
    TExportLayout active;   // order and delimiters in use; widths by grid column
    TExportLayout working;  // what the setup window edits
    std::string workingName;
    std::string folder, fileName, extension;
};

// The program's setups, for the whole run.
TExportSetups& ExportSetups();

std::string ExportSetupFileName(const std::string& name);
// The names of the "*.exp" files of the export folder, without the extension.
std::vector<std::string> ExportSetupNames();
// Writes the working order and delimiters, the widths, folder, file name and
// extension; false when the file cannot be written.
bool SaveExportSetup(const TExportSetups& setups, const std::string& name);
// The same with the active order and delimiters under the active name: the setup
// window's edits that were never accepted stay out of it.
bool SaveActiveExportSetup(const TExportSetups& setups);
// Fills the working copy, widths, folder, file name and extension from the file; a
// missing file copies the active order and delimiters into the working copy only.
void LoadExportSetup(TExportSetups& setups, const std::string& name);
// The working order and delimiters become the active ones.
void ActivateWorkingSetup(TExportSetups& setups);

// Every exact "%timestamp%" of a name that holds it in any case becomes the local
// wall-clock time in whole seconds since 1970 (no time-zone conversion).
std::string ReplaceExportTimestamp(const std::string& name);
std::string ReplaceExportTimestamp(const std::string& name, long long localSeconds);
long long LocalUnixSeconds();

} // namespace kastro
