/*
 * Shows the catalogue's materials in a tool window, with a tab per material group, a list of the
 * chosen group and a viewer panel beside it, and turns a click on a material into an action. The
 * kinds in Mjenjamtex and the active model decide the tabs, which RefillGroups builds; TabChanged
 * then sets the thickness filter and the list. Pick hands the chosen material to a waiting
 * callback or paints the current holder's elements with it through SetTex. While fFilling is set,
 * tab signals are ignored, so code that rebuilds tabs under it must do the follow-up call itself.
 * Position and size go to WConfig on hiding and come back on showing.
 */
#include "catalogues/ui/form5.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/materiallisting.h"
#include "catalogues/ui/groupthumbnails.h"
#include "catalogues/ui/materialcatalogueowner.h"
#include "catalogues/ui/materialswindowhooks.h"
#include "catalogues/ui/materialpropertyform.h"
#include "catalogues/ui/vrimaterialviewer.h"
#include "foundation/defaultdata.h"
#include "foundation/infodocuments.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/windowclosing.h"
#include "model/boardmaterials.h"
#include "model/element.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/modelkinds.h"
#include "model/holder.h"
#include "model/selection.h"
#include "render/picturereaders.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Both roles carry bare pointers as void*. The list items don't own what they point to, so the
// list has to be refilled when the catalogue's materials change.
constexpr int kForm5MaterialRole = Qt::UserRole + 1;
constexpr int kForm5RowRole = Qt::UserRole + 2;
// Set at the end of the constructor and cleared by the destructor of the same window, so it is
// null while no window exists.
TForm5* MaterialsWindowInstance = nullptr;

// A null item gives null, so the result of itemAt can be passed straight in even when the mouse is
// over an empty part of the list.
TMatTex* ListedMaterial(const QListWidgetItem* item)
{
    return item ? static_cast<TMatTex*>(item->data(kForm5MaterialRole).value<void*>()) : nullptr;
}

// Null for materials listed from a group; FillList stores a null row there, while RunSearch stores
// the row of the hit.
TCjDimData* ListedRow(const QListWidgetItem* item)
{
    return item ? static_cast<TCjDimData*>(item->data(kForm5RowRole).value<void*>()) : nullptr;
}

QCheckBox* Form5Check(const char* name, const char* caption, bool checked = false)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

} // namespace

// Keeps a stored coordinate unless it is negative or leaves less than 50 pixels on the desktop;
// then the window is centred. With a desktop of 1920 and a size of 800, a stored 1870 stays, while
// 1871 or -1 gives (1920 - 800) / 2 = 560.
int MaterialsWindowPlace(int stored, int size, int desktop)
{
    return stored < 0 || stored > desktop - 50 ? (desktop - size) / 2 : stored;
}

TForm5* TForm5::Instance()
{
    return MaterialsWindowInstance;
}

