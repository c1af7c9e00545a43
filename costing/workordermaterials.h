#pragma once
// The material list of a work order: what a project consumes, by catalogue code.

#include <string>
#include <vector>

namespace kastro {

class TElementHolder;

// One line of the list: the catalogue code and the amount in the item's unit.
struct TCodedAmount {
    std::string Code;
    double Amount = 0;
};

// From the project's board take-off (summed, one group per material, thickness and
// sheet) and hardware take-off, in this order: each board group with the material's
// code for its thickness and first piece and the group's area; each length item with
// the item's code for its decor and width and its length in metres; each piece item
// with the item's code and its quantity.
std::vector<TCodedAmount> WorkOrderMaterials(const TElementHolder& project);

} // namespace kastro
