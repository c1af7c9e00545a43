#pragma once
// The information documents of the library and material windows: a key names a
// document through info.txt of the program's "info" folder (else key + ".html"),
// opened from that folder, from the online address of the settings, or as written.

#include <string>

namespace kastro {

// Opens the key's document with the desktop; nothing when information is switched off.
void OpenInfoDocument(const std::string& key);
// Whether the key has a document: a local file, an online address, or a name from
// info.txt that starts with "www".
bool HasInfoDocument(const std::string& key);

} // namespace kastro