// Widgets are made first, then laid out, then connected. The first fill comes last because it
// touches the tabs, the list, the toolbars and the viewer, which must all exist by then.
TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("Form5");
    setWindowTitle("Materijali");
    TabControl1 = new QTabBar;
    TabControl1->setObjectName("TabControl1");
    TabControl2 = new QTabBar;
    TabControl2->setObjectName("TabControl2");
    TabControl2->hide();
    // A hidden copy of the group tabs: RefillGroups adds a row per tab in the same order, so a row
    // number equals a tab index.
    lbFolderi = new QListWidget;
    lbFolderi->setObjectName("lbFolderi");
    lbFolderi->hide();
    ListView1 = new QListWidget;
    ListView1->setObjectName("ListView1");
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(64, 64));
    ListView1->setGridSize(QSize(110, 100));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setDragEnabled(false);  // the window starts its own drags toward the viewer
    ListView1->setMouseTracking(true);
    ListView1->setToolTipDuration(30000);
    // Mouse events of an item view arrive at its viewport, not at the list itself, so eventFilter
    // has to be installed there.
    ListView1->viewport()->installEventFilter(this);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ComboBox1 = new QComboBox;
    ComboBox1->setObjectName("ComboBox1");
    CheckBox1 = Form5Check("CheckBox1", "Okreni god");
    DoMatChg = Form5Check("DoMatChg", "Materijali", true);
    DoKantChg = Form5Check("DoKantChg", "Rubne trake");
    const char* edgeNames[] = {"knt1", "knt2", "knt3", "knt4"};
    const char* edgeCaptions[] = {"dužina", "dužina", "širina", "širina"};
    for (int i = 0; i < 4; ++i)
        knt[std::size_t(i)] = Form5Check(edgeNames[i], edgeCaptions[i]);
    edFilter = new QLineEdit;
    edFilter->setObjectName("edFilter");
    edFilter->setClearButtonEnabled(true);
    InfoToolBar = new QToolBar;
    InfoToolBar->setObjectName("InfoToolBar");
    acInfo = InfoToolBar->addAction("Info");
    acInfo->setObjectName("acInfo");
    DebToolBar = new QToolBar;
    DebToolBar->setObjectName("DebToolBar");
    setupToolBar = new QToolBar;
    setupToolBar->setObjectName("setupToolBar");
    auto* setupMenu = new QMenu(setupToolBar);
    setupMenu->setObjectName("MatApplySetup");
    // showEvent finds this action and the next one by their object names and uses them without a
    // null check, so the names must stay the same in both places.
    QAction* useThickness = setupMenu->addAction("Debljine materijala");
    useThickness->setObjectName("acUseForceMatThickness");
    useThickness->setCheckable(true);
    QAction* designed = setupMenu->addAction("Koristi projektiranu debljinu");
    designed->setObjectName("acUsePDThickness");
    designed->setCheckable(true);
    auto* setupButton = new QToolButton;
    setupButton->setMenu(setupMenu);
    setupButton->setPopupMode(QToolButton::InstantPopup);
    setupButton->setText("...");
    setupToolBar->addWidget(setupButton);
    // A button's id is its thickness, so idClicked delivers the filter value directly. The group
    // is exclusive by default, which keeps one thickness pressed at a time.
    fThicknessButtons = new QButtonGroup(this);

    Panel6 = new QWidget;
    Panel6->setObjectName("Panel6");
    VRImaterialViewerForm = new TVRImaterialViewerForm(Panel6);
    (new QVBoxLayout(Panel6))->addWidget(VRImaterialViewerForm);
    Panel6->layout()->setContentsMargins(0, 0, 0, 0);
    Panel6->setFixedWidth(220);

    auto* options = new QWidget;
    options->setObjectName("OptionPanel");
    auto* optionRow = new QHBoxLayout(options);
    optionRow->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, DoMatChg, DoKantChg, knt[0], knt[1], knt[2], knt[3]})
        optionRow->addWidget(w);
    optionRow->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(edFilter, 1);
    top->addWidget(DebToolBar);
    top->addWidget(setupToolBar);
    top->addWidget(InfoToolBar);
    auto* left = new QVBoxLayout;
    left->addWidget(TabControl2);
    left->addWidget(TabControl1);
    left->addLayout(top);
    left->addWidget(options);
    left->addWidget(ListView1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ComboBox1, 1);
    AddCloseButton(*this, *bottom);
    left->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(Panel6);

    // Adding and removing tabs also emits currentChanged; without the fFilling test the list would
    // be refilled from a half-built tab bar.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] {
        if (!fFilling)
            TabChanged();
    });
    // The index is -1 when the bar has no current tab, and there is no model to read then.
    connect(TabControl2, &QTabBar::currentChanged, this, [this](int tab) {
        if (!fFilling && tab >= 0)
            SetActiveModel(static_cast<Tmodel*>(TabControl2->tabData(tab).value<void*>()));
    });
    connect(acInfo, &QAction::triggered, this, [this] {
        if (const Tmatdata* group = CurrentGroup())
            OpenInfoDocument("M" + group->Folder);
    });
    connect(edFilter, &QLineEdit::textChanged, this, [this] { FillList(); });
    // idClicked comes from a click, not from setChecked, so RebuildThicknessButtons can press a
    // button without running this handler.
    connect(fThicknessButtons, &QButtonGroup::idClicked, this, [this](int thickness) {
        SetDebljinaFilter(thickness);
        FillList();
    });
    // activated is emitted for the user's choice and not for changes made in code, so refilling
    // the box in FillList picks nothing.
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) {
        Pick(static_cast<TMatTex*>(ComboBox1->itemData(index).value<void*>()));
    });
    connect(ListView1, &QListWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (TMatTex* m = ListedMaterial(ListView1->itemAt(at)))
            TMaterialPropertyEditForm::PopUpMaterijal(ListView1->viewport()->mapToGlobal(at), m, this, nullptr);
    });
    // The order matters: RebuildThicknessButtons reads the setting written here, and FillList
    // reads the thickness filter that RebuildThicknessButtons leaves behind.
    connect(useThickness, &QAction::toggled, this, [this, designed](bool on) {
        if (WConfig)
            WConfig->UseForceMatThickness = on;
        designed->setEnabled(on);
        DebToolBar->setVisible(on);
        VRImaterialViewerForm->SetUseDebljina(on);
        RebuildThicknessButtons();
        FillList();
    });
    connect(designed, &QAction::toggled, this, [](bool on) {
        if (WConfig)
            WConfig->UsePDThickness = on;
    });
    // The chosen kinds are stored in any case, since ApplyOptions passes them on when painting.
    // The tabs are rebuilt only when the set differs from the one they were built for, which
    // fGroupKinds remembers.
    VRImaterialViewerForm->fOnSelect = [this](const std::vector<TVrsta*>& kinds) {
        std::set<int> chosen;
        for (TVrsta* kind : kinds)
            chosen.insert(kind->tip);
        Mjenjamtex = chosen;
        if (chosen != fGroupKinds)
            RefillGroups();
    };
    VRImaterialViewerForm->fOnCurrentUseUpdate = [this](const std::vector<TVrsta*>&) { PostaviListBox(); };
    // A click in the viewer concerns one kind, so Mjenjamtex is narrowed to it while Pick runs and
    // then put back. The id of the material already in use goes along as the one to replace, or -1
    // when there is none.
    VRImaterialViewerForm->fOnMaterialKlik = [this](TVrsta* kind, TMatTex* material, TMatTex* used) {
        const std::set<int> kinds = Mjenjamtex;
        Mjenjamtex = {kind->tip};
        Pick(material, nullptr, used ? Materijali().GetMatid(&used->Materijal()) : -1);
        Mjenjamtex = kinds;
    };
    VRImaterialViewerForm->OnEditMaterial = [this](TMatTex* m, QPoint at) {
        TMaterialPropertyEditForm::PopUpMaterijal(at, m, this, nullptr);
    };
    TranslateForm(this, "Teexture");
    MaterialsWindowInstance = this;
    // Ends in TabChanged, so this one call also fills the list and the thickness buttons.
    RefillGroups();
}

