/*
 * Renders a single cabinet into an image through a private scene that has no panel. Print hands
 * the view number to RenderView, which sets up viewport, projection and camera, clears to white
 * and starts the renderer; the renderer then calls back into DrawElement through its manual-render
 * routine. The finished picture is read back from the picture window, whose GL context everything
 * here draws in. The view setups, the camera and the scene depend on one another, so the order in
 * which they are freed matters. The last function offers both the window and the printer to the
 * rest of the program as factories.
 */
#include "scene/ui/imageprinter.h"

#include "foundation/nametables.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "render/camera.h"
#include "render/glcontext.h"
#include "render/renderer.h"
#include "render/renderingobject.h"
#include "scene/camerasetups.h"
#include "scene/scene.h"
#include "scene/ui/simpleglscene.h"
#include "scene/ui/tmpispisforma.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace kastro {

TElementImagePrintAbstract::TElementImagePrintAbstract(int aW, int aH)
    : fWidth(aW), fHeight(aH), fViewSetups(std::make_unique<TViewSetupList>())
{
    BuildScene();
}

TElementImagePrintAbstract::~TElementImagePrintAbstract()
{
    // The view setups point at the scene's camera: they go first.
    fViewSetups.reset();
    // For a TImagePrinter both pointers are already empty here, and the resets do nothing.
    SimpleGlScene.reset();
}

void TElementImagePrintAbstract::BuildScene()
{
    // With no panel to follow, the viewport has to be set by hand, here and before each picture.
    SimpleGlScene = std::make_unique<TSimpleGlScene>(nullptr, false);
    TGLLightSource& light = SimpleGlScene->Light();
    light.SetSeparateSpecularCcolor(false);
    light.Position().SetX(0.51f);
    light.SpotDirection().SetX(-0.005f);
    fRenderer = &SimpleGlScene->Renderer();
    fCamera = &SimpleGlScene->Camera();
    fRenderer->Dummy()->SetAxisVisible(false);
    fRenderer->FViewPort = {0, 0, fWidth, fHeight};
    fViewSetups->MakeBasicVieWs(fCamera);
    for (int i = 0; i < fViewSetups->Count(); ++i) {
        fViewSetups->ViewSetup(i)->KeepProportions = true;
        fViewSetups->ViewSetup(i)->SetPositonObject(fRenderer->Dummy());
    }
    fViewSetups->SetItemIndex(0);
    // The routine keeps a bare this; the class cannot be copied, and the renderer that holds the
    // routine goes with the scene.
    fRenderer->ManualRender = [this](TbaseRender& render) { DrawElement(render); };
    fCamera->Position().SetVektor({0, 0, 5});
    fCamera->TransformationChanged();
}

void TElementImagePrintAbstract::PullBackToShow(const Vec3f& half)
{
    // The frustum's half-angles as the renderer will apply them (symmetric: the viewport
    // starts at the corner).
    const Mat4f& projection = fCamera->ProjectionMatrix;
    // The matrix must already hold this picture's perspective. Without usable scales or a target
    // there is nothing to fit, and the camera stays put.
    if (projection[0][0] <= 0 || projection[1][1] <= 0 || !fCamera->TargetObject())
        return;
    const float tanX = 1 / projection[0][0], tanY = 1 / projection[1][1];
    const Vec3f target = fCamera->TargetObject()->AbsoluteAffinePosition();
    const Vec3f eye = fCamera->AbsoluteAffinePosition();
    const float distance = Length(eye - target);
    if (distance <= 0)
        return;
    const Vec3f forward = (target - eye) * (1 / distance);
    const Vec3f right = Normalized(Cross(forward, fCamera->AbsoluteAffineUp()));
    const Vec3f up = Cross(right, forward);
    // Seen from distance d, corner p lies (p - target).forward + d ahead of the eye and
    // must stay within the frustum on both axes.
    float needed = distance;
    // The three bits of k choose the signs of a corner: k = 5 is +x, -y, +z.
    for (int k = 0; k < 8; ++k) {
        const Vec3f p = Vec3f{k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y, k & 4 ? half.z : -half.z} - target;
        const float ahead = Dot(p, forward);
        // Solving |p.right| <= tanX * (ahead + d) for d gives the distance this corner needs. With
        // tanX 0.5, a corner 0.4 to the side and 0.3 nearer the eye (ahead = -0.3) needs 0.4 / 0.5
        // + 0.3 = 1.1. Starting from the present distance, the maximum can only move the camera
        // back, never closer.
        needed = std::max({needed, std::fabs(Dot(p, right)) / tanX - ahead, std::fabs(Dot(p, up)) / tanY - ahead});
    }
    if (needed > distance) {
        fCamera->AdjustDistanceToTarget(needed / distance);
        fCamera->TransformationChanged();
    }
}

