#pragma once
// Sketch shapes on a drawing plane: open or closed polylines, lines, circles split
// into arcs and rectangles. A shape lies in its parent's XZ plane in millimetres;
// its vertices are grip points whose moves the shape decides.

#include "drafting/paths/curveoutline.h"
#include "drafting/paths/pathdata.h"
#include "drafting/sketch/shapepoints.h"

#include <array>
#include <vector>

namespace kastro {

class TCShape : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
    const char* ClassName() const override { return "TCShape"; }
};

class TSimpleShape : public TCShape {
public:
    explicit TSimpleShape(TFileWorker* aowner = nullptr);
    ~TSimpleShape() override;
    const char* ClassName() const override { return "TSimpleShape"; }

    virtual void UpdatePaths() = 0;
    virtual void UpdateSegments() = 0;
    // Where a new provisional point goes on the segment ending at Point.
    virtual TShapePathPoint* FindInsertPosition(TShapePathPoint* NewPoint, TShapePathPoint* Point);
    virtual void PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition) = 0;
    virtual void PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta) = 0;
    // The absolute positions of every point but ExceptPoint.
    virtual void AddPointPositions(TAffineVectorList& List, TFileWorker* ExceptPoint);
    virtual void InsertPoint(TShapePathPoint* Point, TShapePathPoint* NewPoint) = 0;
    // Frees every point this shape owns; the shape stays.
    virtual void Clear();

    void Kopiraj(const TFileWorker& asource) override;
    void FreeNotify(TCFreeNotification* object) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    const std::vector<TShapePathPoint*>& Points() const { return Fpointlist; }
    int PointCount() const { return int(Fpointlist.size()); }
    int IndexOf(const TShapePathPoint* p) const;
    TShapePathPoint* FirstPoint() const { return Fpointlist.empty() ? nullptr : Fpointlist.front(); }
    TShapePathPoint* LastPoint() const { return Fpointlist.empty() ? nullptr : Fpointlist.back(); }
    TDirectedSegment* FirstSegment() const { return Fpointlist.size() < 2 ? nullptr : &Fpointlist[1]->Segment(); }
    TDirectedSegment* LastSegment() const { return Fpointlist.empty() ? nullptr : &Fpointlist.back()->Segment(); }
    TShapePathPoint* GetNextPoint(TShapePathPoint* apoint) const;
    TShapePathPoint* GetPreviousPoint(TShapePathPoint* apoint) const;

    // Appends the points 2 to n of Shp2 and frees Shp2.
    void JoinShape(TSimpleShape* Shp2);
    // Reverses the order of the points.
    void Reorder();
    void UnSelectAll();
    void setPointsPickable(bool Value);

    const Vec4f& Color() const { return fCL; }
    void SetColor(const Vec4f& value);
    bool Closed() const { return fClosed; }
    void SetClosed(bool value) { fClosed = value; }
    bool CanDelete() const { return fCanDelete; }
    void SetCanDelete(bool value) { fCanDelete = value; }

    // Point list surgery for the shape operations: a point leaves this shape keeping
    // its local position, or joins it at the end (or before Before).
    void DetachPoint(TShapePathPoint* p);
    void AttachPoint(TShapePathPoint* p, TShapePathPoint* Before = nullptr);
    // While deferred, outline rebuilds wait for the caller's UpdatePaths (a run that
    // inserts many points at once).
    bool UpdatesDeferred = false;

protected:
    // Makes the point a child and sends its moves to this shape.
    void HookPoint(TShapePathPoint* p);
    // Frees the shape once its last point is gone, unless it is clearing itself.
    void FreeWhenEmpty();

    std::vector<TShapePathPoint*> Fpointlist;
    Vec4f fCL{0.3137f, 0.749f, 0.9f, 1.0f};
    bool fClosed = false;
    bool fCanDelete = true;
    bool fClearing = false;
};

class TShapePath : public TSimpleShape, public IMovable {
public:
    explicit TShapePath(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TShapePath"; }

    TShapePathPoint* AddLine(const Vec3f& Apos);
    void UpdatePaths() override;
    void UpdateSegments() override;
    void PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition) override;
    void PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta) override;
    void InsertPoint(TShapePathPoint* Point, TShapePathPoint* NewPoint) override;
    void Clear() override;
    // May free points and, when none is left, the shape itself.
    void DeletePoint(TShapePathPoint* apoint);

    void getExtents(Vec3f& amin, Vec3f& amax) const;
    void getAbsoluteExtents(Vec3f& amin, Vec3f& amax) const;
    bool IsPointInside(const Vec3f& pt);
    void MoveTo(const Vec3f& aNewPos) override;
    void MoveDelta(const Vec3f& aNewPos) override;
    void Render(TbaseRender* rci) override;

    float Flatness() const { return fFlatness; }
    void SetFlatness(float value) { fFlatness = value; }
    const TCurveOutline& Segments() const { return Fsegments; }

protected:
    // The path entries of a point's segment, appended to path.
    void AddPointToPath(TCPathData& path, TShapePathPoint* p) const;
    void FillSegment(TShapePathPoint* p, const TCPathData& path, float flatness);

    float fFlatness = 1.0f;
    TCurveOutline Fsegments;
};

class TShapeLine : public TShapePath {
public:
    using TShapePath::TShapePath;
    const char* ClassName() const override { return "TShapeLine"; }
    void Initialize(const Vec3f& p1, const Vec3f& p2);
    void PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition) override;
};

class TShapeCircle : public TShapePath {
public:
    explicit TShapeCircle(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TShapeCircle"; }
    void Initialize(const Vec3f& p1, float aR);
    float Radius() const { return fRadius; }
    void SetRadius(float value);

    void UpdatePaths() override;
    TShapePathPoint* FindInsertPosition(TShapePathPoint* NewPoint, TShapePathPoint* Point) override;
    void InsertPoint(TShapePathPoint* Point, TShapePathPoint* NewPoint) override;
    void PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition) override;
    void PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta) override;
    void FreeNotify(TCFreeNotification* object) override;
    void Kopiraj(const TFileWorker& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    // A provisional arc point is being freed: its predecessor takes its sweep.
    void ArcFreed(TShapeRadiusPoint* arc);
    // The sweep stored for an arc: its own and that of the provisional arcs after it,
    // which are not stored.
    float StoredSweep(TShapeRadiusPoint* arc) const;

private:
    float fRadius = 0;
};

class TShapeSquare : public TShapePath {
public:
    explicit TShapeSquare(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TShapeSquare"; }
    void Initialize(const Vec3f& p, float aH, float aW);
    float W() const { return fW; }
    float H() const { return fH; }
    void SetW(float value);
    void SetH(float value);
    bool NullpointPosition() const { return fNullpointPosition; }
    void SetNullpointPosition(bool value);

    void PointMoveTo(TShapePathPoint* Point, const Vec3f& AbsolutePosition) override;
    void PointMoveDelta(TShapePathPoint* Point, const Vec3f& Delta) override;
    void AddPointPositions(TAffineVectorList& List, TFileWorker* ExceptPoint) override;
    void Kopiraj(const TFileWorker& asource) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    TNotifyEvent OnSizeChange;

private:
    void PlaceCorners();

    static constexpr std::array<Vec3f, 4> fQUAD_ONE{{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}};
    float fW = 0, fH = 0;
    bool fNullpointPosition = false;
};

// Makes a shape of the stored class name; null for any other name.
TSimpleShape* NewSketchShape(const std::string& className, TFileWorker* aowner);

} // namespace kastro