TForm5::~TForm5()
{
    // The test leaves the pointer alone when another window has registered itself since.
    if (MaterialsWindowInstance == this)
        MaterialsWindowInstance = nullptr;
    // The window lives until the end of the program; the catalogue's textures go with it.
    FreeProgramMaterialCatalogue();
}

// Finds the group by the tab's text, so the captions must remain the catalogue's folder names.
// Returns null without a catalogue, without a current tab or when the folder isn't found.
const Tmatdata* TForm5::CurrentGroup() const
{
    const Tmaterijal* catalogue = ProgramMaterijal();
    const int tab = TabControl1->currentIndex();
    if (!catalogue || tab < 0)
        return nullptr;
    const int index = catalogue->getFolderIndex(TabControl1->tabText(tab).toStdString());
    return index >= 0 ? catalogue->GetFolderMat(index) : nullptr;
}

// Reads the kind item that RefillGroups stored with the tab. It may be null even on a valid tab,
// and callers then treat the group as having no rules of its own.
TVrstaItem* TForm5::CurrentKindItem() const
{
    const int tab = TabControl1->currentIndex();
    return tab >= 0 ? static_cast<TVrstaItem*>(TabControl1->tabData(tab).value<void*>()) : nullptr;
}

// Rebuilds the tabs from the catalogue, the active model and Mjenjamtex, and returns to the tab
// with the same text as before. When that group is gone, the first tab stays current, as Qt
// selects the first one added to an empty bar.
void TForm5::RefillGroups()
{
    const QString current = TabControl1->currentIndex() >= 0 ? TabControl1->tabText(TabControl1->currentIndex()) : "";
    fGroupKinds = Mjenjamtex;
    fFilling = true;
    while (TabControl1->count() > 0)
        TabControl1->removeTab(0);
    lbFolderi->clear();
    if (const Tmaterijal* catalogue = ProgramMaterijal())
        for (const TMaterialGroupTab& tab :
             MaterialGroupTabs(*catalogue, fFilterActive ? fActiveModel : nullptr, Mjenjamtex)) {
            const int at = TabControl1->addTab(QString::fromStdString(tab.Name));
            TabControl1->setTabData(at, QVariant::fromValue(static_cast<void*>(tab.Kind)));
            lbFolderi->addItem(QString::fromStdString(tab.Name));
        }
    for (int i = 0; i < TabControl1->count(); ++i)
        if (TabControl1->tabText(i) == current)
            TabControl1->setCurrentIndex(i);
    fFilling = false;
    // The signals were held back during the rebuild, so the change is carried out here once, even
    // if the same group is current again.
    TabChanged();
}

