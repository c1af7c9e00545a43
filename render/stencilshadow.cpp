/*
 * Adds stencil shadows to a frame: volumes are chosen for each light, counted together in one
 * stencil buffer, and the pixels with a count other than zero are then darkened. Render hands over
 * to ShadowPass, which takes each shining light through cutting, updating, marking and uploading,
 * in that order. One change flag in the light's wrapper ties these steps: cutting and building
 * raise it, marking reads it and uploading clears it. DrawnBox tells where volumes may be cut
 * short, while VolumeRuns and CountFaces turn the chosen places into draw calls, from buffer
 * objects or from memory. The list of casters listens to its objects, so that a wrapper goes when
 * its object is freed.
 */
#include "render/stencilshadow.h"

#include "render/connectivity.h"
#include "render/glcontext.h"

#include <algorithm>
#include <cmath>

namespace kastro {

TGLSilhouette* TGLShadowVolumeLight::CachedSilhouette(size_t index) const
{
    // Null means either a place beyond the cache or an entry without a silhouette. The entry keeps
    // ownership, so the pointer dies with the next store, rebuild or flush.
    return index < FVolumes.size() ? FVolumes[index].Silhouette.get() : nullptr;
}

void TGLShadowVolumeLight::StoreSilhouette(size_t index, std::unique_ptr<TGLSilhouette> silhouette)
{
    TShadowVolume& volume = Volume(index);
    // Resetting the whole entry also clears the caster, shape and placement it was built for, so
    // that the stored silhouette is not taken for an up-to-date volume.
    volume = TShadowVolume{};
    volume.Silhouette = std::move(silhouette);
    FChanged = true;
}

void TGLShadowVolumeLight::FlushSilhouetteCache()
{
    FVolumes.clear();
    FChanged = true;
}

// Growing the vector moves its entries: a reference from an earlier call must not be used after a
// call with a larger index.
TShadowVolume& TGLShadowVolumeLight::Volume(size_t index)
{
    if (FVolumes.size() <= index)
        FVolumes.resize(index + 1);
    return FVolumes[index];
}

// The cutting box follows growth only. A smaller box still fits in the old one, so the ends stay
// where they are and nothing is uploaded again.
void TGLShadowVolumeLight::CutVolumesAt(const Vec3f* lo, const Vec3f* hi)
{
    if (!lo) {
        if (!FCut)
            return;
        FCut = false;
    } else {
        // Starting from FCut makes the first box after an uncut state count as outgrown, whatever
        // the stale limits hold.
        bool inside = FCut;
        for (int c = 0; c < 3 && inside; ++c)
            inside = (*lo)[c] >= FCutMin[c] && (*hi)[c] <= FCutMax[c];
        if (inside)
            return;
        // Room to spare, so that a moving object is not followed frame by frame.
        const Vec3f size = *hi - *lo;
        // The margin follows the longest side: a box of 10 by 4 by 2 gets 10 * 0.02 + 0.01 = 0.21
        // on every side. The constant part keeps a margin even for a box without size.
        const float room = std::max({size.x, size.y, size.z}) * 0.02f + 0.01f;
        FCutMin = *lo - Vec3f{room, room, room};
        FCutMax = *hi + Vec3f{room, room, room};
        FCut = true;
    }
    // The ends of existing volumes depend on the box as well, so they are cut again here without
    // building their silhouettes anew.
    for (TShadowVolume& volume : FVolumes)
        CutLikeTheOthers(volume);
    FChanged = true;
}

void TGLShadowVolumeLight::CutLikeTheOthers(TShadowVolume& volume) const
{
    if (FCut)
        volume.CutEnds(&FCutMin, &FCutMax);
    else
        volume.CutEnds(nullptr, nullptr);
}

// Must run before UploadWhenChanged, which clears the flag read here; the other way round, a
// rebuilt volume could keep an outdated mark. The list of places is compared too, because an
// object that is hidden no longer shadows others although no volume was rebuilt.
void TGLShadowVolumeLight::MarkShadowedWhenChanged(const std::vector<size_t>& drawn)
{
    if (!FChanged && drawn == FMarkedFor)
        return;
    MarkShadowedVolumes(FVolumes, drawn, LightSource()->AbsoluteAffinePosition());
    FMarkedFor = drawn;
}

void TGLShadowVolumeLight::UploadWhenChanged()
{
    if (!FChanged)
        return;
    // The flag is cleared even when the upload fails: the volumes then draw from memory, and the
    // next attempt waits for another change.
    FBuffered = FBuffers.Upload(FVolumes);
    FChanged = false;
}

void TGLShadowVolumeLight::BindVolumes() const
{
    FBuffers.Bind();
}

TGLShadowVolumeCasters::~TGLShadowVolumeCasters()
{
    // The objects may outlive this list and would otherwise notify one that is gone.
    for (const auto& item : items_)
        item->Caster()->RemoveNotification(this);
}

// Registers for the object's end and wraps it. The list owns the wrapper; the returned pointer is
// borrowed and holds until the wrapper is removed. A null object adds nothing and gives null.
template <class Wrapper, class Object> Wrapper* TGLShadowVolumeCasters::Add(Object* obj)
{
    if (!obj)
        return nullptr;
    obj->AddNotification(this);
    auto wrapper = std::make_unique<Wrapper>(obj);
    Wrapper* added = wrapper.get();
    items_.push_back(std::move(wrapper));
    return added;
}

TGLShadowVolumeCaster* TGLShadowVolumeCasters::AddCaster(TrenderingObject* obj)
{
    return Add<TGLShadowVolumeCaster>(obj);
}

TGLShadowVolumeLight* TGLShadowVolumeCasters::AddLight(TGLLightSource* light)
{
    return Add<TGLShadowVolumeLight>(light);
}

int TGLShadowVolumeCasters::IndexOfCaster(const TrenderingObject* obj) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Caster() == obj)
            return int(i);
    return -1;
}

