/*
 * Runs the dialog that edits the program defaults in place. The binder's controls write straight
 * into ProgramDefaults, so there is no working copy: Cancel undoes changes by reading the file
 * again, and the destructor writes the record to FName. A tree on the left stands in for the
 * hidden tab bar. Roles are given materials in two steps: PickMaterial remembers the role and
 * brings up the materials window, and SetDefPic later stores the choice. Everything outside the
 * dialog is reached through the optional callbacks of DfaultformLinks.
 */
#include "shell/ui/dfaultform.h"

#include "editor/ui/curveoutlineform.h"
#include "foundation/defaultdata.h"
#include "foundation/folders.h"
#include "foundation/outlineinfo.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "shell/defaultsstore.h"
#include "shell/startupdefaults.h"
#include "shell/ui/defaultsbinder.h"
#include "foundation/ui/formlook.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// The prompts of the materials window while a role is picked, by tag.
constexpr std::array<const char*, 13> kPickPrompts = {
    "",
    "Odaberi uzozrak za KORPUS ELEMENTA",
    "Odaberi uzozrak za KORPUS LADICE",
    "Odaberi uzozrak za FRONTU ELEMENTA",
    "Odaberi uzozrak za FRONTU LADICE",
    "Odaberi uzozrak za POLICE",
    "Odaberi uzozrak za RADNE PLOČE",
    "Odaberi uzozrak za COKLE",
    "Odaberi uzozrak za LEĐA ELEMENTA",
    "Odaberi uzozrak za DONJI dio zida",
    "Odaberi uzozrak za GORNJI dio zida",
    "Odaberi uzozrak za POD",
    "Odaberi uzozrak za STROP"};

// Tags 1 to 8 index DefElmTex directly; tags 9 to 12 are wall roles and index DefWalTex from 1
// after subtracting this.
constexpr int kBoardRoles = 8;

const char* const kFileFilter = "Pocetne pastavke (*.KPO)";

} // namespace

// One object for the whole program. Its callbacks may be empty and are tested before each call.
TDfaultformLinks& DfaultformLinks()
{
    static TDfaultformLinks links;
    return links;
}

