/*
 * Keeps one renderer camera in step with several named views. Each TViewSetup holds private copies
 * of a camera and a carried object; RememberCamera pulls the shared state into them and the
 * parameterless SetCamera pushes it back. TViewSetupList does both in that order whenever the
 * active index changes. Fitting to a box writes both cameras, panning and zoom restoring touch the
 * shared one only, and the animation runs the shared camera between two private ones.
 */
#include "scene/camerasetups.h"

#include "foundation/nametables.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace kastro {

namespace {

// One row of kOrthoSetups, which InitViewType indexes directly with the view type, so the rows
// must follow the order of TViewType. The plane is the index of the axis the view looks along: 0
// for x, 1 for y, 2 for z.
struct TTypeSetup {
    Vec4f up, direction;
    Vec3f position;
    std::uint8_t plane;
};

// Up, direction, position and plane of the orthographic types.
constexpr TTypeSetup kOrthoSetups[] = {
    {{0, 0, -1, 0}, {0, -1, 0, 0}, {0, 50, 0}, 1},  // vtTlocrt
    {{0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 50}, 2},   // vtNacrt
    {{0, 1, 0, 0}, {-1, 0, 0, 0}, {50, 0, 0}, 0},   // vtBokocrt
    {{0, 0, -1, 0}, {0, 1, 0, 0}, {0, -50, 0}, 1},  // vtBottom
    {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -50}, 2},   // vtBack
    {{0, 1, 0, 0}, {1, 0, 0, 0}, {-50, 0, 0}, 0},   // vtLeft
    {{0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 50}, 2},   // vtCustom
};

// Relies on vt3D and vt3DCustom being the last values of TViewType; a new orthographic type has to
// go before them and needs its own row in kOrthoSetups.
bool IsOrthographic(TViewType type) { return type < vt3D; }

Vec4f Lerp(const Vec4f& a, const Vec4f& b, float t) { return a + (b - a) * t; }

// A blend of two unit vectors is shorter than one: halfway between perpendicular ones it has
// length 0.71. The w component passes through unchanged.
Vec4f NormalisedDirection(const Vec4f& v)
{
    const Vec3f n = Normalized(v.xyz());
    return {n.x, n.y, n.z, v.w};
}

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The plane through p whose normal points along n, as (n, -n.p).
std::array<double, 4> PlaneThrough(const Vec3f& p, const Vec3f& direction)
{
    const Vec3f n = Normalized(direction);
    return {n.x, n.y, n.z, -(double(n.x) * p.x + double(n.y) * p.y + double(n.z) * p.z)};
}

} // namespace

TViewSetup::TViewSetup(TViewType aViewType, std::string aName)
    : fInternalCamera(std::make_unique<TGLCamera>()), fInternalPositonObject(std::make_unique<TPositonObject>())
{
    // Needs both private objects, which the initialiser list has already made. No shared object is
    // attached yet, so nothing outside the view changes.
    SetViewType(aViewType);
    fScale = 1;
    Name = std::move(aName);
}

TViewSetup::~TViewSetup() = default;

void TViewSetup::SetViewType(TViewType value)
{
    fViewType = value;
    InitViewType();
}

void TViewSetup::InitViewType()
{
    TGLCamera& camera = *fInternalCamera;
    // An orthographic view gets its whole preset back, while a perspective view gets only its
    // style and plane and keeps its position, direction and scale.
    if (IsOrthographic(fViewType)) {
        const TTypeSetup& s = kOrthoSetups[fViewType];
        camera.SetCameraStyle(csOrthogonal);
        camera.Up().SetAsVector(s.up);
        camera.Direction().SetAsVector(s.direction);
        camera.Position().SetVektor(s.position);
        camera.SetSceneScale(fInitialScale);
        camera.SetFocalLength(fInitialFocalLength);
        fXZYPlane = s.plane;
    } else {
        camera.SetCameraStyle(csPerspective);
        fXZYPlane = 2;
    }
    camera.TransformationChanged();
    fInternalPositonObject->Position().SetVektor({0, 0, 0});
    CopyInternalToCarried();
}

void TViewSetup::CopyInternalToCarried()
{
    if (!fPositonObject)
        return;
    fPositonObject->Assign(*fInternalPositonObject);
    fPositonObject->TransformationChanged();
}

