#pragma once
// Worktops over the runs of standing cabinets of the project: straight worktops
// reaching the walls where they are near, 45-degree worktops over diagonal corner
// carcasses and the second arm of L-shaped corner carcasses.

#include "construction/autoadder.h"

namespace kastro {

class TRpAdder : public TautoAdder {
public:
    using TautoAdder::TautoAdder;
    // The menu command (tag 0): adds the worktops of the whole project.
    void AutoRp(int tag);
    void SetBw(double value) { FBw = value; }

    // Left and right overhang and back extension of the worktop being sized.
    double Lw = 0, Rw = 0, FBw = 0;

protected:
    void BuildAccessoryBoard(TElement& accessory) override;

private:
    std::vector<TElement*> Candidates() const;
    TAccessoryPlan StartWorktop(TElement& reference) const;
    TAccessoryKind WorktopKind() const;
    // Lw, Rw and FBw for a run with these ends (the end element itself, or the
    // neighbour beyond it).
    void ComputeOverhangs(TElement* leftEnd, TElement* rightEnd);
    std::unique_ptr<TElement> SizeStraight(TElement& reference, TAccessoryPlan plan, const std::vector<TElement*>& run);
    std::unique_ptr<TElement> SizeCorner(TElement& reference, TAccessoryPlan plan, const std::vector<TElement*>& run);
    // The 45-degree board and its triangle of a diagonal corner worktop.
    void ShapeCornerBoards(TElement& worktop, TElement& reference, double s);
    void AddLCornerArms();
};

} // namespace kastro
