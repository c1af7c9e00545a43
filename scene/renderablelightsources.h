#pragma once
// The light a lamp element carries: an OpenGL light source that follows the element
// and a small gizmo showing where it is and, for a spot, which way it shines. The
// element owns the light; the light owns its source and its gizmo as children.

#include "render/renderingobject.h"

#include <cstdint>

namespace kastro {

class TElement;
class TGlCone;
class TGlSphere;
class TlightSphereGeneric;

enum TltType : std::int32_t { ltSpot = 0, ltPoint = 1, ltProject = 2, ltArea = 3 };

class TGlLight : public TrenderingObject {
public:
    explicit TGlLight(TFileWorker* aowner = nullptr);
    ~TGlLight() override;
    const char* ClassName() const override { return "TGlLight"; }

    TGLLightSource* Light() const { return Flight; }
    // Frees the old source; the new one becomes a child and is watched.
    void SetLight(TGLLightSource* value);
    TlightSphereGeneric* Object3D() const { return FObject3D; }
    void SetObject3D(TlightSphereGeneric* value);

    TltType LightType() const { return fLightType; }
    // Nothing when the current kind or the new one is ltProject; otherwise the cut-off,
    // style and gizmo follow the kind.
    void SetLightType(TltType value);
    // The source's shining flag; a projected light has no source here and never shines.
    bool Shining() const;
    void SetShining(bool value);
    // The source's light number; 0 for a projected light.
    int LightId() const;
    void SetLightId(int value);
    float FadeDistance() const { return fFadeDistance; }
    void SetFadeDistance(float value) { fFadeDistance = value; }
    float FadePower() const { return fFadePower; }
    void SetFadePower(float value) { fFadePower = value; }

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
    void FreeNotify(TCFreeNotification* object) override;
    void Kopiraj(const TFileWorker& asource) override;
    void Render(TbaseRender* rci) override;

private:
    bool HasSource() const { return fLightType != ltProject && Flight; }

    TltType fLightType = ltSpot;
    TGLLightSource* Flight = nullptr;
    TlightSphereGeneric* FObject3D = nullptr;
    float fFadeDistance = 1;
    float fFadePower = 3;
};

// The kind a lamp element makes: a white spot shining straight down at 45 degrees.
class TGlLightSpot : public TGlLight {
public:
    explicit TGlLightSpot(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGlLightSpot"; }
};

// The gizmo: a glowing sphere in the light's colour and, for a spot, a cone along the
// spot direction as wide as the cut-off.
class TlightSphereGeneric : public TrenderingObject {
public:
    explicit TlightSphereGeneric(TFileWorker* aowner = nullptr);
    ~TlightSphereGeneric() override;
    const char* ClassName() const override { return "TlightSphereGeneric"; }

    TGLLightSource* LinkedLight() const { return Flight; }
    // Follows the light's colour, direction and cut-off from now on.
    void LinkLight(TGLLightSource* light);
    TGlSphere& Sphere() const { return *fSphere; }
    TGlCone& Cone() const { return *fcone; }
    void Render(TbaseRender* rci) override;
    void FreeNotify(TCFreeNotification* object) override;

private:
    void Unhook();
    void LightChanged();
    void UpdateCone();

    TGlSphere* fSphere;
    TGlCone* fcone;
    TGLLightSource* Flight = nullptr;
};

// Lets new lamp elements make their light.
void RegisterLampLights();

} // namespace kastro
