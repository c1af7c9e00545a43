#pragma once
// The scene classes between the generic rendering object and the cabinet model: the
// procedure-drawn object, the object with a bounding box, the selection box with its
// 21 grips, and the box object every board and cabinet derives from.

#include "render/primitives.h"
#include "render/selectionobject.h"
#include "render/selectiongrips.h"

#include <array>
#include <vector>

namespace kastro {

// Draws its children and registers for picking; subclasses draw their own geometry
// after this inherited call, so it takes the pick colour in a pick pass.
class TrenderProc : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
    const char* ClassName() const override { return "TrenderProc"; }
    void Render(TbaseRender* rci) override;
    void RenderLine(TbaseRender* rci) override;
    TMaterialProxyMesh* getMesh() override { return nullptr; }

private:
    void Draw(TbaseRender* rci, bool outline);
};

// The axis-aligned box round the eight corners of a box transformed by m.
Aabb TransformedBox(const Aabb& box, const Mat4f& m);

// The program-wide colour of bounding boxes, read when a box object is made.
Vec4f DefaultBoundingBoxColor();
// From a 0x00BBGGRR colour and an alpha.
void SetDefaultBoundingBoxColor(unsigned color, float alpha);

// An object with a box round it in its own frame. The box is kept as its size and
// centre; the cube that shows it is made on first use (most boxes are never shown).
class TboxRenderingObject : public TrenderingObject {
public:
    explicit TboxRenderingObject(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TboxRenderingObject"; }

    // The cube of the box, a hidden position child made with the box's extent and colour.
    TGlCube& Box();
    // The cube when it was made, without making it.
    TGlCube* FindBox() const { return fBox; }
    // Size and centre of the box, the cube's once it is made.
    Vec3f BoxSize();
    Vec3f BoxCentre();
    void SetBoxExtent(const Vec3f& size, const Vec3f& centre);
    Vec4f BoundingBoxColor();
    void SetBoundingBoxColor(const Vec4f& value);
    virtual Vec3f GetXYZSizeVector() = 0;
    // The ray against the box.
    bool IntersectRay(const Vec4f& origin, const Vec4f& dir, Vec4f& coord, TBasicRenderingObject* invoker) override;

private:
    TGlCube* fBox = nullptr;  // a hidden position child once made
    Vec3f fBoxSize{0.01f, 0.01f, 0.01f};
    Vec3f fBoxCentre{};
    Vec4f fBoxColor;
};

class TbaseObject;

// A grip of a selection box: twice the size of a plain grip point.
class TGLElementObjectPoint : public TGLSelectionObjectPoint {
public:
    explicit TGLElementObjectPoint(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TGLElementObjectPoint"; }
    TbaseObject* getTopOwner();
    // The point, in the selection box's frame, lies inside the box.
    bool PointInOwner(const Vec3f& apoint);
};

class TselectionBox : public TrenderingObject {
public:
    explicit TselectionBox(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TselectionBox"; }

    void ActivatePoints(bool Value);
    void getPointListList(std::vector<TGLElementObjectPoint*>& aList, bool activeOnly);
    TGLElementObjectPoint* getSelectionObject(int index) const { return fpoints[size_t(index)]; }
    TbaseObject* getTopOwner();
    void MoveOwner(const Vec3f& aVector);
    void MoveOwnerDelta(const Vec3f& aVector);
    // Stores the box and, with an owner, puts the grips on its corners, edges and centre.
    void Update(const Aabb& aabb);
    const Aabb& Box() const { return faabb; }
    // The grips draw whatever GripPointsVisible says elsewhere.
    void Render(TbaseRender* rci) override;
    void Kopiraj(const TFileWorker& source) override;
    // "pts": 21 active flags and 21 link ids as 105 raw bytes.
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    Aabb faabb;
    std::array<TGLElementObjectPoint*, kSelectionGripCount> fpoints{};  // position children
};

class TbaseObject : public TboxRenderingObject {
public:
    explicit TbaseObject(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TbaseObject"; }

    // Made on first use (most objects are never selected), fitted to the object's box.
    TselectionBox& SelectionBox();
    // None while nothing has asked for it.
    TselectionBox* FindSelectionBox() const { return fselectionBox; }
    void Kopiraj(const TFileWorker& source) override;

    virtual void getPositonObjectList(std::vector<TGLElementObjectPoint*>& aList, bool activeOnly);
    virtual void Move(float, float, float) {}
    virtual void Move(const Vec3f&) {}
    virtual void Move(const Vec4f&) {}
    virtual void MoveDelta(double, double, double) {}
    virtual void MoveDelta(const Vec3f&) {}
    virtual void MoveDelta(const Vec4f&) {}
    virtual Vec3f getPositionVector() { return {}; }
    virtual Vec3f getSizeVector() { return {}; }
    virtual Vec3f getAngleVector() { return {}; }
    virtual void SetAngleVector(const Vec3f& aVector) = 0;
    virtual void setSizeVector(const Vec3f&) {}
    virtual Aabb AxisAlignedBoundingBoxUnscaled(bool AIncludeChilden, bool AIncludeExtras);
    virtual Vec3f Minimum() { return {}; }
    virtual Vec3f Maximum() { return {}; }

    Aabb AxisAlignedBoundingBox(bool AIncludeChilden) { return AxisAlignedBoundingBoxUnscaled(AIncludeChilden, false); }
    // The size in metres, w = 1.
    Vec4f AxisAlignedDimensions();
    // Radius of the sphere round the box: half its diagonal, metres.
    float BoundingSphereRadius();
    // One face of the transformed box in millimetres: 0 min x, 1 max x, 2 max y,
    // 3 min y, 4 max z, 5 min z.
    float AABBObjectBox(int aTip);
    // The eight corners of the box grown by extra, in absolute coordinates.
    std::array<Vec3f, 8> AABBSqure(float extra);
    // The outline of the object seen through viewMat: the convex hull of its grown
    // box's projected corners, back in absolute coordinates.
    std::vector<Vec4f> ConvexHullAABB(const Mat4f& viewMat, float extra);
    void UpdateSelectionBox();
    TbaseObject* getTopOwner();

private:
    TselectionBox* fselectionBox = nullptr;  // a hidden position child
};

} // namespace kastro
