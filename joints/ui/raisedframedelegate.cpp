/*
 * Paints each list item as a raised frame, then the selection highlight, then its text, and gives
 * all items the same height. The order matters, since each step paints over the one before.
 */
#include "joints/ui/raisedframedelegate.h"

#include "foundation/ui/drawinghelpers.h"

#include <QPainter>
#include <QPalette>

namespace kastro {

TRaisedFrameItemDelegate::TRaisedFrameItemDelegate(int itemHeight, QObject* parent)
    : QStyledItemDelegate(parent), itemHeight_(itemHeight)
{
}

void TRaisedFrameItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    DrawRaisedFrame(*painter, option.rect);
    if (selected) // the selection fills the face inside the edges
        painter->fillRect(option.rect.adjusted(2, 2, -3, -3), palette.brush(QPalette::Highlight));
    // The text sits 2 pixels inside the item shrunk by 2 left and right, 1 top and bottom.
    const QRect textArea = option.rect.adjusted(2, 1, -2, -1);
    // The view paints its items with one shared painter, so the clip and the pen are put back for
    // the next item.
    painter->save();
    painter->setClipRect(textArea);
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::ButtonText));
    // For an item at (0, 0) the clip starts at (2, 1) and the text at (4, 3).
    painter->drawText(textArea.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize TRaisedFrameItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the width follows the content; the base class's height is dropped.
    return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight_};
}

} // namespace kastro
