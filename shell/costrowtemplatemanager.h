#pragma once
// The program-wide manager of cost-row templates, filled from System/DefaultKC.fvk
// just before the window loop starts.

#include <memory>

namespace kastro {

class TPredlozak;

// nullptr until LoadCostRowTemplates runs.
extern std::unique_ptr<TPredlozak> CostRowTemplates;
void LoadCostRowTemplates();
void FreeCostRowTemplates();

} // namespace kastro
