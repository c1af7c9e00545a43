#pragma once
// ObradeRuba.DAT in the System folder: loaded into `ListaObradaRuba` when the program
// starts and written back when the edge-processing window closes. A file that start-up
// could not read is kept as "ObradeRuba.DAT.bak" before it is first overwritten, so
// closing the window never destroys definitions the program failed to understand.

#include "joints/edgeprocessinglist.h"

#include <functional>
#include <string>

namespace kastro {

inline constexpr const char* EdgeProcessingFileName = "ObradeRuba.DAT";

// The file's path in the System folder (found without regard to letter case).
std::string EdgeProcessingFile();

// Loads the file into the program-wide list; when it cannot be read the reason is
// logged and told to the user through `tellUser`.
EdgeProcessingLoad LoadEdgeProcessingAtStart(const std::function<void(const std::string& message)>& tellUser);

// Writes the program-wide list to the file, first keeping an unread file as ".bak".
bool SaveEdgeProcessing();

} // namespace kastro
