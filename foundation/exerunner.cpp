/*
 * Turns configured paths into existing files and passes each to the opener. The list methods feed
 * RunFile one entry at a time, and a path that leads to no file is skipped without a message, so
 * the rest of the list still runs.
 */
#include "foundation/exerunner.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/shellopen.h"
#include "foundation/stringlist.h"

#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

namespace {

TExeRunner::Opener& CurrentOpener()
{
    static TExeRunner::Opener opener;
    return opener;
}

} // namespace

void TExeRunner::SetOpener(Opener opener)
{
    CurrentOpener() = std::move(opener);
}

void TExeRunner::RunFile(const std::string& path)
{
    if (path.empty())
        return;
    // With an error code, a failed check counts as no regular file instead of throwing.
    std::error_code ec;
    fs::path file = ResolveProgramPath(path);
    // Only the last path part is searched: "tools/a.exe" is retried as "a.exe".
    if (!fs::is_regular_file(file, ec))
        file = FindPathNoCase(ProgramFolder, file.filename().string());
    if (!fs::is_regular_file(file, ec))
        return;
    // Absolute, so the name can never read as an option of the opener.
    const std::string absolute = fs::absolute(file, ec).lexically_normal().string();
    if (CurrentOpener())
        CurrentOpener()(absolute);
    else
        ShellOpen(absolute);
}

void TExeRunner::RunList(const StringList* list)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i)
        RunFile((*list)[i]);
}

void TExeRunner::RunListValues(const StringList* list)
{
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i)
        RunFile(list->ValueFromIndex(i));
}

} // namespace kastro
