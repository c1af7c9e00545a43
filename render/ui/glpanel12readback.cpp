#include "render/ui/glpanel12.h"

#include "render/picking.h"

#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <set>

namespace kastro {

QImage TGLPanel12::CreateSnapShotBitmap()
{
    QImage image(width(), height(), QImage::Format_RGB888);
    image.fill(Fpozadina);
    if (!Init || image.isNull() || !glWindow_->screen())
        return image;
    // A copy of the window on the screen, as the user sees it.
    const QPixmap shown = glWindow_->screen()->grabWindow(glWindow_->winId(), 0, 0, width(), height());
    if (shown.isNull())
        return image;
    QImage picture = shown.toImage().convertToFormat(QImage::Format_RGB888);
    // A screen with a pixel ratio other than 1 gives more pixels than the panel has.
    return picture.size() == image.size() ? picture : picture.scaled(image.size());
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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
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
