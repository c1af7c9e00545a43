/*
 * Implements two dialogs for services and a picker for material types. TUslugeEditForm changes its
 * service list first and then rebuilds the tree from it, which keeps tree rows equal to list
 * indexes; the same form edits the main list directly or fills another list with copies from it.
 * TUslugeEditTipAddForm turns a comma-separated string of codes into TipArray and back, with
 * SetTipovi and GetTipovi as the way in and out. The material picker does likewise with check
 * boxes. In both service forms, UpdateActions recomputes which commands are enabled after a refill
 * or a change of the current row.
 */
#include "costing/ui/uslugeedit.h"

#include "foundation/messagetexts.h"
#include "foundation/nametables.h"
#include "foundation/numtext.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "joints/edgeprocessinglist.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <stdexcept>

namespace kastro {

namespace {

// Object name of the check list; CheckedMaterialTypes finds the widget by it, so both functions
// must use this constant.
constexpr const char* kUslugeTypeList = "MaterialTypes";

// The default action supplies the button's text, enabled state and click, so callers only have to
// manage the action.
QToolButton* UslugeButton(QAction* action, const char* name)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QAction* UslugeAction(QObject* owner, const char* name, const std::string& caption, const char* hint)
{
    auto* action = new QAction(QString::fromStdString(caption), owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    return action;
}

// Throws std::invalid_argument for text that is not a whole number, and callers here let it pass
// on to their own caller.
std::int32_t UslugeCodeNumber(const std::string& code)
{
    long long v = 0;
    if (!TextToInt(code, v))
        throw std::invalid_argument("'" + code + "' is not a valid integer value");
    return std::int32_t(v);
}

// The picture of a service kind: a coloured tile with the kind's initial; the custom
// kind has none (its place in the picture list is -1).
QIcon ServiceKindIcon(TUslugeTipovi kind)
{
    static const struct {
        QColor colour;
        char letter;
    } pictures[] = {{QColor(0x2E, 0x7D, 0x32), 'G'}, {QColor(0x15, 0x65, 0xC0), 'S'}, {QColor(0xC6, 0x6A, 0x00), 'U'}};
    // The table starts at kind 1, so kind 1 takes entry 0. Any number outside the table gives an
    // empty icon instead of reading past it.
    const int place = int(kind) - 1;
    if (place < 0 || place >= int(std::size(pictures)))
        return {};
    QPixmap tile(16, 16);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(pictures[place].colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(tile.rect(), Qt::AlignCenter, QString(QChar(pictures[place].letter)));
    return QIcon(tile);
}

// The services tree takes rows only from itself and hands each drop to its window.
class TServicesTree : public QTreeWidget {
public:
    // Rows are top-level indexes; target is -1 when the drop lands on no row.
    std::function<void(int dragged, int target, TServiceDropPlace place, bool copy)> OnDrop;

protected:
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->source() == this)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (event->source() != this || !currentItem()) {
            event->ignore();
            return;
        }
        const QPoint at = event->position().toPoint();
        QTreeWidgetItem* over = itemAt(at);
        TServiceDropPlace place = TServiceDropPlace::Nowhere;
        if (over) {
            const QRect r = visualItemRect(over);
            // The top and bottom quarters of a row mean above and below it, the middle means on
            // it. For a row 20 pixels high starting at y = 40, above is y < 45, below is y > 54,
            // and 45 to 54 is on.
            place = at.y() < r.top() + r.height() / 4      ? TServiceDropPlace::Above
                    : at.y() > r.bottom() - r.height() / 4 ? TServiceDropPlace::Below
                                                           : TServiceDropPlace::On;
        }
        const bool copy = event->modifiers() & Qt::ControlModifier;
        // With a move action, Qt's item view would remove the dragged row itself after the drop.
        // The window moves the service in its list and rebuilds the tree instead, so the view must
        // be told that nothing was moved.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // Both row numbers are worked out before the handler runs, because it refills the tree and
        // so deletes the items they come from.
        if (OnDrop)
            OnDrop(indexOfTopLevelItem(currentItem()), over ? indexOfTopLevelItem(over) : -1, place, copy);
    }
};

// Uses the window's current size, so it has to be called after resize().
void CentreOnScreen(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

std::unique_ptr<TUslugeAbstract> NewServiceOfKind(TUslugeTipovi kind, TFileWorker* owner)
{
    switch (kind) {
    case utMilling: return std::make_unique<TUslugaMilling>(owner);
    case utConnecting: return std::make_unique<TUslugaConnecting>(owner);
    case utMounting: return std::make_unique<TUslugaMounting>(owner);
    // Kinds without a class of their own become a plain TUslugeAbstract.
    default: return std::make_unique<TUslugeAbstract>(owner);
    }
}

} // namespace

// ---------------------------------------------------------------- TUslugeEditForm

void EditMainServices(QWidget* owner)
{
    TUslugeEditForm main(owner);
    main.SetItemList(&GetUslugeList());
    main.exec();
    // The main list is edited in place and saved however the dialog was closed. A failed save is
    // only reported; the edits stay in the list in memory.
    try {
        SaveUslugeList();
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
}

TUslugeEditForm::TUslugeEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("UslugeEditForm");
    setWindowTitle("Usluge");
    // Every kind is allowed at first; UpdateActions tests these bits by kind number.
    fDozvoljenitipovi.set();
    acMillingUsluga = UslugeAction(this, "acMillingUsluga", "Glodanje", "Dodaj uslugu glodanja");
    // The action carries its kind as a number, which the trigger handler and UpdateActions read
    // back.
    acMillingUsluga->setData(int(utMilling));
    acSpajaneUsluga = UslugeAction(this, "acSpajaneUsluga", "Spajanje", "Dodaj uslugu spajanja radne ploče");
    acSpajaneUsluga->setData(int(utConnecting));
    acUgradnjaUsluga = UslugeAction(this, "acUgradnjaUsluga", "Ugradnja", "Dodaj uslugu ugradnje");
    acUgradnjaUsluga->setData(int(utMounting));
    acmoveup = UslugeAction(this, "acmoveup", "Gore", "Pomakni gore");
    acMoveDown = UslugeAction(this, "acMoveDown", "Dolje", "Pomakni dolje");
    acDeleteService = UslugeAction(this, "acDeleteService", "Obriši", "Obriši");
    acAddMain = UslugeAction(this, "acAddMain", "Dodaj", "Dodaj odabranu uslugu");
    acMainServiceEdit = UslugeAction(this, "acMainServiceEdit", "Edit", "Uredi usluge");

    // The kinds' display names become the translated captions of their actions.
    TranslateForm(this, "USLEDT");
    UslugeTipoviNazivi()[utMilling] = acMillingUsluga->text().toStdString();
    UslugeTipoviNazivi()[utConnecting] = acSpajaneUsluga->text().toStdString();
    UslugeTipoviNazivi()[utMounting] = acUgradnjaUsluga->text().toStdString();

    cbUsluge = new QComboBox;
    cbUsluge->setObjectName("cbUsluge");
    btnEdit = UslugeButton(acMainServiceEdit, "btnEdit");
    btnGlodanje = UslugeButton(acMillingUsluga, "btnGlodanje");
    btnSpajanje = UslugeButton(acSpajaneUsluga, "btnSpajanje");
    bthUgradnja = UslugeButton(acUgradnjaUsluga, "bthUgradnja");
    btAddMainUsluga = UslugeButton(acAddMain, "btAddMainUsluga");
    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnEdit, btnGlodanje, btnSpajanje, bthUgradnja,
                                                      UslugeButton(acMoveDown, "btnDolje"),
                                                      UslugeButton(acmoveup, "btnGore"),
                                                      UslugeButton(acDeleteService, "btnObrisi"), cbUsluge,
                                                      btAddMainUsluga})
        bar->addWidget(w);
    bar->addStretch();

