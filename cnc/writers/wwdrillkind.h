#pragma once
// The drill kind (BM) of a face drilling in the woodWOP collectors, by pass type.

#include <string>

namespace kastro {

class TNcCollector;
struct TncDrill;

// "LS", "SS", "LSL" or "SSS" for the kind indexes 0 to 3. Any other index has none:
// empty, and the collector's error list names the drilling and its pass type.
std::string CollectorDrillKind(TNcCollector& nc, const TncDrill& drill, int kind);

} // namespace kastro
