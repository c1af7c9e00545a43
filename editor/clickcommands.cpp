/*
 * Adds a shelf, partition, leg or filler to an element at a clicked place, first with plain
 * numbers for position and size. The shelf, partition and filler share one path: find the bounding
 * boards, create the board through NewBoard, hand it to the element, set formulas that name the
 * neighbours, and finish with hardware, bands and joints. The leg takes a shorter path without
 * formulas or joints. Default hardware and joints go through ModelServices hooks and are skipped
 * when a hook is not set. Z is 0 at the element's front and negative towards its back.
 */
#include "editor/clickcommands.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/textnumbers.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/hardwareroles.h"
#include "model/modelservices.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kastro {

namespace {

// Joint kinds of the automatic joint makers and the sides a partner joins on.
constexpr int kShelfJoint = 2, kFixedShelfJoint = 3, kFillerJoint = 9, kPartitionJoint = 10;
constexpr int kJoinLeft = 0, kJoinRight = 1, kJoinTop = 2, kJoinBottom = 3, kJoinAlone = 4;
// Board types: front, shelf, leg.
constexpr std::uint8_t kTypeFront = 1, kTypeShelf = 2, kTypeLeg = 5;
constexpr double kLegThickness = 18;
// A filler keeps this much from the element's edges.
constexpr double kFillerGap = 2;

double Rounded(double value)
{
    return RoundToDecimals(ProgramDefaults.DefProjekt.BrojDecimala, value);
}

// Returns a separate list and skips empty slots, so a caller can go on to add boards to the
// element while holding it.
template <typename Test>
std::vector<Tdaska*> BoardsWhere(TElement& element, Test test)
{
    std::vector<Tdaska*> boards;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i); board && test(*board))
            boards.push_back(board);
    return boards;
}

// The ends of a range may come in either order. Ranges that merely touch do not overlap: 0 to 100
// and 100 to 200 end in 100 < 100, which is false.
bool Overlap(float a0, float a1, float b0, float b1)
{
    return std::max(std::min(a0, a1), std::min(b0, b1)) < std::min(std::max(a0, a1), std::max(b0, b1));
}

// The facing board behind the new one that covers it in X and Y, the one whose front
// face lies nearest to it.
Tdaska* BoardBehind(TElement& element, const Tdaska& board)
{
    const TDaskaBox box = board.GetBox();
    Tdaska* best = nullptr;
    // The new board is excluded by address because the callers hand it to the element before they
    // fit its depth.
    for (Tdaska* other : BoardsWhere(element, [&](const Tdaska& b) { return &b != &board && b.Smjer() == VertFront; })) {
        const TDaskaBox o = other->GetBox();
        // Z grows towards the front, so the front face is Z plus thickness. A face ahead of the
        // new board's Z does not count as behind it.
        const double face = other->ZPos() + other->GetDebljina();
        if (!Overlap(box.start.x, box.end.x, o.start.x, o.end.x) || !Overlap(box.start.y, box.end.y, o.start.y, o.end.y) ||
            face > board.ZPos())
            continue;
        if (!best || face > best->ZPos() + best->GetDebljina())
            best = other;
    }
    return best;
}

// The width from the board's front to the back board (or the element's back) and the
// formula that keeps it there.
void FitDepthToBack(TElement& element, Tdaska& board, double setback)
{
    const TSizeWords w = SizeWords();
    Tdaska* back = BoardBehind(element, board);
    // With depth 560, setback 20 and no back board the face is -560 and the width |-560 + 20| =
    // 540. A back board at Z -560 that is 18 thick moves the face to -542 and the width to 522.
    const double face = back ? back->ZPos() + back->GetDebljina() : -element.Dubina();
    board.SetSirina(std::fabs(face + setback));
    const std::string& b = back ? back->Naziv() : std::string();
    // Relies on the board standing at Z = -setback, so that self.Z repeats the sum above: 560 - 20
    // = 540, or 0 + 560 - 18 - 20 = 522 with a back board.
    board.SetFormula(fiS, back ? "0-" + b + ".z-" + b + "." + w.DE + "+self.Z" : w.D + "+self.Z");
}

// Default hardware of the role and edge bands of the board's own material.
void FinishBoard(TElement& element, Tdaska& board, int role)
{
    if (const auto& add = ModelServices().DodajPotrosni)
        add(&element, &board, role);
    // Takes the material index the board has at this moment, so a material set later would not
    // reach the bands through this call.
    board.Potrosni()->SetDekorTrake(board.TexIndex());
}

void Join(TElement& element, int kind, Tdaska& board, Tdaska* partner, int side)
{
    if (const auto& join = ModelServices().DINASpoji)
        join(kind, &board, partner, &element, side);
}

