#pragma once
// The order in which a G-code program visits the drillings of a board: one short
// open tour from the machine origin over all drillings, or one per tool, each
// numbering its drillings in tour order; the array is then sorted by that number.

#include "cnc/nccollector.h"
#include "cnc/tspalgoritam.h"

namespace kastro {

class TDrillOptimizer {
public:
    // The array is reordered in place; the optimiser does not own it.
    TDrillOptimizer(PDrillArray aDrillList, TOptimizationType aOptimizationType);
    ~TDrillOptimizer();

    // Keeps the array's length and contents; only the order and Index change.
    void OptimizeDrilling();

    // Tenths of a millimetre between the two drillings' V vectors, halves to even.
    static int DrillCost(const PncDrill& Left, const PncDrill& Right);

private:
    TOptimizationType fOptimizationType;
    PDrillArray fDrillList;
};

} // namespace kastro