void TGLShadowVolumeCasters::RemoveCaster(TrenderingObject* obj)
{
    const int index = IndexOfCaster(obj);
    if (index < 0)
        return;
    // Erasing destroys the wrapper, so pointers got from AddLight or AddCaster for this object end
    // here, and later items move down by one place.
    items_.erase(items_.begin() + index);
    obj->RemoveNotification(this);
}

void TGLShadowVolumeCasters::FreeNotify(TCFreeNotification* object)
{
    // Both sides are compared as the notification base, the type in which the object reports
    // itself. Every wrapper of that object goes, should it have been added more than once.
    std::erase_if(items_, [object](const auto& item) {
        return static_cast<TCFreeNotification*>(item->Caster()) == object;
    });
    TCFreeNotification::FreeNotify(object);
}

TGLStencilShadowRender::TGLStencilShadowRender(TFileWorker* aowner) : TShadowMakerBase(aowner) {}

void TGLStencilShadowRender::SetOptions(TGLShadowVolumeOptions value)
{
    // Only the change from caching to not caching needs a flush. The list may also hold plain
    // casters, which have no cache, hence the cast.
    if ((FOptions & svoCacheSilhouettes) && !(value & svoCacheSilhouettes))
        for (int i = 0; i < FLights.Count(); ++i)
            if (auto* light = dynamic_cast<TGLShadowVolumeLight*>(FLights.GetItems(i)))
                light->FlushSilhouetteCache();
    FOptions = value;
}

void TGLStencilShadowRender::Render(TbaseRender* rci)
{
    if (!Active || !rci)
        return;
    TShadowMakerBase::Render(rci);
    // Kept for ShadowPass, which loads it as the model-view matrix, since the volumes need no
    // object placement of their own.
    FCurrent = rci->ViewMatrix;
    ShadowPass(*rci);
}

