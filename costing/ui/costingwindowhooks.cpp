#include "costing/ui/costingwindowhooks.h"

#include "foundation/inifile.h"
#include "foundation/settings.h"

namespace kastro {

TCostingWindowHooks& CostingWindowHooks()
{
    static TCostingWindowHooks hooks;
    return hooks;
}

int KastroIniInteger(const std::string& section, const std::string& key, int fallback)
{
    return WConfig ? IniFile(WConfig->FileName()).ReadInteger(section, key, fallback) : fallback;
}

std::string KastroIniString(const std::string& section, const std::string& key, const std::string& fallback)
{
    return WConfig ? IniFile(WConfig->FileName()).ReadString(section, key, fallback) : fallback;
}

} // namespace kastro
