#pragma once
// The single-byte Windows-1250 code page of older data files, converted at the edge
// to and from the UTF-8 that the program holds in memory.

#include <string>
#include <string_view>

namespace kastro {

std::string Cp1250ToUtf8(std::string_view bytes);
// Characters that Windows-1250 cannot hold become "?".
std::string Utf8ToCp1250(std::string_view utf8);

// A length-prefixed Windows-1250 string as plug-in entry points pass it: the first
// byte is the length (0 to 255), that many characters follow. None reads as empty.
std::string ShortStringToUtf8(const unsigned char* shortString);
// The UTF-8 text as such a string in `record` (256 bytes), cut to 255 characters.
void Utf8ToShortString(std::string_view utf8, unsigned char (&record)[256]);

} // namespace kastro