void TViewSetup::SetCamera(TGLCamera* c)
{
    fCamera = c;
    if (!c)
        return;
    // A perspective view adopts the whole shared camera. An orthographic one keeps its own style,
    // up, direction and scale, but the shared position replaces the preset 50 m until SetCentar
    // places it again.
    if (fViewType == vt3D || fViewType == vt3DCustom) {
        RememberCamera();
        return;
    }
    fInternalCamera->Position().SetAsVector(c->Position().AsVector());
    fInternalCamera->SetTargetObject(c->TargetObject());
    fInternalCamera->TransformationChanged();
}

void TViewSetup::RememberCamera()
{
    if (fCamera) {
        fInternalCamera->Assign(*fCamera);
        fInternalCamera->TransformationChanged();
    }
    if (fPositonObject) {
        fInternalPositonObject->Assign(*fPositonObject);
        fInternalPositonObject->TransformationChanged();
    }
}

// Overwrites the shared camera completely, so the view that used it before must have called
// RememberCamera first.
void TViewSetup::SetCamera()
{
    if (fCamera) {
        fCamera->Assign(*fInternalCamera);
        fCamera->TransformationChanged();
    }
    CopyInternalToCarried();
}

void TViewSetup::SetPositonObject(TPositonObject* value)
{
    fPositonObject = value;
    // Null detaches the carried object but leaves the private copy with its last state.
    if (value) {
        fInternalPositonObject->Assign(*value);
        fInternalPositonObject->TransformationChanged();
    }
}

void TViewSetup::SetCentar(const Vec3f& fmin, const Vec3f& Fmax, bool reinitialize)
{
    if (reinitialize)
        InitViewType();
    if (!fCamera)
        return;
    const Vec3f b = Fmax - fmin;
    const TCameraViewport& viewport = fCamera->Viewport();
    // A viewport without height or a box without extent gives no scale: the view
    // keeps the one it has.
    const float a = viewport.height > 0 ? float(viewport.width) / float(viewport.height) : 0;
    const Vec3f c = fmin + b * 0.5f;
    // A 4 m extent in a viewport of 1600 by 800 has aspect 2 and gives 0.05 / 4 / 2 = 0.00625.
    auto fitted = [&](float extent) { return a > 0 && extent > 0 ? 0.05f / extent / a : fScale; };
    Vec3f v{};
    float s = fScale;
    switch (fViewType) {
    case vtTlocrt:
    case vtBottom:
        v = {c.x, fViewType == vtTlocrt ? 50.0f : -50.0f, c.z};
        s = fitted(std::max(b.x, b.z));
        break;
    case vtNacrt:
    case vtBack:
        v = {c.x, c.y, fViewType == vtNacrt ? 50.0f : -50.0f};
        s = fitted(std::max(b.x, b.y));
        break;
    case vtBokocrt:
    case vtLeft:
        v = {fViewType == vtBokocrt ? 50.0f : -50.0f, c.y, c.z};
        s = fitted(std::max(b.y, b.z));
        break;
    // The custom view is centred on Customcenter in x and z but on the box in height.
    case vtCustom:
        v = {Customcenter.x, c.y, Customcenter.z};
        s = fitted(std::max({b.x, b.y, b.z}));
        break;
    case vt3D:
    case vt3DCustom: {
        fCamera->SetSceneScale(1);
        const float fw = fCamera->GetFieldOfView(float(viewport.width));
        const float fh = fCamera->GetFieldOfView(float(viewport.height));
        const float extent = std::max(b.x, b.y);
        // The smaller field of view decides, so the box fits in both directions. With an extent of
        // 2 m and a smaller angle of 90 degrees, the half angle is 45, its tangent 1 and the
        // distance 2 * 4.5 = 9 m.
        const float half = DegToRad(std::min(fw, fh) / 2);
        // Without extent or field of view the camera would sit on its target: it stays.
        v = extent > 0 && std::tan(half) > 0 ? Vec3f{0, 0, extent * 4.5f / std::tan(half)}
                                             : fCamera->Position().Vektor();
        if (TPositonObject* target = fCamera->TargetObject())
            target->Position().SetVektor({0, 0, 0});
        s = 1;
        break;
    }
    }
    fScale = s;
    // Gives the six plain views one common scale. For a box of 4 by 2 by 3 m the side view would
    // otherwise fit 3 m and the plan 4 m; here both fit 4 m. The custom view already uses the
    // largest extent.
    if (fViewType <= vtLeft && KeepProportions)
        fScale = fitted(std::max({b.x, b.y, b.z}));
    // The private camera is written too, or the next SetCamera() would bring back the old
    // placement.
    for (TGLCamera* camera : {fInternalCamera.get(), fCamera}) {
        camera->Position().SetVektor(v);
        camera->SetSceneScale(fScale);
        camera->TransformationChanged();
    }
}