namespace {

// Indices of the volumes that one draw call covers: in the light's buffers, or in a
// volume's own memory when there are no buffer objects.
struct TVolumeRun {
    const TGLSilhouette* own = nullptr;
    GLint first = 0;
    GLsizei count = 0;
};

// Runs of the volumes' quads (or caps): neighbours in the buffers make one run.
enum TVolumePart { vpQuads, vpCaps, vpCutQuads };

// The places must have a silhouette, as those listed by UpdateVolumes do. With buffers, a volume
// starting where the last run ends extends it: 24 indices at 0 and 36 at 24 become one run of 60,
// while a start at 40 would open a second run.
std::vector<TVolumeRun> VolumeRuns(const TGLShadowVolumeLight& wrapper, const std::vector<size_t>& places,
                                   TVolumePart part)
{
    std::vector<TVolumeRun> runs;
    for (size_t k : places) {
        const TShadowVolume& v = wrapper.Volumes()[k];
        const auto& indices = part == vpCaps ? v.Silhouette->CapIndices : v.Silhouette->Indices;
        // A silhouette may have edges but no caps; it then adds nothing to the cap runs.
        if (indices.empty())
            continue;
        // From memory the volumes keep their infinite ends.
        if (!wrapper.Buffered()) {
            runs.push_back({v.Silhouette.get(), 0, GLsizei(indices.size())});
            continue;
        }
        const GLint first = part == vpCaps ? v.FirstCap : part == vpQuads ? v.FirstQuad : v.FirstCutQuad;
        if (!runs.empty() && runs.back().first + runs.back().count == first)
            runs.back().count += GLsizei(indices.size());
        else
            runs.push_back({nullptr, first, GLsizei(indices.size())});
    }
    return runs;
}

// The caps flag matters just for runs from memory, where it picks the index list; a run in the
// buffers already starts at the right part.
void DrawRuns(const std::vector<TVolumeRun>& runs, GLenum mode, bool caps)
{
    const TGLExtensionsAndEntryPoints& gl = CurrentGL();
    for (const TVolumeRun& run : runs) {
        if (!run.own) {
            TShadowVolumeBuffers::Draw(mode, run.first, run.count);
            continue;
        }
        // Every quad is drawn twice (four times with caps): transform once.
        const bool lock = gl.SupportsCompiledVertexArrays();
        // Four components are passed because the extruded points have w = 0, which puts them at
        // infinity.
        glVertexPointer(4, GL_FLOAT, 0, run.own->Vertices.data());
        if (lock)
            gl.LockArraysEXT(0, GLsizei(run.own->Vertices.size()));
        glDrawElements(mode, run.count, GL_UNSIGNED_INT, (caps ? run.own->CapIndices : run.own->Indices).data());
        if (lock)
            gl.UnlockArraysEXT();
    }
}

// Counts the volumes' faces in the stencil buffer: with depth-pass counting those in
// front of the scene, with depth-fail counting those behind it (and the caps). Both
// sides in one draw where the stencil operations can differ by side; wrapping counts
// keep the sum whatever the order of the faces.
void CountFaces(const std::vector<TVolumeRun>& quads, const std::vector<TVolumeRun>& caps, bool depthPass)
{
    // The offset set in ShadowPass pushes caps slightly away from the eye, so that a cap lying in
    // a surface of the scene does not pass and fail the depth test in patches.
    auto drawCaps = [&caps] {
        if (caps.empty())
            return;
        glEnable(GL_POLYGON_OFFSET_FILL);
        DrawRuns(caps, GL_TRIANGLES, true);
        glDisable(GL_POLYGON_OFFSET_FILL);
    };
    const TGLExtensionsAndEntryPoints& gl = CurrentGL();
    // Null when the driver lacks the entry point; the two-pass way below then serves.
    if (gl.StencilOpSeparate) {
        glDisable(GL_CULL_FACE);
        if (depthPass) {
            gl.StencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
            gl.StencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
            DrawRuns(quads, GL_QUADS, false);
        } else {
            // The side that counts up for depth-pass counts down there is reversed here on
            // purpose: both methods then give a shadowed pixel the same sign. A pixel inside one
            // volume of each kind reaches 2, where opposite signs would cancel to 0 and leave it
            // lit.
            gl.StencilOpSeparate(GL_FRONT, GL_KEEP, GL_INCR_WRAP, GL_KEEP);
            gl.StencilOpSeparate(GL_BACK, GL_KEEP, GL_DECR_WRAP, GL_KEEP);
            DrawRuns(quads, GL_QUADS, false);
            drawCaps();
        }
        // The two-pass way and the rest of the pass rely on culling being on.
        glEnable(GL_CULL_FACE);
        return;
    }
    // GL_DECR stops at zero, so the side counting up has to be drawn first. Taken the other way, a
    // pixel at 0 would stay at 0 and then rise to 1, a shadow where the sum is none.
    if (depthPass) {
        glCullFace(GL_FRONT);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        DrawRuns(quads, GL_QUADS, false);
        glCullFace(GL_BACK);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        DrawRuns(quads, GL_QUADS, false);
    } else {
        glCullFace(GL_BACK);
        glStencilOp(GL_KEEP, GL_INCR, GL_KEEP);
        DrawRuns(quads, GL_QUADS, false);
        drawCaps();
        glCullFace(GL_FRONT);
        glStencilOp(GL_KEEP, GL_DECR, GL_KEEP);
        DrawRuns(quads, GL_QUADS, false);
        drawCaps();
    }
}

} // namespace

