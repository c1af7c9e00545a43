/*
 * Runs a modal check list of model parts and keeps the parts' selection boxes in step with it.
 * Callers add rows first, then GetCheckLIst sizes the window, runs it and collects the ticked
 * parts. While it is open, ticks or mouse moves, depending on the settings, end in ShowBox and
 * then the redraw callback; closing hides the boxes again. The register functions plug the window
 * into other modules through function hooks, so those need not know this class.
 */
#include "reports/ui/replaceelementlistform.h"

#include "catalogues/ui/materialswindowhooks.h"
#include "foundation/settings.h"
#include "foundation/ui/formlook.h"
#include "foundation/ui/formtranslator.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/kastroobject.h"
#include "model/treeservices.h"
#include "render/boxobjects.h"
#include "reports/zamjenauelementu.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace kastro {

namespace {

constexpr int kRowHeight = 20;
constexpr int kFixedHeight = 134;
constexpr int kMinClientWidth = 290;
constexpr int kButtonHeight = 25;
constexpr int kMargin = 8;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Lets the user tick entries of a check list (text, sort key, ticked, object) in the
// choice window; false when the window is not accepted or nothing stays ticked.
template <class Entry, class Object>
bool ChooseInCheckList(std::vector<Entry>& entries, Object* Entry::*object)
{
    TReplaceelementListForm form(QApplication::activeWindow());
    for (const Entry& entry : entries)
        form.AddToCheck(entry.SortKey, entry.Text, entry.Checked, true, entry.*object);
    // A cancelled window returns an empty list, so the loop below clears every entry's tick as
    // well as giving false.
    const std::vector<TKastroObject*> checked = form.GetCheckLIst();
    for (Entry& entry : entries)
        entry.Checked = std::find(checked.begin(), checked.end(), entry.*object) != checked.end();
    return !checked.empty();
}

} // namespace

TReplaceelementListForm::TReplaceelementListForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ReplaceelementListForm");
    setWindowTitle("Zamjena");
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    // Tracking delivers mouse moves without a pressed button. The filter sits on the viewport
    // because a scroll area's mouse events go there, not to the list itself.
    CheckListBox1->setMouseTracking(true);
    CheckListBox1->viewport()->installEventFilter(this);
    btnUkljuciSve = new QPushButton("Uključi sve", this);
    btnUkljuciSve->setObjectName("btnUkljuciSve");
    btnIskljuciSve = new QPushButton("Isključi sve", this);
    btnIskljuciSve->setObjectName("btnIskljuciSve");
    btnPrihvati = new QPushButton("Prihvati", this);
    btnPrihvati->setObjectName("btnPrihvati");
    btnPrihvati->setDefault(true);
    cbZadrziFrontu = new QCheckBox("Zadrži frontu", this);
    cbZadrziFrontu->setObjectName("cbZadrziFrontu");
    connect(btnUkljuciSve, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(btnIskljuciSve, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    connect(btnPrihvati, &QPushButton::clicked, this, &QDialog::accept);
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TReplaceelementListForm::ItemChanged);
    TranslateForm(this, "REPLACE");
}

bool TReplaceelementListForm::ShowAllMode() const
{
    // Without settings, or with a value of 0 or less, the boxes follow the ticks; a positive value
    // makes them follow the mouse.
    return !WConfig || WConfig->ReplaceElementShowType <= 0;
}

