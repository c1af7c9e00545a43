/*
 * Loads the program defaults from the program folder and reports the outcome to the log and, on
 * failure, to the user. The result goes back to the caller either way, so a failed load does not
 * stop the start.
 */
#include "shell/startupdefaults.h"

#include "foundation/log.h"
#include "shell/defaultsstore.h"

#include <filesystem>

namespace kastro {

DefaultsLoadResult LoadDefaultsAtStart(const std::string& programFolder, Tdefaultdata& data,
                                       TOutlineInfo& outline, const DefaultsLinks& links,
                                       const std::function<void(const std::string& message)>& tellUser)
{
    const std::string fileName = (std::filesystem::path(programFolder) / DefaultsFileName).string();
    const DefaultsLoadResult result = LoadDefaults(fileName, data, outline, links);
    // Logged before success is judged, so a converted file is mentioned even when the load also
    // had a problem.
    if (!result.savedAs.empty())
        LogInfo("Program defaults converted and written to " + result.savedAs);
    if (result.ok)
        return result;

    // The result's own file name takes precedence; the path asked for stands in when it has none.
    NoteDefaultsLoadFailedAtStart(result.file.empty() ? fileName : result.file);
    const std::string problem = DescribeDefaultsError(result);
    LogWarning("Program defaults not fully loaded: " + problem);
    if (tellUser)
        tellUser("Zadane postavke nisu potpuno učitane.\n" + problem);
    return result;
}

} // namespace kastro
