#pragma once
// Plinths under the runs of standing cabinets and columns: a front plinth along each
// run (cut where cabinets change depth), side plinths at free ends, corner pieces
// and a back plinth away from the wall.

#include "construction/autoadder.h"

#include <optional>

namespace kastro {

class TCoklaAdder : public TautoAdder {
public:
    using TautoAdder::TautoAdder;
    // The menu command (tag 3): adds the plinths of the whole project.
    void AutoCokla(int tag);

    // Plinth thickness and height, and the "BOKL" and "BOKR" of the element at hand.
    double deb = 0, VnC = 0, BokL = 0, BokD = 0;

protected:
    void BuildAccessoryBoard(TElement& accessory) override;

private:
    // Placements: 0 front, 1 left side, 2 right side, 4 corner front, 5 corner side
    // (the back plinth, 3, spans the run). None where the element takes no plinth.
    std::optional<TAccessoryPlan> PlacementPlan(TElement& element, int placement);
    std::vector<TElement*> Candidates() const;
    void PlinthsOfRun(TElement& reference, std::vector<TElement*>& candidates);
    // How far the front plinth reaches past the run's left (right) end element.
    double EndAllowance(TElement& end, bool left);
    // One plinth piece from x along the frame's X axis (turned by the angle).
    void AddPiece(const TPlanFrame& frame, double x, double z, double length, double angle);
    // The front plinth from Left to Right at Z in the reference frame, cut at the
    // elements whose depth changes into straight and slanted pieces.
    void AddFrontPieces(const TPlanFrame& frame, const std::vector<TElement*>& run, double left, double right,
                        double z, double angle);
    void AddBackPlinth(TElement& reference, const TPlanFrame& frame, const TPlanRect& b, TElement* leftEnd,
                       TElement* rightEnd);
    void AddPlacement(TElement& element, int placement);
    TAccessoryKind PlinthKind() const;
};

} // namespace kastro
