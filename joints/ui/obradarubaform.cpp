/*
 * Edits the program-wide ListaObradaRuba in place through a modal dialog. Picking a row runs
 * SelectionChanged, which points current_ at the definition, loads the fields and goes on through
 * FillGrid and UpdateActions. Description and pass lines are written into the definition as they
 * are edited, while name and id reach it only through the add and rename actions. Signals are
 * blocked where loading a control could pass for a user's edit, so the code that loads it must
 * make the follow-up calls itself.
 */
#include "joints/ui/obradarubaform.h"

#include "joints/edgeprocessinglist.h"
#include "joints/edgeprocessingstartup.h"
#include "joints/ui/raisedframedelegate.h"

#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <limits>

namespace kastro {
namespace {

// Row height in pixels of the definition list, applied by the item delegate.
constexpr int ItemHeight = 20;

std::string S(const QString& s) { return s.toStdString(); }

// Tool numbers: only digits and the decimal separator can be typed.
class ToolNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class makes the editor and only a line edit gets the validator, which the editor
    // then owns. An empty text matches the pattern too, so a tool number can be cleared.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), edit));
        return editor;
    }
};

QAction* MakeAction(QObject* owner, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    return action;
}

} // namespace

// With WA_DeleteOnClose set, exec() deletes the dialog before it returns, so form must not be
// touched after that call.
void ShowObradaRubaForm(QWidget* owner)
{
    auto* form = new TObradaRubaForm(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

// The controls must exist before FillList, which writes to nearly all of them and runs the same
// selection path as a click.
TObradaRubaForm::TObradaRubaForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ObradaRubaForm");
    setWindowTitle("Obrada Rubova");
    BuildControls();
    TranslateForm(this, "ObradaRuba");
    FillList();
    UpdateActions();
    // Closing in any way (OK, Escape, the frame) saves the whole list.
    connect(this, &QDialog::finished, this, [] {
        // A failed save is only reported: the dialog is already finished, and the edits remain in
        // the list in memory.
        if (!SaveEdgeProcessing())
            ShowMessage("Obrade rubova nisu spremljene u " + EdgeProcessingFile() + ".");
    });
}

void TObradaRubaForm::BuildControls()
{
    resize(640, 420);
    NazivEdit = new QLineEdit(this);
    NazivEdit->setObjectName("NazivEdit");
    IdEdit = new TIntegerEdit(this);
    IdEdit->setObjectName("IdEdit");
    // The field takes the whole int range, negative ids included; whether an id may be used is
    // left to ChkID in UpdateActions.
    IdEdit->SetMin(std::numeric_limits<int>::min());
    IdEdit->SetMax(std::numeric_limits<int>::max());
    IdEdit->SetValue(0);

    actNovaObrada = MakeAction(this, "actNovaObrada", "Nova obrada");
    actObrisiObradu = MakeAction(this, "actObrisiObradu", "Obriši obradu");
    actPreimenujObradu = MakeAction(this, "actPreimenujObradu", "Preimenuj obradu");
    auto* toolBar1 = new QToolBar(this);
    toolBar1->setObjectName("ToolBar1");
    toolBar1->addActions({actNovaObrada, actObrisiObradu, actPreimenujObradu});

    auto* top = new QHBoxLayout;
    auto* nazivLabel = new QLabel("Naziv:", this);
    nazivLabel->setObjectName("Label1");
    auto* idLabel = new QLabel("Id:", this);
    idLabel->setObjectName("Label2");
    top->addWidget(nazivLabel);
    top->addWidget(NazivEdit, 2);
    top->addWidget(idLabel);
    top->addWidget(IdEdit, 1);
    top->addWidget(toolBar1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // The view does not take ownership of a delegate, so the list box is passed as its parent to
    // free it.
    ListBox1->setItemDelegate(new TRaisedFrameItemDelegate(ItemHeight, ListBox1));
    ListBox1->setUniformItemSizes(true);

    actDodajLiniju = MakeAction(this, "actDodajLiniju", "Dodaj liniju");
    actObrisiLiniju = MakeAction(this, "actObrisiLiniju", "Obriši liniju");
    actLinijaGore = MakeAction(this, "actLinijaGore", "Gore");
    actLinijaDolje = MakeAction(this, "actLinijaDolje", "Dolje");
    auto* toolBar2 = new QToolBar(this);
    toolBar2->setObjectName("ToolBar2");
    toolBar2->addActions({actDodajLiniju, actObrisiLiniju});
    toolBar2->addSeparator();
    toolBar2->addActions({actLinijaGore, actLinijaDolje});

    ValueListEditor1 = new QTableWidget(0, 2, this);
    ValueListEditor1->setObjectName("ValueListEditor1");
    ValueListEditor1->setHorizontalHeaderLabels({"Opis", "Broj alata"});
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->verticalHeader()->hide();
    ValueListEditor1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the tool number column is restricted; descriptions keep the default editor.
    ValueListEditor1->setItemDelegateForColumn(1, new ToolNumberDelegate(ValueListEditor1));

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(toolBar2);
    rightLayout->addWidget(ValueListEditor1);

    auto* middle = new QSplitter(Qt::Horizontal, this);
    middle->addWidget(ListBox1);
    middle->addWidget(right);
    middle->setStretchFactor(1, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setMaximumHeight(90);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(middle, 1);
    layout->addWidget(Memo1);

    // Connected once every control exists. SelectionChanged ignores the row number sent along and
    // asks the list box itself.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TObradaRubaForm::SelectionChanged);
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // Each change goes straight into the definition; with nothing selected the text has no
        // owner and is dropped.
        if (current_)
            current_->Opis = S(Memo1->toPlainText());
    });
    connect(ValueListEditor1, &QTableWidget::itemChanged, this, &TObradaRubaForm::GridEdited);
    // The move actions depend on the current row, so they are worked out again whenever the
    // current cell changes.
    connect(ValueListEditor1, &QTableWidget::currentCellChanged, this, &TObradaRubaForm::UpdateActions);
    connect(NazivEdit, &QLineEdit::textChanged, this, &TObradaRubaForm::UpdateActions);
    connect(IdEdit, &QLineEdit::textChanged, this, &TObradaRubaForm::UpdateActions);
    connect(actNovaObrada, &QAction::triggered, this, &TObradaRubaForm::AddDefinition);
    connect(actObrisiObradu, &QAction::triggered, this, &TObradaRubaForm::DeleteDefinition);
    connect(actPreimenujObradu, &QAction::triggered, this, &TObradaRubaForm::RenameDefinition);
    connect(actDodajLiniju, &QAction::triggered, this, &TObradaRubaForm::AddLine);
    connect(actObrisiLiniju, &QAction::triggered, this, &TObradaRubaForm::DeleteLine);
    connect(actLinijaGore, &QAction::triggered, this, [this] { MoveLine(-1); });
    connect(actLinijaDolje, &QAction::triggered, this, [this] { MoveLine(1); });
}

// Rebuilds the list box from ListaObradaRuba and starts again at the first definition, whichever
// one was selected before.
void TObradaRubaForm::FillList()
{
    {
        // Clearing changes the current row; unblocked, that would run SelectionChanged in the
        // middle of the rebuild.
        const QSignalBlocker blocker(ListBox1);
        ListBox1->clear();
    }
    const bool any = ListaObradaRuba.Count() > 0;
    ListBox1->setEnabled(any);
    Memo1->setEnabled(any);
    if (!any) {
        // Needed for an empty list as well, since the grid and the actions must follow the change.
        SelectionChanged();
        return;
    }
    {
        const QSignalBlocker blocker(ListBox1);
        for (int i = 0; i < ListaObradaRuba.Count(); ++i)
            ListBox1->addItem(QString::fromStdString(ListaObradaRuba.getObrada(i)->Naziv));
        ListBox1->setCurrentRow(0);
    }
    // Row 0 was set with signals blocked, so the selection has to be loaded by hand.
    SelectionChanged();
}

// Uses the list row as the index into ListaObradaRuba. FillList adds the rows in index order, and
// that match must hold or edits land in the wrong definition.
void TObradaRubaForm::SelectionChanged()
{
    current_ = ListaObradaRuba.getObrada(ListBox1->currentRow());
    if (current_) {
        {
            // Keeps the text being loaded from being written straight back into Opis.
            const QSignalBlocker blocker(Memo1);
            Memo1->setPlainText(QString::fromStdString(current_->Opis));
        }
        // Setting these fields can already trigger UpdateActions while the grid still shows the
        // former definition; the call at the end of this method settles the final state.
        NazivEdit->setText(QString::fromStdString(current_->Naziv));
        IdEdit->SetValue(current_->Id);
    } else {
        // current_ is null here, so the memo's handler ignores this change. Name and id keep their
        // text.
        Memo1->clear();
    }
    FillGrid();
    UpdateActions();
}

// Shows line i of the definition in row i, a match that GridEdited, DeleteLine and MoveLine rely
// on.
void TObradaRubaForm::FillGrid()
{
    // Without this, the first setItem would call GridEdited, which would save the half-filled grid
    // over the definition's lines. It also silences currentCellChanged, so callers run
    // UpdateActions afterwards.
    const QSignalBlocker blocker(ValueListEditor1);
    const int lines = current_ ? current_->Lines.Count() : 0;
    ValueListEditor1->setRowCount(lines);
    for (int i = 0; i < lines; ++i) {
        ValueListEditor1->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(current_->Lines.Name(i))));
        ValueListEditor1->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(current_->Lines.ValueFromIndex(i))));
    }
}

