/*
 * Lets the user browse a library of elements or models, preview a file in 3D, adjust its size and
 * load it. Each entry method goes through Open, which sets base folder, extensions and mode, then
 * BuildTree, which makes the Tfld tree that both lists show. List rows hold plain pointers into
 * that tree, so Afld must outlive them. Clicking a file fills LoadedE through PreviewFile;
 * LoadClicked then hands it over or closes the window. ElementLibrary is shared with the rest of
 * the program: the constructor remembers it and done puts it back.
 */
#include "projectfiles/ui/elmloader.h"

#include "foundation/folders.h"
#include "foundation/infodocuments.h"
#include "foundation/messagetexts.h"
#include "foundation/numberlists.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "foundation/ui/formtranslator.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelcatalogue.h"
#include "projectfiles/ui/elmpreview.h"
#include "projectfiles/ui/libraryfolder.h"
#include "render/ui/glpanel12.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace kastro {

namespace {

// Kept between openings of the window.
float RotationSpeed = 0;
float ZoomFactor = 1;

// A function-local static exists from its first use, so the notice can be set during start-up
// regardless of initialisation order.
std::function<void(bool)>& CalculatingNotice()
{
    static std::function<void(bool)> notice;
    return notice;
}

void Calculating(bool show)
{
    if (CalculatingNotice())
        CalculatingNotice()(show);
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A number with "," between thousands and the decimals given.
std::string WithThousands(double value, int decimals)
{
    // Works on the absolute value so that the sign does not upset the grouping. -1234567.891 with
    // 2 decimals gives "1234567.89"; commas go in at 4 and then at 1, giving "-1,234,567.89". The
    // minus is left off when only zeros remain, so -0.001 shows as "0.00".
    std::string text = FloatToFixed(std::fabs(value), decimals);
    const size_t point = text.find('.');
    for (long i = long(point == std::string::npos ? text.size() : point) - 3; i > 0; i -= 3)
        text.insert(size_t(i), ",");
    return value < 0 && text.find_first_not_of("0.,") != std::string::npos ? "-" + text : text;
}

// The text a size box shows, back as a number: thousands separators dropped, 0 for no number.
double SizeBoxValue(const QString& text)
{
    std::string digits = text.trimmed().toStdString();
    std::erase(digits, ',');
    return TextToFloatDef(digits, 0);
}

// Element types whose code takes the model's mark in front.
bool TakesModelMark(int type)
{
    return (type >= 0 && type <= 5) || type == 8 || type == 13 || type == 15 || (type >= 17 && type <= 23);
}

// The row stores a bare const void*, so what is put there must be a Tfld pointer. A null row, as
// item() returns for a bad index, gives null.
const Tfld* NodeOf(const QListWidgetItem* row)
{
    return row ? static_cast<const Tfld*>(row->data(Qt::UserRole).value<const void*>()) : nullptr;
}

} // namespace

void TElmLoader::SetCalculatingNotice(std::function<void(bool)> notice)
{
    CalculatingNotice() = std::move(notice);
}

TElmLoader::TElmLoader(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("ElmLoader");
    setWindowTitle("Učitaj element");
    BuildControls();
    // Keeps the shared library and its base folder for done, because Open may swap the one and
    // changes the other.
    remembered_ = ElementLibrary;
    if (remembered_) {
        rememberedBase_ = remembered_->Get_BaseFolder();
        remembered_->MoveToParent(nullptr);
    }
    TranslateForm(this, "LoadElm");
    const bool prices = WConfig && WConfig->ZavShowCjene;
    CijenaLabel->setVisible(prices);
    Cije->setVisible(prices);
    // The slider counts in tenths, so a speed of 0.5 becomes 5. Rounding matters because a float
    // times ten can land just below the whole number.
    TrackBar1->setValue(int(std::lround(RotationSpeed * 10)));
}

// The preview must let go of the element before it is destroyed, and the destruction happens
// between AktivirajGl and DeAktivirajGl, as in PreviewFile.
TElmLoader::~TElmLoader()
{
    if (preview_) {
        preview_->SetElement(nullptr);
        preview_->Panel()->AktivirajGl();
        LoadedE.reset();
        preview_->Panel()->DeAktivirajGl();
    }
}

// Builds the window once, from the constructor. The signals are connected last, when every control
// their handlers touch exists.
void TElmLoader::BuildControls()
{
    resize(576, 554);
    setMinimumWidth(281);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* left = new QWidget(this);
    left->setObjectName("Panel1");
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    auto* toolBar = new QToolBar(left);
    toolBar->setObjectName("ToolBar1");
    auto action = [&](const char* name, const char* text, QStyle::StandardPixmap icon) {
        QAction* a = toolBar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(name);
        return a;
    };
    actHome = action("actHome", "Home", QStyle::SP_DirHomeIcon);
    actUp = action("actUp", "Up", QStyle::SP_FileDialogToParent);
    QAction* actDetails = action("actDetails", "Details", QStyle::SP_FileDialogDetailedView);
    QAction* actList = action("actList", "List", QStyle::SP_FileDialogListView);
    QAction* actBig = action("actBig", "Big", QStyle::SP_FileDialogContentsView);
    actInfo = action("actInfo", "Info", QStyle::SP_MessageBoxInformation);
    actInfo->setCheckable(true);
    actInfo->setVisible(WConfig && WConfig->InfoEnabled);
    leftLayout->addWidget(toolBar);

    FilterEdit = new QLineEdit(left);
    FilterEdit->setObjectName("FilterEdit");
    leftLayout->addWidget(FilterEdit);
    ListView2 = new QListWidget(left);
    ListView2->setObjectName("ListView2");
    ListView2->setUniformItemSizes(true);
    ListView2->setIconSize(QSize(16, 16));
    ListView2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftLayout->addWidget(ListView2);
    ListView1 = new QListWidget(left);
    ListView1->setObjectName("ListView1");
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setMouseTracking(true);
    leftLayout->addWidget(ListView1, 1);

    BottomPanel = new QWidget(left);
    BottomPanel->setObjectName("BottomPanel");
    BottomPanel->setMinimumHeight(87);
    auto* bottom = new QVBoxLayout(BottomPanel);
    auto* sizes = new QHBoxLayout;
    // The tag tells SizeChanged which dimension a box edits: 1 for Visina, 2 for Sirina, 3 for
    // Dubina. Choosing from the list and finishing a typed value both lead there. A box stays
    // disabled until FillSizeBox enables it for a previewed element.
    auto sizeBox = [&](const char* name, int tag) {
        auto* box = new QComboBox(BottomPanel);
        box->setObjectName(name);
        box->setEditable(true);
        box->setMaxVisibleItems(3);
        box->setEnabled(false);
        box->setProperty("tag", tag);
        connect(box, &QComboBox::activated, this, [this, box] { SizeChanged(box); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { SizeChanged(box); });
        sizes->addWidget(box, 1);
        return box;
    };
    cbVisina = sizeBox("cbVisina", 1);
    sizes->addWidget(new QLabel("/", BottomPanel));
    cbSirina = sizeBox("cbSirina", 2);
    sizes->addWidget(new QLabel("/", BottomPanel));
    cbDubina = sizeBox("cbDubina", 3);
    sizes->addWidget(new QLabel("mm", BottomPanel));
    bottom->addLayout(sizes);
    auto* price = new QHBoxLayout;
    CijenaLabel = new QLabel("Cijena:", BottomPanel);
    CijenaLabel->setObjectName("CijenaLabel");
    Cije = new QLineEdit(BottomPanel);
    Cije->setObjectName("Cije");
    Cije->setToolTip("Promjeni cijenu");
    price->addWidget(CijenaLabel);
    price->addWidget(Cije, 1);
    bottom->addLayout(price);
    auto* buttons = new QHBoxLayout;
    btnUcitaj = new QPushButton("Učitaj", BottomPanel);
    btnUcitaj->setObjectName("btnUcitaj");
    btnUcitaj->setEnabled(false);
    auto* odustani = new QPushButton("Odustani", BottomPanel);
    odustani->setObjectName("btnOdustani");
    buttons->addWidget(btnUcitaj);
    buttons->addWidget(odustani);
    bottom->addLayout(buttons);
    leftLayout->addWidget(BottomPanel);
    layout->addWidget(left, 0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    auto* centre = new QVBoxLayout(Panel2);
    centre->setContentsMargins(0, 0, 0, 0);
    preview_ = std::make_unique<TElmPreview>(Panel2);
    preview_->Outline = WConfig && WConfig->LoadOutline;
    centre->addWidget(preview_->Panel(), 1);
    TrackBar1 = new QSlider(Qt::Horizontal, Panel2);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setRange(-20, 20);  // tenths: -2 to 2 in steps of 0.1
    centre->addWidget(TrackBar1);
    layout->addWidget(Panel2, 1);

    auto* right = new QToolButton(this);
    right->setObjectName("Image1");
    right->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    right->setAutoRaise(true);
    right->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    layout->addWidget(right);

    // Each tick turns the preview by RotationSpeed and redraws it. SetTimerRunning is the one
    // place that starts or stops this timer.
    Timer1 = new QTimer(this);
    Timer1->setInterval(6);

    connect(actHome, &QAction::triggered, this, [this] { GoHome(); });
    connect(actUp, &QAction::triggered, this, [this] { GoUp(); });
    // Report, small icons, large icons.
    connect(actDetails, &QAction::triggered, this, [this] {
        ListView1->setViewMode(QListView::ListMode);
        ListView1->setFlow(QListView::TopToBottom);
    });
    connect(actList, &QAction::triggered, this, [this] {
        ListView1->setViewMode(QListView::ListMode);
        ListView1->setFlow(QListView::LeftToRight);
        ListView1->setWrapping(true);
    });
    connect(actBig, &QAction::triggered, this, [this] { ListView1->setViewMode(QListView::IconMode); });
    connect(actInfo, &QAction::triggered, this, [this] {
        // The last path row is the folder now open, so its document is the one shown.
        if (ListView2->count() > 0 && actInfo->isChecked())
            OpenInfoDocument("E" + NodeOf(ListView2->item(ListView2->count() - 1))->InfoFileName());
    });
    connect(FilterEdit, &QLineEdit::textChanged, this, [this] { FillList(); });
    connect(ListView1, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) { OpenRow(ListView1->row(row)); });
    connect(ListView2, &QListWidget::itemClicked, this, [this](QListWidgetItem* row) { PathRowClicked(ListView2->row(row)); });
    connect(btnUcitaj, &QPushButton::clicked, this, [this] { LoadClicked(); });
    connect(odustani, &QPushButton::clicked, this, [this] {
        SetTimerRunning(false);
        reject();
    });
    // Keeps the speed for later windows too, and stops the timer at 0 instead of redrawing a still
    // picture.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int value) {
        RotationSpeed = float(value) / 10;
        SetTimerRunning(RotationSpeed != 0);
    });
    connect(Timer1, &QTimer::timeout, this, [this] {
        preview_->Rotate(RotationSpeed);
        preview_->ReDraw();
    });
    connect(right, &QToolButton::clicked, this, [this] { TogglePreview(); });
}

