#pragma once
// A set of up to 32 flags held in one 32-bit word: the allowed openings and allowed
// handle positions of a front are stored and written this way.

#include <cstdint>
#include <stdexcept>

namespace kastro {

// A flag index of 32 or more.
class EBitsError : public std::out_of_range {
public:
    EBitsError() : std::out_of_range("Bit overflow") {}
};

struct TBoolBits {
    std::uint32_t Bits = 0;

    // Whether flag n is set; EBitsError for n of 32 or more.
    bool BitInSet(unsigned n) const;
    // Sets or clears flag n; EBitsError for n of 32 or more.
    void SetBitInSet(unsigned n, bool value);
    // Sets or clears flag (index mod 32).
    void ChangeBit(unsigned index, bool avalue);

    friend bool operator==(TBoolBits, TBoolBits) = default;
};

} // namespace kastro
