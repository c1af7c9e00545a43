#pragma once
// Saved orders (".nar" in the orders folder, read only): version, note and the export
// rows as text, little-endian lengths.

#include <string>
#include <vector>

namespace kastro {

struct TExportOrder {
    std::string note;                // UTF-8
    std::vector<std::string> rows;   // one export row per line
};

// Reads the order. On failure returns false with the user's message in `error`
// ("Nepoznata verzija !!!" for a version other than 1 and 2) and leaves `order`
// alone. A rows length past the end reads to the end; a negative length, or a note
// past the end, is refused.
bool ReadExportOrder(const std::string& path, TExportOrder& order, std::string& error);

} // namespace kastro