std::shared_ptr<ILoadElementList> TElmLoader::Library() const
{
    return ElementLibrary;
}

// Prepares everything that depends on the entry and must succeed before BuildTree. It returns
// false, after showing the error, only when there is no library; the model entries cannot meet
// that case because they create one.
bool TElmLoader::Open(TEntry entry, const char* error)
{
    const bool models = entry == eModelLoad || entry == eModelFind;
    // Models are read from disk whatever library the program uses for elements. The replacement
    // lasts until done restores the remembered library.
    if (models && !dynamic_cast<TElement_LoadFromDisk*>(ElementLibrary.get()))
        ElementLibrary = std::make_shared<TElement_LoadFromDisk>();
    const std::shared_ptr<ILoadElementList> library = Library();
    if (!library) {
        ShowMessage(error);
        return false;
    }
    master = ProgramFolder + (models ? "Modeli\\" : "ELMsav\\");
    library->Set_BaseFolder(master);
    Folder.clear();
    if (entry == eModelLoad)
        setWindowTitle(Q(M_UCA));
    else if (entry != eModelFind)
        setWindowTitle(Q(M_UCE));
    if (entry == eModelLoad) {
        CijenaLabel->hide();
        Cije->hide();
    }
    AllExt = entry == eModelLoad   ? std::vector<std::string>{"3d1", "wrl", "obj", "dae"}
             : entry == eModelFind ? std::vector<std::string>{"3d1", "wrl", "obj"}
                                   : std::vector<std::string>{"e3d"};
    ext = AllExt.front();
    // A library that gives no list is treated as an empty one, so the window still opens with no
    // rows.
    Folders = library->Get_FolderList("", models ? "" : "*.e3d").value_or(TLibraryList{});
    if (models && !Folders.empty())
        Folder = Folders.front().Name + "\\";
    // Elements can be grouped by model in BuildTree; the model entries always show plain folders.
    NeadModelLoad = !models;
    mode = models ? 1 : 0;
    // Only StartEload keeps the window open after a load and lets the sizes be changed.
    ContLoad = entry == eStartEload;
    fResizable = entry == eStartEload;
    return true;
}

