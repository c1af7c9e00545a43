/*
 * Grows an accessory plan over touching cabinets, measures the run and turns the plan into
 * elements in the project. GrowRun widens the plan one candidate at a time through JoinAtEnd;
 * MeasureRun then fills the shared run fields and looks for neighbours beyond both ends.
 * NewAccessory builds one element from the finished plan, and CutAndAdd splits it by the material
 * limit and hands the pieces to the holder. The added pieces are remembered until FinishAdded
 * recalculates them, so that call comes last.
 */
#include "construction/autoadder.h"

#include "construction/adderservices.h"
#include "construction/addervalues.h"
#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/log.h"
#include "foundation/messagetexts.h"
#include "foundation/pointhelpers.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "model/treegeometry.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// The shortest last piece: a remainder below it is taken from the piece before.
constexpr double kShortestPiece = 100;
// More pieces than this come only from a broken size or material limit.
constexpr double kMostPieces = 10000;

bool SameAngle(double a, double b, bool below360)
{
    // Without this step 0 and 360 count as different angles, because only the plain difference is
    // compared.
    if (below360) {
        a = NormalizeAngle360(float(a));
        b = NormalizeAngle360(float(b));
    }
    return std::fabs(a - b) < 1e-6;
}

bool Contains(const std::vector<TElement*>& list, const TElement* element)
{
    return std::find(list.begin(), list.end(), element) != list.end();
}

} // namespace

void TAccessoryPlan::MoveInOwnFrame(double dx, double dz)
{
    // Both coordinates are worked out before either is assigned, since Frame() is built from the
    // current X and Z.
    const Vec3f moved = Frame().ToAbsolute({float(X + dx), 0, float(Z + dz)});
    X = moved.x;
    Z = moved.z;
}

std::uint32_t DefaultSearchSet()
{
    return TipBit(PC) | TipBit(PK) | TipBit(TEZid) | TipBit(Ekolona) | TipBit(EBocnaPloha);
}

bool IsDiagonalCorner(const TElement& element)
{
    return element.TipElementa == PK && element.TipKutnog == 0;
}

bool IsCornerCarcass(const TElement& element)
{
    return element.TipElementa == PK || element.TipElementa == VK;
}

std::vector<double> PieceLengths(double width, double longest)
{
    if (!(longest > 0) || width <= longest)
        return {width};
    if (longest < kShortestPiece) {
        // Every remainder stays at least 100 long and so never fits under such a limit.
        LogWarning("The longest piece of the material (" + std::to_string(longest) +
                   " mm) is below 100 mm; the accessory stays one piece");
        return {width};
    }
    if (!(width / longest <= kMostPieces)) {
        LogWarning("An accessory " + std::to_string(width) + " mm long cut into pieces of at most " +
                   std::to_string(longest) + " mm would need more than " + std::to_string(int(kMostPieces)) +
                   " pieces; it stays one piece");
        return {width};
    }
    // The first piece gives way when the remainder would be too short: 2050 with a limit of 2000
    // becomes 1950 and 100.
    std::vector<double> pieces{std::min(longest, width - kShortestPiece)};
    double rest = std::max(width - longest, kShortestPiece);
    // Here remaining is the length before the current cut and rest the length after it. For 4050
    // with a limit of 2000 the first piece is 2000 and rest 2050; next becomes 100, so 1950 is
    // cut, and the last 100 follows. The pieces add up to the width.
    for (double remaining = width; remaining > longest;) {
        const double next = rest > longest ? std::max(rest - longest, kShortestPiece) : 0;
        pieces.push_back(rest - next);
        remaining = rest;
        rest = next;
    }
    return pieces;
}

TautoAdder::TautoAdder(TElementHolder* holder)
    : eholder(holder), SearchType(DefaultSearchSet())
{
}

TautoAdder::~TautoAdder() = default;

bool TautoAdder::RefuseWhenPresent(TTipElementa type, const std::string& message) const
{
    for (const TElement* e : eholder->Elements())
        if (e->TipElementa == type) {
            ShowMessage(message + "\n" + M_OSPP);
            return true;
        }
    return false;
}

std::vector<TElement*> TautoAdder::WithSelected(std::vector<TElement*> candidates) const
{
    // Elements with a parent are passed over, and the Contains test keeps an element from entering
    // the list twice.
    if (const Tselection* selection = eholder->Selekcija())
        for (TKastroObject* object : selection->Items())
            if (auto* e = dynamic_cast<TElement*>(object); e && !e->Parent() && !Contains(candidates, e))
                candidates.push_back(e);
    return candidates;
}

bool TautoAdder::InSearchSet(const TElement& element) const
{
    return (SearchType & TipBit(element.TipElementa)) != 0;
}

