#pragma once
// Upstands: wall strips standing on the back of the worktops that reach the wall,
// with end strips where a run ends at a side wall or beside a lower cabinet.

#include "construction/autoadder.h"

namespace kastro {

class TAlzatinaAdder : public TautoAdder {
public:
    // Worktops are the neighbours here.
    explicit TAlzatinaAdder(TElementHolder* holder);
    // The menu command: adds the upstands of the whole project.
    void AutoAlzatina();

    // Upstand thickness.
    double deb = 0;

protected:
    void BuildAccessoryBoard(TElement& accessory) override;

private:
    // Placements over the worktop: 0 along its back, 1 at its left end, 2 at its right end.
    TAccessoryPlan PlacementPlan(TElement& worktop, int placement) const;
    void UpstandsOfRun(TElement& worktop, std::vector<TElement*>& candidates);
    // Whether an end strip goes at that end of the run.
    bool EndStrip(const TPlanFrame& frame, const TPlanRect& b, const std::vector<TElement*>& run, bool left);
    void Add(const TAccessoryPlan& plan);
};

} // namespace kastro
