/*
 * Derives the remaining program folders at start-up from ProgramFolder and SystemFolder, which the
 * foundation's own folder set-up must have filled before, and leaves them in global strings for
 * other code to read.
 */
#include "foundation/programfolders.h"

#include "foundation/folders.h"
#include "foundation/paths.h"

namespace kastro {

std::string ModelFolder, ElementLibFolder, CatalogueFolder, ExportFolder, ScriptFolder, AltScriptFolder,
    TemplateFolder, PreDefElmFolder, TempFolder, HelpFolder;

namespace {

std::string SubFolder(const std::string& base, const char* name)
{
    return FindPathNoCase(base, name) + "/";
}

} // namespace

void SetStartupFolders(const std::string& programFolder)
{
    // Must come first: the lines below read ProgramFolder and, for PreDefElmFolder, SystemFolder.
    SetProgramFolders(programFolder);
    ModelFolder = SubFolder(ProgramFolder, "Modeli");
    ElementLibFolder = SubFolder(ProgramFolder, "ELMsav");
    CatalogueFolder = SubFolder(ProgramFolder, "Katalog");
    ExportFolder = SubFolder(ProgramFolder, "Export");
    ScriptFolder = SubFolder(ProgramFolder, "Skripte");
    AltScriptFolder = ScriptFolder;
    TemplateFolder = SubFolder(ProgramFolder, "Template");
    PreDefElmFolder = SubFolder(SystemFolder, "PreDefElm");
    TempFolder = SubFolder(ProgramFolder, "Temp");
    HelpFolder = SubFolder(ProgramFolder, "Help");
}

} // namespace kastro