bool TautoAdder::JoinAtEnd(TAccessoryPlan& accessory, TElement& candidate)
{
    // In the candidate's own frame its X needs no turning, so both ends can be compared along one
    // axis. Only X is compared here; level and angle are left to the caller.
    const TPlanFrame frame(candidate);
    const Vec3f at = frame.ToFrame({float(accessory.X), 0, float(accessory.Z)});
    const double x = candidate.XPos(), width = candidate.Sirina();
    // The candidate lies at the left end: the accessory's start moves to the candidate's left edge
    // but keeps its own front line (at.z). With the accessory at 600 and 600 wide, a candidate at
    // 0 and 600 wide gives start 0 and width 1200. A gap of up to 1 mm is not added to the width.
    if (std::fabs(x + width - at.x) <= 1) {
        const Vec3f moved = frame.ToAbsolute({float(x), 0, at.z});
        accessory.X = moved.x;
        accessory.Z = moved.z;
        accessory.Width += width;
        return true;
    }
    if (std::fabs(at.x + accessory.Width - x) <= 1) {
        accessory.Width += width;
        return true;
    }
    return false;
}

void TautoAdder::GrowRun(TAccessoryPlan& accessory, std::vector<TElement*>& candidates, std::vector<TElement*>& run,
                         bool anglesBelow360,
                         const std::function<bool(TElement&, const std::vector<TElement*>&)>& accepts,
                         const std::function<bool(TElement&)>& atFront)
{
    // The search restarts after each joiner because the longer accessory may now reach a candidate
    // passed over before. With the accessory from 0 to 600 and 600 wide candidates at 1200 and
    // 600, the second joins first, and the next pass takes the one at 1200. Each joiner leaves the
    // candidates, so the loop ends.
    for (bool found = true; found;) {
        found = false;
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            TElement& c = **it;
            // JoinAtEnd has to stay the last test: it changes the accessory when it succeeds, so
            // everything else must have accepted the candidate already.
            if (IsDiagonalCorner(c) || !SameAngle(AbsoluteAngle(c), accessory.Angle, anglesBelow360) ||
                !accepts(c, run) || !JoinAtEnd(accessory, c))
                continue;
            // The erase invalidates the iterator, hence the break below; c refers to the element
            // itself and stays valid.
            candidates.erase(it);
            if (atFront && atFront(c))
                run.insert(run.begin(), &c);
            else
                run.push_back(&c);
            found = true;
            break;
        }
    }
}

TPlanRect TautoAdder::RunStatistics(const TPlanFrame& frame, const std::vector<TElement*>& run)
{
    // Results of an earlier run are dropped first. An empty run leaves both ends null and gives a
    // rectangle of zeros.
    mqa.clear();
    Lijevi = desni = nullptr;
    rps = bok = 0;
    TPlanRect bounds;
    for (TElement* e : run) {
        const TMEQ footprint{FootprintCorners(frame, *e), e};
        const TPlanRect r = BoundingRect(footprint.mq);
        // The ends are compared with the bounds before this element widens them; on a tie the
        // earlier element stays the end.
        if (!Lijevi || r.Left < bounds.Left)
            Lijevi = e;
        if (!desni || r.Right > bounds.Right)
            desni = e;
        // An empty mqa marks the first element, whose rectangle is taken whole so that the initial
        // zeros do not enter the bounds. The footprint must therefore be stored only afterwards.
        bounds = mqa.empty() ? r
                             : TPlanRect{std::min(bounds.Left, r.Left), std::max(bounds.Right, r.Right),
                                         std::max(bounds.Front, r.Front), std::min(bounds.Back, r.Back)};
        mqa.push_back(footprint);
        if (const double value = RpsValue(*e); value != 0)
            rps = value;
        if (const double value = BokoviValue(*e); value != 0)
            bok = value;
    }
    return bounds;
}

TElement* TautoAdder::EndNeighbour(const TPlanFrame& frame, const TPlanRect& run,
                                   const std::vector<TElement*>& members, bool left) const
{
    // Relies on the ends left by RunStatistics for this same run and frame; null when the run was
    // empty.
    TElement* end = left ? Lijevi : desni;
    if (!end)
        return nullptr;
    const TPlanRect endRect = FootprintIn(frame, *end);
    for (TElement* e : eholder->Elements()) {
        if (!InSearchSet(*e) || Contains(members, e))
            continue;
        const TPlanRect r = FootprintIn(frame, *e);
        const bool touches = left ? SamePlanValue(r.Right, run.Left) : SamePlanValue(r.Left, run.Right);
        // The depth ranges may overlap or merely share an edge, as both comparisons include
        // equality.
        if (touches && r.Back <= endRect.Front && r.Front >= endRect.Back)
            return e;
    }
    return end;
}

TRunShape TautoAdder::MeasureRun(TElement& reference, const std::vector<TElement*>& run)
{
    TRunShape shape;
    shape.Frame = TPlanFrame(reference);
    // Must come before the neighbour searches, which read the end elements it stores.
    shape.Bounds = RunStatistics(shape.Frame, run);
    shape.LeftEnd = EndNeighbour(shape.Frame, shape.Bounds, run, true);
    shape.RightEnd = EndNeighbour(shape.Frame, shape.Bounds, run, false);
    return shape;
}

