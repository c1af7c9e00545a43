/*
 * Measures the work in a costing group by walking a tree of collectors that mirrors the item tree.
 * CreateCollector picks each class from a table by operation type and links the children to their
 * parent. An operation's Collect zeroes its item's results, measures, stores the new results and
 * only then runs its children. A child asks its direct parent what it kept, so a filter must
 * complete its list before the children start. The parts and lists are borrowed from the runner's
 * take-off. A stop request seen during measuring leaves the item at zero instead of at a partial
 * sum.
 */
#include "costing/calccollectors.h"

#include "catalogues/materijal.h"
#include "catalogues/mattex.h"
#include "catalogues/usluge.h"
#include "costing/calcrunner.h"
#include "costing/calctemplates.h"
#include "costing/takeoff.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kastro {

// ---------------------------------------------------------------- helpers

Tdaska* PartBoard(const Tpovrsina& part)
{
    // DaData must be set, but both boards may be null, so callers test the result before using it.
    return part.DaData->OriginalnaDaska ? part.DaData->OriginalnaDaska : part.DaData->Daska;
}

double PartEdgeLength(const Tpovrsina& part, int edge)
{
    // Any edge other than 0 and 1 takes y. Sizes are in millimetres: with x = 600, edge 1 gives
    // 0.6.
    return (edge < 2 ? part.x : part.y) / 1000.0;
}

namespace {

// Each hole group of the board's hole list.
template <class Visit>
void ForEachHoleGroup(const Tdaska& board, Visit visit)
{
    // A board without a hole list visits nothing, and empty slots in the list are skipped.
    if (const TGrupaList* groups = FindListaRupa(board))
        for (int g = 0; g < groups->GetCount(); ++g)
            if (TgrupaRupa* group = groups->GetGrupa(g))
                visit(*group);
}

int LayoutKind(const TgrupaRupa& group)
{
    // A group without a layout counts as free holes, so it is drilled and never taken for a saw
    // cut or a pocket.
    return group.Raspored() ? group.Raspored()->Tip : rtFree;
}

// The services listed by a curve's milling set-up; none when it lists none.
TUslugeItemsList* CurveServices(const TBaseCurve& curve)
{
    // Null means that no services are listed, which callers translate to the filter value -1. A
    // list that exists but holds no service of the wanted kind is a different case and matches
    // nothing.
    return curve.HasMillInfo() && curve.MillSettings().HasUsluge() ? &curve.MillInfo().GetUsluge() : nullptr;
}

// Each curve of a board whose curve system has a curve marked for CNC: the outline
// first, then the inner curves.
template <class Visit>
bool ForEachCurveOfCncBoard(Tdaska& board, Visit visit)
{
    TtockeSystem& curves = board.TockeIRupe();
    // One marked curve is enough for the whole board: the loop below also visits the unmarked
    // curves, so a visitor that cares must test DoCNC itself.
    if (!curves.HaveCNCCurve())
        return false;
    for (int c = 0; c < curves.CurveCount(); ++c)
        if (TBaseCurve* curve = curves.Curve(c))
            visit(*curve);
    return true;
}

template <class Visit>
void ForEachService(TUslugeItemsList& services, TUslugeTipovi kind, Visit visit)
{
    for (std::size_t i = 0; i < services.Count(); ++i)
        if (TUslugeAbstract* service = services.getUslugeItem(i); service && service->InternalTipUsluge() == kind)
            visit(*service);
}

} // namespace

// ---------------------------------------------------------------- base

TQtyCollector::TQtyCollector(TCalcBasicRunner& aOwner, TQtyCollector* aParentCollector)
    : ParentCollector(aParentCollector), Owner(aOwner)
{
}

TQtyCollector::~TQtyCollector() = default;

std::vector<TpovList*> TQtyCollector::MeasuredLists() const
{
    // Only the direct parent is asked. An empty kept list still counts as an answer, so the
    // children of a material filter that matched nothing measure nothing. A null answer, as from
    // an operation or a weight filter, falls through to the whole take-off.
    if (ParentCollector)
        if (const std::vector<TpovList*>* kept = ParentCollector->KeptLists())
            return *kept;
    std::vector<TpovList*> lists;
    if (const TUtrosak* takeOff = Owner.Potroseni())
        for (int i = 0; i < takeOff->Count(); ++i)
            lists.push_back(takeOff->ListaPovrsina(i));
    return lists;
}

