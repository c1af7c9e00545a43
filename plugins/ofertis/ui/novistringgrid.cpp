/*
 * Shows cost data as text cells and turns presses and typing into calls the owning window can
 * supply. Press decides between selecting a row and opening a cell editor; the delegate then fills
 * the editor through EditText, passes its keys through KeyFilter and hands the result to OnStore.
 * UseOfferEditing connects these three to the row's cost line. The grid keeps a pointer per row
 * beside the cells without owning the object, so those objects must outlive their use here, and
 * ForgetOfferGrids cuts the links in the other direction.
 */
#include "plugins/ofertis/ui/novistringgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kastro::ofertis {

namespace {

const QColor kFixedColour(0xFF, 0xFB, 0xF0);
const QColor kCellColour(0xF2, 0xF2, 0xF2);

// The cells' look: headings and row numbers bold and centred, units centred, numbers
// on the right, sums of correction and total grids bold, the document total red.
class OfferCellDelegate : public QStyledItemDelegate {
public:
    explicit OfferCellDelegate(TNoviStringGrid* grid) : QStyledItemDelegate(grid), fGrid(grid) {}

protected:
    // Works out the look from the position and the grid's role at each painting, so nothing is
    // stored in the cells. The later rules override the earlier ones: the last row of a totals
    // grid ends up red and right-aligned even in column 0.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row(), column = index.column();
        const bool header = fGrid->HasHeader() && row == 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool bold = false;
        if (header || column == 0) {
            bold = true;
            alignment = Qt::AlignHCenter;
        } else if (column == 2) {
            alignment = Qt::AlignHCenter;
        } else if (column > 2) {
            alignment = Qt::AlignRight;
        }
        const int role = fGrid->Role();
        // The sum stands in row 0 of these grids, where the heading rule would otherwise centre
        // it.
        if ((role == RoleCorrections || role == RoleTotals) && row == 0 && column == 5) {
            bold = true;
            alignment = Qt::AlignRight;
        }
        if (role == RoleTotals && row == fGrid->rowCount() - 1) {
            bold = true;
            alignment = Qt::AlignRight;
            option->palette.setColor(QPalette::Text, Qt::red);
        }
        option->displayAlignment = alignment | Qt::AlignTop;
        option->font.setBold(bold);
        option->backgroundBrush = header || column == 0 ? kFixedColour : kCellColour;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The event filter receives only the editor, without a model index, so the cell's position
        // travels with it as properties.
        editor->setProperty("offerRow", index.row());
        editor->setProperty("offerColumn", index.column());
        editor->installEventFilter(const_cast<OfferCellDelegate*>(this));
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const std::string shown = fGrid->Cell(index.column(), index.row());
        // The text to edit may differ from the text shown in the cell.
        const std::string text = fGrid->EditText ? fGrid->EditText(index.row(), index.column()) : shown;
        static_cast<QLineEdit*>(editor)->setText(QString::fromStdString(text));
    }

    // Writes nothing to the model itself. OnStore decides what the cell shows, and without it the
    // typed text is dropped.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const std::string text = static_cast<QLineEdit*>(editor)->text().toStdString();
        if (fGrid->OnStore)
            fGrid->OnStore(index.row(), index.column(), text);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor && event->type() == QEvent::MouseButtonDblClick) {
            // The first click opened the editor over the cell; the double click is the
            // grid's, as on the cell beneath.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QWidget* viewport = fGrid->viewport();
            // The position is converted from the editor's coordinates to the viewport's, so the
            // grid finds the cell under the mouse. sendEvent returns after delivery, so a local
            // event object is enough.
            QMouseEvent onGrid(QEvent::MouseButtonDblClick, editor->mapTo(viewport, mouse->position()),
                               mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(viewport, &onGrid);
            return true;
        }
        if (editor && event->type() == QEvent::KeyPress && fGrid->KeyFilter) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Keys that stay 0 skip the filter and go to the default handling: arrows, Escape, Tab
            // and characters outside 0x20 to 0x7E, such as č.
            char typed = 0;
            if (key->key() == Qt::Key_Backspace)
                typed = kOfferBackspace;
            else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                typed = kOfferEnter;
            else if (key->text().size() == 1 && key->text()[0].unicode() >= 0x20 && key->text()[0].unicode() < 0x7F)
                typed = static_cast<char>(key->text()[0].unicode());
            if (typed) {
                const int row = editor->property("offerRow").toInt();
                const int column = editor->property("offerColumn").toInt();
                const char passed = fGrid->KeyFilter(row, column, typed, editor->text().toStdString());
                if (passed == 0)
                    return true;
                // A different answer replaces the key: if the filter turned '.' into ',', the
                // comma is inserted and the original key press is swallowed.
                if (passed != typed) {
                    editor->insert(QString(QChar(passed)));
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TNoviStringGrid* fGrid;
};

} // namespace

TNoviStringGrid::TNoviStringGrid(int role, bool hasHeader, QWidget* parent)
    : QTableWidget(parent), fRole(role), fHasHeader(hasHeader)
{
    setColumnCount(kColumns);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    setColumnWidth(0, 40);
    // The columns take 40 + 598 + 5 × 70 = 988 pixels in all; with both scroll bars off, a
    // narrower grid cuts off the columns on the right.
    setColumnWidth(1, 598);
    for (int column = 2; column < kColumns; ++column)
        setColumnWidth(column, 70);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new OfferCellDelegate(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, kCellColour);
    setPalette(colours);
    // Editing starts switched off; Press turns it on when a cell below row 0 is chosen.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    FitHeight();
}

const TKalkRowObject* TNoviStringGrid::RowObject(int row) const
{
    return row >= 0 && row < static_cast<int>(fObjects.size()) ? fObjects[row] : nullptr;
}

TTrosak* TNoviStringGrid::RowLine(int row) const
{
    // The cast gives null for an empty row and for an object that is not a line, so callers must
    // test the result.
    return const_cast<TTrosak*>(dynamic_cast<const TTrosak*>(RowObject(row)));
}

void TNoviStringGrid::SetCell(int column, int row, const std::string& text)
{
    // Positions outside the grid are ignored, so the row count has to be set before the cells are
    // filled.
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount())
        return;
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setText(QString::fromStdString(text));
}