// The thickness buttons come before the list because they settle fDebljinaFilter, by which
// FillList selects the materials.
void TForm5::TabChanged()
{
    lbFolderi->setCurrentRow(TabControl1->currentIndex());
    RebuildThicknessButtons();
    FillList();
    const TVrstaItem* kind = CurrentKindItem();
    const TmodelList* models = ModelCatalogue();
    // The kind presets the two boxes only while the model system is active; otherwise the user's
    // ticks survive a change of tab.
    if (kind && models && models->SistemActive) {
        DoMatChg->setChecked(kind->UseOnMat());
        DoKantChg->setChecked(kind->UseOnKant());
    }
    if (kind)
        CheckBox1->setVisible(kind->ShowGodRotate());
    // Without a kind both flags are false and no grain direction is prescribed. ApplyOptions
    // passes on that a direction is prescribed and, separately, whether it is the horizontal one.
    horGod = kind && kind->HorGod();
    VertGod = kind && kind->VerGod();
    ObaveznaRotacija = horGod || VertGod;
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // whole window is closed and would clear the tick needlessly. A hidden box must not stay
    // ticked, since ApplyOptions reads it regardless.
    if (CheckBox1->isHidden())
        CheckBox1->setChecked(false);
    UpdateInfoAction();
}

// Tests the same document name, "M" plus the folder, that the action opens, so the button is
// enabled just when there is something to show.
void TForm5::UpdateInfoAction()
{
    const Tmatdata* group = CurrentGroup();
    acInfo->setEnabled(WConfig && WConfig->InfoEnabled && group && HasInfoDocument("M" + group->Folder));
}

// On a tab without a kind the rule is left empty. Otherwise it gives the kind's ShowPic for
// whatever material it is asked about; the value is copied, so the rule doesn't refer back to the
// kind.
TMaterialShowRule TForm5::ShowRule() const
{
    const TVrstaItem* kind = CurrentKindItem();
    if (!kind)
        return {};
    return [show = kind->ShowPic](const TMaterijalObj&) { return show; };
}

// Replaces the buttons with the thicknesses of the current group and settles the filter. buttons()
// returns a copy of the list, so taking buttons out inside the loop doesn't disturb it.
void TForm5::RebuildThicknessButtons()
{
    for (QAbstractButton* b : fThicknessButtons->buttons()) {
        fThicknessButtons->removeButton(b);
        delete b;
    }
    // Removes the toolbar actions that addWidget made for the deleted buttons.
    DebToolBar->clear();
    DebljinaArray.clear();
    const Tmatdata* group = CurrentGroup();
    if (!WConfig || !WConfig->UseForceMatThickness || !group) {
        fDebljinaFilter = 0;
        return;
    }
    const TVrstaItem* kind = CurrentKindItem();
    // A thickness is dropped only if the kind has a parent and that parent refuses it; without a
    // kind or a parent all of them pass.
    DebljinaArray = GroupThicknessTexts(*group, ShowRule(), [kind](int thickness) {
        return !kind || !kind->Parent || kind->Parent->canUseDebljina(thickness);
    });
    if (DebljinaArray.empty()) {
        SetDebljinaFilter(0);
        return;
    }
    QAbstractButton* pressed = nullptr;
    for (const std::string& text : DebljinaArray) {
        // The text must begin with a whole number, as std::stoi throws otherwise.
        const int thickness = std::stoi(text);
        auto* button = new QToolButton;
        button->setCheckable(true);
        button->setText(QString::fromStdString(ThicknessButtonCaption(thickness)));
        button->setToolTip(QString::fromStdString(TranslateText("Odaberi debljinu %d mm"))
                               .replace("%d", QString::number(thickness)));
        fThicknessButtons->addButton(button, thickness);
        DebToolBar->addWidget(button);
        if (thickness == fDebljinaFilter)
            pressed = button;
    }
    // The thickness chosen earlier stays pressed if the new group has it; otherwise the first
    // button takes over. With the filter at 18 and buttons 16 and 25, 16 is pressed and becomes
    // the filter. The list can't be empty here, because an empty DebljinaArray returned above.
    if (!pressed)
        pressed = fThicknessButtons->buttons().front();
    pressed->setChecked(true);
    // setChecked doesn't trigger idClicked, so the filter and the viewer are told here.
    SetDebljinaFilter(fThicknessButtons->id(pressed));
}

