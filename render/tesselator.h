#pragma once
// Planar contours of a face group and their tessellated primitives.

#include "render/gldata.h"

#include <memory>
#include <vector>

namespace kastro {

class TConnectivity;
class TbaseRender;

// An owned list of contours.
class TGlKonture {
public:
    virtual ~TGlKonture() = default;
    Tgldata* AddKonture();
    Tgldata* getKontura(int index) const { return items_[size_t(index)].get(); }
    int Count() const { return int(items_.size()); }
    virtual void Clear() { items_.clear(); }

protected:
    std::vector<std::unique_ptr<Tgldata>> items_;
};

// Primitives ready to draw, each a Tgldata whose Tip is its primitive type; drawn
// from a display list compiled in the current context.
class TfaceList : public TGlKonture {
public:
    ~TfaceList() override { UnPrepare(); }
    // Compiles the display list of the primitives in the current context.
    void Prepare();
    void Render();
    void UnPrepare();

    bool Changed = true;
    GLuint fDisplyList = 0;
};

// The contours of one face group and, after Prepare, their tessellation.
class TTesselator : public TGlKonture {
public:
    // Tessellates all contours of more than two positions as one polygon. Every
    // vertex takes the first normal of the first contour.
    void Prepare();
    // The tessellated primitives, empty until prepared.
    TfaceList* FaceList() const { return FfaceList.get(); }
    // Adds every tessellated triangle to the connectivity of a shadow silhouette.
    void AddFacesToConnectivity(TConnectivity& connectivity) const;
    // Tessellates when needed, then draws the result.
    void Render();
    void UnPrepare();

    bool Changed = true;

private:
    std::unique_ptr<TfaceList> FfaceList;
};

// Appends the triangles of one primitive (triangles, strip or fan) as corner triples.
void AppendPrimitiveTriangles(const Tgldata& primitive, TAffineVectorList& corners);

} // namespace kastro