TDfaultform::TDfaultform(QWidget* parent)
    : QDialog(parent)
    , binder_(std::make_unique<TDefaultsBinder>())
{
    setObjectName("Dfaultform");
    setWindowTitle("Pocetne Postavke");
    resize(900, 600);
    SetBackground(this, QColor(DialogBackground));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(190);
    // Mouse presses arrive at the viewport and not at the tree itself, so the filter has to sit
    // there.
    TreeView1->viewport()->installEventFilter(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->tabBar()->hide();

    auto addButton = [this](const char* name, const char* caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Otherwise Enter in an edit could press one of these buttons, as push buttons in a dialog
        // are auto-default.
        button->setAutoDefault(false);
        return button;
    };
    okbut = addButton("okbut", "Prihvati");
    cancbut = addButton("cancbut", "Odustani");
    saveas = addButton("saveas", "Sacuvaj");
    loadbut = addButton("loadbut", "Ucitaj");
    connect(okbut, &QPushButton::clicked, this, &TDfaultform::Accept);
    connect(cancbut, &QPushButton::clicked, this, &TDfaultform::Cancel);
    connect(saveas, &QPushButton::clicked, this, [this] {
        DropFocus();
        const QString name = QFileDialog::getSaveFileName(this, {}, QString::fromStdString(ProgramFolder),
                                                          QString(kFileFilter) + ";;*.KPO", nullptr);
        // An empty name means the file dialog was cancelled. The ending is compared without case,
        // so "a.kpo" stays while "a" becomes "a.KPO".
        if (!name.isEmpty())
            SaveAsFile(name.endsWith(".KPO", Qt::CaseInsensitive) ? name.toStdString() : name.toStdString() + ".KPO");
    });
    connect(loadbut, &QPushButton::clicked, this, [this] {
        DropFocus();
        const QString name = QFileDialog::getOpenFileName(
            this, {}, QString::fromStdString(ProgramFolder),
            QString(kFileFilter) + " (*.KPO *.kpo);;Pocetne pastavke (*.set) (*.set *.SET)");
        if (!name.isEmpty())
            LoadFile(name.toStdString());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {okbut, cancbut, saveas, loadbut})
        buttons->addWidget(button);
    auto* body = new QHBoxLayout;
    body->addWidget(TreeView1);
    body->addWidget(PageControl1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The order counts: translation needs the finished controls, the tree copies its captions from
    // the tabs after translation, and SetForm fills what the pages have made.
    BuildPages();
    TranslateForm(this, "Default");

    FName = ProgramFolder + DefaultsFileName;
    // Remembers in f5 whether the materials window was open and hides it during set-up; showEvent
    // and the destructor bring that state back.
    if (QWidget* materials = DfaultformLinks().MaterialsWindow ? DfaultformLinks().MaterialsWindow() : nullptr) {
        f5 = materials->isVisible();
        materials->hide();
    }
    BuildPageTree();
    SetForm();
}

// Runs however the dialog was closed, so the record is written as it stands then. After Cancel
// that is the reloaded one; after LoadFile and Accept, the values of the other file become the
// program's own.
TDfaultform::~TDfaultform()
{
    delete OutlineForm;
    OutlineForm = nullptr;
    if (WriteDefaults(FName, ProgramDefaults, DefaultOutlineInfo()).empty())
        ShowMessage("Početne postavke nisu spremljene u " + FName);
    const TDfaultformLinks& links = DfaultformLinks();
    if (QWidget* materials = links.MaterialsWindow ? links.MaterialsWindow() : nullptr)
        materials->setVisible(f5);
    // Mode 0 ends the picking mode, 2 or 3, that PickMaterial may have set.
    if (links.SetMaterialsMode)
        links.SetMaterialsMode(0);
}

// Binder calls made after this go to the new page. A negative tag keeps the page out of the tree,
// though ShowPage can still open it by name.
QWidget* TDfaultform::AddPage(const char* name, const char* caption, int tag)
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(name);
    page->setProperty("tag", tag);
    PageControl1->addTab(page, caption);
    binder_->StartPage(page);
    return page;
}

void TDfaultform::BuildPages()
{
    BuildMaterialPages();
    BuildCarcassPages();
    BuildFrontPages();
    BuildListPages();
    BuildCheckPages();
    BuildProjectPages();
    // Starting a page closes the one before it, so only the last needs this.
    binder_->EndPage();
}

void TDfaultform::BuildPageTree()
{
    TreeView1->clear();
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget* page = PageControl1->widget(i);
        if (page->property("tag").toInt() < 0)
            continue;
        auto* node = new QTreeWidgetItem(TreeView1, {PageControl1->tabText(i)});
        // The node keeps the page and not its index, since skipped pages make tree and tab
        // positions differ. It is stored as QObject*, the type read back in ShowPage and
        // eventFilter.
        node->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(page)));
    }
    if (TreeView1->topLevelItemCount() > 0) {
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
        ShowPage(PageControl1->widget(0)->objectName());
    }
}

// An unknown name changes nothing. For a page without a node the tree is left with no current
// item.
void TDfaultform::ShowPage(const QString& pageName)
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        QWidget* page = PageControl1->widget(i);
        if (page->objectName() != pageName)
            continue;
        PageControl1->setCurrentWidget(page);
        active_ = page;
        TreeView1->setCurrentItem(nullptr);
        for (int n = 0; n < TreeView1->topLevelItemCount(); ++n)
            if (TreeView1->topLevelItem(n)->data(0, Qt::UserRole).value<QObject*>() == page)
                TreeView1->setCurrentItem(TreeView1->topLevelItem(n));
    }
}

QWidget* TDfaultform::ActivePage() const
{
    return active_;
}

// Serves two sources: the tree's viewport, where a press switches the page, and the role pictures,
// where it starts picking. The press is passed on afterwards, so the tree still does its own
// selecting.
bool TDfaultform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (QTreeWidgetItem* node = TreeView1->itemAt(at)) {
            auto* page = qobject_cast<QWidget*>(node->data(0, Qt::UserRole).value<QObject*>());
            if (page && page != active_)
                ShowPage(page->objectName());
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // An object without the property reads as 0 and is ignored; the comparison with Images
        // makes sure that the tag belongs to a picture.
        const int tag = watched->property("tag").toInt();
        if (tag >= 1 && tag <= 12 && watched == Images[tag])
            PickMaterial(tag);
    }
    return QDialog::eventFilter(watched, event);
}

