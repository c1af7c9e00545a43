/*
 * Ties tree nodes to program objects by keeping each object's address as a number in the node's
 * data, and finds a node by comparing addresses. The objects are neither owned nor read.
 * AddTreeNodeForObject looks up the parent with the same search, so a parent that is found also
 * becomes the current node.
 */
#include "foundation/ui/treehelpers.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kastro {

namespace {
// Overlay images of the element tree's image list: a plain and a flagged node.
constexpr int kOverlayImages[2] = {0, 1};

const void* NodeObject(const QTreeWidgetItem* item)
{
    // A node without this data yields 0, a null pointer, which matches no object searched for.
    return reinterpret_cast<const void*>(item->data(0, kNodeObjectRole).value<quintptr>());
}
} // namespace

QTreeWidgetItem* SelectTreeNodeOfObject(const void* object, QTreeWidget* tree)
{
    if (!tree || tree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* first = tree->topLevelItem(0);
    if (!object)
        return first;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (NodeObject(*it) == object) {
            tree->setCurrentItem(*it);
            return *it;
        }
    return first;
}

QTreeWidgetItem* AddTreeNodeForObject(const void* parentObject, const void* object, const std::string& caption,
                                      int imageIndex, QTreeWidget* tree, bool flag)
{
    QTreeWidgetItem* parent = SelectTreeNodeOfObject(parentObject, tree);
    if (!parent)
        return nullptr;
    auto* node = new QTreeWidgetItem(parent, QStringList{QString::fromStdString(caption)});
    // The type stored must stay the quintptr that NodeObject asks for.
    node->setData(0, kNodeObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    node->setData(0, kNodeStateIndexRole, flag ? 2 : 1);
    node->setData(0, kNodeImageIndexRole, imageIndex);
    node->setData(0, kNodeOverlayIndexRole, kOverlayImages[flag ? 1 : 0]);
    return node;
}

} // namespace kastro
