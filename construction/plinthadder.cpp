/*
 * Lays plinths under the project's low-standing elements, one run at a time. AutoCokla takes a
 * reference from the candidates and makes one diagonal piece for a diagonal corner; otherwise
 * PlinthsOfRun grows and measures a run and adds its front, side, corner and back pieces.
 * Positions are worked out in a local frame and converted to absolute coordinates just before an
 * accessory is planned. The thickness deb is set once per command, while VnC holds the height of
 * the element planned last, so it must be refreshed before AddPiece reads it.
 */
#include "construction/plinthadder.h"

#include "construction/addervalues.h"
#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/plohaelement.h"
#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"
#include "model/daska.h"
#include "model/hardwareroles.h"
#include "model/holder.h"
#include "model/recalcqueue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kastro {

namespace {

constexpr TBoardKind kPlinthBoard{3, VertFront, 7, PoCokla};
// A plinth without a leg height stands this high; side panels this low take one.
constexpr double kDefaultPlinthHeight = 100;
constexpr double kSidePanelBelow = 200;
// Gaps to a wall up to this count as none.
constexpr double kTouchingGap = 0.1;


// The leg values the plinth placements are measured with.
struct TLegInsets {
    double T, h, pe, L, D, Z;  // thickness, half the leg, front inset to the plinth, left, right, back insets
};

TLegInsets Insets()
{
    const Tdefaultdata& d = ProgramDefaults;
    const double h = d.DefNogice.deb / 2;
    return {d.DefOstalo.DebCokl, h, d.DefNogice.P - h, d.DefNogice.L, d.DefNogice.D, d.DefNogice.Z};
}

double PlinthHeight(TElement& element)
{
    const double legs = LegHeightValue(element);
    return legs != 0 ? legs : kDefaultPlinthHeight;
}

bool IsCornerOfKind(const TElement& e, int kind)
{
    return e.TipElementa == PK && e.TipKutnog == kind;
}

} // namespace

void TCoklaAdder::AutoCokla(int)
{
    if (!eholder || RefuseWhenPresent(ECokla, M_PDCO))
        return;
    deb = ProgramDefaults.DefOstalo.DebCokl;
    std::vector<TElement*> candidates = Candidates();
    {
        TRecalcSwitch off(false);
        // Each round removes the reference itself, so the loop ends even when the run takes no
        // other candidate.
        while (!candidates.empty()) {
            TElement& reference = *candidates.front();
            candidates.erase(candidates.begin());
            if (IsDiagonalCorner(reference))
                CutAndAdd(std::unique_ptr<TElement>(CreateDiagonalCornerPlinth(reference, false, false)));
            else
                PlinthsOfRun(reference, candidates);
        }
    }
    FinishAdded();
}

std::vector<TElement*> TCoklaAdder::Candidates() const
{
    std::vector<TElement*> candidates;
    for (TElement* e : eholder->Elements()) {
        const TTipElementa type = e->TipElementa;
        const bool standing = (type == PC || type == PK || type == Ekolona) && e->YPos() == 0;
        // A panel at height 0, or at 200 and above, stays out, and a negative CoklaValue excludes
        // cabinets and panels alike before WithSelected is applied.
        const bool sidePanel = type == EBocnaPloha && e->YPos() > 0 && e->YPos() < kSidePanelBelow;
        if ((standing || sidePanel) && CoklaValue(*e) >= 0)
            candidates.push_back(e);
    }
    return WithSelected(std::move(candidates));
}

TAccessoryKind TCoklaAdder::PlinthKind() const
{
    return {ECokla, PartName(VNCOKLA), "%SM%", ProgramDefaults.DefIzracun.cokla};
}

void TCoklaAdder::BuildAccessoryBoard(TElement& accessory)
{
    AddStripBoard(accessory, VNCOKLA, kPlinthBoard, deb, 13);
}