// The size v runs along X for a Horiz board and along Y for a standing one. The caller still has
// to hand the board to the element with AddPolice or AddDaska.
Tdaska* NewBoard(TElement& element, double x, double y, double z, double v, double s, double de, int material,
                 TSmjerDaske orientation, const std::string& name)
{
    Tdaska* board = Tdaska::CreateDaska(&element, x, y, z, v, s, de);
    SetBoardMaterial(*board, material);
    board->SetSmjer(orientation);
    board->SetArtikl(true);
    board->SetNaziv(name);
    return board;
}

} // namespace

Tdaska* AddShelfAtClick(TElement& element, Tdaska& clicked, bool oneSelected, double y, bool fixed)
{
    y = Rounded(y);
    if (clicked.Smjer() != VertBok)
        return nullptr;
    const TSizeWords w = SizeWords();
    const double thickness = element.GetDebljina();
    Tdaska* left = nullptr;
    Tdaska* right = nullptr;
    // Span without bounds: a width of 800 and a thickness of 18 give a start of 18 and a length of
    // 764.
    double startX = thickness, length = element.Sirina() - 2 * thickness;
    if (oneSelected) {
        left = &clicked;
        startX = clicked.XPos() + clicked.GetDebljina();
        // X must lie strictly past the clicked board's right face, which rules out that board and
        // one touching it. With the clicked board at 0, 18 thick, and sides at 400 and 782, the
        // side at 400 wins and the length is 400 - 18 = 382.
        for (Tdaska* side : BoardsWhere(element, [&](const Tdaska& b) {
                 return b.Smjer() == VertBok && b.XPos() > startX && b.YPos() <= y && y <= b.YPos() + b.Visina();
             }))
            if (!right || side->XPos() < right->XPos())
                right = side;
        length = right ? right->XPos() - startX : element.Sirina();
    }
    const TdefPoliceRp& shelves = ProgramDefaults.DefPolice;
    const double setback = fixed ? shelves.FiksnaUvucena : shelves.Policauvucena;
    const std::string narrower = !fixed && shelves.PolicaUza >= 1 ? "-" + w.NarrowShelf : std::string();
    Tdaska* shelf = NewBoard(element, startX, y, -setback, length, element.Dubina(), shelves.poldeb,
                             ProgramDefaults.DefElmTex[5], Horiz, fixed ? "F_PO" : "POL");
    element.AddPolice(shelf);
    if (left) {
        // Naming the neighbours makes the shelf follow them when they move. Without a right board
        // the element's width stands in for that board's X.
        const std::string& l = left->Naziv();
        shelf->SetFormula(fiX, l + ".x+" + l + "." + w.DE);
        shelf->SetFormula(fiH, (right ? right->Naziv() + ".x" : w.S) + "-" + l + "." + w.DE + "-" + l + ".x" + narrower);
    }
    // Has to follow the placing of the shelf, since the search for a back board uses its box and
    // its Z.
    FitDepthToBack(element, *shelf, setback);
    FinishBoard(element, *shelf, fixed ? PoFixna : PoPolica);
    const int kind = fixed ? kFixedShelfJoint : kShelfJoint;
    // Left and right go to the joint service even when there is no such board, whereas
    // AddPartitionAtClick leaves those calls out.
    Join(element, kind, *shelf, left, kJoinLeft);
    Join(element, kind, *shelf, right, kJoinRight);
    Join(element, kind, *shelf, nullptr, kJoinAlone);
    return shelf;
}

