/*
 * Lets the user choose a template from a tree, shows its details and prints it over the window's
 * tables. FillReportTree has the storage draw its items through TReportTreeView; a change of the
 * current node runs ReportTreeChange, which loads a file node through LoadReport into fReport, and
 * ShowReport prepares that report and opens the preview. Tree nodes carry bare pointers to the
 * storage's items, so the tree depends on the storage behind it. The template folder must be set
 * before the tree is filled, and the tables filled before a report is shown. LoadReport and
 * ShowReport also work while the window itself stays hidden.
 */
#include "reports/ui/frprintform.h"

#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/selectednodedelegate.h"
#include "foundation/useralerts.h"
#include "reports/cuttingcollectors.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/operationcollectors.h"
#include "reports/reportfolder.h"
#include "reports/ui/frprintdesigner.h"
#include "reports/ui/frprintfunctions.h"
#include "reports/ui/frprintstorage.h"
#include "reports/ui/reportpreview.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// Differs from ImageIndexRole, which is Qt::UserRole + 2, because both values are stored in column
// 0 of the same node.
constexpr int kFolderItemRole = Qt::UserRole + 1;

// The storage's tree drawn into the report tree.
class TReportTreeView : public IFolderTreeView {
public:
    // Keeps the tree and the icon list without owning them, so a view must not outlive the window
    // that lends them.
    TReportTreeView(QTreeWidget* tree, const std::vector<QIcon>& images) : fTree(tree), fImages(images) {}
    void BeginUpdate() override { fTree->setUpdatesEnabled(false); }
    void EndUpdate() override { fTree->setUpdatesEnabled(true); }
    void Clear() override { fTree->clear(); }
    // A Node is only a handle for the storage: it is the tree item's own address under another
    // type, and the other methods cast it back. Without a parent the item goes to the top level.
    // The tree owns the item either way.
    Node* AddChild(Node* parent, const std::string& text) override
    {
        auto* item = parent ? new QTreeWidgetItem(reinterpret_cast<QTreeWidgetItem*>(parent))
                            : new QTreeWidgetItem(fTree);
        item->setText(0, QString::fromStdString(text));
        return reinterpret_cast<Node*>(item);
    }
    bool HasImages() const override { return true; }
    void SetImages(Node* node, int image, int, int, int) override
    {
        auto* item = reinterpret_cast<QTreeWidgetItem*>(node);
        // The index is stored even when the list has no icon for it, so ImageIndexRole tells what
        // the storage asked for.
        item->setData(0, TFRPrintForm::ImageIndexRole, image);
        if (image >= 0 && image < int(fImages.size()))
            item->setIcon(0, fImages[std::size_t(image)]);
    }
    void SetData(Node* node, TFolderItem* item) override
    {
        // Stored as void* without ownership. FolderItemOf must cast back to the same type, and the
        // pointer is good only while the storage keeps the item.
        reinterpret_cast<QTreeWidgetItem*>(node)->setData(0, kFolderItemRole, QVariant::fromValue<void*>(item));
    }

private:
    QTreeWidget* fTree;
    const std::vector<QIcon>& fImages;
};

TFolderItem* FolderItemOf(const QTreeWidgetItem* node)
{
    // A node without stored data gives null as well, because an empty QVariant converts to a null
    // pointer.
    return node ? static_cast<TFolderItem*>(node->data(0, kFolderItemRole).value<void*>()) : nullptr;
}

// Without loaded settings the list is empty, which leaves the all-languages action disabled.
QStringList SettingsLanguages()
{
    QStringList lines;
    if (WConfig)
        for (int i = 0; i < WConfig->LangShortCuts.Count(); ++i)
            lines << QString::fromStdString(WConfig->LangShortCuts[i]);
    return lines;
}

QString SettingsLanguage()
{
    return WConfig ? QString::fromStdString(WConfig->CurrentLang.Get()) : QString();
}

// Counts the item itself and everything below it: a folder with two templates gives 3.
int CountNodes(const QTreeWidgetItem* item)
{
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i)
        count += CountNodes(item->child(i));
    return count;
}

} // namespace

TFRPrintForm::TFRPrintForm(QWidget* owner) : TFRPrintForm(owner, SettingsLanguages(), SettingsLanguage()) {}

