/*
 * Turns the contours of a face group into OpenGL primitives, and those primitives into plain
 * triangles. Prepare passes pointers to the contours' positions and texture coordinates to
 * TessellateContours, which answers through a sink that files each primitive as one entry of
 * FfaceList. AddFacesToConnectivity reads that list, so it adds nothing before the first Prepare.
 */
#include "render/tesselator.h"

#include "render/contourtess.h"
#include "render/connectivity.h"

namespace kastro {

Tgldata* TGlKonture::AddKonture()
{
    items_.push_back(std::make_unique<Tgldata>());
    return items_.back().get();
}

namespace {

// Collects the tessellator's primitives into a face list.
class FaceListSink : public TessSink {
public:
    explicit FaceListSink(TfaceList& list) : list_(list) {}
    void BeginPrimitive(GLenum type) override
    {
        // curr_ is null until a primitive has begun, so AddVertex relies on this call coming
        // first.
        curr_ = list_.AddKonture();
        curr_->Tip = type;
    }
    void AddVertex(const TessVertex& v) override
    {
        curr_->Points().push_back(v.position);
        curr_->TexCoord().push_back(v.texCoord);
        curr_->Normals().push_back(v.normal);
    }

private:
    TfaceList& list_;
    Tgldata* curr_ = nullptr;
};

} // namespace

void TTesselator::Prepare()
{
    // The list object is emptied and kept, so a pointer from FaceList() survives a second Prepare;
    // pointers to its entries do not.
    if (FfaceList)
        FfaceList->Clear();
    else
        FfaceList = std::make_unique<TfaceList>();

    std::vector<TessContour> contours;
    for (const auto& k : items_)
        contours.push_back({&k->Points(), &k->TexCoord()});
    const Vec3f normal = !items_.empty() && !items_[0]->Normals().empty() ? items_[0]->Normals()[0] : Vec3f{};
    FaceListSink sink(*FfaceList);
    TessellateContours(contours, true, normal, sink);

    FfaceList->Changed = true;
    Changed = false;
}

void AppendPrimitiveTriangles(const Tgldata& primitive, TAffineVectorList& corners)
{
    const TAffineVectorList& p = primitive.Points();
    const int n = int(p.size());
    auto add = [&](int a, int b, int c) {
        corners.push_back(p[size_t(a)]);
        corners.push_back(p[size_t(b)]);
        corners.push_back(p[size_t(c)]);
    };
    switch (primitive.Tip) {
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < n; i += 3)
            add(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        // A strip flips its winding at every step, so odd triangles are added in reverse: points 0
        // to 3 give 0, 1, 2 and then 3, 2, 1.
        for (int i = 0; i + 2 < n; ++i)
            if (i % 2 == 0)
                add(i, i + 1, i + 2);
            else
                add(i + 2, i + 1, i);
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 2; i < n; ++i)
            add(0, i - 1, i);
        break;
    // Other modes, such as GL_QUADS, append nothing.
    default:
        break;
    }
}

void TTesselator::AddFacesToConnectivity(TConnectivity& connectivity) const
{
    if (!FfaceList)
        return;
    TAffineVectorList corners;
    for (int i = 0; i < FfaceList->Count(); ++i)
        AppendPrimitiveTriangles(*FfaceList->getKontura(i), corners);
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        connectivity.AddFace(corners[i], corners[i + 1], corners[i + 2]);
}

} // namespace kastro
