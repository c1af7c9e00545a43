/*
 * Runs the 3D view: it owns the room, the lights and the renderer, and turns them with the camera
 * into frames, picks and rays. Nothing is drawn until InitRC has set up the OpenGL context, set
 * Active and cleared SceneBusy. RedrawScena serves visible, printed and pick frames alike; Select
 * turns on Selectmode around a click so that pixels carry object codes. The camera counts from the
 * middle of the room's floor while room points count from a corner, so half the room's length and
 * width is added or taken away wherever the two meet.
 */
#include "scene/scene.h"

#include "foundation/folders.h"
#include "foundation/settings.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/scenedrawswitches.h"
#include "render/camera.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "render/glentrypoints.h"
#include "render/glhelpers.h"
#include "render/meshobjects.h"
#include "render/shaders.h"
#include "render/stencilshadow.h"
#include "render/texturefont.h"
#include "scene/dragobject.h"
#include "scene/scenepicking.h"
#include "scene/scenetools.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace kastro {

// Set anew by each Select that has a renderer: the code of the arrow hit, or 0.
int PickedAxisCode = 0;
TViewPoint MouseDownPos, LastMousePos;
int MouseMode = MouseMovesObjects;

namespace {

// In metres: what lies nearer or farther along the view is cut off.
constexpr float kNear = 0.1f, kFar = 100;

// A parallel light at the origin shining along -z.
std::unique_ptr<TGLLightSource> MakeParallelLight(unsigned id)
{
    auto light = std::make_unique<TGLLightSource>();
    light->LightID = id;
    light->SpotDirection().SetVektor(Vec3f{0, 0, -1});
    // 180 is OpenGL's value for a light without a cone.
    light->SetSpotCutOff(180);
    light->SetLightStyle(lsParallel);
    return light;
}

// The head light in the grey levels the settings keep for the editor light.
std::unique_ptr<TGLLightSource> MakeHeadLight()
{
    auto light = MakeParallelLight(0);
    if (WConfig) {
        // Levels run from 0 to 255, so 51 becomes 0.2. Without settings the light keeps the
        // colours it was made with.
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

std::unique_ptr<TGLLightSource> MakeSunLight()
{
    auto light = MakeParallelLight(1);
    light->SetSeparateSpecularCcolor(true);
    light->Ambient().SetDirectColor({0.2f, 0.2f, 0.2f, 1});
    light->Diffuse().SetDirectColor({0.5f, 0.5f, 0.5f, 1});
    light->Specular().SetDirectColor({0.2f, 0.2f, 0.2f, 1});
    return light;
}

// The pick frame's pixels must hold exact codes: nothing may mix two colours.
void ExactColours()
{
    // An average of two codes could be read back as the code of a third object.
    glDisable(GL_MULTISAMPLE);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_DITHER);
}

// Colours come from the materials again, and a surface without a material of its own
// takes OpenGL's default one: the arrows, picks and line passes of the frame before
// left the current colour in charge and, through it, the material.
void DefaultColours()
{
    // Comes first: while colour material is on, the material values it tracks follow glColor and
    // ignore glMaterialfv.
    glDisable(GL_COLOR_MATERIAL);
    glColor4f(1, 1, 1, 1);
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1}, none[4] = {0, 0, 0, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
}

} // namespace

// A scene without a renderer: the room's planes join no object list, and Select, ViewRay and
// WorldToScreen leave early.
TscenaGL::TscenaGL(TMessageManager& messages)
    : Soba(this, messages), fLight(MakeHeadLight()), fsun(MakeSunLight()), SunPosition(std::make_unique<TSunPosition>())
{
    SunPosition->SetXkut(20);
    SunPosition->SetYkut(-20);
}

// The renderer must be made before Soba, whose constructor reads it through the scene pointer to
// enter its planes. SceneBusy starts out true so that Draw does nothing until InitRC clears it.
TscenaGL::TscenaGL(TMessageManager& messages, ISceneSurface* surface, int width, int height,
                   TContextBuffer* buffer)
    : SceneBusy(true), rci(std::make_unique<TbaseRender>(surface)), rciCamera(std::make_unique<TGLCamera>()),
      Soba(this, messages), fLight(MakeHeadLight()), fsun(MakeSunLight()),
      SunPosition(std::make_unique<TSunPosition>()), surface_(surface), fCtxBuffer(buffer)
{
    // 1.
    if (fCtxBuffer)
        fCtxBuffer->OnAfterStructuralChange = [this] { ContextChanged(); };
    CreateView(width, height);
}

void TscenaGL::CreateView(int width, int height)
{
    // 2.
    Mouse3D = std::make_unique<TMouse3D>(*this);
    SceneDrawSwitches().DrawingForPrint = false;
    // 4. Labels, in our own font and the program-wide one.
    const std::string font = SystemFolder + "eurofont.tga";
    TXFnt = CreateTextureFont(font);
    TXFnt->Xs = TXFnt->Ys = 0.1f;
    InitDefaultTextureFont(font);
    // 5.
    rci->SetSimplePick(true);
    rci->Camera = rciCamera.get();
    // Shadows start switched off in the renderer; SjeneOn switches them.
    if (rci->StencilShadowMaker())
        rci->StencilShadowMaker()->Active = false;
    // 6.
    Soba.fOnSizeChange = [this](Tsoba&) { RoomSizeChanged(); };
    // 8., 9.
    SunPosition->SetXkut(20);
    SunPosition->SetYkut(-20);
    SunPosition->SetOnChange([this](TFileWorker*) { SunChanged(); });
    rci->AddLight(fsun.get());
    // 10.
    RoomSizeChanged();
    // Follows RoomSizeChanged because the light's place is taken from the sun position, which that
    // call has just moved and set at its distance.
    SunChanged();
    // The shader set is shared, so the sun shadow is loaded only if that has not been done yet.
    if (!Shaders().SunShadow())
        Shaders().InitSunShadow(SystemFolder);
    // Active is not set yet, so this only records the size and computes the projection; InitRC
    // hands them to OpenGL later.
    SetArea(width, height, ANGLE);
}

TscenaGL::~TscenaGL()
{
    // The tool windows are told while SunPosition still exists.
    if (const auto& sunGone = SceneToolWindows().SunGone)
        sunGone(*SunPosition);
    // The callback holds this and would call a scene that is gone.
    if (fCtxBuffer)
        fCtxBuffer->OnAfterStructuralChange = nullptr;
    if (!rci)
        return;
    // The renderer's list points at fsun, so the light leaves it before either is destroyed.
    rci->Lights().Remove(fsun.get());
    rci->Camera = nullptr;
}

// Activate and DeActivate go in pairs, and the pairs nest: InitRC calls UpdateArea, which has a
// pair of its own, between its two calls.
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

void TscenaGL::InitRC()
{
    if (!rci || !surface_)
        return;
    Activate();
    // Asked while the context is current. Without this entry point TextureUnits handles one unit
    // only and RedrawScena leaves out the sun shadows.
    multitexture_ = CurrentGL().ActiveTexture != nullptr;
    glDisable(GL_FOG);
    glLineWidth(1);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    SetKvaliteta();
    // Stands after SetKvaliteta, which can leave blending off.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Must be set before UpdateArea, which otherwise returns before it loads the viewport and
    // projection.
    Active = true;
    UpdateArea(0, 0, ANGLE, fscwidth, fscheight);
    DeActivate();
    SceneBusy = false;
}

// A new context starts with OpenGL's default state, so the whole setup runs again.
void TscenaGL::ContextChanged()
{
    // A window not made yet has no context: its first frame sets it up.
    if (fCtxBuffer && fCtxBuffer->RCInstantiated() && fCtxBuffer->Context()->IsValid())
        InitRC();
}

// Without settings both kinds of smoothing are off and the perspective hint asks for speed.
void TscenaGL::SetKvaliteta()
{
    const bool lines = WConfig && WConfig->AAline, polygons = WConfig && WConfig->AAPoly;
    for (const auto& [what, hint, on] : {std::tuple{GL_LINE_SMOOTH, GL_LINE_SMOOTH_HINT, lines},
                                         std::tuple{GL_POLYGON_SMOOTH, GL_POLYGON_SMOOTH_HINT, polygons}}) {
        if (on) {
            glEnable(what);
            glHint(hint, GL_NICEST);
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
            glDisable(what);
        }
    }
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, polygons ? GL_NICEST : GL_FASTEST);
}