Tdaska* AddPartitionAtClick(TElement& element, Tdaska& first, bool oneSelected, double x)
{
    if (first.Smjer() != Horiz)
        return nullptr;
    x = Rounded(x);
    const TSizeWords w = SizeWords();
    const double thickness = element.GetDebljina();
    Tdaska* bottom = nullptr;
    Tdaska* top = nullptr;
    double startY = thickness, height = element.Visina() - 2 * thickness;
    if (oneSelected) {
        bottom = &first;
        startY = first.YPos() + first.GetDebljina();
        // The shelf search with the axes swapped: the lowest flat board above the bottom one whose
        // span holds x. A flat board's Visina runs along X, so it gives the span.
        for (Tdaska* flat : BoardsWhere(element, [&](const Tdaska& b) {
                 return b.Smjer() == Horiz && b.YPos() > startY && b.XPos() <= x && x <= b.XPos() + b.Visina();
             }))
            if (!top || flat->YPos() < top->YPos())
                top = flat;
        height = top ? top->YPos() - startY : element.Visina();
    }
    const double setback = ProgramDefaults.DefPolice.VertikalnaUvucena;
    Tdaska* partition = NewBoard(element, x, startY, -setback, height, element.Dubina(),
                                 ProgramDefaults.DefPolice.poldeb, ProgramDefaults.DefElmTex[5], VertBok, "PR");
    partition->SetTipDaske(kTypeShelf);
    element.AddDaska(partition);
    if (bottom) {
        const std::string& b = bottom->Naziv();
        partition->SetFormula(fiY, b + ".y+" + b + "." + w.DE);
        // With the bottom board at 0, 18 thick, and the top one at 702, this gives 702 - 18 - 0 =
        // 684.
        partition->SetFormula(fiH, (top ? top->Naziv() + ".y" : w.V) + "-" + b + "." + w.DE + "-" + b + ".y");
    }
    FitDepthToBack(element, *partition, setback);
    FinishBoard(element, *partition, PoPregrada);
    if (top)
        Join(element, kPartitionJoint, *partition, top, kJoinTop);
    if (bottom)
        Join(element, kPartitionJoint, *partition, bottom, kJoinBottom);
    Join(element, kPartitionJoint, *partition, nullptr, kJoinAlone);
    return partition;
}

Tdaska* AddLegAtClick(TElement& element, const Vec3f& point)
{
    // The clicked height becomes the leg's height, measured from Y 0. As NewBoard is not used, no
    // material, orientation or article flag is set here.
    Tdaska* leg = Tdaska::CreateDaska(&element, point.x, 0, point.z, point.y, ProgramDefaults.DefNogice.deb,
                                      kLegThickness);
    leg->SetTipDaske(kTypeLeg);
    element.AddDaska(leg);
    leg->SetNaziv("NOG");
    FinishBoard(element, *leg, PoNogica);
    return leg;
}

Tdaska* AddFillerAtClick(TElement& element, double y)
{
    const TSizeWords w = SizeWords();
    const std::vector<Tdaska*> flat = BoardsWhere(element, [](const Tdaska& b) { return b.Smjer() == Horiz; });
    Tdaska* reference = nullptr;
    // Stays in force for an element without boards, where the filler reaches from y to the
    // element's top.
    double h = element.Visina();
    if (element.ChildDaska().Count() > 0) {
        // If there are boards but none lies flat, h falls back to the nearer end of the element: 0
        // in the lower half, its full height in the upper.
        if (y < element.Visina() / 2) {
            for (Tdaska* b : flat)
                if (!reference || b->YPos() < reference->YPos())
                    reference = b;
            h = reference ? reference->YPos() : 0;
        } else {
            for (Tdaska* b : flat)
                if (!reference || b->YPos() + b->GetDebljina() > reference->YPos() + reference->GetDebljina())
                    reference = b;
            h = reference ? reference->YPos() + reference->GetDebljina() : element.Visina();
        }
    }
    // The click may lie on either side of h. With y at 500 and h at 720 the filler starts at 502
    // and is 720 - 500 - 4 = 216 high.
    const double lower = std::min(y, h), higher = std::max(y, h);
    // "BL" with the first number no other part of the element carries.
    std::string name;
    // The empty name forces the first pass; with BL1 and BL2 taken the loop ends on BL3.
    for (int n = 1; name.empty() || element.CheckNameExist(name, nullptr); ++n)
        name = "BL" + std::to_string(n);
    Tdaska* filler = NewBoard(element, kFillerGap, lower + kFillerGap, 0, higher - lower - 2 * kFillerGap,
                              element.Sirina() - 2 * kFillerGap, element.GetDebljina(), ProgramDefaults.DefElmTex[3],
                              VertFront, name);
    filler->SetTipDaske(kTypeFront);
    element.AddDaska(filler);
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    filler->SetFormula(fiX, FormatNumber(gaps.l));
    filler->SetFormula(fiS, w.S + "-" + FormatNumber(gaps.l + gaps.de));
    if (reference) {
        const std::string& p = reference->Naziv();
        // For y at or below h the filler's top ends gaps.d under the reference board's upper face;
        // otherwise its bottom starts gaps.d above that board's Y.
        filler->SetFormula(fiY, y <= h ? p + ".Y+" + p + "." + w.DE + "-" + filler->Naziv() + "." + w.V + "-" +
                                             FormatNumber(gaps.d)
                                       : p + ".Y+" + FormatNumber(gaps.d));
    }
    for (int side : {kJoinLeft, kJoinRight, kJoinTop, kJoinBottom, kJoinAlone})
        Join(element, kFillerJoint, *filler, nullptr, side);
    FinishBoard(element, *filler, PoBlenda);
    return filler;
}

} // namespace kastro
