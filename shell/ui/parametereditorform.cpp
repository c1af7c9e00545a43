/*
 * Shows a parameter list as a three-column tree and writes edits back to it. The list is the
 * single source: edits, additions, deletions and loads go to it first, and RefreshParameterRows
 * then rebuilds the rows from it. A row's position in the tree is its index in the list, which is
 * how edits and deletions find their parameter. Without a list the tree is empty and the actions
 * are disabled.
 */
#include "shell/ui/parametereditorform.h"

#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "shell/ui/parameterlist.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {
namespace {

QString Translated(const char* text)
{
    return QString::fromStdString(TranslateText(text));
}

QFileDialog* MakeFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setNameFilter("Kastro (*.param)");
    // Added when a name is typed without a suffix: shelf becomes shelf.param.
    dialog->setDefaultSuffix("param");
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

QString ParameterTempFolder()
{
    // Temp is appended directly, so ProgramFolder has to end with a separator.
    return QString::fromStdString(ProgramFolder) + "Temp";
}

} // namespace

TParameterEditorForm::TParameterEditorForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("ParameterEditorForm");
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    auto action = [this](const char* name, const char* caption, void (TParameterEditorForm::*run)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, run);
        ToolBar1->addAction(a);
        return a;
    };
    acLoad = action("acLoad", "Učitaj", &TParameterEditorForm::Load);
    acSave = action("acSave", "Spremi", &TParameterEditorForm::Save);
    acAddNew = action("acAddNew", "Dodaj", &TParameterEditorForm::AddNew);
    acDelete = action("acDelete", "Obriši", &TParameterEditorForm::DeleteFocused);

    VTS = new QTreeWidget(this);
    VTS->setObjectName("VTS");
    VTS->setRootIsDecorated(false);
    VTS->setHeaderLabels({Translated("Naziv"), Translated("Vrijednost"), Translated("Opis")});
    VTS->setEditTriggers(QAbstractItemView::NoEditTriggers); // Enter starts editing
    VTS->installEventFilter(this);
    // itemChanged also fires when the program fills a cell; refreshing_ tells those changes from a
    // user's edit. Without the test, each setText during a refresh would come back as an edit and
    // start another refresh.
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!refreshing_)
            VTSNewText(VTS->indexOfTopLevelItem(item), column, item->text(column));
    });
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });

    OpenDialog1 = MakeFileDialog(this, "OpenDialog1", QFileDialog::AcceptOpen);
    SaveDialog1 = MakeFileDialog(this, "SaveDialog1", QFileDialog::AcceptSave);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(VTS);
    // The editor starts read-only, with the toolbar hidden, until the owner calls
    // SetEditable(true).
    SetEditable(false);
    RefreshParameterRows();
}

void TParameterEditorForm::SetParameterList(IParameterList* list)
{
    // Only the pointer is kept, so the list must stay alive until another list or null is set
    // here.
    fparameterList = list;
    RefreshParameterRows();
}

void TParameterEditorForm::SetEditable(bool on)
{
    fEditable = on;
    ToolBar1->setVisible(on);
}

QString TParameterEditorForm::VTSGetText(int row, int column) const
{
    if (!fparameterList || row < 0 || row >= fparameterList->Count())
        return {};
    switch (column) {
    case 0:
        return QString::fromStdString(fparameterList->Name(row));
    case 1:
        // Two decimals in at least six characters, so 7.5 shows as 7.50 behind two spaces. Only
        // the shown text is rounded; the list keeps its value until this cell is edited.
        return QString::asprintf("%6.2f", double(fparameterList->Value(row)));
    case 2:
        return QString::fromStdString(fparameterList->Description(row));
    default:
        return {};
    }
}

void TParameterEditorForm::VTSNewText(int row, int column, const QString& text)
{
    if (!fparameterList || row < 0 || row >= fparameterList->Count())
        return;
    const std::string value = text.toStdString();
    switch (column) {
    case 0:
        fparameterList->SetName(row, value);
        break;
    case 1:
        fparameterList->SetValue(row, static_cast<float>(TextToFloatDef(value, 0)));
        break;
    case 2:
        fparameterList->SetDescription(row, value);
        break;
    default:
        break;
    }
    // Rereads the list, so the cell ends up showing what was stored: 7.5 typed as a value comes
    // back as 7.50.
    RefreshParameterRows();
}

void TParameterEditorForm::RefreshParameterRows()
{
    refreshing_ = true;
    // Taken before the clear, which drops the current item.
    const int current = VTS->currentIndex().row();
    const int column = std::max(0, VTS->currentColumn());
    VTS->clear();
    const int rows = fparameterList ? fparameterList->Count() : 0;
    for (int row = 0; row < rows; ++row) {
        auto* item = new QTreeWidgetItem(VTS);
        for (int c = 0; c < 3; ++c)
            item->setText(c, VTSGetText(row, c));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // Needed by editItem even though NoEditTriggers stops clicks from editing; whether editing
        // can start is decided in eventFilter.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // The focus returns to the same position, not the same parameter. Counting from 0, with three
    // rows and row 2 deleted, 2 < 2 fails and nothing is made current here; with row 0 deleted,
    // the former row 1 becomes current.
    if (current >= 0 && current < rows)
        VTS->setCurrentItem(VTS->topLevelItem(current), column);
    refreshing_ = false;
    UpdateActions();
}

void TParameterEditorForm::UpdateActions()
{
    acAddNew->setEnabled(fparameterList);
    acLoad->setEnabled(fparameterList);
    acDelete->setEnabled(fparameterList && VTS->currentItem());
    acSave->setEnabled(fparameterList && fparameterList->Count() > 0);
}

bool TParameterEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    // The way into cell editing: Enter on the current cell while fEditable is set. Returning true
    // keeps the key from the tree itself.
    if (watched == VTS && event->type() == QEvent::KeyPress && fEditable) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && VTS->currentItem()) {
            VTS->editItem(VTS->currentItem(), std::max(0, VTS->currentColumn()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TParameterEditorForm::AddNew()
{
    if (!fparameterList)
        return;
    fparameterList->Add("test", 10, "desc");
    RefreshParameterRows();
}

void TParameterEditorForm::DeleteFocused()
{
    if (!fparameterList || !VTS->currentItem())
        return;
    fparameterList->Delete(VTS->indexOfTopLevelItem(VTS->currentItem()));
    RefreshParameterRows();
}

void TParameterEditorForm::Save()
{
    if (!fparameterList || fparameterList->Count() == 0)
        return;
    SaveDialog1->setDirectory(ParameterTempFolder());
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        fparameterList->SaveToFile(SaveDialog1->selectedFiles().first().toStdString());
}

void TParameterEditorForm::Load()
{
    if (!fparameterList)
        return;
    OpenDialog1->setDirectory(ParameterTempFolder());
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty()) {
        fparameterList->LoadFromFile(OpenDialog1->selectedFiles().first().toStdString());
        RefreshParameterRows();
    }
}

TParameterEditorForm* CreateParameterEditor(QWidget* parent)
{
    auto* editor = new TParameterEditorForm(parent);
    // A layout the parent already has is reused, with its margins set to zero and the editor added
    // after its contents; otherwise a new one is made. The parent must not be null.
    auto* layout = parent->layout() ? parent->layout() : new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    return editor;
}

} // namespace kastro
