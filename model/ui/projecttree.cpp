#include "model/ui/projecttree.h"

#include <QTreeWidget>

namespace kastro {

void TProjectTree::Clear()
{
    view_->clear();
    root_ = nullptr;
    nodes_.clear();
}

void TProjectTree::AddRoot(const std::string& caption)
{
    root_ = new QTreeWidgetItem(view_, {QString::fromStdString(caption)});
    root_->setExpanded(true);
}

void TProjectTree::AddNode(TKastroObject* parent, TKastroObject* object, const std::string& caption, bool visible)
{
    if (!object)
        return;
    QTreeWidgetItem* under = parent ? NodeOf(parent) : root_;
    auto* node = under ? new QTreeWidgetItem(under, {QString::fromStdString(caption)})
                       : new QTreeWidgetItem(view_, {QString::fromStdString(caption)});
    // Hidden objects show greyed.
    if (!visible)
        node->setForeground(0, view_->palette().brush(QPalette::Disabled, QPalette::Text));
    RemoveNode(object);
    nodes_[object] = node;
}

void TProjectTree::RemoveNode(TKastroObject* object)
{
    QTreeWidgetItem* node = NodeOf(object);
    if (!node)
        return;
    const auto under = [node](QTreeWidgetItem* item) {
        for (; item; item = item->parent())
            if (item == node)
                return true;
        return false;
    };
    // The nodes below go with it.
    std::erase_if(nodes_, [&under](const auto& entry) { return under(entry.second); });
    // A highlight on the node goes with it too, not over to a neighbour the selection
    // does not hold.
    const bool highlighted = under(view_->currentItem());
    delete node;
    if (highlighted) {
        view_->clearSelection();
        view_->setCurrentItem(nullptr);
    }
}

void TProjectTree::Highlight(TKastroObject* object)
{
    QTreeWidgetItem* node = NodeOf(object);
    if (node)
        view_->setCurrentItem(node);
    else {
        view_->clearSelection();
        view_->setCurrentItem(nullptr);
    }
}

QTreeWidgetItem* TProjectTree::NodeOf(TKastroObject* object) const
{
    const auto it = nodes_.find(object);
    return it == nodes_.end() ? nullptr : it->second;
}

} // namespace kastro
