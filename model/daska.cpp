#include "model/daska.h"

#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"
#include "render/originmarkers.h"

#include <algorithm>

namespace kastro {

Tdaska::Tdaska(TFileWorker* aowner) : TKastroObject(aowner)
{
    Fsifra = "%NE%";
    Fpotmat = std::make_unique<Tpotrosni>(this);
    fTockeIRupe = std::make_unique<TtockeSystem>(this);
}

Tdaska::~Tdaska() = default;

Tdaska* Tdaska::CreateDaska(TElement* parent, double x, double y, double z, double v, double s, double de)
{
    auto* board = new Tdaska(parent);
    board->FXpos = x;
    board->FyPos = y;
    board->FzPos = z;
    board->FFvisina = v;
    board->FFsirina = s;
    board->Fdebljina = de;
    board->UpdateScenePosition();
    if (parent)
        parent->AddDaska(board);
    board->TransformChanged();
    return board;
}

void Tdaska::SetSmjer(TSmjerDaske value)
{
    if (Fsmjer == value)
        return;
    Fsmjer = value;
    TransformChanged();
}

void Tdaska::SetChanged(bool value)
{
    for (Tdaska* b = this; b; b = b->Parentdaska)
        b->Fchanged = true;
}

void Tdaska::SetGodFlag(int index, bool value)
{
    if (index == 0) {
        if (RotiranGod != value)
            fNeedOperations |= noRotateTex;
        RotiranGod = value;
    } else if (index == 1) {
        FZanemariGod = value;
    }
    SetChanged(true);
}

TElement* Tdaska::ParentElement() const
{
    return dynamic_cast<TElement*>(Parent());
}

Vec3f Tdaska::GetDimVector() const
{
    return {float(FFsirina), float(FFvisina), float(Fdebljina)};
}

Vec3f Tdaska::GetPointPosition(int index) const
{
    const int k = index % 4;
    const float d = index >= 4 ? float(Fdebljina) : 0.0f;
    const float h = k == 1 || k == 2 ? float(FFvisina) : 0.0f;
    const float w = k == 2 || k == 3 ? float(FFsirina) : 0.0f;
    switch (Fsmjer) {
    case VertBok: return {d, h, -w};
    case VertFront: return {w, h, d};
    case Horiz: return {h, d, -w};
    default: return {};
    }
}

Vec3f Tdaska::GetXYZSizeVector()
{
    const Vec3f a = GetPointPosition(0), b = GetPointPosition(6);
    return {std::abs(b.x - a.x), std::abs(b.y - a.y), std::abs(b.z - a.z)};
}

void Tdaska::TransformChanged()
{
    TKastroObject::TransformChanged();
    if (TElement* parent = ParentElement())
        if (const auto& check = ModelServices().CollisionCheck)
            check(*parent);
}

void Tdaska::RunUpdateKrivula()
{
    if (const auto& relayout = ModelServices().RelayoutHoleGroups)
        relayout(*this);
    // Re-evaluates the point formulas and rebuilds the outlines.
    fTockeIRupe->Resize(1, 1);
}

void Tdaska::AppendHeldObjects(std::vector<TFileWorker*>& list)
{
    for (std::size_t i = 0; i < Children().Count(); ++i)
        if (auto* held = dynamic_cast<TKastroObject*>(Children().getChild(i)))
            list.push_back(held);
}

void Tdaska::AdjustSideMarker(TSideRenderingObject& marker)
{
    marker.SetOrientation(int(Fsmjer));
}

} // namespace kastro