// OneLoadMode has to be set before the call: it decides between a modal run and a window that
// stays beside the others. In the second case the window deletes itself on closing, so it must
// have been created with new.
void TElmLoader::StartEload(TELoadNotify ALNproc, TMultiLoadedNotify AMultiLoadedNotify)
{
    if (!Open(eStartEload, "Error 712 !!!"))
        return;
    LnEProc = std::move(ALNproc);
    MultiLoadedNotify = std::move(AMultiLoadedNotify);
    BuildTree();
    if (OneLoadMode) {
        exec();
        SetTimerRunning(false);
    } else {
        setAttribute(Qt::WA_DeleteOnClose);
        show();
    }
}

// Runs the window modally and passes the chosen element, with its ownership, to the caller;
// cancelling gives null. When From names a child of the root, browsing starts inside it, otherwise
// at the root.
std::unique_ptr<TElement> TElmLoader::LoadOne(const std::string& From)
{
    if (!Open(eLoadOne, "Error 714 !!!"))
        return nullptr;
    OneLoadMode = false;
    LnEProc = nullptr;
    MultiLoadedNotify = nullptr;
    BuildTree();
    if (Tfld* start = Afld->FindChild(From)) {
        // A folder from the library list has no children until it is read. One that already has
        // some is not read again, since ReadFolder would append them twice.
        if (start->Datatype == flFolder && start->Count() == 0)
            ReadFolder(start);
        Activfld = start;
        for (const TLibraryEntry& entry : Folders)
            if (entry.Name == From)
                Folder = From + "\\";
        FillList();
    }
    const int result = exec();
    SetTimerRunning(false);
    return result == QDialog::Accepted ? std::move(LoadedE) : nullptr;
}

