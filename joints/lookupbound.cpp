/*
 * Counts the live TLookupBound objects of each thread and measures the stack between the outermost
 * one and the newest. A trip stays set until the outermost is destroyed, so the objects must be
 * nested locals.
 */
#include "joints/lookupbound.h"

#include <cstdint>
#include <cstdlib>

namespace kastro {
namespace {

thread_local int tDepth = 0;
thread_local bool tTripped = false;
thread_local std::uintptr_t tStackStart = 0;

std::uintptr_t StackMark()
{
    char mark = 0;
    return reinterpret_cast<std::uintptr_t>(&mark);
}

} // namespace

TLookupBound::TLookupBound()
{
    const std::uintptr_t here = StackMark();
    if (tDepth++ == 0) {
        tStackStart = here;
        tTripped = false;
    }
    // Subtracting the smaller address works whichever way the stack grows. The 65th level trips.
    const auto used = static_cast<long>(tStackStart > here ? tStackStart - here : here - tStackStart);
    if (tDepth > kMaxLevels || used > kMaxStackBytes)
        tTripped = true;
}

TLookupBound::~TLookupBound()
{
    if (--tDepth == 0)
        tTripped = false;
}

bool TLookupBound::Tripped() const
{
    return tTripped;
}

bool TLookupBound::Outermost() const
{
    return tDepth == 1;
}

std::string LookupCircleError(const std::string& name)
{
    return "Lookup of " + name + " runs in a circle or too deep";
}

} // namespace kastro
