#pragma once
// Checks a group's finished layout against what the workshop relies on: every part
// inside the trimmed sheet, parts at least the saw gap apart, every copy placed once or
// reported unplaced, turned only where allowed, and each sheet cuttable with guillotine
// cuts (split edge to edge, recursively).

#include <string>
#include <vector>

namespace kastro {
class TColist;
}

namespace kastro::test {

// The faults found; empty when the layout is sound.
std::vector<std::string> CheckLayout(const TColist& group, float gap);

// Σ part area / trimmed sheet area, rounded up: no layout needs fewer sheets.
int SheetLowerBound(const TColist& group);

} // namespace kastro::test
