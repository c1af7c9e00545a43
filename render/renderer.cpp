/*
 * Draws a scene through a camera into a panel's viewport, finds the object at a screen position,
 * and converts between screen and world coordinates. Render is the centre: it recomputes the
 * camera's matrices, which the conversions then read, and it has a plain mode for picking. A pick
 * pass sets the pick matrix and GLStates.isPicking, runs Render as often as the selector asks, and
 * collects the hits. Without a camera nothing is drawn and the conversions fall back to simple
 * defaults.
 */
#include "render/renderer.h"

#include "render/glcontext.h"
#include "render/stencilshadow.h"

#include <chrono>
#include <cmath>

namespace kastro {

namespace {

// A steady clock doesn't run backwards, so the difference of two readings can't be negative. The
// unit is nanoseconds, matching kFrequency.
int64_t Counter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
constexpr int64_t kFrequency = 1'000'000'000;

// Balances the panel's activation, also when an exception passes.
class PanelActivation {
public:
    // The panel is used at once, so it must not be null; the methods below test FRenderingContext
    // before creating one of these.
    explicit PanelActivation(IGLPanel* panel) : panel_(panel) { panel_->AktivirajGl(); }
    ~PanelActivation() { panel_->DeAktivirajGl(); }

private:
    IGLPanel* panel_;
};

} // namespace

// Maps the rectangle centred on (x, y), with y counted from the bottom, onto the whole clip range.
// Translation sits in row 3 because vectors multiply from the left. Viewport 800 wide, x = 200,
// width 8: the scale is 100 and the offset 50, so the point's -0.5 becomes 0. An empty rectangle
// gives the identity, meaning the full view.
Mat4f PickMatrix(float x, float y, float width, float height, const TViewPort& viewport)
{
    Mat4f m = Mat4f::Identity();
    if (width <= 0 || height <= 0)
        return m;
    m[0][0] = viewport.width / width;
    m[1][1] = viewport.height / height;
    m[3][0] = (viewport.width - 2 * (x - viewport.left)) / width;
    m[3][1] = (viewport.height - 2 * (y - viewport.top)) / height;
    return m;
}

TbaseRender::TbaseRender(IGLPanel* renderingContext)
    : FRenderingContext(renderingContext),
      FBuffer(std::make_unique<THierarhcyObject>()),
      FLights(std::make_unique<THierarhcyObject>()),
      FProjectors(std::make_unique<THierarhcyObject>())
{
    ShadowMaker = std::make_unique<TGLStencilShadowRender>();
    if (renderingContext)
        FViewPort = {0, 0, renderingContext->PanelWidth(), renderingContext->PanelHeight()};
    // The cube serves as the camera target that ResetCameraTarget restores.
    dummy = new TdummyCube();
    dummy->Position().SetDirectVector({2.5f, 0, 2.5f, 1});
    dummy->TransformationChanged();
    FBuffer->Add(dummy);
}

// The bare variant creates no projectors and no shadow maker, which is why Render, SimpleRender
// and AddLight test for them.
TbaseRender::TbaseRender(IGLPanel* renderingContext, TBare)
    : FBuffer(std::make_unique<THierarhcyObject>()), FLights(std::make_unique<THierarhcyObject>())
{
    SetRenderingContext(renderingContext);
}

std::unique_ptr<TbaseRender> TbaseRender::createRenderer(IGLPanel* renderingContext)
{
    return std::unique_ptr<TbaseRender>(new TbaseRender(renderingContext, TBare{}));
}

// The explicit resets fix the order of teardown whatever the order of the members: scene, lights,
// projectors, then the shadow maker that was handed the lights.
TbaseRender::~TbaseRender()
{
    ManualRender = nullptr;
    Camera = nullptr;
    FBuffer.reset();
    FLights.reset();
    FProjectors.reset();
    ShadowMaker.reset();
}

// The panel's size is copied at this moment, so a later resize doesn't reach FViewPort by itself.
void TbaseRender::SetRenderingContext(IGLPanel* panel)
{
    FRenderingContext = panel;
    FViewPort = panel ? TViewPort{0, 0, panel->PanelWidth(), panel->PanelHeight()} : TViewPort{};
}

// Lights have to come in through here to be known to the shadow maker too; adding one to FLights
// alone would light the scene without registering it there.
void TbaseRender::AddLight(TGLLightSource* light)
{
    FLights->Add(light);
    if (ShadowMaker)
        ShadowMaker->AddLight(light);
}

void TbaseRender::Render()
{
    if (!Camera)
        return;
    tnstart = Counter();
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &GlobalLight.x);
    // The camera's matrices start from identity each frame, so nothing carries over from the
    // previous one before ApplyPerspective and Apply fill them.
    ProjectionMatrix = ViewMatrix = Camera->ProjectionMatrix = Camera->ViewMatrix = Mat4f::Identity();
    Camera->ApplyPerspective({FViewPort.left, FViewPort.top, FViewPort.width, FViewPort.height}, FViewPort.width,
                             FViewPort.height, PPI);
    Camera->Apply();
    GLStates.SetFrontFace(fwClockWise);
    ProjectionMatrix = Camera->ProjectionMatrix;
    // The pick matrix acts after the projection, and on the renderer's copy alone. The camera's
    // own matrix stays free of it, so screen conversions also hold during a pick pass.
    if (GLStates.isPicking)
        ProjectionMatrix = ProjectionMatrix * pickmat;
    // Loaded before the first glMatrixMode call, so modelview must be the current mode on entry;
    // the mode is set back to it after the projection is loaded.
    glLoadMatrixf(Camera->ViewMatrix.data());
    glViewport(FViewPort.left, FViewPort.top, FViewPort.width, FViewPort.height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(ProjectionMatrix.data());
    glMatrixMode(GL_MODELVIEW);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix.data());
    if (OnBeforeRender)
        OnBeforeRender(nullptr);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);

    // Picking identifies objects by drawn colour, so blending, textures and lighting, which would
    // alter it, are off. Lights, projectors and shadows are left out as well.
    if (GLStates.isPicking) {
        GLStates.Disable(stBlend);
        GLStates.UseTexture = false;
        GLStates.DisableAllTexture(GL_TEXTURE_2D);
        GLStates.Disable(stLighting);
        GLStates.UseLight = false;
        glPushMatrix();
        FBuffer->Render(this);
        glPopMatrix();
        if (ManualRender)
            ManualRender(*this);
    } else {
        if (FillingSet & fmUsetex) {
            GLStates.UseTexture = true;
        } else {
            GLStates.UseTexture = false;
            GLStates.DisableAllTexture(GL_TEXTURE_2D);
            // Without textures, colour material makes the lit surfaces follow glColor, starting
            // from light grey.
            glEnable(GL_COLOR_MATERIAL);
            glColor4f(0.8f, 0.8f, 0.8f, 1);
        }
        GLStates.Enable(stLighting);
        GLStates.UseLight = true;
        GLStates.Enable(stBlend);
        glPushMatrix();
        // The fill flag governs the lights and the scene; ManualRender, projectors and shadows run
        // regardless of it.
        if (FillingSet & fmFill) {
            FLights->Render(this);
            FBuffer->Render(this);
        }
        glPopMatrix();
        if (ManualRender)
            ManualRender(*this);
        // Projectors and shadows are drawn after the scene and with lighting switched off.
        GLStates.Disable(stLighting);
        GLStates.UseLight = false;
        if (FProjectors)
            FProjectors->Render(this);
        if (ShadowMaker)
            ShadowMaker->Render(this);
        GLStates.UseTexture = true;
    }
    tnstop = Counter();
    // Two equal readings leave the last rate standing.
    if (tnstop > tnstart)
        telapsed = kFrequency / (tnstop - tnstart);
}

