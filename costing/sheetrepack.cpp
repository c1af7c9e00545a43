/*
 * Tries to save a sheet by laying copies of its parts into the free cells of the others, with the
 * shared list as the measure of success: it must run empty. The donor sheet is not touched until
 * then, so a failed try only undoes the filled cells.
 */
#include "costing/sheetrepack.h"

#include "costing/cocut.h"
#include "costing/cutpart.h"
#include "costing/partslist.h"

#include <algorithm>

namespace kastro {

namespace {

// Cells that hold nothing: a cell that places nothing gets no children.
void CollectFreeCells(TCoCut& cell, const TListaDasaka& list, std::vector<TCoCut*>& free)
{
    if (!cell.HoldsPart() && !cell.Bottom && !cell.right) {
        // A cell that places from another list, or has no positive size, is no candidate.
        if (cell.tl == &list && cell.w > 0 && cell.h > 0)
            free.push_back(&cell);
        return;
    }
    for (TCoCut* c : {cell.Bottom.get(), cell.right.get()})
        if (c)
            CollectFreeCells(*c, list, free);
}

} // namespace

bool EmptyLightestSheet(std::vector<std::unique_ptr<TCoCut>>& sheets, TListaDasaka& list, int sortKey)
{
    if (sheets.size() < 2 || !list.Empty())
        return false;
    size_t lightest = 0;
    double least = sheets[0]->First->PlacedPartsArea();
    for (size_t i = 1; i < sheets.size(); ++i)
        if (const double a = sheets[i]->First->PlacedPartsArea(); a <= least) {
            least = a;
            lightest = i;
        }

    std::vector<const Tcd*> parts;
    sheets[lightest]->First->GetItemList(parts);
    // Copies go into the list, so the donor keeps its parts if the try fails.
    for (const Tcd* p : parts)
        list.Add(p->Dupliraj());
    list.Sort(sortKey);

    std::vector<TCoCut*> free;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (i != lightest)
            CollectFreeCells(*sheets[i]->First, list, free);
    std::stable_sort(free.begin(), free.end(),
                     [](const TCoCut* a, const TCoCut* b) { return a->w * a->h > b->w * b->h; });
    std::vector<TCoCut*> filled;
    for (TCoCut* cell : free) {
        if (list.Empty())
            break;
        // Each cell draws from what the earlier, larger cells left over.
        cell->startindex = 0;
        cell->Devide();
        if (cell->HoldsPart())
            filled.push_back(cell);
    }
    if (!list.Empty()) {
        // Even one part left over undoes every cell filled here.
        for (TCoCut* cell : filled)
            cell->Kill();
        list.Clear();
        return false;
    }
    sheets.erase(sheets.begin() + std::ptrdiff_t(lightest));
    // All remaining sheets pass through this, filled or not.
    for (auto& sheet : sheets) {
        sheet->First->UNstrip();
        sheet->BuildCutLines(0, nullptr, sheet->Pila);
    }
    return true;
}

} // namespace kastro