// Returns the dialog's result. The 0 for a failed Open equals QDialog::Rejected, so callers need
// no separate test for it.
int TElmLoader::ElementLoad()
{
    if (!Open(eElementLoad, "Error 716 !!!"))
        return 0;
    BuildTree();
    const int result = exec();
    SetTimerRunning(false);
    return result;
}

int TElmLoader::ModelLoad()
{
    if (!Open(eModelLoad, "Error 713 !!!"))
        return 0;
    BuildTree();
    const int result = exec();
    SetTimerRunning(false);
    return result;
}

int TElmLoader::ModelFind(const std::string& value)
{
    if (!Open(eModelFind, "Error 715 !!!"))
        return 0;
    setWindowTitle(Q(TranslateText("Tražim ") + FileNamePart(value)));
    BuildTree();
    const int result = exec();
    SetTimerRunning(false);
    return result;
}

// Gives the path relative to the base folder: if Filename is the base folder followed by
// "Chairs\a.3d1", the result is "Chairs\a.3d1".
std::string TElmLoader::ChosenModelFile() const
{
    // The previewed file's own folder: browsing on after the preview changes Folder.
    if (Filename.compare(0, master.size(), master) == 0)
        return Filename.substr(master.size());
    return Folder + FileNamePart(Filename);
}

void TElmLoader::BuildTree()
{
    // Replacing the tree frees the old nodes while ListView1 may still point at them; FillList at
    // the end of this method clears those rows, so nothing may read them in between.
    Afld = std::make_unique<Tfld>(nullptr, flHome, nullptr);
    Activfld = Afld.get();
    ListView2->clear();
    auto* home = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirHomeIcon), "Home", ListView2);
    home->setSizeHint(QSize(240, 24));
    home->setData(Qt::UserRole, QVariant::fromValue<const void*>(Afld.get()));
    const TmodelList* catalogue = ModelCatalogue();
    // Grouping by model needs an element entry and a catalogue that is active and not empty.
    // Otherwise the library's folders go directly under the root.
    if (NeadModelLoad && catalogue && catalogue->Count() > 0 && catalogue->SistemActive) {
        AddModelNodes();
    } else {
        for (const TLibraryEntry& entry : Folders)
            Afld->AddChild(entry.IsFolder() ? flFolder : flFile, entry.Name, entry.Folder);
    }
    FillList();
}

// Builds three levels under the root: model, kind, and the library entries of that kind. It
// dereferences the catalogue without a test, so BuildTree has to check it first.
void TElmLoader::AddModelNodes()
{
    TmodelList& catalogue = *ModelCatalogue();
    std::vector<Tmodel*> models;
    std::vector<std::string> texts;
    for (const TModelChoice& choice : catalogue.FillWorkModelTab(0, 0)) {
        models.push_back(choice.Model);
        texts.push_back(choice.Text);
    }
    // Models the open project already uses are added even if the catalogue's working list leaves
    // them out; the pointer comparison keeps a model from appearing twice.
    if (CurrentHolder)
        for (const std::string& name : CurrentHolder->ListaModela())
            if (Tmodel* used = catalogue.GetModelByName(name); used && std::find(models.begin(), models.end(), used) == models.end()) {
                models.push_back(used);
                texts.push_back(used->Naziv);
            }
    for (size_t m = 0; m < models.size(); ++m) {
        Tfld* modelNode = Afld->AddChild(flModel, texts[m], models[m]);
        ActivateModel(models[m]);
        for (TVrsta* kind : ModelKindsShown(catalogue, models[m])) {
            Tfld* kindNode = modelNode->AddChild(flVrsta, kind->Naziv(), kind);
            for (int i = 0; i < kind->Count(); ++i) {
                const std::string& item = kind->getVrstaitem(i)->Name;
                // An item of a kind appears only if the library has an entry of the same name, so
                // catalogue names without one are dropped.
                for (const TLibraryEntry& entry : Folders)
                    if (entry.Name == item)
                        kindNode->AddChild(entry.IsFolder() ? flFolder : flFile, item, entry.Folder);
            }
        }
    }
}

