/*
 * Keeps the one table of catalogue callbacks and guards reads of it, so an unfilled table yields a
 * count of 0 and no data.
 */
#include "model/boardmaterials.h"

namespace kastro {

double ForcedMaterialThickness = 0;

TBoardMaterials& BoardMaterials()
{
    static TBoardMaterials entries;
    return entries;
}

int BoardMaterialCount()
{
    const auto& count = BoardMaterials().Count;
    return count ? count() : 0;
}

std::optional<TMaterialData> BoardMaterialData(int index)
{
    const auto& data = BoardMaterials().Data;
    if (!data || index < 0 || index >= BoardMaterialCount())
        return std::nullopt;
    return data(index);
}

} // namespace kastro
