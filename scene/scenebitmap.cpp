// Pictures of a scene's view drawn in tiles off screen.
#include "scene/scene.h"

#include "foundation/log.h"
#include "model/scenedrawswitches.h"
#include "render/camera.h"
#include "render/glcontext.h"
#include "scene/scenetools.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kastro {

// Draws the view as n x n tiles through an off-screen target, each with its own off-centre slice
// of one perspective, so that neighbouring tiles share an edge. bmp is emptied first and stays
// empty on each refused or failed path.
void TscenaGL::BmpDraw(int wo, int ho, TSceneBitmap& bmp, bool sve, bool zidovi, int tilecount, int tilex,
                       int tiley, int ppi)
{
    bmp = {};
    if (fscwidth < 2 || fscheight < 2) {
        LogError("View picture not drawn: the view is " + std::to_string(fscwidth) + " x " +
                 std::to_string(fscheight) + " pixels");
        return;
    }
    if (!Active || SceneBusy || !surface_ || wo <= 0 || ho <= 0 || tilecount <= 0)
        return;
    TSceneDrawSwitches& sw = SceneDrawSwitches();
    // 1.
    const bool allSaved = CrtajSve, wallsSaved = CrtajZidove;
    // The frame takes what to draw from these members, so each way out from here on, the too-small
    // return included, must put them back.
    CrtajSve = sve;
    CrtajZidove = zidovi;
    // 2., 3.
    const int w = int(std::lround(double(wo) / 96 * ppi)), h = int(std::lround(double(ho) / 96 * ppi));
    // Tiles are kept to roughly half the view either way, with at least 4 x 4 of them. A view of
    // 1000 x 700 and a picture of 800 x 600 at 300 ppi give w = 2500, h = 1875, n = 5, tiles of
    // 499 x 374 and a bitmap of 2495 x 1870.
    const int n = std::max({h / (fscheight / 2), w / (fscwidth / 2), 4});
    const int tw = w / n - 1, th = h / n - 1;
    if (tw <= 0 || th <= 0) {
        CrtajSve = allSaved;
        CrtajZidove = wallsSaved;
        LogError("View picture not drawn: " + std::to_string(w) + " x " + std::to_string(h) + " is too small");
        return;
    }
    bmp.width = tw * n;
    bmp.height = th * n;
    bmp.rgb.assign(std::size_t(bmp.width) * bmp.height * 3, 0);
    const double a = double(bmp.width) / bmp.height;
    // 4.
    sw.DrawingBitmapTiles = sw.DrawingForPrint = true;
    // 5. The tiles are drawn through the picture window, whose context shares the
    // view's lists, buffers and textures.
    const auto& newTarget = SceneToolWindows().NewPictureTarget;
    std::unique_ptr<IPictureTarget> target;
    if (newTarget) {
        Activate();
        TMyGLContext* own = CurrentContext();
        DeActivate();
        target = newTarget(tw, th, own);
    }
    if (target && target->Ready()) {
        target->Bind();
        const double perRow = double(n) / 2 * tilecount;
        // Near-plane edge k of the tile grid. With n = 4 and tilecount = 1, k = 0, 2 and 4 give
        // -0.05, 0 and 0.05; with tilecount = 2 and offset 0 the same k cover only -0.05 to 0, and
        // offset 1 goes on from there.
        const auto edge = [&](int k, int offset) { return (k / perRow - 1 + double(offset) / tilecount * 2) * 0.05; };
        int k = 0;
        // 6.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                glViewport(0, 0, tw, th);
                glMatrixMode(GL_PROJECTION);
                const Mat4f frustum = FrustumMatrix(float(edge(j, tilex)), float(edge(j + 1, tilex)),
                                                    float(edge(i, tiley) / a), float(edge(i + 1, tiley) / a), 0.071f, 200);
                glLoadMatrixf(frustum.data());
                glMatrixMode(GL_MODELVIEW);
                glLoadIdentity();
                glClearColor(1, 1, 1, 1);
                glClearDepth(1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (sw.ReflectionOn ? GL_STENCIL_BUFFER_BIT : 0));
                RedrawScena();
                target->FilpPage();
                // Row i counts upwards from the bottom of the frustum, as the tile rows of
                // ReadBitmap do.
                target->ReadBitmap(j, i, bmp);
                target->ShowProgress(++k, n * n);
                if (ShowProgress)
                    ShowProgress(k, n * n);
            }
    } else {
        LogError(newTarget ? "View picture not drawn: the picture window has no drawing target"
                           : "View picture not drawn: no picture window");
        // The bitmap already has its full size here, so it is emptied lest a failed picture pass
        // for a black one.
        bmp = {};
    }
    target.reset();
    // 7.
    sw.DrawingBitmapTiles = sw.DrawingForPrint = false;
    CrtajSve = allSaved;
    CrtajZidove = wallsSaved;
    UpdateArea(0, 0, ANGLE, fscwidth, fscheight);
}

} // namespace kastro