    // The typed local pointer is needed to set OnDrop, as VTS is used as a plain tree from here
    // on.
    auto* tree = new TServicesTree;
    tree->OnDrop = [this](int dragged, int target, TServiceDropPlace place, bool copy) {
        DropRow(dragged, target, place, copy);
    };
    VTS = tree;
    VTS->setObjectName("VTS");
    VTS->setRootIsDecorated(false);
    VTS->setDragEnabled(true);
    VTS->setDragDropMode(QAbstractItemView::InternalMove);
    VTS->setColumnCount(4);
    VTS->setHeaderLabels({"", QString::fromStdString(S_NAZ), QString::fromStdString(S_00166),
                          QString::fromStdString(S_00174)});
    VTS->setColumnWidth(0, 30);
    VTS->setColumnWidth(1, 200);
    VTS->setColumnWidth(2, 260);
    // itemChanged also fires for changes made by the code itself; fFilling keeps those from being
    // handled as user input.
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!fFilling)
            VTSNewText(VTS->indexOfTopLevelItem(item), column, item->text(column).toStdString());
    });
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });

    auto* close = new QPushButton("Zatvori");
    close->setObjectName("btnZatvori");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(VTS, 1);
    layout->addLayout(bottom);

    for (QAction* kind : {acMillingUsluga, acSpajaneUsluga, acUgradnjaUsluga})
        connect(kind, &QAction::triggered, this, [this, kind] { AddKind(TUslugeTipovi(kind->data().toInt())); });
    connect(acAddMain, &QAction::triggered, this, [this] {
        auto* chosen = mainItemList ? mainItemList->getUslugeItem(std::size_t(cbUsluge->currentIndex())) : nullptr;
        if (!chosen || !fItemList)
            return;
        // The list receives a copy made with itself as owner, so later edits to the main service
        // do not alter it. release() hands the raw pointer over to the list.
        fItemList->Add(dynamic_cast<TUslugeAbstract*>(chosen->Dupliciraj(fItemList).release()));
        FillTree();
    });
    connect(acDeleteService, &QAction::triggered, this, [this] {
        if (auto* service = fItemList ? fItemList->getUslugeItem(std::size_t(FocusedRow())) : nullptr) {
            // The service is unlinked before it is deleted, so the list is not left with a pointer
            // to a dead object. The refill then brings the tree rows back in line.
            fItemList->RemoveChild(service);
            delete service;
            FillTree();
        }
    });
    connect(acmoveup, &QAction::triggered, this, [this] { MoveFocused(-1); });
    connect(acMoveDown, &QAction::triggered, this, [this] { MoveFocused(1); });
    connect(acMainServiceEdit, &QAction::triggered, this, [this] {
        // The nested dialog may add, rename or delete main services, so the combo is rebuilt once
        // it closes.
        EditMainServices(this);
        FillMainCombo();
    });

    // FillMainCombo uses mainItemList without a null check, so it must be set first.
    mainItemList = &GetUslugeList();
    FillMainCombo();
    resize(760, 420);
    CentreOnScreen(*this);
}

