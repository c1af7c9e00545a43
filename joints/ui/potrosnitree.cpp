/*
 * Shows hardware lists as tree nodes that carry plain pointers to the model objects. The nodes own
 * nothing, so a branch must be refreshed or removed when its objects go. FillPotrosniTree builds
 * the whole tree and RefreshPotrosniNode a single branch, both through AddListNodes, which puts
 * pieces before bands. PotrosniEditSelection supplies the active start type and the selected list,
 * and deletion is limited by the latter.
 */
#include "joints/ui/potrosnitree.h"

#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "joints/defaulthardware.h"
#include "model/potrosni.h"

#include <QTreeWidget>

#include <array>

namespace kastro {
namespace {

// Numbered from Qt::UserRole so that the pointers do not collide with the roles Qt uses itself.
enum TNodeRole { ListRole = Qt::UserRole, PieceRole, BandRole };

QTreeWidgetItem* AddNode(QTreeWidgetItem& parent, const std::string& label)
{
    return new QTreeWidgetItem(&parent, {QString::fromStdString(label)});
}

// Stores the address as an integer. Nothing records its type, so Carried must be called with the
// same T for that role.
template <class T>
void Carry(QTreeWidgetItem& node, TNodeRole role, T* object)
{
    node.setData(0, role, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

// A role that was never set reads as 0 and so comes back as null.
template <class T>
T* Carried(const QTreeWidgetItem& node, TNodeRole role)
{
    return reinterpret_cast<T*>(node.data(0, role).value<quintptr>());
}

void AddPieceNodes(QTreeWidgetItem& node, const Tpotrosni& list)
{
    // Items that are not piece items are skipped.
    for (int i = 0; i < list.Count(); ++i)
        if (auto* piece = dynamic_cast<TKomadni*>(list.GetItem(i)))
            Carry(*AddNode(node, piece->Naziv() + " " + FloatToText(piece->Kolicina(), 6)), PieceRole, piece);
}

void AddListNodes(QTreeWidgetItem& node, const Tpotrosni& list)
{
    AddPieceNodes(node, list);
    AddKantNodes(node, list);
}

// A band counts as on only if the list has one for this side and that band's own flag for the same
// side is set.
bool BandOn(const Tpotrosni& list, int side)
{
    const TDuzni* band = list.GetTraka(side);
    return band && band->Fstranice[std::size_t(side)];
}

} // namespace

TPotrosniNode PotrosniNodeOf(const QTreeWidgetItem* node)
{
    if (!node)
        return {};
    return {Carried<Tpotrosni>(*node, ListRole), Carried<TKomadni>(*node, PieceRole), Carried<TDuzni>(*node, BandRole)};
}

void SetPotrosniNode(QTreeWidgetItem& node, const TPotrosniNode& carried)
{
    Carry(node, ListRole, carried.List);
    Carry(node, PieceRole, carried.Piece);
    Carry(node, BandRole, carried.Band);
}

void FillPotrosniTree(QTreeWidget& tree)
{
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {QString::fromStdString(TranslateText("Potrosni materijal"))});
    if (const TStartpotrosniType* active = PotrosniEditSelection().Active) {
        for (std::size_t i = 0; i < active->TekPotrosni.size(); ++i) {
            Tpotrosni& list = *active->TekPotrosni[i];
            // The names run parallel to the lists; a list beyond the last name gets an empty
            // label.
            const std::string name = i < active->TNazZaPotPoDaskama.size() ? active->TNazZaPotPoDaskama[i] : "";
            QTreeWidgetItem* entry = AddNode(*root, name);
            Carry(*entry, ListRole, &list);
            AddListNodes(*entry, list);
        }
    }
    tree.expandAll();
}

void AddKantNodes(QTreeWidgetItem& node, const Tpotrosni& list)
{
    static constexpr std::array<int, 4> sides = {rtPrednja, rtZadnja, rtLijeva, rtDesna};
    bool any = false;
    for (int side : sides)
        any = any || BandOn(list, side);
    // Without any band the branch is left out altogether.
    if (!any)
        return;
    QTreeWidgetItem* kant = AddNode(node, TranslateText("KANT") + " " + list.GetKantiranjeOznaka());
    for (int side : sides)
        if (BandOn(list, side))
            Carry(*AddNode(*kant, list.GetTraka(side)->Naziv()), BandRole, list.GetTraka(side));
}

void RefreshPotrosniNode(QTreeWidgetItem& node, Tpotrosni* list)
{
    if (!list)
        list = PotrosniEditSelection().SelectedList();
    // takeChildren only detaches the nodes, so they have to be deleted here.
    qDeleteAll(node.takeChildren());
    // A missing or empty list leaves the node without children.
    if (list && list->Count() > 0)
        AddListNodes(node, *list);
    node.setExpanded(true);
}

QTreeWidgetItem* GetTreeNodeAtPos(const QTreeWidget& tree, int x, int y)
{
    if (!tree.currentItem())
        return nullptr;
    return tree.itemAt(x, y);
}

void DeleteSelectedPotrosniNode(QTreeWidget& tree, QTreeWidgetItem* node)
{
    QTreeWidgetItem* selected = tree.currentItem();
    if (!selected)
        return;
    const TPotrosniNode carried = PotrosniNodeOf(selected);
    if (carried.List && carried.List == PotrosniEditSelection().SelectedList()) {
        qDeleteAll(selected->takeChildren());
        // The count is read once and the first item removed that many times, so shifting indices
        // do not matter.
        for (int n = carried.List->Count(); n > 0; --n)
            carried.List->RemoveItem(0);
    } else if (carried.Piece) {
        // Read before the deletion below, because node may be the selected node itself.
        Tpotrosni* list = node ? PotrosniNodeOf(node).List : carried.Piece->Parent();
        // Only the tree node goes here; carried is a copy, so the piece pointer stays usable.
        delete selected;
        // The item found is compared with the piece, so that a wrong index cannot remove another
        // item.
        if (const int index = list ? list->GetIndex(carried.Piece) : -1; index >= 0 && list->GetItem(index) == carried.Piece)
            list->RemoveItem(index);
    }
}

bool IsPotrosniNodeDeletable(const QTreeWidgetItem* node)
{
    const TPotrosniNode carried = PotrosniNodeOf(node);
    if (carried.Piece)
        return true;
    Tpotrosni* selected = PotrosniEditSelection().SelectedList();
    // Comparing with a non-null carried list also ensures that selected is not null before its
    // count is read.
    return carried.List && carried.List == selected && selected->Count() > 0;
}

} // namespace kastro
