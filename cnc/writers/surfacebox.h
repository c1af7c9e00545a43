#pragma once
// Named rectangles in the plane of a board, each valid for some of its faces: a
// writer asks which rectangle, if any, holds a point of a face (the Weeke ABD keeps
// only the drillings in the strips along the board's edges and labels them so).

#include "foundation/vectormath.h"

#include <bitset>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

// A rectangle in the writer's board frame (millimetres), closed on all four sides.
struct TsurfaceBox {
    double minx = 0, maxx = 0, miny = 0, maxy = 0;

    bool isInBox(double X, double Y) const { return minx <= X && X <= maxx && miny <= Y && Y <= maxy; }
    // Z is not looked at.
    bool isInBox(const Vec3f& v) const { return isInBox(v.x, v.y); }
    bool isValid() const { return minx < maxx && miny < maxy; }
};
using PsurfaceBox = TsurfaceBox*;
// Board faces (0 to 5).
using TSideSet = std::bitset<256>;

struct TsurfaceLimitItem {
    TsurfaceBox LimitBoxbox;
    std::string Marker;
    TSideSet sides;

    bool isInBox(const Vec3f& v) const { return LimitBoxbox.isInBox(v); }
    bool isInBox(double X, double Y) const { return LimitBoxbox.isInBox(X, Y); }
};

// The rectangles in the order they were added. Items keep their addresses.
class TsurfaceLimitItems {
public:
    TsurfaceLimitItem& Add();
    TsurfaceLimitItem& Insert(int Index);
    // A new last item with that marker, box and faces; minimum above maximum is not
    // checked (such a box holds no point).
    TsurfaceLimitItem& MakeSurface(const std::string& marker, double XMin, double XMax, double YMin, double YMax,
                                   const TSideSet& asides);
    TsurfaceLimitItem& MakeSurface(const std::string& marker, const Vec3f& VMin, const Vec3f& VMax,
                                   const TSideSet& asides);
    // The first item valid for the face whose box holds (v.X, v.Y); none when none does.
    const TsurfaceLimitItem* FindItem(const Vec3f& v, int astrana) const;

    int Count() const { return int(items_.size()); }
    TsurfaceLimitItem& Items(int index) { return *items_[std::size_t(index)]; }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TsurfaceLimitItem>> items_;
};

} // namespace kastro
