#pragma once
// Saving the program of a collector-driven writer: the collector's text under the
// program's file name, its error list copied to the NC log under the board's name
// path (before or after saving, as the writer's format does it), then the collector
// emptied for the next program.

#include <string>

namespace kastro {

class TBasicInheritableCollector;
class TCcnPredlozak;

enum class TErrorLogStep { None, BeforeSave, AfterSave };

// False with the reason in error when nothing was saved: an empty program (which the
// collector's error list records) or a file that cannot be written (which goes to
// the NC log at once).
bool SaveCollectorProgram(const TCcnPredlozak& writer, TBasicInheritableCollector& nc, const std::string& fileName,
                          std::string& error, TErrorLogStep logStep);

} // namespace kastro
