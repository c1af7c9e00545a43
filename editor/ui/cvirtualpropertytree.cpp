/*
 * Implements a two-column property grid as a tree view with its own model and delegate.
 * RefreshFields groups the rows waiting in Fields into category nodes; the model then owns them,
 * and each row's Fnode leads back to its node. Selecting or clicking a row posts a start-edit
 * event, whose handling opens the editor the delegate makes for the row's type. Typed text returns
 * through setData and AcceptText to OnNewText, while list choices and check clicks go through
 * ChooseInList and ToggleCheck. Since the owner's handlers may rebuild the grid, a row must not be
 * used after a callback unless its index is still valid.
 */
#include "editor/ui/cvirtualpropertytree.h"

#include "editor/ui/numberpaste.h"
#include "editor/ui/windowscolor.h"
#include "foundation/datetext.h"
#include "foundation/numtext.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>

#include <cmath>

namespace kastro {

namespace {

const QColor kPropGridLineColor(0xC0, 0xC0, 0xC0);
const QColor kPropGridFocusColor(0xE0, 0xE0, 0xE0);
constexpr int kPropGridTextMargin = 4;
// The swatch and the check box start 2 pixels into the cell and are 15 wide, so the text moves on
// by 2 + 15 = 17.
constexpr int kPropGridSwatchSpace = 17;

// The blue (editable) and red (read-only) arrows before a selected row, made once.
const QPixmap& PropGridRowMarker(bool editable)
{
    static const auto make = [](QColor color) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(4, 3);
        arrow.lineTo(12, 8);
        arrow.lineTo(4, 13);
        arrow.closeSubpath();
        painter.fillPath(arrow, color);
        return pixmap;
    };
    // A QPixmap needs the running application object, so the arrows are made at the first call and
    // not during static initialisation.
    static const QPixmap enabled = make(QColor(0, 0, 0xD0));
    static const QPixmap disabled = make(QColor(0xD0, 0, 0));
    return editable ? enabled : disabled;
}

// A number cell: keys pass through the integer or decimal filter.
class TPropNumberEdit : public QLineEdit {
public:
    TPropNumberEdit(bool decimal, QWidget* parent) : QLineEdit(parent), decimal_(decimal)
    {
        // Text comes in only through the filter, typed or pasted.
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A paste is dealt with first, because its key would otherwise pass to QLineEdit below and
        // insert the clipboard unfiltered.
        if (PasteThroughFilter(*this, *event, decimal_ ? FilterDecimalKey : FilterIntegerKey))
            return;
        const QString typed = event->text();
        // Arrow keys carry no text and Backspace a control code; they go to QLineEdit so that
        // ordinary editing keeps working.
        if (typed.size() != 1 || typed[0].unicode() >= 128 || typed[0].unicode() < 32) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const std::string current = text().toStdString();
        const char key = char(typed[0].unicode());
        // The filter judges the key by the text already there and the cursor position. What gets
        // inserted is the character it returns; without one the key is dropped.
        const auto accepted = decimal_ ? FilterDecimalKey(current, cursorPosition(), key)
                                       : FilterIntegerKey(current, cursorPosition(), key);
        if (accepted)
            insert(QString(QChar(*accepted)));
    }

private:
    bool decimal_;
};

// A text cell with a "..." button at its right.
class TPropButtonEdit : public QWidget {
public:
    // Takes over the given line edit, which becomes a child and is deleted with this widget.
    TPropButtonEdit(QLineEdit* edit, QWidget* parent) : QWidget(parent), edit_(edit)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit_->setParent(this);
        layout->addWidget(edit_, 1);
        button_ = new QToolButton(this);
        button_->setObjectName("EllipsisButton");
        button_->setText("...");
        layout->addWidget(button_);
        // The view gives the focus to the editor widget as a whole; the proxy passes it on to the
        // text.
        setFocusProxy(edit_);
    }
    QLineEdit* Edit() const { return edit_; }
    QToolButton* Button() const { return button_; }

private:
    QLineEdit* edit_;
    QToolButton* button_;
};

// A node owns its row and its children; the parent pointer owns nothing. Nodes are allocated one
// by one because model indexes and Fnode hold their addresses, which must not move when a children
// vector grows.
struct TPropertyNode {
    std::unique_ptr<TPropertyDataBase> row;
    TPropertyNode* parent = nullptr;
    std::vector<std::unique_ptr<TPropertyNode>> children;
    bool category = false;

