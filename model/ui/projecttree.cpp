#include "model/ui/projecttree.h"

#include "model/kastroobject.h"

#include <QSignalBlocker>
#include <QTreeWidget>

namespace kastro {

namespace {

const QColor kSelectedColour(67, 140, 202);

} // namespace

TProjectTree::TProjectTree(QTreeWidget* view) : view_(view)
{
    // The selection shows as bold coloured text, so the tree's own bar would only hide it.
    QPalette palette = view_->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
        palette.setColor(group, QPalette::HighlightedText, kSelectedColour);
    }
    view_->setPalette(palette);
}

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

void TProjectTree::AddNode(TKastroObject* parent, TKastroObject* object, const std::string& caption, bool)
{
    if (!object)
        return;
    QTreeWidgetItem* under = parent ? NodeOf(parent) : root_;
    auto* node = under ? new QTreeWidgetItem(under, {QString::fromStdString(caption)})
                       : new QTreeWidgetItem(view_, {QString::fromStdString(caption)});
    RemoveNode(object);
    nodes_[object] = node;
    ShowState(node, *object);
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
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

void TProjectTree::ShowState(QTreeWidgetItem* node, const TKastroObject& object) const
{
    // Restyling is no change the window's handlers need to hear of.
    const QSignalBlocker quiet(view_);
    const bool shown = object.Visible();
    node->setCheckState(0, shown ? Qt::Checked : Qt::Unchecked);
    // Selected objects show in the selection colour, hidden ones greyed.
    if (object.Selected())
        node->setForeground(0, kSelectedColour);
    else if (!shown)
        node->setForeground(0, view_->palette().brush(QPalette::Disabled, QPalette::Text));
    else
        node->setData(0, Qt::ForegroundRole, {});
    QFont font = node->font(0);
    font.setBold(object.Selected());
    node->setFont(0, font);
}

void TProjectTree::Highlight(TKastroObject* object)
{
    // Every selection change ends here: bring the weights and colours along.
    for (const auto& [each, node] : nodes_)
        ShowState(node, *each);
    QTreeWidgetItem* node = NodeOf(object);
    if (node)
        view_->setCurrentItem(node);
    else {
        view_->clearSelection();
        view_->setCurrentItem(nullptr);
    }
}

TKastroObject* TProjectTree::ObjectOf(const QTreeWidgetItem* node) const
{
    for (const auto& [object, each] : nodes_)
        if (each == node)
            return object;
    return nullptr;
}

QTreeWidgetItem* TProjectTree::NodeOf(TKastroObject* object) const
{
    const auto it = nodes_.find(object);
    return it == nodes_.end() ? nullptr : it->second;
}

} // namespace kastro
