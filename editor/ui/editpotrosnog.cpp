/*
 * Shows hardware lists as a tree and changes their pieces and edge bands. A non-null Element means
 * the tree shows one cabinet, filled by FillElement; otherwise TabChanged fills it from the
 * default definitions. A mouse press goes through eventFilter to NodeClicked, which sets tnpar,
 * the list node, and Apot, its list; adding, replacing and band editing then work on these and
 * redraw the node's children. Both must be reset when the tree is refilled. The nodes carry plain
 * pointers into the model and own none of it.
 */
#include "editor/ui/editpotrosnog.h"

#include "catalogues/potrosnidata.h"
#include "editor/ui/kantform.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/messagetexts.h"
#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/windowclosing.h"
#include "foundation/useralerts.h"
#include "joints/defaulthardware.h"
#include "joints/ui/potrosnisearchform.h"
#include "joints/ui/potrosnitree.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace kastro {

namespace {

constexpr int HardwareTreeElementRole = Qt::UserRole + 8;

// A node without this role yields an empty variant, which converts to 0 and so to a null element.
// FillElement sets the role on the root node alone.
TElement* ElementOfNode(const QTreeWidgetItem* node)
{
    return node ? reinterpret_cast<TElement*>(node->data(0, HardwareTreeElementRole).value<quintptr>()) : nullptr;
}

// The tree matters only when parent is null; the node then becomes a top-level one.
QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, QTreeWidget& tree, const std::string& caption)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    node->setText(0, QString::fromStdString(caption));
    return node;
}

std::string WithoutFolder(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// False for the nodes that are mere captions, such as those FillElement adds for child cabinets
// and for handles that are elements.
bool HoldsSomething(const QTreeWidgetItem* node)
{
    const TPotrosniNode carried = PotrosniNodeOf(node);
    return carried.List || carried.Piece || carried.Band || ElementOfNode(node);
}

} // namespace

