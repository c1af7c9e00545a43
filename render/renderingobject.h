#pragma once
// The root of every drawable scene object, the ordered roots of a renderer, the
// invisible anchor and the light sources.

#include "foundation/positionobject.h"
#include "render/picktarget.h"
#include "render/silhouette.h"

#include <functional>
#include <memory>
#include <vector>

namespace kastro {

class TbaseRender;
class TMaterialProxyMesh;

enum TaxisLength { alInfinite, alMedium, alSmall }; // 100, 1, 0.2

// The render layer's object kinds (see KindCast).
constexpr TObjectKinds okSideRenderingObject = 1u << 8;

using TRenderNotify = std::function<void(TFileWorker* sender)>;

class TBasicRenderingObject : public TPositonObject, public TPickTarget {
public:
    explicit TBasicRenderingObject(TFileWorker* aowner = nullptr);
    std::string PickName() const override { return Name(); }
    const char* ClassName() const override { return "TBasicRenderingObject"; }

    // Ray test in absolute coordinates; the base answers true unless the invoker is this object.
    virtual bool IntersectRay(const Vec4f& origin, const Vec4f& dir, Vec4f& coord, TBasicRenderingObject* invoker);
    virtual void SetIsMOuseOver(bool value) { fIsMOuseOver = value; }
    virtual void DrawAxis(TbaseRender* rci);
    // Fires OnBeforeRender, loads the object's model-view matrix and draws the axes;
    // subclasses draw their geometry after calling it.
    virtual void Render(TbaseRender* rci);
    virtual void RenderLine(TbaseRender* rci) { TBasicRenderingObject::Render(rci); }
    virtual Vec3f getMaxPos() { return {}; }
    virtual Vec3f getMinPos() { return {}; }
    virtual TMaterialProxyMesh* getMesh() { return nullptr; }
    // A new silhouette owned by the caller, or none, in the object's own frame as seen
    // from the parameters' LightToObject; the base gives a disc facing the light.
    virtual std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters& parameters);
    // A number that changes whenever the shape the object casts a shadow with may have
    // changed (its placement aside); 0 for objects whose shape never changes.
    virtual std::uint64_t ShapeStamp() { return 0; }
    // Only pickable, visible objects are hit.
    virtual bool RayHit(const Vec4f& origin, const Vec4f& dir, Vec4f& coord, TBasicRenderingObject* invoker);

    void Kopiraj(const TFileWorker& asource) override;

    bool Pickable() const { return Fpickable; }
    void SetPickable(bool v) { Fpickable = v; }
    bool IsMOuseOver() const { return fIsMOuseOver; }
    bool CastShadow = true;
    bool RecieveShadow = true;
    bool RenderChildren = true;
    bool AxisVisible() const { return fAxisVisible; }
    void SetAxisVisible(bool v) { fAxisVisible = v; }
    bool AxisFull = false;
    TaxisLength AxisLength = alMedium;
    int Tag = 0;
    // Few objects have these: each costs a pointer until it is set.
    TRareNotifyEvent OnBeforeRender;
    TRareNotifyEvent OnGlSelect;
    TRareNotifyEvent OnMouseOver;

protected:
    bool Fpickable = true;
    bool fIsMOuseOver = false;
    bool fAxisVisible = false;
};

// A shape stamp with the given bytes mixed in.
std::uint64_t MixShapeStamp(std::uint64_t stamp, const void* data, std::size_t size);

// The common base class that every concrete scene object names.
class TrenderingObject : public TBasicRenderingObject {
public:
    using TBasicRenderingObject::TBasicRenderingObject;
    const char* ClassName() const override { return "TrenderingObject"; }
};

// An ordered list of rendering objects (separate from the position children). It owns
// what it holds: objects still in it are freed with it, last first; an object freed
// elsewhere leaves the list by itself.
class THierarhcyObject : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
    ~THierarhcyObject() override;
    const char* ClassName() const override { return "THierarhcyObject"; }

    void Add(TrenderingObject* Value);
    // Removes without freeing.
    void Remove(TrenderingObject* Value);
    TrenderingObject* getChild(int index) const { return Fchilddren[index]; }
    // Copies Value into the object already at that index; the reference stays.
    void setChild(int index, const TrenderingObject& Value) { Fchilddren[index]->Assign(Value); }
    int Count() const { return int(Fchilddren.size()); }
    void Render(TbaseRender* rci) override;
    void RenderLine(TbaseRender* rci) override;
    void FreeNotify(TCFreeNotification* object) override;

private:
    std::vector<TrenderingObject*> Fchilddren;
};

// An invisible anchor: not pickable and without shadows.
class TdummyCube : public TrenderingObject {
public:
    explicit TdummyCube(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TdummyCube"; }
    void Render(TbaseRender* rci) override;
};

class TGlLightBase : public TrenderingObject {
public:
    using TrenderingObject::TrenderingObject;
};

enum TLightStyle { lsSpot, lsOmni, lsParallel };

class TGLLightSource : public TGlLightBase {
public:
    explicit TGLLightSource(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGLLightSource"; }
    void Render(TbaseRender* rci) override;
    void Kopiraj(const TFileWorker& asource) override;

    unsigned LightID = 0;
    TXYZObject& SpotDirection() { return *FSpotDirection; }
    void SetSpotDirection(const Vec4f& v) { FSpotDirection->SetAsVector({v.x, v.y, v.z, 0}); }
    float SpotCutOff() const { return FSpotCutOff; }
    // Accepts 0 to 90 and exactly 180; anything else is ignored.
    void SetSpotCutOff(float v);
    float SpotExponent() const { return FSpotExponent; }
    void SetSpotExponent(float v) { SetValue(FSpotExponent, v); }
    float ConstAttenuation() const { return FConstAttenuation; }
    void SetConstAttenuation(float v) { SetValue(FConstAttenuation, v); }
    float LinearAttenuation() const { return FLinearAttenuation; }
    void SetLinearAttenuation(float v) { SetValue(FLinearAttenuation, v); }
    float QuadraticAttenuation() const { return FQuadraticAttenuation; }
    void SetQuadraticAttenuation(float v) { SetValue(FQuadraticAttenuation, v); }
    bool Shining() const { return FShining; }
    void SetShining(bool v) { SetValue(FShining, v); }
    TLightStyle LightStyle() const { return FLightStyle; }
    void SetLightStyle(TLightStyle v) { SetValue(FLightStyle, v); }
    bool SeparateSpecularCcolor() const { return fSeparateSpecularCcolor; }
    void SetSeparateSpecularCcolor(bool v) { SetValue(fSeparateSpecularCcolor, v); }
    TCOColor& Ambient() { return *FAmbient; }
    TCOColor& Diffuse() { return *FDiffuse; }
    TCOColor& Specular() { return *FSpecular; }
    bool Attenuated() const;

private:
    template <class T>
    void SetValue(T& field, T value)
    {
        if (field != value) {
            field = value;
            Change();
        }
    }

    std::unique_ptr<TXYZObject> FSpotDirection;
    float FSpotExponent = 0.1f;
    float FSpotCutOff = 90;
    float FConstAttenuation = 0.5f;
    float FLinearAttenuation = 0;
    float FQuadraticAttenuation = 0;
    bool FShining = true;
    std::unique_ptr<TCOColor> FAmbient, FDiffuse, FSpecular;
    TLightStyle FLightStyle = lsSpot;
    bool fSeparateSpecularCcolor = true;
};

} // namespace kastro