void TViewSetup::ResetLastZoom()
{
    // A LastZoom still at its zero defaults counts as nothing stored and leaves the camera alone.
    if (!fCamera || !IsOrthographic(fViewType) || LastZoom.fScale <= 0 || Length(LastZoom.fCameraPos) <= 0.1f)
        return;
    fCamera->SetSceneScale(LastZoom.fScale);
    fCamera->Position().SetVektor(LastZoom.fCameraPos);
    fCamera->TransformationChanged();
}

void TViewSetup::CameraMove(const Vec3f& aoffset)
{
    if (!fCamera)
        return;
    fCamera->Position().Add(aoffset);
    fCamera->TransformationChanged();
}

void TViewSetup::CameraMove(float ax, float ay)
{
    if (!fCamera)
        return;
    // Positive ax moves towards the camera's left, positive ay along its up vector, so the pan
    // follows the screen and not the scene axes.
    const Vec3f offset = fCamera->Up().Vektor() * ay + fCamera->LeftVector().xyz() * ax;
    CameraMove(offset);
}

void TViewSetup::SetClipPlanes(const Vec3f& fLeft, const Vec3f& fRight)
{
    // Coinciding points give no direction for a plane normal.
    if (Length(fRight - fLeft) <= 0) {
        FuseClipPlanes = false;
        return;
    }
    // The normals point at each other, and OpenGL keeps points whose plane value is not negative.
    // With the points at x = 1 and x = 3 the planes are (1, 0, 0, -1) and (-1, 0, 0, 3): x = 2
    // gives 1 and 1 and stays, x = 4 gives -1 on the second and is cut.
    fClipLeft = PlaneThrough(fLeft, fRight - fLeft);
    fClipRight = PlaneThrough(fRight, fLeft - fRight);
    FuseClipPlanes = true;
}

void TViewSetup::ApplyClipPlanes() const
{
    if (!FuseClipPlanes)
        return;
    // OpenGL transforms the plane by the model-view matrix current at this call, so the view
    // transform must already be loaded.
    glClipPlane(GL_CLIP_PLANE0, fClipLeft.data());
    glClipPlane(GL_CLIP_PLANE1, fClipRight.data());
    glEnable(GL_CLIP_PLANE0);
    glEnable(GL_CLIP_PLANE1);
}

void TViewSetup::UnApplyClipPlanes() const
{
    // Does not look at FuseClipPlanes, so planes enabled before the flag was cleared are switched
    // off as well.
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_CLIP_PLANE1);
}

