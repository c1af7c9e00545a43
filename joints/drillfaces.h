#pragma once
// The board faces of one drilling or checking run: per board and face the frame that
// turns absolute millimetres into face coordinates and the face's polygons in those
// coordinates (the outline first, then cut-outs), filled on first use.

#include "foundation/vectormath.h"

#include <array>
#include <vector>

namespace kastro {

class TElement;
class TPositonObject;
class TSingleDrill;
class Tdaska;

struct TXAYA {
    std::vector<float> xa, ya;
};

struct TDrillRec {
    Mat4f mat{};      // the inverse of the face frame (rows right, up, normal)
    Vec3f origin{};   // corner 0 of the face
    std::vector<TXAYA> curvepoints;
    bool curves = false;  // the polygons are the board's curves, cut-outs count
    bool usable = false;  // the face spans an area; a flat or lying board has none
    bool done = false;
};

using TdrillArray = std::array<TDrillRec, 6>;
using TdaskaDrillData = std::vector<TdrillArray>;

// Whether the point (absolute millimetres) lies on the face: inside the outline and,
// when the board's curves are used, outside every cut-out. When it does, the point
// becomes its face coordinates (x, y, z, 0). An unusable face holds no point.
bool IsPointOnFace(const TDrillRec& rec, Tdaska& board, int face, Vec4f& point);

// The boards of a cabinet tree with their face records.
class TBoardFaces {
public:
    explicit TBoardFaces(TElement& element);

    const std::vector<Tdaska*>& Boards() const { return fBoards; }
    // The record of a board's face, filled on first use in this run.
    const TDrillRec& Face(std::size_t board, int face);

private:
    void Fill(TDrillRec& rec, Tdaska& board, int face) const;

    std::vector<Tdaska*> fBoards;
    TdaskaDrillData DaskaDrillData;
};

// Appends the single drills of the object's tree: drill collections, 3D models and
// fittings, through boards and child elements.
void CollectSingleDrill(TPositonObject& object, std::vector<TSingleDrill*>& list);

} // namespace kastro
