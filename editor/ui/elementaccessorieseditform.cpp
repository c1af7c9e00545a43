/*
 * Shows cabinets as top rows with their accessories as child rows, and carries the user's edits,
 * additions and removals into the model. The rows hold bare pointers to model objects, so those
 * objects must outlive the rows, and InitTopRow redraws a cabinet from the model once its
 * accessories change. Focusing a cabinet row decides where the pick builds and which row is
 * redrawn; focusing an accessory row leaves that choice alone. The filling_ flag separates texts
 * written by code from texts typed by the user.
 */
#include "editor/ui/elementaccessorieseditform.h"

#include "editor/accessories.h"
#include "editor/elementdescription.h"
#include "editor/numberentry.h"
#include "editor/ui/odaberiopremuform.h"
#include "editor/ui/pickpanel.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

enum TRowRole { ElementRole = Qt::UserRole, PieceRole };
// The order fixes the column numbers used below: 2 is the description, 3 the note, 4 the quantity
// and 5 the price.
const char* const kColumns[] = {"R.b.", "Šifra", "Opis", "Napomenna", "Kol.", "Cijena"};

// The pointer is stored as an integer, which keeps no type. Pass it as exactly the type ElementOf
// or PieceOf casts back to; a pointer to a derived class would not be adjusted on the way.
template <class T>
void Carry(QTreeWidgetItem& item, TRowRole role, T* object)
{
    item.setData(0, role, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TElementAccessoriesEditForm::TElementAccessoriesEditForm(QWidget* parent)
    : QWidget(parent), ToolBar(new QToolBar), btnDodaj(new QToolButton), VTS(new QTreeWidget), BottomPanel(new QWidget)
{
    setObjectName("ElementAccessoriesEditForm");
    ToolBar->setObjectName("ToolBar1");
    acDodaj = new QAction(Text(TranslateText("Ugradi u element")), this);
    acDodaj->setObjectName("acDodaj");
    acObrisi = new QAction(Text(TranslateText("Obriši ugradjeno")), this);
    acObrisi->setObjectName("acObrisi");
    btnDodaj->setObjectName("btnDodaj");
    btnDodaj->setDefaultAction(acDodaj);
    btnDodaj->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DodajMenu = new QMenu(btnDodaj);
    DodajMenu->setObjectName("DodajMenu");
    ToolBar->addWidget(btnDodaj);
    ToolBar->addAction(acObrisi);
    VTS->setObjectName("VTS");
    QStringList captions;
    for (const char* caption : kColumns)
        captions << Text(TranslateText(caption));
    VTS->setHeaderLabels(captions);
    VTS->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BottomPanel->setObjectName("BottomPanel");
    BottomPanel->setFixedHeight(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ToolBar);
    column->addWidget(VTS, 1);
    column->addWidget(BottomPanel);

    connect(acDodaj, &QAction::triggered, this, [this] {
        if (!fAddAccElmList.empty())
            BuildInto(fAddAccElmList.front());
    });
    connect(acObrisi, &QAction::triggered, this, [this] { ObrisiUgradjeno(); });
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { FocusChanged(item); });
    connect(VTS, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (CanEdit(item, column)) {
            // Qt opens an editor only on an item flagged editable. The flag is taken off again at
            // once, so CanEdit is asked on the next double-click too.
            item->setFlags(item->flags() | Qt::ItemIsEditable);
            VTS->editItem(item, column);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
    });
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also fires for texts set by code; without this test, filling a row would
        // write the displayed texts back into the model.
        if (!filling_)
            EditCell(item, column, item->text(column).toStdString());
    });
    UpdateActions();
    TranslateForm(this, "ElementAccessoriesEditForm");
}

TElementAccessoriesEditForm::~TElementAccessoriesEditForm()
{
    if (fOdaberiOpremuForm) {
        // Taken off before the delete, so the pick cannot call PickClosed on a form that is being
        // destroyed.
        fOdaberiOpremuForm->OnZavrsi = nullptr;
        delete fOdaberiOpremuForm.data();
    }
}

TElement* TElementAccessoriesEditForm::ElementOf(const QTreeWidgetItem* item)
{
    // A row without this role yields an invalid QVariant, which reads as 0 and so as null; this is
    // how cabinet and accessory rows are told apart.
    return item ? reinterpret_cast<TElement*>(item->data(0, ElementRole).value<quintptr>()) : nullptr;
}