double TQtyCollector::CountMeasured(const TBasicCounter& counter, const TCollectorCallBack& test) const
{
    // Kept parts come first because a weight or surface filter has no list of its own to offer;
    // MeasuredLists would answer with the whole take-off and lose the filter.
    if (ParentCollector)
        if (const std::vector<Tpovrsina*>* parts = ParentCollector->KeptParts())
            return counter.DoCount(*parts, test);
    return counter.DoCount(MeasuredLists(), test);
}

std::int32_t TQtyCollector::CountParts(const TCollectorCallBack& test) const
{
    // Counters sum in double, so the total is rounded to the nearest integer instead of truncated.
    // After a stop it is a partial count, which callers discard.
    return std::int32_t(std::lround(CountMeasured(PartCountCounter(), test)));
}

bool TQtyCollector::ForEachMeasuredPart(const std::function<void(Tpovrsina&)>& visit) const
{
    if (ParentCollector)
        if (const std::vector<Tpovrsina*>* parts = ParentCollector->KeptParts()) {
            for (Tpovrsina* part : *parts) {
                // The stop is polled before each part so that a long walk ends quickly. Callers
                // take false as a sign to leave their item at zero.
                if (CalcStopRequested())
                    return false;
                visit(*part);
            }
            return true;
        }
    for (TpovList* list : MeasuredLists())
        for (int i = 0; i < list->Count(); ++i) {
            if (CalcStopRequested())
                return false;
            visit(*list->Povrsina(i));
        }
    return !CalcStopRequested();
}

bool TQtyCollector::CollectChildren()
{
    for (const auto& child : fChildren) {
        if (CalcStopRequested())
            return false;
        // The returned quantity is not needed here, since each child writes its results into its
        // own item.
        child->Collect();
    }
    return true;
}

// ---------------------------------------------------------------- the kinds

// A collector of one item kind.
template <class Item>
class TItemCollector : public TQtyCollector {
public:
    // The cast is unchecked. It holds only while kCollectors pairs each operation type with the
    // collector written for that type's item class.
    TItemCollector(TCalcBasicRunner& aOwner, TQtyCollector* aParent, TCalcItem& aItem)
        : TQtyCollector(aOwner, aParent), fItem(static_cast<Item&>(aItem))
    {
    }

protected:
    Item& fItem;
};

// A collector of a length template: the length it measures and the count beside it,
// both 0 for an inactive template or a stopped run.
template <class Item>
class TLengthCollector : public TItemCollector<Item> {
public:
    using TItemCollector<Item>::TItemCollector;

    double Collect() override
    {
        // Zeroed before the Active test, so an item switched off since the last run does not keep
        // its old figures.
        this->fItem.Komada = 0;
        this->fItem.Length = 0;
        if (!this->fItem.Active())
            return 0;
        // The sum is a member that Measure adds to, so it has to restart at 0 for every run.
        fLength = 0;
        // Measure works on fLength only; the item is written after a complete walk, so length and
        // count always belong together.
        const std::optional<std::int32_t> count = Measure();
        if (!count)
            return 0;
        this->fItem.Length = fLength;
        this->fItem.Komada = *count;
        this->CollectChildren();
        return fLength;
    }

protected:
    // Adds the parts' lengths to fLength; the count, none when the run stopped.
    virtual std::optional<std::int32_t> Measure() = 0;

    // In metres, already multiplied by the part counts.
    double fLength = 0;
};

class TUTRMaterialCollector : public TItemCollector<TcalcFilterMaterial> {
public:
    using TItemCollector::TItemCollector;
    const std::vector<TpovList*>* KeptLists() const override { return &FdataList; }

    double Collect() override
    {
        FdataList.clear();
        if (!fItem.Active())
            return 0;
        for (TpovList* list : MeasuredLists()) {
            if (CalcStopRequested())
                return 0;
            // A list without a material counts as categories and type 0.
            const TMaterijalObj* m = list->Mat() ? &list->Mat()->Materijal() : nullptr;
            // The filter decides on a whole material list at a time, from the list's Fd and four
            // values of its material.
            if (fItem.DoFilter(list->Fd, m ? m->KategorijaCijene : 0, m ? m->KategorijaPovrsinskeObrade : 0,
                               m ? m->KategorijaStrojneObrade : 0, m ? std::int32_t(m->Tip) : 0))
                FdataList.push_back(list);
        }
        // KeptLists hands out FdataList itself, so the children may run only once the list is
        // complete.
        CollectChildren();
        // The number of lists kept, not a quantity of work.
        return double(FdataList.size());
    }

private:
    // Borrowed pointers: the lists belong to the take-off and must outlive this collector's use of
    // them.
    std::vector<TpovList*> FdataList;
};

