/*
 * Draws a frame into the panel's back buffer and reads it back, either as a picture or as a list
 * of pick numbers. Both methods hold the context active from the drawing to the reading. The
 * snapshot then swaps its frame onto the screen, while the box hit makes no swap of its own.
 */
#include "render/ui/glpanel12.h"

#include "render/picking.h"

#include <set>

namespace kastro {

QImage TGLPanel12::CreateSnapShotBitmap()
{
    if (!Init || !isVisible()) {
        QImage image(width(), height(), QImage::Format_RGB888);
        image.fill(Fpozadina);
        return image;
    }
    // Drawing the shown frame again gives an exact copy of it; a grab of the screen
    // would also copy any window that lies over the panel.
    TContextActivation activation(*Context());
    const TDrawMode mode = FMOde;
    FMOde = Draw;
    DrawFrame();
    // Read before the swap, since the contents of the back buffer are undefined after it.
    QImage picture = GetBufferBitmap();
    Context()->SwapBuffers();
    FMOde = mode;
    return picture;
}

int TGLPanel12::GetBoxHit(const QRect& box, std::vector<int>& HitArray)
{
    HitArray.clear();
    const QRect area = box.normalized() & rect();
    if (!Init || area.isEmpty())
        return 0;
    TContextActivation activation(*Context());
    RenderSelectImage();
    std::vector<uint8_t> pixels(size_t(area.width()) * size_t(area.height()) * 3);
    // Rows are packed without padding to match the vector: 5 pixels take 15 bytes, which the
    // default alignment of 4 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // OpenGL counts rows from the bottom: with a height of 100, a box over rows 10 to 19 is read
    // from row 80 upwards.
    glReadPixels(area.left(), height() - 1 - area.bottom(), area.width(), area.height(), GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    FMOde = Draw;

    const int background = PickColorNumber(uint8_t(Fpozadina.red()), uint8_t(Fpozadina.green()),
                                           uint8_t(Fpozadina.blue()));
    std::set<int> names;
    for (size_t i = 0; i < pixels.size(); i += 3) {
        const int n = PickColorNumber(pixels[i], pixels[i + 1], pixels[i + 2]);
        if (n != background && !IsNoHitColor(n))
            names.insert(n);
    }
    for (auto it = names.begin(); it != names.end() && int(HitArray.size()) < kMaxBoxHits; ++it)
        HitArray.push_back(*it);
    return int(HitArray.size());
}

} // namespace kastro
