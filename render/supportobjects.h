#pragma once
// Auxiliary shapes the 3D views draw over the model while the user works: axis
// crosses, fading pointer lines, discs of constant screen size, the rubber-band
// selection square, flat arrows and quads, translucent cubes, and the directed
// segment whose arrows tell where new elements go and which way they face.

#include "foundation/baseinterfaces.h"
#include "render/meshlists.h"
#include "render/renderingobject.h"
#include "render/supportshapes.h"

#include <array>

namespace kastro {

class TSupportObject : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
    const char* ClassName() const override { return "TSupportObject"; }
    void Hide() { SetVisible(false); }
    // Fires OnGlSelect for either value, so every click toggles what listens.
    void SetSel(bool value) override;

    Vec4f Color{};
};

// A pure grouping node: its children load their own matrices.
class TRenderContainer : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
    void Render(TbaseRender* rci) override;
};

// A line from the object's origin to a point, fading towards the point. Never picked.
class TPointLineObject : public TSupportObject {
public:
    explicit TPointLineObject(TFileWorker* aowner = nullptr);
    // The end point, from absolute coordinates, dropped onto the object's plane.
    void SetPoint(const Vec3f& absolute);
    const std::array<Vec3f, 2>& Points() const { return farray; }
    void Render(TbaseRender* rci) override;

private:
    std::array<Vec3f, 2> farray{};
    std::array<Vec4f, 2> fcolorarray{};
};

// A filled disc in the XZ plane that keeps its size on screen.
class TCircleFlatObject : public TSupportObject {
public:
    explicit TCircleFlatObject(TFileWorker* aowner = nullptr);
    float Radius() const { return fradius; }
    void SetRadius(float value);
    // The points as last drawn.
    const TAffineVectorList& RenderPoints() const { return renderPts; }
    void Render(TbaseRender* rci) override;

private:
    TAffineVectorList renderPts, pts;
    float fradius = 1;
};

// Long axis lines through a point, for the visible axes only. Never picked.
class TXYZCrossObject : public TSupportObject {
public:
    using TSupportObject::TSupportObject;
    void SetVisibleAxis(bool x, bool y, bool z);
    int PointCount() const { return fCNT; }
    const std::array<Vec3f, 6>& Points() const { return farray; }
    const std::array<Vec4f, 6>& Colors() const { return fcolorarray; }
    void SetPoint(const Vec3f& absolute) { SetAbsoluteAffinePosition(absolute); }
    void Show(const Vec3f& aposition);
    void Render(TbaseRender* rci) override;

private:
    std::array<Vec3f, 6> farray{};
    std::array<Vec4f, 6> fcolorarray{};
    std::array<bool, 3> fVisibleAxis{};
    int fCNT = 0;
};

// The rubber band of an area selection, from a start corner to an end corner.
class TSelectionSquare : public TSupportObject {
public:
    explicit TSelectionSquare(TFileWorker* aOwner = nullptr);
    Vec3f StartPoint() const { return fStartPoint; }
    void SetStartPoint(const Vec3f& value);
    Vec3f Size() const { return fsize; }
    void SetSize(const Vec3f& value);
    Vec3f CornerAbsoluteAffine() const { return fendpoint; }
    void SetCornerAbsoluteAffine(const Vec3f& value);
    void ShowAbsolute(const Vec3f& apos);
    void GetExtent(Vec3f& aMin, Vec3f& aMax) const;
    void Render(TbaseRender* rci) override;

    bool ShowBorder = true;
    Vec4f BorderColor{SupportColor::PointLine.x, SupportColor::PointLine.y, SupportColor::PointLine.z, 0.7f};
    float BorderThickness = 1;

private:
    void Recenter();
    std::array<Vec3f, 4> CP{};
    Vec3f fStartPoint{}, fsize{}, fendpoint{};
};

// Flat shapes turned by their direction vector.
class TDirectionalObject : public TSupportObject {
public:
    using TSupportObject::TSupportObject;
};

class TArrowFlatObject : public TDirectionalObject {
public:
    using TDirectionalObject::TDirectionalObject;
    void Render(TbaseRender* rci) override;
};

