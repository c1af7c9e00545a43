#pragma once
// The language set-up of a call: the translator's own form-texts files (OFR.lng read,
// OFR.txt collected), skip lists and mode, the language folder from the settings (or
// the host's language argument), the word dictionary and the name and message files
// of that folder.

#include "plugins/ofertis/ofertiscall.h"

#include <string>

namespace kastro::ofertis {

// Returns the language folder's name in use ("Hrvatski\" unless told otherwise).
std::string PostaviJezik(const TOfertisFolders& folders, const std::string& languageArgument);

} // namespace kastro::ofertis
