/*
 * Fills the shared link limits from the settings file. A value that is zero or negative counts as
 * missing, so a load leaves no limit at zero.
 */
#include "shell/linksettings.h"

#include "foundation/inifile.h"

namespace kastro {

TLinkSettings LinkSettings;

void LoadLinkSettings(const std::string& iniFileName)
{
    const IniFile ini(iniFileName);
    // Fresh defaults, not the current LinkSettings, so a second load does not fall back to values
    // from an earlier file.
    const TLinkSettings defaults;
    const auto positive = [&](const char* key, long fallback) {
        const long value = ini.ReadInteger("LINK", key, static_cast<int>(fallback));
        return value > 0 ? value : fallback;
    };
    LinkSettings.TimeoutSeconds = positive("Timeout", defaults.TimeoutSeconds);
    LinkSettings.MaxBodyBytes = static_cast<std::size_t>(positive("MaxBody", static_cast<long>(defaults.MaxBodyBytes)));
    LinkSettings.MaxFrameBytes =
        static_cast<std::size_t>(positive("MaxFrame", static_cast<long>(defaults.MaxFrameBytes)));
}

} // namespace kastro
