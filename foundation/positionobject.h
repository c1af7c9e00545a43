#pragma once
// Everything with a place in the 3D scene: a parent, owned children and five vectors
// (Position, Rotation, Direction, Up, Scale), with the local, absolute and inverse
// absolute matrices kept as caches that are rebuilt on demand and invalidated along
// the tree. Absolute = local x parent absolute; rows are multiplied from the left.

#include "foundation/childrenlist.h"
#include "foundation/xyzobject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kastro {

enum TObjectChange : std::uint8_t {
    ocTransformation = 1,   // local matrix out of date, change notification pending
    ocAbsoluteMatrix = 2,
    ocInvAbsoluteMatrix = 4,
    ocStructure = 8,
};
using TObjectChanges = std::uint8_t;

class TPositonObject;

// A cached matrix that is always built before it is first read: nothing is written
// into it when its object is made.
union TMatrixCache {
    TMatrixCache() {}
    Mat4f value;
};

// Asks the owner of a drawing plane for the objects under the mouse.
using TOnGetPositonObjectList = std::function<void(std::vector<TPositonObject*>& aList, const Vec3f& MousePos,
                                                   const Vec4f& CameraDir, bool AllHits, bool activeOnly)>;

class TPositonObject : public THidableObject {
public:
    static constexpr TObjectKinds kKind = okPositonObject;
    using TKindClass = TPositonObject;

    explicit TPositonObject(TFileWorker* aowner = nullptr);
    // Frees the children too.
    ~TPositonObject() override;
    const char* ClassName() const override { return "TPositonObject"; }
    TObjectKinds Kinds() const override { return THidableObject::Kinds() | kKind; }

    // The name and the five vectors; no change event.
    void Assign(const TFileWorker& Source) override;

    // Children.
    std::size_t AddChild(TPositonObject* aChild);
    // Neither frees the child nor changes its parent.
    void RemoveChild(TPositonObject* aChild) { Fchildren.RemoveChild(aChild); }
    void RemoveChild(std::size_t index) { Fchildren.RemoveChild(index); }
    TPositonObject* getChild(std::size_t index) const;
    TChildrenList& Children() { return Fchildren; }
    TPositonObject* Parent() const { return FParent; }
    // Stores the parent; the absolute matrices of this subtree are out of date then.
    virtual void SetParent(TPositonObject* Value);

    // The vectors. Position, Rotation and Direction raise the object's change when they
    // change; code that changes Up or Scale calls TransformationChanged itself.
    TXYZObject& Position() { return FPosition; }
    TXYZObject& Rotation() { return FRotation; }
    TXYZObject& Direction() { return FDirection; }
    TXYZObject& Up() { return FUp; }
    TXYZObject& Scale() { return FScale; }
    TObjectChanges Changes() const { return FChanges; }

    void Move(float ADistance);
    void Lift(float ADistance);
    void Slide(float ADistance);
    Vec4f LeftVector() const;
    Vec4f RightVector() const;

    // Angles in degrees.
    void Pitch(float angle);
    void Turn(float angle);
    void Roll(float angle);
    float PitchAngle() const { return FRotation.X(); }
    float TurnAngle() const { return FRotation.Y(); }
    float RollAngle() const { return FRotation.Z(); }
    void SetPitchAngle(float value) { SetAngle(0, value); }
    void SetTurnAngle(float value) { SetAngle(1, value); }
    void SetRollAngle(float value) { SetAngle(2, value); }
    // Orbits this object (a camera) around anObject; never closer than 0.025 radians
    // to straight above or below it.
    void MoveObjectAround(TPositonObject* anObject, float pitchDelta, float turnDelta);

    // Matrices.
    void RebuildMatrix();
    void TransformationChanged();
    const Mat4f& Matrix();
    const Mat4f& AbsoluteMatrixAsAddress();
    const Mat4f& InvAbsoluteMatrixAsAddress();
    Mat4f AbsoluteMatrix() { return AbsoluteMatrixAsAddress(); }
    Mat4f InvAbsoluteMatrix() { return InvAbsoluteMatrixAsAddress(); }
    void SetAbsoluteMatrix(const Mat4f& value);

    // Four components: v * M over all four (a direction with W = 0 is not moved);
    // three components: a point, the translation included.
    Vec4f AbsoluteToLocal(const Vec4f& v) { return v * InvAbsoluteMatrixAsAddress(); }
    Vec3f AbsoluteToLocal(const Vec3f& v) { return TransformPoint(v, InvAbsoluteMatrixAsAddress()); }
    Vec4f LocalToAbsolute(const Vec4f& v) { return v * AbsoluteMatrixAsAddress(); }
    Vec3f LocalToAbsolute(const Vec3f& v) { return TransformPoint(v, AbsoluteMatrixAsAddress()); }

    Vec4f AbsolutePosition() { return AbsoluteMatrixAsAddress()[3]; }
    Vec4f AbsoluteDirection() { return AbsoluteAxis(2); }
    Vec4f AbsoluteUp() { return AbsoluteAxis(1); }
    Vec3f AbsoluteAffinePosition() { return AbsolutePosition().xyz(); }
    Vec3f AbsoluteAffineDirection() { return AbsoluteDirection().xyz(); }
    Vec3f AbsoluteAffineUp() { return AbsoluteUp().xyz(); }
    void SetAbsolutePosition(const Vec4f& v);
    void SetAbsoluteDirection(const Vec4f& v);
    void SetAbsoluteUp(const Vec4f& v);
    void SetAbsoluteAffinePosition(const Vec3f& v) { SetAbsolutePosition({v.x, v.y, v.z, 1}); }
    // Directions carry W = 0: the parent's translation does not turn them.
    void SetAbsoluteAffineDirection(const Vec3f& v) { SetAbsoluteDirection({v.x, v.y, v.z, 0}); }
    void SetAbsoluteAffineUp(const Vec3f& v) { SetAbsoluteUp({v.x, v.y, v.z, 0}); }

protected:
    bool GetCanBeUsed() const override;

private:
    void VectorChanged(TFileWorker* sender);
    void InvalidateAbsoluteMatrices();
    void RotationAnglesChanged();
    void SetAngle(int index, float value);
    void SetLocalMatrix(const Mat4f& m);
    Vec4f AbsoluteAxis(int row);
    // Position-like setters taking a value into the parent's frame first.
    Vec4f FromParentFrame(const Vec4f& v);

    // A vector that tells its object when it changes, with no OnChange handler to make.
    class TWatchedVector final : public TXYZObject {
    public:
        explicit TWatchedVector(TPositonObject* owner) : fOwner(owner) {}

    protected:
        void ChangeRaised() override;

    private:
        TPositonObject* fOwner;
    };

    // Members, not separate allocations.
    TWatchedVector FPosition, FRotation, FDirection;
    TXYZObject FUp, FScale;
    // Each is built on first read: the flags below start with all three out of date.
    TMatrixCache FLocalMatrix, FAbsoluteMatrix, FInvAbsoluteMatrix;
    TObjectChanges FChanges = ocTransformation | ocAbsoluteMatrix | ocInvAbsoluteMatrix | ocStructure;
    TPositonObject* FParent = nullptr;
    TChildrenList Fchildren;
};

} // namespace kastro
