#pragma once
// The cutting layout of one material group: its parts laid out sheet after sheet with
// guillotine cuts until every part is placed or no further part fits an empty sheet.

#include "costing/optimizationlimit.h"
#include "costing/optimizationsets.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCoCut;
class TListaDasaka;
class TpovList;
class Tpovrsina;

// Called with the number of parts still to place.
using TOptiProgress = std::function<void(int64_t)>;

// One way of laying out a sheet: the part order (a sort type of TListaDasaka::Sort), how
// the parts that may turn lie before the layout starts, whether strips are built (up to
// the set's sizes) and whether cells try variants.
struct TLayoutVariant {
    enum class Turn { AsTheyAre, Lying, Standing };
    int32_t sortKey = 0;
    Turn turn = Turn::AsTheyAre;
    bool strips = true;
    bool variants = true;
    // Each cell takes the part (or strip) whose simulated fill of the cell places most,
    // in place of variants: see PilotFit.
    bool lookahead = false;
    // The look-ahead's weight of a part: its area to this power.
    double power = 1;
};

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
    // One line per unplaced piece: material, piece, size and count.
    std::vector<std::string> UnplacedTexts() const;

    const TpovList* Radni = nullptr;
    TOptiProgress OnProgressList;

    // The parameters, limit and gap that the cells of this group read while laying out.
    const TOptimizationSetup& Setup() const { return setup_; }
    const TLayoutVariant& Variant() const { return variant_; }
    TOptimizationLimit& Limit() { return limit_; }
    // The sheet's limit has fired or the group's search allowance is spent.
    bool TimeUp() { return limit_.Expired() || limit_.GroupSpent(); }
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
    // The sheets of one complete layout of the group and the parts none of them took.
    struct Pass {
        std::unique_ptr<TListaDasaka> list;
        std::vector<std::unique_ptr<TCoCut>> sheets;
    };
    enum class PassKind { Quick, Own, BestOfVariants };

    bool SheetUsable() const;
    // No layout of the parts needs fewer sheets: their area, each part grown by the gap
    // at its right and bottom, over the trimmed sheet grown the same way; or the parts
    // too large to share a sheet, and what the others need beyond the room they leave.
    int SheetLowerBound(const TListaDasaka& parts) const;
    Pass LayOutPass(PassKind kind);
    std::vector<TLayoutVariant> SheetVariants(const TListaDasaka& list) const;
    std::unique_ptr<TCoCut> NewSheet(TListaDasaka& list);
    void LayOutSheet(TCoCut& sheet, const TLayoutVariant& variant);
    std::unique_ptr<TCoCut> BestSheet(TListaDasaka& list, const std::vector<TLayoutVariant>& variants);
    static bool Better(const Pass& a, const Pass& b);
    void SaveSheets(Pass& pass, int bound);
    bool RelayOutWithLightest(Pass& pass);
    // Lays out the parts of the chosen sheets afresh and keeps the result when it saves a
    // sheet or its lightest sheet holds less than `lightest`.
    bool RelayOut(Pass& pass, std::vector<size_t> chosen, double lightest);
    bool WorthSearching(const Pass& p, int bound);

    std::vector<std::unique_ptr<TCoCut>> sheets_;
    std::unique_ptr<TListaDasaka> tl_;
    std::vector<Unplaced> leftOut_;
    TOptimizationSetup setup_;
    TLayoutVariant variant_;
    TOptimizationLimit limit_;
    // The list whose parts progress reports count.
    const TListaDasaka* active_ = nullptr;
    float gap_;
    float minRestW_ = 0, minRestH_ = 0;
    int64_t lastReported_ = -1;
    std::chrono::steady_clock::time_point lastReport_{};
};

} // namespace kastro
