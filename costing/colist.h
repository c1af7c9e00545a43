#pragma once
// The cutting layout of one material group: its parts laid out sheet after sheet with
// guillotine cuts until every part is placed or no further part fits an empty sheet.

#include "costing/optimizationlimit.h"
#include "costing/optimizationsets.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kastro {

class TCoCut;
class TListaDasaka;
class TpovList;
class Tpovrsina;

// Called with the number of parts still to place.
using TOptiProgress = std::function<void(int64_t)>;

class TColist {
public:
    explicit TColist(const TpovList* radni);
    ~TColist();
    TColist(const TColist&) = delete;
    TColist& operator=(const TColist&) = delete;

    // The parts of the group: every piece that fits the sheet, once per copy. Pieces of
    // no usable size are refused with a message naming them.
    void CreateList();
    // Lays out all parts with the current set; the sheets are appended.
    void DoCo();

    int Count() const { return static_cast<int>(sheets_.size()); }
    TCoCut* Sheet(int i) const { return sheets_[i].get(); }

    // The parts no sheet took: the parts left after DoCo and the pieces left out before.
    struct Unplaced {
        const Tpovrsina* piece;
        int count;
    };
    std::vector<Unplaced> GetUnplaced() const;
    int UnplacedCount() const;

    const TpovList* Radni = nullptr;
    TOptiProgress OnProgressList;

    // The parameters, limit and gap that the cells of this group read while laying out.
    const TOptimizationSetup& Setup() const { return setup_; }
    TOptimizationLimit& Limit() { return limit_; }
    bool TimeUp() { return limit_.Expired(); }
    // Reports the parts left of the group's own list: at once when the count changed,
    // else (while variants are tried) often enough to keep the program responsive.
    void ReportProgress();
    float Pila() const { return gap_; }
    // The gap between parts is the fixed saw gap; outside checks of the layout may set another.
    void SetGap(float gap) { gap_ = gap; }
    float MinRestW() const { return minRestW_; }
    float MinRestH() const { return minRestH_; }

    TListaDasaka& tl() { return *tl_; }

private:
    bool SheetUsable() const;

    std::vector<std::unique_ptr<TCoCut>> sheets_;
    std::unique_ptr<TListaDasaka> tl_;
    std::vector<Unplaced> leftOut_;
    TOptimizationSetup setup_;
    TOptimizationLimit limit_;
    float gap_;
    float minRestW_ = 0, minRestH_ = 0;
    int64_t lastReported_ = -1;
    std::chrono::steady_clock::time_point lastReport_{};
};

} // namespace kastro
