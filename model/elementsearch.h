#pragma once
// The element-tree walker: visits an element tree depth first and collects the
// elements and boards its filters accept. Subclasses change the filters only.

#include "model/elementtypes.h"

#include <cstdint>
#include <vector>

namespace kastro {

class Tdaska;
class TElement;
class TKastroObject;

enum TsType : std::uint8_t { sElm = 1, sDas = 2 };
// What a search collects: elements (sElm), boards (sDas) or both.
using TSset = std::uint8_t;

class TSerch_Helper {
public:
    TSerch_Helper(TSset serchFor, bool serchChildren) : fSerchChildren(serchChildren), FserchFor(serchFor) {}
    virtual ~TSerch_Helper() = default;

    // Visits one element tree and appends what it collects.
    void COScanOne(TElement& element);
    const std::vector<TKastroObject*>& ObjectList() const { return FobjectLIst; }

    // Visit and collect hidden objects too.
    bool FIgnoreVisible = false;

protected:
    virtual bool BoardFilter(Tdaska&) { return true; }
    virtual bool ElementFilter(TElement&) { return true; }
    // True for an accepted element whose child elements are not visited.
    virtual bool StopBelow(TElement&) { return false; }

    bool fSerchChildren;
    std::vector<TKastroObject*> FobjectLIst;
    TSset FserchFor;

private:
    bool Shown(const TKastroObject& object) const;
};

// Elements of the types of a set.
class TTip_Elementa_Search : public TSerch_Helper {
public:
    TTip_Elementa_Search(TElementTypeSet types, bool serchChildren)
        : TSerch_Helper(sElm, serchChildren), fTipElementa(types)
    {
    }

protected:
    bool ElementFilter(TElement& element) override;

private:
    TElementTypeSet fTipElementa;
};

struct TTip_Elementa_ListSearch {
    // The elements of those types in the listed trees, in visiting order.
    static std::vector<TElement*> Collect(const std::vector<TElement*>& list, TElementTypeSet types,
                                          bool serchChildren);
};

} // namespace kastro