// Common part of the weight and surface filters: it keeps single parts whose value passes the
// item's limits, and the subclass supplies only that value.
class TMinMaxFilterCollector : public TItemCollector<TcalcFilterMinMax> {
public:
    using TItemCollector::TItemCollector;
    const std::vector<Tpovrsina*>* KeptParts() const override { return &FdataList; }

    double Collect() override
    {
        FdataList.clear();
        if (!fItem.Active())
            return 0;
        // Under a material filter this walks only the lists that filter kept, so the two
        // conditions combine.
        for (TpovList* list : MeasuredLists()) {
            if (CalcStopRequested())
                return 0;
            FilterList(*list);
        }
        CollectChildren();
        return double(FdataList.size());
    }

protected:
    virtual float FilterValue(const Tpovrsina& part) const = 0;

private:
    // Measured on the material lists whatever filter stands above: the placing rules
    // keep weight and surface filters out of each other.
    void FilterList(TpovList& list)
    {
        for (int i = 0; i < list.Count(); ++i)
            if (fItem.DoFilter(FilterValue(*list.Povrsina(i))))
                FdataList.push_back(list.Povrsina(i));
    }

    std::vector<Tpovrsina*> FdataList;
};

class TTezinaCollector : public TMinMaxFilterCollector {
public:
    using TMinMaxFilterCollector::TMinMaxFilterCollector;

protected:
    float FilterValue(const Tpovrsina& part) const override { return float(part.Tezina()); }
};

class TPovrsinaCollector : public TMinMaxFilterCollector {
public:
    using TMinMaxFilterCollector::TMinMaxFilterCollector;

protected:
    // Called with false here, whereas painting and the surface counter pass true; the two figures
    // are not interchangeable.
    float FilterValue(const Tpovrsina& part) const override { return float(part.SQRSurface(false)); }
};

class TCutingCollector : public TItemCollector<TCalcCuting> {
public:
    using TItemCollector::TItemCollector;

    double Collect() override
    {
        // Reset like every template, so that an inactive one prices nothing of an earlier run.
        fItem.Qty = 0;
        // Cutting is measured only beneath another collector; at the root of the tree it stays at
        // 0.
        if (!fItem.Active() || !ParentCollector)
            return 0;
        // The item's quantity type chooses what is counted: sheets, parts, surface or cut length.
        // The sheet kinds may start an optimization of the list, which makes this the slow step.
        const double qty = CountMeasured(CounterFor(fItem.QuantityType), nullptr);
        // The counters break off at a stop and return what they have so far, so qty must not reach
        // the item.
        if (CalcStopRequested())
            return 0;
        fItem.Qty = qty;
        CollectChildren();
        return qty;
    }
};

// Sums the banded edges whose band thickness passes the filter, and counts how many different
// bands they use.
class TEdgeingCollector : public TItemCollector<TCalcEdgeing> {
public:
    using TItemCollector::TItemCollector;

    double Collect() override
    {
        fItem.EdgeLength = 0;
        fItem.EdgeCount = 0;
        fItem.TrakaCount = 0;
        FdataList.clear();
        TrakaList.clear();
        if (!fItem.Active())
            return 0;
        const bool walked = ForEachMeasuredPart([this](Tpovrsina& part) {
            const TPodaciPovrsine& d = part.Bdata();
            for (int edge = 0; edge < 4; ++edge) {
                bool banded = false;
                const float thickness = part.DebljinaTrake(edge, banded);
                // DebljinaTrake reports through its second argument whether the edge has a band at
                // all; the thickness matters only then.
                if (!banded || !fItem.DoFilter(thickness))
                    continue;
                FdataList.push_back({part.Kom, PartEdgeLength(part, edge)});
                const std::size_t e = std::size_t(edge);
                // A band is identified by thickness, material, name and code together. Two parts
                // with the same four values share one entry, while a difference in any of them
                // adds another.
                const Trakarec band{thickness, d.NazMatTrake[e], d.TrakaNaziv[e], d.SifraTrake[e]};
                if (std::find(TrakaList.begin(), TrakaList.end(), band) == TrakaList.end())
                    TrakaList.push_back(band);
            }
        });
        if (!walked)
            return 0;
        // Each record stands for one edge of Kom equal parts. A part with Kom 4 and matching bands
        // of 0.6 m and 0.4 m gives 4 m and 8 edges.
        for (const TedgeRec& r : FdataList) {
            fItem.EdgeLength += r.Komada * r.length;
            fItem.EdgeCount += r.Komada;
        }
        fItem.TrakaCount = std::int32_t(TrakaList.size());
        CollectChildren();
        return fItem.EdgeLength;
    }

private:
    std::vector<TedgeRec> FdataList;
    std::vector<Trakarec> TrakaList;
};

