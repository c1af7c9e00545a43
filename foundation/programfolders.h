#pragma once
// The program folders beyond those foundation keeps, fixed once at start-up from the
// program folder. Each ends with "/" and is empty until SetStartupFolders runs.

#include <string>

namespace kastro {

extern std::string ModelFolder;       // "Modeli"
extern std::string ElementLibFolder;  // "ELMsav"
extern std::string CatalogueFolder;   // "Katalog"
extern std::string ExportFolder;      // "Export"
extern std::string ScriptFolder;      // "Skripte"
extern std::string AltScriptFolder;   // the same as ScriptFolder
extern std::string TemplateFolder;    // "Template"
extern std::string PreDefElmFolder;   // System folder + "PreDefElm"
extern std::string TempFolder;        // "Temp"
extern std::string HelpFolder;        // "Help"

// Sets the folders of foundation (program, System, textures, configuration) and the
// ones above, every name found without regard to letter case.
void SetStartupFolders(const std::string& programFolder);

} // namespace kastro
