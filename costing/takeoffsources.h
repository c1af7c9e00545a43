#pragma once
// What the take-off needs of a board material and of a board. The material catalogue
// and the cabinet model implement these; the take-off and the optimiser only read them.

#include <string>

namespace kastro {

struct TOptimizationSetup;

class ITakeOffMaterial {
public:
    virtual ~ITakeOffMaterial() = default;
    virtual std::string Naziv() const = 0;
    // The material has grain: its pieces keep their direction on the sheet.
    virtual bool God() const = 0;
    // The material's own optimisation set; it applies when it is active.
    virtual const TOptimizationSetup& OptimizationSetup() const = 0;
};

// A board of the model; compared by identity (the sheet pictures shade one board's parts).
class ITakeOffBoard {
public:
    virtual ~ITakeOffBoard() = default;
    // The board may be turned on the sheet whatever the material's grain.
    virtual bool FZanemariGod() const = 0;
};

} // namespace kastro
