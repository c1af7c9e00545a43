#include "render/stencilshadow.h"

#include "render/connectivity.h"
#include "render/glcontext.h"

namespace kastro {

TGLSilhouette* TGLShadowVolumeLight::CachedSilhouette(size_t index) const
{
    return index < FSilhouettes.size() ? FSilhouettes[index].get() : nullptr;
}

void TGLShadowVolumeLight::StoreSilhouette(size_t index, std::unique_ptr<TGLSilhouette> silhouette)
{
    if (FSilhouettes.size() <= index)
        FSilhouettes.resize(index + 1);
    FSilhouettes[index] = std::move(silhouette);
}

TGLShadowVolumeCasters::~TGLShadowVolumeCasters()
{
    for (const auto& item : items_)
        item->Caster()->RemoveNotification(this);
}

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
    items_.erase(items_.begin() + index);
    obj->RemoveNotification(this);
}

void TGLShadowVolumeCasters::FreeNotify(TCFreeNotification* object)
{
    std::erase_if(items_, [object](const auto& item) {
        return static_cast<TCFreeNotification*>(item->Caster()) == object;
    });
    TCFreeNotification::FreeNotify(object);
}

TGLStencilShadowRender::TGLStencilShadowRender(TFileWorker* aowner) : TShadowMakerBase(aowner) {}

void TGLStencilShadowRender::SetOptions(TGLShadowVolumeOptions value)
{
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
    FCurrent = rci->ViewMatrix;
    ShadowPass(*rci);
}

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
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glDepthFunc(GL_LESS);
    glStencilFunc(GL_ALWAYS, 0, 255);
    glPolygonOffset(1, 1);
    glEnableClientState(GL_VERTEX_ARRAY);

    const TGLExtensionsAndEntryPoints& gl = CurrentGL();
    const bool lockArrays = gl.SupportsCompiledVertexArrays();
    THierarhcyObject& root = rci.Objects();
    for (int i = 0; i < FLights.Count(); ++i) {
        auto* wrapper = dynamic_cast<TGLShadowVolumeLight*>(FLights.GetItems(i));
        if (!wrapper)
            continue;
        TGLLightSource* light = wrapper->LightSource();
        if (!light->Shining() || !light->CastShadow)
            continue;
        if (FOptions & svoShowVolumes) {
            glEnable(GL_COLOR_MATERIAL);
            glColor3f(0.05f * float(i), 0.1f, 0);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_BLEND);
        }
        TGLSilhouetteParameters params;
        params.SeenFrom = light->AbsoluteAffinePosition();
        params.LightDirection = light->SpotDirection().Vektor();
        params.Style = ssParallel;
        params.CappingRequired = false;

        for (int k = 0; k < root.Count(); ++k) {
            TrenderingObject* object = root.getChild(k);
            if (!object->CastShadow || !object->Visible())
                continue;
            params.LightToObject = object->AbsoluteToLocal(params.SeenFrom);
            params.SeenFrom = light->AbsoluteAffinePosition();
            std::unique_ptr<TGLSilhouette> fresh;
            TGLSilhouette* silhouette = wrapper->CachedSilhouette(size_t(k));
            if (!silhouette || !(silhouette->Parameters == params)) {
                fresh = object->GenerateSilhouette(params);
                if (fresh) {
                    fresh->Parameters = params;
                    // Built in the object's frame, extruded and drawn in the world's.
                    const Mat4f& toWorld = object->AbsoluteMatrixAsAddress();
                    for (Vec4f& v : fresh->Vertices)
                        v = v * toWorld;
                    ExtrudeVerticesToInfinity(*fresh, params.SeenFrom);
                }
                silhouette = fresh.get();
            }
            if (!silhouette)
                continue;
            states.SetGLModeViewMatrix(FCurrent);
            glVertexPointer(4, GL_FLOAT, 0, silhouette->Vertices.data());
            // Every quad is drawn twice (four times with caps): transform once.
            if (lockArrays)
                gl.LockArraysEXT(0, GLsizei(silhouette->Vertices.size()));
            const auto quads = GLsizei(silhouette->Indices.size());
            const auto caps = GLsizei(silhouette->CapIndices.size());
            auto drawQuads = [&] { glDrawElements(GL_QUADS, quads, GL_UNSIGNED_INT, silhouette->Indices.data()); };
            auto drawCaps = [&] {
                glEnable(GL_POLYGON_OFFSET_FILL);
                glDrawElements(GL_TRIANGLES, caps, GL_UNSIGNED_INT, silhouette->CapIndices.data());
                glDisable(GL_POLYGON_OFFSET_FILL);
            };
            if (Zpass) {
                glCullFace(GL_FRONT);
                glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                drawQuads();
                glCullFace(GL_BACK);
                glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                drawQuads();
            } else {
                glCullFace(GL_BACK);
                glStencilOp(GL_KEEP, GL_INCR, GL_KEEP);
                drawQuads();
                drawCaps();
                glCullFace(GL_FRONT);
                glStencilOp(GL_KEEP, GL_DECR, GL_KEEP);
                drawQuads();
                drawCaps();
            }
            if (lockArrays)
                gl.UnlockArraysEXT();
            if (fresh && (FOptions & svoCacheSilhouettes))
                wrapper->StoreSilhouette(size_t(k), std::move(fresh));
        }
    }

    glDisableClientState(GL_VERTEX_ARRAY);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColor4fv(&ShadowColor.x);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_FRONT);
    glStencilFunc(GL_NOTEQUAL, 0, 255);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDepthFunc(GL_ALWAYS);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1, 1, 0, -1, 1);
    glColor4fv(&ShadowColor.x);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(0, 1);
    glVertex2f(1, 1);
    glVertex2f(1, 0);
    glEnd();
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
}

} // namespace kastro