// Works in the element's own frame, where z falls from front to back, and converts at the end.
// Placement 0 uses the starting values unchanged; only 1 and 2 can return nothing. Each call
// overwrites VnC, BokL and BokD, even when it returns nothing.
std::optional<TAccessoryPlan> TCoklaAdder::PlacementPlan(TElement& element, int placement)
{
    const TLegInsets n = Insets();
    const TRoomGaps gaps = WholeRoomGaps(element);
    VnC = PlinthHeight(element);
    BokL = BoklValue(element);
    BokD = BokrValue(element);
    const double x = element.XPos(), z = element.ZPos(), width = element.Sirina(), depth = element.Dubina();
    const double arms = BokoviValue(element);
    const double w = arms != 0 ? arms : width;
    const bool corner = element.TipElementa == PK;
    double px = x, pz = z - n.pe + n.T, length = width, turn = 0;
    switch (placement) {
    case 1:
    case 2: {
        const bool left = placement == 1;
        turn = 90;
        px = left ? n.L - n.h + x : x + width - (n.D - n.h) + n.T;
        // A side whose own value is 0 while the opposite one is positive gets no plinth.
        const double own = left ? BokL : BokD, other = left ? BokD : BokL;
        if (other > 0 && own == 0)
            return std::nullopt;
        if (corner && element.TipKutnog != 2) {
            if (left) {
                pz = z - n.pe + n.T;
                // With depth 600, pe 40, T 16 and a back inset Z - h of 30, the length is 600 - 40
                // + 16 = 576 against the wall and 600 - 40 - 30 + 32 = 562 away from it.
                length = gaps.Back <= kTouchingGap ? depth - n.pe + n.T : depth - n.pe - (n.Z - n.h) + 2 * n.T;
            } else {
                pz = z - n.pe - depth + w;
                length = w - n.pe - (gaps.Back > kTouchingGap ? n.Z - n.h : 0);
                if (element.TipKutnog == 0) {
                    pz += n.T / std::numbers::sqrt2;
                    length += n.T / std::numbers::sqrt2;
                }
            }
            break;
        }
        pz = z - n.pe;
        length = depth - n.pe;
        if (arms != 0) {
            pz += arms - depth;
            length += arms - depth;
        }
        if (gaps.Back > kTouchingGap)
            length -= n.Z - n.h;
        // Start and length shrink together, so the back end stays where it was: depth 600 and own
        // 400 reduce both by 200.
        if (own > 0) {
            pz -= depth - own;
            length -= depth - own;
        }
        break;
    }
    case 4:
        px = gaps.Left <= kTouchingGap ? x : n.L - n.h + x;
        // The right inset always comes off, the left one only when clear of the wall: w 600 with
        // insets of 30 gives 540, or 570 against the left wall. Kind 0 then gains T / sqrt(2),
        // which is 11.3 for T 16.
        length = w - (n.D - n.h) - (gaps.Left > kTouchingGap ? n.L - n.h : 0) +
                 (element.TipKutnog == 0 ? n.T / std::numbers::sqrt2 : 0);
        break;
    case 5:
        turn = 90;
        px = n.T + w + x - (n.D - n.h);
        length = depth - w;
        break;
    default:
        break;
    }
    const TPlanFrame frame(element);
    const Vec3f at = frame.ToAbsolute({float(px), 0, float(pz)});
    return TAccessoryPlan{at.x, 0, at.z, length, VnC, n.T, n.T, AbsoluteAngle(element) + turn};
}