    int IndexInParent() const
    {
        // A linear search, so no stored position has to be kept up to date. The root has no parent
        // and yields 0.
        for (size_t i = 0; parent && i < parent->children.size(); ++i)
            if (parent->children[i].get() == this)
                return int(i);
        return 0;
    }
};

} // namespace

// The tree of nodes as Qt sees it: an index carries its node as internal pointer, and both columns
// of a row share that node. The hidden root is represented by the invalid index.
class TPropertyTreeModel : public QAbstractItemModel {
public:
    explicit TPropertyTreeModel(TCVirtualPropertyTree& tree) : QAbstractItemModel(&tree), tree_(tree) {}

    static TPropertyNode* Node(const QModelIndex& index)
    {
        return static_cast<TPropertyNode*>(index.internalPointer());
    }
    TPropertyNode* NodeOrRoot(const QModelIndex& index) { return index.isValid() ? Node(index) : &root_; }
    TPropertyNode& Root() { return root_; }

    QModelIndex IndexOfNode(const TPropertyNode* node, int column) const
    {
        // The root must map to the invalid index, or the view would take the categories for
        // children of a real row.
        if (!node || node == &root_)
            return {};
        return createIndex(node->IndexInParent(), column, const_cast<TPropertyNode*>(node));
    }

    // Appends the row below the parent, or at the top level when the parent is null, and returns
    // the new node, which can serve as parent for further rows.
    void* Add(std::unique_ptr<TPropertyDataBase> row, TPropertyNode* parent, bool category)
    {
        parent = parent ? parent : &root_;
        const int at = int(parent->children.size());
        // Qt has to hear of the insertion before the vector changes and again afterwards;
        // persistent indexes are adjusted between these two calls.
        beginInsertRows(IndexOfNode(parent, 0), at, at);
        auto node = std::make_unique<TPropertyNode>();
        node->row = std::move(row);
        node->parent = parent;
        node->category = category;
        // The back link lets IndexOf and IsCategory work from a row pointer alone.
        node->row->Fnode = node.get();
        parent->children.push_back(std::move(node));
        endInsertRows();
        return parent->children.back().get();
    }

    // Frees the rows. The reset also invalidates persistent indexes, by which AcceptText,
    // ChooseInList and ToggleCheck notice that their row is gone.
    void Clear()
    {
        beginResetModel();
        root_.children.clear();
        endResetModel();
    }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        const TPropertyNode* owner = parent.isValid() ? Node(parent) : &root_;
        if (row < 0 || row >= int(owner->children.size()) || column < 0 || column > 1)
            return {};
        return createIndex(row, column, owner->children[row].get());
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        return child.isValid() ? IndexOfNode(Node(child)->parent, 0) : QModelIndex();
    }
    int rowCount(const QModelIndex& parent) const override
    {
        // By Qt's convention only column 0 has children; otherwise they would be reported a second
        // time below the value column.
        if (parent.isValid() && parent.column() != 0)
            return 0;
        return int((parent.isValid() ? Node(parent) : &root_)->children.size());
    }
    int columnCount(const QModelIndex&) const override { return 2; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // CanEdit decides here too, so the view refuses an editor for exactly the rows the grid
        // calls read-only.
        if (index.column() == 1 && tree_.CanEdit(Node(index)->row.get()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TPropertyNode* node = Node(index);
        const TPropertyDataBase& row = *node->row;
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() == 0)
                return QString::fromStdString(row.FpropertyName);
            if (node->category)
                return QString();
            // A colour row displays a formatted text, while EditRole below gives the stored value,
            // so the editor starts from the number.
            if (row.FDataType == dtColor)
                return QString::fromStdString(ColorCellText(row.Fvalue));
            return QString::fromStdString(row.GetColumnData(1));
        case Qt::EditRole:
            return QString::fromStdString(row.GetColumnData(1));
        case Qt::ToolTipRole:
            return row.fHint.empty() ? QVariant() : QVariant(QString::fromStdString(row.fHint));
        case Qt::FontRole: {
            QFont font = tree_.font();
            // Categories are bold whatever their row's own styles say.
            const unsigned styles = node->category ? unsigned(fsBold) : row.fFontStyles;
            font.setBold(styles & fsBold);
            font.setItalic(styles & fsItalic);
            font.setUnderline(styles & fsUnderline);
            font.setStrikeOut(styles & fsStrikeOut);
            return font;
        }
        case Qt::ForegroundRole:
            return node->category ? QColor(Qt::black) : WindowsColor(row.Fcolor);
        default:
            return {};
        }
    }

    // Sends no dataChanged, as AcceptText repaints the row. The node may be freed during that
    // call, so index is not used after it.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        tree_.AcceptText(*Node(index)->row, index.column(), value.toString().toStdString());
        return true;
    }

