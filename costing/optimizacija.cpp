/*
 * Drives a cutting run from material groups to finished sheets. Prepare builds the groups,
 * StartOptimizacija lays them out one after another under the set chosen for their material, and
 * EndOptimizacija gathers their sheets into one flat list. Mirroring and the remnant list work on
 * that flat list, so they have nothing to do until it has been filled.
 */
#include "costing/optimizacija.h"

#include "costing/cocut.h"
#include "costing/colines.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"
#include "foundation/numtext.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"

namespace kastro {

namespace {

// printf's "%8.2f" with the program's decimal point whatever the locale.
std::string Fixed8(float value)
{
    // Pads on the left to 8 characters: 12.5 becomes "12.50" with three spaces before it. Longer
    // numbers are kept whole, so the column can grow but no digit is lost.
    std::string text = FloatToFixed(value, 2);
    if (text.size() < 8)
        text.insert(0, 8 - text.size(), ' ');
    return text;
}

} // namespace

void ChooseCurrentSetup(const TpovList& group)
{
    const TMatTex* material = group.Mat();
    const TOptimizationSetup* own = material ? material->Materijal().GetOptimizationSetup() : nullptr;
    // Null selects the program-wide set, which covers a group without a material, a material
    // without a set and a set that is not active.
    SetCurrentSetup(own && own->Active ? own : nullptr);
}

TOptimizacija::TOptimizacija() = default;
TOptimizacija::~TOptimizacija() = default;

void TOptimizacija::Prepare(const TUtrosak& aUtroseno)
{
    for (int i = 0; i < aUtroseno.Count(); ++i)
        PrepareSingleMat(aUtroseno.ListaPovrsina(i));
}

void TOptimizacija::PrepareSingleMat(const TpovList* aPovList)
{
    if (!aPovList)
        return;
    auto group = std::make_unique<TColist>(aPovList);
    group->CreateList();
    groups_.push_back(std::move(group));
}

void TOptimizacija::OptimiseGroup(int index, const TOptiProgress& progress)
{
    TColist& group = *groups_[index];
    group.OnProgressList = progress;
    group.Limit().UseWorkBudget(workBudget_);
    // The current set is program-wide state, so it must be chosen before DoCo and put back
    // afterwards; otherwise this material's set would stay in force beyond its group.
    ChooseCurrentSetup(*group.Radni);
    group.DoCo();
    group.OnProgressList = nullptr;
    SetCurrentSetup(nullptr);
}

void TOptimizacija::StartOptimizacija()
{
    RebuildProgramWideSetup();
    SetCurrentSetup(nullptr);
    for (int i = 0; i < Count(); ++i) {
        if (MatProgres)
            MatProgres(i);
        OptimiseGroup(i, [this](int64_t left) { AOnProgress(left); });
    }
    // The sheet list must be filled before mirroring, since DoMirror walks that list.
    EndOptimizacija();
    if (WConfig && WConfig->OptMirrorX)
        DoMirror(0);
    if (WConfig && WConfig->OptMirrorY)
        DoMirror(1);
}

void TOptimizacija::EndOptimizacija()
{
    // Starting from empty keeps a repeated call from listing sheets twice. The list holds plain
    // pointers and owns none of the sheets.
    coCutList_.clear();
    for (const auto& group : groups_)
        for (int s = 0; s < group->Count(); ++s)
            coCutList_.push_back(group->Sheet(s));
}

void TOptimizacija::DoMirror(int XY)
{
    // insert reports false for an axis already done; mirroring it again would turn the layout
    // back.
    if (!fMirrorsDone.insert(XY).second)
        return;
    for (TCoCut* sheet : coCutList_) {
        sheet->First->DoPanelMirror(XY, sheet->h, sheet->w);
        // The cut lines follow the mirrored layout.
        sheet->BuildCutLines(sheet->CoLines ? sheet->CoLines->BuildType() : 0, nullptr, sheet->Pila);
    }
}

void TOptimizacija::CollectRestList(StringList& alist) const
{
    for (const TCoCut* sheet : coCutList_) {
        std::vector<const TCoCut*> cells;
        sheet->First->Flatten(cells);
        const std::string& code = sheet->Radni->SifraMaterijala;
        // A cell without a part is a remnant. An 800 by 450 one gives the code, "  800.00", "
        // 450.00", the count 1 and the nesting file, separated by semicolons.
        for (const TCoCut* cell : cells)
            if (!cell->HoldsPart())
                alist.Add(code + ";" + Fixed8(cell->h) + ";" + Fixed8(cell->w) + ";1;" + sheet->fNestingFile);
    }
}

void TOptimizacija::AOnProgress(int64_t Preostalo) const
{
    if (OptiProgres)
        OptiProgres(Preostalo);
}

} // namespace kastro
