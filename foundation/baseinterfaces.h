#pragma once
// Interfaces that objects of several subsystems implement: being moved by a
// dimension, being moved in a drawing plane, and giving a placement direction.

#include "foundation/vectormath.h"

namespace kastro {

class TFileWorker;

// An object a dimension may move: its position becomes the given absolute point.
class IKotirani {
public:
    static constexpr const char* IID = "{E293A786-683D-428E-9236-A7607A456FB9}";
    virtual ~IKotirani() = default;
    virtual void MoveFromKota(TFileWorker* Sender, const Vec3f& value) = 0;
};

// An arc grip point whose radius a dimension sets.
class IKotiraniRadius : public IKotirani {
public:
    static constexpr const char* IID = "{7CA631F5-23CA-4B23-8025-EAEF530D989F}";
    virtual void SetRadius(float value) = 0;
    virtual float GetRadius() = 0;
};

class IMovable {
public:
    static constexpr const char* IID = "{CE15E83D-4029-40E8-AFB3-C1358FCB5124}";
    virtual ~IMovable() = default;
    virtual void MoveTo(const Vec3f& aNewPos) = 0;
    virtual void MoveDelta(const Vec3f& aNewPos) = 0;
};

// A direction along which elements are placed, with the side they face.
class IPlacementDirrection {
public:
    static constexpr const char* IID = "{5179058F-12D5-47B4-B3E4-6A0CDF5B0FA4}";
    virtual ~IPlacementDirrection() = default;
    virtual Vec3f GetPlaceDirrection() = 0;
    virtual void SetPlaceDirrection(const Vec3f& value) = 0;
    virtual Vec3f GetFaceDirrection() = 0;
    virtual void SetFaceDirrection(const Vec3f& value) = 0;
    virtual Vec3f getPlacePosition() = 0;
    virtual Vec3f getEndPosition() = 0;
    virtual void SetLocalPosition(const Vec3f& apos) = 0;
    virtual void SetSnapTo(int value) = 0;
    virtual int GetSnapTo() = 0;
    virtual void SetY(float value) = 0;
    virtual float GetY() = 0;
};

// The placement direction that placing elements follows; none at start. Not owned.
extern IPlacementDirrection* CurrentPlacementDirection;

} // namespace kastro
