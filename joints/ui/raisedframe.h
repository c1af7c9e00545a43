#pragma once
// Owner-drawn list items framed like a raised button face.

#include <QStyledItemDelegate>

class QPainter;
class QPalette;
class QRect;
class QBrush;

namespace kastro {

// A raised outer edge at bottom and right, then, one pixel inside, raised inner edges
// at top and left and at bottom and right, with the middle filled by `fill`.
void DrawRaisedFrame(QPainter& painter, const QRect& rect, const QPalette& palette, const QBrush& fill);

// List items of a fixed height, each a raised frame with its text inset.
class TRaisedFrameItemDelegate : public QStyledItemDelegate {
public:
    explicit TRaisedFrameItemDelegate(int itemHeight, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int itemHeight_;
};

} // namespace kastro
