#pragma once
// The module-wide defaults every new document, page and object takes, their
// definition files (".pkd": key=value lines) and the templates of the default header
// and footer bands and part-list table.

#include "plugins/plotnik/plotrecords.h"

#include <memory>
#include <string>

namespace kastro {

class TPlotPrintableHeader;
class Tsastavnica;

extern TPagedef DefaultPagedef;
extern TCoordinates DefaultCoordinates;
extern TNumeracija DefaultNumeracija;
extern TzglDefault ZglDefault;
extern TsastDefault SastDefault;
// Made by LoadDefaultDefinitions; empty before.
extern std::unique_ptr<TPlotPrintableHeader> HeaderTemplate;
extern std::unique_ptr<TPlotPrintableHeader> FooterTemplate;
extern std::unique_ptr<Tsastavnica> SastTemplate;
// The host program's folder (with a trailing "/"); definitions are in its "pkp/".
extern std::string PlotProgramFolder;
std::string PlotDefinitionsFolder();
// The program folder's "system" folder (with a trailing "/") and a file in it, each
// found whatever the letter case of the name on disk.
std::string PlotSystemFolder();
std::string PlotSystemFile(const std::string& name);

// The built-in values.
void InitPagedef(TPagedef& Value);
void InitCoordinates(TCoordinates& Value);
void InitNumeracija(TNumeracija& Value);

// key=value lines, each ended by CR LF.
std::string PagedefToText(const TPagedef& Value);
std::string CoordinatesToText(const TCoordinates& Value);
std::string NumeracijaToText(const TNumeracija& Value);
std::string ZglDefaultToText();
std::string SastDefaultToText();
// The five joined: a definition file's text.
std::string DefinitionText(const TPagedef& pagedef, const TCoordinates& coordinates, const TNumeracija& numbering);

// Applies one key of a definition file to the module defaults; unknown keys are
// ignored. Throws std::invalid_argument for a value that must be a whole number and is not.
void SetDefinitionValue(const std::string& key, const std::string& value);
// Nothing for a missing file; the first line of each key counts. A bad number ends
// the loading (what was set stays) and is logged.
void LoadDefinitionFile(const std::string& file);
// "PkpDefault.pkd" of the definitions folder, then the three templates from their files.
void LoadDefaultDefinitions();
// The built-in values again, without templates (for tests and a fresh start).
void ResetPlotDefaults();

} // namespace kastro
