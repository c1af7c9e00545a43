/*
 * Reads and changes single flags by shifting and masking; the checked calls throw before touching
 * the word.
 */
#include "construction/carcass/boolbits.h"

namespace kastro {

bool TBoolBits::BitInSet(unsigned n) const
{
    if (n >= 32)
        throw EBitsError();
    return (Bits >> n) & 1u;
}

void TBoolBits::SetBitInSet(unsigned n, bool value)
{
    if (n >= 32)
        throw EBitsError();
    ChangeBit(n, value);
}

void TBoolBits::ChangeBit(unsigned index, bool avalue)
{
    // The index wraps, so 35 changes flag 3.
    const std::uint32_t mask = 1u << (index % 32);
    Bits = avalue ? (Bits | mask) : (Bits & ~mask);
}

} // namespace kastro
