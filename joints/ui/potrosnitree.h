#pragma once
// The default-hardware editor's tree: the active start type's role entries with
// their piece items and edge bands. Each node carries a hardware list, a piece item,
// a band item or nothing.

class QTreeWidget;
class QTreeWidgetItem;

namespace kastro {

class TDuzni;
class TKomadni;
class Tpotrosni;

// What a node carries; every pointer none for the others.
struct TPotrosniNode {
    Tpotrosni* List = nullptr;
    TKomadni* Piece = nullptr;
    TDuzni* Band = nullptr;
};
TPotrosniNode PotrosniNodeOf(const QTreeWidgetItem* node);
// Makes the node carry what is given (the element editor's hardware tree builds its
// own nodes).
void SetPotrosniNode(QTreeWidgetItem& node, const TPotrosniNode& carried);

// The root "Potrosni materijal" with one node per entry of the active start type,
// its pieces and bands under it, everything expanded.
void FillPotrosniTree(QTreeWidget& tree);
// "KANT" and the list's banding code with one node per band that is on (front,
// back, left, right), when any is.
void AddKantNodes(QTreeWidgetItem& node, const Tpotrosni& list);
// The node's pieces and bands anew; no list: the selected entry's list.
void RefreshPotrosniNode(QTreeWidgetItem& node, Tpotrosni* list);
// The node at (x, y) in the tree's viewport; none without a selected node.
QTreeWidgetItem* GetTreeNodeAtPos(const QTreeWidget& tree, int x, int y);
// Acts on the selected node: the selected entry's list loses every item; a piece
// node goes with its item, taken from node's list (or the item's own without node).
void DeleteSelectedPotrosniNode(QTreeWidget& tree, QTreeWidgetItem* node);
// A piece node, or the selected entry's list node while that list has items.
bool IsPotrosniNodeDeletable(const QTreeWidgetItem* node);

} // namespace kastro
