#pragma once
// Turns the single drills of a cabinet tree (placed by the user or carried by 3D
// models and fittings) into holes: each drill is shot along its direction, the
// nearest board face it meets within its depth gets a one-hole group, and the group
// follows the drill from run to run. Runs after the curves of every recalculation.

#include <vector>

namespace kastro {

class TBoardFaces;
class TElement;
class TSingleDrill;

class TDrillCalculator {
public:
    // One run over the cabinet tree.
    static void Drill(TElement& aelement);

private:
    TDrillCalculator(TElement& aelement, TBoardFaces& faces) : element(aelement), fFaces(faces) {}
    void Run(const std::vector<TSingleDrill*>& drills);
    void Place(TSingleDrill& drill);

    TElement& element;
    TBoardFaces& fFaces;
};

} // namespace kastro