// Sets the GUID and mark that TagWithModel later writes into elements. The argument is untyped
// because it comes from a node's data, so pass only that of a flModel node. A null or inactive
// model leaves the previous values in force.
void TElmLoader::ActivateModel(const void* model)
{
    const auto* m = static_cast<const Tmodel*>(model);
    if (!m || !m->Active)
        return;
    ActiveGuid_ = m->GUid;
    ActiveOznaka = m->Oznaka;
}

// Appends the library's entries to the node without clearing it, so callers first check that it
// has no children.
void TElmLoader::ReadFolder(Tfld* node)
{
    const std::shared_ptr<ILoadElementList> library = Library();
    if (!library)
        return;
    // Builds one mask string from all extensions; the list of ModelFind becomes
    // "*.3d1;*.wrl;*.obj".
    std::string masks;
    for (const std::string& e : AllExt)
        masks += (masks.empty() ? "*." : ";*.") + e;
    for (const TLibraryEntry& entry : library->FileList(node->Path(library->Get_SupportPath()), masks))
        node->AddChild(entry.IsFolder() ? flFolder : flFile, entry.Name, entry.Folder);
}

// Walks the tree depth first and collects files only, ignoring case. It sees just the nodes
// already in the tree: a folder not yet opened has no children and adds no matches.
void TElmLoader::CollectMatches(const Tfld* node, const std::string& filter, std::vector<const Tfld*>& rows) const
{
    for (int i = 0; i < node->Count(); ++i) {
        const Tfld* child = node->Child(i);
        if (child->IsFile()) {
            if (Q(child->ShowName()).contains(Q(filter), Qt::CaseInsensitive))
                rows.push_back(child);
        } else {
            CollectMatches(child, filter, rows);
        }
    }
}

