#pragma once
// The bytes a local sender hands over with a link: UTF-16LE text ending in a zero.

#include "foundation/utf8.h"

#include <string>

namespace kastro::testing {

inline std::string LinkFrame(const std::string& link)
{
    std::u16string text = Utf8ToUtf16(link);
    text.push_back(u'\0');
    return Utf16ToBytes(text, false);
}

} // namespace kastro::testing
