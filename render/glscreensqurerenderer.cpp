/*
 * Keeps the two corners and the mouse point of a rectangle chosen over a view, and paints the
 * overlay for it. SetPoint and PointMove store the raw points, WorldToScreen puts them in order,
 * and Render draws from that ordered box through its own orthographic camera. Reset clears just
 * the two flags that decide which corner the next press sets.
 */
#include "render/glscreensqurerenderer.h"

#include "render/camera.h"
#include "render/glcontext.h"
#include "render/renderer.h"

#include <algorithm>

namespace kastro {

TGLScreenSqureRenderer::TGLScreenSqureRenderer(TbaseRender& renderer)
    : fRenderer(renderer), fCamera(std::make_unique<TGLCamera>())
{
    fCamera->SetCameraStyle(csOrtho2D);
}

// Defined here because destroying the unique_ptr needs the complete TGLCamera, which the header
// only forward-declares.
TGLScreenSqureRenderer::~TGLScreenSqureRenderer() = default;

void TGLScreenSqureRenderer::SetPoint(const Vec3f& point)
{
    if (isFirstPointSet) {
        fpoint2 = tempPoint = point;
        isSecondPointSet = true;
    } else {
        // Both corners start at the same point, so the box is empty until the mouse moves. Once
        // this flag is set, later presses replace the second corner until Reset.
        fPoint1 = fpoint2 = point;
        isFirstPointSet = true;
    }
}

void TGLScreenSqureRenderer::PointMove(const Vec3f& point)
{
    if (isFirstPointSet)
        fpoint2 = point;
    tempPoint = point;
}

void TGLScreenSqureRenderer::Reset()
{
    isFirstPointSet = isSecondPointSet = false;
}

TScreenBox TGLScreenSqureRenderer::WorldToScreen() const
{
    // Ordering each axis separately allows a drag in any direction: (300, 50) and (100, 200) give
    // 100, 50, 300, 200. The strips in Render rely on it.
    return {std::min(fPoint1.x, fpoint2.x), std::min(fPoint1.y, fpoint2.y), std::max(fPoint1.x, fpoint2.x),
            std::max(fPoint1.y, fpoint2.y)};
}

namespace {

void FilledQuad(float x0, float y0, float x1, float y1)
{
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x0, y1);
    glVertex2f(x1, y1);
    glVertex2f(x1, y0);
    glEnd();
}

} // namespace

void TGLScreenSqureRenderer::Render()
{
    const TScreenBox box = WorldToScreen();
    const TViewPort& port = fRenderer.FViewPort;
    const float vw = float(port.width), vh = float(port.height);
    fCamera->ApplyPerspective({port.left, port.top, port.width, port.height}, port.width, port.height, 96);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadMatrixf(fCamera->ProjectionMatrix.data());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // FilledQuad winds clockwise, so back-face culling with the default front face would drop it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);

    // the rectangle's border in the blue of the Z axis
    glLineWidth(2);
    glColor4ub(67, 140, 202, 255);
    glBegin(GL_LINE_LOOP);
    glVertex2f(box.x0, box.y0);
    glVertex2f(box.x0, box.y1);
    glVertex2f(box.x1, box.y1);
    glVertex2f(box.x1, box.y0);
    glEnd();
    // the view around it darkened: left, right, top and bottom strips
    glColor4f(0, 0, 0, 0.5f);
    // The side strips take the full height and the other two just the box's width, so nothing is
    // darkened twice. In an 800 x 600 view with that box, the top strip spans x 100 to 300 and y
    // 200 to 600.
    FilledQuad(0, 0, box.x0, vh);
    FilledQuad(box.x1, 0, vw, vh);
    FilledQuad(box.x0, box.y1, box.x1, vh);
    FilledQuad(box.x0, 0, box.x1, box.y0);
    // the crosshair at the mouse
    glLineWidth(1);
    glColor4f(1, 1, 1, 0.9f);
    glBegin(GL_LINES);
    glVertex2f(0, tempPoint.y);
    glVertex2f(vw, tempPoint.y);
    glVertex2f(tempPoint.x, 0);
    glVertex2f(tempPoint.x, vh);
    glEnd();
    // the rectangle lightened
    glColor4f(1, 1, 1, 0.5f);
    FilledQuad(box.x0, box.y0, box.x1, box.y1);

    glPopMatrix();
    // glPopMatrix works on the stack of the current mode, so the projection must be selected
    // before its pop.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    glEnable(GL_DEPTH_TEST);
}

} // namespace kastro
