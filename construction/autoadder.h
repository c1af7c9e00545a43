#pragma once
// The common ground of the automatic adders: one accessory element with one board
// laid over each run of touching cabinets in the project (worktops, plinths,
// upstands), long accessories cut into pieces the material allows. An adder lives
// for one command on one project.

#include "construction/adderplan.h"
#include "foundation/vectormath.h"
#include "model/element.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElementHolder;
class Tdaska;
struct TBoardKind;

// The footprint of one run element in the reference frame.
struct TMEQ {
    std::array<Vec3f, 4> mq{};
    TElement* e = nullptr;
};

// The accessory's placement and sizes while its run grows and it is sized: position
// of its front-left corner, absolute angle, millimetres.
struct TAccessoryPlan {
    double X = 0, Y = 0, Z = 0;
    double Width = 0, Height = 0, Depth = 0, Thickness = 0;
    double Angle = 0;
    TPlanFrame Frame() const { return {X, Z, Angle}; }
    // Moves the accessory by an offset given in its own frame.
    void MoveInOwnFrame(double dx, double dz);
};

// The identity every accessory element of one adder carries.
struct TAccessoryKind {
    TTipElementa Type = MojElement;
    std::string Name, Code;
    int PriceKind = 0;
};

// A run seen from its reference element: its bounding rectangle and what lies beyond
// each end (a touching neighbour, else the end element itself).
struct TRunShape {
    TPlanFrame Frame;
    TPlanRect Bounds;
    TElement* LeftEnd = nullptr;
    TElement* RightEnd = nullptr;
};

class TautoAdder {
public:
    explicit TautoAdder(TElementHolder* holder);
    virtual ~TautoAdder();
    TautoAdder(const TautoAdder&) = delete;
    TautoAdder& operator=(const TautoAdder&) = delete;

    TElementHolder* eholder;
    // Bits (TipBit) of the element kinds that count as neighbours.
    std::uint32_t SearchType;
    std::vector<TMEQ> mqa;
    double rps = 0, bok = 0;
    TElement* Lijevi = nullptr;
    TElement* desni = nullptr;

protected:
    // The accessory's one board inside the new accessory element.
    virtual void BuildAccessoryBoard(TElement& accessory) = 0;

    // True (after showing the message and the "delete them first" line) when the
    // project already holds an accessory of that type.
    bool RefuseWhenPresent(TTipElementa type, const std::string& message) const;
    // The candidates followed by every selected element not among them.
    std::vector<TElement*> WithSelected(std::vector<TElement*> candidates) const;
    bool InSearchSet(const TElement& element) const;

    // Whether a candidate at the accessory's angle and level lies against either end
    // of the accessory (within 1 mm); the accessory then grows by its width.
    static bool JoinAtEnd(TAccessoryPlan& accessory, TElement& candidate);
    // Grows the run from the remaining candidates until a full pass finds no joiner.
    // `accepts` tests the candidate's level (and anything else) against the run;
    // `atFront` puts a joiner at the front of the run instead of its end.
    void GrowRun(TAccessoryPlan& accessory, std::vector<TElement*>& candidates, std::vector<TElement*>& run,
                 bool anglesBelow360, const std::function<bool(TElement&, const std::vector<TElement*>&)>& accepts,
                 const std::function<bool(TElement&)>& atFront = {});

    // Footprints (mqa), ends (Lijevi, desni) and the last non-zero "RPS" and
    // "BOKOVI" of the run in the frame; answers the run's bounding rectangle.
    TPlanRect RunStatistics(const TPlanFrame& frame, const std::vector<TElement*>& run);
    // The element of the search set beyond the run's left (right) end that touches
    // the end exactly and overlaps the end element in depth; the end element itself
    // when there is none.
    TElement* EndNeighbour(const TPlanFrame& frame, const TPlanRect& run, const std::vector<TElement*>& members,
                           bool left) const;
    // Run statistics and both end neighbours in the reference's frame.
    TRunShape MeasureRun(TElement& reference, const std::vector<TElement*>& run);
    // An element of the search set standing in front of the corner element at its
    // left (right) end; none when nothing stands there.
    TElement* InFrontOf(TElement& corner, bool leftEnd) const;

    // The upright board of a strip accessory (plinth, upstand) behind its front face,
    // as high and wide as the accessory.
    static Tdaska* AddStripBoard(TElement& accessory, int name, const TBoardKind& kind, double thickness,
                                 int jointRole);
    // A new accessory element from the plan, with its board.
    std::unique_ptr<TElement> NewAccessory(const TAccessoryPlan& plan, const TAccessoryKind& kind);
    // Cuts the accessory into pieces no longer than its material allows and adds
    // them to the project.
    void CutAndAdd(std::unique_ptr<TElement> accessory);
    // Recalculates what was added (with recalculation on).
    void FinishAdded();

private:
    void Add(std::unique_ptr<TElement> piece);
    std::vector<TElement*> added_;
};

// The neighbour kinds of worktops and plinths: standing carcasses, walls, columns and
// side panels.
std::uint32_t DefaultSearchSet();
// A standing corner carcass of corner kind 0 (diagonal).
bool IsDiagonalCorner(const TElement& element);
// A corner carcass, standing or wall.
bool IsCornerCarcass(const TElement& element);

// Where cutting an accessory of that width ends with a longest piece L: the piece
// lengths in order (one piece when L is 0 or less, not below 100 mm, or not shorter
// than the accessory, and, with a log line, when it would take over 10,000 pieces).
std::vector<double> PieceLengths(double width, double longest);

} // namespace kastro