// Runs the shadow maker alone, with textures, lighting and materials flagged off. UseMaterial is
// switched back afterwards, while the other two flags stay false until Render sets them.
void TbaseRender::SimpleRender()
{
    GLStates.UseTexture = false;
    GLStates.DisableAllTexture(GL_TEXTURE_2D);
    GLStates.UseLight = false;
    GLStates.UseMaterial = false;
    if (ShadowMaker)
        ShadowMaker->Render(this);
    GLStates.UseMaterial = true;
}

// ---------------------------------------------------------------- picking

void TbaseRender::SetSimplePick(bool value)
{
    fsimplePick = value;
    if (value && !fsimplePickList) {
        fsimplePickList = std::make_unique<TsimplePickList>();
        fsimplePickList->Offset = 1000;
    }
}

// Outside simple mode the object goes to the selector, which the first pick pass creates; before
// that the call does nothing.
void TbaseRender::AddPickOject(TPickTarget* object)
{
    if (fsimplePick)
        fsimplePickList->AddPickObject(object);
    else if (FSelector)
        FSelector->LoadObject(object);
}

TBasicRenderingObject* TbaseRender::GetHitObject(int value)
{
    return fsimplePick ? dynamic_cast<TBasicRenderingObject*>(fsimplePickList->GetHit(value)) : nullptr;
}

