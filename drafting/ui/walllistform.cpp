/*
 * Lists the elements of one wall in an editable grid and applies typed widths and offsets, row
 * moves and clicks to them. FillList builds the rows from the selected wall and stores each
 * element's address in its row; ElementOfRow turns a row back into an element after checking that
 * it is still on the wall. Keys arrive through two event filters, the delegate's for an open
 * editor and the form's for the grid itself, and both use KeyAllowed and CommitCell. Mouse events
 * of the viewport decide between selecting, moving a row and dragging to another wall. After a
 * change the wall is read again, so the grid never holds the only copy of a value.
 */
#include "drafting/ui/walllistform.h"

#include "foundation/activewall.h"
#include "foundation/useralerts.h"
#include "foundation/vectordrawing.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/walllist.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

namespace {

// Cells drawn flat: the fill colour and the text 2 pixels in from the top-left
// corner; typing in the editor passes the wall list's key rules and Enter commits.
class TWallCellDelegate : public QStyledItemDelegate {
public:
    // The form is the parent because a view does not take ownership of its delegate.
    explicit TWallCellDelegate(TWallListForm& form) : QStyledItemDelegate(&form), fForm(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QColor fill = Qt::white;
        // Selection is kept in the elements, not in the table, so it is read at each paint. A row
        // whose element has left the wall yields null and stays white.
        if (index.column() == 0)
            if (TElement* element = fForm.ElementOfRow(index.row()); element && element->Selected())
                fill = Qt::red;
        painter->save();
        // Without the clip, a long name would run into the next cell.
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect, fill);
        painter->setPen(Qt::black);
        const QRect text = option.rect.adjusted(2, 2, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
    }

    // The view installs its delegate as the event filter of the editors it opens, so this sees a
    // key before the line edit does. Returning true swallows the key.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const QModelIndex index = fForm.StringGrid1->currentIndex();
            auto* key = static_cast<QKeyEvent*>(event);
            const QChar typed = KeyChar(*key);
            if (!typed.isNull() && !fForm.KeyAllowed(index.column(), typed))
                return true;
            if (typed == '\r') {
                // The text is read before the editor is told to close. CommitCell comes last
                // because it refills the grid and destroys the item that was being edited.
                const QString text = editor->text();
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                fForm.CommitCell(index.row(), index.column(), text);
                return true;
            }
        }
        // The event still goes to the base class, which commits and closes the editor; FocusLeft
        // just schedules a check for later.
        if (editor && event->type() == QEvent::FocusOut)
            fForm.FocusLeft();
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // The character a key types: "\r" for Enter, "\b" for backspace, none for keys
    // that type nothing (arrows, function keys).
    static QChar KeyChar(const QKeyEvent& key)
    {
        if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
            return '\r';
        if (key.key() == Qt::Key_Backspace)
            return '\b';
        return key.text().isEmpty() ? QChar() : key.text().front();
    }

private:
    TWallListForm& fForm;
};

} // namespace

// Builds the caption row with the remaining length above a grid of three columns: name, width and
// offset.
TWallListForm::TWallListForm(QWidget* parent) : QFrame(parent)
{
    setObjectName("WallListForm");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFixedHeight(21);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setStyleSheet("#Panel1 { border-bottom: 1px solid gray; }");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 0, 4, 0);
    Label1 = new QLabel("Preostalo:", panel);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(panel);
    Label2->setObjectName("Label2");
    row->addWidget(Label1);
    row->addWidget(Label2);
    row->addStretch();
    column->addWidget(panel);

    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setColumnWidth(1, 53);
    StringGrid1->setColumnWidth(2, 48);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setShowGrid(true);
    // The table's own selection is off, since the delegate shows selected elements in red.
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setItemDelegate(new TWallCellDelegate(*this));
    // Keys and focus changes go to the table, mouse events to its viewport, so both need the
    // filter.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    StringGrid1->viewport()->setMouseTracking(true);
    column->addWidget(StringGrid1, 1);
}

// False as well when no wall is selected.
bool TWallListForm::FreeList() const
{
    return fSelectedWall && fSelectedWall->Findex == kFreePlacementWall;
}

// Dragging to another wall and the remaining length apply to lined-up placement, mode 0, so free
// placement turns both off.
void TWallListForm::SetModSlaganja(int mode)
{
    FdragEnabled = mode == 0;
    Label1->setVisible(mode == 0);
    Label2->setVisible(mode == 0);
}

void TWallListForm::RefreshList()
{
    FillList();
}

