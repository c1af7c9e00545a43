/*
 * Shows kinds as bold root nodes with their materials below, taken from the current uses or the
 * history as the show type says. Nodes carry the kind and material as bare addresses, so both must
 * outlive the nodes. A new kind list, thickness, thickness switch or show type goes through
 * RebuildAll, which deletes the nodes and makes new ones. Mouse and drop events of the tree's
 * viewport come in through eventFilter and end in the callbacks. Two flags guard against feedback:
 * fFilling mutes selection reports during filling, and FupdateHistorry stops AddToSelected from
 * recording while fOnMaterialKlik runs.
 */
#include "catalogues/ui/vrimaterialviewer.h"

#include "catalogues/mattex.h"
#include "catalogues/ui/groupthumbnails.h"
#include "foundation/ui/formtranslator.h"
#include "projectfiles/modelkinds.h"
#include "render/picturereaders.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QHeaderView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace kastro {

namespace {

// The kind role is set on roots and material nodes alike; only material nodes have the material
// role, and that is what tells the two apart.
constexpr int kViewerKindRole = Qt::UserRole + 1;
constexpr int kViewerMaterialRole = Qt::UserRole + 2;

QToolButton* ViewerButton(const char* name, const char* hint, const char* text)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(text);
    return b;
}

// Null for no node and for a kind's root: the unset role gives an invalid variant, whose void
// pointer is null. Callers can therefore pass the result of itemAt unchecked.
TMatTex* ViewerMaterial(const QTreeWidgetItem* node)
{
    return node ? static_cast<TMatTex*>(node->data(0, kViewerMaterialRole).value<void*>()) : nullptr;
}

TVrsta* ViewerKind(const QTreeWidgetItem* node)
{
    return node ? static_cast<TVrsta*>(node->data(0, kViewerKindRole).value<void*>()) : nullptr;
}

} // namespace

TVRImaterialViewerForm::TVRImaterialViewerForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("VRImaterialViewerForm");
    CollapeButton = ViewerButton("CollapeButton", "Suzi stablo", "-");
    ExpandButton = ViewerButton("ExpandButton", "Proširi stablo", "+");
    HistoryButton = ViewerButton("HistoryButton", "Zadnji korišteni", "H");
    CurrentButton = ViewerButton("CurrentButton", "Trenutni", "T");
    auto* bar = new QHBoxLayout;
    for (QToolButton* b : {CollapeButton, ExpandButton, HistoryButton, CurrentButton})
        bar->addWidget(b);
    bar->addStretch();
    VTS = new QTreeWidget;
    VTS->setObjectName("VTS");
    VTS->setHeaderHidden(true);
    VTS->setIconSize(QSize(64, 64));
    VTS->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VTS->setAcceptDrops(true);
    VTS->viewport()->setAcceptDrops(true);
    // An item view gets its mouse and drop events on the viewport, so a filter on VTS itself would
    // not see them.
    VTS->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(VTS, 1);
    connect(CollapeButton, &QToolButton::clicked, VTS, &QTreeWidget::collapseAll);
    connect(ExpandButton, &QToolButton::clicked, VTS, &QTreeWidget::expandAll);
    connect(HistoryButton, &QToolButton::clicked, this, [this] { SetShowType(tstHistory); });
    connect(CurrentButton, &QToolButton::clicked, this, [this] { SetShowType(tstCurrent); });
    // Rebuilding and reselecting change the selection too; fFilling keeps those steps from
    // reaching fOnSelect one by one.
    connect(VTS, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!fFilling && fOnSelect)
            fOnSelect(SelectedKinds());
    });
    // Clicks, left and right, are told from drags on the button's release.
    VTS->setContextMenuPolicy(Qt::PreventContextMenu);
    TranslateForm(this, "VRIMAT");
}

// Material nodes also carry a kind, so they are ruled out by their material; otherwise a kind
// could be listed through its children.
std::vector<TVrsta*> TVRImaterialViewerForm::SelectedKinds() const
{
    std::vector<TVrsta*> kinds;
    for (QTreeWidgetItem* node : VTS->selectedItems())
        if (TVrsta* kind = ViewerKind(node); kind && !ViewerMaterial(node))
            kinds.push_back(kind);
    return kinds;
}