void TbaseRender::ClearSimplePickList()
{
    if (fsimplePick)
        fsimplePickList->Clear();
}

// Null can also mean that the hit is of another type, since the cast then fails. aName tells the
// cases apart, being -1 when the list was empty.
TBasicRenderingObject* TbaseRender::GlGetHit(int x, int y, int& aName)
{
    return dynamic_cast<TBasicRenderingObject*>(GlGetHitTarget(x, y, aName));
}

TPickTarget* TbaseRender::GlGetHitTarget(int x, int y, int& aName)
{
    const int w2 = FViewPort.width / 2, h2 = FViewPort.height / 2;
    // The rectangle is as large as the viewport and centred on the point, so the pick matrix
    // shifts the scene without magnifying it. In an 800 x 600 view, point (100, 50) gives (-300,
    // -250, 500, 350) and is drawn at the centre.
    const auto list = GetPickedObjects({x - w2, y - h2, x + w2, y + h2}, 64);
    if (list->Count() == 0) {
        aName = -1;
        return nullptr;
    }
    aName = list->GetHitName(0);
    return list->GetHit(0);
}

std::unique_ptr<TGLPickList> TbaseRender::GetPickedObjects(const std::array<int, 4>& rect, int objectCountGuess)
{
    auto list = std::make_unique<TGLPickList>(psMinDepth);
    RenderPickPass(rect, *list, objectCountGuess);
    return list;
}