double TCoklaAdder::EndAllowance(TElement& end, bool left)
{
    const TLegInsets n = Insets();
    const double quarterCorner = n.pe / 2 / std::numbers::sqrt2 + n.T;
    // An end other than Lijevi or desni ignores the wall gaps: a plain element adds nothing there,
    // a corner adds its own reach.
    if (&end != (left ? Lijevi : desni)) {
        if (end.TipElementa != PK)
            return 0;
        return end.TipKutnog == 0 ? quarterCorner : n.pe + (end.Dubina() - BokoviValue(end));
    }
    const TRoomGaps gaps = WholeRoomGaps(end);
    // A left end counts as against the wall up to 0.1 mm, a right end only at 0.
    const bool atWall = left ? gaps.Left <= kTouchingGap : gaps.Right <= 0;
    const double inset = (left ? n.L : n.D) - n.h;
    // Away from the wall, T 16 and an inset of 30 give -14, which shortens the front plinth. On
    // the right this is the x that placement 2 uses, so the front piece ends on the side plinth's
    // line.
    if (end.TipElementa != PK)
        return atWall ? 0 : n.T - inset;
    switch (end.TipKutnog) {
    case 0: return quarterCorner;
    case 1: return left ? n.pe - BokoviValue(end) : n.T - n.pe;
    case 2:
        if (const TElement* front = InFrontOf(end, left))
            return n.pe - front->Dubina();
        return atWall ? 0 : -inset;
    default: return 0;
    }
}

void TCoklaAdder::PlinthsOfRun(TElement& reference, std::vector<TElement*>& candidates)
{
    // Placement 0 always yields a plan, so it can be dereferenced unchecked below.
    std::optional<TAccessoryPlan> plan = PlacementPlan(reference, 0);
    std::vector<TElement*> run{&reference};
    GrowRun(*plan, candidates, run, false, [&](TElement& c, const std::vector<TElement*>&) {
        return c.YPos() == reference.YPos() || c.TipElementa == EBocnaPloha;
    });
    const TLegInsets n = Insets();
    const TRunShape shape = MeasureRun(reference, run);
    const TPlanFrame& frame = shape.Frame;
    const TPlanRect& b = shape.Bounds;
    TElement *leftEnd = shape.LeftEnd, *rightEnd = shape.RightEnd;
    const double left = b.Left - EndAllowance(*leftEnd, true);
    const double right = b.Right + EndAllowance(*rightEnd, false);
    // A non-zero bok measures the plinth line from the run's back edge instead of its front: bok
    // 560, Back 0, pe 40 and T 16 give 536.
    const double z = bok != 0 ? bok + b.Back - n.pe + n.T : b.Front - n.pe + n.T;
    VnC = PlinthHeight(reference);
    AddFrontPieces(frame, run, left, right, z, plan->Angle);

    if (leftEnd == Lijevi && WholeRoomGaps(*Lijevi).Left > 0)
        AddPlacement(*Lijevi, 1);
    if (rightEnd == desni) {
        // A corner of kind 2 is closed by an element in front of it, so its wall gap does not
        // count here.
        const bool open =
            IsCornerOfKind(*desni, 2) ? !InFrontOf(*desni, false) : WholeRoomGaps(*desni).Right > kTouchingGap;
        if (open)
            AddPlacement(*desni, 2);
    }
    for (TElement* end : {Lijevi, desni}) {
        if (end == desni && desni == Lijevi)
            break;
        if (!IsCornerCarcass(*end) || (end->TipKutnog != 0 && end->TipKutnog != 1) || InFrontOf(*end, end == Lijevi))
            continue;
        AddPlacement(*end, 4);
        if (end->TipKutnog == 1)
            AddPlacement(*end, 5);
    }
    if (WholeRoomGaps(reference).Back > ProgramDefaults.DefPolice.RpDoZidaManjeOd)
        AddBackPlinth(reference, frame, b, leftEnd, rightEnd);
}

void TCoklaAdder::AddPlacement(TElement& element, int placement)
{
    if (const std::optional<TAccessoryPlan> plan = PlacementPlan(element, placement)) {
        // Only position and length are rounded; height, thickness and angle pass as planned.
        TAccessoryPlan rounded = *plan;
        rounded.X = RoundHalfEven(rounded.X);
        rounded.Z = RoundHalfEven(rounded.Z);
        rounded.Width = RoundHalfEven(rounded.Width);
        CutAndAdd(NewAccessory(rounded, PlinthKind()));
    }
}

