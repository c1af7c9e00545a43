/*
 * Edits a list of variables that belongs to the caller, showing one tree row for each variable.
 * Commands change fEditableVarList first and then call RefreshVts, which rebuilds the rows from
 * the list; row numbers therefore serve as list indexes. RefreshVts also ends in UpdateCommands,
 * which matches the menu actions to the list and the selection. Until SetEditableVarList supplies
 * a list, the commands that need one do nothing. The two free functions at the end run the dialog
 * on a caller's list or on a file.
 */
#include "editor/ui/customvariablecreateform.h"

#include "editor/propertydata.h"
#include "editor/ui/custonvaredit.h"
#include "editor/ui/variabladefinitioneditor.h"
#include "editor/ui/vartypeicons.h"
#include "editor/ui/windowscolor.h"

#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/ui/formtranslator.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

namespace kastro {

namespace {

// This array and the two below run in parallel: entry i gives the type, action name and caption of
// one add command. The constructor loops over seven entries, so a new type needs a line in all
// three and a higher loop limit.
constexpr int kCreatorTypeOrder[] = {dtvString, dtvInteger, dtvExtended, dtvDate, dtvCombo, dtvCheck, dtvColor};
const char* const kCreatorAddNames[] = {"acText", "acInteger", "acDecimal", "acDate", "acCombo", "acCheck", "acColor"};
const char* const kCreatorAddCaptions[] = {"Text",  "Cijeli broj",      "Decimalni broj", "Datum",
                                           "ListaVrijednosti", "Da / Ne", "Boja"};
const char* const kCreatorKvarFilter = "Kastro var (*.kvar)";

// The name a new variable of the type gets.
const char* CreatorTypeName(int type)
{
    switch (type) {
    case dtvInteger: return "Integer";
    case dtvExtended: return "Decimal";
    case dtvDate: return "Date";
    case dtvCombo: return "List";
    case dtvCheck: return "Check";
    case dtvColor: return "Color";
    default: return "Text";
    }
}

// Draws the red bold "*" of a required variable after its name.
class TCreatorNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(Qt::UserRole).toBool())
            return;
        // The option passed in does not yet hold this cell's text or check box. initStyleOption
        // fills the copy, so that the style can tell where the name starts beside the box.
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QRect text = QApplication::style()->subElementRect(QStyle::SE_ItemViewItemText, &item);
        QFont bold = option.font;
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
        painter->setPen(Qt::red);
        // Measured with the normal font, in which the name itself was drawn. A name starting at x
        // 20 and 40 pixels wide puts the star at 20 + 40 + 6 = 66.
        const int after = text.left() + option.fontMetrics.horizontalAdvance(item.text) + 6;
        painter->drawText(QRect(after, option.rect.top(), 20, option.rect.height()), Qt::AlignVCenter, "*");
        painter->restore();
    }
};

QPixmap CreatorSwatch(int color)
{
    QPixmap pixmap(15, 13);
    pixmap.fill(WindowsColor(std::uint32_t(color)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges at x 14 and y 12, the last pixels of the 15
    // by 13 image.
    painter.drawRect(0, 0, 14, 12);
    return pixmap;
}

QPixmap CreatorCheckImage(bool on)
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton box;
    box.rect = QRect(0, 0, 15, 15);
    box.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    // The current style draws the box, so the picture matches the real check boxes of the program.
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    return pixmap;
}

} // namespace

// The list view: rows dragged within it move their variables.
class TCustomVariableCreateForm::TVarListView : public QTreeWidget {
public:
    TVarListView(TCustomVariableCreateForm& form, QWidget* parent) : QTreeWidget(parent), form_(form)
    {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(true);
        setDragDropMode(InternalMove);
        setRootIsDecorated(false);
    }

protected:
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        // Only rows of this same view are accepted, because MoveRow works with indexes into one
        // list.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        QTreeWidget::dragMoveEvent(event);
    }
    void dropEvent(QDropEvent* event) override
    {
        // The view removes the dragged rows itself when a drag ends as a move. Reporting no action
        // prevents that, and the base dropEvent is not called either, so MoveRow alone changes the
        // order.
        event->setDropAction(Qt::IgnoreAction);
        if (event->source() != this || !currentItem()) {
            event->ignore();
            return;
        }
        const int from = indexOfTopLevelItem(currentItem());
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        // A drop on the empty area below the rows counts as a drop after the last row.
        const int to = target ? indexOfTopLevelItem(target) : topLevelItemCount() - 1;
        const bool after = !target || dropIndicatorPosition() != AboveItem;
        event->accept();
        // Comes last because MoveRow rebuilds the tree, which deletes the items that the indexes
        // above were taken from.
        form_.MoveRow(from, to, after);
    }