// Leaves the list untouched without a camera or panel. The panel stays active until the method
// returns, so the selector can still use the context when it fills the list.
void TbaseRender::RenderPickPass(const std::array<int, 4>& rect, TGLPickList& list, int objectCountGuess)
{
    if (!Camera || !FRenderingContext)
        return;
    PanelActivation activation(FRenderingContext);
    glClearColor(1, 1, 1, 0);
    // GL clamps the clear depth to 1, the far end of the range.
    glClearDepth(100);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    FRendering = true;
    if (!FSelector)
        FSelector = std::make_unique<TGLSelectColorModeTechnique>();
    const float cx = float((rect[0] + rect[2]) / 2);
    // The rectangle counts y from the top and GL from the bottom: rows 40 to 60 in a view 600 high
    // have their centre at 550.
    const float cy = float(FViewPort.height - (rect[1] + rect[3]) / 2);
    pickmat = PickMatrix(cx, cy, float(std::abs(rect[2] - rect[0])), float(std::abs(rect[3] - rect[1])), FViewPort);
    FSelector->SetHits(-1);
    FSelector->SetObjectCountGuess(objectCountGuess);
    // Samples at object edges would blend two numbers into a third.
    const bool multisample = glIsEnabled(GL_MULTISAMPLE);
    glDisable(GL_MULTISAMPLE);
    GLStates.isPicking = true;
    try {
        // One round may not be enough for the selector, so the whole scene is drawn again until
        // Stop returns true.
        do {
            FSelector->Start();
            FRenderDPI = 96;
            Render();
        } while (!FSelector->Stop());
    } catch (...) {
        // isPicking must not outlive the pass, or the next ordinary frame would be drawn in pick
        // mode. The panel is released by the activation's destructor.
        GLStates.isPicking = false;
        FRendering = false;
        if (multisample)
            glEnable(GL_MULTISAMPLE);
        throw;
    }
    GLStates.isPicking = false;
    if (multisample)
        glEnable(GL_MULTISAMPLE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    FSelector->FillPickingList(list, {FViewPort.left, FViewPort.top, FViewPort.width, FViewPort.height});
    FRendering = false;
}

// ------------------------------------------------------------ coordinates

void TbaseRender::ResetCameraTarget()
{
    if (Camera)
        Camera->SetTargetObject(dummy);
}

// View comes first because vectors multiply from the left. The matrices are those stored in the
// camera by Render.
Mat4f TbaseRender::ViewProjectionMatrix() const
{
    return Camera ? Camera->ViewMatrix * Camera->ProjectionMatrix : Mat4f::Identity();
}

// The result follows GL window coordinates: y grows upwards and z runs from 0 at the near plane to
// 1 at the far one. A clip x / w of 0 in an 800 wide viewport at left 0 gives 400. If w is 0 the
// point comes back unchanged.
Vec3f TbaseRender::WorldToScreen(const Vec3f& point) const
{
    if (!Camera)
        return point;
    const Vec4f c = Vec4f{point.x, point.y, point.z, 1} * ViewProjectionMatrix();
    if (c.w == 0)
        return point;
    return {FViewPort.left + FViewPort.width * (c.x / c.w * 0.5f + 0.5f),
            FViewPort.top + FViewPort.height * (c.y / c.w * 0.5f + 0.5f), c.z / c.w * 0.5f + 0.5f};
}

Vec4f TbaseRender::ScreenPointToWorldHmg(const Vec3f& p) const
{
    if (!Camera || FViewPort.width == 0 || FViewPort.height == 0)
        return {p.x, p.y, p.z, 1};
    // Undoes the viewport mapping of WorldToScreen: x = 200 in a viewport 800 wide at left 0
    // becomes -0.5.
    const Vec4f ndc{(p.x - FViewPort.left) / FViewPort.width * 2 - 1, (p.y - FViewPort.top) / FViewPort.height * 2 - 1,
                    p.z * 2 - 1, 1};
    const Vec4f w = ndc * Inverted(ViewProjectionMatrix());
    if (w.w == 0)
        return {p.x, p.y, p.z, 1};
    return {w.x / w.w, w.y / w.w, w.z / w.w, 1};
}

Vec3f TbaseRender::ScreenPointToWorld(const Vec3f& p) const { return ScreenPointToWorldHmg(p).xyz(); }

// Takes y from the top and flips it, and returns the point on the near plane.
Vec3f TbaseRender::ScreenToWorld(int screenX, int screenY) const
{
    return ScreenPointToWorld({float(screenX), float(FViewPort.height - screenY), 0});
}

// The vector runs from the camera to the point and isn't normalised. Without a camera the input
// comes back as it is.
Vec3f TbaseRender::ScreenPointToVector(const Vec3f& p) const
{
    const Vec3f world = ScreenPointToWorld(p);
    return Camera ? world - Camera->AbsoluteAffinePosition() : world;
}

// Aims at the far plane. y goes through unflipped, so unlike in ScreenToWorld it counts from the
// bottom; w = 0 marks a direction.
Vec4f TbaseRender::ScreenToVector(int x, int y) const
{
    const Vec3f v = ScreenPointToVector({float(x), float(y), 1});
    return {v.x, v.y, v.z, 0};
}

bool TbaseRender::ScreenVectorIntersectWithPlane(const Vec3f& aScreenPoint, const Vec3f& planePoint,
                                                 const Vec3f& planeNormal, Vec4f& intersectPoint) const
{
    if (!Camera)
        return false;
    // The ray runs through the screen point's near and far ends: from the eye in a
    // perspective view, along the view direction in an orthogonal one.
    const Vec3f origin = ScreenPointToWorld({aScreenPoint.x, aScreenPoint.y, 0});
    const Vec3f dir = ScreenPointToWorld({aScreenPoint.x, aScreenPoint.y, 1}) - origin;
    // The normal needn't have unit length, since its length cancels in t. A zero here means the
    // ray is parallel to the plane.
    const float denominator = Dot(dir, planeNormal);
    if (denominator == 0)
        return false;
    // t is 0 at the near plane and 1 at the far one. From z = 10 with dir.z = -20, the plane z = 0
    // is met at t = 0.5. Points beyond the far plane still count, those before the near plane
    // don't.
    const float t = Dot(planePoint - origin, planeNormal) / denominator;
    if (t < 0)
        return false;
    const Vec3f hit = origin + dir * t;
    intersectPoint = {hit.x, hit.y, hit.z, 1};
    return true;
}

bool TbaseRender::ScreenVectorIntersectWithPlaneXY(const Vec3f& aScreenPoint, float z, Vec4f& p) const
{
    const bool hit = ScreenVectorIntersectWithPlane(aScreenPoint, {0, 0, z}, {0, 0, 1}, p);
    // w is cleared on a miss too, while x, y and z then keep the caller's values. The XZ and YZ
    // variants do the same.
    p.w = 0;
    return hit;
}

bool TbaseRender::ScreenVectorIntersectWithPlaneXZ(const Vec3f& aScreenPoint, float y, Vec4f& p) const
{
    const bool hit = ScreenVectorIntersectWithPlane(aScreenPoint, {0, y, 0}, {0, 1, 0}, p);
    p.w = 0;
    return hit;
}

bool TbaseRender::ScreenVectorIntersectWithPlaneYZ(const Vec3f& aScreenPoint, float x, Vec4f& p) const
{
    const bool hit = ScreenVectorIntersectWithPlane(aScreenPoint, {x, 0, 0}, {1, 0, 0}, p);
    p.w = 0;
    return hit;
}

// Reads what the last drawing left in the depth buffer, so it has to follow a rendered frame.
// Without a camera or panel the result is 0, the same as a reading at the near plane.
float TbaseRender::GetPixelDepth(int x, int y)
{
    if (!Camera || !FRenderingContext)
        return 0;
    PanelActivation activation(FRenderingContext);
    float depth = 0;
    glReadPixels(x, FViewPort.height - y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

Vec3f TbaseRender::PixelRayToWorld(int x, int y)
{
    if (!Camera)
        return {};
    const float dov = Camera->CameraStyle() == csOrtho2D ? 2 : Camera->DepthOfView();
    const float np = Camera->NearPlane();
    const float fp = np + dov;
    const float z = GetPixelDepth(x, y);
    // Depth values aren't linear in a perspective view; this turns one back into a distance along
    // the view axis. With np = 1 and dov = 99, z = 0 gives 1, z = 0.5 about 1.98 and z = 1 gives
    // 100.
    const float dst = fp * np / (fp - z * dov);
    const Vec3f v = Normalized(ScreenPointToVector({float(x), float(FViewPort.height - y), 0}));
    const Vec3f c = ScreenPointToVector({FViewPort.width / 2.0f, FViewPort.height / 2.0f, 0});
    return Camera->AbsoluteAffinePosition() + v * (dst / Dot(c, v));
}

} // namespace kastro
