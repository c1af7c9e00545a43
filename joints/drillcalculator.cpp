#include "joints/drillcalculator.h"

#include "joints/boardfaces.h"
#include "joints/drillfaces.h"
#include "joints/drills.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/daska.h"
#include "model/element.h"

#include <cmath>

namespace kastro {
namespace {

// The name of the nearest model object above the drill (the board, element or the
// fitting's holder); empty when there is none.
std::string OwnerName(TSingleDrill& drill)
{
    for (TPositonObject* p = drill.Parent(); p; p = p->Parent())
        if (const auto* object = dynamic_cast<const TKastroObject*>(p))
            return object->Naziv();
    return {};
}

struct Hit {
    std::size_t index = 0;  // of the board in the run's faces
    Tdaska* board = nullptr;
    int face = 0;
    Vec4f at{};
};

} // namespace

void TDrillCalculator::Drill(TElement& aelement)
{
    std::vector<TSingleDrill*> drills;
    CollectSingleDrill(aelement, drills);
    if (drills.empty())
        return;
    TBoardFaces faces(aelement);
    TDrillCalculator(aelement, faces).Run(drills);
}

void TDrillCalculator::Run(const std::vector<TSingleDrill*>& drills)
{
    for (TSingleDrill* drill : drills) {
        if (drill->CanBeUsed())
            Place(*drill);
        else
            drill->KillMakeObj();
    }
}

void TDrillCalculator::Place(TSingleDrill& drill)
{
    const Vec3f p = drill.AbsoluteAffinePosition() * 1000.0f;
    const Vec3f d = drill.AbsoluteAffineDirection();
    const float depth = drill.Depth();
    Hit hit;
    float best = 999999.0f;
    if (IsFinite(p) && IsFinite(d) && std::isfinite(depth) && std::isfinite(drill.Promjer())) {
        for (std::size_t b = 0; b < fFaces.Boards().size(); ++b) {
            for (int f = 0; f < 6; ++f) {
                const TDrillRec& rec = fFaces.Face(b, f);
                if (!rec.usable)
                    continue;
                const float along = Dot(d, rec.normal);
                if (!(along < -1e-30f))
                    continue;
                const float t = Dot(rec.origin - p, rec.normal) / along;
                if (!(t >= -0.001f && t <= depth && t < best))
                    continue;
                const Vec3f at = p + d * t;
                Vec4f point{at.x, at.y, at.z, 1};
                if (fFaces.OnFace(b, f, point)) {
                    best = t;
                    hit = {b, fFaces.Boards()[b], f, point};
                }
            }
        }
    }
    if (!hit.board || !IsFinite(hit.at.xyz())) {
        drill.KillMakeObj();
        return;
    }
    const int face = drill.BusiKontraStranu ? OppositeFace(hit.face) : hit.face;
    auto* group = dynamic_cast<TgrupaRupa*>(drill.MakeObj());
    if (!group || group->Board() != hit.board) {
        drill.KillMakeObj();
        group = fFaces.Groups(hit.index).NewGrupa(rtFree, OwnerName(drill));
        group->FCreator = crDrillCalculator;
        drill.SetMakeObj(group);
    }
    Traspored* layout = group->Raspored();
    if (layout)
        layout->TipProlaza = std::uint8_t(drill.DrilType);
    TBrupa* hole = group->GetRupa(0);
    if (!hole) {
        hole = group->NewRupa();
        hole->FUseParent = UpSelf;
    }
    hole->fProbojna = drill.ProbojnaRupa;
    hole->SetFI(drill.Promjer());
    hole->SetZ(depth);
    // Faces 2 and 3 run their x along the board's height. The point goes straight
    // into the hole and the layout runs once below, the group on its plane: the
    // hole's setters would run it (and place every hole) for each coordinate.
    const bool exchanged = hit.face == 2 || hit.face == 3;
    hole->FNx = exchanged ? hit.at.y : hit.at.x;
    hole->FNy = exchanged ? hit.at.x : hit.at.y;
    group->SetPXF("0");
    group->SetPYF("0");
    group->SetByIndex(0, 0);
    group->SetByIndex(1, 0);
    group->SetPlane(face);
    if (layout)
        layout->Rasporedi();
    else
        group->Update();
}

} // namespace kastro