void TElementImagePrintAbstract::RenderView(int aPogled)
{
    fRenderer->FViewPort = {0, 0, fWidth, fHeight};
    fViewSetups->SetItemIndex(aPogled);
    // Reset first, so that nothing of an earlier picture's projection is left in the matrix
    // PullBackToShow reads.
    fCamera->ProjectionMatrix = Mat4f::Identity();
    fCamera->ApplyPerspective({0, 0, fWidth, fHeight}, fWidth, fHeight, fRenderer->PPI);
    TViewSetup* view = fViewSetups->ActiveView();
    if (view && fElement) {
        const float m = view->ViewType() == vt3D ? 0.04f : 0.01f;
        // Sizes are in millimetres and the scene in metres, so dividing by 2000 gives half a side
        // in metres. A cabinet 600 wide gets 0.3 + 0.01 = 0.31 in a flat view and 0.34 in 3D,
        // where the margin is wider.
        const Vec3f half{float(fElement->Sirina() / 2000) + m, float(fElement->Visina() / 2000) + m,
                         float(fElement->Dubina() / 2000) + m};
        view->SetCentar(Vec3f{} - half, half, true);
        if (view->ViewType() == vt3D) {
            // The turn comes after the view has been centred and before the pull back, which
            // measures the corners along the turned camera's axes.
            fCamera->MoveAroundTarget(-25, -25);
            fCamera->TransformationChanged();
            // The fit above sizes the box face on; turned, its near corners would leave
            // the picture.
            PullBackToShow(half);
        }
    }
    glClearColor(1, 1, 1, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // DrawElement leaves both switched off after drawing outlines, so each picture has to turn
    // them on again.
    fRenderer->GLStates.UseLight = true;
    fRenderer->GLStates.UseTexture = true;
    fRenderer->Render();
}

void TElementImagePrintAbstract::DrawElement(TbaseRender& render)
{
    if (!fElement)
        return;
    const bool edges = SceneDrawSwitches().DrawEdges;
    if (edges) {
        // Pushes the filled faces slightly back in depth, so that outlines lying on the same
        // planes are not hidden by them.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1, 1);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glFrontFace(GL_CW);
    // The cabinet in its own frame, the centre of its box at the origin.
    Mat4f m = fElement->InvAbsoluteMatrix();
    // The inverse matrix takes the cabinet to its own origin, where the box runs from 0 to the
    // width, 0 to the height and minus the depth to 0. A 600 x 720 x 560 cabinet is therefore
    // shifted by -0.3, -0.36 and +0.28.
    m[3] = m[3] + Vec4f{float(-fElement->Sirina() / 2000), float(-fElement->Visina() / 2000),
                        float(fElement->Dubina() / 2000), 0};
    const Mat4f view = render.ViewMatrix;
    render.ViewMatrix = m * view;
    render.GLStates.SetGLModeViewMatrix(render.ViewMatrix);
    fElement->Putnames = false;
    fElement->Redraw(&render);
    if (edges) {
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_LIGHTING);
        render.GLStates.UseLight = false;
        render.GLStates.UseTexture = false;
        fElement->OutlineDraw(&render, {0.9f, 0, 0, 0});
    }
    // The renderer gets the camera's own view matrix back, without the cabinet's shift.
    render.ViewMatrix = view;
}

TTmpIspisForma* TImagePrinter::MakeWindow(int aW, int aH)
{
    auto* window = new TTmpIspisForma(nullptr);
    window->CreateKotext(aW, aH);
    return window;
}

// The base is constructed first, so the scene is built before this window and its context exist.
TImagePrinter::TImagePrinter(int aW, int aH)
    : TElementImagePrintAbstract(aW, aH), fTmpIspisForma(MakeWindow(aW, aH))
{
}

// Members are destroyed before the base class destructor runs. Without these explicit resets the
// window would go first and leave the scene to be freed after its context.
TImagePrinter::~TImagePrinter()
{
    // The scene's GL names die in the window's context.
    fViewSetups.reset();
    SimpleGlScene.reset();
    fTmpIspisForma.reset();
}

void TImagePrinter::Print(QImage& Bmp, int aPogled)
{
    if (Bmp.format() != QImage::Format_RGB888 || Bmp.width() != fWidth || Bmp.height() != fHeight)
        Bmp = QImage(fWidth, fHeight, QImage::Format_RGB888);
    // Without a context the caller still gets a picture of the right size, only blank.
    if (!fTmpIspisForma->KontextOk) {
        Bmp.fill(Qt::white);
        return;
    }
    RenderView(aPogled);
    fTmpIspisForma->FilpPage();
    fTmpIspisForma->ReadBitmap(0, 0, Bmp);
}

void TImagePrinter::Print(TSceneBitmap& bmp, int aPogled)
{
    QImage picture;
    Print(picture, aPogled);
    bmp.width = picture.width();
    bmp.height = picture.height();
    bmp.rgb.resize(std::size_t(bmp.width) * bmp.height * 3);
    // QImage pads its rows to a multiple of four bytes, while rgb is packed. At a width of 101 a
    // row holds 303 bytes of pixels but takes 304 in the image, so rows are copied one at a time.
    for (int y = 0; y < bmp.height; ++y)
        std::copy_n(picture.constScanLine(y), bmp.width * 3, &bmp.rgb[std::size_t(y) * bmp.width * 3]);
}

void TImagePrinter::ShowProgress(int acurrent, int aMax) { fTmpIspisForma->ShowProgress(acurrent, aMax); }

void RegisterOffscreenPictures()
{
    TSceneToolWindows& tools = SceneToolWindows();
    tools.NewPictureTarget = [](int w, int h, TMyGLContext* share) -> std::unique_ptr<IPictureTarget> {
        auto window = std::make_unique<TTmpIspisForma>();
        // Sharing is settled when a context is created, so this has to be set before CreateKotext.
        window->ShareRC = share ? share->NativeContext() : nullptr;
        window->CreateKotext(w, h);
        return window;
    };
    tools.NewImagePrinter = [](int w, int h) -> std::unique_ptr<IElementImagePrinter> {
        return std::make_unique<TImagePrinter>(w, h);
    };
}

} // namespace kastro
