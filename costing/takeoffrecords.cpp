#include "costing/takeoffrecords.h"

#include "foundation/codepage.h"

#include <algorithm>
#include <cstring>

namespace kastro {

std::string TShortString::Get() const
{
    return Cp1250ToUtf8(Bytes());
}

void TShortString::Set(std::string_view utf8)
{
    const std::string bytes = Utf8ToCp1250(utf8);
    len = std::uint8_t(std::min<std::size_t>(bytes.size(), sizeof(chars)));
    std::memcpy(chars, bytes.data(), len);
    std::memset(chars + len, 0, sizeof(chars) - len);
}

} // namespace kastro
