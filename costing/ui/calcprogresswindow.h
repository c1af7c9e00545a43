#pragma once
// The progress window of costing runs: a single-bar window per material laid out.

namespace kastro {

// Makes costing runs show their optimisations in a single progress window; start-up calls it once.
void RegisterCalcProgressWindow();

} // namespace kastro
