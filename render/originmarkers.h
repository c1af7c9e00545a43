#pragma once
// Markers placed at a numbered reference point of their owner (a corner or side
// point of a board) and turned to follow one of its sides: hole groups, drill lists
// and imported fittings hang on them.

#include "render/boxobjects.h"
#include "render/origintables.h"

#include <functional>
#include <memory>

namespace kastro {

// Turns a point index into a position in millimetres.
using TGetPointPosition = std::function<Vec3f(int index)>;

class TOriginRenderingObject : public TrenderProc {
public:
    explicit TOriginRenderingObject(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TOriginRenderingObject"; }

    int OriginPoint() const { return foriginPoint; }
    void SetOriginPoint(int value) { foriginPoint = value; }
    TGetPointPosition OnOriginChange;
    void SetOriginCoord(const Vec3f& value) { Position().SetVektor(value); }
    // Moves to the callback's position of OriginPoint (millimetres to metres); the
    // given callback, else OnOriginChange, else nothing.
    virtual void UpdateOrigin(const TGetPointPosition& OriginProc = nullptr);

    void Kopiraj(const TFileWorker& source) override;
    // "orgp": the origin point.
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    int foriginPoint = 0;
};

// The origin of a hole group on a board plane, turned by orientation and side.
class TPlaneOriginRenderingObject : public TOriginRenderingObject {
public:
    using TOriginRenderingObject::TOriginRenderingObject;
    const char* ClassName() const override { return "TPlaneOriginRenderingObject"; }

    int Orjentacija() const { return fOrjentacija; }
    void SetOrjentacija(int value);
    int SidePlane() const { return fSidePlane; }
    // Also takes the side's reference point as the origin point.
    void SetSidePlane(int value);
    // Direction and up from the plane table; nothing until both numbers are valid.
    virtual void UpdateOrientation();
    int getZDrilDirAsInt() const;
    TdrillDir getZDrilDir() const { return getZDrilDirAsInt() > 0 ? ddZplus : ddZminus; }
    void Kopiraj(const TFileWorker& source) override;

private:
    int fOrjentacija = -1;
    int fSidePlane = -1;
};

// An origin marker that reports an extent; imported models report their real one.
class ToriginBoxobject : public TOriginRenderingObject {
public:
    using TOriginRenderingObject::TOriginRenderingObject;
    const char* ClassName() const override { return "ToriginBoxobject"; }
    virtual Vec3f GetMaxPos() { return Position().Vektor(); }
    virtual Vec3f GetMinPos() { return Position().Vektor(); }
    Vec3f Size() { return GetMaxPos() - GetMinPos(); }
    float Left() { return GetMinPos().x; }
    float Right() { return GetMaxPos().x; }
    float Bottom() { return GetMinPos().y; }
    float Top() { return GetMaxPos().y; }
    float Front() { return GetMaxPos().z; }
    float Back() { return GetMinPos().z; }
};

// Carries a model on one side of a board, turned by side and orientation or by a
// drill direction.
class TSideRenderingObject : public TOriginRenderingObject {
public:
    static constexpr TObjectKinds kKind = okSideRenderingObject;
    using TKindClass = TSideRenderingObject;

    explicit TSideRenderingObject(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TSideRenderingObject"; }
    TObjectKinds Kinds() const override { return TOriginRenderingObject::Kinds() | kKind; }

    int Side() const { return fSide; }
    // With UsePlanes the side and its reference point; without, the origin point.
    void SetSide(int value);
    bool UsePlanes() const { return fUsePlanes; }
    void SetUsePlanes(bool value);
    TdrillDir DrillDir() const { return fdrillDir; }
    void SetDrillDir(TdrillDir value);
    int DrillDirAsInt() const { return int(fdrillDir); }
    // Accepts 0 .. 5 only.
    void SetDrillDirAsInt(int value);
    // The angle setters turn by the value, kept within (-360, 360).
    float TurnAngleValue() const { return fTurnAngle; }
    float PitchAngleValue() const { return fPitchAngle; }
    float RollAngleValue() const { return fRollAngle; }
    void TurnBy(float value);
    void PitchBy(float value);
    void RollBy(float value);
    int Orientation() const { return fOrientation; }
    void SetOrientation(int value);
    TXYZObject& ChildOffset() { return *fChildOffset; }
    bool Auto() const { return fAuto; }
    void SetAuto(bool value);
    bool AutoRotate180 = false;
    TrenderingObject* Model() const { return fModel; }
    // Frees the previous model and takes the new one as a position child.
    void SetModel(TrenderingObject* value);

    TMaterialProxyMesh* getMesh() override { return fModel ? fModel->getMesh() : nullptr; }
    void Kopiraj(const TFileWorker& source) override;
    // After "orgp": "pia", "uss" and the "sro" list.
    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;

private:
    void ApplySide();
    static float Wrapped(float angle);

    int fSide = 0;
    bool fUsePlanes = true;
    TdrillDir fdrillDir = ddZplus;
    float fTurnAngle = 0, fPitchAngle = 0, fRollAngle = 0;
    int fOrientation = 0;
    std::unique_ptr<TXYZObject> fChildOffset;
    bool fAuto = false;
    TrenderingObject* fModel = nullptr;  // a position child
};

} // namespace kastro
