/*
 * Deletes holes whose position misses the face their group is drilled on, and hooks both the
 * drilling run and this check into the recalculation services. The check goes from boards to hole
 * groups to holes, and one TBoardFaces serves the whole run, so groups on the same face share its
 * plane and polygons.
 */
#include "joints/drillinboardchecker.h"

#include "foundation/defaultdata.h"
#include "joints/drillcalculator.h"
#include "joints/drillfaces.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcthread.h"

namespace kastro {

void TDrillInBoardChecker::Check(TElement& aelement)
{
    if (!ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske)
        return;
    TBoardFaces faces(aelement);
    for (std::size_t b = 0; b < faces.Boards().size(); ++b) {
        Tdaska& board = *faces.Boards()[b];
        TGrupaList* groups = FindListaRupa(board);
        for (int g = 0; groups && g < groups->GetCount(); ++g) {
            TgrupaRupa* group = groups->GetGrupa(g);
            if (group->FCreator == crDrillCalculator || dynamic_cast<TrasporedPila*>(group->Raspored()))
                continue;
            const TDrillRec& rec = faces.Face(b, group->Plane());
            // A face without area (a lying or empty board) judges no hole.
            if (!rec.usable)
                continue;
            // Counts down so that deleting a hole does not shift those still to be visited.
            for (int h = group->GetCount() - 1; h >= 0; --h) {
                TBrupa* hole = group->GetRupa(h);
                const Vec3f at = hole->AbsoluteAffinePosition() * 1000.0f;
                // OnFace overwrites the point with face coordinates when it hits, so each hole
                // gets its own copy, scaled to the millimetres the faces use.
                Vec4f point{at.x, at.y, at.z, 1};
                if (!faces.OnFace(b, group->Plane(), point))
                    delete hole;
            }
        }
    }
}

void RegisterDrilling()
{
    TRecalcServices& services = RecalcServices();
    services.Drill = [](TKastroObject& object) {
        if (auto* element = dynamic_cast<TElement*>(&object))
            TDrillCalculator::Drill(*element);
    };
    services.CheckDrills = [](TKastroObject& object) {
        if (auto* element = dynamic_cast<TElement*>(&object))
            TDrillInBoardChecker::Check(*element);
    };
}

} // namespace kastro
