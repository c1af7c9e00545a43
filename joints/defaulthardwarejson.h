#pragma once
// The JSON text of the five start types of default hardware: compact, members in
// entry order, pieces as {"S": GUID, "K": quantity} and bands as {"id": side,
// "S": GUID}. The text is UTF-8 here; the file edge converts it.

#include "joints/defaulthardware.h"

#include <string>

namespace kastro {

class TDefaultPotrosniWriter {
public:
    static std::string ToJSON(const TPotArrayData& data);
};

class TDefaultPotrosniParser {
public:
    // Fills the start types from the text; what cannot be read is skipped. Throws
    // std::runtime_error for text that is no JSON array.
    static void FromJSON(const std::string& text, TPotArrayData& data);
};

} // namespace kastro