// Giving ListView1 as the parent both inserts the item and makes the list its owner. The material
// must not be null, since the hint is made from it; the row may be.
void TForm5::AddListItem(TMatTex* material, TCjDimData* row, const QString& caption, const QImage& thumb)
{
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), caption, ListView1);
    item->setData(kForm5MaterialRole, QVariant::fromValue(static_cast<void*>(material)));
    item->setData(kForm5RowRole, QVariant::fromValue(static_cast<void*>(row)));
    item->setToolTip(QString::fromStdString(MaterialHintText(*material)));
}

// An active search takes precedence over the current group. The combo box is filled from a group
// only and stays empty during a search.
void TForm5::FillList()
{
    ListView1->clear();
    ComboBox1->clear();
    const std::string search = edFilter->text().toStdString();
    const Tmaterijal* catalogue = ProgramMaterijal();
    if (MaterialSearchActive(search) && catalogue) {
        RunSearch();
        return;
    }
    edFilter->setStyleSheet("color: gray;");
    const Tmatdata* group = CurrentGroup();
    if (!group)
        return;
    const std::vector<QImage> thumbs = GroupThumbnails(*group);
    bool canrot = false;
    for (TMatTex* m : ListedGroupMaterials(*group, fDebljinaFilter, ShowRule())) {
        // Thumbnails are ordered by entry in the group, not by position in the filtered list. If
        // the filter leaves entries 0 and 3, the second listed material needs thumbs[3]. An entry
        // without a thumbnail gets an empty image.
        const int place = group->IndexOfEntry(m);
        AddListItem(m, nullptr, QString::fromStdString(m->Materijal().Naziv),
                    place >= 0 && place < int(thumbs.size()) ? thumbs[std::size_t(place)] : QImage());
        ComboBox1->addItem(QString::fromStdString(m->Materijal().Naziv), QVariant::fromValue(static_cast<void*>(m)));
        // Becomes true as soon as one listed material has neither grain direction fixed.
        canrot |= !m->Materijal().HorizontalniGod && !m->Materijal().VertikalniGod;
    }
    // On tabs with a kind, TabChanged decides about this box. Here it is shown unless turning the
    // grain is forbidden and no listed material is free to turn.
    if (!CurrentKindItem())
        CheckBox1->setVisible(!ProgramDefaults.ZabraniRotacijuGoda || canrot);
}

// Searches the groups that have a tab, so the limits set by kinds and model hold for the search
// too. The catalogue must exist; FillList checks that before calling.
void TForm5::RunSearch()
{
    const Tmaterijal* catalogue = ProgramMaterijal();
    std::vector<const Tmatdata*> groups;
    for (int i = 0; i < TabControl1->count(); ++i)
        if (const int index = catalogue->getFolderIndex(TabControl1->tabText(i).toStdString()); index >= 0)
            groups.push_back(catalogue->GetFolderMat(index));
    const std::string text = edFilter->text().toStdString();
    const auto hits = SearchMaterials(groups, text);
    for (const TMaterialSearchHit& hit : hits) {
        const TPicture* small = MaterialThumbnail(*hit.Material);
        // The row of the hit stays with the item, so that a later click lets Pick use that row's
        // thickness instead of the filter's.
        AddListItem(hit.Material, hit.Row, QString::fromStdString(hit.Caption),
                    small ? PictureToImage(*small) : QImage());
    }
    switch (MaterialSearchLook(text, hits.size())) {
    case TMaterialSearchLook::Hits: edFilter->setStyleSheet("color: black;"); break;
    case TMaterialSearchLook::NoHits: edFilter->setStyleSheet("color: red;"); break;
    default: edFilter->setStyleSheet("color: gray;"); break;
    }
}

// Keeps the window and the viewer on the same thickness. Pick writes the field directly instead,
// because its change lasts for one pick and the viewer shouldn't follow it.
void TForm5::SetDebljinaFilter(int value)
{
    fDebljinaFilter = value;
    VRImaterialViewerForm->SetCurrentDebljina(value);
}

// Takes a snapshot of the boxes and settings at the moment of painting. MayPaint and ChooseBoards
// are set only under their conditions, and Recalc only when automatic recalculation is on.
TMaterialApplyOptions TForm5::ApplyOptions() const
{
    TMaterialApplyOptions o;
    o.Kinds = Mjenjamtex;
    o.Materials = DoMatChg->isChecked();
    o.EdgeBands = DoKantChg->isChecked();
    for (std::size_t i = 0; i < 4; ++i)
        o.Edges[i] = knt[i]->isChecked();
    o.TurnGrain = CheckBox1->isChecked();
    o.GrainPrescribed = ObaveznaRotacija;
    o.HorizontalGrain = horGod;
    if (WConfig && WConfig->AutoMatRecalc)
        o.Recalc = [](TElement& e) { e.RecalcFormula(nullptr); };
    if (fFilterActive && fActiveModel)
        o.MayPaint = [model = fActiveModel](const TElement& cabinet) { return ModelLetsPaint(model, cabinet); };
    if (WConfig && WConfig->PitajKojuFrontuFarbam)
        o.ChooseBoards = MaterialsWindowHooks().ChooseBoards;
    return o;
}

