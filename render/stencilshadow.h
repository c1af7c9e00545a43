#pragma once
// Stencil shadow volumes: the silhouettes of the objects of a renderer's object root,
// as seen from each shadow-casting light, are extruded to infinity and counted in the
// stencil buffer; one screen-sized quad in the shadow colour darkens every pixel
// whose count is not zero.

#include "render/renderer.h"

#include <memory>
#include <vector>

namespace kastro {

enum TGLShadowVolumeOption : unsigned {
    svoShowVolumes = 1,
    svoCacheSilhouettes = 2,
    svoScissorClips = 4,
    svoWorldScissorClip = 8,
    svoDesignVisible = 16,
};
using TGLShadowVolumeOptions = unsigned;

// An object registered with a shadow maker.
class TGLShadowVolumeCaster {
public:
    explicit TGLShadowVolumeCaster(TrenderingObject* caster) : FCaster(caster) {}
    virtual ~TGLShadowVolumeCaster() = default;
    TrenderingObject* Caster() const { return FCaster; }

private:
    TrenderingObject* FCaster;
};

// A light with its silhouette cache: entry i belongs to the object at place i of
// the object root.
class TGLShadowVolumeLight : public TGLShadowVolumeCaster {
public:
    explicit TGLShadowVolumeLight(TGLLightSource* light) : TGLShadowVolumeCaster(light) {}
    TGLLightSource* LightSource() const { return static_cast<TGLLightSource*>(Caster()); }
    TGLSilhouette* CachedSilhouette(size_t index) const;
    // Pads the cache as needed; a different silhouette cached there is freed.
    void StoreSilhouette(size_t index, std::unique_ptr<TGLSilhouette> silhouette);
    void FlushSilhouetteCache() { FSilhouettes.clear(); }

private:
    std::vector<std::unique_ptr<TGLSilhouette>> FSilhouettes;
};

// The casters and lights of a shadow maker; one whose object is freed leaves the
// list by itself.
class TGLShadowVolumeCasters : public TCFreeNotification {
public:
    ~TGLShadowVolumeCasters() override;
    // A plain caster casts no volume of its own: the shadow pass draws the volumes
    // of lights only.
    TGLShadowVolumeCaster* AddCaster(TrenderingObject* obj);
    TGLShadowVolumeLight* AddLight(TGLLightSource* light);
    int Count() const { return int(items_.size()); }
    TGLShadowVolumeCaster* GetItems(int index) const { return items_[size_t(index)].get(); }
    // The place of the wrapper of obj, or -1.
    int IndexOfCaster(const TrenderingObject* obj) const;
    // Drops the wrapper of obj and stops listening to obj.
    void RemoveCaster(TrenderingObject* obj);
    void FreeNotify(TCFreeNotification* object) override;

private:
    template <class Wrapper, class Object> Wrapper* Add(Object* obj);

    std::vector<std::unique_ptr<TGLShadowVolumeCaster>> items_;
};

class TGLStencilShadowRender : public TShadowMakerBase {
public:
    explicit TGLStencilShadowRender(TFileWorker* aowner = nullptr);
    const char* ClassName() const override { return "TGLStencilShadowRender"; }

    void AddLight(TGLLightSource* light) override { FLights.AddLight(light); }
    // Draws the shadows of the pass while Active.
    void Render(TbaseRender* rci) override;

    TGLShadowVolumeCasters& Lights() { return FLights; }
    TGLShadowVolumeOptions Options() const { return FOptions; }
    // Dropping the silhouette cache also empties every light's cache.
    void SetOptions(TGLShadowVolumeOptions value);
    bool Zpass = true;
    Vec4f ShadowColor{0, 0, 0, 0.2f};

private:
    void ShadowPass(TbaseRender& rci);

    Mat4f FCurrent = Mat4f::Identity();
    TGLShadowVolumeOptions FOptions = svoCacheSilhouettes;
    TGLShadowVolumeCasters FLights;
};

} // namespace kastro