class TDrilliCollector : public TItemCollector<TCalcDrilling> {
public:
    using TItemCollector::TItemCollector;

    double Collect() override
    {
        fItem.HoleQty = 0;
        fItem.Komada = 0;
        if (!fItem.Active())
            return 0;
        fHoleQty = 0;
        // The test does double duty: it adds the holes to fHoleQty as a side effect, and its
        // result decides whether the part is counted. It must therefore run exactly once per part.
        fPartQty = CountParts([this](Tpovrsina& part) { return CountHoles(part); });
        if (CalcStopRequested())
            return 0;
        fItem.HoleQty = fHoleQty;
        fItem.Komada = fPartQty;
        CollectChildren();
        return fHoleQty;
    }

private:
    // A split board's holes count once, on its first part.
    bool CountHoles(const Tpovrsina& part)
    {
        const TReznaPovData& data = *part.DaData;
        // For a later part of a split board this is null, so that part adds neither holes nor
        // itself to the part count.
        Tdaska* board = data.OriginalnaDaska ? (data.IsFirst ? data.OriginalnaDaska : nullptr) : data.Daska;
        if (!board)
            return false;
        bool matched = false;
        ForEachHoleGroup(*board, [&](TgrupaRupa& group) {
            const int kind = LayoutKind(group);
            // Saw cuts and pockets are stored as hole groups too, but the TCalcNutanje and milling
            // collectors measure them, so drilling leaves them out.
            if (kind == rtPila || kind == rtPocket)
                return;
            for (int h = 0; h < group.GetCount(); ++h)
                if (const TBrupa* hole = group.GetRupa(h); hole && fItem.DoFilter(hole->GetFI(), group.Plane())) {
                    // Every matching hole counts once per piece: three holes on a part with Kom 2
                    // add 6.
                    fHoleQty += part.Kom;
                    matched = true;
                }
        });
        return matched;
    }

    std::int32_t fHoleQty = 0, fPartQty = 0;
};

class TMillingCollector : public TLengthCollector<TCalcMilling> {
public:
    using TLengthCollector::TLengthCollector;

private:
    std::optional<std::int32_t> Measure() override
    {
        // MeasureMilling adds to fLength while it tests, so the count and the length come from the
        // same walk.
        const std::int32_t parts = CountParts([this](Tpovrsina& part) { return MeasureMilling(part); });
        if (CalcStopRequested())
            return std::nullopt;
        return parts;
    }

    bool MeasureMilling(const Tpovrsina& part)
    {
        Tdaska* board = PartBoard(part);
        if (!board)
            return false;
        bool added = false;
        // Pockets have no service value of their own and are offered to the filter as 0, so the
        // answer is the same for all of them.
        if (fItem.DoFilter(0))
            ForEachHoleGroup(*board, [&](TgrupaRupa& group) {
                if (LayoutKind(group) != rtPocket)
                    return;
                const auto& pocket = static_cast<const TrasporedPocket&>(*group.Raspored());
                // Dividing by 500 takes each side twice and turns millimetres into metres, which
                // gives the pocket's perimeter: 1000 by 500 makes 2 + 1 = 3 m per piece.
                fLength += (pocket.GetNumLength() / 500 + pocket.GetNumWidth() / 500) * part.Kom;
                added = true;
            });
        ForEachCurveOfCncBoard(*board, [&](TBaseCurve& curve) {
            // An unmarked curve has length 0, yet a filter match on it still marks the part as
            // counted.
            const double L = curve.DoCNC() ? curve.GetSegmentLength(true) : 0;
            const auto add = [&] {
                fLength += L / 1000 * part.Kom;
                added = true;
            };
            // The length is added once per matching service: a 2500 mm curve with two of them on a
            // part with Kom 2 adds 10 m. A curve without a service list is tested once, as -1.
            if (TUslugeItemsList* services = CurveServices(curve))
                ForEachService(*services, utMilling, [&](TUslugeAbstract& s) {
                    if (fItem.DoFilter(s.UslugaValue()))
                        add();
                });
            else if (fItem.DoFilter(-1))
                add();
        });
        return added;
    }
};

