#pragma once
// Hardware that a file names but the catalogue lacks: the catalogue entry the user's
// answer to the what-to-do question gives (answers last for one file).

#include "model/potrosni.h"

#include <string>
#include <string_view>

namespace kastro {

// The entry by GUID, else by name; a null reference when neither finds one. The
// texts are a document's values: the name is measured only when the GUID finds nothing.
TPotDataRef FindHardwareEntry(TTipPotrosnog kind, const char* guid, const char* name);
// Asks (or recalls) what to do with the missing entry: a replacement entry, a new
// catalogue entry made from the GUID, name and band type, or none. Without the
// program-wide action list, or when the question fails, none.
TPotDataRef ResolveMissingHardware(TTipPotrosnog kind, const std::string& guid, const std::string& name,
                                   int bandType);

} // namespace kastro
