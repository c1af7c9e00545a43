/*
 * Turns parts and material lists into quantities and holds the cutting layouts that the sheet
 * figures need. CounterFor chooses a counter; simple counters add a value per part, while the
 * sheet and cut length counters read an optimization of the whole list. DoOptimize runs that once
 * per list and keeps it in a cache shared by the whole program, so several items can price the
 * same layout. The work budget has to be set before a list is first optimized, and unplaced parts
 * reported before the cache is freed.
 */
#include "costing/calccounters.h"

#include "catalogues/mattex.h"
#include "costing/calcprogress.h"
#include "costing/calcrunner.h"
#include "costing/cocut.h"
#include "costing/colines.h"
#include "costing/colist.h"
#include "costing/optimizacija.h"
#include "costing/partslist.h"
#include "costing/takeoff.h"
#include "foundation/useralerts.h"

namespace kastro {

namespace {

// Keyed by list address, so it must be freed before those lists go away; a new list at an old
// address would be given the old layout.
std::unique_ptr<TcalcOptiStorrage> storage;
std::int64_t optimizationBudget = 0;
std::int64_t optimizationsRun = 0;

} // namespace

// ---------------------------------------------------------------- counters

double TBasicCounter::DoCount(const TpovList& list, const TCollectorCallBack& test) const
{
    double total = 0;
    // A stop ends the loop with a partial total, so callers check CalcStopRequested before they
    // use it.
    for (int i = 0; i < list.Count() && !CalcStopRequested(); ++i)
        total += GetResult(*list.Povrsina(i), test);
    return total;
}

double TBasicCounter::DoCount(const std::vector<TpovList*>& lists, const TCollectorCallBack& test) const
{
    double total = 0;
    for (const TpovList* list : lists) {
        if (CalcStopRequested())
            break;
        total += DoCount(*list, test);
    }
    return total;
}

double TBasicCounter::DoCount(const std::vector<Tpovrsina*>& parts, const TCollectorCallBack& test) const
{
    double total = 0;
    for (Tpovrsina* part : parts) {
        if (CalcStopRequested())
            break;
        total += GetResult(*part, test);
    }
    return total;
}

double TBasicCounter::GetResult(Tpovrsina&, const TCollectorCallBack&) const
{
    // Counters that work on whole lists override DoCount; the others override this.
    return 0;
}

double TPartCounter::GetResult(Tpovrsina& part, const TCollectorCallBack& test) const
{
    return Passes(part, test) ? part.Kom : 0;
}

double TSQRSurfaceCounter::GetResult(Tpovrsina& part, const TCollectorCallBack& test) const
{
    return Passes(part, test) ? part.SQRSurface(true) : 0;
}

double TSheetCounter::DoCount(const TpovList& list, const TCollectorCallBack&) const
{
    // The test is ignored: a layout covers the entire list and cannot be split by part.
    return GetOptResult(DoOptimize(list));
}

double TSheetCounter::GetOptResult(const TOptimizacija& opt) const
{
    double total = 0;
    // A sheet adds the value reported by its First, or 1 when it has none. TWholeSheetCounter adds
    // 1 for every sheet instead.
    for (const TCoCut* sheet : opt.CoCutList())
        total += sheet->First ? sheet->First->GetPlocaCijelaILIPola() : 1;
    return total;
}

double TWholeSheetCounter::GetOptResult(const TOptimizacija& opt) const
{
    return double(opt.CoCutList().size());
}

double TCutLengthCounter::GetOptResult(const TOptimizacija& opt) const
{
    double total = 0;
    for (const TCoCut* sheet : opt.CoCutList())
        if (sheet->CoLines)
            total += sheet->CoLines->GetCuTLength() / 1000.0;
    return total;
}

TOptimizacija& TSheetCounter::DoOptimize(const TpovList& FdataList)
{
    TcalcOptiStorrage& cache = GetCalcOptiStorrage();
    if (TOptimizacija* cached = cache.GetOPFor(&FdataList))
        return *cached;
    auto made = std::make_unique<TOptimizacija>();
    TOptimizacija& opt = *made;
    opt.UseWorkBudget(optimizationBudget);
    opt.PrepareSingleMat(&FdataList);
    // The cache takes ownership before the run starts. The reference opt stays valid because the
    // object itself does not move, and any later request for this list gets the same object.
    cache.Add(&FdataList, std::move(made));
    ++optimizationsRun;
    const TMatTex* material = FdataList.Mat();
    const int parts = opt.Count() > 0 ? opt.GetCoList(0)->tl().PartCount() : 0;
    std::unique_ptr<ICalcProgressWindow> window =
        OpenCalcProgressWindow(material ? material->Materijal().Naziv : std::string(), parts);
    if (window)
        opt.OptiProgres = [w = window.get()](std::int64_t left) { w->DoProgress(left); };
    opt.StartOptimizacija();
    // The callback holds a raw pointer to the window, which is destroyed on return, while the
    // optimization lives on in the cache. It has to be cleared first.
    opt.OptiProgres = nullptr;
    return opt;
}

const TBasicCounter& CounterFor(TQuantityType type)
{
    static const TSheetCounter sheets;
    static const TPartCounter parts;
    static const TSQRSurfaceCounter surface;
    static const TCutLengthCounter cutLength;
    static const TWholeSheetCounter wholeSheets;
    // The order must follow TQuantityType, whose value is the index; a value out of range falls
    // back to counting parts.
    static const TBasicCounter* const kCounters[kQuantityTypeCount] = {&sheets, &parts, &surface, &cutLength,
                                                                        &wholeSheets};
    return type < kQuantityTypeCount ? *kCounters[type] : parts;
}

const TPOVCounter& PartCountCounter()
{
    static const TPOVCounter counter;
    return counter;
}

// ---------------------------------------------------------------- cache

TcalcOptiStorrage::TcalcOptiStorrage() = default;
TcalcOptiStorrage::~TcalcOptiStorrage() = default;

void TcalcOptiStorrage::Add(const TpovList* fP, std::unique_ptr<TOptimizacija> op)
{
    // PL and OPL run in parallel, so both must grow together. Duplicates are not checked: GetOPFor
    // returns the first match, and DoOptimize asks it before adding.
    PL.push_back(fP);
    OPL.push_back(std::move(op));
}

TOptimizacija* TcalcOptiStorrage::GetOPFor(const TpovList* fP) const
{
    for (std::size_t i = 0; i < PL.size(); ++i)
        if (PL[i] == fP)
            return OPL[i].get();
    return nullptr;
}

std::vector<std::string> TcalcOptiStorrage::UnplacedTexts() const
{
    std::vector<std::string> texts;
    for (const auto& opt : OPL)
        for (int g = 0; g < opt->Count(); ++g)
            for (std::string& text : opt->GetCoList(g)->UnplacedTexts())
                texts.push_back(std::move(text));
    return texts;
}

TcalcOptiStorrage& GetCalcOptiStorrage()
{
    if (!storage)
        storage = std::make_unique<TcalcOptiStorrage>();
    return *storage;
}

void FreeCalcOptiStorrage()
{
    // References returned by DoOptimize end here, and the next sheet count optimizes its list
    // again.
    storage.reset();
}

void ReportUnplacedParts()
{
    // Looks at the pointer directly, so that reporting does not create an empty cache.
    if (!storage)
        return;
    const std::vector<std::string> texts = storage->UnplacedTexts();
    if (texts.empty())
        return;
    // A message box of a few lines: a sheetless material may leave out every piece.
    constexpr std::size_t kShown = 15;
    std::string message = "Costing: these parts fit on no sheet and are left out of the sheet count and the cut length:";
    for (std::size_t i = 0; i < texts.size() && i < kShown; ++i)
        message += "\n" + texts[i];
    // With 18 texts the message lists 15 and ends with "... and 3 more".
    if (texts.size() > kShown)
        message += "\n... and " + std::to_string(texts.size() - kShown) + " more";
    ShowMessage(message);
}

void SetCalcOptimizationBudget(std::int64_t cells)
{
    // Affects only lists not yet optimized; cached layouts keep the budget they were run with.
    optimizationBudget = cells;
}

std::int64_t CalcOptimizationsRun()
{
    return optimizationsRun;
}

} // namespace kastro