// nothingSelected is true both without a holder and with an empty selection, so the flag alone
// doesn't tell a caller whether a project is open.
std::vector<TKastroObject*> TForm5::OperatingList(bool& nothingSelected) const
{
    TElementHolder* holder = CurrentHolder;
    nothingSelected = !holder || holder->SelectedCount() == 0;
    return holder ? holder->SelEctedElementList() : std::vector<TKastroObject*>{};
}

// Paints the operating list with the material of id index; oldIndex is the id of the one being
// replaced. Without a holder nothing happens. The change is announced after painting, so that
// listeners find the new material in place.
void TForm5::SetTex(int index, int oldIndex)
{
    if (!CurrentHolder)
        return;
    bool nothingSelected = false;
    const std::vector<TKastroObject*> list = OperatingList(nothingSelected);
    const auto& room = MaterialsWindowHooks().Room;
    ApplyMaterial(list, nothingSelected, room ? room() : nullptr, index, oldIndex, ApplyOptions());
    CurrentHolder->ExecuteElementChg();
    // The project's views show the new material at once, not at their next redraw.
    CurrentHolder->NeadRefresh(nullptr);
}

// Delivers the material to the first taker: fOnClickNotifyEvent gets the object itself,
// ClickCallBack gets its id, a mode other than 0 sends the id to DefaultsReceiver, and otherwise
// the current holder is painted. A null material is ignored.
void TForm5::Pick(TMatTex* material, TCjDimData* row, int replaced)
{
    if (!material)
        return;
    // A search hit brings its own thickness, rounded to a whole number, so 18.6 becomes 19. It
    // counts for this pick alone, and both ways out restore the saved filter.
    const int savedFilter = fDebljinaFilter;
    if (row)
        fDebljinaFilter = int(std::lround(row->debljina));
    // The material viewer shows the picked material with this thumbnail.
    MaterialThumbnail(*material);
    if (fOnClickNotifyEvent) {
        // This receiver gets no separate thickness argument, so the value travels in the material
        // and has to be set before the call.
        material->TmpDebljina = float(fDebljinaFilter);
        fOnClickNotifyEvent(material);
        fDebljinaFilter = savedFilter;
        return;
    }
    // Holds only while the receiver or SetTex runs and is 0 again afterwards, so whoever needs the
    // thickness must read it during the call.
    ForcedMaterialThickness = fDebljinaFilter;
    int id = Materijali().GetMatid(&material->Materijal());
    if (ClickCallBack)
        ClickCallBack(id);
    else if (mode != 0) {
        if (DefaultsReceiver)
            DefaultsReceiver(id);
    } else {
        SetTex(id, replaced);
        VRImaterialViewerForm->AddToSelected(material);
    }
    // Turning the grain applies to a single pick. The tick is cleared after SetTex, which reads it
    // through ApplyOptions.
    CheckBox1->setChecked(false);
    ForcedMaterialThickness = 0;
    fDebljinaFilter = savedFilter;
}

// Besides arranging the window, this decides where Pick sends a material when no callback is set:
// 0 paints, any other value goes to DefaultsReceiver.
void TForm5::SetShow(int index)
{
    mode = index;
    PostaviOsnovu(index);
    // A new window flag hides a shown window; it stays shown here.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown && !isVisible())
        show();
}

// The window is shown first because SetModel and PostaviListBox are skipped while it is hidden.
// Unlike SetShow, this leaves mode as it was. An empty or unknown folder keeps the current tab.
void TForm5::DoShowForm(int who, const std::string& folder)
{
    show();
    raise();
    setEnabled(true);
    PostaviOsnovu(who);
    for (int i = 0; !folder.empty() && i < TabControl1->count(); ++i)
        if (TabControl1->tabText(i).toStdString() == folder)
            TabControl1->setCurrentIndex(i);
}