private:
    TCVirtualPropertyTree& tree_;
    TPropertyNode root_;
};

namespace {

// Draws the cells entirely by itself and makes the editor that fits a row's FDataType. Text and
// dates are written back when the editor commits, list choices at the moment they are made.
class TPropertyDelegate : public QStyledItemDelegate {
public:
    explicit TPropertyDelegate(TCVirtualPropertyTree& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Adds room for the grid line and keeps a minimum: a hint of 15 gives 18, one of 20 gives
        // 22.
        return QSize(size.width(), std::max(size.height() + 2, 18));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TPropertyNode* node = TPropertyTreeModel::Node(index);
        const TPropertyDataBase& row = *node->row;
        const QRect cell = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(index.data(Qt::FontRole).value<QFont>());
        painter->fillRect(cell.adjusted(-1, 0, 1, 0), Qt::white);
        int textLeft = cell.left() + kPropGridTextMargin;
        if (index.column() == 0 && !node->category) {
            // The selection colour starts only after the marker margin, which leaves a white strip
            // for the arrow drawn at the end.
            if (selected)
                painter->fillRect(QRect(cell.left() + TCVirtualPropertyTree::kMarkerMargin, cell.top(),
                                        cell.width() - TCVirtualPropertyTree::kMarkerMargin, cell.height()),
                                  kPropGridFocusColor);
            painter->setPen(kPropGridLineColor);
            const int x = cell.left() + TCVirtualPropertyTree::kMarkerMargin;
            painter->drawLine(x, cell.top(), x, cell.bottom());
            textLeft = x + kPropGridTextMargin;
        }
        if (index.column() == 1 && row.FDataType == dtColor && !node->category) {
            const QRect swatch(cell.left() + 2, cell.top() + 2, 15, cell.height() - 4);
            painter->fillRect(swatch, WindowsColor(ColorValue(row)));
            painter->setPen(Qt::black);
            // With a pen, drawRect reaches one pixel beyond the rectangle's width and height,
            // hence the smaller one to keep the frame on the swatch.
            painter->drawRect(swatch.adjusted(0, 0, -1, -1));
            textLeft += kPropGridSwatchSpace;
        }
        if (index.column() == 1 && row.FDataType == dtCheck && !node->category) {
            QStyleOptionViewItem box(option);
            // Centres the box vertically: in a cell 21 high it starts (21 - 15) / 2 = 3 pixels
            // down. In a cell lower than 15 it starts at the top.
            box.rect = QRect(cell.left() + 2, cell.top() + std::max(0, (cell.height() - 15) / 2), 15, 15);
            box.state = QStyle::State_Enabled | (row.fCheckValue ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter);
            textLeft += kPropGridSwatchSpace;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        const QRect textRect(textLeft, cell.top(), cell.right() - textLeft, cell.height());
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                          painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
        if (index.column() == 0 && row.Frequired && !node->category) {
            QFont bold = painter->font();
            bold.setBold(true);
            // Measured before the font turns bold, because the caption was drawn in the normal
            // one. A caption 40 pixels wide starting at 24 puts the asterisk at 24 + 40 + 2 = 66.
            const int after = textLeft + painter->fontMetrics().horizontalAdvance(text) + 2;
            painter->setFont(bold);
            painter->setPen(Qt::red);
            painter->drawText(QRect(after, cell.top(), cell.right() - after, cell.height()),
                              Qt::AlignVCenter | Qt::AlignLeft, "*");
        }
        // The grid lines come after the fills, which would otherwise cover them.
        painter->setPen(kPropGridLineColor);
        painter->drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
        painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        if (index.column() == 0 && selected && !node->category)
            painter->drawPixmap(cell.left(), cell.top(), PropGridRowMarker(tree_.CanEdit(&row)));
        painter->restore();
    }

    // The editors for buttons and lists keep a reference to the row in their handlers, so they
    // must be closed before the row is freed; Clear and the destructor see to that.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        TPropertyDataBase& row = *TPropertyTreeModel::Node(index)->row;
        switch (row.FDataType) {
        case dtInteger:
        case dtExtended: {
            auto* edit = new TPropNumberEdit(row.FDataType == dtExtended, parent);
            edit->setObjectName("CellEdit");
            return edit;
        }
        case dtColor: {
            // The line edit is made without a parent because TPropButtonEdit adopts it.
            auto* editor = new TPropButtonEdit(new TPropNumberEdit(false, nullptr), parent);
            editor->setObjectName("CellEdit");
            QObject::connect(editor->Button(), &QToolButton::clicked, editor, [editor] {
                long long value = 0;
                TextToInt(editor->Edit()->text().toStdString(), value);
                const QColor chosen = QColorDialog::getColor(WindowsColor(std::uint32_t(value)), editor);
                // The colour goes back as a decimal number with red in the lowest byte: red 255,
                // green 128, blue 0 gives 255 + 128 * 256 = 33023. A cancelled dialog returns an
                // invalid colour and leaves the text alone.
                if (chosen.isValid())
                    editor->Edit()->setText(
                        QString::number(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16)));
            });
            return editor;
        }
        case dtButton: {
            auto* editor = new TPropButtonEdit(new QLineEdit, parent);
            editor->setObjectName("CellEdit");
            // The text can only be read here; a change has to come from the row's FOnclick, which
            // receives the editor widget.
            editor->Edit()->setReadOnly(true);
            QObject::connect(editor->Button(), &QToolButton::clicked, editor, [&row, editor] {
                if (row.FOnclick)
                    row.FOnclick(editor);
            });
            return editor;
        }
        case dtDate: {
            auto* edit = new QDateEdit(parent);
            edit->setObjectName("CellEdit");
            edit->setCalendarPopup(true);
            edit->setDisplayFormat(kShortDateDisplayFormat);
            return edit;
        }
        case dtCombo:
        case dtCheck: {
            auto* list = new QComboBox(parent);
            list->setObjectName("CellEdit");
            list->setEditable(false);
            if (StringList* pick = row.PickList())
                for (int i = 0; i < pick->Count(); ++i)
                    list->addItem(QString::fromStdString((*pick)[i]));
            // A check row is preselected by its state, entry 0 for off and 1 for on, a combo row
            // by its shown text. If that text is not in the list, findText gives -1 and nothing is
            // selected.
            list->setCurrentIndex(row.FDataType == dtCheck ? int(row.fCheckValue)
                                                            : list->findText(QString::fromStdString(row.Fvalue)));
            QPointer<TCVirtualPropertyTree> tree(&tree_);
            TPropertyDataBase* chosen = &row;
            // activated fires only when the user picks an entry, even the same one again, so the
            // preselection above does not count as a choice.
            QObject::connect(list, &QComboBox::activated, list, [tree, chosen](int i) {
                if (tree)
                    tree->ChooseInList(*chosen, i);
            });
            return list;
        }
        default: {
            auto* edit = new QLineEdit(parent);
            edit->setObjectName("CellEdit");
            return edit;
        }
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        // The number cells are found by this cast too, since they derive from QLineEdit.
        // TPropButtonEdit has no meta-object of its own and needs dynamic_cast. Lists are left out
        // because createEditor has already preselected them.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(text);
        else if (auto* button = dynamic_cast<TPropButtonEdit*>(editor))
            button->Edit()->setText(text);
        else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            // A text that is no date in the short format, such as an empty one, opens the editor
            // at today's date.
            const QDate value = QDate::fromString(text, kShortDateDisplayFormat);
            date->setDate(value.isValid() ? value : QDate::currentDate());
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            text = edit->text();
        else if (auto* button = dynamic_cast<TPropButtonEdit*>(editor))
            text = button->Edit()->text();
        else if (auto* date = qobject_cast<QDateEdit*>(editor))
            text = date->date().toString(kShortDateDisplayFormat);
        else
            return; // lists report their choice as it is made
        model->setData(index, text, Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // One pixel less at the right and bottom keeps the cell's grid lines visible around the
        // editor.
        QRect rect = option.rect.adjusted(0, 0, -1, -1);
        if (TPropertyTreeModel::Node(index)->row->FDataType == dtCheck)
            rect.setLeft(rect.left() + 20); // keeps the check box clickable
        editor->setGeometry(rect);
    }

private:
    static std::uint32_t ColorValue(const TPropertyDataBase& row)
    {
        long long value = 0;
        TextToInt(row.Fvalue, value);
        return std::uint32_t(value);
    }

    TCVirtualPropertyTree& tree_;
};

} // namespace

namespace {

// Asks the grid to open the editor of a cell later. The index is persistent, so it turns invalid
// if the rows are replaced while the event waits in the queue.
class TStartEditEvent : public QEvent {
public:
    explicit TStartEditEvent(const QModelIndex& index)
        : QEvent(Type()), index_(index) {}
    static QEvent::Type Type() { return QEvent::Type(QEvent::User + TCVirtualPropertyTree::kStartEditMessage); }
    QPersistentModelIndex index_;
};

} // namespace

TCVirtualPropertyTree::TCVirtualPropertyTree(QWidget* parent)
    : QTreeView(parent), model_(new TPropertyTreeModel(*this))
{
    setModel(model_);
    setItemDelegate(new TPropertyDelegate(*this));
    setHeaderHidden(true);
    setIndentation(16);
    setRootIsDecorated(true);
    // Lets the view measure one row and reuse its height for the others, which requires the
    // delegate to give them equal heights.
    setUniformRowHeights(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers); // editing starts through the start-edit message
    // Only the user is kept from folding categories; expand() called from RefreshFields still
    // works.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    setColumnWidth(0, 80);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Highlight, kPropGridFocusColor);
    colors.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(colors);
    // A click on the row that is already current causes no currentChanged, so the start of editing
    // is posted here as well.
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        PostStartEdit(index);
        if (TPropertyDataBase* row = RowAt(index); row && OnNodeClick)
            OnNodeClick(*this, *row);
    });
}