TFRPrintForm::TFRPrintForm(QWidget* owner, const QStringList& languages, const QString& currentLanguage)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      fBasicPrinter(std::make_unique<TBasicPrinter>(this)),
      FileStorage(std::make_unique<TLNGNameStorage>(languages, currentLanguage))
{
    setObjectName(QStringLiteral("FRPrintForm"));
    // The report temporary folder exists before any table writes a picture into it.
    ReportTempFolder();
    const QStyle* style = this->style();
    // The positions are used as numbers: tree nodes show 0 to 2, and the all-languages action
    // switches between 3 and 4. Changing the order changes those pictures.
    ImageList1 = {style->standardIcon(QStyle::SP_DirIcon), style->standardIcon(QStyle::SP_FileIcon),
                  style->standardIcon(QStyle::SP_DriveNetIcon), style->standardIcon(QStyle::SP_FileDialogListView),
                  style->standardIcon(QStyle::SP_FileDialogDetailedView)};
    // Needs the icons above, as it takes ImageList1[3] for the action; the line below in turn
    // needs the action made here.
    BuildControls();
    // With one language or none there is nothing to switch between.
    acShowAllLang->setEnabled(languages.size() > 1);
}

// The two collectors reached through functions are shared by the program, not members of the
// window, so they are released here by hand and do not carry over into the next print. This body
// runs before the members are destroyed, so fBasicPrinter and its tables still exist at this
// point.
TFRPrintForm::~TFRPrintForm()
{
    FileStorage.reset();
    ProgramCalcOperacijaCollector().reset();
    ProgramOptimizacijaCollector().reset();
}

