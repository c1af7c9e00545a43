#include "model/walllist.h"

#include "foundation/activewall.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {

namespace {
int WallIndexOf(int wall)
{
    return wall >= kFirstWallCode ? wall - kFirstWallCode : wall;
}
} // namespace

void TListaZidova::AddElement(TElement* element, int slaganje)
{
    if (!element)
        return;
    const int code = element->ZidIndex;
    const bool onWall = slaganje == 0 && code >= kFirstWallCode && code < kFreePlacementWall;
    rows_[onWall ? code : kFreePlacementWall].push_back(element);
    LineUpElements();
}

void TListaZidova::InsertElement(TElement* element)
{
    if (!element)
        return;
    std::vector<TElement*>& row = rows_[element->ZidIndex];
    auto at = row.end();
    if (element->IndexOnWall >= 0)
        at = std::find_if(row.begin(), row.end(),
                          [element](const TElement* e) { return e->IndexOnWall >= element->IndexOnWall; });
    row.insert(at, element);
    LineUpElements();
}

void TListaZidova::RemoveElement(TElement* element)
{
    for (auto& [code, row] : rows_)
        row.erase(std::remove(row.begin(), row.end(), element), row.end());
}

int TListaZidova::GetSmjerNaZidu(int wall) const
{
    return wall >= 0 && wall < int(Smjerovi.size()) ? Smjerovi[std::size_t(wall)] : 0;
}

void TListaZidova::SetSmjerNaZidu(int wall, int value)
{
    if (wall >= 0 && wall < int(Smjerovi.size()))
        Smjerovi[std::size_t(wall)] = value;
}

double TListaZidova::getangle(int wall) const
{
    const int index = WallIndexOf(wall);
    return index >= 0 && index < int(Angles.size()) ? Angles[std::size_t(index)] : 0;
}

std::string TListaZidova::getprefix(int wall) const
{
    const int index = WallIndexOf(wall);
    return index >= 0 && index < int(Prefixes.size()) ? Prefixes[std::size_t(index)] : "err";
}

int TListaZidova::GetIndexOnWall(const TElement* element) const
{
    for (const auto& [code, row] : rows_)
        if (const auto it = std::find(row.begin(), row.end(), element); it != row.end())
            return int(it - row.begin());
    return -1;
}

std::vector<TElement*> TListaZidova::Row(int wallCode) const
{
    const auto it = rows_.find(wallCode);
    return it == rows_.end() ? std::vector<TElement*>() : it->second;
}

} // namespace kastro
