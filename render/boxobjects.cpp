/*
 * Draws and picks the scene's objects with their boxes, and gives a selected object its grips.
 * TbaseObject builds on TboxRenderingObject and makes two helpers on first use: a cube that shows
 * its box and a TselectionBox that holds the grips. Grips and selection box pass questions about
 * the top object, and moves, up through their owners. The box functions start from the object's
 * Minimum and Maximum and carry all eight corners through a matrix, so the matrix has to be
 * current first.
 */
#include "render/boxobjects.h"

#include "foundation/log.h"
#include "foundation/propertystream.h"
#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kastro {

namespace {

// Copied into each box object when it is constructed; a later change reaches the objects made
// after it.
Vec4f gBoundingBoxColor{1, 0, 0, 1};

void RenderChildren(TPositonObject& parent, TbaseRender* rci, bool outline)
{
    for (size_t i = 0; i < parent.Children().Count(); ++i)
        if (auto* child = dynamic_cast<TrenderingObject*>(parent.getChild(i))) {
            if (outline)
                child->RenderLine(rci);
            else
                child->Render(rci);
        }
}

} // namespace

// All eight corners are needed, since a rotation can make any of them the outermost. The bits of i
// pick the sides: i = 5 takes max x, min y and max z.
Aabb TransformedBox(const Aabb& box, const Mat4f& m)
{
    Aabb out;
    for (int i = 0; i < 8; ++i)
        out.Include(TransformPoint({i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                    i & 4 ? box.max.z : box.min.z},
                                   m));
    return out;
}

Vec4f DefaultBoundingBoxColor()
{
    return gBoundingBoxColor;
}

// The lowest byte of the colour becomes the first component: 0xFF8000 gives 0, about 0.5 and 1.
void SetDefaultBoundingBoxColor(unsigned color, float alpha)
{
    gBoundingBoxColor = {float(color & 0xFF) / 255, float((color >> 8) & 0xFF) / 255,
                         float((color >> 16) & 0xFF) / 255, alpha};
}

// An invisible object hides its children too. The base class methods are named outright, because a
// virtual call would come back here through Render or RenderLine.
void TrenderProc::Draw(TbaseRender* rci, bool outline)
{
    if (!Visible())
        return;
    if (outline)
        TrenderingObject::RenderLine(rci);
    else
        TrenderingObject::Render(rci);
    if (rci && rci->GLStates.isPicking && Pickable())
        rci->AddPickOject(this);
    // The condition is a flag of the object, which hides the function of the same name; hence the
    // qualified call.
    if (RenderChildren)
        kastro::RenderChildren(*this, rci, outline);
}

void TrenderProc::Render(TbaseRender* rci)
{
    Draw(rci, false);
}

void TrenderProc::RenderLine(TbaseRender* rci)
{
    Draw(rci, true);
}

TboxRenderingObject::TboxRenderingObject(TFileWorker* aowner)
    : TrenderingObject(aowner), fBoxColor(DefaultBoundingBoxColor())
{
}

// The stored size, centre and colour serve until the cube is made. From then on the cube holds the
// size and centre in force, and fBoxSize and fBoxCentre are no longer updated, so read them
// through BoxSize and BoxCentre.
TGlCube& TboxRenderingObject::Box()
{
    if (!fBox) {
        fBox = new TGlCube(this, fBoxSize, true, 0.0001f);
        fBox->Position().Initialize(fBoxCentre);
        fBox->OwnerPick = true;
        fBox->LocalMaterial().FaceProperties().Diffuse().SetDirectColor(fBoxColor);
        fBox->SetVisible(false);
        fBox->SetPickable(false);
        fBox->PickableFaces = false;
        AddChild(fBox);
    }
    return *fBox;
}

Vec3f TboxRenderingObject::BoxSize()
{
    return fBox ? fBox->Size().Vektor() : fBoxSize;
}

Vec3f TboxRenderingObject::BoxCentre()
{
    return fBox ? fBox->Position().Vektor() : fBoxCentre;
}

void TboxRenderingObject::SetBoxExtent(const Vec3f& size, const Vec3f& centre)
{
    if (fBox) {
        fBox->SetSize(size);
        fBox->Position().SetVektor(centre);
        return;
    }
    fBoxSize = size;
    fBoxCentre = centre;
}

Vec4f TboxRenderingObject::BoundingBoxColor()
{
    return fBox ? fBox->LocalMaterial().FaceProperties().Diffuse().Color() : fBoxColor;
}

