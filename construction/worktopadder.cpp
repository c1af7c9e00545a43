/*
 * Lays worktops over the cabinets whose tops lie in the allowed height range. AutoRp takes
 * candidates one by one, starts a plan on each, grows it into a run of equal level and sizes the
 * result, while a diagonal corner gets a worktop of its own; AddLCornerArms then adds the side
 * arms of L corners. ComputeOverhangs leaves its results in Lw, Rw and FBw, and it reads the run's
 * ends from Lijevi and desni, so those must be set before it is called and the overhangs used only
 * afterwards. In plan, z grows towards the front.
 */
#include "construction/worktopadder.h"

#include "construction/addervalues.h"
#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"
#include "model/daska.h"
#include "model/hardwareroles.h"
#include "model/holder.h"
#include "model/recalcqueue.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

constexpr TBoardKind kWorktopBoard{4, Horiz, 6, PoRadna};
// The depth a new worktop starts with, before its run is sized.
constexpr double kStartDepth = 600;

// Values 0, 0, 560 give 560; a run without a value gives 0, which AutoRp treats as compatible with
// everything.
double FirstNonZeroRps(const std::vector<TElement*>& run)
{
    for (TElement* e : run)
        if (const double value = RpsValue(*e); value != 0)
            return value;
    return 0;
}

} // namespace

void TRpAdder::AutoRp(int)
{
    if (!eholder || RefuseWhenPresent(RP, M_PDRP))
        return;
    std::vector<TElement*> candidates = Candidates();
    {
        TRecalcSwitch off(false);
        const auto atWorktopLevel = [](TElement& c, const std::vector<TElement*>& run, double y) {
            if (std::fabs(c.YPos() + c.Visina() - y) > 0.001)
                return false;
            // Only two different non-zero values keep a cabinet out: in a run with 560, a cabinet
            // with 0 joins and one with 600 is left to start another worktop.
            const double own = RpsValue(c), runRps = FirstNonZeroRps(run);
            return own == 0 || runRps == 0 || own == runRps;
        };
        while (!candidates.empty()) {
            TElement& reference = *candidates.front();
            candidates.erase(candidates.begin());
            TAccessoryPlan plan = StartWorktop(reference);
            std::vector<TElement*> run{&reference};
            // A diagonal corner never grows a run, so its neighbours stay among the candidates.
            if (IsDiagonalCorner(reference)) {
                CutAndAdd(SizeCorner(reference, plan, run));
                continue;
            }
            GrowRun(
                plan, candidates, run, true,
                [&](TElement& c, const std::vector<TElement*>& members) { return atWorktopLevel(c, members, plan.Y); },
                [](TElement& c) { return IsCornerCarcass(c) && RpsValue(c) > 0; });
            CutAndAdd(SizeStraight(reference, plan, run));
        }
        AddLCornerArms();
    }
    FinishAdded();
}

std::vector<TElement*> TRpAdder::Candidates() const
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    std::vector<TElement*> candidates;
    for (TElement* e : eholder->Elements()) {
        // Cabinets must stand on the floor, while an EBocnaPloha counts at any base height; for
        // both, the top must be within the limits, bounds included, and a negative RpsValue
        // excludes the element.
        const bool standing = (e->TipElementa == PC || e->TipElementa == PK) && e->YPos() == 0;
        const double top = e->YPos() + e->Visina();
        if ((standing || e->TipElementa == EBocnaPloha) && top >= d.RpMinEH && top <= d.RpMaxEH && RpsValue(*e) >= 0)
            candidates.push_back(e);
    }
    return WithSelected(std::move(candidates));
}

TAccessoryPlan TRpAdder::StartWorktop(TElement& reference) const
{
    const double thickness = ProgramDefaults.DefPolice.rpdeb;
    TAccessoryPlan plan{reference.XPos(), reference.YPos() + reference.Visina(), reference.ZPos(),
                        reference.Sirina(), thickness, kStartDepth, thickness, AbsoluteAngle(reference)};
    // Keeps the back edges together: over a 560 deep cabinet the 600 deep start plan moves 40
    // forward, so both end 560 behind the cabinet's front.
    plan.MoveInOwnFrame(0, kStartDepth - reference.Dubina());
    return plan;
}

