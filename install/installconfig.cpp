/*
 * Keeps the "key=value" lines of a configuration text in file order and answers lookups by
 * scanning them from the top. TakeAppPair consumes entries, so calling it until it returns false
 * walks through the listed applications. Two separate checks judge whether a value can serve as a
 * plain name or as a relative path.
 */
#include "install/installconfig.h"

#include "foundation/paths.h"
#include "foundation/textfile.h"

#include <algorithm>
#include <filesystem>

namespace kastro::install {

bool TInstallConfig::LoadFromFile(const std::string& path)
{
    std::string text;
    // On a failed read the lines loaded earlier stay in place.
    if (!ReadTextFile(path, text))
        return false;
    SetText(text);
    return true;
}

void TInstallConfig::SetText(std::string_view text)
{
    lines_.clear();
    for (const std::string& line : SplitLines(text)) {
        // Splits at the first "=", so "app=a=b" gives the value "a=b"; lines without one are
        // dropped and spaces are kept.
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos)
            lines_.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
}

bool TInstallConfig::Has(std::string_view key) const
{
    for (const auto& [k, v] : lines_)
        if (SameTextAscii(k, key))
            return true;
    return false;
}

std::string TInstallConfig::Value(std::string_view key) const
{
    for (const auto& [k, v] : lines_)
        if (SameTextAscii(k, key))
            return v;
    return {};
}

bool TInstallConfig::TakeAppPair(std::string& app, std::string& exe)
{
    auto find = [this](std::string_view key) {
        return std::find_if(lines_.begin(), lines_.end(), [key](const auto& l) { return SameTextAscii(l.first, key); });
    };
    auto a = find("app");
    auto e = find("exe");
    // With either key missing, nothing is removed and the outputs stay untouched.
    if (a == lines_.end() || e == lines_.end())
        return false;
    app = a->second;
    exe = e->second;
    // Erase the later one first so the earlier iterator stays valid.
    if (a > e)
        std::swap(a, e);
    lines_.erase(e);
    lines_.erase(a);
    return true;
}

bool IsPlainName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters.
    for (unsigned char ch : name)
        if (ch == '/' || ch == '\\' || ch < 0x20)
            return false;
    return true;
}

bool IsInsidePath(std::string_view relative)
{
    const std::string native = ToNativeSeparators(relative);
    if (native.empty() || native.front() == '/')
        return false;
    for (unsigned char ch : native)
        if (ch < 0x20)
            return false;
    // Resolves the dots first: "a/../b" passes as "b", while "a/../../b" becomes "../b" and "a/.."
    // becomes ".", both refused.
    const std::filesystem::path normal = std::filesystem::path(native).lexically_normal();
    return !normal.empty() && *normal.begin() != ".." && normal != ".";
}

} // namespace kastro::install