// The selection is taken before RebuildAll deletes the nodes and is put back by comparing
// addresses, so kinds that left the list are never followed. RebuildAll ends with fFilling off,
// hence it is set again here, and the selection is reported once at the end, even when it did not
// change.
void TVRImaterialViewerForm::UpdateList(const std::vector<TVrsta*>& kinds)
{
    const std::vector<TVrsta*> selected = SelectedKinds();
    fVriList = kinds;
    RebuildAll();
    fFilling = true;
    for (int i = 0; i < VTS->topLevelItemCount(); ++i)
        if (std::find(selected.begin(), selected.end(), ViewerKind(VTS->topLevelItem(i))) != selected.end())
            VTS->topLevelItem(i)->setSelected(true);
    fFilling = false;
    if (fOnSelect)
        fOnSelect(SelectedKinds());
}

// Remembers which kinds were open by their address, so a kind that stays keeps its state and a new
// one starts closed. Node pointers held from before the call are dead after it. The selection is
// not put back here; UpdateList does that for itself.
void TVRImaterialViewerForm::RebuildAll()
{
    fFilling = true;
    std::vector<TVrsta*> expanded;
    for (int i = 0; i < VTS->topLevelItemCount(); ++i)
        if (VTS->topLevelItem(i)->isExpanded())
            expanded.push_back(ViewerKind(VTS->topLevelItem(i)));
    VTS->clear();
    for (TVrsta* kind : fVriList) {
        auto* root = new QTreeWidgetItem(VTS, {QString::fromStdString(kind->Naziv())});
        root->setData(0, kViewerKindRole, QVariant::fromValue(static_cast<void*>(kind)));
        QFont bold = root->font(0);
        bold.setBold(true);
        root->setFont(0, bold);
        FillKind(*root, *kind);
        root->setExpanded(std::find(expanded.begin(), expanded.end(), kind) != expanded.end());
    }
    fFilling = false;
}

// Entries of the kind's list that are not TMatTex are passed over and get no node.
void TVRImaterialViewerForm::FillKind(QTreeWidgetItem& root, TVrsta& kind)
{
    const auto& list = fShowType == tstCurrent ? kind.UsedCurrent() : kind.UseHistorry();
    for (const TFileWorker* entry : list) {
        auto* material = const_cast<TMatTex*>(dynamic_cast<const TMatTex*>(entry));
        if (!material)
            continue;
        auto* node = new QTreeWidgetItem(&root, {QString::fromStdString(material->Materijal().Naziv)});
        node->setData(0, kViewerKindRole, QVariant::fromValue(static_cast<void*>(&kind)));
        node->setData(0, kViewerMaterialRole, QVariant::fromValue(static_cast<void*>(material)));
        // Only kinds can be selected; a click on a material is handled by eventFilter instead.
        node->setFlags(node->flags() & ~Qt::ItemIsSelectable);
        // NodeEnabled reads the material from the node, so the roles must be set before this call.
        const bool enabled = NodeEnabled(node);
        if (const TPicture* thumb = MaterialThumbnail(*material)) {
            QImage image = PictureToImage(*thumb);
            if (!enabled)
                image = image.convertToFormat(QImage::Format_Grayscale8);
            node->setIcon(0, QIcon(QPixmap::fromImage(image)));
        }
        if (!enabled)
            node->setForeground(0, Qt::gray);
    }
}

// Roots are enabled, and so is everything while the thickness is 0 or the thickness check is off.
// With thickness 18 and the check on, a material for which GetImaDebljina(18) is false is greyed
// and takes no click.
bool TVRImaterialViewerForm::NodeEnabled(const QTreeWidgetItem* node) const
{
    const TMatTex* m = ViewerMaterial(node);
    return !m || FCurrentDebljina == 0 || !fUseDebljina || m->Materijal().GetImaDebljina(FCurrentDebljina);
}