class TCetverokutObject : public TDirectionalObject {
public:
    using TDirectionalObject::TDirectionalObject;
    void Render(TbaseRender* rci) override;
};

class TSimpleCube : public TSupportObject {
public:
    explicit TSimpleCube(TFileWorker* aOwner = nullptr);
    void Render(TbaseRender* rci) override;
};

// Three quads that show which side of a placed element faces front; a click on
// any of them flips SnapTo between 1 and -1.
class TFrontBackElementSnap : public TDirectionalObject {
public:
    explicit TFrontBackElementSnap(TFileWorker* aowner = nullptr);
    int SnapTo() const { return fSnapTo; }
    void SetSnapTo(int value);
    void Render(TbaseRender* rci) override;

private:
    TRenderContainer* fContainer;
    TCetverokutObject *fBody, *fFront, *fLine;
    int fSnapTo = 1;
};

// The arrows of a directed segment: where elements go and which way they face.
class TDoubleArrow : public TrenderingObject {
public:
    explicit TDoubleArrow(TFileWorker* aOwner = nullptr);
    void SetArrowOffset(const Vec3f& value) { DirrectionArrow->Position().SetVektor(value); }
    // Draws its arrows over the scene; registers nothing of its own.
    void Render(TbaseRender* rci) override;

    TArrowFlatObject* DirrectionArrow;
    TArrowFlatObject* FaceArrow;
    TFrontBackElementSnap* ElementFrontBackSnap;
    TRenderNotify OnChangeDirection;

private:
    void ArrowClick(TFileWorker* sender);
};

// A polyline in the object's XZ plane.
class TRenderingSegment : public TrenderingObject {
public:
    explicit TRenderingSegment(TFileWorker* aOwner = nullptr);
    TAffineVectorList& Segment() { return fSegment; }
    void getStartAndEnd(Vec3f& V0, Vec3f& V1) const;
    // Distance from the mouse point, dropped onto the plane, to the polyline, and the
    // closest point (local); 3.4e38 with fewer than two points.
    double MinDistance(const Vec3f& MousePOs, Vec3f& aPoint);
    void Render(TbaseRender* rci) override;

    Vec4f Color = SupportColor::Segment;

private:
    TAffineVectorList fSegment;
};

enum TStartPointPlace { spFirst, spLast };

class TDirectedSegment : public TRenderingSegment, public IPlacementDirrection {
public:
    explicit TDirectedSegment(TFileWorker* aOwner = nullptr);

    TDoubleArrow& Arrows() { return *fArrows; }
    float Scale() const { return fScale; }
    void SetScale(float value);
    Vec3f LoacalPlaceDirrection() { return fArrows->DirrectionArrow->Direction().Vektor(); }
    Vec3f LoacalFaceDirrection() { return fArrows->FaceArrow->Direction().Vektor(); }
    // Places the arrows on the segment; the owner calls it when the points change.
    void UpdateArrowPos();
    // The arrows draw only while the segment is selected.
    void Render(TbaseRender* rci) override;

    Vec3f GetPlaceDirrection() override { return fArrows->DirrectionArrow->AbsoluteAffineDirection(); }
    void SetPlaceDirrection(const Vec3f& v) override { fArrows->DirrectionArrow->SetAbsoluteAffineDirection(v); }
    Vec3f GetFaceDirrection() override { return fArrows->FaceArrow->AbsoluteAffineDirection(); }
    void SetFaceDirrection(const Vec3f& v) override { fArrows->FaceArrow->SetAbsoluteAffineDirection(v); }
    Vec3f getPlacePosition() override;
    Vec3f getEndPosition() override;
    void SetLocalPosition(const Vec3f& apos) override;
    void SetSnapTo(int value) override { fArrows->ElementFrontBackSnap->SetSnapTo(value); }
    int GetSnapTo() override { return fArrows->ElementFrontBackSnap->SnapTo(); }
    void SetY(float value) override;
    float GetY() override;
    TStartPointPlace StartPoint() const { return fStartPoint; }

private:
    TPositonObject* OwnerOwner() const;
    TDoubleArrow* fArrows;  // a position child
    float fScale = 200;
    TStartPointPlace fStartPoint = spFirst;
};

} // namespace kastro
