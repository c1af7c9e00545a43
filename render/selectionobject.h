#pragma once
// Handles the user grabs in a 3D view to move or resize something: the common base,
// which reports moves to observers and takes values typed into a dimension, and the
// grip point, a small world-aligned cube of constant size on screen.

#include "foundation/baseinterfaces.h"
#include "foundation/observer.h"
#include "render/renderingobject.h"
#include "render/supportshapes.h"

#include <array>
#include <functional>
#include <memory>

namespace kastro {

using TKotaMoveEvent = std::function<void(TFileWorker* sender, const Vec3f& value)>;

class TGLSelectionObject : public TrenderingObject, public IObservable, public IKotirani {
public:
    explicit TGLSelectionObject(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TGLSelectionObject"; }

    // Made on first use.
    TObserver& Observers();
    void RegisterObserver(IObserver* aObsever) override { Observers().RegisterObserver(aObsever); }
    void UnRegisterObserver(IObserver* aObsever) override { Observers().UnRegisterObserver(aObsever); }
    void NotifyObserver(const void* sender, TobserverData& aData, Toperatoins aOperation) override
    {
        Observers().NotifyObserver(sender, aData, aOperation);
    }
    // A dimension set a value for the handle: OnMove when assigned.
    void MoveFromKota(TFileWorker* sender, const Vec3f& value) override;
    // Every change of the handle notifies its observers, when it has any.
    void OnPosChange(TFileWorker* sender);

    Vec4f Color = SupportColor::FaceArrow;
    bool RenderONMouseOverOnly = true;
    bool Active = true;
    TKotaMoveEvent OnMove;
    int index = 0;

private:
    std::unique_ptr<TObserver> fObservers;
};

class TGLSelectionObjectPoint : public TGLSelectionObject {
public:
    explicit TGLSelectionObjectPoint(TFileWorker* aOwner = nullptr);
    const char* ClassName() const override { return "TGLSelectionObjectPoint"; }
    void Render(TbaseRender* rci) override;

    // The cube's half edge as a fraction of the camera's distance to its target.
    float PrivateScale = 0.0015f;
};

// The 24 cube vertices of a grip under matrix absolute, as drawn: world-aligned,
// of half edge size, centred on the grip (absolute's translation is ignored).
std::array<Vec3f, 24> GripCubeVertices(const Mat4f& absolute, float size);

} // namespace kastro