void TUslugeEditForm::FillMainCombo()
{
    // Entries keep the order of the main list, because acAddMain uses the combo's index as the
    // list index.
    cbUsluge->clear();
    for (std::size_t i = 0; i < mainItemList->Count(); ++i)
        cbUsluge->addItem(ServiceKindIcon(mainItemList->getUslugeItem(i)->InternalTipUsluge()),
                          QString::fromStdString(mainItemList->getUslugeItem(i)->Name()));
    cbUsluge->setEnabled(mainItemList->Count() > 0);
    btAddMainUsluga->setEnabled(mainItemList->Count() > 0);
    UpdateActions();
}

void TUslugeEditForm::SetItemList(TUslugeItemsList* list)
{
    fItemList = list;
    // The mode depends on which list is passed. The main list shows the buttons that create new
    // services; any other list shows the combo, the add button and the button that opens the main
    // list. The pointer is kept, so the list must outlive its use here.
    const bool main = list == mainItemList;
    cbUsluge->setVisible(!main);
    btAddMainUsluga->setVisible(!main);
    btnEdit->setVisible(!main);
    for (QWidget* kind : {static_cast<QWidget*>(btnGlodanje), static_cast<QWidget*>(btnSpajanje),
                          static_cast<QWidget*>(bthUgradnja)})
        kind->setVisible(main);
    FillTree();
}