void TscenaGL::SetArea(int width, int height, double fov)
{
    fscwidth = width;
    fscheight = height;
    ANGLE = fov;
    UpdateArea(0, 0, fov, width, height);
    if (rci) {
        rci->FViewPort = {0, 0, width, height};
        rciCamera->ApplyPerspective({0, 0, width, height}, width, height, rci->PPI);
    }
}

void TscenaGL::UpdateArea(int x, int y, double fov, int width, int height)
{
    // A view folded to no height keeps the aspect it had.
    if (height > 0)
        scratio = double(width) / height;
    // fov is the full vertical angle in degrees, so pi / 360 gives half of it in radians. An angle
    // of 60 gives a top of about 0.058, and a view of 800 by 400 a right of about 0.115.
    const float top = kNear * float(std::tan(fov * std::numbers::pi / 360)), right = top * float(scratio);
    projection_ = FrustumMatrix(-right, right, -top, top, kNear, kFar);
    // The projection above is computed even without a context, since ViewRay and WorldToScreen use
    // it too.
    if (!Active || !surface_)
        return;
    Activate();
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection_.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    DeActivate();
}

Mat4f TscenaGL::RoomViewMatrix() const
{
    // Points are row vectors, so the left matrix acts first: in a room of 4 by 3 the middle of the
    // floor, (2, 0, 1.5), moves to the origin and the camera then turns about it. RedrawScena
    // builds the same product with OpenGL calls, and the two must stay alike.
    return Mat4f::Translation({-Soba.Fduzina / 2, 0, -Soba.FWidth / 2}) * Camera.ViewMatrix();
}