TKomadni* TElementAccessoriesEditForm::PieceOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<TKomadni*>(item->data(0, PieceRole).value<quintptr>()) : nullptr;
}

void TElementAccessoriesEditForm::SetElmList(std::vector<TElement*> value)
{
    fElmList = std::move(value);
    filling_ = true;
    VTS->clear();
    for (std::size_t i = 0; i < fElmList.size(); ++i) {
        auto* top = new QTreeWidgetItem(VTS);
        Carry(*top, ElementRole, fElmList[i]);
        InitTopRow(*top);
    }
    filling_ = false;
    UpdateActions();
}

// Rebuilds one cabinet row and its children from the model. The old child items are deleted, so a
// caller must not touch them afterwards.
void TElementAccessoriesEditForm::InitTopRow(QTreeWidgetItem& top)
{
    const bool was = filling_;
    filling_ = true;
    TElement* element = ElementOf(&top);
    qDeleteAll(top.takeChildren());
    if (element) {
        // The row must already be in the tree: the third top row has index 2 and shows 3, while a
        // detached one would get -1 and show 0.
        const int position = VTS->indexOfTopLevelItem(&top) + 1;
        const std::string texts[] = {std::to_string(position), element->GetSifra(), ElementDescription(*element),
                                     element->Napomena, "1", PriceText(element->GetCijenaE())};
        QFont bold = top.font(0);
        bold.setBold(true);
        for (int c = 0; c < 6; ++c) {
            top.setText(c, Text(texts[c]));
            top.setFont(c, bold);
        }
        std::vector<TKomadni*> accessories;
        element->GetAccessoriesList(accessories, true);
        for (TKomadni* piece : accessories) {
            auto* row = new QTreeWidgetItem(&top);
            Carry(*row, PieceRole, piece);
            row->setText(1, Text(piece->Sifra()));
            row->setText(2, Text(AccessoryRowName(*piece, *element)));
            row->setText(4, Text(PriceText(piece->Kolicina())));
            row->setText(5, Text(PriceText(piece->Cijena())));
            if (!piece->Active)
                for (int c = 0; c < 6; ++c)
                    row->setForeground(c, Qt::red);
        }
        top.setExpanded(!accessories.empty());
    }
    // Restores the value found on entry, so a call from SetElmList does not switch the flag off
    // between two cabinets.
    filling_ = was;
}

// viAll shows both parts whatever the other bits are. A value of 2 shows the tool bar and hides
// the price column, 4 does the reverse, and 0 hides both.
void TElementAccessoriesEditForm::SetVIMode(TVIMode value)
{
    VTS->setColumnHidden(5, !(value & (viAll | viPrice)));
    ToolBar->setVisible(value & (viAll | viTool));
}

bool TElementAccessoriesEditForm::CanEdit(const QTreeWidgetItem* item, int column) const
{
    TElement* element = ElementOf(item);
    const bool summed = dynamic_cast<TSummedElement*>(element) != nullptr;
    // Editable only while the text shown is the stored Opis itself; where ElementDescription
    // yields something else, an edit would save that displayed form over the stored text.
    if (column == 2 && element)
        return WConfig && WConfig->ZavEditElementOpis && ElementDescription(*element) == element->Opis && !summed;
    if (column == 3)
        return WConfig && WConfig->ZavEditElementNapomena && element && !summed;
    if (column == 4)
        if (const TKomadni* piece = PieceOf(item))
            return QuantityEditable(*piece);
    return false;
}

void TElementAccessoriesEditForm::EditCell(QTreeWidgetItem* item, int column, const std::string& text)
{
    TElement* element = ElementOf(item);
    TKomadni* piece = PieceOf(item);
    if (element && column == 2) {
        element->Opis = text;
    } else if (element && column == 3) {
        element->Napomena = text;
    } else if (piece && column == 4) {
        long long quantity = 0;
        if (TakeNumber(IntegerEntry(text), text, quantity))
            piece->SetKolicina(float(quantity));
        // Runs for a refused number too, which puts the stored quantity back into the cell. It
        // deletes item, so nothing after it may use that pointer.
        InitTopRow(*item->parent());
    } else {
        return;
    }
    Changed();
}

