#pragma once
// The element tree's nodes carry the object they show.

#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

// Item data roles: the object shown, and the state, image and overlay image numbers
// of the tree's image lists.
enum TTreeNodeRole { kNodeObjectRole = 0x0100 + 1, kNodeStateIndexRole, kNodeImageIndexRole, kNodeOverlayIndexRole };

// Null for a missing or empty tree; the first node for a null object; otherwise the
// first node (in tree order) showing the object, made current, or the first node when
// none does.
QTreeWidgetItem* SelectTreeNodeOfObject(const void* object, QTreeWidget* tree);

// A child node with the caption and the object under the parent object's node (or the
// first node): state 2 when flagged else 1, image and selected image the given number,
// overlay from the element tree's two-entry table. Null without a tree or a node.
QTreeWidgetItem* AddTreeNodeForObject(const void* parentObject, const void* object, const std::string& caption,
                                      int imageIndex, QTreeWidget* tree, bool flag);

} // namespace kastro
