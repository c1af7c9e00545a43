/*
 * Reads the defaults into scratch copies and commits them together, and guards the first write
 * over a file that failed to load. The guard is one path in a function-local static:
 * NoteDefaultsLoadFailedAtStart sets it and WriteDefaults clears it once the backup exists, so the
 * note has to come before the first write.
 */
#include "shell/defaultsstore.h"

#include "foundation/log.h"
#include "foundation/useralerts.h"
#include "shell/outlinevalues.h"

#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

namespace {

// The file that failed at start, until its backup has been made.
std::string& FileToBackUp()
{
    static std::string path;
    return path;
}

bool SameFile(const std::string& a, const std::string& b)
{
    // Compares the files themselves, so two spellings of one path match; a missing file gives
    // false, and then no backup is tried.
    std::error_code error;
    return fs::equivalent(a, b, error);
}

} // namespace

DefaultsLoadResult ReloadDefaults(const std::string& fileName, Tdefaultdata& data, TOutlineInfo& outline,
                                  const DefaultsLinks& links)
{
    Tdefaultdata record = data;
    TOutlineInfo drawing;
    drawing.Assign(outline);
    // The decimal count and the hardware follow only a whole read.
    DefaultsLinks staged = links;
    staged.setProgramDecimals = nullptr;
    staged.loadHardwareDefinitions = nullptr;
    const DefaultsLoadResult result = LoadDefaults(fileName, record, drawing, staged);
    if (!result.ok) {
        LogWarning("Program defaults not loaded: " + DescribeDefaultsError(result));
        return result;
    }
    data = record;
    ApplyOutlineValues(OutlineValuesOf(drawing), outline);
    if (links.setProgramDecimals)
        links.setProgramDecimals(data.DefProjekt.BrojDecimala);
    // data already holds the new record here, so the hardware follows the file names just read.
    links.LoadHardware(data.PotFileNames, data.PotFileNamePPC);
    return result;
}

void NoteDefaultsLoadFailedAtStart(const std::string& fileName)
{
    FileToBackUp() = fileName;
}

std::string WriteDefaults(const std::string& fileName, const Tdefaultdata& data, const TOutlineInfo& outline)
{
    std::string& failed = FileToBackUp();
    const std::string target = ResolveDefaultsFileName(fileName);
    if (!failed.empty() && SameFile(failed, target)) {
        const std::string backup = target + ".bak";
        std::error_code error;
        fs::copy_file(target, backup, fs::copy_options::overwrite_existing, error);
        // Without a backup nothing is written and the path stays remembered, so the next call
        // tries the backup again.
        if (error) {
            LogWarning("Program defaults: " + target + " not written, its backup failed: " + error.message());
            return {};
        }
        failed.clear();
        LogInfo("Program defaults: the file that failed at start is kept as " + backup);
        ShowMessage("Datoteka " + target + " nije bila potpuno učitana pri pokretanju.\nStara datoteka je sačuvana kao " +
                    backup + ".");
    }
    return SaveDefaults(target, data, outline);
}

} // namespace kastro
