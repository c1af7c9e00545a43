#pragma once
// Drawing planes placed in the 3D scene: each holds sketch shapes with their crossing
// finder and point snapper, dimensions, and the markers that show where the mouse
// snaps. The plane's frame is scaled by 0.001, so its contents are millimetres.

#include "drafting/sketch/shapecollection.h"
#include "foundation/baseinterfaces.h"

#include <cstdint>
#include <memory>

namespace kastro {

class TKotaList;

enum TMoveTypes : std::uint8_t { mtOrtho = 1, mtSnapToPoint = 2 };
using TMoveTypeSet = std::uint8_t;

class TSnapPointer {
public:
    explicit TSnapPointer(TPositonObject* aowner);
    ~TSnapPointer();
    void SetPoint(const Vec3f& value);
    void Show(const Vec3f& aposition);
    void Hide();
    TCircleFlatObject* CirclePoint;
    TPointLineObject* PointLineObject;
};

class TBasePlane : public TrenderingObject {
public:
    explicit TBasePlane(TFileWorker* aOwner = nullptr);
    ~TBasePlane() override;
    const char* ClassName() const override { return "TBasePlane"; }

    TMoveTypeSet MoveType() const { return fMoveType; }
    void SetMoveType(TMoveTypeSet value);
    Vec3f LastMouseDownPos{};
    TKotaList& KotaList() { return *fKotaList; }
    TCShapeCollection& ShapeCollection() { return *FShapeCollection; }
    TShapeIntersector& ShapeIntersector() { return *FShapeIntersector; }
    TPointSnap& PointSnap() { return *fPointSnap; }
    IPlacementDirrection* ActivepostavaPolozaja = nullptr;
    TOnGetPositonObjectList OnGetPositonObjectList;

    void Clear();
    void UnSelectAll();
    void HideAllPointers();
    // The absolute point dropped onto the plane.
    Vec3f AbsoluteToAbsolute(const Vec3f& value);
    TFileWorker* GetSnapToObject(float aScale, const Vec3f& mousepos, Vec3f& PointCoord, bool AllHits, bool pts,
                                 bool midpoint, TFileWorker* excludeObject);
    bool GetSnapPointCoord(float aScale, const Vec3f& mousepos, Vec3f& PointCoord, bool AllHits,
                           TFileWorker* excludeObject, bool ExcludeEdge);
    TPositonObject* GetClosestSelectablePoint(float aScale, const Vec3f& mousepos, Vec3f& PointCoord, bool AllHits,
                                              TFileWorker* excludeObject);
    Vec3f LimitMouseMove(float aScale, const Vec3f& CurrentMousePos, TFileWorker* excludeObject, bool ExcludeEdge);

    void Render(TbaseRender* rci) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

    TSimpleCube* SimpleCube;
    TCircleFlatObject* CirclePoint;
    TXYZCrossObject* XZCrossPointer;
    std::unique_ptr<TSnapPointer> SnapPointer;
    TSelectionSquare* SelectionSquare;

private:
    // Shows the cube over the element whose grip point was snapped to.
    void ShowElementBox(TPositonObject* grip, bool withUp);
    // The local distance of two absolute points, the mouse's Y dropped on the plane.
    float LocalDistance(const Vec3f& mouse, const Vec3f& candidate);

    TMoveTypeSet fMoveType = 0;
    TKotaList* fKotaList;
    TCShapeCollection* FShapeCollection;
    TShapeIntersector* FShapeIntersector;
    std::unique_ptr<TPointSnap> fPointSnap;
};

class TPlaneCollection : public TrenderingObject {
public:
    explicit TPlaneCollection(TFileWorker* aOwner = nullptr);
    ~TPlaneCollection() override;
    const char* ClassName() const override { return "TPlaneCollection"; }

    int Count() const { return int(fList.size()); }
    TBasePlane* getPlane(int index) const { return fList[std::size_t(index)]; }
    TBasePlane* MakeNewPlane();
    int AddPlane(TBasePlane* aPlane);
    void Clear();
    void UnSelectAll();
    void kopiraj(TPlaneCollection& source);

    void FreeNotify(TCFreeNotification* object) override;
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    // A collection read from a text and not changed since gives that text back, so a
    // stored project is written again byte for byte; a collection never read and
    // without planes gives an empty text.
    void LoadFromString(std::string_view text) override;
    // A damaged stream loads what is readable.
    void LoadFromStream(Stream& stream) override;
    std::string SaveToString() override;

private:
    std::vector<TBasePlane*> fList;
    int fVisibleMessageID = 0;
    std::string fLoadedText, fLoadedSave;
};

// Makes shapes in a collection from absolute positions and derives shapes from others.
class TShapeFactory {
public:
    static TShapeCircle* AddCircle(TCShapeCollection& aOwner, const Vec3f& p1, float aR);
    static TShapeLine* AddLine(TCShapeCollection& aOwner, const Vec3f& p1, const Vec3f& p2);
    static TShapePath* AddPath(TCShapeCollection& aOwner, const Vec3f& p1);
    static TShapeSquare* AddSquare(TCShapeCollection& aOwner, const Vec3f& p1, float H, float W);
    static TShapeSquare* InsertSquare(int Index, TCShapeCollection& aOwner, const Vec3f& p1, float H, float W);
    static TFileWorker* GetPathFrom(TFileWorker* aObject);
    static TSimpleShape* SegmentToPath(TCShapeCollection& aOwner, TFileWorker* aObject);
    static TSimpleShape* MakePathCopy(TCShapeCollection& aOwner, TSimpleShape* aPath);
    // Changes aShape in place; p1 (absolute) tells the side.
    static void Offset(TCShapeCollection& aOwner, TSimpleShape* aShape, const Vec3f& p1, float distance);
};

// Moves every point of an outline-less path by the offset o: segment normals, with
// the mitre point at inner corners (the plain offset where the path turns back).
void OffsetPathPoints(std::vector<Vec3f>& points, float o);

} // namespace kastro
