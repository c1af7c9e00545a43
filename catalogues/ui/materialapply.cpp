/*
 * Decides which boards take a picked material and paints them. For a cabinet, the tree is first
 * walked to collect the paintable boards, the user may then narrow the list, and only after that
 * is anything painted; if a board's material changed, the replacement tables run and the cabinet
 * can be recalculated. Boards listed directly skip the board rule, and the room's surfaces come
 * last. Kinds (what is being changed) and board types are two separate numberings, converted by a
 * pair of functions that must stay in step with the board rule.
 */
#include "catalogues/ui/materialapply.h"

#include "catalogues/mattexlist.h"
#include "foundation/textnumbers.h"
#include "foundation/variables.h"
#include "joints/materialreplacement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <algorithm>
#include <sstream>

namespace kastro {

namespace {

// The whole numbers of a comma list; an entry that is not a number counts as 0.
std::set<int> CommaNumbers(const std::string& text)
{
    // An empty text gives an empty set, while an empty entry between commas counts as 0: "3,,x,7"
    // gives 0, 3 and 7. Digits followed by other text still count, so "12a" gives 12.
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
    // Taken before the change: the grain test needs the old material, and the result compares
    // against it. Painting a board with the material it already has therefore returns false.
    const int before = board.TexIndex();
    if (o.Materials) {
        if (painting == TBoardPainting::Full || painting == TBoardPainting::Front) {
            // A board painted as Front keeps its grain direction while its present material is
            // Postforming; a Full one may be turned in any case.
            const bool turnAllowed = painting == TBoardPainting::Full || !MaterialIsPostforming(before);
            if (o.TurnGrain && turnAllowed)
                board.SetGodFlag(0, !board.RotiranGod);
            else if (!o.TurnGrain && o.GrainPrescribed)
                board.SetGodFlag(0, o.HorizontalGrain);
        }
        board.SetTexIndex(index);
    }
    // Edge bands do not depend on the Materials option, so bands can be changed while the board
    // keeps its material.
    if (o.EdgeBands && board.Potrosni())
        for (int edge = 0; edge < 4; ++edge)
            if (o.Edges[std::size_t(edge)])
                board.Potrosni()->SetOldTraka(edge, index);
    return board.TexIndex() != before;
}

bool MayPaintCabinet(const TElement& cabinet, const TMaterialApplyOptions& o)
{
    return !o.MayPaint || o.MayPaint(cabinet);
}

// The boards of the cabinet tree the material would paint, with their paintings.
void CollectPaintable(TElement& cabinet, int index, int oldIndex, const TMaterialApplyOptions& o,
                      std::vector<std::pair<Tdaska*, TBoardPainting>>& out)
{
    // A false answer does not end the walk, because board types 9 to 12 are painted without the
    // model check.
    const bool mayPaint = MayPaintCabinet(cabinet, o);
    // A refusal covers the cabinet's own boards only; child cabinets are still visited below and
    // answer for themselves.
    if (!CabinetRefusesMaterial(cabinet, index))
        for (int i = 0; i < cabinet.ChildDaska().Count(); ++i) {
            Tdaska* board = cabinet.ChildDaska().GetDaska(i);
            if (!board || (oldIndex != -1 && board->TexIndex() != oldIndex))
                continue;
            if (const TBoardPainting painting = BoardPaintingFor(*board, o.Kinds, mayPaint);
                painting != TBoardPainting::None)
                out.emplace_back(board, painting);
        }
    for (int i = 0; i < cabinet.ElmList().Count(); ++i)
        if (TElement* child = cabinet.ElmList().GetElement(i))
            CollectPaintable(*child, index, oldIndex, o, out);
}

// The replacement tables of the painted cabinet for each kind; each collected board
// takes its new material by the board rule for its own kind.
void ApplyReplacementTables(TElement& cabinet, int index, const TMaterialApplyOptions& o)
{
    switch (cabinet.TipElementa) {
    case Import: case CAparat: case ERuckica: case Enogica: case Esudoper: return;
    default: break;
    }
    TlistaZamjenaMaterijala& tables = ZamjeneElementa(cabinet);
    // The tables are prepared first, then filled for each kind; the collected boards must be read
    // before UnPrepare.
    tables.Prepare();
    for (int kind : o.Kinds)
        tables.NapraviZamjenu(KindBoardType(kind), index, &cabinet);
    if (const TDataListZaZamjenu* found = tables.DataListZaZamjenu())
        for (int i = 0; i < found->Count(); ++i) {
            const TDataZaZamjenu& z = found->GetZData(i);
            const TElement* owner = z.Daska->ParentElement();
            // The owner asked is the replaced board's own parent, which may be a child of the
            // painted cabinet; a board without a parent counts as allowed.
            const TBoardPainting painting = BoardPaintingFor(
                *z.Daska, {BoardTypeKind(z.Daska->TipDaske())}, !owner || MayPaintCabinet(*owner, o));
            if (painting != TBoardPainting::None)
                PaintBoard(*z.Daska, painting, z.NewBoja, o);
        }
    tables.UnPrepare();
}

// Paints the cabinet tree (only the chosen boards when a choice was made); true when a
// board's material changed.
bool PaintCabinet(TElement& cabinet, int index, int oldIndex, const TMaterialApplyOptions& o, bool askWhich)
{
    std::vector<std::pair<Tdaska*, TBoardPainting>> paintable;
    CollectPaintable(cabinet, index, oldIndex, o, paintable);
    if (askWhich && o.ChooseBoards && !paintable.empty()) {
        std::vector<TBoardCheckEntry> entries;
        for (const auto& [board, painting] : paintable) {
            const TKastroObject* parent = board->ParentObject();
            entries.push_back({(parent ? parent->Naziv() : std::string()) + "\\" + board->Naziv(),
                               FormatNumber(board->YPos()), board});
        }
        const bool accepted = o.ChooseBoards(entries);
        // Boards are matched by pointer, so the callback may reorder or shorten the entries. A
        // refused question empties the list and nothing is painted.
        std::erase_if(paintable, [&](const auto& p) {
            return !accepted || std::none_of(entries.begin(), entries.end(), [&](const TBoardCheckEntry& e) {
                return e.Board == p.first && e.Checked;
            });
        });
    }
    bool changed = false;
    for (const auto& [board, painting] : paintable)
        changed |= PaintBoard(*board, painting, index, o);
    if (changed)
        ApplyReplacementTables(cabinet, index, o);
    return changed;
}

} // namespace

// Several kinds share a board type: 2, 5, 6 and 11 all give 1. Kinds 1, 3 and 4 fall through to 0,
// which is a real board type. The range 13 to 22 is shifted by 4, so 13 gives 9 and 22 gives 18.
int KindBoardType(int kind)
{
    switch (kind) {
    case 2: case 5: case 6: case 11: return 1;
    case 7: case 8: return 2;
    case 9: return 4;
    case 10: return 3;
    case 12: return 8;
    default:
        if (kind >= 13 && kind <= 22)
            return kind - 4;
        return kind >= 100 && kind <= 255 ? kind : 0;
    }
}

std::vector<Tdaska*> PaintCandidates(TElement& cabinet, int index, const TMaterialApplyOptions& options)
{
    // Runs the same collection as the painting, with -1 so that the boards' present material does
    // not matter; nothing is changed and no question is asked.
    std::vector<std::pair<Tdaska*, TBoardPainting>> paintable;
    CollectPaintable(cabinet, index, -1, options, paintable);
    std::vector<Tdaska*> boards;
    for (const auto& entry : paintable)
        boards.push_back(entry.first);
    return boards;
}

// Goes back from type to one kind only, so the round trip is not exact: kind 5 gives type 1, which
// gives kind 2. Here 0 means no kind, while type 0 itself gives kind 1.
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
    // Climbs through all enclosing cabinets, so a board in a cabinet inside a drawer counts too.
    // The cast ends the climb at a parent that is not a cabinet.
    for (const TElement* e = board.ParentElement(); e; e = dynamic_cast<const TElement*>(e->ParentObject()))
        if (e->TipElementa == LA)
            return true;
    return false;
}