std::string TNoviStringGrid::Cell(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text().toStdString() : std::string();
}

void TNoviStringGrid::SetRowCount(int rows)
{
    setRowCount(rows);
    // Keeps the pointers in step with the rows: removed rows lose theirs and new rows start with
    // none.
    fObjects.resize(rows, nullptr);
    FitHeight();
}

void TNoviStringGrid::SetRowObject(int row, const TKalkRowObject* object)
{
    if (row < 0)
        return;
    if (row >= static_cast<int>(fObjects.size()))
        fObjects.resize(row + 1, nullptr);
    fObjects[row] = object;
}

void TNoviStringGrid::UseOfferEditing()
{
    // The row's line is looked up at each key and not captured, so the filter stays right when
    // rows are refilled.
    KeyFilter = [this](int row, int column, char key, const std::string& text) {
        TOfferCell cell;
        cell.role = fRole;
        cell.row = row;
        cell.column = column;
        cell.lastRow = row == rowCount() - 1;
        cell.line = RowLine(row);
        cell.editorText = text;
        return FilterOfferKey(cell, key);
    };
    EditText = [this](int row, int column) { return OfferCellEditText(RowLine(row), column, Cell(column, row)); };
    OnStore = [this](int row, int column, const std::string& text) {
        TTrosak* line = RowLine(row);
        // Emptying the editor changes neither the line nor the cell, and a row without a line
        // takes no input.
        if (!line || text.empty())
            return;
        SetCell(column, row, text); // what was typed shows even where the line keeps its text
        StoreOfferCell(line, column, text);
    };
}

void TNoviStringGrid::Press(int row, int column)
{
    if (row < 0)
        return;
    // A press at row 3, column 0 selects columns 1 to 6 of row 3. In a correction grid any cell of
    // row 0 does the same for row 0; in other grids a press on row 0 only ends the row mode.
    fRowMode = (column == 0 && row > 0) || (row == 0 && fRole == RoleCorrections);
    if (fRowMode) {
        // Must come before setCurrentCell, since with all triggers on a change of the current cell
        // would open an editor.
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        clearSelection();
        setCurrentCell(row, 1);
        setRangeSelected(QTableWidgetSelectionRange(row, 1, row, kColumns - 1), true);
    } else if (row > 0) {
        setEditTriggers(QAbstractItemView::AllEditTriggers);
        setCurrentCell(row, column);
        // Changing the current cell may already have opened the editor.
        if (column > 0 && state() != QAbstractItemView::EditingState) {
            // A cell never written to has no item, and editItem needs one to open.
            if (!item(row, column))
                SetCell(column, row, std::string());
            editItem(item(row, column));
        }
    }
}

void ForgetOfferGrids(TKalkDataClass& document)
{
    auto forget = [](Tgrupa* group) {
        // Follows the chain of groups from the given one through Grupa() until it ends. A null
        // start does nothing, so an absent ExGrupa needs no test. Only the links are cleared; the
        // grids are not deleted.
        for (; group; group = group->Grupa()) {
            group->SetGrid(nullptr);
            for (int i = 0; i < group->Count(); ++i)
                group->GetTrosak(i)->SetGrid(nullptr);
        }
    };
    for (int i = 0; i < document.Count(); ++i)
        forget(document.getGrupa(i));
    forget(document.ExGrupa());
    document.SetGrid(nullptr);
}

void TNoviStringGrid::focusOutEvent(QFocusEvent* event)
{
    // Focus moving into the cell editor is no leaving.
    if (QWidget* editor = QApplication::focusWidget(); editor && isAncestorOf(editor)) {
        QTableWidget::focusOutEvent(event);
        return;
    }
    // The base class handles the loss of focus first, so OnExit runs after it and may be left
    // unset.
    QTableWidget::focusOutEvent(event);
    if (OnExit)
        OnExit();
}

} // namespace kastro::ofertis
