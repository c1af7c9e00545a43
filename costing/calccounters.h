#pragma once
// Counters: stateless classes that turn a material list or a set of parts into one
// number for a costing template (parts, m², sheets, metres of cut). The sheet and
// cut-length counters lay the list out with the cutting optimiser, once per list
// while the optimisation cache lives, and share that optimisation.

#include "costing/calcitems.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TOptimizacija;
class TpovList;
class Tpovrsina;

// The per-part test of a collector; an empty one accepts every part.
using TCollectorCallBack = std::function<bool(Tpovrsina&)>;

class TBasicCounter {
public:
    virtual ~TBasicCounter() = default;
    // Each sum ends early when a costing stop is requested.
    virtual double DoCount(const TpovList& list, const TCollectorCallBack& test) const;
    virtual double DoCount(const std::vector<TpovList*>& lists, const TCollectorCallBack& test) const;
    virtual double DoCount(const std::vector<Tpovrsina*>& parts, const TCollectorCallBack& test) const;
    virtual double GetResult(Tpovrsina& part, const TCollectorCallBack& test) const;

protected:
    static bool Passes(Tpovrsina& part, const TCollectorCallBack& test) { return !test || test(part); }
};

// Sheets used: 1 per sheet, 0.5 for one left at least half free in one piece. Ignores the test.
class TSheetCounter : public TBasicCounter {
public:
    using TBasicCounter::DoCount;
    double DoCount(const TpovList& list, const TCollectorCallBack& test) const override;
    double GetResult(Tpovrsina&, const TCollectorCallBack&) const override { return 0; }
    virtual double GetOptResult(const TOptimizacija& opt) const;
    // The optimisation of that very list object: the cached one, else a new one run now.
    static TOptimizacija& DoOptimize(const TpovList& FdataList);
};

// Whole sheets: the number of sheets.
class TWholeSheetCounter : public TSheetCounter {
public:
    double GetOptResult(const TOptimizacija& opt) const override;
};

// Metres of cut over the sheets.
class TCutLengthCounter : public TSheetCounter {
public:
    double GetOptResult(const TOptimizacija& opt) const override;
};

// The parts' counts.
class TPartCounter : public TBasicCounter {
public:
    double GetResult(Tpovrsina& part, const TCollectorCallBack& test) const override;
};

// The parts' surfaces times their counts, m².
class TSQRSurfaceCounter : public TBasicCounter {
public:
    double GetResult(Tpovrsina& part, const TCollectorCallBack& test) const override;
};

// The count of the parts a collector's test accepts.
class TPOVCounter : public TPartCounter {};

// The counter of a cutting or gluing template's quantity type.
const TBasicCounter& CounterFor(TQuantityType type);
const TPOVCounter& PartCountCounter();

// The optimisations of material lists, by the identity of the list object.
class TcalcOptiStorrage {
public:
    TcalcOptiStorrage();
    ~TcalcOptiStorrage();
    void Add(const TpovList* fP, std::unique_ptr<TOptimizacija> op);
    TOptimizacija* GetOPFor(const TpovList* fP) const;
    int Count() const { return int(PL.size()); }
    // The pieces the stored optimisations left off every sheet, one line each.
    std::vector<std::string> UnplacedTexts() const;

private:
    std::vector<const TpovList*> PL;
    std::vector<std::unique_ptr<TOptimizacija>> OPL;
};

TcalcOptiStorrage& GetCalcOptiStorrage();
void FreeCalcOptiStorrage();
// Tells the user which pieces the run's optimisations could place on no sheet: they are in
// no sheet count and no cut length. Nothing is said when every piece was placed.
void ReportUnplacedParts();

// Costing optimisations lay out in the deterministic mode with this budget of cells per
// sheet; 0 (the default) keeps the time limit of the cutting set-up.
void SetCalcOptimizationBudget(std::int64_t cells);
// The number of optimisations costing runs have started since the program began.
std::int64_t CalcOptimizationsRun();

} // namespace kastro
