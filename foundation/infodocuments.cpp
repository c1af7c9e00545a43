#include "foundation/infodocuments.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/shellopen.h"
#include "foundation/stringlist.h"

#include <filesystem>

namespace kastro {

namespace {

struct TInfoDocument {
    std::string Name;        // from info.txt, else key + ".html"
    bool Listed = false;     // the key was found in info.txt
    std::string LocalPath;   // the file in the info folder, empty when missing
};

TInfoDocument FindInfoDocument(const std::string& key)
{
    TInfoDocument doc;
    StringList index;
    if (index.LoadFromFile(FindPathNoCase(ProgramFolder, "info\\info.txt"))) {
        const int line = index.IndexOfName(key);
        if (line >= 0) {
            doc.Name = index.ValueFromIndex(line);
            doc.Listed = true;
        }
    }
    if (!doc.Listed)
        doc.Name = key + ".html";
    // A name may be a web address: only a plain file name is looked for locally.
    if (!ProgramFolder.empty() && doc.Name.find_first_of("/\\:") == std::string::npos) {
        const std::string path = FindPathNoCase(ProgramFolder, "info\\" + doc.Name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            doc.LocalPath = path;
    }
    return doc;
}

bool InfoEnabled()
{
    return WConfig && WConfig->InfoEnabled;
}

std::string OnlineInfo()
{
    return WConfig ? WConfig->OnlineInfo : std::string();
}

} // namespace

void OpenInfoDocument(const std::string& key)
{
    if (!InfoEnabled())
        return;
    const TInfoDocument doc = FindInfoDocument(key);
    if (!doc.LocalPath.empty())
        ShellOpen(doc.LocalPath);
    else if (!OnlineInfo().empty() && !doc.Listed)
        ShellOpen(OnlineInfo() + doc.Name);
    else if (doc.Name.rfind("www", 0) == 0)
        ShellOpen("https://" + doc.Name); // the desktop opener needs the scheme
    else
        ShellOpen(ResolveProgramPath(doc.Name));
}

bool HasInfoDocument(const std::string& key)
{
    if (!InfoEnabled())
        return false;
    const TInfoDocument doc = FindInfoDocument(key);
    if (!doc.LocalPath.empty() || !OnlineInfo().empty())
        return true;
    return doc.Name.rfind("www", 0) == 0;
}

} // namespace kastro
