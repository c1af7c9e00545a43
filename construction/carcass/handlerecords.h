#pragma once
// Reading helpers shared by the handle placement and handle setup records: numbers
// of any stored kind, and raw little-endian blocks that follow a property name.

#include "foundation/propertystream.h"

#include <cstdint>
#include <cstring>

namespace kastro::handlerecords {

// A stored number of any kind; fallback for a value that is no number.
double Number(const PropValue& value, double fallback);

// The low byte of a stored integer (or fallback).
inline std::uint8_t LowByte(TcReader& reader, std::uint8_t fallback)
{
    return std::uint8_t(std::int64_t(Number(reader.GetPropValue(), fallback)));
}

// A little-endian 32-bit word written raw.
void WriteWord(TcWriter& writer, std::uint32_t word);
std::uint32_t ReadWord(TcReader& reader);

} // namespace kastro::handlerecords
