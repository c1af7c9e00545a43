#pragma once
// Stencil shadow volumes: the silhouettes of the objects of a renderer's object root,
// as seen from each shadow-casting light, are extruded to infinity and counted in the
// stencil buffer; one screen-sized quad in the shadow colour darkens every pixel
// whose count is not zero.

#include "render/renderer.h"
#include "render/shadowvolumes.h"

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
// the object root. Each entry keeps the extruded volume with the caster, shape and
// placement it was built for, and all entries are kept in buffer objects.
class TGLShadowVolumeLight : public TGLShadowVolumeCaster {
public:
    explicit TGLShadowVolumeLight(TGLLightSource* light) : TGLShadowVolumeCaster(light) {}
    TGLLightSource* LightSource() const { return static_cast<TGLLightSource*>(Caster()); }
    TGLSilhouette* CachedSilhouette(size_t index) const;
    // Pads the cache as needed; a different silhouette cached there is freed. One
    // stored here is built anew before it is drawn.
    void StoreSilhouette(size_t index, std::unique_ptr<TGLSilhouette> silhouette);
    void FlushSilhouetteCache();

    // The entry of a place, padding the cache as needed.
    TShadowVolume& Volume(size_t index);
    // Sends the volumes to the buffers again when one was built since.
    void VolumesChanged() { FChanged = true; }
    // Cuts the volumes past a box holding all that is drawn (none when that is not
    // known); they are cut again only when the box outgrows the last.
    void CutVolumesAt(const Vec3f* lo, const Vec3f* hi);
    // Cuts a volume just built as the others are.
    void CutLikeTheOthers(TShadowVolume& volume) const;
    // The faces of the cutting box whose inner side holds the eye; 0 when uncut.
    unsigned EyeInnerFaces(const TShadowView& view) const { return FCut ? view.InnerFaces(FCutMin, FCutMax) : 0; }
    // Marks the volumes that lie in the shadow of another drawn one, again whenever a
    // volume was built or the drawn places differ from the last time.
    void MarkShadowedWhenChanged(const std::vector<size_t>& drawn);
    void UploadWhenChanged();
    void BindVolumes() const;
    // Whether the volumes were sent to buffer objects (else they draw from memory).
    bool Buffered() const { return FBuffered; }
    const std::vector<TShadowVolume>& Volumes() const { return FVolumes; }

private:
    std::vector<TShadowVolume> FVolumes;
    std::vector<size_t> FMarkedFor;
    TShadowVolumeBuffers FBuffers;
    bool FChanged = true;
    bool FBuffered = false;
    bool FCut = false;
    Vec3f FCutMin{}, FCutMax{};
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
    // Brings the volumes of the light's casters up to date; the places of the
    // casters to draw go to drawn.
    void UpdateVolumes(TGLShadowVolumeLight& wrapper, TbaseRender& rci, std::vector<size_t>& drawn);
    // The box of everything the frame draws, when every drawn thing tells its box.
    static bool DrawnBox(TbaseRender& rci, Vec3f& lo, Vec3f& hi);
    void DrawVolumes(TGLShadowVolumeLight& wrapper, const std::vector<size_t>& drawn, const TShadowView& view);

    Mat4f FCurrent = Mat4f::Identity();
    TGLShadowVolumeOptions FOptions = svoCacheSilhouettes;
    TGLShadowVolumeCasters FLights;
};

} // namespace kastro
