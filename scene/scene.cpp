#include "scene/scene.h"

#include "foundation/activewall.h"
#include "foundation/settings.h"
#include "render/camera.h"
#include "render/glentrypoints.h"
#include "render/glcontext.h"
#include "render/glhandles.h"
#include "render/meshobjects.h"
#include "render/stencilshadow.h"
#include "scene/axisarrows.h"
#include "scene/dragobject.h"
#include "scene/roomplanes.h"

#include <cmath>
#include <limits>

namespace kastro {

int PickedAxisCode = 0;
TViewPoint MouseDownPos, LastMousePos;
int MouseMode = MouseMovesObjects;

namespace {

// Arrows are caught within this many pixels of their line.
constexpr float kArrowPickPixels = 6;
// Pick code reported for an element.
constexpr int kElementPickCode = 1;

// A parallel head light in the grey levels the settings keep for the editor light.
std::unique_ptr<TGLLightSource> MakeHeadLight()
{
    auto light = std::make_unique<TGLLightSource>();
    light->SetSpotCutOff(180);
    light->SetLightStyle(lsParallel);
    if (WConfig) {
        const auto grey = [](int level) {
            const float v = float(level) / 255;
            return Vec4f{v, v, v, 1};
        };
        light->SetSeparateSpecularCcolor(WConfig->EditorSeparateSpecular);
        light->Ambient().SetDirectColor(grey(WConfig->EditorAmbient));
        light->Diffuse().SetDirectColor(grey(WConfig->EditorDiffuse));
        light->Specular().SetDirectColor(grey(WConfig->EditorSpecular));
    }
    return light;
}

std::unique_ptr<TSunPosition> MakeSun()
{
    auto sun = std::make_unique<TSunPosition>();
    sun->SetXkut(20);
    sun->SetYkut(-20);
    return sun;
}

} // namespace

TscenaGL::TscenaGL(TMessageManager& messages)
    : Soba(this, messages), fLight(MakeHeadLight()), SunPosition(MakeSun())
{
}

TscenaGL::TscenaGL(TMessageManager& messages, ISceneSurface* surface, int width, int height)
    : Soba(this, messages), SceneBusy(true), fLight(MakeHeadLight()), SunPosition(MakeSun()), surface_(surface)
{
    renderer_ = std::make_unique<TbaseRender>(surface);
    glCamera_ = std::make_unique<TGLCamera>();
    target_ = std::make_unique<TdummyCube>();
    glCamera_->SetTargetObject(target_.get());
    glCamera_->SetFocalLength(50);
    renderer_->Camera = glCamera_.get();
    renderer_->FillingSet = fmUsetex | fmFill;
    renderer_->ManualRender = [this](TbaseRender& r) { DrawExtras(r); };
    for (int i = 0; i < int(planes_.size()); ++i) {
        auto plane = std::make_unique<TrenderingObject>();
        plane->Tag = kFirstWallCode + i;
        plane->OnGlSelect = [this, code = plane->Tag](TFileWorker*) {
            ActiveWall = code;
            chosenWall_ = code;
        };
        planes_[i] = std::move(plane);
    }
    SetArea(width, height);
}

TscenaGL::~TscenaGL()
{
    if (renderer_) {
        renderer_->ManualRender = nullptr;
        renderer_->Camera = nullptr;
    }
}

void TscenaGL::ContextReady()
{
    SceneBusy = false;
}

void TscenaGL::Activate()
{
    if (surface_)
        surface_->AktivirajGl();
}

void TscenaGL::DeActivate()
{
    if (surface_)
        surface_->DeAktivirajGl();
}

void TscenaGL::SetArea(int width, int height)
{
    if (renderer_)
        renderer_->FViewPort = {0, 0, width, height};
}

int TscenaGL::Width() const { return renderer_ ? renderer_->FViewPort.width : 0; }
int TscenaGL::Height() const { return renderer_ ? renderer_->FViewPort.height : 0; }

TBasicRenderingObject* TscenaGL::RoomPlane(int code) const
{
    const int i = code - kFirstWallCode;
    return i >= 0 && i < int(planes_.size()) ? planes_[i].get() : nullptr;
}

void TscenaGL::PlaceCamera()
{
    const Vec3f centre{Soba.Fduzina / 2, 0, Soba.FWidth / 2};
    glCamera_->Position().SetVektor(Camera.Eye(centre));
    target_->Position().SetVektor(Camera.Target(centre));
    glCamera_->Up().SetDirectVector({0, 1, 0, 0});
    glCamera_->TransformationChanged();
    target_->TransformationChanged();
    glCamera_->ProjectionMatrix = glCamera_->ViewMatrix = Mat4f::Identity();
    const TViewPort& v = renderer_->FViewPort;
    glCamera_->ApplyPerspective({v.left, v.top, v.width, v.height}, v.width, v.height, renderer_->PPI);
    glCamera_->Apply();
}

void TscenaGL::RenderFrame()
{
    renderer_->ClearSimplePickList();
    PlaceCamera();
    renderer_->GlobalLight = {0.35f + amb1, 0.35f + amb1, 0.35f + amb1, 1};
    renderer_->OnBeforeRender = [](TFileWorker*) {
        // One light from above the viewer's right, fixed in the room.
        const float direction[4] = {0.4f, 1, 0.7f, 0};
        const float diffuse[4] = {0.75f, 0.75f, 0.75f, 1};
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    };
    glClearColor(0.93f, 0.93f, 0.93f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    renderer_->Render();
    FullRebuild = false;
}

void TscenaGL::Draw()
{
    if (!renderer_ || !surface_ || SceneBusy || Width() <= 0 || Height() <= 0)
        return;
    SceneBusy = true;
    Activate();
    RenderFrame();
    surface_->SwapBuffers();
    DeActivate();
    SceneBusy = false;
}

std::vector<std::uint8_t> TscenaGL::BmpDraw(int width, int height)
{
    std::vector<std::uint8_t> rows;
    if (!renderer_ || !surface_ || SceneBusy || width <= 0 || height <= 0)
        return rows;
    SceneBusy = true;
    Activate();
    if (TGLFramebufferHandle::IsSupported()) {
        TGLRenderbufferHandle colour, depth;
        TGLFramebufferHandle frame;
        AttachRenderBuffers(frame, colour, depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, width, height);
        if (frame.GetStatus() == fsComplete) {
            glDrawBuffer(GL_COLOR_ATTACHMENT0);
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            const TViewPort view = renderer_->FViewPort;
            renderer_->FViewPort = {0, 0, width, height};
            RenderFrame();
            renderer_->FViewPort = view;
            rows.resize(std::size_t(width) * height * 3);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            for (int i = 0; i < height; ++i)
                glReadPixels(0, i, width, 1, GL_RGB, GL_UNSIGNED_BYTE, &rows[std::size_t(height - 1 - i) * width * 3]);
        }
        CurrentGL().BindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
    DeActivate();
    SceneBusy = false;
    return rows;
}

void TscenaGL::DrawExtras(TbaseRender& r)
{
    if (r.GLStates.isPicking)
        return;
    if (WallsShown)
        DrawRoomPlanes(Soba, glCamera_->AbsoluteAffinePosition(), chosenWall_);
    if (drg && drg->Element)
        DrawDragged(r);
    Vec3f anchor;
    if (SelectionAnchor && SelectionAnchor(anchor))
        DrawAxisArrows(anchor, hoveredArrow_);
}

bool TscenaGL::DragPoint(const TMLE& drag, Vec3f& point)
{
    Vec3f origin, dir;
    if (!ViewRay(float(drag.x), float(drag.y), origin, dir) || !(dir.y < 0))
        return false;
    const float t = -origin.y / dir.y;
    const Vec3f floor = origin + dir * t;
    point = floor + Vec3f{drag.ofx / 1000, drag.ofy / 1000, drag.ofz / 1000};
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

void TscenaGL::DrawDragged(TbaseRender& r)
{
    Vec3f point;
    if (!DragPoint(*drg, point))
        return;
    // The element is drawn where it would stand without being moved there: its own
    // placement is undone and the drag's put in its stead for this one pass.
    TdummyCube standing;
    standing.Position().SetVektor(point);
    standing.SetTurnAngle(float(drg->ang));
    TBasicRenderingObject& element = *drg->Element;
    const Mat4f view = r.ViewMatrix;
    r.ViewMatrix = element.InvAbsoluteMatrixAsAddress() * standing.AbsoluteMatrixAsAddress() * view;
    element.Render(&r);
    r.ViewMatrix = view;
}

bool TscenaGL::ViewRay(float x, float y, Vec3f& origin, Vec3f& dir)
{
    if (!renderer_ || Width() <= 0 || Height() <= 0)
        return false;
    PlaceCamera();
    origin = glCamera_->AbsoluteAffinePosition();
    dir = renderer_->ScreenPointToWorld({x, y, 1}) - origin;
    return Length(dir) > 0;
}

Vec3f TscenaGL::WorldToScreen(const Vec3f& point)
{
    if (!renderer_)
        return point;
    PlaceCamera();
    return renderer_->WorldToScreen(point);
}

TBasicRenderingObject* TscenaGL::Select(int x, int y)
{
    const float wy = float(Height() - y);
    Vec3f origin, dir;
    PickedAxisCode = 0;
    const auto tell = [this](int code) {
        if (OnGlMouseover)
            OnGlMouseover(code);
    };
    if (!ViewRay(float(x), wy, origin, dir)) {
        tell(-1);
        return nullptr;
    }
    Vec3f anchor;
    if (SelectionAnchor && SelectionAnchor(anchor)) {
        hoveredArrow_ = PickAxisArrow(anchor, float(x), wy, kArrowPickPixels,
                                      [this](const Vec3f& p) { return renderer_->WorldToScreen(p); });
        if (hoveredArrow_) {
            PickedAxisCode = hoveredArrow_;
            tell(hoveredArrow_);
            return nullptr;
        }
    }
    TBasicRenderingObject* nearest = nullptr;
    float distance = std::numeric_limits<float>::max();
    THierarhcyObject& objects = renderer_->Objects();
    const Vec4f o{origin.x, origin.y, origin.z, 1}, d{dir.x, dir.y, dir.z, 0};
    for (int i = 0; i < objects.Count(); ++i) {
        TrenderingObject* object = objects.getChild(i);
        Vec4f hit{};
        if (object == renderer_->Dummy() || !object->RayHit(o, d, hit, nullptr))
            continue;
        const float h = Length(hit.xyz() - origin);
        if (h < distance)
            distance = h, nearest = object;
    }
    const TRoomPlaneHit plane = PickRoomPlane(Soba, origin, dir);
    if (plane.Code && (!nearest || plane.Distance * Length(dir) < distance)) {
        tell(plane.Code);
        return RoomPlane(plane.Code);
    }
    tell(nearest ? kElementPickCode : -1);
    return nearest;
}

void TscenaGL::SetShadowIntensity(float value)
{
    shadowIntensity_ = value;
    if (auto* shadows = renderer_ ? dynamic_cast<TGLStencilShadowRender*>(renderer_->StencilShadowMaker()) : nullptr)
        shadows->ShadowColor.w = value;
}

void TscenaGL::SjeneOn(bool on)
{
    sjene_ = on;
    if (renderer_ && renderer_->StencilShadowMaker())
        renderer_->StencilShadowMaker()->Active = on;
}

} // namespace kastro