TCVirtualPropertyTree::~TCVirtualPropertyTree()
{
    // Editors refer to rows: close them before the rows go.
    setModel(nullptr);
}

// The row is owned by the model from here on; the returned node is meant as parentNode for rows
// below it.
void* TCVirtualPropertyTree::AddNode(std::unique_ptr<TPropertyDataBase> row, void* parentNode)
{
    TPropertyDataBase* added = row.get();
    void* node = model_->Add(std::move(row), static_cast<TPropertyNode*>(parentNode), false);
    // A row can be hidden only once it has an index, so its Fvisible is applied after the
    // insertion.
    SetRowVisible(added, added->Fvisible);
    return node;
}

void TCVirtualPropertyTree::Clear()
{
    // An open editor may refer to its row, so it is closed before the model frees the rows.
    // EditRow made the edited cell the current one.
    if (state() == EditingState)
        closePersistentEditor(currentIndex());
    clearSelection();
    model_->Clear();
}

// Replaces the whole content by the rows in Fields and leaves Fields empty, so a caller fills it
// anew before the next call.
void TCVirtualPropertyTree::RefreshFields()
{
    Clear();
    Tcategories categories = GroupByCategory(std::move(Fields));
    // After the move the vector's content is unspecified; clearing gives it a known state.
    Fields.clear();
    for (Tcategory& category : categories) {
        // A category gets a row of its own that carries nothing but its caption and has no field
        // behind it.
        auto header = std::make_unique<TPropertyDataBase>();
        header->FpropertyName = category.name;
        auto* node = static_cast<TPropertyNode*>(model_->Add(std::move(header), nullptr, true));
        for (auto& row : category.rows)
            AddNode(std::move(row), node);
        // The user cannot open a category, so its rows would stay out of sight without this.
        expand(model_->IndexOfNode(node, 0));
    }
}

