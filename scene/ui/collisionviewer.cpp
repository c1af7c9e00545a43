/*
 * Lists colliding pairs in a two-column table and lets a click switch an object's ignore flag. The
 * constructor makes the new list the current one and installs hooks, through which the collision
 * test clears the pairs, adds new ones and asks for a refresh. The rows are a filtered view of
 * fNodes, rebuilt whole each time. The pairs are raw pointers that every refresh dereferences, so
 * the objects must live as long as they are listed here.
 */
#include "scene/ui/collisionviewer.h"

#include "drafting/walls/collisionmanager.h"
#include "model/kastroobject.h"

#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace kastro {

namespace {

// The list the hooks write to, null when none is open.
TCollisionViewerForm* gCurrent = nullptr;

const QColor kIgnoredColour(59, 184, 120);

} // namespace

TCollisionViewerForm* TCollisionViewerForm::Current() { return gCurrent; }

TCollisionViewerForm::TCollisionViewerForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("CollisionViewerForm");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    acView = bar->addAction(style()->standardIcon(QStyle::SP_DialogYesButton), QString());
    acView->setObjectName("acView");
    layout->addWidget(bar);
    List = new QTableWidget(0, 2, this);
    List->setObjectName("List");
    List->horizontalHeader()->hide();
    List->verticalHeader()->hide();
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(List);
    connect(List, &QTableWidget::cellClicked, this, &TCollisionViewerForm::ToggleCell);
    // Filters the pairs already held; no new collision test is asked for.
    connect(acView, &QAction::triggered, this, [this] {
        showAll = !showAll;
        DoRefresh();
    });
    // The hooks look this pointer up on each call and do not capture the form, so a list opened
    // later takes over the results.
    gCurrent = this;
    // The project's test fills the open list.
    CollisionListHooks() = {[] { if (gCurrent) gCurrent->Clear(); },
                            [](TKastroObject* a, TKastroObject* b) { if (gCurrent) gCurrent->Add(a, b); },
                            [] { if (gCurrent) gCurrent->DoRefresh(); }};
    DoRefresh();
}

TCollisionViewerForm::~TCollisionViewerForm()
{
    // If a newer list is current, the hooks serve that one and must stay.
    if (gCurrent == this) {
        gCurrent = nullptr;
        CollisionListHooks() = {};
    }
}

void TCollisionViewerForm::DoRefresh()
{
    List->setRowCount(0);
    for (const auto& [a, b] : fNodes) {
        // One ignored object is enough to hide the pair, its partner included.
        if (!showAll && (a->IgnoreCollision() || b->IgnoreCollision()))
            continue;
        const int row = List->rowCount();
        List->insertRow(row);
        int column = 0;
        for (TKastroObject* object : {a, b}) {
            auto* item = new QTableWidgetItem(QString::fromStdString(object->getNamePath("/", 0)));
            const bool ignored = object->IgnoreCollision();
            item->setIcon(style()->standardIcon(ignored ? QStyle::SP_DialogNoButton : QStyle::SP_DialogApplyButton));
            // With rows filtered out, a row number is no index into fNodes, so each cell carries
            // its own object. If the first pair is hidden, row 0 shows the second.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(object)));
            if (ignored) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setForeground(kIgnoredColour);
            }
            List->setItem(row, column++, item);
        }
    }
    UpdateView();
    List->viewport()->update();
}

// The flag belongs to the object, so every row naming it changes. DoRefresh deletes the table's
// items, which is why the object is taken out of the cell first and item is not used afterwards.
void TCollisionViewerForm::ToggleCell(int row, int column)
{
    QTableWidgetItem* item = List->item(row, column);
    if (!item)
        return;
    auto* object = static_cast<TKastroObject*>(item->data(Qt::UserRole).value<void*>());
    object->SetIgnoreCollision(!object->IgnoreCollision());
    DoRefresh();
    if (fOnChange)
        fOnChange();
}

// Looks at all pairs, hidden ones too. If the sole pair is ignored and filtered out, the table is
// empty but the button stays enabled to bring it back.
void TCollisionViewerForm::UpdateView()
{
    bool anyIgnored = false;
    for (const auto& [a, b] : fNodes)
        anyIgnored = anyIgnored || a->IgnoreCollision() || b->IgnoreCollision();
    acView->setEnabled(anyIgnored);
    acView->setIcon(style()->standardIcon(showAll ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton));
}

// Half the width goes to the first column and the stretched last one takes the rest: for a list
// 301 wide the first gets 150.
void TCollisionViewerForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    List->setColumnWidth(0, List->width() / 2);
    List->horizontalHeader()->setStretchLastSection(true);
}

} // namespace kastro
