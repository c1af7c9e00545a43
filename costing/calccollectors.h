#pragma once
// Quantity collectors: one per costing item of the group being costed, in the shape of
// the item tree. A filter's collector keeps the material lists or parts that pass its
// filter; an operation template's collector measures its kind of work on what its
// parent kept, or on the whole take-off when no filter stands above it.

#include "costing/calccounters.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCalcBasicRunner;
class TCalcItem;
class Tdaska;
class TpovList;
class Tpovrsina;

// One band of a part's edge: equal bands count as one band change.
struct Trakarec {
    double debljina = 0;
    std::string materijal, nazivtrake, sifratrake;
    bool operator==(const Trakarec&) const = default;
};

// One banded edge: the part's count and the edge's length in metres.
struct TedgeRec {
    std::int32_t Komada = 0;
    double length = 0;
};

class TQtyCollector {
public:
    TQtyCollector(TCalcBasicRunner& aOwner, TQtyCollector* aParentCollector);
    virtual ~TQtyCollector();
    TQtyCollector(const TQtyCollector&) = delete;
    TQtyCollector& operator=(const TQtyCollector&) = delete;

    // Measures, writes the results into the item, then collects the children.
    virtual double Collect() { return 0; }

    // What a material filter kept, or null for another kind.
    virtual const std::vector<TpovList*>* KeptLists() const { return nullptr; }
    // What a weight or surface filter kept, or null for another kind.
    virtual const std::vector<Tpovrsina*>* KeptParts() const { return nullptr; }

    TQtyCollector* ParentCollector;
    std::vector<std::unique_ptr<TQtyCollector>> fChildren;
    TCalcBasicRunner& Owner;

protected:
    // The material lists measured: a material filter parent's, else the whole take-off's.
    std::vector<TpovList*> MeasuredLists() const;
    // The counter's sum over the measured set: a weight or surface parent's parts,
    // else the measured lists.
    double CountMeasured(const TBasicCounter& counter, const TCollectorCallBack& test) const;
    // The parts' counts that pass the test, rounded.
    std::int32_t CountParts(const TCollectorCallBack& test) const;
    // Every part of the measured set; false when a stop ended the walk.
    bool ForEachMeasuredPart(const std::function<void(Tpovrsina&)>& visit) const;
    // Collects the children in order; false when a stop ended it.
    bool CollectChildren();
};

// The collector of the item's operation type under the parent, with its children's
// collectors; null for a kind that has none (its subtree is skipped).
std::unique_ptr<TQtyCollector> CreateCollector(TCalcBasicRunner& owner, TQtyCollector* parent, TCalcItem& item);

// The board a part measures: the whole board a split part was cut from, else its own.
Tdaska* PartBoard(const Tpovrsina& part);
// Edges 0 and 1 run along the part's x, 2 and 3 along its y; metres.
double PartEdgeLength(const Tpovrsina& part, int edge);

} // namespace kastro
