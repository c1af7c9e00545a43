#include "catalogues/ui/materialapply.h"

#include "catalogues/mattexlist.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <sstream>

namespace kastro {

namespace {

// The whole numbers of a comma list; an entry that is not a number counts as 0.
std::set<int> CommaNumbers(const std::string& text)
{
    std::set<int> numbers;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        try {
            std::size_t used = 0;
            const int v = std::stoi(part, &used);
            numbers.insert(used ? v : 0);
        } catch (const std::exception&) {
            numbers.insert(0);
        }
    }
    return numbers;
}

bool Has(const std::set<int>& kinds, int kind)
{
    return kinds.count(kind) != 0;
}

bool MaterialIsPostforming(int index)
{
    const TMaterijalObj* m = Materijali().GetMatData(index);
    return m && m->Tip == Postforming;
}

// Paints one board by its painting; true when its material changed.
bool PaintBoard(Tdaska& board, TBoardPainting painting, int index, const TMaterialApplyOptions& o)
{
    const int before = board.TexIndex();
    if (o.Materials) {
        if (painting == TBoardPainting::Full || painting == TBoardPainting::Front) {
            const bool turnAllowed = painting == TBoardPainting::Full || !MaterialIsPostforming(before);
            if (o.TurnGrain && turnAllowed)
                board.SetGodFlag(0, !board.RotiranGod);
            else if (!o.TurnGrain && o.GrainPrescribed)
                board.SetGodFlag(0, o.HorizontalGrain);
        }
        board.SetTexIndex(index);
    }
    if (o.EdgeBands && board.Potrosni())
        for (int edge = 0; edge < 4; ++edge)
            if (o.Edges[std::size_t(edge)])
                board.Potrosni()->SetOldTraka(edge, index);
    return board.TexIndex() != before;
}

// The cabinet's boards by the board rule, then its child cabinets; true when a board changed.
bool PaintCabinet(TElement& cabinet, int index, int oldIndex, const TMaterialApplyOptions& o)
{
    bool changed = false;
    const bool mayPaint = !o.MayPaint || o.MayPaint(cabinet);
    if (!CabinetRefusesMaterial(cabinet, index))
        for (int i = 0; i < cabinet.ChildDaska().Count(); ++i) {
            Tdaska* board = cabinet.ChildDaska().GetDaska(i);
            if (!board || (oldIndex != -1 && board->TexIndex() != oldIndex))
                continue;
            const TBoardPainting painting = BoardPaintingFor(*board, o.Kinds, mayPaint);
            if (painting != TBoardPainting::None)
                changed |= PaintBoard(*board, painting, index, o);
        }
    for (int i = 0; i < cabinet.ElmList().Count(); ++i)
        if (TElement* child = cabinet.ElmList().GetElement(i))
            changed |= PaintCabinet(*child, index, oldIndex, o);
    return changed;
}

} // namespace

int BoardTypeKind(int boardType)
{
    switch (boardType) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 7;
    case 3: return 10;
    case 4: return 9;
    case 8: return 12;
    default:
        if (boardType >= 9 && boardType <= 18)
            return boardType + 4;
        return boardType >= 100 && boardType <= 255 ? boardType : 0;
    }
}

bool BoardInDrawer(const Tdaska& board)
{
    for (const TElement* e = board.ParentElement(); e; e = dynamic_cast<const TElement*>(e->ParentObject()))
        if (e->TipElementa == LA)
            return true;
    return false;
}

TBoardPainting BoardPaintingFor(const Tdaska& board, const std::set<int>& k, bool mayPaint)
{
    if (board.Fixtex)
        return TBoardPainting::None;
    const int type = board.TipDaske();
    if (type >= 9 && type <= 12)
        return Has(k, type + 4) ? TBoardPainting::MaterialOnly : TBoardPainting::None;
    if (!mayPaint)
        return TBoardPainting::None;
    const bool drawer = BoardInDrawer(board);
    const int front = board.GetTipFronte();
    switch (type) {
    case 0:
        return front != 5 && (Has(k, 1) || (Has(k, 3) && !drawer) || (Has(k, 4) && drawer)) ? TBoardPainting::Full
                                                                                              : TBoardPainting::None;
    case 1:
        if (front == 8)
            return Has(k, 11) ? TBoardPainting::Full : TBoardPainting::None;
        return Has(k, 2) || (Has(k, 5) && !drawer) || (Has(k, 6) && drawer) ? TBoardPainting::Front
                                                                             : TBoardPainting::None;
    case 2: {
        const int dir = board.Smjer();
        return (Has(k, 8) && dir <= 1) || (Has(k, 7) && dir == 2) ? TBoardPainting::Full : TBoardPainting::None;
    }
    case 3: {
        const TElement* parent = board.ParentElement();
        return Has(k, 10) || (Has(k, 4) && parent && parent->TipElementa == LA) ? TBoardPainting::MaterialOnly
                                                                                 : TBoardPainting::None;
    }
    case 4: return Has(k, 9) ? TBoardPainting::MaterialOnly : TBoardPainting::None;
    case 8: return Has(k, 12) ? TBoardPainting::Full : TBoardPainting::None;
    case 13: return Has(k, 17) ? TBoardPainting::MaterialOnly : TBoardPainting::None;
    default:
        if (type >= 14 && type <= 18)
            return Has(k, type + 4) ? TBoardPainting::Full : TBoardPainting::None;
        if (type >= 100 && type <= 255)
            return Has(k, type) ? TBoardPainting::Full : TBoardPainting::None;
        return TBoardPainting::None;
    }
}

bool CabinetRefusesMaterial(TElement& cabinet, int materialIndex)
{
    const TMaterijalObj* m = Materijali().GetMatData(materialIndex);
    if (!m)
        return false;
    std::string text;
    bool found = false;
    cabinet.Varijable().GetVarValueAsString("FTMAT", text, found);
    if (found && Has(CommaNumbers(text), int(m->Tip)))
        return true;
    cabinet.Varijable().GetVarValueAsString("FKMAT", text, found);
    return found && Has(CommaNumbers(text), m->KategorijaCijene);
}

void ApplyMaterial(const std::vector<TKastroObject*>& list, bool nothingSelected, TRoomSurfaces* room, int index,
                   int oldIndex, const TMaterialApplyOptions& o)
{
    for (TKastroObject* object : list) {
        if (auto* cabinet = dynamic_cast<TElement*>(object)) {
            if (PaintCabinet(*cabinet, index, oldIndex, o) && o.Recalc)
                o.Recalc(*cabinet);
        } else if (auto* board = dynamic_cast<Tdaska*>(object)) {
            if (oldIndex != -1 && board->TexIndex() != oldIndex)
                continue;
            PaintBoard(*board, TBoardPainting::Full, index, o);
            if (const TMaterijalObj* m = Materijali().GetMatData(index))
                board->TexTo1 = m->Tip == Staklo || m->Tip == Fronte;
            if (o.Recalc && board->ParentElement())
                o.Recalc(*board->ParentElement());
        }
    }
    if (!room || !nothingSelected)
        return;
    for (int kind = 13; kind <= 16; ++kind)
        if (Has(o.Kinds, kind) && (oldIndex == -1 || room->Get(kind) == oldIndex))
            room->Set(kind, index);
}

} // namespace kastro
