/*
 * Gives scene objects their drawing, copying and teardown. Drawing an object fires its callback,
 * rebuilds a stale matrix, loads object times view into the state cache and then draws the axes,
 * and subclasses add their geometry on top of that state. An ordered root owns its entries and
 * forwards each draw to them, while the anchor walks its position children. A light loads the view
 * matrix alone and writes its settings into one OpenGL light, for the geometry drawn after it.
 */
#include "render/renderingobject.h"

#include "render/connectivity.h"
#include "render/renderer.h"

#include <cmath>

namespace kastro {

// Xors each byte in and multiplies, with unsigned wrap-around, so the order of the bytes counts
// too. Chain calls by passing the last result as stamp; a size of 0 returns it unchanged.
std::uint64_t MixShapeStamp(std::uint64_t stamp, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        stamp = (stamp ^ bytes[i]) * 1099511628211ull;
    return stamp;
}

TBasicRenderingObject::TBasicRenderingObject(TFileWorker* aowner) : TPositonObject(aowner) {}

bool TBasicRenderingObject::IntersectRay(const Vec4f&, const Vec4f&, Vec4f&, TBasicRenderingObject* invoker)
{
    return invoker != this;
}

bool TBasicRenderingObject::RayHit(const Vec4f& origin, const Vec4f& dir, Vec4f& coord, TBasicRenderingObject* invoker)
{
    return Fpickable && Visible() && IntersectRay(origin, dir, coord, invoker);
}

void TBasicRenderingObject::Render(TbaseRender* rci)
{
    // The callback comes first so that a move it makes can be picked up by the rebuild below in
    // the same frame.
    if (OnBeforeRender)
        OnBeforeRender(this);
    if (Changes() & ocTransformation)
        RebuildMatrix();
    if (!rci)
        return;
    rci->GLStates.SetGLModeViewMatrix(AbsoluteMatrixAsAddress() * rci->ViewMatrix);
    DrawAxis(rci);
}

void TBasicRenderingObject::DrawAxis(TbaseRender* rci)
{
    TGLStateCache& states = rci->GLStates;
    // Axis colours must not reach a pick pass, where a colour identifies an object.
    if (states.isPicking || !fAxisVisible)
        return;
    states.DisableAllTexture(GL_TEXTURE_2D);
    glLineWidth(1);
    const float length = AxisLength == alInfinite ? 100 : AxisLength == alMedium ? 1 : 0.2f;
    const float start = AxisFull ? -length : 0;
    // The lines need plain vertex colours, so both flags are saved and put back, and GL_LIGHTING
    // returns only if it was in use.
    const bool light = states.UseLight, texture = states.UseTexture;
    glDisable(GL_LIGHTING);
    states.UseLight = states.UseTexture = false;
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_LINES);
    glColor4f(0.2627f, 0.5490f, 0.7922f, 1);
    glVertex3f(0, 0, start);
    glVertex3f(0, 0, length);
    glColor4f(0.2314f, 0.7216f, 0.4706f, 1);
    glVertex3f(0, start, 0);
    glVertex3f(0, length, 0);
    glColor4f(0.9294f, 0.1098f, 0.1412f, 1);
    glVertex3f(start, 0, 0);
    glVertex3f(length, 0, 0);
    glEnd();
    states.UseLight = light;
    if (light)
        glEnable(GL_LIGHTING);
    states.UseTexture = texture;
}

std::unique_ptr<TGLSilhouette> TBasicRenderingObject::GenerateSilhouette(const TGLSilhouetteParameters& parameters)
{
    // Objects without a shape of their own cast the shadow of a sphere of radius 10.
    return MakeDiscSilhouette(parameters, 10);
}

void TBasicRenderingObject::Kopiraj(const TFileWorker& asource)
{
    TPositonObject::Kopiraj(asource);
    // A source of another kind supplies only the base part. The callbacks and the mouse-over state
    // are not copied.
    if (const auto* source = dynamic_cast<const TBasicRenderingObject*>(&asource)) {
        Fpickable = source->Fpickable;
        CastShadow = source->CastShadow;
        RecieveShadow = source->RecieveShadow;
        RenderChildren = source->RenderChildren;
        fAxisVisible = source->fAxisVisible;
        AxisFull = source->AxisFull;
        AxisLength = source->AxisLength;
        Tag = source->Tag;
    }
}

// ------------------------------------------------------------ THierarhcyObject

THierarhcyObject::~THierarhcyObject()
{
    // A child leaves the list and loses its notification before it is deleted, so its destructor
    // does not call back into this one. The end is looked up afresh each round because deleting
    // one child may take others off the list.
    while (!Fchilddren.empty()) {
        TrenderingObject* child = Fchilddren.back();
        Fchilddren.pop_back();
        child->RemoveNotification(this);
        delete child;
    }
}

void THierarhcyObject::Add(TrenderingObject* Value)
{
    // Value must be non-null and not yet listed: nothing here checks it, and the destructor
    // deletes entry by entry.
    Fchilddren.push_back(Value);
    Value->AddNotification(this);
}

void THierarhcyObject::Remove(TrenderingObject* Value)
{
    std::erase(Fchilddren, Value);
    Value->RemoveNotification(this);
}

void THierarhcyObject::FreeNotify(TCFreeNotification* object)
{
    // The object is half destroyed: compare addresses only.
    std::erase_if(Fchilddren, [object](TrenderingObject* c) { return static_cast<TCFreeNotification*>(c) == object; });
    TrenderingObject::FreeNotify(object);
}