TKastroObject* TReplaceelementListForm::PartAt(int row) const
{
    // A row outside the list has no item and gives null, which ShowBox accepts.
    const QListWidgetItem* item = CheckListBox1->item(row);
    return item ? static_cast<TKastroObject*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

void TReplaceelementListForm::AddToCheck(const std::string& key, const std::string& text, bool visible,
                                         bool enabled, TKastroObject* object)
{
    // Descending text order; a new key goes before the keys equal to it.
    const auto at = std::find_if(ts.begin(), ts.end(), [&key](const std::string& k) { return !(k > key); });
    // The same index serves the key vector and the list, so ts[i] stays the key of row i. It is
    // taken before the insert, which may invalidate the iterator. Keys compare as text: with "90"
    // present, "700" goes to index 1, after it, because '9' is greater than '7'.
    const int index = int(at - ts.begin());
    ts.insert(at, key);
    // While this is set, ItemChanged returns at once, so building a row touches no selection box.
    fFilling = true;
    auto* item = new QListWidgetItem(Text(text));
    // Stored as a void pointer made from TKastroObject*, the exact type PartAt casts back to;
    // storing a derived pointer directly could break that cast. The row does not own the part.
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(object)));
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    if (enabled)
        flags |= Qt::ItemIsEnabled;
    item->setFlags(flags);
    item->setCheckState(visible && enabled ? Qt::Checked : Qt::Unchecked);
    CheckListBox1->insertItem(index, item);
    fFilling = false;
}

// The size grows with the rows and the widest text. Ten rows with a 300 pixel text ask for 322 x
// 334: the lower buttons start at 294, the upper row at 249, and the list gets 233 pixels of
// height, 33 more than its ten rows of 20. An empty list falls back to 290 x 134.
void TReplaceelementListForm::FitToItems(const QRect& area)
{
    const int count = CheckListBox1->count();
    int widest = 0;
    const QFontMetrics metrics(CheckListBox1->font());
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(CheckListBox1->item(i)->text()));
    // A kitchen's boards or handles may be more than a screen holds: the window keeps
    // its buttons on the work area and the list scrolls.
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect workArea = area.isEmpty() && shown ? shown->availableGeometry() : area;
    QSize size(std::max(widest + 22, kMinClientWidth), kRowHeight * count + kFixedHeight);
    if (!workArea.isEmpty()) {
        FitInArea(this, size, workArea);
        // The real size is read back, so the layout below follows what the work area allowed and
        // not what was asked for.
        size = this->size();
    }
    const int width = size.width(), height = size.height();
    setFixedSize(width, height);
    const int bottomRow = height - 15 - kButtonHeight;
    const int upperRow = bottomRow - 20 - kButtonHeight;
    // Two equal columns share the width left by three margins: at 322 pixels each button is 149
    // wide.
    const int buttonWidth = (width - 3 * kMargin) / 2;
    btnIskljuciSve->setGeometry(kMargin, bottomRow, buttonWidth, kButtonHeight);
    btnPrihvati->setGeometry(width - kMargin - buttonWidth, bottomRow, buttonWidth, kButtonHeight);
    btnUkljuciSve->setGeometry(kMargin, upperRow, buttonWidth, kButtonHeight);
    cbZadrziFrontu->setGeometry(width - kMargin - buttonWidth, upperRow, buttonWidth, kButtonHeight);
    CheckListBox1->setGeometry(kMargin, kMargin, width - 2 * kMargin, upperRow - 2 * kMargin);
}

std::vector<TKastroObject*> TReplaceelementListForm::GetCheckLIst()
{
    // Sizing happens here, after the rows are in; rows added later would not be counted.
    FitToItems();
    std::vector<TKastroObject*> checked;
    if (exec() != QDialog::Accepted)
        return checked;
    // The list widget outlives the modal run, so its ticks can still be read after the window has
    // closed.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            checked.push_back(PartAt(i));
    return checked;
}

bool TReplaceelementListForm::Zadrzifrontu() const
{
    return cbZadrziFrontu->isChecked();
}

void TReplaceelementListForm::ShowBox(TKastroObject* object, bool visible)
{
    if (!object)
        return;
    TselectionBox& box = object->SelectionBox();
    // The box is updated before its visibility is set, also when it is being hidden.
    object->UpdateSelectionBox();
    box.SetVisible(visible);
}

