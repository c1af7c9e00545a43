#pragma once
// Owner-drawn list items framed like a raised button face.

#include <QStyledItemDelegate>

namespace kastro {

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
