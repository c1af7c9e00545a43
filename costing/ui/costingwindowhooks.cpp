/*
 * Keeps one shared set of report hooks and reads and writes single values of Kastro.ini. Each
 * access opens the file afresh, so no ini values are held between calls.
 */
#include "costing/ui/costingwindowhooks.h"

#include "foundation/inifile.h"
#include "foundation/settings.h"

namespace kastro {

TCostingWindowHooks& CostingWindowHooks()
{
    // Made at the first call, so code that fills the hooks at start-up and windows that call them
    // later share one object.
    static TCostingWindowHooks hooks;
    return hooks;
}

namespace {

// Kastro.ini lives in the System folder with the settings, not in the working folder.
std::string KastroIniPath()
{
    return WConfig->Folder() + WConfig->FileName();
}

} // namespace

int KastroIniInteger(const std::string& section, const std::string& key, int fallback)
{
    return WConfig ? IniFile(KastroIniPath()).ReadInteger(section, key, fallback) : fallback;
}

std::string KastroIniString(const std::string& section, const std::string& key, const std::string& fallback)
{
    return WConfig ? IniFile(KastroIniPath()).ReadString(section, key, fallback) : fallback;
}

void KastroIniWriteInteger(const std::string& section, const std::string& key, int value)
{
    // DisableSaveIni makes this write a silent no-op; the two readers don't look at it.
    if (!WConfig || WConfig->DisableSaveIni)
        return;
    IniFile ini(KastroIniPath());
    ini.WriteInteger(section, key, value);
    ini.UpdateFile();
}

} // namespace kastro
