#pragma once
// One cutting optimisation over the material groups of a take-off: each group is laid out
// with its material's own set when that is active, else with the program-wide set; the
// sheets of all groups are then listed in group order and mirrored when the settings ask.

#include "costing/colist.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kastro {

class StringList;
class TCoCut;
class TUtrosak;

class TOptimizacija {
public:
    TOptimizacija();
    ~TOptimizacija();
    TOptimizacija(const TOptimizacija&) = delete;
    TOptimizacija& operator=(const TOptimizacija&) = delete;

    // One group per material group of the take-off, each with its parts list.
    void Prepare(const TUtrosak& aUtroseno);
    // One group for that material group; null does nothing.
    void PrepareSingleMat(const TpovList* aPovList);

    // Lays out every group, lists the sheets and mirrors them as the settings say.
    void StartOptimizacija();
    // Lays out one group: its progress goes to `progress`, its set is made current.
    void OptimiseGroup(int index, const TOptiProgress& progress);
    // Lists the sheets of all groups, group by group.
    void EndOptimizacija();

    int Count() const { return static_cast<int>(groups_.size()); }
    TColist* GetCoList(int index) const { return groups_[index].get(); }
    const std::vector<TCoCut*>& CoCutList() const { return coCutList_; }

    // Mirrors every sheet in x (0) or y (1), once per axis.
    void DoMirror(int XY);
    // One line per remnant: "code;length;width;1;nesting file".
    void CollectRestList(StringList& alist) const;
    void AOnProgress(int64_t Preostalo) const;

    // The deterministic mode for every group: a budget of cells per sheet in place of time.
    void UseWorkBudget(int64_t cells) { workBudget_ = cells; }

    TOptiProgress OptiProgres;  // parts left in the current material
    TOptiProgress MatProgres;   // index of the material starting

private:
    std::vector<std::unique_ptr<TColist>> groups_;
    std::vector<TCoCut*> coCutList_;
    std::set<int> fMirrorsDone;
    int64_t workBudget_ = 0;
};

// Makes the set that applies to a material group current: the material's own when active,
// else the program-wide one.
void ChooseCurrentSetup(const TpovList& group);

} // namespace kastro