// Gives false when no box can be vouched for, and also when nothing visible has one; the caller
// then leaves the volumes uncut. On false, lo and hi hold no usable box.
bool TGLStencilShadowRender::DrawnBox(TbaseRender& rci, Vec3f& lo, Vec3f& hi)
{
    // What the owner or the projectors draw may be anywhere.
    if (rci.ManualRender || rci.Projectors().Count() > 0)
        return false;
    // An inverted box, so that the first corner replaces both limits.
    lo = {3e38f, 3e38f, 3e38f};
    hi = {-3e38f, -3e38f, -3e38f};
    THierarhcyObject& root = rci.Objects();
    for (int k = 0; k < root.Count(); ++k) {
        TrenderingObject* object = root.getChild(k);
        if (!object->Visible())
            continue;
        const bool hasChildren = object->Children().Count() > 0;
        if (dynamic_cast<TdummyCube*>(object) && !hasChildren)
            continue; // draws nothing of its own
        const Vec3f a = object->getMinPos(), b = object->getMaxPos();
        if (a.x > b.x || a.y > b.y || a.z > b.z)
            continue; // nothing to draw
        // Only direct children of the root are visited, so an object with children of its own may
        // draw beyond the box it tells. A box shrunk to one point is taken as no answer.
        if (hasChildren || (a.x == b.x && a.y == b.y && a.z == b.z))
            return false; // no box told
        const Mat4f& world = object->AbsoluteMatrixAsAddress();
        for (int c = 0; c < 8; ++c) {
            // The bits of c pick the corner: 5 is binary 101 and takes b.x, a.y and b.z. All eight
            // are needed because a rotated box can have its absolute extremes at any of them.
            const Vec3f corner = TransformPoint({c & 1 ? b.x : a.x, c & 2 ? b.y : a.y, c & 4 ? b.z : a.z}, world);
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], corner[i]);
                hi[i] = std::max(hi[i], corner[i]);
            }
        }
    }
    // Fails when no object contributed, as the limits are then still inverted.
    return lo.x <= hi.x;
}

// The place k in the root is also the cache index. When objects change places, an entry meets
// another caster and is rebuilt. Hidden objects and those casting no shadow are skipped, but their
// entries stay for later.
void TGLStencilShadowRender::UpdateVolumes(TGLShadowVolumeLight& wrapper, TbaseRender& rci, std::vector<size_t>& drawn)
{
    TGLLightSource* light = wrapper.LightSource();
    TGLSilhouetteParameters params;
    params.SeenFrom = light->AbsoluteAffinePosition();
    params.LightDirection = light->SpotDirection().Vektor();
    params.Style = ssParallel;
    params.CappingRequired = false;
    THierarhcyObject& root = rci.Objects();
    for (int k = 0; k < root.Count(); ++k) {
        TrenderingObject* object = root.getChild(k);
        if (!object->CastShadow || !object->Visible())
            continue;
        // Has to be set per object before the comparison below, since it is part of the parameters
        // an entry was built for.
        params.LightToObject = object->AbsoluteToLocal(params.SeenFrom);
        const Mat4f& world = object->AbsoluteMatrixAsAddress();
        const std::uint64_t shape = object->ShapeStamp();
        TShadowVolume& volume = wrapper.Volume(size_t(k));
        if (!volume.BuiltFor(object, shape, world, params)) {
            volume.Built = true;
            volume.Caster = object;
            volume.Shape = shape;
            volume.World = world;
            volume.Params = params;
            // May be null. The entry still counts as built, so such a caster is not asked again
            // until something about it changes.
            volume.Silhouette = object->GenerateSilhouette(params);
            wrapper.VolumesChanged();
            if (TGLSilhouette* s = volume.Silhouette.get()) {
                s->Parameters = params;
                // Built in the object's frame, extruded and drawn in the world's.
                Vec3f lo{3e38f, 3e38f, 3e38f}, hi{-3e38f, -3e38f, -3e38f};
                // The order matters: points go to absolute coordinates first, because the
                // extrusion starts from the light's absolute position, and the box is taken before
                // the extrusion adds points at infinity.
                for (Vec4f& v : s->Vertices) {
                    v = v * world;
                    for (int c = 0; c < 3; ++c) {
                        lo[c] = std::min(lo[c], v[c]);
                        hi[c] = std::max(hi[c], v[c]);
                    }
                }
                volume.BoxMin = lo;
                volume.BoxMax = hi;
                ExtrudeVerticesToInfinity(*s, params.SeenFrom);
            }
            // The ends were made for the old silhouette, so they are cut anew after the extrusion.
            wrapper.CutLikeTheOthers(volume);
        }
        // Later steps use the silhouettes of the listed places without a null check; this test is
        // what allows it.
        if (volume.Silhouette && !volume.Silhouette->Indices.empty())
            drawn.push_back(size_t(k));
    }
}