void TCoklaAdder::AddPiece(const TPlanFrame& frame, double x, double z, double length, double angle)
{
    const Vec3f at = frame.ToAbsolute({float(x), 0, float(z)});
    const TAccessoryPlan piece{RoundHalfEven(at.x), 0, RoundHalfEven(at.z), RoundHalfEven(length),
                               VnC, deb, deb, angle};
    // Callers pass lengths unchecked: a slanted element that begins exactly where the previous
    // piece ended gives 0 and adds no straight piece.
    if (piece.Width > 0)
        CutAndAdd(NewAccessory(piece, PlinthKind()));
}

void TCoklaAdder::AddFrontPieces(const TPlanFrame& frame, const std::vector<TElement*>& run, double left,
                                 double right, double z, double angle)
{
    struct TSlant {
        TElement* e;
        TPlanRect r;
    };
    std::vector<TSlant> slants;
    for (TElement* e : run) {
        const double l = BoklValue(*e), r = BokrValue(*e);
        if ((l != r && (l > 0 || r > 0)) || CoklaValue(*e) == 1)
            slants.push_back({e, FootprintIn(frame, *e)});
    }
    // Left-to-right order is needed because start moves on to the right edge of each slanted
    // element, and the next straight piece is measured from there.
    std::sort(slants.begin(), slants.end(), [](const TSlant& a, const TSlant& b) { return a.r.Left < b.r.Left; });
    double start = left;
    for (const TSlant& s : slants) {
        AddPiece(frame, start, z, s.r.Left - start, angle);
        const double l = BoklValue(*s.e), r = BokrValue(*s.e), w = s.r.Right - s.r.Left;
        // For a width of 400, BOKL 300 and BOKR 600, the length is sqrt(160000 + 90000) = 500 and
        // the turn 36.9 degrees. With a depth of 600 the piece starts 300 behind the front line
        // and is turned by -36.9.
        const double length = std::sqrt(w * w + (r - l) * (r - l));
        // The slanted piece turns by the angle the front makes across the element.
        const double turn = std::atan2(std::fabs(r - l), w) * 180 / M_PI;
        const double atZ = r >= l ? z - (s.e->Dubina() - l) : z;
        AddPiece(frame, s.r.Left, atZ, length, angle + (r >= l ? -turn : turn));
        start = s.r.Right;
    }
    AddPiece(frame, start, z, right - start, angle);
}

void TCoklaAdder::AddBackPlinth(TElement& reference, const TPlanFrame& frame, const TPlanRect& b, TElement* leftEnd,
                                TElement* rightEnd)
{
    if (IsDiagonalCorner(reference) && &reference != desni)
        return;
    const TLegInsets n = Insets();
    double left = b.Left, right = b.Right;
    if (leftEnd == Lijevi) {
        // An end clear of the wall moves in by the leg inset less the thickness: 30 and 16 give
        // 14. An end at the wall keeps the run's edge.
        if (WholeRoomGaps(*Lijevi).Left > 0)
            left = b.Left + (n.L - n.h) - n.T;
    } else if (IsCornerCarcass(*leftEnd)) {
        left = FootprintIn(frame, *leftEnd).Left;
        if (WholeRoomGaps(*leftEnd).Left > 0)
            left += (n.L - n.h) - n.T;
    }
    if (rightEnd == desni) {
        if (WholeRoomGaps(*desni).Right > 0)
            right = b.Right - (n.D - n.h) + n.T;
    } else if (IsCornerCarcass(*rightEnd)) {
        right = FootprintIn(frame, *rightEnd).Right;
        if (WholeRoomGaps(*rightEnd).Right > 0)
            right -= (n.D - n.h) - n.T;
    }
    // Side and corner placements may have left another element's height in VnC, so the reference's
    // height is restored before AddPiece reads it.
    VnC = PlinthHeight(reference);
    AddPiece(frame, left, (n.Z - n.h) + b.Back, right - left, AbsoluteAngle(reference));
}

} // namespace kastro
