#pragma once
// The optimisation of a whole take-off for the optimisation report, with a two-bar
// progress window: materials above, parts of the current material below.

#include <memory>

namespace kastro {

class TOptimizacija;
class TUtrosak;

class TBackgroundOptimization {
public:
    TBackgroundOptimization();
    ~TBackgroundOptimization();

    // Lays out every material group of the take-off; the sheets are not mirrored.
    void Run(const TUtrosak& Utrosak);

    TOptimizacija& Optimizacija() { return *fOptimizacija; }

private:
    std::unique_ptr<TOptimizacija> fOptimizacija;
};

} // namespace kastro
