/*
 * Wires a renderer, a camera and a light into a scene that works with or without a panel. The
 * renderer's centre object is the camera's target, so panning and the animated swing move both,
 * while zooming changes only the distance between them. When hooked, the scene puts its own resize
 * handler on the panel in place of the old one, which it saves, calls first and later restores.
 * Camera changes are followed by TransformationChanged.
 */
#include "scene/ui/simpleglscene.h"

#include "render/camera.h"
#include "render/renderer.h"
#include "render/renderingobject.h"
#include "render/ui/glpanel12.h"

#include <chrono>
#include <cmath>

namespace kastro {

namespace {

// The steady clock does not jump when the system time is changed, so it suits measuring how long a
// swing has run.
double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TSimpleGlScene::TSimpleGlScene(TGLPanel12* aContext, bool aResize)
    : fRenderer(std::make_unique<TbaseRender>(aContext)),
      fCamera(std::make_unique<TGLCamera>()),
      fLight(std::make_unique<TGLLightSource>())
{
    if (TShadowMakerBase* shadows = fRenderer->StencilShadowMaker())
        shadows->Active = false;
    TdummyCube* centre = fRenderer->Dummy();
    centre->Position().SetAsVector({0, 0, 0, 1});
    centre->TransformationChanged();
    fContext = aContext;
    // Hook itself copies no size; the viewport follows from the panel's next resize on.
    if (aContext && aResize)
        Hook(aContext);

    fCamera->SetCameraStyle(csPerspective);
    fCamera->Position().SetVektor({5, 2, 1});
    fCamera->SetTargetObject(centre);
    fCamera->TransformationChanged();
    fRenderer->Camera = fCamera.get();

    fLight->CastShadow = false;
    fRenderer->AddLight(fLight.get());
    fLight->Position().SetVektor({0, 0, 0});
    fLight->SetAxisVisible(true);
    fLight->SpotDirection().SetZ(-1);
    fLight->SetSpotCutOff(180);
    fLight->SetLightStyle(lsParallel);
    // The light moves with the camera.
    fCamera->AddChild(fLight.get());
}

TSimpleGlScene::~TSimpleGlScene()
{
    // The handler on the panel uses fRenderer, so it has to come off before the renderer is freed.
    Unhook();
    if (fRenderer)
        fRenderer->Camera = nullptr;
    // Light, camera and renderer, in that order: each list that holds the light hears
    // of its end.
    fLight.reset();
    fCamera.reset();
    fRenderer.reset();
}

void TSimpleGlScene::Hook(TGLPanel12* panel)
{
    fHooked = panel;
    fPanelResize = panel->OnResize;
    panel->OnResize = [this](TGLPanel12& p) {
        if (fPanelResize)
            fPanelResize(p);
        fRenderer->FViewPort.width = p.width();
        fRenderer->FViewPort.height = p.height();
    };
}

void TSimpleGlScene::Unhook()
{
    if (!fHooked)
        return;
    // Puts back the handler saved by Hook. The panel must still exist at this point, as fHooked is
    // a bare pointer.
    fHooked->OnResize = fPanelResize;
    fPanelResize = nullptr;
    fHooked = nullptr;
}

void TSimpleGlScene::SetContext(TGLPanel12* value)
{
    // Must come before Hook, even for the same panel. Otherwise Hook would save the scene's own
    // handler as the panel's, and that handler would call itself without end.
    Unhook();
    fContext = value;
    if (!value)
        return;
    Hook(value);
    fRenderer->FViewPort.width = value->width();
    fRenderer->FViewPort.height = value->height();
}

void TSimpleGlScene::Add(TrenderingObject* Value) { fRenderer->Objects().Add(Value); }

void TSimpleGlScene::Remove(TrenderingObject* Value) { fRenderer->Objects().Remove(Value); }

void TSimpleGlScene::SetcentarPos(const Vec3f& aCentar)
{
    TdummyCube* centre = fRenderer->Dummy();
    centre->Position().SetVektor(aCentar);
    centre->TransformationChanged();
}

void TSimpleGlScene::Zoom(float aValue)
{
    // Zero has no reciprocal and is ignored. From distance 5, Zoom(2) gives 10 and Zoom(-2) gives
    // 2.5.
    if (aValue == 0)
        return;
    fCamera->AdjustDistanceToTarget(aValue > 0 ? std::fabs(aValue) : 1 / std::fabs(aValue));
    fCamera->TransformationChanged();
}

void TSimpleGlScene::CameraMove(float ax, float ay)
{
    // The first two rows of the inverse view matrix are the camera's right and up axes in the
    // world.
    const Mat4f inverse = Inverted(fCamera->ViewMatrix);
    const Vec3f right = inverse[0].xyz(), up = inverse[1].xyz();
    const float d = fCamera->DistanceToTarget(), f = fCamera->FocalLength();
    // Scaling by distance over focal length keeps the step in proportion to what the screen shows.
    // With ax = 10, distance 5 and focal length 50 the move is 10 * 0.12 * 5 / 50 = 0.12. Adding
    // the same t to target and camera leaves distance and direction unchanged.
    const Vec3f t = up * (-ay * 0.12f * d / f) + right * (ax * 0.12f * d / f);
    if (TPositonObject* target = fCamera->TargetObject()) {
        target->Position().Add(t);
        target->TransformationChanged();
    }
    fCamera->Position().Add(t);
    fCamera->TransformationChanged();
}

void TSimpleGlScene::AnimateFrom(const Vec3f& ToVector, const Vec3f& FinalUp)
{
    TGLCamera& camera = *fCamera;
    TPositonObject* target = camera.TargetObject();
    const Vec3f p0 = camera.AbsoluteAffinePosition(), u0 = camera.AbsoluteAffineUp();
    const Vec3f d0 = camera.AbsoluteAffineDirection();
    const Vec3f q0 = target ? target->Position().Vektor() : Vec3f{};
    // ToVector should have unit length, or the end distance is scaled by its length. With {0, 0,
    // 1} and distance 5 the camera ends at {0, 0, 5}, looking along -z at a target moved to the
    // origin.
    const Vec3f p1 = ToVector * camera.DistanceToTarget(), u1 = FinalUp, d1 = ToVector * -1, q1{};

    auto place = [&](const Vec3f& p, const Vec3f& u, const Vec3f& d, const Vec3f& q) {
        camera.SetAbsoluteAffinePosition(p);
        // Blended directions are shorter than one: halfway between {1, 0, 0} and {0, 1, 0} the
        // length is about 0.71.
        camera.SetAbsoluteAffineUp(Normalized(u));
        camera.SetAbsoluteAffineDirection(Normalized(d));
        if (target) {
            target->Position().SetVektor(q);
            target->TransformationChanged();
        }
        camera.TransformationChanged();
        RedrawFrame();
    };
    const double start = WallSeconds();
    // Progress follows elapsed time, not a frame count: a frame begun at 0.125 s is drawn at t =
    // 0.25, and slow drawing means fewer frames. The loop holds the caller until the swing is
    // over.
    for (double e = 0; e < 0.5; e = WallSeconds() - start) {
        const float t = float(e / 0.5);
        place(p0 + (p1 - p0) * t, u0 + (u1 - u0) * t, d0 + (d1 - d0) * t, q0 + (q1 - q0) * t);
    }
    // However slow the frames were, the swing ends exactly at the end values.
    place(p1, u1, d1, q1);
}

void TSimpleGlScene::RedrawFrame()
{
    // Without a panel nothing is drawn here; a derived scene can override this to draw its own
    // way.
    if (fContext)
        fContext->ReDraw();
}

} // namespace kastro