// Wall 0 or a closed project empties the list. TWallHandler::OnShowRow uses 0 in the same sense.
void TWallListForm::SetSellWall(int wall)
{
    SetSelectedWall(wall && CurrentHolder ? CurrentHolder->ListaZidova().GetSelWall(wall) : nullptr);
}

// The wall is not owned, and later refreshes read through the pointer. It has to be replaced or
// cleared before the wall is destroyed.
void TWallListForm::SetSelectedWall(TEnaZidu* wall)
{
    fSelectedWall = wall;
    FillList();
}

TElement* TWallListForm::ElementOfRow(int row) const
{
    const QTableWidgetItem* item = row >= 0 && row < StringGrid1->rowCount() ? StringGrid1->item(row, 0) : nullptr;
    auto* element = item ? reinterpret_cast<TElement*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
    // A row may outlive its element until the list is filled again: only an element
    // still on the wall is reached through it.
    if (!element || !fSelectedWall)
        return nullptr;
    // The stored address is just compared here, never followed, until it is found among the wall's
    // current elements.
    const std::vector<TElement*>& items = fSelectedWall->Items;
    return std::find(items.begin(), items.end(), element) != items.end() ? element : nullptr;
}

// Replaces every item of the grid, so item pointers and unconfirmed cell texts do not survive a
// call.
void TWallListForm::FillList()
{
    StringGrid1->clearContents();
    if (!fSelectedWall) {
        StringGrid1->setRowCount(0);
        return;
    }
    Label2->setText(QString::number(RoundToIntHalfEven(fSelectedWall->Fostalo)));
    const std::vector<TElement*>& items = fSelectedWall->Items;
    StringGrid1->setRowCount(int(items.size()));
    for (int r = 0; r < int(items.size()); ++r) {
        TElement* element = items[size_t(r)];
        auto* name = new QTableWidgetItem(QString::fromStdString(element->Naziv()));
        // Stored as an integer because the table item keeps its data in a QVariant. ElementOfRow
        // reads it back.
        name->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(element)));
        // Enabled but not editable: a click in the name column opens no editor and is free for
        // selecting and moving rows.
        name->setFlags(Qt::ItemIsEnabled);
        StringGrid1->setItem(r, 0, name);
        StringGrid1->setItem(r, 1, new QTableWidgetItem(QString::number(RoundToIntHalfEven(element->Sirina()))));
        auto* offset = new QTableWidgetItem(QString::number(RoundToIntHalfEven(element->SirinaOfset)));
        // In the free list the offset cannot be edited; KeyAllowed refuses keys in that column
        // under the same condition.
        if (FreeList())
            offset->setFlags(offset->flags() & ~Qt::ItemIsEditable);
        StringGrid1->setItem(r, 2, offset);
    }
}

// Checks single characters and not the whole text, so "5-" can be typed in the offset column;
// CommitCell rejects it when it is converted.
bool TWallListForm::KeyAllowed(int column, QChar key) const
{
    if (!fSelectedWall)
        return false;
    if (FreeList() && column == 2)
        return false;
    if (key == '\b' || key == '\r' || (key >= '0' && key <= '9'))
        return true;
    // Only a wall row's side offset may be negative.
    return column == 2 && key == '-';
}

bool TWallListForm::CommitCell(int row, int column, const QString& text)
{
    TElement* element = ElementOfRow(row);
    // Remembers the element of the latest attempt, null included, even if the checks below reject
    // the input.
    Eobj = element;
    if (!element || !fSelectedWall || (column != 1 && column != 2))
        return false;
    bool whole = false;
    // Empty text, "12.5" and numbers too large for an int all fail here. The element is then
    // unchanged, and the rejected text stays in the cell until the next fill.
    const int value = text.trimmed().toInt(&whole);
    if (!whole) {
        ShowMessage("'" + text.toStdString() + "' is not a valid integer value");
        return false;
    }
    if (column == 1)
        element->SetSirina(value);
    else
        element->SetOfset(0, value);
    // Lining up comes before the notification so that the owner sees the final positions of the
    // neighbours. The refill follows because their offsets and the remaining length may have
    // changed as well.
    fSelectedWall->LineUp();
    if (FChangeNotify)
        FChangeNotify(element);
    FillList();
    StringGrid1->setCurrentCell(row, column);
    return true;
}

// Indexes are positions in the wall's element order, which is also the row order. The refill shows
// the order the wall ended up with.
void TWallListForm::StringGrid1RowMoved(int fromIndex, int toIndex)
{
    EcanSelect = false;
    if (!fSelectedWall)
        return;
    fSelectedWall->PreseliElement(fromIndex, toIndex);
    FillList();
}