// Rebuilds all lines from the grid after a cell edit, joining both cells with an equals sign:
// "Rub" and "12" become "Rub=12".
void TObradaRubaForm::GridEdited()
{
    if (!current_)
        return;
    std::vector<std::string> lines;
    for (int row = 0; row < ValueListEditor1->rowCount(); ++row) {
        auto cell = [&](int column) {
            const QTableWidgetItem* item = ValueListEditor1->item(row, column);
            // A cell that was never given an item yields null and counts as empty text.
            return item ? S(item->text()) : std::string();
        };
        lines.push_back(cell(0) + "=" + cell(1));
    }
    current_->Lines.SetLines(lines);
}

// Decides what the user may do from the typed name and id, the current definition and the grid
// row. AddDefinition and RenameDefinition do not repeat the name and id checks, so any new way of
// calling them has to make them first.
void TObradaRubaForm::UpdateActions()
{
    const std::string name = S(NazivEdit->text());
    const std::int32_t id = IdEdit->Value();
    const int row = ValueListEditor1->currentRow();
    const int lines = current_ ? current_->Lines.Count() : 0;
    actNovaObrada->setEnabled(!name.empty() && ListaObradaRuba.ChkName(nullptr, name) &&
                              ListaObradaRuba.ChkID(nullptr, id));
    actObrisiObradu->setEnabled(current_ != nullptr);
    actPreimenujObradu->setEnabled(!name.empty() && current_ && ListaObradaRuba.ChkName(current_, name) &&
                                   ListaObradaRuba.ChkID(current_, id));
    actDodajLiniju->setEnabled(current_ != nullptr);
    // Enabled as soon as there are lines, even with no current row; DeleteLine checks the row
    // itself.
    actObrisiLiniju->setEnabled(lines > 0);
    // With three lines, row 0 can only go down, row 1 both ways and row 2 only up. Without a
    // current row, which is -1, both actions are off.
    actLinijaGore->setEnabled(row > 0 && row < lines);
    actLinijaDolje->setEnabled(row >= 0 && row < lines - 1);
}

