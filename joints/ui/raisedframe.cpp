/*
 * Paints list items as raised buttons. The delegate draws the bevelled frame first and the clipped
 * text over it, and gives rows a fixed height while Qt works out the width.
 */
#include "joints/ui/raisedframe.h"

#include <QPainter>
#include <QPalette>

namespace kastro {

void DrawRaisedFrame(QPainter& painter, const QRect& rect, const QPalette& palette, const QBrush& fill)
{
    painter.save();
    painter.fillRect(rect, fill);
    // For a 100 by 20 rectangle at the origin, the outer lines lie at x 99 and y 19, and the inner
    // box runs from 1 to 98 and from 1 to 18.
    const QRect inner = rect.adjusted(1, 1, -1, -1);
    auto edge = [&](const QColor& color, QPoint a, QPoint b) {
        painter.setPen(color);
        painter.drawLine(a, b);
    };
    // Outer edge: shadow at bottom and right.
    edge(palette.color(QPalette::Shadow), rect.bottomLeft(), rect.bottomRight());
    edge(palette.color(QPalette::Shadow), rect.topRight(), rect.bottomRight());
    // Inner edges: light at top and left, dark at bottom and right.
    edge(palette.color(QPalette::Light), inner.topLeft(), inner.topRight());
    edge(palette.color(QPalette::Light), inner.topLeft(), inner.bottomLeft());
    // Drawn after the light edges, so the two corners they share end up dark.
    edge(palette.color(QPalette::Dark), inner.bottomLeft(), inner.bottomRight());
    edge(palette.color(QPalette::Dark), inner.topRight(), inner.bottomRight());
    painter.restore();
}

TRaisedFrameItemDelegate::TRaisedFrameItemDelegate(int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight_(itemHeight)
{
}

void TRaisedFrameItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    DrawRaisedFrame(*painter, option.rect, palette,
                    palette.brush(selected ? QPalette::Highlight : QPalette::Button));
    // The text sits 2 pixels inside the item shrunk by 2 left and right, 1 top and bottom.
    const QRect textArea = option.rect.adjusted(2, 1, -2, -1);
    // Keeps the clip and the pen from affecting items painted later.
    painter->save();
    painter->setClipRect(textArea);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    // Text starts 4 pixels from the left and 3 from the top of the item; whatever is too long is
    // cut off by the clip.
    painter->drawText(textArea.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize TRaisedFrameItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The height ignores the font, so a larger font needs a larger itemHeight.
    return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight_};
}

} // namespace kastro