// Values 0 and 1 give the full window with options, viewer and model tabs; others leave a plain
// picker. The picker also switches the model filter off, so the groups are no longer limited by a
// model.
void TForm5::PostaviOsnovu(int tip)
{
    const bool full = tip == 0 || tip == 1;
    if (QWidget* options = findChild<QWidget*>("OptionPanel"))
        options->setVisible(full);
    Panel6->setVisible(full);
    if (full) {
        TabControl2->show();
        if (isVisible())
            SetModel();
        return;
    }
    TabControl2->hide();
    fFilterActive = false;
    PostaviListBox();
    RefillGroups();
}

// Offers the work models first, then those named by the current holder, and activates the first.
// Without an active model system the model tabs disappear and the filter is turned off.
void TForm5::SetModel()
{
    const TmodelList* models = ModelCatalogue();
    if (!models || !models->SistemActive) {
        TabControl2->hide();
        SetActiveModel(nullptr);
        return;
    }
    std::vector<Tmodel*> shown;
    for (const TModelChoice& choice : models->FillWorkModelTab(1, 0))
        shown.push_back(choice.Model);
    if (CurrentHolder)
        for (const std::string& name : CurrentHolder->ListaModela())
            if (Tmodel* model = models->GetModelByName(name))
                shown.push_back(model);
    fFilling = true;
    while (TabControl2->count() > 0)
        TabControl2->removeTab(0);
    // A model gets a tab only at its first occurrence, when find stops at position i itself. For
    // A, B, A the third search stops at 0 instead of 2, so A isn't added again.
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (std::find(shown.begin(), shown.begin() + std::ptrdiff_t(i), shown[i]) == shown.begin() + std::ptrdiff_t(i))
            TabControl2->setTabData(TabControl2->addTab(QString::fromStdString(shown[i]->Naziv)),
                                    QVariant::fromValue(static_cast<void*>(shown[i])));
    fFilling = false;
    TabControl2->setVisible(TabControl2->count() > 0);
    TabControl2->setCurrentIndex(0);
    // Index 0 is already current after the fill, so setCurrentIndex emits nothing and the model
    // has to be activated directly. With no tabs, null turns the filter off.
    SetActiveModel(TabControl2->count() > 0 ? static_cast<Tmodel*>(TabControl2->tabData(0).value<void*>()) : nullptr);
}

// PostaviListBox goes first because it resets Mjenjamtex, from which RefillGroups builds the tabs.
void TForm5::SetActiveModel(Tmodel* model)
{
    fActiveModel = model;
    fFilterActive = model != nullptr;
    PostaviListBox();
    RefillGroups();
}

// Collects the kinds that matter for the current selection, gives each its materials in use and
// passes them to the viewer. A hidden window skips this; showEvent makes up for it.
void TForm5::PostaviListBox()
{
    if (!isVisible())
        return;
    Mjenjamtex.clear();
    bool nothingSelected = false;
    const std::vector<TKastroObject*> list = OperatingList(nothingSelected);
    const TMaterialsWindowHooks& hooks = MaterialsWindowHooks();
    std::set<int> used = hooks.UsedKinds ? hooks.UsedKinds(list) : std::set<int>{};
    // Kinds 13 to 16 are the room's surfaces, read from the room further down. With nothing
    // selected they are added so that the room can be painted.
    if (nothingSelected)
        used.insert({13, 14, 15, 16});
    const TVrstaList* kinds = fFilterActive && fActiveModel ? &fActiveModel->MatFolderList() : GlobalVrstaList();
    std::vector<TVrsta*> listed;
    for (int i = 0; kinds && i < kinds->Count(); ++i) {
        TVrsta* kind = kinds->GetVrsta(i);
        // An empty set means no restriction: all kinds marked Used are then listed.
        if (kind && kind->Used && (used.empty() || used.count(kind->tip)))
            listed.push_back(kind);
    }
    TRoomSurfaces* room = hooks.Room ? hooks.Room() : nullptr;
    for (TVrsta* kind : listed) {
        // The list of materials in use lives in the kind object and outlasts this call, so it is
        // emptied before being filled; otherwise materials of the previous selection would remain.
        kind->UsedCurrent().clear();
        if (hooks.AppliedMaterials)
            for (TMatTex* m : hooks.AppliedMaterials(list, kind->tip))
                kind->UsedCurrent().push_back(m);
        if (room && nothingSelected && kind->tip >= 13 && kind->tip <= 16)
            if (TMatTex* m = Materijali().GetMatTex(room->Get(kind->tip)))
                kind->UsedCurrent().push_back(m);
    }
    VRImaterialViewerForm->UpdateList(listed);
}

