/*
 * Puts wall strips on top of worktops. AutoAlzatina collects the worktops, and UpstandsOfRun joins
 * those of equal level into runs, adds one strip along a run's back when the back gap is zero,
 * then asks EndStrip about both ends. Position and size travel in a TAccessoryPlan to Add, which
 * rounds them and creates the element. deb has to be set before a plan is made, and SearchType
 * decides which elements count as neighbours.
 */
#include "construction/upstandadder.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/messagetexts.h"
#include "model/daska.h"
#include "model/hardwareroles.h"
#include "model/holder.h"
#include "model/recalcqueue.h"

#include <cmath>

namespace kastro {

namespace {

// The upstand takes the wall-strip material of the defaults.
constexpr TBoardKind kUpstandBoard{16, VertFront, 9, PoZidnaLetva};

} // namespace

TAlzatinaAdder::TAlzatinaAdder(TElementHolder* holder) : TautoAdder(holder)
{
    SearchType = TipBit(RP);
}

void TAlzatinaAdder::AutoAlzatina()
{
    if (!eholder || RefuseWhenPresent(EZl, M_PDZL))
        return;
    deb = ProgramDefaults.DefOstalo.debda;
    std::vector<TElement*> candidates;
    for (TElement* e : eholder->Elements())
        if (e->TipElementa == RP)
            candidates.push_back(e);
    {
        TRecalcSwitch off(false);
        while (!candidates.empty()) {
            TElement& worktop = *candidates.front();
            // Taking the worktop out first keeps it from joining its own run and lets the loop
            // end.
            candidates.erase(candidates.begin());
            UpstandsOfRun(worktop, candidates);
        }
    }
    FinishAdded();
}

void TAlzatinaAdder::BuildAccessoryBoard(TElement& accessory)
{
    AddStripBoard(accessory, VNZLETVA, kUpstandBoard, deb, 14);
}

// The plan's point is the strip's front left corner, about which it turns. With x 100, z 600,
// width 2000, depth 600 and deb 16, placement 0 starts at 100, 16 and is 2000 long. Placement 1
// starts at 116, 600 and runs 600 backwards; placement 2 starts at 2084, 0 and runs 600 forwards.
TAccessoryPlan TAlzatinaAdder::PlacementPlan(TElement& worktop, int placement) const
{
    const double x = worktop.XPos(), z = worktop.ZPos(), width = worktop.Sirina(), depth = worktop.Dubina();
    double px = x, pz = z - depth + deb, length = width, turn = 0;
    if (placement == 1) {
        turn = 90;
        px = x + deb;
        pz = z;
        length = depth;
    } else if (placement == 2) {
        turn = -90;
        px = x + width - deb;
        pz = z - depth;
        length = depth;
    }
    const Vec3f at = TPlanFrame(worktop).ToAbsolute({float(px), 0, float(pz)});
    return {at.x, worktop.YPos() + worktop.Visina(), at.z, length, deb, deb, deb, AbsoluteAngle(worktop) + turn};
}

void TAlzatinaAdder::Add(const TAccessoryPlan& plan)
{
    TAccessoryPlan rounded = plan;
    rounded.X = RoundHalfEven(plan.X);
    rounded.Z = RoundHalfEven(plan.Z);
    rounded.Width = RoundHalfEven(plan.Width);
    CutAndAdd(NewAccessory(rounded, {EZl, PartName(VNZLETVA), "%SM%", ProgramDefaults.DefIzracun.alzatina}));
}

void TAlzatinaAdder::UpstandsOfRun(TElement& worktop, std::vector<TElement*>& candidates)
{
    TAccessoryPlan plan = PlacementPlan(worktop, 0);
    std::vector<TElement*> run{&worktop};
    GrowRun(plan, candidates, run, false, [&](TElement& c, const std::vector<TElement*>&) {
        return c.TipElementa == RP && c.YPos() == worktop.YPos() && c.YPos() + c.Visina() == plan.Y;
    });
    // The first worktop's back gap decides for the whole run, end strips included.
    if (WholeRoomGaps(worktop).Back != 0)
        return;
    const TRunShape shape = MeasureRun(worktop, run);
    const TPlanFrame& frame = shape.Frame;
    // A worktop of the same level beyond an end lengthens the strip by its depth: bounds 0 to 2000
    // with a 600 deep one on the left give a strip from -600, 2600 long.
    const auto reaches = [&](TElement* end, TElement* runEnd) {
        return end != runEnd && end->TipElementa == RP && end->YPos() == worktop.YPos() ? end->Dubina() : 0.0;
    };
    // EndStrip needs the bounds as measured, so the lengthening goes into a copy.
    const TPlanRect& run0 = shape.Bounds;
    TPlanRect b = run0;
    b.Left -= reaches(shape.LeftEnd, Lijevi);
    b.Right += reaches(shape.RightEnd, desni);
    const Vec3f at = frame.ToAbsolute({float(b.Left), 0, float(b.Back + deb)});
    Add({at.x, worktop.YPos() + worktop.Visina(), at.z, b.Right - b.Left, deb, deb, deb, frame.Angle});
    if (EndStrip(frame, run0, run, true))
        Add(PlacementPlan(*Lijevi, 1));
    if (EndStrip(frame, run0, run, false))
        Add(PlacementPlan(*desni, 2));
}

bool TAlzatinaAdder::EndStrip(const TPlanFrame& frame, const TPlanRect& b, const std::vector<TElement*>& run,
                              bool left)
{
    TElement* end = left ? Lijevi : desni;
    const TRoomGaps gaps = WholeRoomGaps(*end);
    const double gap = left ? gaps.Left : gaps.Right;
    // Has to be asked while SearchType still means worktops.
    const bool endOfRun = EndNeighbour(frame, b, run, left) == end;
    // The cabinets beyond the ends are looked for among the standing ones.
    const std::uint32_t worktops = SearchType;
    SearchType = DefaultSearchSet();
    TElement* beyond = EndNeighbour(frame, b, run, left);
    const bool freeFront = !InFrontOf(*end, left);
    // Restored before either return, because the next run is again grown among worktops.
    SearchType = worktops;
    if (gap == 0)
        return freeFront;
    // Away from the wall a lower neighbour is needed: for a worktop from 860 to 898, one from 0 to
    // 860 qualifies and one from 0 to 2100 does not.
    return gap > 0 && endOfRun && beyond != end && beyond->YPos() <= end->YPos() &&
           beyond->YPos() + beyond->Visina() <= end->YPos() + end->Visina();
}

} // namespace kastro
