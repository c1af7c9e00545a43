/*
 * Paints a gradient as a row of solid rectangles. The direction is first reduced to an axis and a
 * start and end colour, then each band gets a colour interpolated between them, and leftover
 * pixels take the end colour.
 */
#include "foundation/ui/gradientfill.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <utility>

namespace kastro {
namespace {

// Integer interpolation that cuts fractions towards the start value: from 0 to 255 with last 4,
// step 1 gives 63. last must not be 0, which the caller ensures by using at least two bands.
int Channel(int from, int to, int i, int last)
{
    return from + (to - from) * i / last;
}

} // namespace

void FillGradient(QPainter& canvas, const QRect& rect, const QColor& from, const QColor& to, int bands,
                  GradientKind kind)
{
    if ((!from.isValid() && !to.isValid()) || rect.isEmpty())
        return;
    // A single missing colour takes the other's value, so the fill below becomes one solid
    // rectangle.
    QColor first = from.isValid() ? from : to;
    QColor last = to.isValid() ? to : from;
    if (kind == GradientKind::BottomToTop || kind == GradientKind::RightToLeft)
        std::swap(first, last);
    if (bands < 2 || first == last) {
        canvas.fillRect(rect, first);
        return;
    }
    const bool vertical = kind == GradientKind::TopToBottom || kind == GradientKind::BottomToTop;
    const int extent = vertical ? rect.height() : rect.width();
    // No more bands than pixels, but at least two. An extent of 1 gives a band size of 0, and the
    // remainder fill then paints that one pixel.
    const int count = std::max(2, std::min(bands, extent));
    const int band = extent / count;
    for (int i = 0; i < count; ++i) {
        const QColor color(Channel(first.red(), last.red(), i, count - 1),
                           Channel(first.green(), last.green(), i, count - 1),
                           Channel(first.blue(), last.blue(), i, count - 1));
        const QRect part = vertical ? QRect(rect.left(), rect.top() + i * band, rect.width(), band)
                                    : QRect(rect.left() + i * band, rect.top(), band, rect.height());
        canvas.fillRect(part, color);
    }
    // The pixels the whole bands leave over at the far end.
    const int rest = extent - band * count;
    // An extent of 100 with 8 bands gives bands of 12 and leaves 4 pixels. QRect's bottom() and
    // right() are the last pixel inside, hence the + 1.
    if (rest > 0)
        canvas.fillRect(vertical ? QRect(rect.left(), rect.bottom() + 1 - rest, rect.width(), rest)
                                 : QRect(rect.right() + 1 - rest, rect.top(), rest, rect.height()),
                        last);
}

} // namespace kastro