void TUslugeEditForm::FillTree()
{
    // Changes made while the rows are built must not reach VTSNewText, which would write them into
    // the services.
    fFilling = true;
    VTS->clear();
    // Names, descriptions and values can be edited in place only in the main list; copies in other
    // lists are read-only here.
    const bool editable = fItemList && fItemList == mainItemList;
    // A null list ends the loop at once and leaves the tree empty.
    for (std::size_t i = 0; fItemList && i < fItemList->Count(); ++i) {
        const TUslugeAbstract* s = fItemList->getUslugeItem(i);
        auto* item = new QTreeWidgetItem({QString(), QString::fromStdString(s->Name()),
                                          QString::fromStdString(s->Description()),
                                          QString::number(s->UslugaValue())});
        item->setIcon(0, ServiceKindIcon(s->InternalTipUsluge()));
        if (editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        VTS->addTopLevelItem(item);
    }
    fFilling = false;
    UpdateActions();
}

void TUslugeEditForm::VTSNewText(int row, int column, const std::string& text)
{
    TUslugeAbstract* s = fItemList && row >= 0 ? fItemList->getUslugeItem(std::size_t(row)) : nullptr;
    if (!s || fItemList != mainItemList)
        return;
    long long value = 0;
    // Column 3 takes whole numbers above zero only. Typing "abc" or "0" over 25 changes nothing in
    // the service, and the text is set back to 25 below.
    if (column == 1)
        s->SetName(text);
    else if (column == 2)
        s->SetDescription(text);
    else if (column == 3 && TextToInt(text, value) && value > 0)
        s->SetUslugaValue(std::int32_t(value));
    // Setting the text fires itemChanged again; the flag stops that from calling this method a
    // second time.
    fFilling = true;
    if (QTreeWidgetItem* item = VTS->topLevelItem(row))
        item->setText(3, QString::number(s->UslugaValue()));
    fFilling = false;
}

void TUslugeEditForm::AddKind(TUslugeTipovi kind)
{
    if (!fItemList)
        return;
    fItemList->Add(NewServiceOfKind(kind, fItemList).release());
    FillTree();
}

int TUslugeEditForm::FocusedRow() const
{
    return VTS->currentItem() ? VTS->indexOfTopLevelItem(VTS->currentItem()) : -1;
}

void TUslugeEditForm::FocusRow(int row)
{
    // A row outside the tree gives a null item, which clears the focus. A change of current item
    // also runs UpdateActions through the signal.
    VTS->setCurrentItem(VTS->topLevelItem(row));
}

void TUslugeEditForm::MoveFocused(int by)
{
    const int row = FocusedRow();
    const int to = row + by;
    // A move past either end is ignored, as is one with no focused row.
    if (!fItemList || row < 0 || to < 0 || to >= int(fItemList->Count()))
        return;
    fItemList->Move(std::size_t(row), std::size_t(to));
    FillTree();
    // Rebuilding the tree dropped the current item. Focusing the new row lets repeated moves carry
    // the same service along.
    FocusRow(to);
}

// Applies a drop to the list: a copy is added whatever the target, otherwise the dragged service
// moves to the place shown by the drop.
void TUslugeEditForm::DropRow(int dragged, int target, TServiceDropPlace place, bool copy)
{
    TUslugeAbstract* service = fItemList ? fItemList->getUslugeItem(std::size_t(dragged)) : nullptr;
    if (!service)
        return;
    const int count = int(fItemList->Count());
    if (copy) {
        fItemList->Add(dynamic_cast<TUslugeAbstract*>(service->Dupliciraj(fItemList).release()));
        FillTree();
        // The old count is the index of the service just added.
        FocusRow(count);
        return;
    }
    // Position to insert before, counted with the dragged row still in place. A drop outside the
    // rows means the end, and a drop on a row has the same effect as one below it.
    int to = place == TServiceDropPlace::Nowhere || target < 0 ? count
             : place == TServiceDropPlace::Above              ? target
                                                              : target + 1;
    // Taking the dragged row out moves the later rows up by one. Of five rows, dragging row 1
    // below row 3 gives 4 and then 3; dragging row 3 above row 1 stays at 1.
    if (to > dragged)
        --to;
    // Keeps the index in the list's range before it is passed to Move.
    to = std::clamp(to, 0, count - 1);
    fItemList->Move(std::size_t(dragged), std::size_t(to));
    FillTree();
    FocusRow(to);
}

void TUslugeEditForm::UpdateActions()
{
    const int count = fItemList ? int(fItemList->Count()) : 0;
    const int row = FocusedRow();
    for (QAction* kind : {acMillingUsluga, acSpajaneUsluga, acUgradnjaUsluga})
        kind->setEnabled(fItemList && fDozvoljenitipovi.test(std::size_t(kind->data().toInt())));
    // Copying needs a target list other than the main one and a chosen main service.
    acAddMain->setEnabled(fItemList && fItemList != mainItemList && mainItemList->Count() > 0 &&
                          cbUsluge->currentIndex() >= 0);
    acDeleteService->setEnabled(count > 0 && row >= 0);
    // The first row cannot go up and the last cannot go down, so MoveFocused normally gets a valid
    // target.
    acmoveup->setEnabled(count >= 2 && row > 0);
    acMoveDown->setEnabled(count >= 2 && row >= 0 && row < count - 1);
}

// ---------------------------------------------------------------- TUslugeEditTipAddForm

TUslugeEditTipAddForm::TUslugeEditTipAddForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("UslugeEditTipAddForm");
    setWindowTitle("Usluge");
    acDodajBroj = UslugeAction(this, "acDodajBroj", "Dodaj", "Dodaj korisnički ID");
    acDodajsve = UslugeAction(this, "acDodajsve", "Dodaj sve", "Dodaj sve");
    acDodajPocket = UslugeAction(this, "acDodajPocket", "Dodaj Pocket", "Dodaj Pocket");
    acDodajBezUsluge = UslugeAction(this, "acDodajBezUsluge", "Bez usluge", "Samo oni koje nemaju uslugu");
    acObrisi = UslugeAction(this, "acObrisi", "Obriši", "");
    ToolBar1 = new QWidget;
    ToolBar1->setObjectName("ToolBar1");
    auto* toolRow = new QHBoxLayout(ToolBar1);
    toolRow->setContentsMargins(0, 0, 0, 0);
    btnEditUsluga = new QToolButton;
    btnEditUsluga->setObjectName("btnEditUsluga");
    btnEditUsluga->setText("Edit");
    toolRow->addWidget(btnEditUsluga);
    toolRow->addStretch();
    cbUsluge = new QComboBox;
    cbUsluge->setObjectName("cbUsluge");
    ButtonPanel = new QWidget;
    ButtonPanel->setObjectName("ButtonPanel");
    auto* buttons = new QVBoxLayout(ButtonPanel);
    buttons->addWidget(cbUsluge);
    for (QAction* a : {acDodajBroj, acDodajsve, acDodajPocket, acDodajBezUsluge, acObrisi}) {
        auto* b = new QPushButton(a->text());
        // mid(2) cuts the "ac" prefix, so acObrisi gives btnObrisi.
        b->setObjectName("btn" + a->objectName().mid(2));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // A QPushButton does not follow an action by itself, so its enabled and visible states are
        // copied whenever the action changes.
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        buttons->addWidget(b);
    }
    VTS = new QTreeWidget;
    VTS->setObjectName("VTS");
    VTS->setRootIsDecorated(false);
    VTS->setHeaderLabels({QString::fromStdString(S_NAZ), "ID"});
    VTS->setColumnWidth(0, 220);
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    connect(cbUsluge, &QComboBox::currentIndexChanged, this, [this] { UpdateActions(); });
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* middle = new QHBoxLayout;
    middle->addWidget(VTS, 1);
    middle->addWidget(ButtonPanel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addLayout(middle, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);

    connect(acDodajBroj, &QAction::triggered, this, [this] {
        // Combo entries carry a bare pointer to their service. With nothing chosen the data is
        // empty and converts to null, so nothing is added.
        auto* s = static_cast<TUslugeAbstract*>(cbUsluge->currentData().value<void*>());
        if (s)
            AddCode(std::to_string(s->UslugaValue()), s);
    });
    // The codes 0 and -1 have no service behind them; FillTree gives them fixed names.
    connect(acDodajPocket, &QAction::triggered, this, [this] { AddCode("0", nullptr); });
    connect(acDodajBezUsluge, &QAction::triggered, this, [this] { AddCode("-1", nullptr); });
    connect(acDodajsve, &QAction::triggered, this, [this] {
        // Empties the list, after which GetTipovi returns an empty string.
        TipArray.clear();
        FillTree();
    });
    connect(acObrisi, &QAction::triggered, this, [this] {
        const int row = VTS->currentItem() ? VTS->indexOfTopLevelItem(VTS->currentItem()) : -1;
        // Tree rows and TipArray entries share their order, so the row number is the index to
        // erase.
        if (row >= 0 && row < int(TipArray.size())) {
            TipArray.erase(TipArray.begin() + row);
            FillTree();
        }
    });
    connect(btnEditUsluga, &QToolButton::clicked, this, [this] {
        EditMainServices(this);
        // The main dialog may have deleted services that the combo and TipArray still point to.
        // Both are rebuilt before those pointers are used again: the combo here, the entries by
        // turning the codes to text and looking them up anew.
        FillCombo();
        // The listed codes name the services as they are now: deleted ones are gone.
        SetTipovi(GetTipovi());
    });
    TranslateForm(this, "USLTPAD");
    resize(460, 360);
    CentreOnScreen(*this);
    FillCombo();
}

TUslugeEditTipAddForm::~TUslugeEditTipAddForm() = default;

const TUslugeItemsList& TUslugeEditTipAddForm::Source() const
{
    // The form's own edge list is used only when the flag is set and the list exists; otherwise
    // the main services are the source.
    return fShowObradaRuba && Obradaruba ? *Obradaruba : GetUslugeList();
}

// Sets the kind that the combo and the code lookup filter by. Call it before SetTipovi, since
// entries already in TipArray are not matched again here.
void TUslugeEditTipAddForm::SetUslugaType(TUslugeTipovi kind)
{
    fUslugaType = kind;
    // For these kinds only acDodajBroj and acObrisi stay in the button panel.
    const bool reduced = kind == utCustom || kind == utConnecting || kind == utMounting;
    for (QAction* a : {acDodajBezUsluge, acDodajsve, acDodajPocket})
        a->setVisible(!reduced);
    if (reduced)
        ButtonPanel->setFixedHeight(std::max(70, ButtonPanel->minimumSizeHint().height()));
    FillCombo();
}

void TUslugeEditTipAddForm::FillCombo()
{
    cbUsluge->clear();
    const TUslugeItemsList& source = Source();
    for (std::size_t i = 0; i < source.Count(); ++i)
        if (TUslugeAbstract* s = source.getUslugeItem(i); s && s->InternalTipUsluge() == fUslugaType)
            cbUsluge->addItem(ServiceKindIcon(s->InternalTipUsluge()), QString::fromStdString(s->Name()),
                              QVariant::fromValue(static_cast<void*>(s)));
    cbUsluge->setEnabled(cbUsluge->count() > 0);
    // An index of -1 for an empty combo makes the current data empty, which UpdateActions and
    // acDodajBroj read as no service.
    cbUsluge->setCurrentIndex(cbUsluge->count() > 0 ? 0 : -1);
    UpdateActions();
}

// Replaces the listed codes. Text such as "5,,-1" gives the two entries 5 and -1, and each code
// keeps its spelling for GetTipovi.
void TUslugeEditTipAddForm::SetTipovi(const std::string& codes)
{
    // Codes are collected in a local list first, so one that is not a number throws while TipArray
    // is still unchanged.
    std::vector<TTipEntry> entries;
    std::stringstream in(codes);
    const TUslugeItemsList& source = Source();
    for (std::string code; std::getline(in, code, ',');) {
        if (code.empty())
            continue;
        TTipEntry entry{code, nullptr};
        const std::int32_t value = UslugeCodeNumber(code);
        // The search runs to the end, so the last service with this kind and value wins. A code
        // without a match stays listed with a null service.
        for (std::size_t i = 0; i < source.Count(); ++i)
            if (TUslugeAbstract* s = source.getUslugeItem(i);
                s && s->InternalTipUsluge() == fUslugaType && s->UslugaValue() == value)
                entry.service = s;
        entries.push_back(entry);
    }
    TipArray = std::move(entries);
    FillTree();
}

std::string TUslugeEditTipAddForm::GetTipovi() const
{
    std::string text;
    // No comma goes before the first code: the entries 5 and 0 give "5,0".
    for (const TTipEntry& e : TipArray)
        text += (text.empty() ? "" : ",") + e.code;
    return text;
}

bool TUslugeEditTipAddForm::HasCode(const std::string& code) const
{
    // Codes are compared as text, so "05" and "5" count as different.
    return std::any_of(TipArray.begin(), TipArray.end(), [&](const TTipEntry& e) { return e.code == code; });
}

void TUslugeEditTipAddForm::AddCode(const std::string& code, TUslugeAbstract* service)
{
    // A code already in the list is not added twice.
    if (HasCode(code))
        return;
    TipArray.push_back({code, service});
    FillTree();
}

void TUslugeEditTipAddForm::FillTree()
{
    VTS->clear();
    for (const TTipEntry& e : TipArray) {
        std::string name;
        if (e.service)
            name = e.service->Name();
        else
            name = e.code == "-1" ? S_00171 : e.code == "0" ? S_00172 : S_00173;
        VTS->addTopLevelItem(new QTreeWidgetItem({QString::fromStdString(name), QString::fromStdString(e.code)}));
    }
    UpdateActions();
}

void TUslugeEditTipAddForm::UpdateActions()
{
    const auto* chosen = static_cast<TUslugeAbstract*>(cbUsluge->currentData().value<void*>());
    // Compares the chosen service's value in the same text form that acDodajBroj adds, so the
    // button goes off once the code is listed.
    acDodajBroj->setEnabled(chosen && !HasCode(std::to_string(chosen->UslugaValue())));
    acDodajPocket->setEnabled(!HasCode("0"));
    acDodajBezUsluge->setEnabled(!HasCode("-1"));
    acDodajsve->setEnabled(!TipArray.empty());
    acObrisi->setEnabled(VTS->currentItem() != nullptr);
}

std::unique_ptr<TUslugeEditTipAddForm> TUslugeEditTipAddForm::SowObradaruba(QWidget* owner)
{
    auto form = std::make_unique<TUslugeEditTipAddForm>(owner);
    // The form gets a list of its own with one service per edge processing entry, its name taken
    // from Naziv and its code from Id. The main service list is not touched.
    form->Obradaruba = std::make_unique<TUslugeItemsList>();
    for (int i = 0; i < ListaObradaRuba.Count(); ++i) {
        const Tobrada* obrada = ListaObradaRuba.getObrada(i);
        auto* service = new TUslugeAbstract(form->Obradaruba.get());
        service->SetName(obrada->Naziv);
        service->SetUslugaValue(obrada->Id);
        form->Obradaruba->Add(service);
    }
    // The flag and the filled list must be in place before SetUslugaType, because the combo it
    // fills takes its entries from Source().
    form->fShowObradaRuba = true;
    form->SetUslugaType(utCustom);
    for (QAction* a : {form->acDodajBezUsluge, form->acDodajsve, form->acDodajPocket})
        a->setVisible(false);
    // This button opens the main services, which are not the source of this form's entries.
    form->btnEditUsluga->hide();
    form->ToolBar1->hide();
    return form;
}

// ---------------------------------------------------------------- material types

std::unique_ptr<QDialog> MakeMaterialTypesDialog(const std::string& types, QWidget* parent)
{
    // Kinds to tick at the start. Numbers outside the name table are dropped and repeats merge:
    // with ten kinds, "3,1,99,1" ticks 1 and 3. A piece that is not a number throws.
    std::set<int> checked;
    std::stringstream in(types);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            if (const int n = UslugeCodeNumber(part); n >= 0 && n < int(MaterialKindNames.size()))
                checked.insert(n);
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setObjectName("MaterialTypesDialog");
    dialog->resize(300, 400);
    auto* list = new QListWidget;
    list->setObjectName(kUslugeTypeList);
    for (int i = 0; i < int(MaterialKindNames.size()); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(MaterialKindNames[std::size_t(i)]), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Row i stands for material kind i, and CheckedMaterialTypes relies on that when it writes
        // row numbers as codes.
        item->setCheckState(checked.count(i) ? Qt::Checked : Qt::Unchecked);
    }
    auto* ok = new QPushButton("OK");
    ok->setObjectName("btnOK");
    QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog.get());
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(list, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    CentreOnScreen(*dialog);
    return dialog;
}

std::string CheckedMaterialTypes(const QDialog& dialog)
{
    // The codes come out in ascending row order, so a dialog opened with "3,1" and left alone
    // returns "1,3". With nothing ticked the result is empty.
    std::string result;
    if (const auto* list = dialog.findChild<QListWidget*>(kUslugeTypeList))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                result += (result.empty() ? "" : ",") + std::to_string(i);
    return result;
}

std::string PickMaterialTypes(const std::string& types, QWidget* parent)
{
    const auto dialog = MakeMaterialTypesDialog(types, parent);
    // The dialog's result is not looked at, so the ticks count however it was closed.
    dialog->exec();
    return CheckedMaterialTypes(*dialog);
}

} // namespace kastro
