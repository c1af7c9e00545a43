#pragma once
// The grip points of sketch shapes: a path vertex that keeps the drawable segment
// ending at it, and the arc point of a circle. Moves are handed to the owning shape.

#include "foundation/baseinterfaces.h"
#include "render/selectionobject.h"
#include "render/supportobjects.h"

namespace kastro {

enum TShapePathPointKind : std::int32_t { cMoveTo, cLineTo, cArcTo, cCurveTo, cClose };

// a − b with both angles normalised to (−180, 180]; the result lies in [0, 360).
float AngleDifference(float a, float b);

class TShapePathPoint : public TGLSelectionObjectPoint, public IMovable {
public:
    explicit TShapePathPoint(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TShapePathPoint"; }

    void MoveTo(const Vec3f& aNewPos) override;
    void MoveDelta(const Vec3f& aNewPos) override;
    void MoveFromKota(TFileWorker* sender, const Vec3f& value) override { MoveTo(value); }
    // A provisional point at the absolute position Value, inserted by the owning
    // shape; null when the owner is no shape or a point already lies there.
    virtual TShapePathPoint* AddVirtualPoint(const Vec3f& Value);
    // Asks the owning path to delete this point; the point may be freed.
    void Delete();
    void Kopiraj(const TFileWorker& asource) override;

    TShapePathPointKind PathPointKind() const { return fShapePathPointKind; }
    void SetPathPointKind(TShapePathPointKind value);
    bool isVirtual() const { return fisVirtual; }
    void SetisVirtual(bool value);
    TDirectedSegment& Segment() { return *fRenderingSegment; }

    TKotaMoveEvent OnMoveTo, OnMoveDelta;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

protected:
    TShapePathPointKind fShapePathPointKind = cLineTo;
    bool fisVirtual = false;

private:
    TDirectedSegment* fRenderingSegment;  // a position child
};

class TShapeRadiusPoint : public TShapePathPoint, public IKotiraniRadius {
public:
    explicit TShapeRadiusPoint(TFileWorker* aowner = nullptr);
    // A provisional arc gives its sweep back to its circle.
    ~TShapeRadiusPoint() override;
    const char* ClassName() const override { return "TShapeRadiusPoint"; }

    TShapePathPoint* AddVirtualPoint(const Vec3f& Value) override;
    void Kopiraj(const TFileWorker& asource) override;
    void MoveFromKota(TFileWorker* sender, const Vec3f& value) override { MoveTo(value); }
    void SetRadius(float value) override;
    float GetRadius() override { return fRadius; }
    float DirectRadius() const { return fRadius; }
    void SetDirectRadius(float value) { fRadius = value; }

    float StartAngle = 0;
    float SweepAngle = 360;

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    float fRadius = 0;
};

// Makes a point of the stored class name; null for any other name.
TShapePathPoint* NewShapePoint(const std::string& className, TFileWorker* aowner);

// Reads past a record of a class this reader does not know, with a log line. The
// records hold raw blocks that only their readers can step over, so the record is
// read into scratch, an object of the same family, and dropped with it.
void SkipUnknownRecord(TcReader& reader, const std::string& className, TFileWorker& scratch);

} // namespace kastro
