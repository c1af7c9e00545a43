#pragma once
// The tokens of one cloud client between runs: a small INI file (section "TOKENS")
// in the user's configuration folder, readable and writable by the user alone.

#include <string>

namespace kastro::nimbex {

struct TTokens {
    std::string AccessToken;
    std::string RefreshToken;
};

// $XDG_CONFIG_HOME/kastro/ (else ~/.config/kastro/) followed by the name.
std::string TokenFilePath(const std::string& fileName);

// Empty tokens when the file is missing or unreadable.
TTokens ReadTokenFile(const std::string& path);
// Creates the folder (mode 0700) and writes the file with mode 0600; a link in the
// file's place is not followed. False when it cannot be written.
bool WriteTokenFile(const std::string& path, const TTokens& tokens);

} // namespace kastro::nimbex
