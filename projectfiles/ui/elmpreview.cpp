/*
 * Draws one element through a chain of two callbacks: the panel's OnDraw sets the viewport and
 * starts the scene's renderer, whose ManualRender leads back to Draw. Fit, Zoom and Rotate work on
 * the scene's camera, while ReDraw asks the panel for a new picture. Both callbacks hold a pointer
 * to this object, so it must stay at one address and unhook itself from the panel when it goes.
 */
#include "projectfiles/ui/elmpreview.h"

#include "model/element.h"
#include "projectfiles/ui/elmloaderrules.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/ui/simpleglscene.h"

#include <GL/gl.h>

namespace kastro {

TElmPreview::TElmPreview(QWidget* parent) : panel_(new TGLPanel12(parent))
{
    panel_->setObjectName("GLPanel");
    panel_->DepthEnabled = true;
    panel_->SetFov(45);
    panel_->SetBackgroundColor(Qt::white);
    panel_->ShareGl = true;
    scene_ = std::make_unique<TSimpleGlScene>(panel_, true);
    // Far enough for the fitted scale to show the whole element, a little from above.
    TGLCamera& camera = scene_->Camera();
    camera.Position().SetVektor({0, 1, 5});
    camera.Up().SetDirectVector({0, 1, 0, 0});
    camera.TransformationChanged();
    TbaseRender& renderer = scene_->Renderer();
    renderer.GlobalLight = {0.8f, 0.8f, 0.8f, 1};
    renderer.ManualRender = [this](TbaseRender& rci) { Draw(rci); };
    panel_->OnDraw = [this](TGLPanel12& p) {
        TbaseRender& rci = scene_->Renderer();
        // Taken from the panel at each draw, so a resized panel needs no handling of its own.
        rci.FViewPort = {0, 0, p.width(), p.height()};
        rci.Render();
    };
}

TElmPreview::~TElmPreview()
{
    // The panel is not deleted here and may outlive the preview; a draw after this point would
    // otherwise reach the destroyed scene.
    panel_->OnDraw = nullptr;
}

float TElmPreview::SceneScale() const
{
    return scene_->Camera().SceneScale();
}

void TElmPreview::Fit(float zoom)
{
    if (!element_)
        return;
    TGLCamera& camera = scene_->Camera();
    float scale = camera.SceneScale();
    // The present scale goes in and is stored again only on success.
    if (PreviewSceneScale(panel_->width(), panel_->height(), element_->Sirina(), element_->Visina(),
                          element_->Dubina(), zoom, scale))
        camera.SetSceneScale(scale);
}

void TElmPreview::Zoom(float factor)
{
    TGLCamera& camera = scene_->Camera();
    // Factors compound: 2 followed by 2 gives four times the scale.
    camera.SetSceneScale(camera.SceneScale() * factor);
}

void TElmPreview::Rotate(float angle)
{
    TGLCamera& camera = scene_->Camera();
    camera.MoveAroundTarget(0, angle);
    camera.TransformationChanged();
}

void TElmPreview::ReDraw()
{
    if (panel_->isVisible())
        panel_->ReDraw();
}

void TElmPreview::Draw(TbaseRender& rci)
{
    if (!element_)
        return;
    rci.GLStates.UseTexture = true;
    // The element in its own frame, its box centred on the camera's target.
    Mat4f m = element_->InvAbsoluteMatrix();
    // Dividing by 2000 takes half of a size and converts it by 1/1000: a width of 600 shifts the
    // element by -0.3. Depth shifts the opposite way.
    m[3] = m[3] + Vec4f{float(-element_->Sirina() / 2000), float(-element_->Visina() / 2000),
                        float(element_->Dubina() / 2000), 0};
    const Mat4f view = rci.ViewMatrix;
    rci.ViewMatrix = m * view;
    rci.GLStates.SetGLModeViewMatrix(rci.ViewMatrix);
    element_->Putnames = false;
    glPushMatrix();
    element_->Redraw(&rci);
    glPopMatrix();
    if (Outline) {
        rci.GLStates.UseTexture = false;
        // The three groups cover the enables, the blend function and the hint changed below, so
        // glPopAttrib undoes them together.
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_HINT_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        glDisable(GL_LIGHTING);
        element_->OutlineDraw(&rci, {0.9f, 0, 0, 0});
        glPopAttrib();
    }
    rci.ViewMatrix = view;
}

} // namespace kastro