void TFRPrintForm::BuildControls()
{
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    acShowAllLang = new QAction(ImageList1[3], QString::fromStdString(TranslateText("Svi jezici")), this);
    acShowAllLang->setObjectName(QStringLiteral("acShowAllLang"));
    connect(acShowAllLang, &QAction::triggered, this, [this] { acShowAllLangExecute(); });
    toolBar->addAction(acShowAllLang);

    ReportTree = new QTreeWidget(this);
    ReportTree->setObjectName(QStringLiteral("ReportTree"));
    ReportTree->setHeaderHidden(true);
    ReportTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selected template drawn bold in the window's blue, on the tree's own background.
    ReportTree->setItemDelegate(
        new TSelectedNodeDelegate(ReportTree, TSelectedNodeDelegate::TSelectionLook::Dropped));
    // The selection shows in the node's text alone, also beside its branch.
    QPalette treeColours = ReportTree->palette();
    treeColours.setColor(QPalette::Highlight, treeColours.color(QPalette::Base));
    ReportTree->setPalette(treeColours);
    // Follows the current item, so keyboard moves and setCurrentItem count as well as clicks. The
    // node is null when no item is current.
    connect(ReportTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ReportTreeChange(node); });

    FileNameL = new QLabel(this);
    FileNameL->setObjectName(QStringLiteral("FileNameL"));
    QFont bold = FileNameL->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    FileNameL->setFont(bold);
    DescriptionM = new QPlainTextEdit(this);
    DescriptionM->setObjectName(QStringLiteral("DescriptionM"));
    DescriptionM->setReadOnly(true);
    DescriptionM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(200, 200);
    btnEdit = new QPushButton(QStringLiteral("Edit"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    // The window has no caption bar of its own to close it by.
    btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    auto* panel = new QVBoxLayout;
    panel->addWidget(FileNameL);
    panel->addWidget(DescriptionM, 1);
    panel->addWidget(Image1, 2);
    panel->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addWidget(toolBar);
    left->addWidget(ReportTree, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(panel, 3);

    // The size must be fixed before the window is centred, because rect() below reads it.
    setFixedSize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Starts with Edit and Print disabled; choosing a template enables them.
    ClearPanel();
}

// The folder is kept twice: the storage builds the tree from it, and fInitialFolder later gives
// the designer its Save as folder. The tree does not change until FillReportTree is called.
void TFRPrintForm::SetInitialFolder(const QString& folder)
{
    fInitialFolder = folder;
    FileStorage->SetInitialFolder(folder.toStdString());
}

void TFRPrintForm::FillReportTree()
{
    // The storage is reset before it draws, so templates saved since the last fill and a changed
    // language choice show up.
    FileStorage->Reset();
    TReportTreeView view(ReportTree, ImageList1);
    FileStorage->FillTree(&view);
}

int TFRPrintForm::TreeNodeCount() const
{
    int count = 0;
    for (int i = 0; i < ReportTree->topLevelItemCount(); ++i)
        count += CountNodes(ReportTree->topLevelItem(i));
    return count;
}

// Clears only what the panel shows; fReport and fReportFile keep the last report loaded.
void TFRPrintForm::ClearPanel()
{
    btnPrint->setEnabled(false);
    btnEdit->setEnabled(false);
    FileNameL->clear();
    DescriptionM->clear();
    Image1->clear();
}

bool TFRPrintForm::LoadReport(const QString& fileName)
{
    // The old report goes before the new one is read, so after a failure HasReport is false and
    // ShowReport does nothing.
    fReport.reset();
    // Set before reading and kept when reading fails, because btnEditClick opens this file in the
    // designer to mend it.
    fReportFile = fileName;
    try {
        fReport = LoadReportTemplate(fileName);
        return true;
    } catch (const std::exception& error) {
        ShowMessage(error.what());
        return false;
    }
}

void TFRPrintForm::ReportTreeChange(QTreeWidgetItem* node)
{
    ClearPanel();
    const TFolderItem* item = FolderItemOf(node);
    if (!item)
        return;
    // A node that is not a file only leads on to its first child; the panel stays empty if it has
    // none.
    if (item->ItemType() != TFolderItemType::fiFile) {
        // Closing all branches before opening this one keeps the tree down to the branch in use.
        ReportTree->collapseAll();
        node->setExpanded(true);
        if (node->childCount() > 0)
            ReportTree->setCurrentItem(node->child(0));
        return;
    }
    const bool loaded = LoadReport(QString::fromStdString(item->FileName()));
    // A template the engine cannot read can still be mended in the designer.
    btnEdit->setEnabled(true);
    btnPrint->setEnabled(loaded);
    if (!loaded)
        return;
    // A template without a name of its own is shown under its text in the tree.
    FileNameL->setText(fReport->Name.isEmpty() ? node->text(0) : fReport->Name);
    DescriptionM->setPlainText(fReport->Description);
    QPixmap picture;
    // Loading fails for empty or unreadable picture data, and the label then stays cleared.
    if (picture.loadFromData(fReport->Picture))
        Image1->setPixmap(picture.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFRPrintForm::ShowReport()
{
    // PonudaPrint and OptimizationPrint come here without the Print button, so the button's
    // disabled state is not enough to rule out an unloaded report.
    if (!fReport)
        return;
    const TfrxDataSetLookup tables = [this](const QString& name) -> TfrxDataSet* {
        TPrintSource* source = Tables().FindSource(name);
        return source ? source->frDataSet() : nullptr;
    };
    // Declared outside the try block because the preview below takes the pages over.
    TfrxPreparedPages pages;
    try {
        pages = PrepareReport(*fReport, tables, ReportPrepareOptions(Tables()));
    } catch (const std::exception& error) {
        ShowMessage(error.what());
        return;
    }
    // The title is the report's name or else the file's: completeBaseName drops only the last
    // suffix, so "offer.v2.fr3" gives "offer.v2".
    TReportPreview preview(std::move(pages), fReport->Name.isEmpty() ? QFileInfo(fReportFile).completeBaseName() : fReport->Name,
                           this);
    preview.exec();
}

void TFRPrintForm::btnPrintClick()
{
    ShowReport();
}

void TFRPrintForm::btnEditClick()
{
    // Empty until LoadReport has been called for the first time.
    if (fReportFile.isEmpty())
        return;
    {
        // The designer works on this window's own tables and is destroyed by the end of the block,
        // before the tree is built again.
        TFRPrintDesigner designer(fReportFile, fInitialFolder, Tables(), this);
        designer.exec();
    }
    // Runs however the designer was closed, since Save as may have added a template while it was
    // open.
    FillReportTree();
}

void TFRPrintForm::acShowAllLangExecute()
{
    // The choice is kept in the storage, so the tree must be filled again to show it. If only the
    // current language was shown, the click turns CurrentOnly off, all languages appear and the
    // picture becomes 4; the next click goes back to 3.
    FileStorage->SetCurrentOnly(!FileStorage->CurrentOnly());
    FillReportTree();
    fShowAllLangImage = FileStorage->CurrentOnly() ? 3 : 4;
    acShowAllLang->setIcon(ImageList1[std::size_t(fShowAllLangImage)]);
}

} // namespace kastro