private:
    TCustomVariableCreateForm& form_;
};

TCustomVariableCreateForm::TCustomVariableCreateForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("CustomVariableCreateForm");
    // The functions at the end of the file create the dialog on the stack, so closing it must not
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    column->setMenuBar(MainMenu1);
    VTS = new TVarListView(*this, this);
    VTS->setObjectName("VTS");
    VTS->setHeaderLabels({"Naziv", "Kategorija", "Caption", "Vrijednost", ""});
    // The view does not take ownership of a delegate, so it is given the view as parent.
    VTS->setItemDelegateForColumn(0, new TCreatorNameDelegate(VTS));
    column->addWidget(VTS);

    QMenu* file = MainMenu1->addMenu("File");
    file->setObjectName("File1");
    QMenu* add = MainMenu1->addMenu("Dodaj");
    add->setObjectName("Dodaj1");
    QMenu* remove = MainMenu1->addMenu("Obriši");
    remove->setObjectName("Obrisi1");
    QMenu* edit = MainMenu1->addMenu("Edit");
    edit->setObjectName("Edit1");

    QAction* open = Command(file, "FileOpen1", "Ucitaj...", [this] { OpenFile(); });
    open->setShortcut(QKeySequence("Ctrl+O"));
    QAction* save = Command(file, "FileSaveAs1", "Spremi...", [this] { SaveFileAs(); });
    save->setShortcut(QKeySequence("Ctrl+S"));
    file->addSeparator();
    QMenu* addSub = file->addMenu("Dodaj polje");
    addSub->setObjectName("acDodajMenu");
    addSub->menuAction()->setObjectName("acDodaj");
    for (int i = 0; i < 7; ++i) {
        // The type is captured by value for each command. The same action goes into both menus, so
        // enabling or hiding it acts on both places at once.
        QAction* command = Command(add, kCreatorAddNames[i], kCreatorAddCaptions[i],
                                   [this, type = kCreatorTypeOrder[i]] { AddVariable(type); });
        addSub->addAction(command);
    }
    file->addSeparator();
    Command(file, "acExit", "Završi", [this] { close(); });
    Command(remove, "acDeleteSel", "Obriši odabrani", [this] { DeleteSelected(); });
    remove->addSeparator();
    Command(remove, "acDeleteAll", "Obriši sve", [this] { DeleteAll(); });
    Command(edit, "acEdit", "Uredi odabrani", [this] {
        if (TEditVar* var = SelectedVar())
            EditDefinition(*var);
    });
    Command(edit, "acCopy", "Kopiraj", [this] { CopySelected(); });
    edit->addSeparator();
    QAction* test = Command(edit, "acTest", "Uredi vrijednosti", [this] { TestValues(); });
    test->setShortcut(QKeySequence("Ctrl+E"));
    // Collects the actions of all the menus in one go, so it has to stay after the last Command
    // call.
    addActions(findChildren<QAction*>());

    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateCommands(); });
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // The rows allow no text editing, so outside filling a change in column 0 comes from its
        // check box. FillRow set that box from Visible, which is why flipping the flag keeps the
        // two equal.
        if (filling_ || column != 0 || !fEditableVarList)
            return;
        if (TEditVar* var = fEditableVarList->GetVar(VTS->indexOfTopLevelItem(item)))
            var->SetVisible(!var->Visible());
    });
    TranslateForm(this, "CustVarCr");
    for (QAction* action : findChildren<QAction*>())
        if (!action->text().isEmpty())
            action->setText(QString::fromStdString(TranslateText(action->text().toStdString())));
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setTitle(QString::fromStdString(TranslateText(menu->title().toStdString())));
    QTreeWidgetItem* header = VTS->headerItem();
    for (int i = 0; i < header->columnCount(); ++i)
        if (!header->text(i).isEmpty())
            header->setText(i, QString::fromStdString(TranslateText(header->text(i).toStdString())));
    resize(560, 360);
    // With no list set yet, this leaves the tree empty and disables the commands that need one.
    RefreshVts();
}