// Shows the direct children of the open node, or with a filter the matching files from its whole
// subtree. It runs after each change of Activfld or of the filter text, so the rows and the Home
// and Up actions stay in step with the tree.
void TElmLoader::FillList()
{
    ListView1->clear();
    if (!Activfld)
        return;
    std::vector<const Tfld*> rows;
    const std::string filter = FilterEdit->text().toStdString();
    if (filter.empty()) {
        for (int i = 0; i < Activfld->Count(); ++i)
            rows.push_back(Activfld->Child(i));
    } else {
        CollectMatches(Activfld, filter, rows);
    }
    for (const Tfld* node : rows) {
        const QIcon icon = style()->standardIcon(node->IsFile() ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
        auto* row = new QListWidgetItem(icon, Q(node->ShowName()), ListView1);
        row->setData(Qt::UserRole, QVariant::fromValue<const void*>(node));
    }
    const bool away = Activfld != Afld.get();
    actHome->setEnabled(away);
    actUp->setEnabled(away);
    // The path list has no scroll bar and grows with its rows, 24 pixels each as their size hints
    // say: three rows give 76.
    ListView2->setFixedHeight(24 * ListView2->count() + 4);
}

void TElmLoader::OpenRow(int row)
{
    const Tfld* node = NodeOf(ListView1->item(row));
    if (!node)
        return;
    if (node->IsFile())
        PreviewFile(node);
    else
        OpenFolderNode(const_cast<Tfld*>(node));
}

// Adds a path row, makes the node the open one and reads it from the library on first use. Opening
// a model also makes it the one later previews are tagged with.
void TElmLoader::OpenFolderNode(Tfld* node)
{
    if (node->Datatype == flModel)
        ActivateModel(node->data);
    auto* pathRow = new QListWidgetItem(style()->standardIcon(QStyle::SP_DirIcon), Q(node->ShowName()), ListView2);
    pathRow->setSizeHint(QSize(240, 24));
    pathRow->setData(Qt::UserRole, QVariant::fromValue<const void*>(node));
    Activfld = node;
    const std::shared_ptr<ILoadElementList> library = Library();
    const bool paths = library && library->Get_SupportPath();
    Folder = node->Path(paths) + "\\";
    if (node->Count() == 0) {
        if (node->Datatype == flFolder)
            ReadFolder(node);
    } else if (node->Datatype == flFolder && library) {
        // The children are already known, so the library is only told to move to this folder.
        library->MoveTo(node->Name());
    }
    FillList();
    UpdateInfo();
}

// Looks up the document for the last path row, the folder now open. With the Info button pressed,
// moving to a folder that has a document opens it straight away.
void TElmLoader::UpdateInfo()
{
    if (!WConfig || !WConfig->InfoEnabled || ListView2->count() == 0)
        return;
    const std::string key = "E" + NodeOf(ListView2->item(ListView2->count() - 1))->InfoFileName();
    actInfo->setEnabled(HasInfoDocument(key));
    if (actInfo->isEnabled() && actInfo->isChecked())
        OpenInfoDocument(key);
}

void TElmLoader::PathRowClicked(int row)
{
    const Tfld* node = NodeOf(ListView2->item(row));
    if (!node)
        return;
    Activfld = const_cast<Tfld*>(node);
    if (const std::shared_ptr<ILoadElementList> library = Library())
        library->MoveToParent(node->data);
    // Drops the path rows below the clicked one: with four rows, a click on row 1 leaves two.
    // takeItem hands the row over to the caller, hence the delete.
    while (ListView2->count() > row + 1)
        delete ListView2->takeItem(ListView2->count() - 1);
    FillList();
    UpdateInfo();
}

void TElmLoader::GoHome()
{
    Activfld = Afld.get();
    if (const std::shared_ptr<ILoadElementList> library = Library())
        library->MoveToParent(nullptr);
    // Row 0 is Home and always stays, so the path list is never empty after BuildTree.
    while (ListView2->count() > 1)
        delete ListView2->takeItem(ListView2->count() - 1);
    FillList();
}

// Does nothing at the root, whose parent is null. The tree, the library and the path rows all move
// up together.
void TElmLoader::GoUp()
{
    if (!Activfld || !Activfld->parent)
        return;
    Activfld = Activfld->parent;
    if (const std::shared_ptr<ILoadElementList> library = Library())
        library->MoveUpOne();
    if (ListView2->count() > 1)
        delete ListView2->takeItem(ListView2->count() - 1);
    FillList();
}

// Writes the active model into an element just read, unless the element is bound to its own. With
// the setting on, the mark goes in front of the code: mark "A" and code "123" give "A123". Calling
// it twice on one element would add the mark twice.
void TElmLoader::TagWithModel(TElement& e) const
{
    if (e.FixniModel)
        return;
    e.Model = ActiveGuid_;
    if (WConfig && WConfig->DodajOznakuModelaUSifru && TakesModelMark(int(e.TipElementa)))
        e.SetCleanSifra(ActiveOznaka + e.CleanSifra());
}

// Gives the file's folder with a trailing backslash, or an empty string when its parent is not a
// library folder. It goes by the node and not by the open folder, because filtered rows can come
// from deeper down.
std::string TElmLoader::FolderOf(const Tfld* file) const
{
    const std::shared_ptr<ILoadElementList> library = Library();
    const bool paths = library && library->Get_SupportPath();
    return file->parent && file->parent->Datatype == flFolder ? file->parent->Path(paths) + "\\" : std::string();
}

// Replaces the previewed element: the old one is released, the file is read and tagged, and then
// the boxes, price and picture are brought up to date. If the file cannot be read LoadedE stays
// null, which the later steps allow for.
void TElmLoader::PreviewFile(const Tfld* node)
{
    // Stops the ticks so that none draws the preview while its element is being exchanged; the
    // last steps start them again if a speed is set.
    SetTimerRunning(false);
    const std::shared_ptr<ILoadElementList> library = Library();
    Folder = FolderOf(node);
    QElapsedTimer stopwatch;
    const bool timed = WConfig && WConfig->ELoadTimer;
    if (timed)
        stopwatch.start();
    if (isVisible())
        Calculating(true);

    // The preview must drop its pointer before reset destroys the element it refers to.
    preview_->SetElement(nullptr);
    preview_->Panel()->AktivirajGl();
    LoadedE.reset();
    preview_->Panel()->DeAktivirajGl();
    Filename = master + Folder + node->FileName();
    if (library)
        LoadedE = library->LoadFile(Filename, Folder, mode);
    if (LoadedE) {
        TElement& e = *LoadedE;
        TagWithModel(e);
        e.SetNaziv(node->Name());
        e.SetKut(1, 0);
        e.SetZidIndex(0);
        preview_->SetElement(&e);
    }
    FillSizeBox(cbVisina, 1);
    FillSizeBox(cbSirina, 2);
    FillSizeBox(cbDubina, 3);
    if (BottomPanel->height() <= 130) {
        // The panel grows with the longest list of sizes: none gives 87, one 104, two 117, three
        // or more 130. Lists of 5, 2 and 0 entries therefore give 130.
        const int most = std::max({cbVisina->count(), cbSirina->count(), cbDubina->count()});
        static constexpr int heights[4] = {87, 104, 117, 130};
        BottomPanel->setMinimumHeight(heights[std::min(most, 3)]);
    }
    ShowPrice();
    preview_->Fit(ZoomFactor);
    preview_->ReDraw();
    Calculating(false);
    if (timed)
        setWindowTitle(QString::number(stopwatch.elapsed()) + " ms");
    if (isVisible())
        activateWindow();
    SetTimerRunning(RotationSpeed != 0);
    UpdateLoadButton();
}

void TElmLoader::FillSizeBox(QComboBox* box, int dimension)
{
    box->clear();
    if (!LoadedE) {
        box->setEnabled(false);
        return;
    }
    TElement& e = *LoadedE;
    for (int value : DimensionStepValues(e.DimensionSteps(dimension)))
        box->addItem(QString::number(value));
    // Sizes can be changed only in a window opened by StartEload and only for an element that is
    // not locked.
    box->setEnabled(fResizable && !e.Locked);
    const double size = dimension == 1 ? e.Visina() : dimension == 2 ? e.Sirina() : e.Dubina();
    // Set after the items because adding the first one to an empty box puts its text in the edit
    // field; the element's real size has to win.
    box->setEditText(Q(WithThousands(size, 0)));
}

// Passes the typed size to the element and then reads back what it accepted.
void TElmLoader::SizeChanged(QComboBox* box)
{
    if (!LoadedE)
        return;
    TElement& e = *LoadedE;
    // Rounds to six decimals, so 600.1234567 becomes 600.123457. Text without a number counts as
    // 0.
    const double wanted = std::round(SizeBoxValue(box->currentText()) * 1e6) / 1e6;
    const int tag = box->property("tag").toInt();
    if (tag == 1)
        e.SetVisina(wanted);
    else if (tag == 2)
        e.SetSirina(wanted);
    else
        e.SetDubina(wanted);
    const double result = tag == 1 ? e.Visina() : tag == 2 ? e.Sirina() : e.Dubina();
    // The element may settle on another size than the one asked for. If 5000 was typed and it took
    // 2400, the box changes to "2,400"; differences up to 0.001 are ignored.
    if (std::fabs(result - wanted) > 0.001)
        box->setEditText(Q(WithThousands(std::round(result), 0)));
    // With the timer running the next tick redraws anyway. Otherwise the queue has to finish
    // first, so that the picture shows the recalculated element.
    if (!Timer1->isActive()) {
        RecalcList.WaitFor();
        preview_->ReDraw();
    }
    ShowPrice();
}

void TElmLoader::ShowPrice()
{
    if (!WConfig || !WConfig->ZavShowCjene)
        return;
    // Reading and resizing queue the element's full recalculation, whose joint run adds
    // the hinges, plates and other joint hardware: the price is the one the element has
    // once inserted only after the queue ran.
    RecalcList.WaitFor();
    Cije->setText(LoadedE ? Q(WithThousands(LoadedE->GetCijenaE(), 2)) : QString());
}

void TElmLoader::UpdateLoadButton()
{
    btnUcitaj->setEnabled(CanLoadElement(LoadedE.get(), Limits));
}

// With several files selected, MultiLoadedNotify receives their row numbers; in other cases
// LnEProc receives the previewed element. That pointer stays owned by this window, so a receiver
// must copy or take over the element before the next preview replaces it.
void TElmLoader::LoadClicked()
{
    if (ContLoad)
        Calculating(true);
    std::vector<int> rows;
    for (QListWidgetItem* row : ListView1->selectedItems())
        if (NodeOf(row)->IsFile())
            rows.push_back(ListView1->row(row));
    // The selection has no promised order; sorting makes the files load from top to bottom as
    // listed.
    std::sort(rows.begin(), rows.end());
    if (rows.size() > 1 && MultiLoadedNotify)
        MultiLoadedNotify(*this, rows);
    else if (LnEProc)
        LnEProc(LoadedE.get(), false);
    Calculating(false);
    // Modal entries end here with Accepted. A StartEload window closes only in OneLoadMode and
    // otherwise stays open for the next load.
    if (!ContLoad)
        accept();
    else if (OneLoadMode)
        close();
}

// Reads the file of one list row afresh and gives it to the caller, leaving the preview alone.
// This is how a MultiLoadedNotify receiver can turn its row numbers into elements. The result is
// null for a folder, a bad index, no library or a failed read.
std::unique_ptr<TElement> TElmLoader::GetLoadElm(int index)
{
    const Tfld* node = NodeOf(ListView1->item(index));
    const std::shared_ptr<ILoadElementList> library = Library();
    if (!node || !node->IsFile() || !library)
        return nullptr;
    // A filtered list holds files of several folders: each row is read from its own.
    const std::string folder = FolderOf(node);
    std::unique_ptr<TElement> e = library->LoadFile(master + folder + node->FileName(), folder, mode);
    if (e)
        TagWithModel(*e);
    return e;
}

// A request to run counts only while the preview is shown and the window visible; otherwise the
// timer stops. Callers can therefore ask at any time, and showEvent asks again once the window is
// up.
void TElmLoader::SetTimerRunning(bool run)
{
    if (run && DrawStatus && isVisible())
        Timer1->start();
    else
        Timer1->stop();
}

void TElmLoader::TogglePreview()
{
    if (DrawStatus) {
        SetTimerRunning(false);
        // Measured before hiding, since the same width is added back later: a window of 800 with a
        // preview of 300 shrinks to 500 and returns to 800.
        Panel2Width = Panel2->width();
        Panel2->hide();
        DrawStatus = false;
        resize(width() - Panel2Width, height());
        setMaximumWidth(width());
    } else {
        // The limit set while the preview was hidden must go first, or it would hold back the
        // resize below.
        setMaximumWidth(QWIDGETSIZE_MAX);
        Panel2->show();
        DrawStatus = true;
        resize(width() + Panel2Width, height());
        SetTimerRunning(RotationSpeed != 0);
    }
}

// Restores the size and position that done stored in the settings. A position is used only if it
// lies more than 50 pixels inside the right and bottom edges; on a screen 1920 wide a left edge of
// 1869 is accepted and 1870 is not. Otherwise the window is centred.
void TElmLoader::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (WConfig) {
        const QRect desktop = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        if (WConfig->EloadW > 0 && WConfig->EloadH > 0)
            resize(WConfig->EloadW, WConfig->EloadH);
        const int left = WConfig->ELoadLeft, top = WConfig->ELoadTop;
        if (left >= 0 && left < desktop.width() - 50 && top >= 0 && top < desktop.height() - 50)
            move(left, top);
        else
            move(desktop.center() - rect().center());
    }
    SetTimerRunning(RotationSpeed != 0);
}

