/*
 * Shows the quick-insert window and builds the element it describes. BrziElement loads sizes from
 * the program defaults, runs the window modally, stores the confirmed sizes and passes a request
 * to the registered builder. The current wall row, read from ActiveWall, decides between hanging
 * and standing and limits which kinds can be chosen. Choice, top kind and list position live in
 * the window, so they carry over when the same window is shown again.
 */
#include "shell/ui/brzodoavanje.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "foundation/folderlisting.h"
#include "foundation/paths.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "model/element.h"
#include "foundation/programfolders.h"
#include "shell/quickelement.h"
#include "shell/ui/dfaultform.h"
#include "foundation/ui/formlook.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <tuple>
#include <utility>

namespace kastro {

namespace {

// The list of ready-made elements sits from x = 325 to 466, mostly beyond the narrow width, and
// the wide one makes room for it with 8 to spare.
constexpr int kNarrowWidth = 329;
constexpr int kWideWidth = 474;
constexpr int kHeight = 196;

} // namespace

// Builds the controls in code at fixed positions. The size fields get no values here; BrziElement
// fills them before the window opens.
TBrzoDoavanje::TBrzoDoavanje(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName("BrzoDoavanje");
    setWindowTitle("Brzo dodavanje elementa");
    setFixedSize(kNarrowWidth, kHeight);

    // A group of radio buttons named after the group with their index.
    auto addGroup = [this](const char* name, int y, int height, std::initializer_list<const char*> captions,
                           QRadioButton** buttons) {
        auto* box = new QGroupBox(this);
        box->setObjectName(name);
        box->setGeometry(8, y, 110, height);
        auto* group = new QButtonGroup(this);
        int i = 0;
        for (const char* caption : captions) {
            buttons[i] = new QRadioButton(caption, box);
            buttons[i]->setObjectName(QString("%1_%2").arg(name).arg(i));
            buttons[i]->setGeometry(10, 10 + i * 26, 94, 22);
            // The id is the button's position, which has to match the order of TQuickChoice
            // because the click handler casts it to that type.
            group->addButton(buttons[i], i);
            ++i;
        }
        return std::pair{box, group};
    };
    QButtonGroup* kinds;
    std::tie(RadioGroup1, kinds) = addGroup("RadioGroup1", 4, 96, {"&Kutni", "&Zidni", "&Gotovi"}, KindButtons.data());
    KindButtons[1]->setChecked(true);
    // idClicked comes from the user's clicks and not from setChecked, so the handler can correct
    // the choice without calling itself again.
    connect(kinds, &QButtonGroup::idClicked, this, [this](int id) { RadioGroup1Click(TQuickChoice(id)); });
    RadioGroup2 = addGroup("RadioGroup2", 104, 70, {"&Puni strop", "&Ojačanje"}, TopButtons.data()).first;
    TopButtons[1]->setChecked(true);

    auto addSize = [this](const char* name, const char* labelName, const char* caption, int y) {
        auto* edit = new TIntegerEdit(this);
        edit->setObjectName(name);
        // The limits keep a size of zero or less out of the defaults and the element.
        edit->SetMin(1);
        edit->SetMax(10000);
        edit->setGeometry(196, y, 60, 24);
        auto* label = new QLabel(caption, this);
        label->setObjectName(labelName);
        label->setGeometry(128, y + 3, 64, 18);
        label->setBuddy(edit);
        // The size fields pass through the key filter too, so the letters move between them.
        edit->installEventFilter(this);
        return edit;
    };
    edVisina = addSize("edVisina", "Label1", "&Visina", 12);
    edSirina = addSize("edSirina", "Label2", "&Širina", 44);
    edDubina = addSize("edDubina", "Label3", "&Dubina", 76);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(kNarrowWidth - 4, 8, kWideWidth - kNarrowWidth - 4, kHeight - 16);
    ListBox1->hide();

    auto addButton = [this](const char* name, const char* caption, int x, int y, int w) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(x, y, w, 28);
        // Otherwise a focused button would become the default one, and Enter would no longer mean
        // Prihvati.
        button->setAutoDefault(false);
        return button;
    };
    BitBtn1 = addButton("BitBtn1", "Prihvati", 128, 120, 90);
    BitBtn3 = addButton("BitBtn3", "Odustani", 226, 120, 90);
    BitBtn2 = addButton("BitBtn2", "Početne postavke", 128, 156, 188);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TBrzoDoavanje::BitBtn2Click);

    // Every focusable control previews the window's keys.
    for (QWidget* control : std::initializer_list<QWidget*>{ListBox1, BitBtn1, BitBtn2, BitBtn3})
        control->installEventFilter(this);
    // Key events go to the control that has the focus, so a filter on the window alone would not
    // see them first.
    for (QRadioButton* button : KindButtons)
        button->installEventFilter(this);
    for (QRadioButton* button : TopButtons)
        button->installEventFilter(this);

    SetBackground(this, QColor(DialogBackground));
    // Comes last, when all the controls and their captions exist.
    TranslateForm(this, "Brzo");
}

TQuickChoice TBrzoDoavanje::Choice() const
{
    for (int i = 0; i < 3; ++i)
        if (KindButtons[i]->isChecked())
            return TQuickChoice(i);
    // Reached when no button is checked; the plain carcass then counts as chosen.
    return TQuickChoice::Zidni;
}

void TBrzoDoavanje::SetChoice(TQuickChoice choice)
{
    KindButtons[static_cast<int>(choice)]->setChecked(true);
}

int TBrzoDoavanje::TopKind() const
{
    // Anything but a checked first button means top rails.
    return TopButtons[0]->isChecked() ? 0 : 1;
}