TCustomVariableCreateForm::~TCustomVariableCreateForm()
{
    // The value window is a child of this dialog and is destroyed only after this body has run, so
    // it is detached from the list first.
    if (VarEditForm)
        VarEditForm->SetEditableVarList(nullptr);
}

QAction* TCustomVariableCreateForm::Command(QMenu* menu, const char* name, const char* caption,
                                            std::function<void()> run)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

void TCustomVariableCreateForm::UpdateCommands()
{
    const bool list = fEditableVarList;
    const bool any = list && fEditableVarList->Count() > 0;
    const bool selected = any && HasSelected();
    // Looked up by object name, so renaming an action in the constructor means renaming it here
    // too. Actions that are neither listed here nor start with "ac", such as separators, keep
    // their state.
    const std::map<std::string, bool> enabled = {
        {"FileOpen1", list}, {"FileSaveAs1", any},   {"acDodaj", list},   {"acDeleteSel", selected},
        {"acDeleteAll", any}, {"acEdit", selected},  {"acCopy", selected}, {"acTest", any}, {"acExit", true}};
    for (QAction* action : findChildren<QAction*>()) {
        const std::string name = action->objectName().toStdString();
        if (const auto found = enabled.find(name); found != enabled.end())
            action->setEnabled(found->second);
        else if (name.starts_with("ac") && name != "acDodaj")
            action->setEnabled(list); // the add commands
    }
}

void TCustomVariableCreateForm::SetEditableVarList(TEditableVarList* list)
{
    fEditableVarList = list;
    RefreshVts();
}

QTreeWidget* TCustomVariableCreateForm::View() const
{
    return VTS;
}

bool TCustomVariableCreateForm::HasSelected() const
{
    return VTS->currentItem() != nullptr;
}

TEditVar* TCustomVariableCreateForm::SelectedVar() const
{
    if (!fEditableVarList || !VTS->currentItem())
        return nullptr;
    return fEditableVarList->GetVar(VTS->indexOfTopLevelItem(VTS->currentItem()));
}

void TCustomVariableCreateForm::SelectRow(int row)
{
    // A row outside the list clears the current item instead of failing.
    VTS->setCurrentItem(row >= 0 && row < VTS->topLevelItemCount() ? VTS->topLevelItem(row) : nullptr);
}

void TCustomVariableCreateForm::FillRow(QTreeWidgetItem& item, TEditVar& var)
{
    // Leaving out ItemIsDropEnabled makes the view resolve a drop over a row to above or below it,
    // by the half the pointer is in. That is the position dropEvent reads.
    item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
    item.setText(0, QString::fromStdString(var.VarName()));
    // TCreatorNameDelegate reads this role to decide whether to draw the star.
    item.setData(0, Qt::UserRole, var.Required());
    item.setCheckState(0, var.Visible() ? Qt::Checked : Qt::Unchecked);
    item.setText(1, QString::fromStdString(var.Category()));
    item.setText(2, QString::fromStdString(var.Caption()));
    if (var.VarDataType() == dtvColor) {
        item.setText(3, QString::fromStdString(ColorCellText(var.VarValue())));
        long long color = 0;
        TextToInt(var.VarValue(), color);
        item.setIcon(3, CreatorSwatch(int(color)));
    } else if (var.VarDataType() == dtvCheck) {
        item.setText(3, QString::fromStdString(var.Text()));
        // Only the exact value "1" shows a ticked box; other values show an empty one.
        item.setIcon(3, CreatorCheckImage(var.VarValue() == "1"));
    } else {
        item.setText(3, QString::fromStdString(var.Text()));
    }
    item.setIcon(4, VarTypeIcon(var.VarDataType()));
    const QColor color = WindowsColor(std::uint32_t(var.Color()));
    const QString hint = QString::fromStdString(var.Hint());
    for (int column = 0; column < 5; ++column) {
        item.setForeground(column, color);
        item.setToolTip(column, hint);
    }
}

