/*
 * Turns stored values into numbers and moves 32-bit words through the stream as four bytes.
 */
#include "construction/carcass/handlerecords.h"

#include "foundation/propvaluenumber.h"

#include <variant>

namespace kastro::handlerecords {

double Number(const PropValue& value, double fallback)
{
    // A Boolean is no number in these records.
    if (std::holds_alternative<bool>(value))
        return fallback;
    return PropValueNumber(value).value_or(fallback);
}

void WriteWord(TcWriter& writer, std::uint32_t word)
{
    // The shifts put the lowest byte first on any machine: 0x0FE8 goes out as E8 0F 00 00.
    const std::uint8_t bytes[4] = {std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16),
                                   std::uint8_t(word >> 24)};
    writer.Write(bytes, 4);
}

std::uint32_t ReadWord(TcReader& reader)
{
    std::uint8_t bytes[4];
    reader.Read(bytes, 4);
    // Each byte is widened before its shift, so the top byte cannot run into the sign of an int.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

} // namespace kastro::handlerecords
