/*
 * Keeps a client's access and refresh token in an INI file between runs. The file is read through
 * IniFile but written as plain text, so section and key names must match in both functions.
 */
#include "plugins/nimbex/tokenfile.h"

#include "foundation/inifile.h"
#include "foundation/log.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kastro::nimbex {

std::string TokenFilePath(const std::string& fileName)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // A relative value is ignored. With /cfg and the name t.ini the result is /cfg/kastro/t.ini.
    if (config && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    return folder + "/kastro/" + fileName;
}

TTokens ReadTokenFile(const std::string& path)
{
    const IniFile ini(path);
    return {ini.ReadString("TOKENS", "ACCESS_TOKEN", ""), ini.ReadString("TOKENS", "REFRESH_TOKEN", "")};
}

bool WriteTokenFile(const std::string& path, const TTokens& tokens)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // The error code is not looked at: if the folder is missing, open fails below and reports it.
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    // The mode given here counts only when the file is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogWarning("Cannot write the token file " + path);
        return false;
    }
    // A file left by an older run may have wider rights.
    ::fchmod(fd, 0600);
    const std::string text = "[TOKENS]\r\nACCESS_TOKEN=" + tokens.AccessToken + "\r\nREFRESH_TOKEN=" +
                             tokens.RefreshToken + "\r\n";
    // A short write counts as a failure too.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok)
        LogWarning("Cannot write the token file " + path);
    return ok;
}

} // namespace kastro::nimbex