void TDfaultform::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* materials = DfaultformLinks().MaterialsWindow ? DfaultformLinks().MaterialsWindow() : nullptr)
        materials->setVisible(f5);
}

// Needed whenever the record was replaced as a whole, because the controls do not notice that
// themselves. Pictures that cannot be shown are passed over without a message.
void TDfaultform::SetForm()
{
    binder_->Fill();
    for (int tag = 1; tag <= 12; ++tag)
        ShowRolePicture(tag);
    if (OutlineForm)
        OutlineForm->Initialize(DefaultOutlineInfo());
}

// Lets the edit in use finish whatever it does on losing the focus before the record is saved,
// reloaded or closed on.
void TDfaultform::DropFocus()
{
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

// Does not write the defaults file; that is left to the destructor once the dialog has closed.
void TDfaultform::Accept()
{
    DropFocus();
    const TDfaultformLinks& links = DfaultformLinks();
    if (links.SaveHardwareDefinitions)
        links.SaveHardwareDefinitions();
    if (links.SavePriceMargins)
        links.SavePriceMargins();
    accept();
}

// The controls have already changed the record, so the old values must come from FName, which the
// dialog does not write before its destructor. A failed reload is reported and the dialog closes
// all the same.
void TDfaultform::Cancel()
{
    DropFocus();
    const TDfaultformLinks& links = DfaultformLinks();
    const DefaultsLoadResult result = ReloadDefaults(FName, ProgramDefaults, DefaultOutlineInfo(), links.FileLinks);
    if (!result.ok)
        ShowMessage("Početne postavke nisu učitane:\n" + DescribeDefaultsError(result));
    if (links.ReloadPriceMargins)
        links.ReloadPriceMargins();
    // Comes after both reloads, so that the controls show the restored values.
    SetForm();
    reject();
}

// FName stays as it is: the loaded values are only a new content for the record. On failure the
// controls are not refilled, and either way the dialog stays open.
void TDfaultform::LoadFile(const std::string& fileName)
{
    DropFocus();
    const DefaultsLoadResult result =
        ReloadDefaults(fileName, ProgramDefaults, DefaultOutlineInfo(), DfaultformLinks().FileLinks);
    if (!result.ok) {
        ShowMessage("Početne postavke nisu učitane:\n" + DescribeDefaultsError(result));
        return;
    }
    SetForm();
}

void TDfaultform::SaveAsFile(const std::string& fileName)
{
    DropFocus();
    // An empty result means the file was not written; the dialog then stays open so that another
    // name can be tried.
    if (SaveDefaults(fileName, ProgramDefaults, DefaultOutlineInfo()).empty()) {
        ShowMessage("Početne postavke nisu spremljene u " + fileName);
        return;
    }
    accept();
}

// Expects a tag from 1 to 12, the range of the role names and of the picture arrays. The tag is
// stored on the picture as well, which is how eventFilter finds the role again.
void TDfaultform::AddPicture(int tag)
{
    static constexpr const char* kRoles[13] = {"", "Korpus elementa", "Korpus ladice", "Fronta elementa",
                                               "Fronta ladice", "Police", "Radne ploče", "Cokle", "Leđa elementa",
                                               "Donji dio zida", "Gornji dio zida", "Pod", "Strop"};
    binder_->Label(QString("lblRole%1").arg(tag).toUtf8().constData(), kRoles[tag]);
    auto* picture = new QLabel(binder_->Parent());
    picture->setObjectName(QString("Image%1").arg(tag));
    picture->setFixedSize(96, 72);
    picture->setFrameShape(QFrame::Box);
    picture->setScaledContents(true);
    picture->installEventFilter(this);
    picture->setProperty("tag", tag);
    auto* name = new QLabel(binder_->Parent());
    name->setObjectName(QString("ImageName%1").arg(tag));
    Images[tag] = picture;
    ImageNames[tag] = name;
    binder_->AddWidget(picture);
    binder_->AddWidget(name);
    // Read once while the pages are built, so the link has to be set before the dialog is created.
    const bool canPick = static_cast<bool>(DfaultformLinks().MaterialsWindow);
    picture->setEnabled(canPick);
    if (canPick)
        picture->setCursor(Qt::PointingHandCursor);
}

void TDfaultform::PickMaterial(int tag)
{
    const TDfaultformLinks& links = DfaultformLinks();
    QWidget* materials = links.MaterialsWindow ? links.MaterialsWindow() : nullptr;
    if (!materials)
        return;
    // Remembered for SetDefPic, which gets only the material's number and must know the role it is
    // for.
    index = tag;
    if (links.SetMaterialsMode)
        links.SetMaterialsMode(tag <= kBoardRoles ? 2 : 3);
    materials->setWindowTitle(QString::fromStdString(TranslateText(kPickPrompts[tag])));
    // A window that is already open stays where the user put it.
    if (!materials->isVisible()) {
        const QRect dialog = frameGeometry();
        const QRect workArea = screen() ? screen()->availableGeometry() : QRect();
        // Centred under the dialog: with the dialog's centre at x 960, a materials window 400 wide
        // starts at 760. The bottom of a QRect is its last row, hence the 1.
        const QPoint below(dialog.center().x() - materials->width() / 2, dialog.bottom() + 1);
        // Moved only if it fits there entirely; without a screen the area is empty and it keeps
        // its place.
        if (workArea.contains(QRect(below, materials->size())))
            materials->move(below);
        materials->show();
    }
    materials->raise();
}

void TDfaultform::SetDefPic(std::int32_t materialIndex)
{
    // No role has been picked, so there is nowhere to store the material.
    if (index < 1 || index > 12)
        return;
    const TDfaultformLinks& links = DfaultformLinks();
    const std::optional<TDefaultsMaterial> material =
        links.MaterialOf ? links.MaterialOf(materialIndex) : std::optional<TDefaultsMaterial>();
    const std::string name = material ? material->Name : std::string();
    // The number and the name are stored side by side. Index 10, the upper wall, goes to
    // DefWalTex[2]. An unknown material keeps its number but gets an empty name.
    if (index <= kBoardRoles) {
        ProgramDefaults.DefElmTex[index] = materialIndex;
        ProgramDefaults.TexNames.DefElmName[index] = name;
    } else {
        ProgramDefaults.DefWalTex[index - kBoardRoles] = materialIndex;
        ProgramDefaults.TexNames.DefWalName[index - kBoardRoles] = name;
    }
    ImageNames[index]->setText(QString::fromStdString(material ? material->Shown() : name));
    // Has to follow the writes above, as ShowRolePicture reads the number from the record. The
    // message is only for a known material whose picture does not load.
    if (!ShowRolePicture(index) && material)
        ShowMessage("Slika materijala " + material->Shown() + " se ne može učitati: " + material->PictureFile);
}

// Returns false, leaving the former picture and name in place, if there is no lookup, no picture
// control for the role, no such material or no readable image file.
bool TDfaultform::ShowRolePicture(int tag)
{
    const TDfaultformLinks& links = DfaultformLinks();
    if (!links.MaterialOf || !Images[tag])
        return false;
    const std::int32_t material =
        tag <= kBoardRoles ? ProgramDefaults.DefElmTex[tag] : ProgramDefaults.DefWalTex[tag - kBoardRoles];
    const std::optional<TDefaultsMaterial> found = links.MaterialOf(material);
    if (!found)
        return false;
    const QPixmap picture(QString::fromStdString(found->PictureFile));
    if (picture.isNull())
        return false;
    Images[tag]->setPixmap(picture);
    ImageNames[tag]->setText(QString::fromStdString(found->Shown()));
    return true;
}

// The outline's own handler runs before the general one; either may be unset.
void TDfaultform::OutlineChanged()
{
    if (OnOutlineChange)
        OnOutlineChange(this);
    if (Onchange)
        Onchange(this);
}

// Blocks until the dialog closes. The dialog lives on the stack, so its destructor has saved the
// record and restored the materials window by the time this returns.
void ShowDfaultform(QWidget* owner, const QString& pageName)
{
    TDfaultform dialog(owner);
    if (!pageName.isEmpty())
        dialog.ShowPage(pageName);
    dialog.exec();
}

} // namespace kastro
