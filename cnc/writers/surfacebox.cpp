/*
 * Holds rectangles in list order and answers which one takes a point of a face; where boxes
 * overlap, the earlier entry wins, so the order of the MakeSurface calls matters.
 */
#include "cnc/writers/surfacebox.h"

#include <algorithm>

namespace kastro {

TsurfaceLimitItem& TsurfaceLimitItems::Add()
{
    return *items_.emplace_back(std::make_unique<TsurfaceLimitItem>());
}

TsurfaceLimitItem& TsurfaceLimitItems::Insert(int Index)
{
    // An index below 0 inserts at the front and one past the end appends: with 3 items, 7 becomes
    // 3.
    const auto at = items_.begin() + std::clamp<std::ptrdiff_t>(Index, 0, std::ptrdiff_t(items_.size()));
    return **items_.insert(at, std::make_unique<TsurfaceLimitItem>());
}

TsurfaceLimitItem& TsurfaceLimitItems::MakeSurface(const std::string& marker, double XMin, double XMax, double YMin,
                                                   double YMax, const TSideSet& asides)
{
    TsurfaceLimitItem& item = Add();
    item.Marker = marker;
    item.LimitBoxbox = {XMin, XMax, YMin, YMax};
    item.sides = asides;
    return item;
}

TsurfaceLimitItem& TsurfaceLimitItems::MakeSurface(const std::string& marker, const Vec3f& VMin, const Vec3f& VMax,
                                                   const TSideSet& asides)
{
    return MakeSurface(marker, VMin.x, VMax.x, VMin.y, VMax.y, asides);
}

const TsurfaceLimitItem* TsurfaceLimitItems::FindItem(const Vec3f& v, int astrana) const
{
    // bitset::test throws for a position outside the set, so such a face finds nothing instead.
    if (astrana < 0 || astrana >= int(TSideSet().size()))
        return nullptr;
    for (const auto& item : items_)
        if (item->sides.test(std::size_t(astrana)) && item->isInBox(v))
            return item.get();
    return nullptr;
}

} // namespace kastro