TPropertyDataBase* TCVirtualPropertyTree::RowAt(const QModelIndex& index) const
{
    return index.isValid() ? TPropertyTreeModel::Node(index)->row.get() : nullptr;
}

QModelIndex TCVirtualPropertyTree::IndexOf(const TPropertyDataBase* row, int column) const
{
    return row ? model_->IndexOfNode(static_cast<TPropertyNode*>(row->Fnode), column) : QModelIndex();
}

// Gives false for null and for a row that has no node yet.
bool TCVirtualPropertyTree::IsCategory(const TPropertyDataBase* row) const
{
    return row && row->Fnode && static_cast<TPropertyNode*>(row->Fnode)->category;
}

// Lists the rows depth first, each category before its own rows. Categories are included, so
// callers that want only fields test IsCategory.
std::vector<TPropertyDataBase*> TCVirtualPropertyTree::AllRows() const
{
    std::vector<TPropertyDataBase*> rows;
    const std::function<void(const TPropertyNode&)> walk = [&](const TPropertyNode& node) {
        for (const auto& child : node.children) {
            rows.push_back(child->row.get());
            walk(*child);
        }
    };
    walk(model_->Root());
    return rows;
}

TPropertyDataBase* TCVirtualPropertyTree::FocusedRow() const
{
    return RowAt(currentIndex());
}

