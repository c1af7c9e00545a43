// A board's bounds and shadow outline: the box from its extent (in front of its
// origin when it faces front, behind otherwise), grown by its visible placed
// children; and the face mesh's triangles for the stencil shadows.

#include "model/daska.h"
#include "model/childelement.h"
#include "model/objectsilhouette.h"
#include "render/renderablemesh.h"

namespace kastro {

void Tdaska::UpdateBox()
{
    Vec3f min, max;
    BoardBoundingBox(min, max);
    // The box is kept as a size and a midpoint: corners at 0 and 2 along an axis give size 2 and
    // centre 1.
    SetBoxExtent(max - min, (min + max) * 0.5f);
    UpdateSelectionBox();
}

Aabb Tdaska::AxisAlignedBoundingBoxUnscaled(bool AIncludeChilden, bool AIncludeExtras)
{
    // A pending transformation is worked into the matrix before the boxes are taken through it.
    if (Changes() & ocTransformation)
        RebuildMatrix();
    Aabb box;
    Vec3f min, max;
    BoardBoundingBox(min, max);
    box.Include(min);
    box.Include(max);
    if (!AIncludeChilden)
        return box;
    // Each child has its own matrix, so the boxes are joined in absolute coordinates and the sum
    // is brought back into the board's frame at the end. Invisible children add nothing.
    Aabb absolute = TransformedBox(box, AbsoluteMatrixAsAddress());
    for (std::size_t i = 0; i < Children().Count(); ++i) {
        auto* child = dynamic_cast<TbaseObject*>(Children().getChild(i));
        if (child && child->Visible())
            absolute.Include(
                TransformedBox(child->AxisAlignedBoundingBoxUnscaled(true, false), child->AbsoluteMatrixAsAddress()));
    }
    return TransformedBox(absolute, InvAbsoluteMatrixAsAddress());
}

void Tdaska::AddToConnectivity(TConnectivity& connectivity, const Mat4f& toFrame)
{
    // Returning here leaves out the handles as well, even those that are visible themselves.
    if (!Visible())
        return;
    // The triangles are read from the mesh, so it has to be up to date first.
    UpdateMesh();
    const TAffineVectorList corners = RenderableMesh().Mesh().GetTriangles();
    // Three corners make a face, and the bound drops an incomplete rest: 7 corners give 2 faces.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
        connectivity.AddFace(TransformPoint(corners[i], toFrame), TransformPoint(corners[i + 1], toFrame),
                             TransformPoint(corners[i + 2], toFrame));
    // The matrices apply from left to right: from the handle's frame to absolute, into this
    // board's frame, then on to the target frame.
    for (int i = 0; i < RuckeList().Count(); ++i)
        if (auto* handle = dynamic_cast<Tdaska*>(RuckeList().Item(i)))
            handle->AddToConnectivity(connectivity, handle->AbsoluteMatrixAsAddress() * InvAbsoluteMatrixAsAddress() * toFrame);
}

std::uint64_t Tdaska::ShapeStamp()
{
    const bool visible = Visible();
    // The stamp chains the build count, visibility and absolute matrix, then each handle board's
    // own stamp, so a change deep in a handle reaches the top.
    std::uint64_t stamp = MixShapeStamp(fGeometryBuilds, &visible, sizeof visible);
    stamp = MixShapeStamp(stamp, &AbsoluteMatrixAsAddress(), sizeof(Mat4f));
    for (int i = 0; i < RuckeList().Count(); ++i)
        if (auto* handle = dynamic_cast<Tdaska*>(RuckeList().Item(i))) {
            const std::uint64_t own = handle->ShapeStamp();
            stamp = MixShapeStamp(stamp, &own, sizeof own);
        }
    return stamp;
}

std::unique_ptr<TGLSilhouette> Tdaska::GenerateSilhouette(const TGLSilhouetteParameters& parameters)
{
    std::unique_ptr<TGLSilhouette> sil;
    // The pointer goes in null by reference, so the silhouette is created further down, not here.
    AddToSilhouette(sil, parameters);
    return sil;
}

void Tdaska::AddToSilhouette(std::unique_ptr<TGLSilhouette>& sil, const TGLSilhouetteParameters& parameters)
{
    AddObjectToSilhouette(*this, sil, parameters);
}

} // namespace kastro
