// Pictures of a scene's view drawn in tiles off screen.
#include "scene/scene.h"

#include "foundation/log.h"
#include "model/scenedrawswitches.h"
#include "render/camera.h"
#include "render/glcontext.h"
#include "render/glhandles.h"

#include <algorithm>
#include <cmath>

namespace kastro {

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
    CrtajSve = sve;
    CrtajZidove = zidovi;
    // 2., 3.
    const int w = int(std::lround(double(wo) / 96 * ppi)), h = int(std::lround(double(ho) / 96 * ppi));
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
    // 5. The tiles are drawn off screen.
    Activate();
    TGLRenderbufferHandle colour, depth;
    TGLFramebufferHandle frame;
    const bool offScreen = TGLFramebufferHandle::IsSupported();
    if (offScreen) {
        AttachRenderBuffers(frame, colour, depth, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT, tw, th);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    if (offScreen && frame.GetStatus() == fsComplete) {
        std::vector<std::uint8_t> tile(std::size_t(tw) * th * 3);
        const double perRow = double(n) / 2 * tilecount;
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
                glFinish();
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, tw, th, GL_RGB, GL_UNSIGNED_BYTE, tile.data());
                // Tile row i counts from the bottom; the bitmap's rows from the top.
                for (int r = 0; r < th; ++r) {
                    const int row = bmp.height - 1 - (i * th + r);
                    std::copy_n(&tile[std::size_t(r) * tw * 3], tw * 3,
                                &bmp.rgb[(std::size_t(row) * bmp.width + std::size_t(j) * tw) * 3]);
                }
                if (ShowProgress)
                    ShowProgress(++k, n * n);
            }
    } else {
        LogError("View picture not drawn: no off-screen frame buffer");
        bmp = {};
    }
    if (offScreen) {
        CurrentGL().BindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
    DeActivate();
    // 7.
    sw.DrawingBitmapTiles = sw.DrawingForPrint = false;
    CrtajSve = allSaved;
    CrtajZidove = wallsSaved;
    UpdateArea(0, 0, ANGLE, fscwidth, fscheight);
}

} // namespace kastro
