#pragma once
// The single-byte Windows-1250 code page of older data files, converted at the edge
// to and from the UTF-8 that the program holds in memory.

#include <string>
#include <string_view>

namespace kastro {

std::string Cp1250ToUtf8(std::string_view bytes);
// Characters that Windows-1250 cannot hold become "?".
std::string Utf8ToCp1250(std::string_view utf8);

} // namespace kastro
