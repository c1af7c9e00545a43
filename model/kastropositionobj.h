#pragma once
// The box-shaped scene object every board and cabinet derives from: its eight
// corners in world millimetres, the six side planes with outward normals and, per
// side, a point, right and up vectors, a direction and a side matrix. Corners and
// planes are computed lazily and go stale on every transformation change.

#include "render/boxobjects.h"

#include <array>

namespace kastro {

using TDaskaPoints = std::array<Vec3f, 8>;
using TPlanes = std::array<Vec4f, 6>;
using TSideIndexList = std::array<std::array<int, 4>, 6>;
using TSideRefPoint = std::array<int, 6>;
using TSideRightVecPoints = std::array<std::array<int, 2>, 6>;

struct TPlanesRec {
    const TSideRefPoint* RefPoints = nullptr;
    const TSideRightVecPoints* RightPoints = nullptr;
    const TSideRightVecPoints* UpPoints = nullptr;
};

// The constant side tables: corners bounding each side (in the order that makes the
// plane's normal point out), its reference corner and the corner pairs of its right
// and up vectors.
extern const TSideIndexList SideIndexTable;
extern const TSideRefPoint SideRefPoints;
extern const TSideRightVecPoints SideRightPoints;
extern const TSideRightVecPoints SideUpPoints;

class TKastroPositionObj : public TbaseObject {
public:
    explicit TKastroPositionObj(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TKastroPositionObj"; }

    // Marks corners and planes stale, then invalidates the cached matrices.
    virtual void TransformChanged();
    // Corner 0..7 in the local frame, millimetres; the base has all at the origin.
    virtual Vec3f GetPointPosition(int Aindex) const { return {}; }

    // Per axis the smaller (larger) coordinate of corners 0 and 6, metres.
    Vec3f Minimum() override;
    Vec3f Maximum() override;

    TPlanes Planes();
    TDaskaPoints DaskaPoints();
    const TPlanesRec& PlanesRec() const { return FplanesRec; }
    void SetPlanesRec(const TPlanesRec& value) { FplanesRec = value; }

    Vec3f getSidePoint(int aSide, int aIndex);
    Vec3f getSideDirrection(int index);
    Vec3f getSideRight(int index);
    Vec3f getSideUp(int index);
    // Rows right, up and direction with a fourth component of 1; row 3 is (0, 0, 0, 1).
    Mat4f getSideMatrix(int index);

    // Draws the contents without the object itself (for the element editor).
    void LocalTempRender(TbaseRender* rci);
    // Diagnostic: from each plane's foot point nearest the origin, a line 0.1 m
    // along its normal.
    void DrawPlaneNormals();

private:
    void EnsurePlanes();
    void UpdateDaskaPoints();
    void UpdatePlanes();
    Vec3f UnitBetween(int from, int to);

    TDaskaPoints fDaskaPoints{};
    TPlanes fplanes{};
    const TSideIndexList* fSideIndexList;
    TPlanesRec FplanesRec;
    bool fneadPlanes = true;
};

} // namespace kastro
