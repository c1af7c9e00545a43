/*
 * Turns two take-offs of the same elements into one flat list of code and amount: board groups
 * first, then length items, then piece items. Lines are appended as they are met, so a code that
 * occurs in two groups keeps two lines.
 */
#include "costing/workordermaterials.h"

#include "catalogues/mattex.h"
#include "costing/hardwaretakeoff.h"
#include "costing/takeoff.h"
#include "model/holder.h"

namespace kastro {

std::vector<TCodedAmount> WorkOrderMaterials(const TElementHolder& project)
{
    std::vector<TCodedAmount> list;
    TUtrosak boards(false);
    boards.GenerirajPotroseno(&project, project.Elements(), true, 1);
    for (int g = 0; g < boards.Count(); ++g) {
        const TpovList& group = *boards.ListaPovrsina(g);
        const Tpovrsina* first = group.Povrsina(0);
        // A group without a material or without a first piece has nothing to take a code from and
        // adds no line.
        if (!group.Mat() || !first)
            continue;
        list.push_back({group.Mat()->Materijal().GetSifra(first->x, first->y, group.Fd), group.GetPovrsina()});
    }
    TPotrosniUtrosak hardware(false);
    hardware.GenerirajPotroseno(project.Elements());
    // Items without a catalogue object are skipped; a band of 2500 millimetres is listed as 2.5.
    for (const auto& band : hardware.DuzniList)
        if (const TPotDataObj* item = band->Item())
            list.push_back({item->Getsifra(band->DataRec.MatName, float(band->DataRec.sirina)),
                            double(band->DataRec.duzina) / 1000});
    for (const auto& piece : hardware.KomadniList)
        if (const TPotDataObj* item = piece->Item())
            list.push_back({item->data->oznakaP, double(piece->GetPot())});
    return list;
}

} // namespace kastro
