#pragma once
// Vertex data of one face group or one planar contour.

#include "render/meshlists.h"

#include <GL/gl.h>
#include <cstdint>
#include <memory>

namespace kastro {

// Writable access to an array marks the data changed, so what is drawn from buffer
// objects follows every edit; readers take the const overloads.
class Tgldata {
public:
    Tgldata() = default;
    Tgldata(const Tgldata&) = delete;
    Tgldata& operator=(const Tgldata&) = delete;
    virtual ~Tgldata() = default;

    TAffineVectorList& Points() { changed = true; return fpoints; }
    const TAffineVectorList& Points() const { return fpoints; }
    TAffineVectorList& Normals() { changed = true; return fNormals; }
    const TAffineVectorList& Normals() const { return fNormals; }
    TAffineVectorList& Colors() { changed = true; return fColors; }
    const TAffineVectorList& Colors() const { return fColors; }
    TIntegerList& Indice() { changed = true; return FIndice; }
    const TIntegerList& Indice() const { return FIndice; }
    TTexPointList& TexCoord() { changed = true; return FtexCoord; }
    const TTexPointList& TexCoord() const { return FtexCoord; }
    // Created on first use; stored and copied but never drawn.
    TIntegerList& LineIndices();
    const TIntegerList* LineIndicesIfAny() const { return FlineIndices.get(); }

    void SetPoints(const TAffineVectorList& v) { fpoints = v; changed = true; }
    void SetNormals(const TAffineVectorList& v) { fNormals = v; changed = true; }
    void SetColors(const TAffineVectorList& v) { fColors = v; changed = true; }
    void SetIndice(const TIntegerList& v) { FIndice = v; changed = true; }
    void SetTexCoord(const TTexPointList& v) { FtexCoord = v; changed = true; }
    void SetLineIndices(const TIntegerList& v) { LineIndices() = v; changed = true; }

    // Per-component extremes of the positions; a group without positions reports
    // +2147483648 for the minimum and -2147483648 for the maximum.
    Vec3f MinPos() const;
    Vec3f MaxPos() const;
    // Whether every index names an existing position (model files can hold any number).
    bool IndicesInRange() const;

    bool Selected() const { return fSelected; }
    void SetSelected(bool value) { fSelected = value; }

    // Negates one coordinate (0 = X, 1 = Y, 2 = Z) of every position.
    virtual void DoMirror(int axis);
    virtual void Kopiraj(const Tgldata& source);

    // Primitive type of a contour or of a tessellated primitive.
    GLenum Tip = GL_TRIANGLES;
    bool changed = true;
    // Counts the times the changed data were taken up for drawing.
    std::uint32_t Revision = 0;

protected:
    TAffineVectorList fpoints;
    TAffineVectorList fNormals;
    TAffineVectorList fColors;
    TIntegerList FIndice;
    TTexPointList FtexCoord;
    std::unique_ptr<TIntegerList> FlineIndices;
    bool fSelected = false;
};

} // namespace kastro