TEditPotrosnog::TEditPotrosnog(QWidget* parent)
    : QWidget(parent),
      Search(TPotrosniSearchForm::OdaberiPotrosni),
      BandDialog([](Tpotrosni* list, int orientation, const std::string& name) {
          TKantForm::EditPot1(list, TSmjerDaske(orientation), name);
      }),
      TabControl1(new QTabBar),
      StaticText1(new QLabel),
      btnUcitaj(new QPushButton),
      btnSpremi(new QPushButton),
      btnZapamti(new QPushButton),
      TreeView1(new QTreeWidget),
      PopupMenu1(new QMenu(this))
{
    setObjectName("EditPotrosnog");
    TabControl1->setObjectName("TabControl1");
    for (const char* tab : {"Podni", "Podni kutni", "Viseći", "Viseći kutni", "Ostalo"})
        TabControl1->addTab(QString::fromStdString(TranslateText(tab)));
    StaticText1->setObjectName("StaticText1");
    btnUcitaj->setObjectName("btnUcitaj");
    btnUcitaj->setText(QString::fromStdString(TranslateText("Učitaj")));
    btnSpremi->setObjectName("btnSpremi");
    btnSpremi->setText(QString::fromStdString(TranslateText("Spremi")));
    btnZapamti->setObjectName("btnZapamti");
    btnZapamti->setText(QString::fromStdString(TranslateText("Zapamti potrošni")));
    btnZapamti->hide();
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse presses in a scroll area arrive at its viewport and key presses at the tree itself, so
    // the filter has to sit on both.
    TreeView1->viewport()->installEventFilter(this);
    TreeView1->installEventFilter(this);
    PopupMenu1->setObjectName("PopupMenu1");
    for (auto [name, caption] : {std::pair{"miDodajPotrosni", "Dodaj potrošni"}, {"miDodajKant", "Dodaj kant"},
                                 {"miObrisi", "Obriši"}}) {
        QAction* entry = PopupMenu1->addAction(QString::fromStdString(TranslateText(caption)));
        // The connections below and UpdatePopup look the entries up by these names, so a name
        // changed here must change there as well.
        entry->setObjectName(name);
    }
    connect(PopupMenu1->findChild<QAction*>("miDodajPotrosni"), &QAction::triggered, this, [this] { DodajPotrosni(); });
    connect(PopupMenu1->findChild<QAction*>("miDodajKant"), &QAction::triggered, this, [this] { DodajKant(); });
    connect(PopupMenu1->findChild<QAction*>("miObrisi"), &QAction::triggered, this, [this] { Obrisi(); });
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The right press has already passed through NodeClicked, so the current item is the one
        // under the pointer. The position comes in viewport coordinates, hence the mapping from
        // the viewport.
        UpdatePopup();
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(at));
    });
    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged. The first fill is left to ShowFormParented.
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int index) { TabChanged(index); });
    connect(btnUcitaj, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, "", QString::fromStdString(SystemFolder),
                                                          "Početni potrošni materijal (*.ppc)");
        if (!file.isEmpty())
            LoadDefinitions(file.toStdString());
    });
    connect(btnSpremi, &QPushButton::clicked, this, [this] {
        const TDefinicijaPotrosnog* definitions = DefinicijaPotrosnog();
        const QString start = QString::fromStdString(SystemFolder + (definitions ? definitions->MyFileName : ""));
        const QString file = QFileDialog::getSaveFileName(this, "Pospremi potrošni materijal", start,
                                                          "Početni potrošni materijali (*.ppc)");
        // The ending is compared without regard to case: "a" is saved as "a.ppc", while "A.PPC"
        // keeps its name.
        if (!file.isEmpty())
            SaveDefinitions(file.endsWith(".ppc", Qt::CaseInsensitive) ? file.toStdString()
                                                                       : file.toStdString() + ".ppc");
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(TabControl1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(StaticText1, 1);
    fileRow->addWidget(btnUcitaj);
    fileRow->addWidget(btnSpremi);
    fileRow->addWidget(btnZapamti);
    column->addLayout(fileRow);
    column->addWidget(TreeView1, 1);
    TranslateForm(this, "EditPotrosnog");
}

void TEditPotrosnog::ShowFormSolo(TElement* element, QWidget* parent)
{
    QDialog dialog(parent);
    auto* window = new TEditPotrosnog(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    // Without an element this leaves before Naziv() is read below and before anything is shown.
    // The window belongs to the dialog on the stack and goes with it.
    if (!window->PrepareSolo(element))
        return;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddCloseButton(dialog, *buttons);
    layout->addLayout(buttons);
    dialog.setObjectName("EditPotrosnogDialog");
    dialog.setWindowTitle(QString::fromStdString(element->Naziv()));
    dialog.resize(420, 520);
    dialog.exec();
}

bool TEditPotrosnog::PrepareSolo(TElement* element)
{
    // From here on a non-null Element is what the other methods test for element mode. The tabs
    // and file controls are hidden because they serve the default definitions.
    Element = element;
    EditableLabel = false;
    if (!element)
        return false;
    setWindowTitle(QString::fromStdString(element->Naziv()));
    for (QWidget* w : std::initializer_list<QWidget*>{TabControl1, StaticText1, btnUcitaj, btnSpremi})
        w->hide();
    FillElement(*element, nullptr);
    return true;
}

// Pieces go in before bands, and DodajPotrosni keeps that order when it puts new piece nodes at
// the front.
QTreeWidgetItem* TEditPotrosnog::AddListNode(QTreeWidgetItem& parent, const std::string& caption, Tpotrosni& list)
{
    QTreeWidgetItem* node = AddNode(&parent, *TreeView1, caption);
    SetPotrosniNode(*node, {&list, nullptr, nullptr});
    FillPieces(*node, list);
    AddKantNodes(*node, list);
    return node;
}

void TEditPotrosnog::FillPieces(QTreeWidgetItem& node, Tpotrosni& list)
{
    for (int i = 0; i < list.Count(); ++i)
        if (auto* piece = dynamic_cast<TKomadni*>(list.GetItem(i))) {
            QTreeWidgetItem* leaf = AddNode(&node, *TreeView1, piece->Naziv() + " " + FloatToText(piece->Kolicina(), 6));
            SetPotrosniNode(*leaf, {nullptr, piece, nullptr});
            if (!piece->Active) {
                QFont bold = leaf->font(0);
                bold.setBold(true);
                leaf->setFont(0, bold);
            }
        }
}

// Calls itself for handles that are elements and for child cabinets. A null parent marks the
// outermost call, which clears the tree, makes the root and expands everything at the end; inner
// calls get a caption node to fill, so they must pass it or the tree built so far would be lost.
void TEditPotrosnog::FillElement(TElement& element, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* root = parent;
    if (!parent) {
        TreeView1->clear();
        root = AddNode(nullptr, *TreeView1, S_POTMA);
        root->setData(0, HardwareTreeElementRole, QVariant::fromValue(reinterpret_cast<quintptr>(&element)));
    }
    if (Tpotrosni* own = element.Potrosni())
        AddListNode(*root, element.Naziv() + " " + S_POTMA, *own);
    const Tchildelement& boards = element.ChildDaska();
    for (int i = 0; i < boards.Count(); ++i) {
        auto* board = dynamic_cast<Tdaska*>(boards.Item(i));
        if (!board || !board->Potrosni())
            continue;
        QTreeWidgetItem* boardNode = AddListNode(*root, board->Naziv(), *board->Potrosni());
        const Tchildelement& handles = board->RuckeList();
        for (int h = 0; h < handles.Count(); ++h) {
            // A handle may be a board, shown as a list node under the board that carries it, or an
            // element, which gets a caption node and is filled by recursion.
            if (auto* handleBoard = dynamic_cast<Tdaska*>(handles.Item(h)); handleBoard && handleBoard->Potrosni()) {
                AddListNode(*boardNode, handleBoard->Naziv(), *handleBoard->Potrosni());
            } else if (auto* handle = dynamic_cast<TElement*>(handles.Item(h))) {
                QTreeWidgetItem* handleNode = AddNode(boardNode, *TreeView1, handle->Naziv());
                FillElement(*handle, handleNode);
            }
        }
    }
    const Tchildelement& children = element.ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (auto* child = dynamic_cast<TElement*>(children.Item(i))) {
            QTreeWidgetItem* childNode = AddNode(root, *TreeView1, child->Naziv());
            FillElement(*child, childNode);
            childNode->setExpanded(true);
        }
    if (!parent)
        TreeView1->expandAll();
}

void TEditPotrosnog::ShowFormParented(QWidget& host)
{
    EditableLabel = true;
    // Must be cleared before TabChanged, which does nothing while an element is set.
    Element = nullptr;
    setParent(&host);
    setWindowFlags(Qt::Widget);
    if (host.layout())
        host.layout()->addWidget(this);
    move(0, 0);
    TabChanged(TabControl1->currentIndex());
    // setParent hides a widget, so it has to be shown again.
    show();
}

void TEditPotrosnog::TabChanged(int index)
{
    TDefinicijaPotrosnog* definitions = DefinicijaPotrosnog();
    if (!definitions || Element)
        return;
    // The tab bar reports -1 when no tab is current; that is taken as the first start type.
    definitions->SetActivPotrosni(std::uint8_t(std::max(index, 0)));
    StaticText1->setText(QString::fromStdString(definitions->MyFileName));
    FillPotrosniTree(*TreeView1);
    // These still point at nodes and lists of the previous fill.
    tnpar = nullptr;
    Apot = nullptr;
    TkToChange = nullptr;
}

// Finds the list node the press belongs to: a piece hangs directly below its list, a band one
// level deeper. The root of a cabinet counts as holding something, so tnpar becomes the root, but
// it has no list and Apot ends up null. A press on empty space changes nothing.
void TEditPotrosnog::NodeClicked(QTreeWidgetItem* node, Qt::MouseButton button)
{
    if (!node)
        return;
    TreeView1->setCurrentItem(node);
    const TPotrosniNode carried = PotrosniNodeOf(node);
    if (carried.Piece) {
        tnpar = node->parent();
    } else if (carried.Band) {
        tnpar = node->parent() ? node->parent()->parent() : nullptr;
    } else if (HoldsSomething(node)) {
        tnpar = node;
        TkToChange = nullptr;
    } else {
        tnpar = nullptr;
        PotrosniEditSelection().SelectedIndex = -1;
    }
    if (Tpotrosni* list = PotrosniNodeOf(tnpar).List) {
        Apot = list;
        // The role whose list the node holds (the node's place below the root).
        int role = -1;
        if (const TStartpotrosniType* active = PotrosniEditSelection().Active)
            for (std::size_t i = 0; i < active->TekPotrosni.size(); ++i)
                if (active->TekPotrosni[i].get() == list)
                    role = int(i);
        // A list not found among the active type's lists leaves -1, which DodajKant refuses in
        // defaults mode.
        PotrosniEditSelection().SelectedIndex = role;
    } else {
        Apot = nullptr;
    }
    // Must stay last: Replace rebuilds the children of tnpar, which in element mode deletes the
    // pressed node. Other buttons just select, so that the popup can open on the piece.
    if (button == Qt::LeftButton && carried.Piece)
        Replace(*carried.Piece);
}

void TEditPotrosnog::Replace(TKomadni& piece)
{
    TkToChange = &piece;
    // The item and quantity go into the search with their present values and come back as the
    // chosen ones. The cast fits the search's parameter; nothing is written through the pointer
    // here.
    TPotDataObj* item = const_cast<TPotDataObj*>(piece.Data());
    float quantity = piece.Kolicina();
    if (!Search || !Search(item, quantity) || !item)
        return;
    // Without a list node and without a current role there is nothing to replace in.
    Tpotrosni* list = Apot ? Apot : PotrosniEditSelection().SelectedList();
    if (!list)
        return;
    list->ReplaceKomadni(RefOf(item), quantity, &piece);
    TkToChange = nullptr;
    if (tnpar)
        RebuildListNode(*tnpar);
}

void TEditPotrosnog::RebuildListNode(QTreeWidgetItem& node)
{
    Tpotrosni* list = PotrosniNodeOf(&node).List;
    if (!list)
        return;
    if (Element) {
        qDeleteAll(node.takeChildren());
        FillPieces(node, *list);
        AddKantNodes(node, *list);
        node.setExpanded(true);
    } else {
        RefreshPotrosniNode(node, list);
    }
}

// Judges by the tree's current item, while the entries themselves act on tnpar and Apot;
// NodeClicked sets all of them from the same press, which keeps them in agreement.
void TEditPotrosnog::UpdatePopup()
{
    QTreeWidgetItem* selected = TreeView1->currentItem();
    const TPotrosniNode carried = PotrosniNodeOf(selected);
    const bool pieceOfList = carried.Piece && PotrosniNodeOf(selected->parent()).List;
    PopupMenu1->findChild<QAction*>("miDodajPotrosni")->setEnabled(carried.List || pieceOfList);
    PopupMenu1->findChild<QAction*>("miObrisi")->setEnabled(IsPotrosniNodeDeletable(selected));
    bool bands = Apot != nullptr;
    // In a cabinet, bands can be added only on a list node whose list belongs to a board, since
    // the board supplies the orientation. In defaults mode any current list enables the entry, and
    // DodajKant may still turn the role down.
    if (Element)
        bands = carried.List && dynamic_cast<Tdaska*>(carried.List->Parent());
    PopupMenu1->findChild<QAction*>("miDodajKant")->setEnabled(bands);
}

void TEditPotrosnog::DodajPotrosni()
{
    Tpotrosni* list = PotrosniNodeOf(tnpar).List;
    if (!tnpar || !list || !Search)
        return;
    TPotDataObj* item = nullptr;
    float quantity = 1;
    if (!Search(item, quantity) || !item)
        return;
    list->AddKomadni(PotrosniData().Getindex(item), quantity);
    // The piece nodes anew; the band nodes stay.
    for (int i = tnpar->childCount() - 1; i >= 0; --i)
        if (PotrosniNodeOf(tnpar->child(i)).Piece)
            delete tnpar->takeChild(i);
    // FillPieces appends, which on tnpar itself would put the pieces after the bands. They are
    // built under a node outside the tree and then moved to the front, ownership included.
    QTreeWidgetItem scratch;
    FillPieces(scratch, *list);
    tnpar->insertChildren(0, scratch.takeChildren());
    tnpar->setExpanded(true);
}

// Takes the orientation and caption for the band dialog from the board in element mode, and from
// the tables of the active start type, indexed by role, in defaults mode.
void TEditPotrosnog::DodajKant()
{
    if (!tnpar || !Apot || !BandDialog)
        return;
    if (Element) {
        auto* board = dynamic_cast<Tdaska*>(Apot->Parent());
        if (!board)
            return;
        BandDialog(Apot, board->Smjer(), board->Naziv());
    } else {
        const TStartpotrosniType* active = PotrosniEditSelection().Active;
        const int role = PotrosniEditSelection().SelectedIndex;
        if (!active || role < 0 || role >= int(active->TSmZaPotPoDaskama.size()))
            return;
        const int orientation = active->TSmZaPotPoDaskama[std::size_t(role)];
        // A role without an orientation takes no bands.
        if (orientation < 0)
            return;
        BandDialog(Apot, orientation, active->TNazZaPotPoDaskama[std::size_t(role)]);
    }
    // The dialog returns no result, so the node is rebuilt whether or not the bands changed.
    RebuildListNode(*tnpar);
}

void TEditPotrosnog::Obrisi()
{
    // Checked again here because the Delete key comes straight to this method, past the popup's
    // disabled entry.
    if (!IsPotrosniNodeDeletable(TreeView1->currentItem()))
        return;
    DeleteSelectedPotrosniNode(*TreeView1, tnpar);
    TkToChange = nullptr;
}

void TEditPotrosnog::LoadDefinitions(const std::string& fileName)
{
    TDefinicijaPotrosnog* definitions = DefinicijaPotrosnog();
    if (!definitions)
        return;
    try {
        definitions->LoadFile(fileName);
    } catch (const std::exception& e) {
        // A failed load leaves the label, the tree and the remembered file name as they were.
        ShowMessage(e.what());
        return;
    }
    // Refills the tree and drops the selection from before the load. It also writes MyFileName
    // into the label, so the chosen file's name has to be set after it.
    TabChanged(TabControl1->currentIndex());
    StaticText1->setText(QString::fromStdString(WithoutFolder(fileName)));
    ProgramDefaults.PotFileNamePPC = WithoutFolder(fileName);
}

void TEditPotrosnog::SaveDefinitions(const std::string& fileName)
{
    TDefinicijaPotrosnog* definitions = DefinicijaPotrosnog();
    if (!definitions)
        return;
    try {
        definitions->SaveFile(fileName);
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return;
    }
    StaticText1->setText(QString::fromStdString(WithoutFolder(fileName)));
    ProgramDefaults.PotFileNamePPC = definitions->MyFileName;
}

// A left press is passed on, so the tree still handles it, for example to expand a node; other
// presses stop here once NodeClicked has run. All key presses in the tree are swallowed, because
// arrow keys would move the current item without updating tnpar and Apot.
bool TEditPotrosnog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        NodeClicked(TreeView1->itemAt(press->position().toPoint()), press->button());
        return press->button() != Qt::LeftButton;
    }
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
            Obrisi();
        return true;  // no keyboard navigation in the tree
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kastro