TAccessoryKind TRpAdder::WorktopKind() const
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    return {RP, PartName(VNRADNA_PLOHA), d.SifraRP, d.RpTipizracuna};
}

void TRpAdder::BuildAccessoryBoard(TElement& accessory)
{
    const TSizeWords w = SizeWords();
    Tdaska* board = AddBoard(accessory, PartName(VNRADNA_PLOHA), kWorktopBoard, 0, 0, 0, accessory.Sirina(),
                             accessory.Dubina(), ProgramDefaults.DefPolice.rpdeb);
    // The formulas tie the board to the element's width and depth, so it follows when the element
    // is resized.
    SetFormulas(*board, {{fiH, w.S}, {fiS, w.D}});
    board->SetCleanSifra(ProgramDefaults.DefPolice.SifraRP);
    JoinBoard(11, board, nullptr, &accessory, 4);
}

// Works out how far the worktop passes the run at the left, right and back. A gap small enough to
// close is bridged up to the wall; a larger one gets just the permitted overhang.
void TRpAdder::ComputeOverhangs(TElement* leftEnd, TElement* rightEnd)
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    // The overhang towards the wall beside a free end and the back gap that counts there.
    const auto endGaps = [](TElement* end, TElement* runEnd, bool left, double& side, double& back) {
        side = back = 0;
        // An end equal to the run's own end has no neighbour beyond it, so its room gaps count.
        // With a neighbour the side overhang is 0, and the back gap counts only if that neighbour
        // stands at the same angle.
        if (end == runEnd) {
            const TRoomGaps gaps = RoomGaps(*runEnd);
            side = left ? gaps.Left : gaps.Right;
            back = gaps.Back;
        } else if (AbsoluteAngle(*end) == AbsoluteAngle(*runEnd)) {
            back = RoomGaps(*end).Back;
        }
    };
    double backLeft = 0, backRight = 0;
    endGaps(leftEnd, Lijevi, true, Lw, backLeft);
    endGaps(rightEnd, desni, false, Rw, backRight);
    FBw = std::max({backLeft, backRight, 0.0});
    const auto allowed = [&](TElement& end, bool left) -> double {
        return end.TipElementa == PK && InFrontOf(end, left) ? d.RpIzucenaNazad : d.RpIzucenaBocno;
    };
    const double allowedLeft = allowed(*Lijevi, true), allowedRight = allowed(*desni, false);
    Lw = std::max(Lw, 0.0);
    Rw = std::max(Rw, 0.0);
    // With 20 allowed and a limit of 50, a gap of 60 is kept whole and the worktop meets the wall,
    // while a gap of 80 exceeds 70 and is cut to 20.
    if (Lw > allowedLeft + d.RpDoZidaManjeOd)
        Lw = allowedLeft;
    if (Rw > allowedRight + d.RpDoZidaManjeOd)
        Rw = allowedRight;
    if (FBw > d.RpIzucenaNazad + d.RpDoZidaManjeOd)
        FBw = d.RpIzucenaNazad;
}