void TElmLoader::hideEvent(QHideEvent* event)
{
    SetTimerRunning(false);
    QDialog::hideEvent(event);
}

// Accepting, rejecting and closing the dialog all end here, so this is where the shared library is
// handed back and the window's place is saved for showEvent.
void TElmLoader::done(int result)
{
    // The library is shared: a browser still open (or one whose preview asked for a
    // missing model) lists its folders from the base folder it set.
    ElementLibrary = remembered_;
    if (remembered_)
        remembered_->Set_BaseFolder(rememberedBase_);
    Folders.clear();
    if (WConfig) {
        WConfig->ELoadLeft = x();
        WConfig->ELoadTop = y();
        WConfig->EloadW = width();
        WConfig->EloadH = height();
    }
    QDialog::done(result);
}

// BuildControls resizes the window before preview_ exists. That is harmless because Qt holds the
// event back until the window is first shown.
void TElmLoader::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    preview_->Fit(ZoomFactor);
}

void TElmLoader::wheelEvent(QWheelEvent* event)
{
    // Wheel turns over a control reach the control first; the rest zoom the preview.
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    // Turning up multiplies by about 0.952 and turning down by 1.05, so one step each way cancels
    // out. The product stays in ZoomFactor, which Fit takes for the next file, resize or window.
    const float factor = delta > 0 ? 1 / 1.05f : 1.05f;
    ZoomFactor *= factor;
    preview_->Zoom(factor);
    event->accept();
    preview_->ReDraw();
}

// Gives the project readers a way to ask the user for a missing model. The browser runs modally
// and restores the library on closing; cancelling, or accepting without a file, yields none.
void RegisterModelFind()
{
    ProjectGenerationReaders().ModelFind = [](const std::string& importName) -> std::optional<std::string> {
        TElmLoader browser;
        if (browser.ModelFind(importName) != QDialog::Accepted || browser.Filename.empty())
            return std::nullopt;
        return browser.ChosenModelFile();
    };
}

} // namespace kastro
