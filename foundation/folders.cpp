/*
 * Derives the program's folder paths from one base folder and builds the language paths anew on
 * each call. SetProgramFolders has to run before the language functions, because they start from
 * SystemFolder. The folder strings are plain globals without a lock, whereas the language folder's
 * name sits in a SharedText.
 */
#include "foundation/folders.h"

#include "foundation/paths.h"
#include "foundation/sharedtext.h"

namespace kastro {

std::string ProgramFolder;
std::string SystemFolder;
std::string ElmTexFolder;
std::string AltElmTexFolder;
std::string ConfigFolder;

namespace {

SharedText& LanguageFolderNameValue()
{
    // Created on first use, so the name is ready even for a call made during static
    // initialisation.
    static SharedText name("Croatian\\");
    return name;
}

std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string SubFolder(const std::string& name)
{
    return WithSlash(FindPathNoCase(ProgramFolder, name));
}

} // namespace

void SetProgramFolders(const std::string& programFolder)
{
    // This comes first because SubFolder looks below ProgramFolder.
    ProgramFolder = WithSlash(programFolder);
    SystemFolder = SubFolder("System");
    ElmTexFolder = SubFolder("ElmTex");
    AltElmTexFolder = ElmTexFolder;
    ConfigFolder = SubFolder("Config");
}

std::string LanguageFolderName()
{
    return LanguageFolderNameValue().Get();
}

void SetLanguageFolderName(std::string name)
{
    LanguageFolderNameValue().Set(std::move(name));
}

std::string LanguageFolder()
{
    return LanguageFolderOf(LanguageFolderName());
}

std::string LanguageFolderOf(const std::string& name)
{
    return WithSlash(FindPathNoCase(SystemFolder, "LNG\\" + name));
}

std::string LanguageFile(const std::string& fileName)
{
    return FindPathNoCase(LanguageFolder(), fileName);
}

} // namespace kastro