TBoardPainting BoardPaintingFor(const Tdaska& board, const std::set<int>& k, bool mayPaint)
{
    // A fixed material outranks the kinds, even for types 9 to 12.
    if (board.Fixtex)
        return TBoardPainting::None;
    const int type = board.TipDaske();
    // Tested before the model check, which these types ignore. Type 9 answers to kind 13 and type
    // 12 to kind 16, and MaterialOnly leaves the grain alone.
    if (type >= 9 && type <= 12)
        return Has(k, type + 4) ? TBoardPainting::MaterialOnly : TBoardPainting::None;
    if (!mayPaint)
        return TBoardPainting::None;
    const bool drawer = BoardInDrawer(board);
    const int front = board.GetTipFronte();
    switch (type) {
    case 0:
        // Kind 1 takes these boards everywhere, kind 3 only outside drawers and kind 4 only inside
        // them; front type 5 is left out for all three.
        return front != 5 && (Has(k, 1) || (Has(k, 3) && !drawer) || (Has(k, 4) && drawer)) ? TBoardPainting::Full
                                                                                              : TBoardPainting::None;
    case 1:
        // Front type 8 answers to kind 11 alone; kinds 2, 5 and 6 do not reach it.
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
        // For kind 4 the direct parent must be the drawer; unlike the test for type 0, cabinets
        // further up do not count.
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
    // A material without data has no type or category to compare, so it is not refused.
    if (!m)
        return false;
    std::string text;
    bool found = false;
    cabinet.Varijable().GetVarValueAsString("FTMAT", text, found);
    // With "2,5" in FTMAT a material of type 5 is refused at once; FKMAT is asked only when FTMAT
    // did not refuse.
    if (found && Has(CommaNumbers(text), int(m->Tip)))
        return true;
    cabinet.Varijable().GetVarValueAsString("FKMAT", text, found);
    return found && Has(CommaNumbers(text), m->KategorijaCijene);
}

void ApplyMaterial(const std::vector<TKastroObject*>& list, bool nothingSelected, TRoomSurfaces* room, int index,
                   int oldIndex, const TMaterialApplyOptions& o)
{
    // The question about boards is for a list of exactly one cabinet, so painting many cabinets
    // does not ask for each.
    const bool loneCabinet = list.size() == 1 && dynamic_cast<TElement*>(list.front());
    for (TKastroObject* object : list) {
        if (auto* cabinet = dynamic_cast<TElement*>(object)) {
            if (PaintCabinet(*cabinet, index, oldIndex, o, loneCabinet && MayPaintCabinet(*cabinet, o)) && o.Recalc)
                o.Recalc(*cabinet);
        } else if (auto* board = dynamic_cast<Tdaska*>(object)) {
            if (oldIndex != -1 && board->TexIndex() != oldIndex)
                continue;
            // A board in the list is painted in full without the board rule, so neither the kinds
            // nor Fixtex hold it back.
            PaintBoard(*board, TBoardPainting::Full, index, o);
            if (const TMaterijalObj* m = Materijali().GetMatData(index))
                board->TexTo1 = m->Tip == Staklo || m->Tip == Fronte;
            if (o.Recalc && board->ParentElement())
                o.Recalc(*board->ParentElement());
        }
    }
    if (!room || !nothingSelected)
        return;
    // With an old material given, a surface changes only if it has that material now: replacing 7
    // by 9 leaves a floor set to 3 alone.
    for (int kind = 13; kind <= 16; ++kind)
        if (Has(o.Kinds, kind) && (oldIndex == -1 || room->Get(kind) == oldIndex))
            room->Set(kind, index);
}

} // namespace kastro
