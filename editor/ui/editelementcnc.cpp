// The CNC preview from the element editor: a window command on the edited element
// and the tree's pop-up on a board (the preview opens on that board) or an element,
// through the entry the shell registers at start-up.

#include "editor/ui/editelement.h"
#include "editor/ui/editorhooks.h"
#include "model/daska.h"
#include "model/element.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace kastro {

void Teditelement::BuildCncPreviewCommands()
{
    acCncPreview = new QAction("CNC pregled", this);
    acCncPreview->setObjectName("acCncPreview");
    acCncPreview->setShortcut(QKeySequence("Ctrl+Shift+C"));
    addAction(acCncPreview);
    connect(acCncPreview, &QAction::triggered, this, [this] { OpenCncPreview(nullptr); });

    pmTreeCnc = new QMenu(TreeView1);
    pmTreeCnc->setObjectName("pmTreeCnc");
    QAction* fromTree = pmTreeCnc->addAction("CNC pregled");
    fromTree->setObjectName("miCncPreview");
    connect(fromTree, &QAction::triggered, this, [this] { OpenCncPreview(treeCncBoard_); });
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this, fromTree](const QPoint& at) {
        QTreeWidgetItem* item = TreeView1->itemAt(at);
        auto* object = item ? static_cast<TKastroObject*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
        treeCncBoard_ = dynamic_cast<Tdaska*>(object);
        if (!treeCncBoard_ && !dynamic_cast<TElement*>(object))
            return;
        fromTree->setEnabled(bool(ElementEditorHooks().CncPreview));
        pmTreeCnc->popup(TreeView1->viewport()->mapToGlobal(at));
    });
}

void Teditelement::OpenCncPreview(Tdaska* board)
{
    const auto& open = ElementEditorHooks().CncPreview;
    if (eedit && open)
        open(this, *eedit, board);
}

} // namespace kastro