class TNutanjeCollector : public TLengthCollector<TCalcNutanje> {
public:
    using TLengthCollector::TLengthCollector;

private:
    std::optional<std::int32_t> Measure() override
    {
        // Despite the name this counts parts, not cuts: a part with several matching cuts adds its
        // Kom once, while all their lengths are summed.
        const std::int32_t cuts = CountParts([this](Tpovrsina& part) { return MeasureCuts(part); });
        if (CalcStopRequested())
            return std::nullopt;
        return cuts;
    }

    // A saw cut runs from its group's first hole to its second.
    bool MeasureCuts(const Tpovrsina& part)
    {
        Tdaska* board = PartBoard(part);
        if (!board)
            return false;
        bool matched = false;
        ForEachHoleGroup(*board, [&](TgrupaRupa& group) {
            // Fewer than two holes define no line, so the group is passed over before its
            // coordinates are read.
            if (LayoutKind(group) != rtPila || group.GetCount() < 2 || !fItem.DoFilter(group.Plane()))
                return;
            const Vec3f a = group.GetCoordRupaFromIndex(0), b = group.GetCoordRupaFromIndex(1);
            const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
            // Straight distance in space, from millimetres to metres: an offset of 300, 400 and 0
            // gives 0.5 m, times the part's count.
            fLength += std::sqrt(dx * dx + dy * dy + dz * dz) / 1000 * part.Kom;
            matched = true;
        });
        return matched;
    }
};

class TGlueingCollector : public TItemCollector<TCalcGlueing> {
public:
    using TItemCollector::TItemCollector;

    double Collect() override
    {
        fItem.GlueQty = 0;
        if (!fItem.Active())
            return 0;
        // Only parts cut from a split board are offered as glued. The test reaches counters that
        // work part by part; the sheet counters do not look at it.
        fGlueQty = CountMeasured(CounterFor(fItem.QuantityType),
                                 [](Tpovrsina& part) { return part.DaData->OriginalnaDaska != nullptr; });
        if (CalcStopRequested())
            return 0;
        fItem.GlueQty = fGlueQty;
        CollectChildren();
        return fGlueQty;
    }

private:
    double fGlueQty = 0;
};

class TPaintingCollector : public TItemCollector<TCalcPainting> {
public:
    using TItemCollector::TItemCollector;

    double Collect() override
    {
        fItem.PovrsinaAB = 0;
        fItem.PovrsinaRuba = 0;
        fItem.PartQTY = 0;
        fItem.Komada = 0;
        if (!fItem.Active())
            return 0;
        fPovrsinaAB = fpovrsinaRuba = 0;
        // The lambda sums both areas while the counter walks the parts, so it has to run once per
        // part.
        fPartQTY = CountParts([this](Tpovrsina& part) {
            const Tdaska* board = PartBoard(part);
            if (!board)
                return false;
            fPovrsinaAB += part.SQRSurface(true);
            // Edge area in square metres: (x + y) / 500 is the perimeter in metres and thickness /
            // 1000 the height. A 600 by 400 part 18 thick gives 2 * 0.018 = 0.036 per piece.
            fpovrsinaRuba += board->GetDebljina() * ((double(part.x) + part.y) / 500) / 1000 * part.Kom;
            return true;
        });
        if (CalcStopRequested())
            return 0;
        fItem.PovrsinaAB = fPovrsinaAB;
        fItem.PovrsinaRuba = fpovrsinaRuba;
        fItem.PartQTY = fItem.Komada = fPartQTY;
        CollectChildren();
        return fPovrsinaAB;
    }

private:
    double fPovrsinaAB = 0, fpovrsinaRuba = 0;
    std::int32_t fPartQTY = 0;
};

// Counts the parts with at least one matching mounting service on their curves; no length is
// involved.
class TMountingCollector : public TItemCollector<TCalcMounting> {
public:
    using TItemCollector::TItemCollector;

