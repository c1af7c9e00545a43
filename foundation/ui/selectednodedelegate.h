#pragma once
// Trees that show their selected node as bold text in the program's blue.

#include <QStyledItemDelegate>

namespace kastro {

class TSelectedNodeDelegate : public QStyledItemDelegate {
public:
    // Kept: the node stays selected for the style, whose highlight is the tree's
    // background. Dropped: the style draws the node as unselected, with no highlight.
    enum class TSelectionLook { Kept, Dropped };

    TSelectedNodeDelegate(QObject* parent, TSelectionLook look);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TSelectionLook fLook;
};

} // namespace kastro