void TCustomVariableCreateForm::RefreshVts()
{
    // Kept as an index because clear deletes the items. After row 1 of three is deleted, the row
    // that moved up becomes current; after row 2 is deleted, index 2 is out of range and is not
    // restored.
    const int current = VTS->currentItem() ? VTS->indexOfTopLevelItem(VTS->currentItem()) : -1;
    // Setting texts and check states raises itemChanged, whose handler would flip the visibility
    // of the variables while their rows are being filled.
    filling_ = true;
    VTS->clear();
    for (int i = 0; fEditableVarList && i < fEditableVarList->Count(); ++i)
        if (TEditVar* var = fEditableVarList->GetVar(i))
            FillRow(*new QTreeWidgetItem(VTS), *var);
    filling_ = false;
    if (current >= 0 && current < VTS->topLevelItemCount())
        VTS->setCurrentItem(VTS->topLevelItem(current));
    UpdateCommands();
}

void TCustomVariableCreateForm::DisableControls(const TvarControlSet& controls)
{
    const auto hide = [this](const char* name) {
        // Hidden rather than disabled, since UpdateCommands sets the enabled state again at each
        // refresh but leaves visibility alone.
        if (auto* action = findChild<QAction*>(name))
            action->setVisible(false);
    };
    const std::map<TvarControl, std::vector<const char*>> names = {
        {vcText, {"acText"}},   {vcInteger, {"acInteger"}}, {vcDecimal, {"acDecimal"}},
        {vcDate, {"acDate"}},   {vcColor, {"acColor"}},     {vcExit, {"acExit"}},
        {vcFile, {"FileOpen1", "FileSaveAs1"}}};
    for (TvarControl control : controls)
        for (const char* name : names.at(control))
            hide(name);
}

void TCustomVariableCreateForm::AddVariable(int type)
{
    if (!fEditableVarList)
        return;
    auto* var = new TEditVar;
    var->SetVarDataType(TVarDataType(type));
    var->SetVarName(CreatorTypeName(type));
    // From here on the list owns the variable; there is no delete for it in this method.
    fEditableVarList->Add(var);
    fEditVar = var;
    RefreshVts();
    // The new row exists only after RefreshVts, so it is selected afterwards. Leaving the
    // definition editor in any way keeps the variable in the list.
    SelectRow(fEditableVarList->Count() - 1);
    EditDefinition(*var);
}

void TCustomVariableCreateForm::EditDefinition(TEditVar& variable)
{
    fEditVar = &variable;
    fVarMakeForm = MakeDefinitionEditor(variable, this);
    if (fVarMakeForm)
        fVarMakeForm->exec();
    // Runs whatever the editor's result, and also when there was no editor for the variable.
    RefreshVts();
}

void TCustomVariableCreateForm::DeleteSelected()
{
    if (!fEditableVarList || !VTS->currentItem())
        return;
    // The index is read before the removal, and RefreshVts then drops the row that still stands
    // for the freed variable.
    fEditableVarList->RemoveAndFree(VTS->indexOfTopLevelItem(VTS->currentItem()));
    RefreshVts();
}

void TCustomVariableCreateForm::DeleteAll()
{
    if (!fEditableVarList || !HasSelected())
        return;
    fEditableVarList->Clear();
    RefreshVts();
}

void TCustomVariableCreateForm::CopySelected()
{
    TEditVar* source = SelectedVar();
    // A selected variable implies a list, so fEditableVarList needs no test of its own below.
    if (!source)
        return;
    auto* copy = new TEditVar;
    copy->Kopiraj(*source);
    fEditableVarList->Add(copy);
    RefreshVts();
    SelectRow(fEditableVarList->Count() - 1);
    EditDefinition(*copy);
}

void TCustomVariableCreateForm::CopySelectedTo(TEditableVarList& other)
{
    TEditVar* source = SelectedVar();
    if (!source)
        return;
    // A variable of the same name in the other list is overwritten; otherwise a new one is added,
    // which that list then owns.
    TEditVar* target = other.getEditVarByName(source->VarName());
    if (!target) {
        target = new TEditVar;
        other.Add(target);
    }
    target->Kopiraj(*source);
}