// The null third argument tells the receiver that no material is being replaced, unlike a drop.
// Kind and material are read from the node first, as the callback may rebuild the tree and delete
// the node.
void TVRImaterialViewerForm::MaterialClicked(QTreeWidgetItem* node)
{
    TMatTex* material = ViewerMaterial(node);
    TVrsta* kind = ViewerKind(node);
    if (!material || !kind || !NodeEnabled(node))
        return;
    kind->AddHistory(material);
    // If the callback comes back through AddToSelected, the material must not also enter the
    // histories of the selected kinds.
    FupdateHistorry = false;
    if (fOnMaterialKlik)
        fOnMaterialKlik(kind, material, nullptr);
    FupdateHistorry = true;
}

// The callback runs before the rebuild, so what it changes in the kinds' lists is already shown.
// The histories must be filled before RebuildAll as well, because the selection they depend on
// goes with the old nodes. A null material still refreshes the tree.
void TVRImaterialViewerForm::AddToSelected(TMatTex* material)
{
    if (fOnCurrentUseUpdate)
        fOnCurrentUseUpdate(fVriList);
    if (FupdateHistorry && material)
        for (TVrsta* kind : SelectedKinds())
            kind->AddHistory(material);
    RebuildAll();
}

void TVRImaterialViewerForm::SetCurrentDebljina(int thickness)
{
    FCurrentDebljina = thickness;
    RebuildAll();
}

void TVRImaterialViewerForm::SetUseDebljina(bool on)
{
    fUseDebljina = on;
    RebuildAll();
}

void TVRImaterialViewerForm::SetShowType(TShowType type)
{
    fShowType = type;
    RebuildAll();
}

bool TVRImaterialViewerForm::AcceptsDrop(const QTreeWidgetItem* node) const
{
    return fShowType == tstCurrent && ViewerMaterial(node) && ViewerKind(node);
}

void TVRImaterialViewerForm::DropMaterial(QTreeWidgetItem* node, TMatTex* dragged)
{
    if (!dragged || !AcceptsDrop(node))
        return;
    // Read before the callback, which may delete the node; the history entry below needs only the
    // kind.
    TVrsta* kind = ViewerKind(node);
    FupdateHistorry = false;
    if (fOnMaterialKlik)
        fOnMaterialKlik(kind, dragged, ViewerMaterial(node));
    FupdateHistorry = true;
    kind->AddHistory(dragged);
}

// Press and release return false so the tree still selects and expands by itself. Drag and drop
// events return true, which keeps the tree's own drop handling out.
bool TVRImaterialViewerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != VTS->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        fPressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    case QEvent::MouseButtonRelease: {
        auto* release = static_cast<QMouseEvent*>(event);
        // Press at (100, 50) and release at (109, 50) is still a click; a release at (110, 50) is
        // not.
        const QPoint at = release->position().toPoint();
        // A release more than 9 pixels from the press is no click.
        if (std::abs(at.x() - fPressAt.x()) > 9 || std::abs(at.y() - fPressAt.y()) > 9)
            return false;
        // The node under the press counts, not the one under the release, which may lie up to 9
        // pixels away.
        QTreeWidgetItem* node = VTS->itemAt(fPressAt);
        if (release->button() == Qt::LeftButton)
            MaterialClicked(node);
        else if (release->button() == Qt::RightButton)
            if (TMatTex* m = ViewerMaterial(node); m && OnEditMaterial)
                OnEditMaterial(m, VTS->viewport()->mapToGlobal(at));
        return false;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        const bool fromList = qobject_cast<QListWidget*>(drag->source()) && drag->mimeData()->hasFormat(kMaterialDragFormat);
        // The enter is accepted anywhere on the viewport, since Qt sends no moves to a widget that
        // ignored it; the node under the pointer is checked on each move.
        if (fromList && (event->type() == QEvent::DragEnter || AcceptsDrop(VTS->itemAt(drag->position().toPoint()))))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(kMaterialDragFormat))
            return true;
        // The address comes from this program's own list, never from outside.
        if (!qobject_cast<QListWidget*>(drop->source()))
            return true;
        // The data is the address as decimal text. Text that is no number gives 0, a null pointer
        // that DropMaterial ignores.
        auto* dragged = reinterpret_cast<TMatTex*>(drop->mimeData()->data(kMaterialDragFormat).toULongLong());
        DropMaterial(VTS->itemAt(drop->position().toPoint()), dragged);
        drop->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}

} // namespace kastro