// The id is set only if NewObrada returns a definition; the list is rebuilt either way.
void TObradaRubaForm::AddDefinition()
{
    if (Tobrada* obrada = ListaObradaRuba.NewObrada(S(NazivEdit->text())))
        obrada->Id = IdEdit->Value();
    // Comes last because it loads the first definition into the name and id fields, overwriting
    // what was typed.
    FillList();
}

void TObradaRubaForm::DeleteDefinition()
{
    ListaObradaRuba.DeleteObrada(current_);
    // The pointer refers to the deleted definition, so it is dropped before anything can use it;
    // FillList then sets it anew.
    current_ = nullptr;
    FillList();
}

void TObradaRubaForm::RenameDefinition()
{
    if (!current_)
        return;
    current_->Naziv = S(NazivEdit->text());
    current_->Id = IdEdit->Value();
    // Only the row's text changes. A full FillList would move the selection back to the first
    // definition.
    if (QListWidgetItem* item = ListBox1->currentItem())
        item->setText(NazivEdit->text());
    UpdateActions();
}

void TObradaRubaForm::AddLine()
{
    if (!current_)
        return;
    // The new line has a blank on either side of the equals sign, to be overtyped in the grid.
    current_->Lines.Add(" = ");
    FillGrid();
    UpdateActions();
}

// The grid row serves as the line index. With no current row, or one past the last line, nothing
// happens.
void TObradaRubaForm::DeleteLine()
{
    const int row = ValueListEditor1->currentRow();
    if (!current_ || row < 0 || row >= current_->Lines.Count())
        return;
    current_->Lines.Delete(row);
    FillGrid();
    UpdateActions();
}

// Swaps the current line with its neighbour, above for -1 and below for 1. With lines A, B, C and
// row 1, a step of 1 gives A, C, B; a step past either end is ignored.
void TObradaRubaForm::MoveLine(int by)
{
    const int row = ValueListEditor1->currentRow();
    const int to = row + by;
    if (!current_ || row < 0 || to < 0 || to >= current_->Lines.Count())
        return;
    std::vector<std::string> lines = current_->Lines.Lines();
    std::swap(lines[row], lines[to]);
    current_->Lines.SetLines(lines);
    FillGrid();
    // The current cell follows the moved line, so repeated clicks carry the same line further. If
    // the refill left no current column, the first is taken.
    ValueListEditor1->setCurrentCell(to, ValueListEditor1->currentColumn() < 0 ? 0 : ValueListEditor1->currentColumn());
    UpdateActions();
}

} // namespace kastro