void THierarhcyObject::Render(TbaseRender* rci)
{
    // The size is read again each round, so an object that a callback adds during drawing is still
    // drawn, and indexing survives a regrown vector.
    for (size_t i = 0; i < Fchilddren.size(); ++i)
        Fchilddren[i]->Render(rci);
}

void THierarhcyObject::RenderLine(TbaseRender* rci)
{
    for (size_t i = 0; i < Fchilddren.size(); ++i)
        Fchilddren[i]->RenderLine(rci);
}

// ------------------------------------------------------------------ TdummyCube

TdummyCube::TdummyCube(TFileWorker* aowner) : TrenderingObject(aowner)
{
    Fpickable = false;
    CastShadow = false;
    RecieveShadow = false;
    Position().SetDirectVector({0, 0, 0, 1});
    Scale().SetDirectVector({1, 1, 1, 1});
}

void TdummyCube::Render(TbaseRender* rci)
{
    TrenderingObject::Render(rci);
    if (!RenderChildren)
        return;
    for (size_t i = 0; i < Children().Count(); ++i)
        if (auto* child = dynamic_cast<TrenderingObject*>(getChild(i)))
            child->Render(rci);
}

// -------------------------------------------------------------- TGLLightSource

TGLLightSource::TGLLightSource(TFileWorker* aowner)
    : TGlLightBase(aowner),
      FSpotDirection(std::make_unique<TXYZObject>(Vec4f{0, 0, -1, 0})),
      FAmbient(std::make_unique<TCOColor>(Vec4f{1, 1, 1, 1})),
      FDiffuse(std::make_unique<TCOColor>(Vec4f{1, 1, 1, 1})),
      FSpecular(std::make_unique<TCOColor>(Vec4f{1, 1, 1, 1}))
{
}

void TGLLightSource::SetSpotCutOff(float v)
{
    // 180 is OpenGL's value for no cone. 120, for example, is dropped and the old angle stays.
    if ((v >= 0 && v <= 90) || v == 180)
        SetValue(FSpotCutOff, v);
}

bool TGLLightSource::Attenuated() const
{
    // Parallel light has no distance to fade over. The default factors (0.5, 0, 0) count as
    // attenuated for a spot light; (1, 0, 0) do not.
    return FLightStyle != lsParallel
        && (FConstAttenuation != 1 || FLinearAttenuation != 0 || FQuadraticAttenuation != 0);
}

void TGLLightSource::Render(TbaseRender* rci)
{
    const GLenum light = GL_LIGHT0 + LightID;
    if (!FShining && !Visible()) {
        glDisable(light);
        return;
    }
    if (Changes() & ocTransformation)
        RebuildMatrix();
    // OpenGL transforms a light's position and direction by the matrix current at the glLightfv
    // call. The position is already absolute, so only the view may be loaded.
    rci->GLStates.SetGLModeViewMatrix(rci->ViewMatrix);
    glEnable(GL_LIGHTING);
    glEnable(light);
    Vec4f position = AbsolutePosition();
    // With w = 0 OpenGL takes x, y, z as the direction towards the light, with w = 1 as its place.
    position.w = FLightStyle == lsParallel ? 0 : 1;
    glLightfv(light, GL_POSITION, &position.x);
    if (FSpotCutOff != 180 && FLightStyle != lsOmni)
        glLightfv(light, GL_SPOT_DIRECTION, &FSpotDirection->DirectVector().x);
    glLightfv(light, GL_AMBIENT, &FAmbient->Color().x);
    glLightfv(light, GL_DIFFUSE, &FDiffuse->Color().x);
    glLightfv(light, GL_SPECULAR, &FSpecular->Color().x);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, fSeparateSpecularCcolor ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    // Omni forces 180 without touching the stored angle, which applies again when the style
    // changes back.
    glLightf(light, GL_SPOT_CUTOFF, FLightStyle == lsOmni ? 180 : FSpotCutOff);
    glLightf(light, GL_SPOT_EXPONENT, FSpotExponent);
    glLightf(light, GL_CONSTANT_ATTENUATION, FConstAttenuation);
    glLightf(light, GL_LINEAR_ATTENUATION, FLinearAttenuation);
    glLightf(light, GL_QUADRATIC_ATTENUATION, FQuadraticAttenuation);
}

void TGLLightSource::Kopiraj(const TFileWorker& asource)
{
    TGlLightBase::Kopiraj(asource);
    if (const auto* s = dynamic_cast<const TGLLightSource*>(&asource)) {
        // Values are copied into this light's own objects. LightID is left out, so the copy keeps
        // its own OpenGL light.
        FSpotDirection->SetDirectVector(s->FSpotDirection->DirectVector());
        FSpotExponent = s->FSpotExponent;
        FSpotCutOff = s->FSpotCutOff;
        FConstAttenuation = s->FConstAttenuation;
        FLinearAttenuation = s->FLinearAttenuation;
        FQuadraticAttenuation = s->FQuadraticAttenuation;
        FShining = s->FShining;
        FAmbient->SetDirectColor(s->FAmbient->Color());
        FDiffuse->SetDirectColor(s->FDiffuse->Color());
        FSpecular->SetDirectColor(s->FSpecular->Color());
        FLightStyle = s->FLightStyle;
        fSeparateSpecularCcolor = s->fSeparateSpecularCcolor;
    }
}

} // namespace kastro
