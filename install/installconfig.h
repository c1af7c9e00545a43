#pragma once
// install.cfg: "key=value" lines; keys are found without regard to letter case and
// the first line of a key counts. Values that name files or folders are checked
// here, because a value such as "../.." would point the tools outside their folders.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kastro::install {

class TInstallConfig {
public:
    // False when the file cannot be read.
    bool LoadFromFile(const std::string& path);
    void SetText(std::string_view text);

    bool Has(std::string_view key) const;
    std::string Value(std::string_view key) const;
    // The first remaining "app" and "exe" pair, removed from the lines; false when none.
    bool TakeAppPair(std::string& app, std::string& exe);

private:
    std::vector<std::pair<std::string, std::string>> lines_;
};

// A name that stays one path component: not empty, not "." or "..", no "/", "\" or
// control characters.
bool IsPlainName(std::string_view name);
// A relative path that stays inside its base folder ("bin/kastro", not "../x" or "/x").
bool IsInsidePath(std::string_view relative);

} // namespace kastro::install
