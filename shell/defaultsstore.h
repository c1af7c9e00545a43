#pragma once
// Reading and writing the program defaults while the program runs: a file is read
// into a copy that replaces the record only when the whole file was read, and the
// first write over a "Default.kpo" that failed to load at start keeps the old file
// beside it as "Default.kpo.bak".

#include "shell/programdefaultsfile.h"

#include <string>

namespace kastro {

// Reads the file into a copy of the record and the outline settings; only when it
// reads whole does the copy replace them (and the program-wide decimal count and
// the hardware definitions follow). A failed read changes nothing.
DefaultsLoadResult ReloadDefaults(const std::string& fileName, Tdefaultdata& data, TOutlineInfo& outline,
                                  const DefaultsLinks& links = {});

// Remembers that this defaults file did not load whole at start.
void NoteDefaultsLoadFailedAtStart(const std::string& fileName);

// SaveDefaults, except that the first write over a file that failed at start copies
// that file to the same name plus ".bak" first and tells the user so once. Returns
// the path written, empty when it cannot be written.
std::string WriteDefaults(const std::string& fileName, const Tdefaultdata& data, const TOutlineInfo& outline);

} // namespace kastro