TQuickSizes TBrzoDoavanje::Sizes() const
{
    return {edVisina->Value(), edSirina->Value(), edDubina->Value()};
}

std::unique_ptr<TElement> TBrzoDoavanje::BrziElement()
{
    // Fills the fields for the choice left from the last use. showEvent may still change that
    // choice, and then it loads the sizes again.
    ShowQuickSizes();
    if (exec() != QDialog::Accepted)
        return nullptr;
    // Cancelling returns earlier, so it leaves the defaults alone. For a ready-made element
    // nothing is stored, since that choice has no record.
    StoreQuickSizes(Choice(), ActiveWall, Sizes(), ProgramDefaults);
    return BuildQuickElement();
}

std::unique_ptr<TElement> TBrzoDoavanje::BuildQuickElement()
{
    // Takes the request from the controls as they stand after the window has closed; hiding them
    // does not clear their values.
    IQuickElementBuilder* builder = QuickElementBuilder();
    if (!builder)
        return nullptr;
    TQuickElementRequest request;
    request.Choice = Choice();
    request.Sizes = Sizes();
    request.TopKind = TopKind();
    if (request.Choice == TQuickChoice::Gotovi) {
        QListWidgetItem* item = ListBox1->currentItem();
        // With no list row selected there is no file to read, so nothing is built.
        if (!item)
            return nullptr;
        // Remembered so that the next showing can select the same row.
        Index = ListBox1->currentRow();
        // The list holds names without their ending, so it is added back: an item "abc" looks for
        // "abc.e3d", whatever its letter case on disk.
        request.ReadyFile = FindPathNoCase(PreDefElmFolder, item->text().toStdString() + ".e3d");
    } else {
        // Filled for carcasses; a ready-made request keeps the 0 it starts with.
        request.CarcassType = QuickKind(request.Choice, ActiveWall, ProgramDefaults).CarcassType;
    }
    std::unique_ptr<TElement> element = builder->BuildQuickElement(request);
    // Done here for both kinds of element, because the request carries no wall row.
    if (element)
        element->SetZidIndex(ActiveWall);
    return element;
}

void TBrzoDoavanje::ShowQuickSizes()
{
    TQuickSizes sizes = Sizes();
    // The qualifier is needed: inside the class the plain name means this method, which hides the
    // free function. When there is no record the fields keep what they show.
    if (!kastro::ShowQuickSizes(Choice(), ActiveWall, ProgramDefaults, sizes))
        return;
    edVisina->SetValue(sizes.Visina);
    edSirina->SetValue(sizes.Sirina);
    edDubina->SetValue(sizes.Dubina);
}

void TBrzoDoavanje::RadioGroup1Click(TQuickChoice clicked)
{
    // The choice is settled first, because the two calls below read it back from the buttons. On
    // free placing a click on Kutni is turned back to Zidni, and the sizes shown are then those of
    // Zidni.
    SetChoice(QuickChoiceAfterClick(clicked, ActiveWall, ListBox1->count() == 0));
    ShowQuickSizes();
    ShowReadyList();
}

void TBrzoDoavanje::ShowReadyList()
{
    const bool ready = Choice() == TQuickChoice::Gotovi;
    ListBox1->setVisible(ready);
    // The width is fixed, so the user cannot resize the window; it changes here with the choice.
    setFixedWidth(ready ? kWideWidth : kNarrowWidth);
    RadioGroup2->setEnabled(Choice() == TQuickChoice::Zidni);
}

void TBrzoDoavanje::showEvent(QShowEvent* event)
{
    // The list is read from disk at each showing, so files added or removed between uses are
    // noticed.
    QDialog::showEvent(event);
    CenterOnScreen(this);
    // A folder that has gone since the last use offers nothing either.
    ListBox1->clear();
    if (!PreDefElmFolder.empty() && std::filesystem::is_directory(PreDefElmFolder)) {
        ListFilesByExtension(PreDefElmFolder, "e3d");
        // FileList is the shared result of the listing call above, so it has to be read before
        // another listing replaces it.
        for (const std::string& name : FileList)
            ListBox1->addItem(QString::fromStdString(name));
        // A remembered position past the end falls back to the first row: 5 in a list of three
        // becomes 0.
        ListBox1->setCurrentRow(Index < ListBox1->count() ? Index : 0);
    }
    // Gotovi may be left from an earlier use while its files are gone. Switching to Zidni also
    // needs that kind's sizes, as BrziElement loaded none for Gotovi.
    if (Choice() == TQuickChoice::Gotovi && ListBox1->count() == 0) {
        SetChoice(TQuickChoice::Zidni);
        ShowQuickSizes();
    }
    // Runs after the choice is final, so the width and the list match it.
    ShowReadyList();
}

bool TBrzoDoavanje::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // The typed text is compared, not a key code, so š works wherever the keyboard layout puts
        // it; lower case makes Shift irrelevant.
        const QString key = static_cast<QKeyEvent*>(event)->text().toLower();
        if (key == "v")
            edVisina->setFocus();
        else if (key == QString::fromUtf8("š"))
            edSirina->setFocus();
        else if (key == "d")
            edDubina->setFocus();
    }
    // The key is not swallowed here: after the focus has moved, the event still goes through the
    // usual handling.
    return QDialog::eventFilter(watched, event);
}

void TBrzoDoavanje::BitBtn2Click()
{
    ShowDfaultform(this);
    // The defaults may have been changed in that window, so the sizes are read again; values typed
    // here and not yet confirmed are replaced.
    ShowQuickSizes();
}

} // namespace kastro
