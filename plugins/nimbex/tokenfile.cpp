#include "plugins/nimbex/tokenfile.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kastro::nimbex {

std::string TokenFilePath(const std::string& fileName)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    if (config && config[0] == '/')
        folder = config;
    else if (const char* home = std::getenv("HOME"))
        folder = std::string(home) + "/.config";
    return folder + "/kastro/" + fileName;
}

// Read here rather than as a general INI file: that one logs damaged lines, and a
// line of this file is a token.
TTokens ReadTokenFile(const std::string& path)
{
    TTokens tokens;
    std::ifstream in(path, std::ios::binary);
    bool inTokens = false;
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = TrimBlanks(line);
        if (t.starts_with('[')) {
            inTokens = SameTextAscii(t, "[TOKENS]");
            continue;
        }
        const std::size_t eq = t.find('=');
        if (!inTokens || eq == std::string::npos)
            continue;
        const std::string key = TrimBlanks(t.substr(0, eq));
        const std::string value = TrimBlanks(t.substr(eq + 1));
        if (SameTextAscii(key, "ACCESS_TOKEN") && tokens.AccessToken.empty())
            tokens.AccessToken = value;
        else if (SameTextAscii(key, "REFRESH_TOKEN") && tokens.RefreshToken.empty())
            tokens.RefreshToken = value;
    }
    return tokens;
}

bool WriteTokenFile(const std::string& path, const TTokens& tokens)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        LogWarning("Cannot write the token file " + path);
        return false;
    }
    // A file left by an older run may have wider rights.
    ::fchmod(fd, 0600);
    const std::string text = "[TOKENS]\r\nACCESS_TOKEN=" + tokens.AccessToken + "\r\nREFRESH_TOKEN=" +
                             tokens.RefreshToken + "\r\n";
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!ok)
        LogWarning("Cannot write the token file " + path);
    return ok;
}

} // namespace kastro::nimbex
