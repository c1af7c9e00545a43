#pragma once
// What the take-off gives the cabinet model: the element-area routine and the price
// callbacks through which element prices, price variables and edge-band formulas are
// computed. Installed once at start-up.

namespace kastro {

void InstallTakeOffServices();

} // namespace kastro