TElement* TautoAdder::InFrontOf(TElement& corner, bool leftEnd) const
{
    const TPlanFrame frame(corner);
    const TPlanRect c = FootprintIn(frame, corner);
    for (TElement* e : eholder->Elements()) {
        if (e == &corner || !InSearchSet(*e))
            continue;
        const TPlanRect r = FootprintIn(frame, *e);
        // The element's back must lie on the corner's front line, and its sides within the
        // corner's width. The slack of 0.0015 absorbs the rounding of both footprints to 0.001.
        if (!SamePlanValue(r.Back, c.Front) || r.Left < c.Left - 0.0015 || r.Right > c.Right + 0.0015)
            continue;
        // The nearer end wins, in whole millimetres. In front of a corner from 0 to 900, an
        // element from 0 to 600 has gaps 0 and 300 and stands at the left end; one from 150 to 750
        // has equal gaps and answers for both ends.
        const double fromLeft = std::nearbyint(r.Left - c.Left), fromRight = std::nearbyint(c.Right - r.Right);
        if (leftEnd ? fromLeft <= fromRight : fromLeft >= fromRight)
            return e;
    }
    return nullptr;
}

Tdaska* TautoAdder::AddStripBoard(TElement& accessory, int name, const TBoardKind& kind, double thickness,
                                  int jointRole)
{
    // The formulas tie the board's height and width to the accessory; the numbers passed to
    // AddBoard are its starting sizes.
    const TSizeWords w = SizeWords();
    Tdaska* board = AddBoard(accessory, PartName(PartNameKey(name)), kind, 0, 0, -thickness, accessory.Visina(),
                             accessory.Sirina(), thickness);
    SetFormulas(*board, {{fiH, w.V}, {fiS, w.S}});
    board->SetGodFlag(0, true);
    board->SetCleanSifra("%SM%");
    JoinBoard(jointRole, board, nullptr, &accessory, 4);
    return board;
}

std::unique_ptr<TElement> TautoAdder::NewAccessory(const TAccessoryPlan& plan, const TAccessoryKind& kind)
{
    auto element = std::make_unique<TElement>();
    element->Initialize(plan.X, plan.Y, plan.Z, plan.Height, plan.Width, plan.Depth, plan.Thickness);
    // The plan holds an absolute angle, which includes the wall's, so the wall's share is taken
    // off: 90 on a wall at 90 gives an own angle of 0.
    element->SetKut(1, plan.Angle - GetKutZida(*element));
    element->InternaVisinaNogica = eholder->getVisina_Nogica();
    element->TipIzracunaCijene = std::uint8_t(kind.PriceKind);
    element->SetCleanSifra(kind.Code);
    element->SetTipElementa(kind.Type);
    element->SetNaziv(kind.Name);
    // Built after the sizes are set, because a strip board takes its height and width from the
    // accessory.
    BuildAccessoryBoard(*element);
    return element;
}

void TautoAdder::CutAndAdd(std::unique_ptr<TElement> accessory)
{
    const auto& longestPiece = AdderServices().LongestMaterialPiece;
    const Tdaska* board = accessory->ChildDaska().Count() > 0 ? static_cast<Tdaska*>(accessory->ChildDaska().Item(0))
                                                              : nullptr;
    // Without a board or a registered service the limit is 0, which PieceLengths reads as no
    // limit.
    const double longest = board && longestPiece ? longestPiece(*board, accessory->Sirina(), accessory->Dubina()) : 0;
    const std::vector<double> pieces = PieceLengths(accessory->Sirina(), longest);
    if (pieces.size() == 1) {
        Add(std::move(accessory));
        return;
    }
    // Taken once from the uncut accessory, so every piece is placed from the same origin: lengths
    // 2000, 2000 and 1000 start at offsets 0, 2000 and 4000.
    const TPlanFrame frame(*accessory);
    const double y = accessory->YPos();
    accessory->SetSirina(pieces.front());
    double offset = pieces.front();
    std::unique_ptr<TElement> previous = std::move(accessory);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // Each piece is copied from its predecessor before that one is handed to the project.
        std::unique_ptr<TElement> piece = previous->DuplicateElement();
        const Vec3f at = frame.ToAbsolute({float(frame.X + offset), 0, float(frame.Z)});
        piece->SetXPos(at.x);
        piece->SetYPos(y);
        piece->SetZPos(at.z);
        piece->SetSirina(pieces[i]);
        offset += pieces[i];
        Add(std::move(previous));
        previous = std::move(piece);
    }
    Add(std::move(previous));
}

void TautoAdder::Add(std::unique_ptr<TElement> piece)
{
    // The pointer is noted before release() gives up ownership; added_ does not own the pieces, so
    // they must live until FinishAdded.
    added_.push_back(piece.get());
    eholder->DodajElement(piece.release(), true);
}

void TautoAdder::FinishAdded()
{
    TRecalcSwitch on(true);
    for (TElement* e : added_)
        e->RecalcFormula(nullptr);
    // Emptying the list keeps a second call from recalculating the same pieces; mqa also holds
    // plain element pointers.
    added_.clear();
    mqa.clear();
}

} // namespace kastro
