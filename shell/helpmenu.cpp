/*
 * Sorts help lines into kinds and opens their targets. Document and program names pass through
 * HelpFolderFile, which returns an empty string for whatever it rejects, and the openers do
 * nothing on an empty result; web addresses go through OpenHelpLink instead.
 */
#include "shell/helpmenu.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/shellopen.h"
#include "foundation/exerunner.h"

#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

THelpLineKind HelpLineKind(const std::string& name, const std::string& value)
{
    if (name == "-")
        return THelpLineKind::Separator;
    const std::string upper = UpperAscii(value);
    // Tested before the program ending, so a web address ending in ".exe" counts as Web.
    if (upper.find("HTTP://") != std::string::npos)
        return THelpLineKind::Web;
    if (upper.ends_with(".EXE"))
        return THelpLineKind::Program;
    return value.empty() ? THelpLineKind::None : THelpLineKind::Document;
}

std::string HelpFolderFile(const std::string& value)
{
    const fs::path relative(ToNativeSeparators(value));
    // A leading backslash and a drive letter are tested by hand because is_absolute alone lets a
    // path such as "C:x" through.
    if (value.empty() || relative.is_absolute() || value.starts_with('\\') ||
        (value.size() > 1 && value[1] == ':'))
        return {};
    for (const fs::path& part : relative)
        if (part == "..")
            return {};
    const std::string path = FindPathNoCase(ProgramFolder, "Help\\" + value);
    std::error_code ec;
    return fs::is_regular_file(path, ec) ? path : std::string();
}

namespace {

bool IsExecutable(const std::string& path)
{
    std::error_code ec;
    // If the status cannot be read, the permissions come back as unknown, which has all bits set,
    // so the file counts as executable and is not opened as a document.
    const fs::perms p = fs::status(path, ec).permissions();
    return (p & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

} // namespace

void OpenHelpDocument(const std::string& value)
{
    const std::string file = HelpFolderFile(value);
    // A document that could run would be started instead of shown.
    if (!file.empty() && !IsExecutable(file))
        TExeRunner::RunFile(file);
}

void RunHelpProgram(const std::string& value)
{
    const std::string file = HelpFolderFile(value);
    if (!file.empty())
        TExeRunner::RunFile(file);
}

void OpenHelpLink(const std::string& address)
{
    const std::string upper = UpperAscii(address);
    if (upper.starts_with("HTTP://") || upper.starts_with("HTTPS://"))
        ShellOpen(address);
}

} // namespace kastro