void TCVirtualPropertyTree::FocusRow(TPropertyDataBase* row)
{
    const QModelIndex index = IndexOf(row);
    if (!index.isValid())
        return;
    setFocus();
    // Moving to another row also runs currentChanged, which posts the start of editing.
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The one rule for what can be edited: the model's flags, the colour of the row marker and EditRow
// all ask here.
bool TCVirtualPropertyTree::CanEdit(const TPropertyDataBase* row) const
{
    return row && !IsCategory(row) && !row->FReadOnly && row->FDataType != dtNone;
}

bool TCVirtualPropertyTree::EditRow(TPropertyDataBase* row)
{
    if (!CanEdit(row))
        return false;
    const QModelIndex cell = IndexOf(row, 1);
    // Opening the cell again would disturb the text being typed, so an editor already there counts
    // as success.
    if (state() == EditingState && currentIndex() == cell)
        return true;
    setCurrentIndex(cell);
    // AllEditTriggers forces the editor open although the view itself is set to NoEditTriggers.
    return edit(cell, AllEditTriggers, nullptr);
}

void TCVirtualPropertyTree::SetRowVisible(TPropertyDataBase* row, bool visible)
{
    const QModelIndex index = IndexOf(row);
    if (!index.isValid())
        return;
    // Fvisible follows the view, so the row keeps telling whether it is shown.
    row->Fvisible = visible;
    setRowHidden(index.row(), index.parent(), !visible);
}

void TCVirtualPropertyTree::RepaintRow(const TPropertyDataBase* row)
{
    const QModelIndex index = IndexOf(row);
    if (index.isValid())
        viewport()->update(visualRect(index).united(visualRect(IndexOf(row, 1))));
}

QRect TCVirtualPropertyTree::CellRect(const TPropertyDataBase* row, int column) const
{
    return visualRect(IndexOf(row, column));
}

int TCVirtualPropertyTree::RowsHeight() const
{
    int height = 0;
    // indexBelow steps over hidden rows, so only what can be seen counts: a category with three
    // rows, one of them hidden, makes 3 * 18 = 54 at a row height of 18. An empty grid gives 0.
    for (QModelIndex index = model_->index(0, 0, {}); index.isValid(); index = indexBelow(index))
        height += rowHeight(index);
    return height;
}

void TCVirtualPropertyTree::SetCaptionRatio(float ratio)
{
    captionRatio_ = ratio;
    // At a width of 360 and a ratio of 0.5 the caption column gets 180 pixels; resizeEvent repeats
    // this with the kept ratio for every new width.
    setColumnWidth(0, int(std::lround(width() * ratio)));
}

void TCVirtualPropertyTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    if (captionRatio_ > 0)
        setColumnWidth(0, int(std::lround(width() * captionRatio_)));
}

void TCVirtualPropertyTree::AcceptText(TPropertyDataBase& row, int column, const std::string& text)
{
    // The owner's handler may rebuild the grid, freeing the row: it is used afterwards
    // only while its node still exists.
    const QPersistentModelIndex kept = IndexOf(&row);
    // The row takes the text before the handler runs, so the handler can still replace it, for
    // instance with a value brought within limits.
    row.SetColumnData(column, text);
    if (OnNewText)
        OnNewText(row, column, text);
    if (kept.isValid())
        RepaintRow(&row);
}