// The model is forgotten before the groups are rebuilt, so RefillGroups works without its filter.
void TForm5::ResetData()
{
    fActiveModel = nullptr;
    fFilterActive = false;
    TabControl2->hide();
    RefillGroups();
}

// Tells a click from a drag by a limit of 5 pixels in either direction: a release 5 pixels away
// still picks, while a move of 6 can start a drag. Apart from a finished drag, viewport events are
// passed on to the list.
bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ListView1->viewport())
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        fPressAt = mouse->position().toPoint();
        fdragging = false;
    } else if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) && !fdragging) {
        const QPoint moved = mouse->position().toPoint() - fPressAt;
        const TmodelList* models = ModelCatalogue();
        // Looks under the place of the press, not the present mouse position, so the material
        // first grasped is the one dragged.
        TMatTex* material = ListedMaterial(ListView1->itemAt(fPressAt));
        if (material && (std::abs(moved.x()) > 5 || std::abs(moved.y()) > 5) &&
            VRImaterialViewerForm->ShowType() == tstCurrent && !(models && models->SistemActive && models->Count() > 0)) {
            // Set before exec, which runs its own event loop until the drop, so that further moves
            // can't start a second drag.
            fdragging = true;
            ListView1->setCurrentItem(ListView1->itemAt(fPressAt));
            auto* drag = new QDrag(ListView1);
            auto* data = new QMimeData;
            // The data is the material's address as decimal text, so it has meaning only inside
            // this process and while the material exists.
            data->setData(kMaterialDragFormat, QByteArray::number(reinterpret_cast<quintptr>(material)));
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction);
            return true;
        }
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        const QPoint moved = mouse->position().toPoint() - fPressAt;
        // Kept before the flag is cleared, so that the release ending a drag isn't taken for a
        // click.
        const bool ended = fdragging;
        fdragging = false;
        // The pick may refill the list, so it runs after the list has had the release.
        if (!ended && std::abs(moved.x()) <= 5 && std::abs(moved.y()) <= 5)
            if (QListWidgetItem* item = ListView1->itemAt(mouse->position().toPoint()))
                QMetaObject::invokeMethod(
                    this, [this, m = ListedMaterial(item), row = ListedRow(item)] { Pick(m, row); },
                    Qt::QueuedConnection);
        return false;
    }
    return false;
}

// Restores place and size, then brings the toolbars and setup actions in line with the settings.
// Without WConfig the window is 800 by 318 at 10, 10.
void TForm5::showEvent(QShowEvent* event)
{
    const QRect desktop = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(0, 0, 1920, 1080);
    const int w = WConfig ? WConfig->MatWW : 800, h = WConfig ? WConfig->MatWH : 318;
    resize(w, h);
    move(MaterialsWindowPlace(WConfig ? WConfig->MatWLeft : 10, w, desktop.width()),
         MaterialsWindowPlace(WConfig ? WConfig->MatWtop : 10, h, desktop.height()));
    InfoToolBar->setVisible(WConfig && WConfig->InfoEnabled);
    setupToolBar->setVisible(WConfig && WConfig->ForceMatThicknessSetup);
    DebToolBar->setVisible(WConfig && WConfig->UseForceMatThickness);
    if (WConfig) {
        auto* useThickness = findChild<QAction*>("acUseForceMatThickness");
        auto* designed = findChild<QAction*>("acUsePDThickness");
        // Blocks the toggled handlers, which would write the settings back and rebuild the buttons
        // and the list. The enabled state that the handler normally sets is therefore set by hand
        // below.
        const QSignalBlocker quietUse(useThickness), quietDesigned(designed);
        useThickness->setChecked(WConfig->UseForceMatThickness);
        designed->setChecked(WConfig->UsePDThickness);
        designed->setEnabled(WConfig->UseForceMatThickness);
    }
    UpdateInfoAction();
    QWidget::showEvent(event);
    PostaviListBox();
}

// x and y include the window frame while width and height don't, which matches what move and
// resize expect in showEvent.
void TForm5::hideEvent(QHideEvent* event)
{
    if (WConfig) {
        WConfig->MatWtop = y();
        WConfig->MatWLeft = x();
        WConfig->MatWH = height();
        WConfig->MatWW = width();
    }
    QWidget::hideEvent(event);
}

// The callbacks serve one opening of the window. Once they are cleared, the next pick follows mode
// again; mode and DefaultsReceiver stay as they are.
void TForm5::closeEvent(QCloseEvent* event)
{
    fOnClickNotifyEvent = nullptr;
    ClickCallBack = nullptr;
    QWidget::closeEvent(event);
}

} // namespace kastro