void TboxRenderingObject::SetBoundingBoxColor(const Vec4f& value)
{
    fBoxColor = value;
    if (fBox)
        fBox->LocalMaterial().FaceProperties().Diffuse().SetDirectColor(value);
}

// The base class test comes first as a filter. The ray is then taken into the object's own space,
// where the box lies along the axes, and the hit is carried back to absolute coordinates.
bool TboxRenderingObject::IntersectRay(const Vec4f& origin, const Vec4f& dir, Vec4f& coord,
                                       TBasicRenderingObject* invoker)
{
    if (!TrenderingObject::IntersectRay(origin, dir, coord, invoker))
        return false;
    const Mat4f& inv = InvAbsoluteMatrixAsAddress();
    const Vec3f o = TransformPoint(origin.xyz(), inv);
    const Vec3f d = TransformDirection(dir.xyz(), inv);
    const Vec3f centre = BoxCentre();
    const Vec3f half = BoxSize() * 0.5f;
    // Slab test against the box.
    float tNear = -3.4e38f, tFar = 3.4e38f;
    for (int k = 0; k < 3; ++k) {
        const float lo = centre[k] - half[k], hi = centre[k] + half[k];
        // A ray parallel to this pair of faces has no crossing to divide for: it either runs
        // between them or misses the box.
        if (d[k] == 0) {
            if (o[k] < lo || o[k] > hi)
                return false;
            continue;
        }
        // With faces at -1 and 1, a start at -5 and a direction of 1, these are 4 and 6. A
        // negative direction gives them in reverse order, hence the swap.
        float t0 = (lo - o[k]) / d[k], t1 = (hi - o[k]) / d[k];
        if (t0 > t1)
            std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        // Either the spans of the axes do not overlap, or the whole box lies behind the start.
        if (tNear > tFar || tFar < 0)
            return false;
    }
    // A start inside the box makes tNear negative; the hit is then where the ray leaves.
    const float t = tNear >= 0 ? tNear : tFar;
    const Vec3f hit = TransformPoint(o + d * t, AbsoluteMatrixAsAddress());
    coord = {hit.x, hit.y, hit.z, 1};
    return true;
}

TGLElementObjectPoint::TGLElementObjectPoint(TFileWorker* aOwner) : TGLSelectionObjectPoint(aOwner)
{
    PrivateScale = 0.003f;
}

TbaseObject* TGLElementObjectPoint::getTopOwner()
{
    auto* box = dynamic_cast<TselectionBox*>(Owner());
    return box ? box->getTopOwner() : nullptr;
}

// The point is compared in the selection box's local space, and one exactly on a face counts as
// inside.
bool TGLElementObjectPoint::PointInOwner(const Vec3f& apoint)
{
    auto* box = dynamic_cast<TselectionBox*>(Owner());
    if (!box)
        return false;
    const Vec3f p = box->AbsoluteToLocal(apoint);
    const Aabb& b = box->Box();
    for (int k = 0; k < 3; ++k)
        if (p[k] < b.min[k] || p[k] > b.max[k])
            return false;
    return true;
}

TselectionBox::TselectionBox(TFileWorker* aOwner) : TrenderingObject(aOwner)
{
    for (int i = 0; i < kSelectionGripCount; ++i) {
        auto* grip = new TGLElementObjectPoint(this);
        // The index is the grip's place in fpoints, the order that Update, copying and the stream
        // rely on.
        grip->index = i;
        grip->RenderONMouseOverOnly = false;
        grip->Active = false;
        grip->SetPickable(true);
        grip->Color = SupportColor::Grip;
        grip->OnMove = [](TFileWorker*, const Vec3f&) { LogInfo("Move"); };
        fpoints[size_t(i)] = grip;
        AddChild(grip);
    }
}

void TselectionBox::ActivatePoints(bool Value)
{
    for (TGLElementObjectPoint* p : fpoints)
        p->Active = Value;
}

// Appends to the list without clearing it, so a caller can gather the grips of several objects.
void TselectionBox::getPointListList(std::vector<TGLElementObjectPoint*>& aList, bool activeOnly)
{
    for (TGLElementObjectPoint* p : fpoints)
        if (!activeOnly || p->Active)
            aList.push_back(p);
}

TbaseObject* TselectionBox::getTopOwner()
{
    auto* owner = dynamic_cast<TbaseObject*>(Owner());
    return owner ? owner->getTopOwner() : nullptr;
}

void TselectionBox::MoveOwner(const Vec3f& aVector)
{
    if (auto* owner = dynamic_cast<TbaseObject*>(Owner()))
        owner->Move(aVector);
}

