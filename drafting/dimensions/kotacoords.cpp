// Where a dimension point lies: each bound object gives its point in the owner's
// frame (millimetres), and objects, curve points among them, are found again by
// their index among the owner's objects.
#include "drafting/dimensions/kotasystem.h"

#include "joints/holegroup.h"
#include "joints/holes.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/rubnetocke.h"
#include "model/segment.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

#include <algorithm>

namespace kastro {

namespace {

// A point of a board's own frame (metres) in the dimension owner's frame, millimetres.
Vec3f BoardPointToOwner(Tdaska& board, const Vec3f& local, const TkotaSystem& system)
{
    return system.AbsoluteToOwner(board.LocalToAbsolute(local)) * 1000.0f;
}

// The curve point whose coordinates a row of that kind takes for a curve point:
// length, radius and marker rows use the point's segment (its middle point from
// four points on, else its first); a marker the middle of that point and the next.
Vec3f CurvePointFor(TTocka& point, TVrstaKote kind)
{
    if (kind != TVDuzina && kind != TVRadius && kind != TVMarker)
        return point.GetOrg();
    TrubneTocke* curve = point.Parent();
    TSegment* segment = curve ? curve->GetSegment(curve->IndexOfMain(&point)) : nullptr;
    if (!segment || segment->Count() == 0)
        return point.GetOrg();
    const int at = segment->Count() >= 4 ? segment->Count() / 2 : 0;
    const TTocka* chosen = segment->gettocka(at);
    if (!chosen)
        return point.GetOrg();
    if (kind != TVMarker)
        return chosen->GetOrg();
    const TTocka* next = segment->gettocka(at + 1);
    return next ? (chosen->GetOrg() + next->GetOrg()) * 0.5f : chosen->GetOrg();
}

void AppendCurvePoints(Tdaska& board, std::vector<TFileWorker*>& list)
{
    TtockeSystem& curves = board.TockeIRupe();
    for (int c = 0; c < curves.CurveCount(); ++c)
        if (auto* curve = dynamic_cast<TrubneTocke*>(curves.Curve(c)))
            for (int i = 0; i < curve->Count(); ++i)
                list.push_back(curve->GetMainTocka(i));
}

// The objects dimension points bind to, by their index in the project text: the
// owner's own index list (boards, hole groups, handles, child elements: the indices
// older projects stored), then a board owner itself (its corners), then the main
// points of every curve of those boards.
std::vector<TFileWorker*> DimensionObjects(TKastroObject* owner)
{
    std::vector<TFileWorker*> list;
    std::vector<Tdaska*> boards;
    if (auto* element = KindCast<TElement>(owner)) {
        element->MakeListForIndex(list);
        for (TFileWorker* object : list)
            if (auto* board = KindCast<Tdaska>(object))
                boards.push_back(board);
    } else if (auto* board = KindCast<Tdaska>(owner)) {
        board->PutAllToList(list);
        list.push_back(board);
        boards.push_back(board);
    }
    for (Tdaska* board : boards)
        AppendCurvePoints(*board, list);
    return list;
}

} // namespace

void TTockaKote::SetCoord()
{
    if (!fParent)
        return;
    const TkotaSystem& system = *fOwner->Owner();
    try {
        if (fTocka) {
            Tdaska* board = fTocka->Parent() ? fTocka->Parent()->ParentDaska : nullptr;
            if (board)
                tCoord = BoardPointToOwner(*board, CurvePointFor(*fTocka, fOwner->AvrstaKote), system);
        } else if (auto* board = KindCast<Tdaska>(fParent)) {
            tCoord = BoardPointToOwner(*board, board->GetPointPosition(Index) * 0.001f, system);
        } else if (auto* group = KindCast<TgrupaRupa>(fParent)) {
            if (Tdaska* board = group->Board())
                tCoord = BoardPointToOwner(*board, group->GetCoordVec() * 0.001f, system);
        } else if (auto* hole = KindCast<TBrupa>(fParent)) {
            TgrupaRupa* group = hole->Grupa();
            if (Tdaska* board = group ? group->Board() : nullptr)
                tCoord = BoardPointToOwner(*board, group->GetCoordRupaFromObject(hole) * 0.001f, system);
        }
    } catch (const std::exception&) {
        // The old coordinates stay.
    }
}

Vec3f TkotaSystem::AbsoluteToOwner(const Vec3f& v) const
{
    return fParent ? fParent->AbsoluteToLocal(v) : v;
}

Vec3f TkotaSystem::getParentPolozaj()
{
    fParentPolozaj = {};
    if (auto* element = KindCast<TElement>(fParent))
        fParentPolozaj = element->Get3dPosition(Vec3f{});
    return fParentPolozaj;
}

Vec3f TkotaSystem::OwnerSize() const
{
    if (!fParent)
        return {};
    const double depth = KindCast<Tdaska>(fParent) ? fParent->GetDebljina() : fParent->Dubina();
    return {float(fParent->Sirina()), float(fParent->Visina()), float(depth)};
}

int TkotaSystem::ObjectIndex(TKastroObject* owner, const TFileWorker* object)
{
    if (!object)
        return -1;
    const auto list = DimensionObjects(owner);
    const auto at = std::find(list.begin(), list.end(), object);
    return at == list.end() ? -1 : int(at - list.begin());
}

TFileWorker* TkotaSystem::ObjectAt(TKastroObject* owner, int index)
{
    if (index < 0)
        return nullptr;
    const auto list = DimensionObjects(owner);
    return index < int(list.size()) ? list[size_t(index)] : nullptr;
}

} // namespace kastro
