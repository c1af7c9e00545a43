#include "projectfiles/ui/elmpreview.h"

#include "model/element.h"
#include "projectfiles/ui/elmloaderrules.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"

#include <GL/gl.h>

namespace kastro {

TElmPreview::TElmPreview(QWidget* parent)
    : panel_(new TGLPanel12(parent)), camera_(std::make_unique<TGLCamera>()), target_(std::make_unique<TdummyCube>())
{
    panel_->setObjectName("GLPanel");
    panel_->DepthEnabled = true;
    panel_->SetFov(45);
    panel_->SetBackgroundColor(Qt::white);
    panel_->ShareGl = true;
    // Far enough for the fitted scale to show the whole element, a little from above.
    camera_->Position().SetVektor({0, 1, 5});
    camera_->SetTargetObject(target_.get());
    camera_->Up().SetDirectVector({0, 1, 0, 0});
    camera_->TransformationChanged();
    renderer_ = std::make_unique<TbaseRender>(panel_);
    renderer_->Camera = camera_.get();
    renderer_->GlobalLight = {0.8f, 0.8f, 0.8f, 1};
    renderer_->ManualRender = [this](TbaseRender& rci) { Draw(rci); };
    panel_->OnDraw = [this](TGLPanel12& p) {
        renderer_->FViewPort = {0, 0, p.width(), p.height()};
        renderer_->Render();
    };
}

TElmPreview::~TElmPreview()
{
    panel_->OnDraw = nullptr;
}

float TElmPreview::SceneScale() const
{
    return camera_->SceneScale();
}

void TElmPreview::Fit(float zoom)
{
    if (!element_)
        return;
    float scale = camera_->SceneScale();
    if (PreviewSceneScale(panel_->width(), panel_->height(), element_->Sirina(), element_->Visina(),
                          element_->Dubina(), zoom, scale))
        camera_->SetSceneScale(scale);
}

void TElmPreview::Zoom(float factor)
{
    camera_->SetSceneScale(camera_->SceneScale() * factor);
}

void TElmPreview::Rotate(float angle)
{
    camera_->MoveAroundTarget(0, angle);
    camera_->TransformationChanged();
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