void TselectionBox::MoveOwnerDelta(const Vec3f& aVector)
{
    if (auto* owner = dynamic_cast<TbaseObject*>(Owner()))
        owner->MoveDelta(double(aVector.x), double(aVector.y), double(aVector.z));
}

// The box is kept even without an owner, but the grips are placed only with one. All grips get
// their positions before the changes are announced.
void TselectionBox::Update(const Aabb& aabb)
{
    faabb = aabb;
    if (!Owner())
        return;
    const auto positions = SelectionGripPositions(aabb.min, aabb.max);
    for (int i = 0; i < kSelectionGripCount; ++i)
        fpoints[size_t(i)]->Position().SetDirectVector(
            {positions[size_t(i)].x, positions[size_t(i)].y, positions[size_t(i)].z, 1});
    TransformationChanged();
    for (TGLElementObjectPoint* p : fpoints) {
        p->TransformationChanged();
        p->Change();
    }
}

// Draws the children alone. GripPointsVisible is on just for that time and then gets back its
// former value.
void TselectionBox::Render(TbaseRender* rci)
{
    if (!Visible())
        return;
    const bool previous = GripPointsVisible;
    GripPointsVisible = true;
    kastro::RenderChildren(*this, rci, false);
    GripPointsVisible = previous;
}

void TselectionBox::Kopiraj(const TFileWorker& source)
{
    TrenderingObject::Kopiraj(source);
    if (const auto* box = dynamic_cast<const TselectionBox*>(&source))
        for (int i = 0; i < kSelectionGripCount; ++i)
            fpoints[size_t(i)]->Active = box->fpoints[size_t(i)]->Active;
}

void TselectionBox::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("pts");
    // One byte per grip for Active comes first, then four bytes per grip for its link name, lowest
    // byte first: 0x01020304 is stored as 04 03 02 01. ReadMyProperty expects this very layout and
    // length.
    std::uint8_t raw[kSelectionGripCount * 5] = {};
    for (int i = 0; i < kSelectionGripCount; ++i) {
        raw[i] = fpoints[size_t(i)]->Active ? 1 : 0;
        const std::uint32_t link = std::uint32_t(fpoints[size_t(i)]->UniqueLinkName());
        for (int b = 0; b < 4; ++b)
            raw[kSelectionGripCount + 4 * i + b] = std::uint8_t(link >> (8 * b));
    }
    writer.Write(raw, sizeof raw);
}

void TselectionBox::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name != "pts") {
        TrenderingObject::ReadMyProperty(name, reader);
        return;
    }
    std::uint8_t raw[kSelectionGripCount * 5] = {};
    reader.Read(raw, sizeof raw);
    for (int i = 0; i < kSelectionGripCount; ++i) {
        fpoints[size_t(i)]->Active = raw[i] != 0;
        // Gathered unsigned and converted at the end, so that negative link names come back
        // unchanged.
        std::uint32_t link = 0;
        for (int b = 0; b < 4; ++b)
            link |= std::uint32_t(raw[kSelectionGripCount + 4 * i + b]) << (8 * b);
        fpoints[size_t(i)]->SetUniqueLinkName(std::int32_t(link));
    }
}

TbaseObject::TbaseObject(TFileWorker* aowner) : TboxRenderingObject(aowner) {}

TselectionBox& TbaseObject::SelectionBox()
{
    if (!fselectionBox) {
        fselectionBox = new TselectionBox(this);
        fselectionBox->SetVisible(false);
        AddChild(fselectionBox);
        // Has to follow the assignment above, as UpdateSelectionBox does nothing while
        // fselectionBox is null.
        UpdateSelectionBox();
    }
    return *fselectionBox;
}

void TbaseObject::UpdateSelectionBox()
{
    if (fselectionBox)
        fselectionBox->Update(AxisAlignedBoundingBoxUnscaled(false, false));
}

void TbaseObject::Kopiraj(const TFileWorker& source)
{
    TboxRenderingObject::Kopiraj(source);
    const auto* from = dynamic_cast<const TbaseObject*>(&source);
    // Asking for SelectionBox() makes the box here if it is missing, so the copy gets one when the
    // source has one.
    if (from && from->fselectionBox)
        SelectionBox().Kopiraj(*from->fselectionBox);
    else if (from && fselectionBox)
        fselectionBox->ActivatePoints(false);  // as a box the source never made
}

void TbaseObject::getPositonObjectList(std::vector<TGLElementObjectPoint*>& aList, bool activeOnly)
{
    SelectionBox().getPointListList(aList, activeOnly);
}