// Handles keys while no editor is open. True swallows the key; false passes it to the table, which
// moves the current cell for arrows and opens an editor for an allowed digit.
bool TWallListForm::GridKey(QObject*, QKeyEvent* key)
{
    const QChar typed = TWallCellDelegate::KeyChar(*key);
    if (typed.isNull())
        return false;
    const QModelIndex index = StringGrid1->currentIndex();
    if (!KeyAllowed(index.column(), typed))
        return true;
    if (typed == '\r') {
        // Without an open editor, Enter applies the text already in the cell. CommitCell ignores
        // the name column.
        if (index.isValid())
            CommitCell(index.row(), index.column(), index.data().toString());
        return true;
    }
    return false;
}

// Called when the grid or an editor loses focus, including when opening an editor takes focus from
// the grid; the test for a child widget keeps that case from refilling the list. The timer is
// bound to the form and does not fire once the form is gone.
void TWallListForm::FocusLeft()
{
    // After the focus has settled, so an editor is not freed in its own event.
    QTimer::singleShot(0, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != StringGrid1 && !StringGrid1->isAncestorOf(focus)))
            StringGrid1Exit();
    });
}

// An editor closed by losing focus leaves its text in the cell without changing the element. The
// refill puts the element's value back, so an edit counts only when confirmed by Enter.
void TWallListForm::StringGrid1Exit()
{
    FillList();
}

void TWallListForm::MouseDown(QMouseEvent* event)
{
    EcanSelect = true;
    const QModelIndex index = StringGrid1->indexAt(event->position().toPoint());
    // Just the name column can start a row move; -1 means that none is possible.
    fPressedRow = index.isValid() && index.column() == 0 ? index.row() : -1;
    fMovingRow = false;
    if ((event->modifiers() & Qt::ControlModifier) && FdragEnabled) {
        // Towards the wall picker's targets, at once.
        fPressedRow = -1;
        // The data is empty because the picker judges a drag by its source widget. The call to
        // exec returns when the drag has ended, and the cleared fPressedRow prevents a row move
        // afterwards.
        auto* drag = new QDrag(StringGrid1);
        drag->setMimeData(new QMimeData);
        drag->exec(Qt::MoveAction);
    }
}

void TWallListForm::MouseMove(QMouseEvent* event)
{
    if (fPressedRow < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    const QModelIndex index = StringGrid1->indexAt(event->position().toPoint());
    // Once set, the flag stays until the release, even if the pointer returns to the starting row.
    if (index.isValid() && index.row() != fPressedRow)
        fMovingRow = true;
}

// Finishes either a row move or a plain click in the name column.
void TWallListForm::MouseUp(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = StringGrid1->indexAt(at);
    if (fMovingRow) {
        // A release outside the cells counts as the last row, so with 4 rows the target is row 3.
        const int to = index.isValid() ? index.row() : StringGrid1->rowCount() - 1;
        // The state is copied and cleared before the move, so the form is already idle when the
        // list is refilled.
        const int from = fPressedRow;
        fPressedRow = -1;
        fMovingRow = false;
        StringGrid1RowMoved(from, to);
        return;
    }
    fPressedRow = -1;
    if (!EcanSelect || !index.isValid() || index.column() != 0)
        return;
    StringGrid1->setCurrentCell(index.row(), 0);
    // Passes whether Shift was held and the element, which is null if it has left the wall since
    // the last fill.
    if (FSelectElement)
        FSelectElement((event->modifiers() & Qt::ShiftModifier) != 0, ElementOfRow(index.row()));
    // The handler may have changed which elements are selected, and the table has no way of
    // knowing, so the red cells are redrawn here.
    StringGrid1->viewport()->update();
}

// Mouse events and focus changes are observed and then passed on, so the table still reacts to
// them. Only key presses can be consumed.
bool TWallListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1) {
        if (event->type() == QEvent::KeyPress)
            return GridKey(watched, static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusOut)
            FocusLeft();
    } else if (watched == StringGrid1->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: MouseDown(static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseMove: MouseMove(static_cast<QMouseEvent*>(event)); break;
        case QEvent::MouseButtonRelease: MouseUp(static_cast<QMouseEvent*>(event)); break;
        default: break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TWallListForm::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The name column takes what the other two leave, less 20 pixels: with columns of 53 and 48, a
    // form 200 wide gives it 79.
    StringGrid1->setColumnWidth(0, width() - StringGrid1->columnWidth(1) - StringGrid1->columnWidth(2) - 20);
}

} // namespace kastro