std::unique_ptr<TElement> TRpAdder::SizeStraight(TElement& reference, TAccessoryPlan plan,
                                                 const std::vector<TElement*>& run)
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    const TRunShape shape = MeasureRun(reference, run);
    const TPlanFrame& frame = shape.Frame;
    TPlanRect b = shape.Bounds;
    TElement *leftEnd = shape.LeftEnd, *rightEnd = shape.RightEnd;
    // The larger Back lies nearer the front, so the worktop does not reach behind the first
    // cabinet's footprint.
    if (RpsValue(*run.front()) > 0)
        b.Back = std::max(b.Back, FootprintIn(frame, *run.front()).Back);
    // A corner cabinet beyond the left end is partly covered too: depth 900, value 600 and
    // RpIzucenaNazad 20 move the left edge by 320, or by 20 without a value.
    if (leftEnd != Lijevi && leftEnd->TipElementa == PK && leftEnd->TipKutnog != 0) {
        const double value = RpsValue(*leftEnd);
        b.Left -= (value != 0 ? leftEnd->Dubina() - value : 0) + d.RpIzucenaNazad;
    }
    // On the right the value itself is added: 600 and 20 widen the run by 620, with BokoviValue
    // standing in when the value is 0.
    if (rightEnd != desni && rightEnd->TipElementa == PK && rightEnd->TipKutnog != 0) {
        const double value = RpsValue(*rightEnd);
        b.Right += (value != 0 ? value : BokoviValue(*rightEnd)) + d.RpIzucenaNazad;
    }
    double depth = b.Front - b.Back + d.RPizvucena;
    // rps overrides the measured depth; bok does so only without rps and for a PK reference.
    if (rps != 0)
        depth = rps - d.RpIzucenaNazad;
    else if (bok != 0 && reference.TipElementa == PK)
        depth = bok + d.RPizvucena;
    ComputeOverhangs(leftEnd, rightEnd);
    depth += FBw;
    // depth already contains FBw, so subtracting it keeps the front edge in place and sends the
    // extra backwards. With back 0, depth 600 and FBw 30, the worktop is 630 deep and reaches from
    // 600 to -30.
    const Vec3f corner = frame.ToAbsolute({float(b.Left - Lw), 0, float(b.Back + depth - FBw)});
    plan.X = RoundHalfEven(corner.x);
    plan.Z = RoundHalfEven(corner.z);
    plan.Depth = RoundHalfEven(depth);
    plan.Width = RoundHalfEven(b.Right - b.Left + Lw + Rw);
    std::unique_ptr<TElement> worktop = NewAccessory(plan, WorktopKind());
    worktop->AddNewVar("RPTIP=1");
    return worktop;
}

void TRpAdder::AddLCornerArms()
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    // A copy, because CutAndAdd adds elements to the holder during the loop.
    const std::vector<TElement*> elements = eholder->Elements();
    for (TElement* corner : elements) {
        if (corner->TipElementa != PK || corner->TipKutnog != 1)
            continue;
        const TElement* front = InFrontOf(*corner, true);
        const double top = corner->YPos() + corner->Visina();
        // No arm is added where the element in front on the left has its top at exactly the
        // corner's height.
        if (front && front->YPos() + front->Visina() == top)
            continue;
        // ComputeOverhangs reads these members; with the corner as both run end and neighbour,
        // both sides count as free.
        Lijevi = desni = corner;
        ComputeOverhangs(corner, corner);
        const double value = RpsValue(*corner), arms = BokoviValue(*corner);
        const double g = value != 0 ? value : arms > 0 ? arms + d.RPizvucena : kStartDepth;
        // Turned by 90 degrees the arm's width runs from the carcass front back to the
        // worktop along the rear, and its depth from g across the left arm to the wall.
        TAccessoryPlan plan{corner->XPos(), top, corner->ZPos(), corner->Dubina() - g + d.RpIzucenaBocno,
                            d.rpdeb, g + Lw, d.rpdeb, AbsoluteAngle(*corner)};
        // For a corner 900 deep with g 600, RpIzucenaBocno 20 and Lw 10, the arm starts 600 to the
        // right and 20 before the front, runs 320 backwards and is 610 deep, ending 10 past the
        // left side.
        plan.MoveInOwnFrame(g, d.RpIzucenaBocno);
        // Turned only after the move, which is measured along the corner's own axes.
        plan.Angle += 90;
        std::unique_ptr<TElement> arm = NewAccessory(plan, WorktopKind());
        arm->AddNewVar("RPTIP=1");
        CutAndAdd(std::move(arm));
    }
}

} // namespace kastro
