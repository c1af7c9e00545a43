// An element's lowest point, its bounds with its visible placed children, and its
// shadow outline gathered from its boards, child elements and imported model.

#include "model/daska.h"
#include "model/element.h"
#include "model/objectsilhouette.h"
#include "model/modelservices.h"
#include "render/boxobjects.h"

namespace kastro {

double TElement::GetMinZ() const
{
    // An imported model is asked for its own lowest point first. Without the hook, or when it
    // returns no value, the box of boards and child elements decides, turned from millimetres to
    // metres: -560 becomes -0.56.
    if (TipElementa == Import)
        if (const auto& modelMinZ = ModelServices().ImportedModelMinZ)
            if (const std::optional<double> z = modelMinZ(*this))
                return *z;
    return GetBox().MinZ / 1000;
}

Aabb TElement::AxisAlignedBoundingBoxUnscaled(bool AIncludeChilden, bool AIncludeExtras)
{
    // A pending placement change is worked in first, because the children's boxes are brought into
    // this element's frame through its inverse matrix.
    if (Changes() & ocTransformation)
        RebuildMatrix();
    Aabb box;
    box.Include(Vec3f{});
    // Width and height run positive and depth negative, in metres: 600 x 720 x 560 mm spans the
    // origin to (0.6, 0.72, -0.56).
    box.Include(Vec3f{float(Sirina()), float(Visina()), -float(Dubina())} * 0.001f);
    if (!AIncludeChilden)
        return box;
    for (std::size_t i = 0; i < Children().Count(); ++i) {
        // Children that are no TbaseObject, or are hidden, do not widen the box. For the others,
        // matrices apply left to right: the child's absolute matrix leads to the scene, then this
        // element's inverse leads back into its own frame.
        auto* child = dynamic_cast<TbaseObject*>(Children().getChild(i));
        if (child && child->Visible())
            box.Include(TransformedBox(child->AxisAlignedBoundingBoxUnscaled(true, false),
                                       child->AbsoluteMatrixAsAddress() * InvAbsoluteMatrixAsAddress()));
    }
    return box;
}

// Adds the faces of this element and its subtree, with toFrame leading from this element's own
// frame to the one the outline is gathered in. A hidden element ends the walk for its whole
// subtree.
void TElement::AddToConnectivity(TConnectivity& connectivity, const Mat4f& toFrame)
{
    if (!Visible())
        return;
    if (TipElementa == Import) {
        if (const auto& triangles = ModelServices().ImportedModelTriangles) {
            std::vector<Vec3f> corners;
            triangles(*this, corners);
            // Three corners make a triangle, and an incomplete last one is ignored: 7 corners give
            // two faces. An imported element still goes on to its boards and child elements.
            for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
                connectivity.AddFace(TransformPoint(corners[i], toFrame), TransformPoint(corners[i + 1], toFrame),
                                     TransformPoint(corners[i + 2], toFrame));
        }
    }
    // Shared by both loops: child to scene, scene to this element, then on to the gathering frame.
    // Each level passes the product down as the next toFrame.
    const Mat4f& toThis = InvAbsoluteMatrixAsAddress();
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        board->AddToConnectivity(connectivity, board->AbsoluteMatrixAsAddress() * toThis * toFrame);
    }
    for (int i = 0; i < fElmList->Count(); ++i) {
        TElement* child = fElmList->GetElement(i);
        child->AddToConnectivity(connectivity, child->AbsoluteMatrixAsAddress() * toThis * toFrame);
    }
}

std::uint64_t TElement::ShapeStamp()
{
    std::uint64_t stamp = 0;
    auto mix = [&stamp](TKastroObject* object) {
        // A hidden object adds a fixed 1 in place of its own stamp, so changes inside it do not
        // alter the result while it is hidden. Boards are mixed before child elements, in list
        // order; an element with neither gives 0.
        const std::uint64_t own = object->Visible() ? object->ShapeStamp() : 1;
        stamp = MixShapeStamp(stamp, &own, sizeof own);
    };
    for (int i = 0; i < fChildDaska->Count(); ++i)
        mix(fChildDaska->GetDaska(i));
    for (int i = 0; i < fElmList->Count(); ++i)
        mix(fElmList->GetElement(i));
    return stamp;
}

std::unique_ptr<TGLSilhouette> TElement::GenerateSilhouette(const TGLSilhouetteParameters& parameters)
{
    // Starts null and is passed by reference, so the caller receives whatever AddToSilhouette
    // leaves in it.
    std::unique_ptr<TGLSilhouette> sil;
    AddToSilhouette(sil, parameters);
    return sil;
}

void TElement::AddToSilhouette(std::unique_ptr<TGLSilhouette>& sil, const TGLSilhouetteParameters& parameters)
{
    AddObjectToSilhouette(*this, sil, parameters);
}

} // namespace kastro
