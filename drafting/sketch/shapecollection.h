#pragma once
// The ordered sketch shapes of a drawing plane with the structural edits of the trim
// and split tools, the crossing finder that marks where shapes cross, and the point
// snapper that finds the segment or point under the mouse.

#include "drafting/sketch/sketchshapes.h"

#include <vector>

namespace kastro {

class TCShapeCollection : public TrenderingObject {
public:
    explicit TCShapeCollection(TFileWorker* aowner = nullptr);
    ~TCShapeCollection() override;
    const char* ClassName() const override { return "TCShapeCollection"; }

    int Count() const { return int(fShapes.size()); }
    TSimpleShape* getShape(int Index) const { return fShapes[std::size_t(Index)]; }
    void AddShape(TSimpleShape* aShape);
    void InsertShape(int Index, TSimpleShape* aShape);
    // Frees every shape.
    void Clear();
    // The points of every shape but excludeObject (a shape or a point), none when hidden.
    void GetPoints(std::vector<TShapePathPoint*>& Points, TFileWorker* excludeObject);
    void ClearMouseOver();
    void UnSelectAll();
    void Update();
    static void SetCornerPointsVisible(bool aVisible);

    // These free aShape (the parts go to new paths); aShape must not be used after.
    void RotateShape(TSimpleShape* ashape, const Vec3f& RotationPoint, float aAngle);
    void SplitShape(TSimpleShape* aShape, TShapePathPoint* splitPoint);
    void SplitShapeWithTwoPoints(TSimpleShape* aShape, TShapePathPoint* p1, TShapePathPoint* p2);
    void CutOutSegment(TSimpleShape* aShape, TDirectedSegment* fsegment);
    void CutClosed(TSimpleShape* aShape, TDirectedSegment* fsegment);
    void CutClosed(TSimpleShape* aShape, TShapePathPoint* p1);

    void Render(TbaseRender* rci) override;
    void FreeNotify(TCFreeNotification* object) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    // A plain path placed and turned as source, added to the collection.
    TShapePath* NewPathLike(TSimpleShape* source);
    // Moves the points [from, to) of source to the end of target.
    static void MovePoints(TSimpleShape* source, int from, int to, TSimpleShape* target);

    std::vector<TSimpleShape*> fShapes;
};

class TShapeIntersector : public TrenderingObject {
public:
    TShapeIntersector(TFileWorker* aOwner, TCShapeCollection* aShapeCollection);
    ~TShapeIntersector() override;
    const char* ClassName() const override { return "TShapeIntersector"; }

    bool Active() const { return fActive; }
    void SetActive(bool value);
    void Intersect();
    // The listed crossing nearest to MousePos, or MousePos when none is listed.
    Vec3f getClosestIntersctionPoint(const Vec3f& MousePos) const;
    const TAffineVectorList& IntersectedPoints() const { return fListOfIntersectedPoints; }
    const std::vector<TCircleFlatObject*>& Markers() const { return fShowList; }

    void Render(TbaseRender* rci) override;
    void FreeNotify(TCFreeNotification* object) override;

private:
    void ClearRun();
    void Crossed(TShapePathPoint* P, TShapePathPoint* Q, const Vec3f& X);
    void Remember(TShapePathPoint* point);

    TCShapeCollection* fShapeCollection;
    TAffineVectorList fListOfIntersectedPoints;
    std::vector<TCircleFlatObject*> fShowList;
    std::vector<TShapePathPoint*> fVirtualPoints;
    bool fActive = false;
};

// The crossing of segments A–B and C–D in their common XZ plane, with the 800 mm²
// tolerance band: false when parallel or apart.
bool SegmentCrossing(const Vec3f& A, const Vec3f& B, const Vec3f& C, const Vec3f& D, Vec3f& crossing);
// The crossings of two full circles in the XZ plane: 0 or 2.
int CircleCrossings(const Vec3f& c1, float r1, const Vec3f& c2, float r2, Vec3f out[2]);

class TPointSnap {
public:
    explicit TPointSnap(TCShapeCollection* aOwner) : fowner(aOwner) {}

    // The nearest segment, or with pts the point snapped to (see the Part on shapes);
    // aPointCoord receives the snap position, the mouse position when nothing is found.
    TFileWorker* GetClosestEdge(const Vec3f& mousepos, Vec3f& aPointCoord, bool pts, bool midpoint,
                                TFileWorker* excludeObject);
    // Axis-wise snapping in absolute X and Z; true when any axis snapped.
    bool getAbsoluteSnapToPoint(const Vec3f& Current, Vec3f& SnapPoint, std::array<int, 3>& SnapAxis,
                                TFileWorker* excludeObject);

    bool fActive = false;
    float minSnapDistance = 100;
    float fAbsoluteSnapdistance = 0.1f;
    std::array<bool, 3> fInsnap{};
    TAffineVectorList PointList;

private:
    TFileWorker* SnapOnLine(TShapePathPoint* point, const Vec3f& mousepos, Vec3f& aPointCoord, bool midpoint);
    TFileWorker* SnapOnArc(TShapePathPoint* point, const Vec3f& mousepos, Vec3f& aPointCoord, bool midpoint);

    TCShapeCollection* fowner;
};

} // namespace kastro
