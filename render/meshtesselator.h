#pragma once
// Planar contours of boards and their tessellation into a renderable mesh.

#include "render/renderablemesh.h"

#include <memory>
#include <vector>

namespace kastro {

class TKontura {
public:
    TAffineVectorList& Points() { return fpoints; }
    const TAffineVectorList& Points() const { return fpoints; }
    TAffineVectorList& Normals() { return fNormals; }
    TTexPointList& TexCoord() { return FtexCoord; }
    const TTexPointList& TexCoord() const { return FtexCoord; }
    void SetPoints(const TAffineVectorList& v) { fpoints = v; }
    void SetNormals(const TAffineVectorList& v) { fNormals = v; }
    void SetTexCoord(const TTexPointList& v) { FtexCoord = v; }
    void Clear();
    // Drops consecutive duplicates and a last point that repeats the first.
    void Remove_EqualPoints();

private:
    TAffineVectorList fpoints, fNormals;
    TTexPointList FtexCoord;
};

class TKonturaList {
public:
    TKontura* NewKontura();
    TKontura* getKontura(int index) const { return items_[size_t(index)].get(); }
    int Count() const { return int(items_.size()); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TKontura>> items_;
};

// Fills a mesh from contours: the tessellated triangles go into one new triangle
// batch, their positions are appended to the mesh's positions.
class TMeshTesselator {
public:
    TMeshTesselator(const TKonturaList& aKonturaList, TImaterialMesh& aImaterialMesh)
        : FKonturaList(aKonturaList), fMesh(aImaterialMesh)
    {
    }
    // With DoSingle all contours form one polygon (opposite runs cut holes); without,
    // each contour is a polygon of its own.
    void Prepare(bool DoSingle);

private:
    const TKonturaList& FKonturaList;
    TImaterialMesh& fMesh;
};

} // namespace kastro
