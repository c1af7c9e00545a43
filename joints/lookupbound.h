#pragma once
// Bounds a name lookup that passes from one section list to another (the other
// macro of a joint, other joints, nested macros asking outward). Each list guards
// only its own lines, so a circle across lists, or a chain long enough, would
// otherwise run off the end of the stack. Once the bound is hit, every level of that
// lookup answers 0, and the outermost level reports the error.

#include <string>

namespace kastro {

class TLookupBound {
public:
    TLookupBound();
    ~TLookupBound();
    TLookupBound(const TLookupBound&) = delete;
    TLookupBound& operator=(const TLookupBound&) = delete;

    // This lookup, at this level or deeper, went past the bound.
    bool Tripped() const;
    // The first level of the lookup.
    bool Outermost() const;

    // Crossings of one lookup from list to list, and the stack it may use.
    static constexpr int kMaxLevels = 64;
    static constexpr long kMaxStackBytes = 1L << 20;
};

// The text the outermost level reports for a lookup of that name.
std::string LookupCircleError(const std::string& name);

} // namespace kastro