    double Collect() override
    {
        fItem.Komada = 0;
        if (!fItem.Active())
            return 0;
        fPartQty = CountParts([this](Tpovrsina& part) { return Mounted(part); });
        if (CalcStopRequested())
            return 0;
        fItem.Komada = fPartQty;
        CollectChildren();
        return fPartQty;
    }

private:
    bool Mounted(const Tpovrsina& part) const
    {
        Tdaska* board = PartBoard(part);
        if (!board)
            return false;
        bool passes = false;
        // The flag only ever turns true, so a part counts once however many curves or services
        // match. Curves are taken whether or not they are marked for CNC themselves.
        ForEachCurveOfCncBoard(*board, [&](TBaseCurve& curve) {
            if (TUslugeItemsList* services = CurveServices(curve))
                ForEachService(*services, utMounting, [&](TUslugeAbstract& s) { passes |= fItem.DoFilter(s.UslugaValue()); });
            else
                passes |= fItem.DoFilter(-1);
        });
        return passes;
    }

    std::int32_t fPartQty = 0;
};

class TObradaRubaCollector : public TLengthCollector<TCalcObradaRuba> {
public:
    using TLengthCollector::TLengthCollector;

private:
    std::optional<std::int32_t> Measure() override
    {
        // Holds processed edges rather than parts, since it grows once per matching edge. With Kom
        // 2 and two matching edges of 0.6 m, the result is 2.4 m and a count of 4.
        std::int32_t parts = 0;
        const bool walked = ForEachMeasuredPart([&](Tpovrsina& part) {
            const Tdaska* board = PartBoard(part);
            const TObradaRuba* edges = board ? FindObradaRuba(*board) : nullptr;
            if (!edges)
                return;
            // The board supplies the processing of each edge, but the length comes from the part's
            // own size.
            for (int edge = 0; edge < 4; ++edge)
                if (const Tobrada* o = edges->GetObrada(edge); o && fItem.DoFilter(o->Id)) {
                    fLength += PartEdgeLength(part, edge) * part.Kom;
                    parts += part.Kom;
                }
        });
        if (!walked)
            return std::nullopt;
        return parts;
    }
};

// ---------------------------------------------------------------- the collector table

namespace {

using TCollectorMaker = std::unique_ptr<TQtyCollector> (*)(TCalcBasicRunner&, TQtyCollector*, TCalcItem&);

// Gives every collector class the same plain function signature, so that the table can hold
// constant pointers.
template <class Collector>
std::unique_ptr<TQtyCollector> Make(TCalcBasicRunner& owner, TQtyCollector* parent, TCalcItem& item)
{
    return std::make_unique<Collector>(owner, parent, item);
}

// By operation type; none for groups and connecting, whose subtrees are not measured.
constexpr TCollectorMaker kCollectors[kOperationTypeCount] = {
    nullptr,                       // opNone
    Make<TCutingCollector>,        // opCuting
    Make<TEdgeingCollector>,       // opEdgeing
    Make<TDrilliCollector>,        // opDrilling
    Make<TMillingCollector>,       // oPmilling
    Make<TNutanjeCollector>,       // opNutanje
    Make<TGlueingCollector>,       // opGluing
    nullptr,                       // opConnecting
    Make<TMountingCollector>,      // opMounting
    Make<TPaintingCollector>,      // opPainting
    Make<TObradaRubaCollector>,    // opObradaRuba
    Make<TTezinaCollector>,        // opFilterTezina
    Make<TPovrsinaCollector>,      // opFilterPovrsina
    Make<TUTRMaterialCollector>,   // opFilterMaterial
};

} // namespace

std::unique_ptr<TQtyCollector> CreateCollector(TCalcBasicRunner& owner, TQtyCollector* parent, TCalcItem& item)
{
    const TOperationType type = item.OperationType();
    // The type is the index, so the table rows must keep the order of TOperationType; a value past
    // the end yields no collector.
    const TCollectorMaker make = type < kOperationTypeCount ? kCollectors[type] : nullptr;
    if (!make)
        return nullptr;
    std::unique_ptr<TQtyCollector> collector = make(owner, parent, item);
    // The children get a raw pointer to their parent, which stays valid because moving the
    // unique_ptr does not move the collector. A child without a collector is dropped together with
    // everything below it.
    for (TFileWorker* child : item.Children().List())
        if (auto sub = CreateCollector(owner, collector.get(), *static_cast<TCalcItem*>(child)))
            collector->fChildren.push_back(std::move(sub));
    return collector;
}

} // namespace kastro
