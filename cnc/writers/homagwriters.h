#pragma once
// The factories of the Homag woodWOP, Weeke ABD and IMA WOOP collector writers.

namespace kastro {

// Gives the three kinds their factories and the Weeke ABD its table (start-up).
void RegisterHomagCollectorWriters();

} // namespace kastro