void TscenaGL::SyncRendererCamera(const Mat4f& view)
{
    // Needs a renderer; the callers check for one. The renderer and its camera get the same
    // projection as OpenGL, so points computed from them fall where they are drawn.
    rci->ProjectionMatrix = rciCamera->ProjectionMatrix = projection_;
    rciCamera->ViewMatrix = view;
    const Vec3f half{Soba.Fduzina / 2, 0, Soba.FWidth / 2};
    rciCamera->Position().SetVektor(Camera.CamPosVec() + half);
    rciCamera->SetAbsoluteAffineDirection(Camera.CamDirVec());
}

void TscenaGL::TextureUnits(bool on)
{
    for (int unit = 0; unit < (multitexture_ ? 2 : 1); ++unit) {
        if (multitexture_)
            CurrentGL().ActiveTexture(GL_TEXTURE0 + unit);
        on ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
    }
    // Leaves unit 0 active, as later texture calls act on whichever unit is current.
    if (multitexture_)
        CurrentGL().ActiveTexture(GL_TEXTURE0);
}

const std::vector<TElement*>& TscenaGL::TopElements() const
{
    // The function returns a reference, so a lasting empty list stands in when there is no holder.
    static const std::vector<TElement*> none;
    return Holder ? Holder->Elements() : none;
}

bool TscenaGL::Drawn(const TElement& element) const
{
    // A hidden kind stays hidden even when selected. With CrtajSve off, only selected elements
    // remain.
    return !SceneDrawSwitches().KindHidden(element.TipElementa) && (CrtajSve || element.Selected());
}

void TscenaGL::Draw()
{
    // SceneBusy is true while RedrawScena runs, so a Draw called from within a frame does nothing.
    if (SceneBusy || !Active || !surface_)
        return;
    Activate();
    RedrawScena();
    DeActivate();
}

