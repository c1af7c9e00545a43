#pragma once
// The board faces of one drilling or checking run: per board and face its plane, and
// the frame that turns absolute millimetres into face coordinates with the face's
// polygons in those coordinates (the outline first, then cut-outs). The plane is
// filled on first use; the frame and polygons only once a point is tested, as most
// faces are ruled out by their plane alone.

#include "foundation/vectormath.h"

#include <array>
#include <cmath>
#include <vector>

namespace kastro {

class TElement;
class TGrupaList;
class TPositonObject;
class TSingleDrill;
class Tdaska;

// A board whose geometry degenerated gives planes with non-finite points.
inline bool IsFinite(const Vec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct TXAYA {
    std::vector<float> xa, ya;
};

struct TDrillRec {
    Mat4f mat{};      // the inverse of the face frame (rows right, up, normal)
    Vec3f origin{};   // corner 0 of the face
    Vec3f right{}, up{}, normal{};  // the face frame; normal points out of the board
    std::vector<TXAYA> curvepoints;
    bool curves = false;  // the polygons are the board's curves, cut-outs count
    bool usable = false;  // the face spans an area; a flat or lying board has none
    bool done = false;      // origin, frame vectors and usable are set
    bool outlined = false;  // mat and the polygons are set (usable faces only)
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
    // The plane of a board's face (origin, normal, usable), filled on first use in
    // this run.
    const TDrillRec& Face(std::size_t board, int face);
    // IsPointOnFace on the board's face, its polygons filled on first use.
    bool OnFace(std::size_t board, int face, Vec4f& point);
    // The board's hole group list, made when missing; looked up once per run.
    TGrupaList& Groups(std::size_t board);

private:
    TDrillRec& Record(std::size_t board, int face);
    void FillPlane(TDrillRec& rec, Tdaska& board, int face) const;
    void FillOutline(TDrillRec& rec, Tdaska& board, int face) const;

    std::vector<Tdaska*> fBoards;
    TdaskaDrillData DaskaDrillData;
    std::vector<TGrupaList*> fGroups;
};

// Appends the single drills of the object's tree: drill collections, 3D models and
// fittings, through boards and child elements.
void CollectSingleDrill(TPositonObject& object, std::vector<TSingleDrill*>& list);

} // namespace kastro
