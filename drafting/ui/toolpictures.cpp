/*
 * Draws the icons for text alignment, text layout and dimension ends at run time. Each public
 * function hands DrawIcon a painting function, which is run at once on a transparent picture 16
 * pixels high.
 */
#include "drafting/ui/toolpictures.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace kastro {
namespace {

constexpr int PictureSize = 16;

// Sets up antialiasing and a thin black pen before calling paint, so a drawing needs to change the
// pen just where it differs.
QIcon DrawIcon(int width, const std::function<void(QPainter&)>& paint)
{
    QPixmap picture(width, PictureSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    paint(painter);
    return QIcon(picture);
}

} // namespace

QIcon AlignmentPicture(TAlignment alignment)
{
    return DrawIcon(PictureSize, [alignment](QPainter& p) {
        const int lengths[] = {14, 8, 11};
        for (int i = 0; i < 3; ++i) {
            const int l = lengths[i];
            // With lengths 14, 8 and 11, left alignment starts every line at 1, right alignment at
            // 1, 7 and 4 so that they end at 15, and centring at 1, 4 and 2. The lines lie at
            // heights 3, 8 and 13.
            const int x = alignment == taLeftJustify ? 1 : alignment == taRightJustify ? 15 - l : (16 - l) / 2;
            p.drawLine(x, 3 + 5 * i, x + l, 3 + 5 * i);
        }
    });
}

QIcon LayoutPicture(TTextLayout layout)
{
    return DrawIcon(PictureSize, [layout](QPainter& p) {
        p.setPen(QPen(Qt::gray, 1));
        p.drawRect(1, 1, 13, 13);
        p.setPen(QPen(Qt::black, 2));
        const int y = layout == tlTop ? 4 : layout == tlCenter ? 8 : 12;
        p.drawLine(4, y, 12, y);
    });
}

QIcon KotaEndPicture(TkotaEndType endType)
{
    return DrawIcon(2 * PictureSize, [endType](QPainter& p) {
        const int y = PictureSize / 2;
        p.drawLine(2, y, 29, y);
        for (const int x : {2, 29}) {
            // Points from an end towards the middle: 1 at x = 2 and -1 at x = 29. The arrowheads
            // thus reach from 2 to 9 and from 29 to 22, with their tips on the line's ends. The
            // other two symbols look the same at both ends.
            const int inward = x < PictureSize ? 1 : -1;
            switch (endType) {
            case keLine:
                p.drawLine(x, y - 5, x, y + 5);
                break;
            case keLine45:
                p.drawLine(x - 4, y + 4, x + 4, y - 4);
                break;
            case keArrow: {
                const QPointF arrow[] = {{double(x), double(y)}, {x + 7.0 * inward, y - 3.0}, {x + 7.0 * inward, y + 3.0}};
                p.setBrush(Qt::black);
                p.drawPolygon(arrow, 3);
                break;
            }
            }
        }
    });
}

} // namespace kastro
