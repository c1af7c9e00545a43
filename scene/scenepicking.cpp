#include "scene/scenepicking.h"

#include "render/camera.h"
#include "render/glentrypoints.h"
#include "render/picking.h"
#include "render/renderer.h"
#include "scene/scene.h"

namespace kastro {

void TMouse3D::Select(double x, double y, double width, double height)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const TViewPort view{viewport[0], viewport[1], viewport[2], viewport[3]};
    const Mat4f pick = PickMatrix(float(x), float(view.height - y), float(width), float(height), view);
    // Row vectors: the perspective acts first, then the pick window.
    const Mat4f projection = scena.Projection() * pick;
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
    scena.Draw();
}

int TMouse3D::SelectionDone()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return 0;
}

int TMouse3D::GetMouseClick(int x, int y)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Select(x, y, 2, 2);
    SelectionDone();
    // The pick window spreads the pixels under the cursor over the whole view: its
    // middle shows the cursor's point.
    const int px = viewport[0] + viewport[2] / 2, py = viewport[1] + viewport[3] / 2;
    std::uint8_t rgb[3] = {};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return PickColorNumber(rgb[0], rgb[1], rgb[2]);
}

} // namespace kastro