// Runs after the scene is drawn, because the counting compares the volumes with the depth already
// in the buffer. It first prepares and sorts the volumes of all lights, then counts them, then
// darkens, and finally sets the drawing state for what follows.
void TGLStencilShadowRender::ShadowPass(TbaseRender& rci)
{
    TGLStateCache& states = rci.GLStates;
    states.UseTexture = false;
    states.UseLight = false;
    states.UseMaterial = false;
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDisable(GL_TEXTURE_2D);
    // Volumes are tested against the scene's depth but must not change it, or later volumes would
    // be counted against earlier ones.
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);

    // Which volumes each light draws and how they are counted: a volume that cannot
    // reach the view is left out; one that may hold the eye counts by depth-fail.
    struct LightVolumes {
        TGLShadowVolumeLight* wrapper;
        int index;
        // Depth-pass volumes cut short or whole, and depth-fail ones.
        std::vector<size_t> cut, whole, depthFail;
    };
    std::vector<LightVolumes> lights;
    const TViewPort& port = rci.FViewPort;
    const TShadowView view(rci.ViewMatrix * rci.ProjectionMatrix, port.left, port.top, port.width, port.height);
    float bounds[4] = {3e38f, 3e38f, -3e38f, -3e38f};
    bool bounded = true;
    Vec3f drawnMin, drawnMax;
    const bool boxed = DrawnBox(rci, drawnMin, drawnMax);
    for (int i = 0; i < FLights.Count(); ++i) {
        auto* wrapper = dynamic_cast<TGLShadowVolumeLight*>(FLights.GetItems(i));
        if (!wrapper)
            continue;
        TGLLightSource* light = wrapper->LightSource();
        if (!light->Shining() || !light->CastShadow)
            continue;
        std::vector<size_t> drawn;
        // Cutting comes before the update, so that volumes built there are cut at the current box.
        wrapper->CutVolumesAt(boxed ? &drawnMin : nullptr, boxed ? &drawnMax : nullptr);
        UpdateVolumes(*wrapper, rci, drawn);
        wrapper->MarkShadowedWhenChanged(drawn);
        wrapper->UploadWhenChanged();
        LightVolumes& chosen = lights.emplace_back(LightVolumes{wrapper, i, {}, {}, {}});
        const Vec3f lightAt = light->AbsoluteAffinePosition();
        const unsigned eyeInside = wrapper->EyeInnerFaces(view);
        for (size_t k : drawn) {
            const TShadowVolume& v = wrapper->Volumes()[k];
            if (v.Shadowed || view.Outside(*v.Silhouette))
                continue;
            // With Zpass off everything counts by depth-fail, which stays right with the eye in
            // shadow but needs the infinite ends and the caps.
            const bool depthFail = !Zpass || view.MayReachNearPlane(lightAt, v.BoxMin, v.BoxMax);
            (depthFail ? chosen.depthFail : v.CutServes(eyeInside) ? chosen.cut : chosen.whole).push_back(k);
            // One volume without a bound settles it: the rest are not measured, and the pass works
            // on the whole view.
            bounded = bounded && view.Widen(*v.Silhouette, bounds);
        }
    }

    // Stencil work only where some volume can show; a scissor of the caller's stays.
    const bool scissor = bounded && !glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) {
        // Rounded outwards with one pixel to spare and clamped to the viewport: bounds from 10.4
        // to 20.3 give x0 = 10 and x1 = 22, a width of 12.
        const int x0 = std::max(port.left, int(std::floor(bounds[0])));
        const int y0 = std::max(port.top, int(std::floor(bounds[1])));
        const int x1 = std::min(port.left + port.width, int(std::ceil(bounds[2])) + 1);
        const int y1 = std::min(port.top + port.height, int(std::ceil(bounds[3])) + 1);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        glEnable(GL_SCISSOR_TEST);
    }
    glClearStencil(0);
    // The clear obeys the scissor, so it must come after it. Old counts outside the rectangle do
    // no harm, as the darkening quad is clipped by the same scissor. One clear serves all lights,
    // whose counts add up.
    glClear(GL_STENCIL_BUFFER_BIT);
    glDepthFunc(GL_LESS);
    glStencilFunc(GL_ALWAYS, 0, 255);
    glPolygonOffset(1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);

    // Volumes are in absolute coordinates.
    states.SetGLModeViewMatrix(FCurrent);
    for (const LightVolumes& chosen : lights) {
        if (chosen.cut.empty() && chosen.whole.empty() && chosen.depthFail.empty())
            continue;
        // Shown volumes add their colour to the picture, with more red for later places in the
        // list: index 3 gives 0.15. Otherwise colour writes are off and just the stencil changes.
        if (FOptions & svoShowVolumes) {
            glEnable(GL_COLOR_MATERIAL);
            glColor3f(0.05f * float(chosen.index), 0.1f, 0);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_BLEND);
        }
        TGLShadowVolumeLight& wrapper = *chosen.wrapper;
        if (wrapper.Buffered())
            wrapper.BindVolumes();
        CountFaces(VolumeRuns(wrapper, chosen.cut, vpCutQuads), {}, true);
        CountFaces(VolumeRuns(wrapper, chosen.whole, vpQuads), {}, true);
        CountFaces(VolumeRuns(wrapper, chosen.depthFail, vpQuads), VolumeRuns(wrapper, chosen.depthFail, vpCaps), false);
        // The next light may draw from memory, and with a buffer still bound its pointers would be
        // read as offsets.
        if (wrapper.Buffered())
            TShadowVolumeBuffers::Unbind();
    }
    // Flushing has to wait until here, since runs drawn from memory point into the silhouettes.
    // Without the cache every volume is built anew in the next frame.
    if (!(FOptions & svoCacheSilhouettes))
        for (const LightVolumes& chosen : lights)
            chosen.wrapper->FlushSilhouetteCache();

    glDisableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColor4fv(&ShadowColor.x);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_FRONT);
    // From here the counts are read, not changed: a pixel passes when its count is not 0, whether
    // one volume or several cover it.
    glStencilFunc(GL_NOTEQUAL, 0, 255);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // The quad's own depth means nothing, so the stencil test alone decides.
    glDepthFunc(GL_ALWAYS);
    // With the default colour, black at alpha 0.2, a pixel of 0.5 becomes 0.5 * 0.8 = 0.4. It is
    // blended once, however many lights are blocked there.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Maps the unit square to the whole viewport with y running down, so the four corners below
    // cover the view.
    glOrtho(0, 1, 1, 0, -1, 1);
    glColor4fv(&ShadowColor.x);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0, 1);
    glVertex2f(1, 1);
    glVertex2f(1, 0);
    glEnd();
    // Each pop acts on the current matrix mode: projection is still selected here, and model-view
    // is restored after switching back.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
    states.UseTexture = true;
    states.UseLight = true;
    states.UseMaterial = true;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    // Turned off only if this pass turned it on; a caller's scissor stays enabled.
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
}

} // namespace kastro
