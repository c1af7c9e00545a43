/*
 * Escapes text byte by byte without decoding characters.
 */
#include "foundation/percentencode.h"

#include <cctype>

namespace kastro {

std::string PercentEncode(std::string_view text, std::string_view keep)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because std::isalnum must not get negative values and the shift must give an index
    // from 0 to 15.
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~' || keep.find(char(ch)) != keep.npos) {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

} // namespace kastro