void TElementAccessoriesEditForm::FocusChanged(QTreeWidgetItem* item)
{
    TElement* element = ElementOf(item);
    if (!element) {
        UpdateActions();
        return;
    }
    fSelItem = element;
    fNodeToRefresh = item;
    fAddAccElmList = BuildInTargets(*element);
    // Clearing deletes the actions the menu owns, and with them their connections to the earlier
    // targets.
    DodajMenu->clear();
    for (TElement* target : fAddAccElmList)
        connect(DodajMenu->addAction(Text(target->Naziv())), &QAction::triggered, this,
                [this, target] { BuildInto(target); });
    // No targets means no menu, which UpdateActions takes as the sign to disable acDodaj.
    btnDodaj->setMenu(fAddAccElmList.empty() ? nullptr : DodajMenu);
    btnDodaj->setPopupMode(QToolButton::MenuButtonPopup);
    if (fOdaberiOpremuForm) {
        fOdaberiOpremuForm->SetTarget(element->Potrosni());
        fOdaberiOpremuForm->SetListaGrupaPotrosnog(AccessoryGroupsOf(*element));
    }
    UpdateActions();
}

void TElementAccessoriesEditForm::UpdateActions()
{
    acDodaj->setEnabled(btnDodaj->menu() != nullptr && !fOdaberiOpremuForm);
    const TKomadni* piece = PieceOf(VTS->currentItem());
    acObrisi->setEnabled(piece && UserBuiltIn(*piece));
}

void TElementAccessoriesEditForm::BuildInto(TElement* element)
{
    if (!element || fOdaberiOpremuForm)
        return;
    // fNodeToRefresh stays as it is: the element may be a child cabinet without a top row of its
    // own, and the focused cabinet's row is the one to redraw.
    fSelItem = element;
    fOdaberiOpremuForm = OpenPickPanel(*this, *BottomPanel);
    fOdaberiOpremuForm->SetGroupType(gtElement);
    fOdaberiOpremuForm->SetTarget(element->Potrosni());
    fOdaberiOpremuForm->SetListaGrupaPotrosnog(AccessoryGroupsOf(*element));
    fOdaberiOpremuForm->TargetName.clear();
    fOdaberiOpremuForm->OnDodaj = [this](QWidget*) { Refresh(); };
    fOdaberiOpremuForm->OnZavrsi = [this](QWidget*) { PickClosed(); };
    fOdaberiOpremuForm->show();
    UpdateActions();
}

void TElementAccessoriesEditForm::ShowOdabir()
{
    if (VTS->topLevelItemCount() == 0 || fElmList.empty())
        return;
    VTS->setCurrentItem(VTS->topLevelItem(0));
    // Set here as well, because setCurrentItem signals nothing when the first row was already
    // current.
    fSelItem = fElmList.front();
    fNodeToRefresh = VTS->topLevelItem(0);
    BuildInto(fSelItem);
}

void TElementAccessoriesEditForm::Refresh()
{
    if (fNodeToRefresh && ElementOf(fNodeToRefresh))
        InitTopRow(*fNodeToRefresh);
    VTS->viewport()->update();
    Changed();
}

void TElementAccessoriesEditForm::PickClosed()
{
    // Cleared before UpdateActions, which keeps acDodaj disabled as long as a pick is known.
    fOdaberiOpremuForm = nullptr;
    ClosePickPanel(*this, *BottomPanel);
    UpdateActions();
}

void TElementAccessoriesEditForm::ObrisiUgradjeno()
{
    QTreeWidgetItem* item = VTS->currentItem();
    TKomadni* piece = PieceOf(item);
    if (!piece || !UserBuiltIn(*piece) || !piece->Parent())
        return;
    QTreeWidgetItem* top = item->parent();
    // The row lets go of the piece before the model removes it, so a focus change on the way
    // cannot make UpdateActions read it through the row. The cast gives Carry a pointer type to
    // deduce.
    Carry(*item, PieceRole, static_cast<TKomadni*>(nullptr));
    piece->Parent()->RemoveAItem(piece);
    if (top)
        InitTopRow(*top);
    UpdateActions();
    Changed();
}

void TElementAccessoriesEditForm::Changed()
{
    if (OnChange)
        OnChange(this);
}

} // namespace kastro