void TCVirtualPropertyTree::ChooseInList(TPropertyDataBase& row, int index)
{
    // As in AcceptText, this tells after the handler whether the row still exists.
    const QPersistentModelIndex kept = IndexOf(&row);
    if (row.FDataType == dtCheck) {
        // The second entry of a check row's list means on. The row's text is left to the handler.
        row.fCheckValue = index == 1;
        if (OnCheckClick)
            OnCheckClick(*this, row);
    } else {
        row.FComboIndex = index;
        if (OnComboChange)
            OnComboChange(*this, row);
    }
    if (kept.isValid())
        Reselect(row);
}

void TCVirtualPropertyTree::ToggleCheck(TPropertyDataBase& row)
{
    const QPersistentModelIndex kept = IndexOf(&row);
    row.fCheckValue = !row.fCheckValue;
    // The new state picks the text: turning on shows entry 1, turning off entry 0. If the list has
    // no such entry, the old text stays.
    if (StringList* pick = row.PickList(); pick && pick->Count() > int(row.fCheckValue))
        row.Fvalue = (*pick)[int(row.fCheckValue)];
    if (OnCheckClick)
        OnCheckClick(*this, row);
    if (kept.isValid())
        Reselect(row);
}

void TCVirtualPropertyTree::Reselect(TPropertyDataBase& row)
{
    const QModelIndex index = IndexOf(&row);
    if (!index.isValid())
        return;
    // Selecting a row that is already selected would signal nothing; taking it out first makes the
    // selection change be reported again.
    selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    RepaintRow(&row);
}

void TCVirtualPropertyTree::PostStartEdit(const QModelIndex& index)
{
    TPropertyDataBase* row = RowAt(index);
    if (!row || IsCategory(row))
        return;
    // Posted instead of called, so that the mouse or key event now being handled is finished
    // before an editor takes the focus. The value column is always the target, whichever cell was
    // hit.
    QApplication::postEvent(this, new TStartEditEvent(index.siblingAtColumn(1)));
}

bool TCVirtualPropertyTree::event(QEvent* event)
{
    if (event->type() != TStartEditEvent::Type())
        return QTreeView::event(event);
    // If the rows were replaced in the meantime the index is invalid, RowAt gives null and the
    // event passes without effect.
    const QModelIndex cell = static_cast<TStartEditEvent*>(event)->index_;
    // A click on another row posts two events, one from currentChanged and one from clicked; the
    // second finds the editor open and leaves it alone.
    if (TPropertyDataBase* row = RowAt(cell); row && !(state() == EditingState && currentIndex() == cell))
        EditRow(row);
    return true;
}

void TCVirtualPropertyTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    // The parent is compared too, because going from row 0 of one category to row 0 of the next
    // keeps the row number. A mere change of column posts nothing, so EditRow's step to the value
    // column does not start editing again.
    if (current.isValid() && (current.row() != previous.row() || current.parent() != previous.parent()))
        PostStartEdit(current);
}

void TCVirtualPropertyTree::keyPressEvent(QKeyEvent* event)
{
    // While an editor is open, Enter belongs to it and must not post another start.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState)
        PostStartEdit(currentIndex());
    QTreeView::keyPressEvent(event);
}

void TCVirtualPropertyTree::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Looked up only after the base call, which can move the current cell, commit another row's
    // editor and so let the owner rebuild the rows.
    const QModelIndex index = indexAt(event->position().toPoint());
    TPropertyDataBase* row = RowAt(index);
    if (!row || index.column() != 1 || row->FDataType != dtCheck || IsCategory(row))
        return;
    const QRect cell = visualRect(index);
    const QPoint at = event->position().toPoint() - cell.topLeft();
    // The accepted strip from 2 to 18 surrounds the box and ends before the list editor, which
    // starts at 20, so the box can be clicked while the list is open. The toggle comes last
    // because its handler may free the row.
    if (at.y() >= 1 && at.y() <= cell.height() - 1 && at.x() >= 2 && at.x() <= 18)
        ToggleCheck(*row);
}

} // namespace kastro