void TReplaceelementListForm::SetAllChecked(bool checked)
{
    // Disabled rows are skipped and so keep their unticked state. Each row that does change goes
    // through ItemChanged, which updates its box.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (QListWidgetItem* item = CheckListBox1->item(i); item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TReplaceelementListForm::ItemChanged(QListWidgetItem* item)
{
    // Ticks set before the window is visible are left to showEvent, which goes through all rows;
    // in mouse mode ticks do not affect the boxes.
    if (fFilling || !ShowAllMode() || !isVisible())
        return;
    ShowBox(PartAt(CheckListBox1->row(item)), item->checkState() == Qt::Checked);
    if (fOnShowMouseOver)
        fOnShowMouseOver();
}

void TReplaceelementListForm::MouseOverRow(int row)
{
    // Moves within one row stop here, so the scene is redrawn only when the row changes.
    if (ShowAllMode() || row == prevIndex)
        return;
    // The old box goes off before the new one comes on, so at most one is shown in this mode.
    if (lastBoxRenderingObject)
        ShowBox(lastBoxRenderingObject, false);
    prevIndex = row;
    lastBoxRenderingObject = PartAt(row);
    ShowBox(lastBoxRenderingObject, true);
    if (fOnShowMouseOver)
        fOnShowMouseOver();
}

bool TReplaceelementListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CheckListBox1->viewport() && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Over the blank space below the rows there is no item, and the last box stays as it was.
        if (QListWidgetItem* item = CheckListBox1->itemAt(mouse->position().toPoint()))
            MouseOverRow(CheckListBox1->row(item));
    }
    // The event is passed on rather than consumed, so the list still handles the move itself.
    return QDialog::eventFilter(watched, event);
}

void TReplaceelementListForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!ShowAllMode())
        return;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        ShowBox(PartAt(i), CheckListBox1->item(i)->checkState() == Qt::Checked);
    if (fOnShowMouseOver)
        fOnShowMouseOver();
}

void TReplaceelementListForm::done(int result)
{
    // Accepting, rejecting and closing the dialog all pass through done, so the boxes are cleared
    // whichever way it ends. The redraw follows the hiding, so the scene is drawn without them.
    if (ShowAllMode()) {
        for (int i = 0; i < CheckListBox1->count(); ++i)
            ShowBox(PartAt(i), false);
    } else if (lastBoxRenderingObject) {
        ShowBox(lastBoxRenderingObject, false);
        lastBoxRenderingObject = nullptr;
    }
    if (fOnShowMouseOver)
        fOnShowMouseOver();
    QDialog::done(result);
}

void RegisterPartReplacementWindows()
{
    TPartReplacementWindows& windows = PartReplacementWindows();
    windows.ChooseParts = [](const std::vector<TReplaceChoiceItem>& items, const std::function<void()>& redraw) {
        TReplaceelementListForm form(QApplication::activeWindow());
        form.fOnShowMouseOver = redraw;
        for (const TReplaceChoiceItem& item : items)
            form.AddToCheck(item.Key, item.Text, item.Visible, item.Enabled, item.Part);
        TReplaceChoice choice;
        // The call blocks until the window closes, so the check box must be read after it. On
        // cancel the list is empty, but the check box state is still returned.
        choice.Checked = form.GetCheckLIst();
        choice.ZadrziFrontu = form.Zadrzifrontu();
        return choice;
    };
    windows.AskYesNo = [](const std::string& question) {
        return QMessageBox::question(QApplication::activeWindow(), "Kastro", Text(question),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

// Both hooks share one template; the member pointer names the field that holds the object, so the
// two entry types need no common base.
void RegisterCheckListChoices()
{
    MaterialsWindowHooks().ChooseBoards = [](std::vector<TBoardCheckEntry>& entries) {
        return ChooseInCheckList(entries, &TBoardCheckEntry::Board);
    };
    TreeServices().ChooseElements = [](std::vector<TElementCheckEntry>& entries) {
        return ChooseInCheckList(entries, &TElementCheckEntry::Element);
    };
}

} // namespace kastro