void TViewSetup::AnimateFrom(TViewSetup* fromSetup, const TRenderProc& RenderProc)
{
    if (!RenderProc || !fromSetup || fromSetup == this || !fCamera)
        return;
    // Both ends come from the private cameras, so fromSetup must have remembered its camera before
    // the swing starts.
    TGLCamera& from = *fromSetup->fInternalCamera;
    TGLCamera& to = *fInternalCamera;
    const Vec4f P0 = from.AbsolutePosition(), P1 = to.AbsolutePosition();
    const Vec4f U0 = from.AbsoluteUp(), U1 = to.AbsoluteUp();
    const Vec4f D0 = from.AbsoluteDirection(), D1 = to.AbsoluteDirection();
    float S0 = from.SceneScale();
    // A perspective view starts at the scale its distance gives, unless its camera
    // sits on its target.
    if (fromSetup->fViewType == vt3D && from.DistanceToTarget() > 0)
        S0 = 0.05f / from.DistanceToTarget();
    const float S1 = to.SceneScale();
    const Vec4f Q0 = fromSetup->fInternalPositonObject->Position().AsVector();
    const Vec4f Q1 = fInternalPositonObject->Position().AsVector();
    TGLCamera& camera = *fCamera;
    TPositonObject* pivot = fPositonObject ? fPositonObject : camera.TargetObject();

    auto place = [&](const Vec4f& p, const Vec4f& up, const Vec4f& d, const Vec4f& q, float s) {
        camera.SetAbsolutePosition(p);
        camera.SetAbsoluteUp(NormalisedDirection(up));
        // With a target object set, the direction is not written; only position, up vector and the
        // pivot are moved.
        if (!camera.TargetObject())
            camera.SetAbsoluteDirection(NormalisedDirection(d));
        if (pivot) {
            pivot->Position().SetAsVector(q);
            pivot->TransformationChanged();
        }
        camera.SetSceneScale(s);
        camera.TransformationChanged();
        RenderProc(*this);
    };

    const double start = WallSeconds();
    // Progress follows the clock, not a frame count: if each render takes 0.2 s, t runs 0, 0.4,
    // 0.8 and the loop ends.
    for (double e = 0; e < 0.5; e = WallSeconds() - start) {
        const float t = float(e / 0.5);
        place(Lerp(P0, P1, t), Lerp(U0, U1, t), Lerp(D0, D1, t), Lerp(Q0, Q1, t), S0 + (S1 - S0) * t);
    }
    // The loop stops short of t = 1, so this step puts the camera exactly on its end state.
    place(P1, U1, D1, Q1, S1);
}

// These accessors work on the private camera; the shared one shows a change only after
// SetCamera().
Vec4f TViewSetup::Up() const { return fInternalCamera->Up().AsVector(); }
void TViewSetup::SetUp(const Vec4f& v) { fInternalCamera->Up().SetAsVector(v); }
Vec4f TViewSetup::Direction() const { return fInternalCamera->Direction().AsVector(); }
void TViewSetup::SetDirection(const Vec4f& v) { fInternalCamera->Direction().SetAsVector(v); }
Vec4f TViewSetup::Position() const { return fInternalCamera->Position().AsVector(); }
void TViewSetup::SetPosition(const Vec4f& v) { fInternalCamera->Position().SetAsVector(v); }

TViewSetupList::~TViewSetupList() { Clear(); }

void TViewSetupList::Clear()
{
    while (!flist.empty())
        flist.pop_back();
    fitemindex = -1;
}

// The setup must come from new and be added once, since its entry deletes it.
void TViewSetupList::Add(TViewSetup* setup) { flist.emplace_back(setup); }

void TViewSetupList::Remove(TViewSetup* setup)
{
    const int index = IndexOf(setup);
    if (index < 0)
        return;
    const int previous = fitemindex;
    // The removed view's camera is not stored into the view that takes its place.
    if (index == fitemindex)
        fitemindex = -1;
    else if (index < fitemindex)
        --fitemindex;
    flist.erase(flist.begin() + index);
    SetItemIndex(previous - 1);
}

int TViewSetupList::IndexOf(const TViewSetup* setup) const
{
    for (int i = 0; i < Count(); ++i)
        if (flist[std::size_t(i)].get() == setup)
            return i;
    return -1;
}

void TViewSetupList::SetItemIndex(int i)
{
    // Storing has to come before the new view overwrites the shared camera. Choosing the active
    // index again stores and reapplies the same view, and OnChange still fires.
    if (Valid(fitemindex))
        ViewSetup(fitemindex)->RememberCamera();
    fitemindex = i;
    if (Valid(i))
        ViewSetup(i)->SetCamera();
    if (OnChange)
        OnChange(*this);
}

TViewSetup* TViewSetupList::ActiveView() const { return Valid(fitemindex) ? ViewSetup(fitemindex) : nullptr; }

void TViewSetupList::MakeBasicVieWs(TGLCamera* camera)
{
    auto add = [&](TViewType type, const std::string& name) {
        auto* setup = new TViewSetup(type, name);
        Add(setup);
        setup->SetCamera(camera);
    };
    add(vt3D, "3D");
    for (TViewType type : {vtTlocrt, vtNacrt, vtBokocrt})
        add(type, ViewNames[type]);
    // Index 0 is the "3D" view only if the list was empty before.
    SetItemIndex(0);
}

} // namespace kastro