void TCustomVariableCreateForm::MoveRow(int from, int to, bool after)
{
    if (!fEditableVarList || from < 0 || from >= fEditableVarList->Count() || to < 0 ||
        to >= fEditableVarList->Count())
        return;
    // The place is first counted with the row still in the list, then lowered by one if the row's
    // removal shifts it. Moving row 1 to after row 3 gives 4, then 3; moving row 3 to before row 1
    // stays at 1.
    int place = after ? to + 1 : to;
    if (place > from)
        --place;
    // Dropping a row next to itself changes nothing, for example row 2 after row 1.
    if (place == from)
        return;
    TEditVar* var = fEditableVarList->GetVar(from);
    // The list owns the variable: take its line out and put it in again.
    fEditableVarList->Remove(from);
    fEditableVarList->Add(var);
    // Add appends, so the entries that belong behind the variable are taken out at place and
    // appended one by one. Moving D before B in A B C D E gives A B C E D after the first Add; B,
    // C and E then go to the end in turn, leaving A D B C E.
    for (int i = fEditableVarList->Count() - 1; i > place; --i) {
        TEditVar* moved = fEditableVarList->GetVar(place);
        fEditableVarList->Remove(place);
        fEditableVarList->Add(moved);
    }
    RefreshVts();
    // Replaces the old index that RefreshVts restored, so the selection follows the moved
    // variable.
    SelectRow(place);
}

bool TCustomVariableCreateForm::LoadKvar(const std::string& path)
{
    if (!fEditableVarList)
        return false;
    // A file that cannot be read leaves the list as it was.
    TEditableVarList loaded;
    try {
        loaded.LoadFromFile(path);
    } catch (const std::exception& error) {
        ShowMessage(error.what());
        return false;
    }
    // Copied into the existing list instead of switching pointers, because the caller keeps that
    // list and reads the result from it.
    fEditableVarList->Kopiraj(loaded);
    RefreshVts();
    return true;
}

bool TCustomVariableCreateForm::SaveKvar(const std::string& path)
{
    if (!fEditableVarList)
        return false;
    try {
        fEditableVarList->SaveToFile(path);
    } catch (const std::exception& error) {
        // The failure is shown to the user here, so callers need only the returned flag.
        ShowMessage(error.what());
        return false;
    }
    return true;
}

std::string TCustomVariableCreateForm::AskKvarFile(bool save)
{
    QFileDialog dialog(this, QString::fromStdString(TranslateText(save ? "Spremi..." : "Ucitaj...")), QString(),
                       kCreatorKvarFilter);
    dialog.setDefaultSuffix("kvar");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling gives an empty path, which OpenFile and SaveFileAs take as a signal to do
    // nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front().toStdString();
}

void TCustomVariableCreateForm::OpenFile()
{
    if (const std::string path = AskKvarFile(false); !path.empty())
        LoadKvar(path);
}

void TCustomVariableCreateForm::SaveFileAs()
{
    if (const std::string path = AskKvarFile(true); !path.empty())
        SaveKvar(path);
}

void TCustomVariableCreateForm::TestValues()
{
    if (!fEditableVarList)
        return;
    // The value window is created on first use and then reused. It is shown without blocking, so
    // this dialog stays usable beside it.
    if (!VarEditForm) {
        VarEditForm = new TCustonVarEdit(this);
        VarEditForm->fAutoTranslate = false;
        VarEditForm->ShowOKButton(true);
    }
    VarEditForm->SetChangeNotify(fChangeNotify);
    // Set at each call, so the reused window always gets the list this dialog holds now.
    VarEditForm->SetEditableVarList(fEditableVarList);
    VarEditForm->show();
}

void EditCustomVariables(QWidget* owner, TEditableVarList& list, const std::string& caption,
                         const TvarControlSet& hidden)
{
    TCustomVariableCreateForm form(owner);
    form.setWindowTitle(QString::fromStdString(caption));
    form.DisableControls(hidden);
    // The dialog works directly on the caller's list, so changes remain however it is closed.
    form.SetEditableVarList(&list);
    form.exec();
}

void EditCustomVariableFile(QWidget* owner, const std::string& fileName, const TvarControlSet& hidden)
{
    // Declared before the form so that it is destroyed after it; the form holds a pointer to this
    // list.
    TEditableVarList list;
    TCustomVariableCreateForm form(owner);
    form.setWindowTitle(QString::fromStdString(std::filesystem::path(fileName).filename().string()));
    form.DisableControls(hidden);
    // Must come before LoadKvar, which returns false without a list and would end the function
    // with no dialog shown.
    form.SetEditableVarList(&list);
    // A path with no regular file skips loading, so editing starts from an empty list and SaveKvar
    // writes the file afterwards.
    if (std::filesystem::is_regular_file(fileName) && !form.LoadKvar(fileName))
        return; // an unreadable file is not overwritten
    form.exec();
    // Saves whatever result the dialog returned; there is no way to leave it without writing.
    form.SaveKvar(fileName);
}

} // namespace kastro
