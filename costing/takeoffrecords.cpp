#include "costing/takeoffrecords.h"

#include "foundation/codepage.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
}

void ClearUnusedBytes(TBasedataPovrsine& data)
{
    // The texts lie in runs between the number fields.
    static constexpr std::pair<std::size_t, std::size_t> kTextRuns[] = {
        {0, offsetof(TBasedataPovrsine, ElementId)},
        {offsetof(TBasedataPovrsine, TrakaNaziv), offsetof(TBasedataPovrsine, TrakaDeb)},
        {offsetof(TBasedataPovrsine, TrNaz), offsetof(TBasedataPovrsine, TrTip)},
        {offsetof(TBasedataPovrsine, UpisanaSifraTrake), offsetof(TBasedataPovrsine, TrakaColor)},
        {offsetof(TBasedataPovrsine, Primjedba), sizeof(TBasedataPovrsine)},
    };
    auto* bytes = reinterpret_cast<unsigned char*>(&data);
    for (const auto& [from, to] : kTextRuns)
        for (std::size_t at = from; at < to; at += sizeof(TShortString)) {
            const std::size_t len = bytes[at];
            std::memset(bytes + at + 1 + len, 0, sizeof(TShortString) - 1 - len);
        }
}

} // namespace kastro
