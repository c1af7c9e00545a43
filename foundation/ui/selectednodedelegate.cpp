/*
 * Restyles a selected tree node just before it is drawn: the base class fills the option from the
 * model, then a bold font and changed palette are laid over it.
 */
#include "foundation/ui/selectednodedelegate.h"

namespace kastro {

TSelectedNodeDelegate::TSelectedNodeDelegate(QObject* parent, TSelectionLook look)
    : QStyledItemDelegate(parent), fLook(look)
{
}

void TSelectedNodeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected))
        return;
    const QColor blue(67, 140, 202);
    option->font.setBold(true);
    option->palette.setColor(QPalette::Text, blue);
    // Both text roles get the blue, since clearing the selected state below changes which of them
    // a style reads.
    option->palette.setColor(QPalette::HighlightedText, blue);
    option->palette.setColor(QPalette::Highlight, option->palette.color(QPalette::Base));
    if (fLook == TSelectionLook::Dropped)
        option->state &= ~QStyle::State_Selected;
}

} // namespace kastro