void TscenaGL::RedrawScena()
{
    // 1.
    if (!Active)
        return;
    // Objects are registered anew as they are drawn, so a pick code holds only until the next
    // frame.
    rci->ClearSimplePickList();
    SceneBusy = true;
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    TGLStateCache& states = rci->GLStates;
    // 2.
    if (!Selectmode && !sw.DrawingForPrint && !sw.DrawingBitmapTiles) {
        // Pick, print and tile frames skip this block and keep the projection, viewport and clear
        // values already set.
        glClearColor(0, 0, 0, 0);
        glClearDepth(1);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection_.data());
        glMatrixMode(GL_MODELVIEW);
        glViewport(0, 0, fscwidth, fscheight);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // 3.
    rci->IgnoreBlendingRequests = Selectmode;
    if (Selectmode) {
        ExactColours();
    } else {
        glEnable(GL_MULTISAMPLE);
        DefaultColours();
    }
    // 4.
    if (!Selectmode && !sw.DrawLineMode && DrawFilled && sw.ReflectionOn && CrtajZidove)
        PripremiZaReflekt();
    // 5.
    states.SetFrontFace(fwClockWise);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Left out of pick frames, where it could turn smoothing and blending on again after
    // ExactColours.
    if (!Selectmode)
        SetKvaliteta();
    const float ambient[4] = {amb1, amb1, amb1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    Camera.Gledaj();
    // Called after the camera, so it acts on points before it does, as in RoomViewMatrix.
    glTranslatef(-Soba.Fduzina / 2, 0, -Soba.FWidth / 2);
    // 6.
    const Mat4f view = RoomViewMatrix();
    if (!Selectmode)
        SyncRendererCamera(view);
    rci->ViewMatrix = view;
    // 7.
    if (!Selectmode) {
        states.UseLight = states.UseTexture = states.UseMaterial = true;
        glPushMatrix();
        const Vec3f half{Soba.Fduzina / 2, 0, Soba.FWidth / 2};
        // For a parallel light the position is the direction towards the light, so the reversed
        // view direction makes it shine from the eye: looking along (0, 0, -1) gives (0, 0, 1).
        fLight->Position().SetVektor(fLight->LightStyle() == lsParallel ? Camera.CamDirVec() * -1
                                                                        : Camera.CamPosVec() + half);
        fLight->Render(rci.get());
        rci->Lights().Render(rci.get());
        SunPosition->Render(rci.get());
        glPopMatrix();
        // 8.
        states.UseLight = true;
        states.UseTexture = sw.TextureUnitsOn;
        states.UseMaterial = true;
        TextureUnits(sw.TextureUnitsOn);
    } else {
        // Lighting or a texture would change the colours that carry the codes.
        states.UseLight = states.UseTexture = states.UseMaterial = false;
        glDisable(GL_LIGHTING);
        TextureUnits(false);
    }
    // With another SelType a pick frame leaves out the room and the elements, so they cannot cover
    // the arrows drawn near the end.
    const bool drawsScene = !Selectmode || SelType == 0;
    // 9.
    if (drawsScene) {
        Shaders().UseActive();
        if (!sw.DrawLineMode && sw.ShowRoom && CrtajZidove) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glPushMatrix();
            Soba.crtajsobu(*rci);
            glPopMatrix();
        }
    }
    // 10.
    if (sw.DrawEdges) {
        // Pushes filled faces slightly back so that the outlines drawn later on the same edges are
        // not swallowed by them.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1, 1);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // 11.
    states.SetFrontFace(fwClockWise);
    glPushMatrix();
    if (!Selectmode) {
        states.UseLight = true;
        states.UseTexture = DrawTextures;
        states.UseMaterial = true;
        if (DrawFilled) {
            TextureUnits(DrawTextures);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glEnable(GL_LIGHTING);
        } else {
            TextureUnits(false);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glDisable(GL_BLEND);
            glDisable(GL_LIGHTING);
            glColor3f(1, 1, 1);
        }
    }
    if (drawsScene) {
        // 12.
        if (sw.DrawLineMode && !Selectmode)
            StencDraw(sw.DrawingForPrint);
        else
            DrawElements(*rci, DrawFilled);
        // The dragged element is drawn in visible frames only, so a pick never meets it through
        // this call.
        if (drg && drg->Element && !Selectmode)
            DrawDragged(*rci);
        RedrawLabele();
        // 13.
        if (sw.DrawEdges && !sw.DrawLineMode)
            DrawOutlines();
    }
    // 14.
    if (!Selectmode && multitexture_ && sw.ShadowsOn)
        DrawSunShadows();
    // 15.
    glPopMatrix();
    glDisable(GL_BLEND);
    // The elements may have been drawn as lines; the arrows and snap marks that follow need filled
    // faces.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (!Selectmode)
        TextureUnits(true);
    // 16., 17.
    if (!PictureFrame && !sw.DrawingForPrint) {
        // Drawn in pick frames too, because Select has to find the arrow codes.
        DrawMoveArrows();
        DrawSnap();
    }
    // 18.
    if (!Selectmode && !sw.DrawingForPrint) {
        // A pick frame is never swapped to the window, so its code colours stay unseen.
        surface_->SwapBuffers();
        first = false;
    }
    // 19.
    rci->IgnoreBlendingRequests = false;
    SceneBusy = false;
}

void TscenaGL::DrawElements(TbaseRender& renderer, bool filled)
{
    glPushMatrix();
    for (TElement* element : TopElements()) {
        if (!Drawn(*element))
            continue;
        // Registered here so that GetHitObject can lead from a pixel's code back to the element.
        if (Selectmode)
            renderer.AddPickOject(element);
        element->Putnames = false;
        // Pick frames use the filled drawing even in a line view, so a click on a face counts and
        // not just one on an edge.
        if (filled || Selectmode)
            element->Redraw(&renderer);
        else
            element->LineDraw(&renderer);
    }
    glPopMatrix();
}

// Draws a pick frame through Mouse3D and turns the code under the point into an object. Both
// picking flags are reset before the callback, so a redraw from there is an ordinary one, and the
// object is looked up before it too, because a redraw empties the pick list. A null result with
// PickedAxisCode set means an arrow was hit.
TBasicRenderingObject* TscenaGL::Select(int x, int y)
{
    if (!rci)
        return nullptr;
    // 1.
    Activate();
    Selectmode = true;
    rci->GLStates.isPicking = true;
    // 2.
    const int code = Mouse3D->GetMouseClick(x, y);
    // 3.
    rci->GLStates.isPicking = false;
    Selectmode = false;
    DeActivate();
    // 4.
    TBasicRenderingObject* object = rci->GetHitObject(code);
    // 5.
    if (FGlMouseover)
        FGlMouseover(code);
    // 6., 7. Only the three arrow codes are arrows: a stale or mixed pixel names nothing.
    PickedAxisCode = 0;
    if (code == -1)
        return nullptr;
    if (code < kPickAxisX)
        return object;
    if (code <= kPickAxisZ)
        PickedAxisCode = code;
    return nullptr;
}

void TscenaGL::SjeneOn(bool on)
{
    // The switch is shared by the program and read by RedrawScena and Sjene; the shadow maker's
    // flag belongs to this renderer alone.
    SceneDrawSwitches().ShadowsOn = on;
    if (rci && rci->StencilShadowMaker())
        rci->StencilShadowMaker()->Active = on;
}

bool TscenaGL::Sjene() const
{
    return SceneDrawSwitches().ShadowsOn;
}

void TscenaGL::SetSobaData(int index, float value)
{
    if (index == 0)
        lih = value;
}

void TscenaGL::GetCamAndTargetPos(Vec3f& position, Vec3f& target) const
{
    // In a room of 4 by 3, a camera target of (0, 1, 0) becomes (2, 1, 1.5) in room coordinates.
    const Vec3f half{Soba.Fduzina / 2, 0, Soba.FWidth / 2};
    position = Camera.CamPosVec() + half;
    target = Camera.CamTargetVec() + half;
}

void TscenaGL::RoomSizeChanged()
{
    if (!SunPosition)
        return;
    const float length = Soba.Fduzina, width = Soba.FWidth, height = Soba.FHeight + Soba.FHLow;
    SunPosition->Position().SetVektor(Vec3f{length / 2, 0, width / 2});
    // The distance is the room's diagonal, longer than the way from the middle of the floor to any
    // corner: a room of 4 by 3 by 2.5 gives about 5.59.
    SunPosition->SetSunDistance(std::sqrt(width * width + length * length + height * height));
}

void TscenaGL::SunChanged()
{
    // Taking the middle of the floor away leaves the vector from there to the sun, which a
    // parallel light uses as its direction.
    fsun->Position().SetVektor(SunPosition->SunPosition() - Vec3f{Soba.Fduzina / 2, 0, Soba.FWidth / 2});
}

void TscenaGL::SetShadowIntensity(float value)
{
    // Kept even when there is no stencil shadow maker to take it.
    shadowIntensity_ = value;
    if (auto* shadows = rci ? dynamic_cast<TGLStencilShadowRender*>(rci->StencilShadowMaker()) : nullptr)
        shadows->ShadowColor.w = value;
}

bool TscenaGL::ViewRay(float x, float y, Vec3f& origin, Vec3f& dir)
{
    if (!rci || fscwidth <= 0 || fscheight <= 0)
        return false;
    // Refreshed here so that a camera moved since the last frame is counted.
    SyncRendererCamera(RoomViewMatrix());
    // The eye is the origin of view space, so the inverse view matrix carries it to its place in
    // the room.
    const Vec4f eye = Vec4f{0, 0, 0, 1} * Inverted(rciCamera->ViewMatrix);
    origin = eye.xyz();
    // Runs from the eye to the point at depth 1 under the pixel, so it is not of unit length.
    dir = rci->ScreenPointToWorld({x, y, 1}) - origin;
    return Length(dir) > 0;
}

Vec3f TscenaGL::WorldToScreen(const Vec3f& point)
{
    if (!rci)
        return point;
    SyncRendererCamera(RoomViewMatrix());
    return rci->WorldToScreen(point);
}

bool TscenaGL::DragPoint(const TMLE& drag, Vec3f& point)
{
    Vec3f origin, dir;
    if (!ViewRay(float(drag.x), float(drag.y), origin, dir) || !(dir.y < 0))
        return false;
    // The ray must point down to meet the floor at y 0: from a height of 1.6 with dir.y at -0.8, t
    // is 2.
    const float t = -origin.y / dir.y;
    const Vec3f floor = origin + dir * t;
    // The drag offsets are in millimetres, the scene in metres.
    point = floor + Vec3f{drag.ofx / 1000, drag.ofy / 1000, drag.ofz / 1000};
    // A nearly level ray can make t overflow. point has been written by then, so callers may use
    // it only when the result is true.
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

} // namespace kastro