Aabb TbaseObject::AxisAlignedBoundingBoxUnscaled(bool, bool)
{
    Aabb box;
    box.Include(Minimum());
    box.Include(Maximum());
    return box;
}

// Scaled by 0.001: a size of 2000 gives 2.
Vec4f TbaseObject::AxisAlignedDimensions()
{
    const Vec3f s = getSizeVector() * 0.001f;
    return {s.x, s.y, s.z, 1};
}

// Half the box's diagonal: sizes 300, 400 and 1200 give 0.3, 0.4 and 1.2, a diagonal of 1.3 and a
// radius of 0.65.
float TbaseObject::BoundingSphereRadius()
{
    return Length(AxisAlignedDimensions().xyz()) * 0.5f;
}

// Gives one face of the box after the object's own Matrix(), multiplied by 1000. The order is min
// x, max x, max y, min y, max z, min z; any other aTip gives 0.
float TbaseObject::AABBObjectBox(int aTip)
{
    if (Changes() & (ocTransformation | ocAbsoluteMatrix))
        RebuildMatrix();
    const Aabb box = TransformedBox(AxisAlignedBoundingBoxUnscaled(false, false), Matrix());
    const float faces[6] = {box.min.x, box.max.x, box.max.y, box.min.y, box.max.z, box.min.z};
    return aTip >= 0 && aTip < 6 ? faces[aTip] * 1000 : 0;
}

// The margin is added before the transformation, so it runs along the object's own axes and is
// scaled with it. The corners come in the bit order of TransformedBox.
std::array<Vec3f, 8> TbaseObject::AABBSqure(float extra)
{
    if (Changes() & (ocTransformation | ocAbsoluteMatrix))
        RebuildMatrix();
    Aabb box = AxisAlignedBoundingBoxUnscaled(true, true);
    box.min = box.min - Vec3f{extra, extra, extra};
    box.max = box.max + Vec3f{extra, extra, extra};
    const Aabb world = TransformedBox(box, AbsoluteMatrixAsAddress());
    std::array<Vec3f, 8> corners{};
    for (int i = 0; i < 8; ++i)
        corners[size_t(i)] = {i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                              i & 4 ? world.max.z : world.min.z};
    return corners;
}

namespace {

Vec4f Project(const Vec4f& p, const Mat4f& m)
{
    const Vec4f v = p * m;
    // A w of 0 cannot be divided by; such a point stays as it is.
    return v.w != 0 ? v * (1.0f / v.w) : v;
}

// Monotone chain over x, y; the points keep their other components.
std::vector<Vec4f> ConvexHull2D(std::vector<Vec4f> pts)
{
    std::sort(pts.begin(), pts.end(), [](const Vec4f& a, const Vec4f& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3)
        return pts;
    auto cross = [](const Vec4f& o, const Vec4f& a, const Vec4f& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec4f> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        // Drops the middle point unless the three turn left, so points on a straight edge and
        // duplicates go as well: (0,0), (1,0), (2,0) loses (1,0).
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    // The way back builds the upper chain; t keeps it from removing points of the finished lower
    // one.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
            --k;
        hull[k++] = pts[i - 1];
    }
    // The last point repeats the first and is left out.
    hull.resize(k - 1);
    return hull;
}

} // namespace

// The widened corners are projected, the hull is taken over their x and y, and its points go back
// through the inverse matrix. They keep their depth on the way, so the result is corners of the
// box in absolute space, in outline order.
std::vector<Vec4f> TbaseObject::ConvexHullAABB(const Mat4f& viewMat, float extra)
{
    Aabb box = AxisAlignedBoundingBoxUnscaled(true, false);
    box.min = box.min - Vec3f{extra, extra, extra};
    box.max = box.max + Vec3f{extra, extra, extra};
    const Mat4f& absolute = AbsoluteMatrixAsAddress();
    std::vector<Vec4f> projected;
    for (int i = 0; i < 8; ++i) {
        const Vec4f corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                           i & 4 ? box.max.z : box.min.z, 1};
        projected.push_back(Project(corner * absolute, viewMat));
    }
    std::vector<Vec4f> hull = ConvexHull2D(std::move(projected));
    const Mat4f back = Inverted(viewMat);
    for (Vec4f& p : hull)
        p = Project(p, back);
    return hull;
}

// Climbs until an owner is missing or is no TbaseObject; an object without such an owner is its
// own top.
TbaseObject* TbaseObject::getTopOwner()
{
    TbaseObject* top = this;
    while (auto* owner = dynamic_cast<TbaseObject*>(top->Owner()))
        top = owner;
    return top;
}

} // namespace kastro
