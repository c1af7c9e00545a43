/*
 * Shows a dialog in which the user narrows a set of catalogue objects and picks one. Objects are
 * handed to FilterableObjects_; the lists, the search text and the radio buttons write criteria
 * into its FilterInfo, ApplyFilter runs the filter, and RefreshFilteredList rebuilds the tree from
 * the result. Each tree row stands for the entry of FilteredList at the same position, and that
 * position is the link from a row back to its object. fSetup holds the setup the lists are filled
 * from, next to the criteria in use. Add the objects and set the filter first, then call SetDPKS,
 * which fills the lists and does the filtering.
 */
#include "joints/ui/generalfiltereditorform.h"

#include "catalogues/hardwareclassification.h"
#include "catalogues/potrosnidata.h"
#include "foundation/persistent.h"
#include "foundation/translator.h"
#include "foundation/ui/drawinghelpers.h"
#include "foundation/ui/formtranslator.h"
#include "render/picturereaders.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace kastro {

namespace {

// Column 0 is the name, 1 and 3 hold labels, 2 and 4 their values, and 5 the picture. All but
// column 0 start hidden.
constexpr int kColumns = 6;
// Row heights in pixels: tall when details or pictures are shown, short for names alone. The tall
// value is also the side of the picture.
constexpr int kTallRow = 64, kShortRow = 18;

// One preview function shared by all windows of this class, created on first use. It stays empty
// until SetPicturePreview is called, so it has to be tested before the call.
std::function<void(const QImage&)>& PicturePreview()
{
    static std::function<void(const QImage&)> show;
    return show;
}

QString Translated(const char* text) { return QString::fromStdString(TranslateText(text)); }

// The picture's pixels come bottom row first.
QImage ToQImage(const TPicture& picture)
{
    // The copy below reads whole rows unchecked, so the pixel count must match the size exactly.
    // Otherwise the result is a null image, which callers test with isNull().
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        return {};
    QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(picture.height - 1 - y), &picture.pixels[size_t(y) * size_t(picture.width)],
                    size_t(picture.width) * 4);
    return image;
}

// Rows are as high as the window says, whatever their text needs; widths follow the text.
class TRowHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
    // Changing this does not tell the view to lay out again, so RefreshFilteredList sets it while
    // the tree is empty, before adding rows.
    int RowHeight = kShortRow;
};

// A null item, or one that is not an IDataProvider, gives default data. ShowLargePicture relies on
// this when no row is current.
TProviderData DataOf(TFileWorker* item)
{
    TProviderData data;
    if (auto* provider = dynamic_cast<IDataProvider*>(item))
        provider->ProvideData(data);
    return data;
}

} // namespace

// A setup that restricts nothing by group: the id -1 stands for no choice and appears in the lists
// as "Sve".
TFilterSetup NewFilterSetup()
{
    TFilterSetup setup;
    setup.Dobavljac = setup.Proizvodjac = setup.Kategorija = setup.PodKategorija = -1;
    setup.MaxDim = {2147483648.0f, 2147483648.0f, 2147483648.0f};
    setup.UseDobavljac = setup.UseProizvodjac = setup.UseKategorija = setup.UsePodKategorija = true;
    setup.UseSet = setup.UseAccessories = setup.UseRest = true;
    return setup;
}

// Replaces the function for windows already open too. An empty function turns the large picture
// off.
void TGeneralFilterEditorForm::SetPicturePreview(std::function<void(const QImage&)> show)
{
    PicturePreview() = std::move(show);
}

// The slots connected in BuildControls use FilterableObjects_, which is created only near the end
// here, so nothing earlier in the constructor may trigger them. FilterInfo, with its four ids at
// -1, is the starting point that Reset uses again.
TGeneralFilterEditorForm::TGeneralFilterEditorForm(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("GeneralFilterEditorForm");
    setAttribute(Qt::WA_DeleteOnClose);
    BuildControls();
    DisablePanelBackgrounds(this);
    TranslateForm(this, "GFLT");
    FilterInfo.Dobavljac = FilterInfo.Proizvodjac = FilterInfo.Kategorija = FilterInfo.PodKategorija = -1;
    FilterableObjects_ = std::make_unique<TFilterObject>(FilterInfo);
    fSetup = NewFilterSetup();
}

TGeneralFilterEditorForm::~TGeneralFilterEditorForm() = default;

void TGeneralFilterEditorForm::BuildControls()
{
    resize(520, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TopPanel = new QWidget(this);
    TopPanel->setObjectName("TopPanel");
    auto* top = new QVBoxLayout(TopPanel);
    auto* grid = ComboGrid = new QGridLayout;
    top->addLayout(grid);
    // These arrays and the position arrays share one order, and the index is cast to TComboIndex,
    // so a change of order must be made in all of them, in the enum and in ShowFilterCombos.
    const char* const labels[4] = {"Proizvođač", "Dobavljač", "Kategorija", "Pod kategorija"};
    const char* const labelNames[4] = {"lbProizvodjac", "lbDobavljac", "lbKategorija", "lbPodKategorija"};
    const char* const comboNames[4] = {"cbProizvodjac", "cbDobavljac", "cbKategorija", "cbPodKategorija"};
    // Producer and supplier on the left, category and sub-category on the right.
    const int rows[4] = {0, 1, 0, 1}, columns[4] = {0, 0, 2, 2};
    for (int i = 0; i < 4; ++i) {
        LabelArray[size_t(i)] = new QLabel(labels[i], TopPanel);
        LabelArray[size_t(i)]->setObjectName(labelNames[i]);
        ComboArray[size_t(i)] = new QComboBox(TopPanel);
        ComboArray[size_t(i)]->setObjectName(comboNames[i]);
        // There is nothing to choose from until SetDPKS supplies the catalogues; FillFilterCombos
        // then decides the enabling.
        ComboArray[size_t(i)]->setEnabled(false);
        grid->addWidget(LabelArray[size_t(i)], rows[i], columns[i]);
        grid->addWidget(ComboArray[size_t(i)], rows[i], columns[i] + 1);
        // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
        // filling the lists in code does not start a filter run for each of them.
        connect(ComboArray[size_t(i)], &QComboBox::activated, this,
                [this, i](int index) { ComboChosen(TComboIndex(i), index); });
    }

    auto* toolBar = new QWidget(TopPanel);
    toolBar->setObjectName("ToolBar1");
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(0, 0, 0, 0);
    auto toolButton = [&](const char* name, const char* text, const char* hint) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(name);
        button->setText(text);
        button->setToolTip(hint);
        tools->addWidget(button);
        return button;
    };
    btnSlike = toolButton("btnSlike", "Slike", "Pokazuj slike");
    btnSlike->setCheckable(true);
    btnVise = toolButton("btnVise", "Više", "Više");
    btnVise->setCheckable(true);
    btnVelikaSlika = toolButton("btnVelikaSlika", "Velika slika", "Velika slika");
    btnVelikaSlika->setEnabled(false);
    Edit1 = new QLineEdit(toolBar);
    Edit1->setObjectName("Edit1");
    Edit1->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    tools->addWidget(Edit1, 1);
    RadioPanel = new QWidget(toolBar);
    RadioPanel->setObjectName("RadioPanel");
    auto* radios = new QHBoxLayout(RadioPanel);
    radios->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    const char* const radioTexts[3] = {"Sve", "Set", "Accessories"};
    const char* const radioNames[3] = {"rbSve", "rbSet", "rbAccessories"};
    for (int tag = 0; tag < 3; ++tag) {
        RadioButtons[size_t(tag)] = new QRadioButton(radioTexts[tag], RadioPanel);
        RadioButtons[size_t(tag)]->setObjectName(radioNames[tag]);
        // The id given here is the tag KindChosen receives. idClicked is not sent by setChecked,
        // so the default choice below does not filter.
        group->addButton(RadioButtons[size_t(tag)], tag);
        radios->addWidget(RadioButtons[size_t(tag)]);
    }
    RadioButtons[0]->setChecked(true);
    tools->addWidget(RadioPanel);
    top->addWidget(toolBar);
    layout->addWidget(TopPanel);

    VST = new QTreeWidget(this);
    VST->setObjectName("VST");
    VST->setColumnCount(kColumns);
    VST->setHeaderHidden(true);
    VST->setRootIsDecorated(false);
    VST->setUniformRowHeights(false);
    VST->setIndentation(20);
    VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Pictures are drawn as item icons, and without this Qt would shrink them to the default icon
    // size.
    VST->setIconSize(QSize(kTallRow, kTallRow));
    RowHeights = new TRowHeightDelegate(VST);
    VST->setItemDelegate(RowHeights);
    VST->header()->setStretchLastSection(false);
    // The name column takes the spare width; the others are sized to their contents after each
    // refresh.
    VST->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < kColumns; ++c)
        VST->setColumnHidden(c, true);
    layout->addWidget(VST, 1);

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName("BottomPanel");
    auto* bottom = new QHBoxLayout(BottomPanel);
    bottom->addStretch(1);
    auto* prihvati = new QPushButton("Prihvati", BottomPanel);
    prihvati->setObjectName("btnPrihvati");
    auto* odustani = new QPushButton("Odustani", BottomPanel);
    odustani->setObjectName("btnOdustani");
    bottom->addWidget(prihvati);
    bottom->addWidget(odustani);
    layout->addWidget(BottomPanel);

    // Filters at every change of the text. The text goes to the criteria and not to fSetup;
    // DoSetFilter reads it from Edit1 again, so it survives a new setup.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        FilterableObjects_->FilterInfo().Text = text.toStdString();
        ApplyFilter();
    });
    connect(group, &QButtonGroup::idClicked, this, [this](int tag) { KindChosen(tag); });
    // The rows are rebuilt, not just uncovered, because their height depends on which columns are
    // visible.
    connect(btnSlike, &QToolButton::clicked, this, [this] {
        VST->setColumnHidden(5, !VST->isColumnHidden(5));
        RefreshFilteredList();
    });
    connect(btnVise, &QToolButton::clicked, this, [this] {
        // Columns 1 to 4 are switched together, so column 1 speaks for all four.
        const bool hide = !VST->isColumnHidden(1);
        for (int c = 1; c <= 4; ++c)
            VST->setColumnHidden(c, hide);
        RefreshFilteredList();
    });
    connect(btnVelikaSlika, &QToolButton::clicked, this, [this] { ShowLargePicture(); });
    connect(VST, &QTreeWidget::currentItemChanged, this, [this] { FocusChanged(); });
    connect(prihvati, &QPushButton::clicked, this, [this] {
        // Called before accept(), while the window is still open. The argument is null when no row
        // is current.
        if (OnOkKlik)
            OnOkKlik(GetCurrentSelected());
        accept();
    });
    connect(odustani, &QPushButton::clicked, this, &QDialog::reject);
}

// The tree is not rebuilt here; it follows at the next ApplyFilter, for example through SetDPKS.
void TGeneralFilterEditorForm::AddFilterableObject(TFileWorker* aObject)
{
    FilterableObjects_->AddObject(aObject);
}

void TGeneralFilterEditorForm::AddFilterableObjectList(const std::vector<TFileWorker*>& aList)
{
    for (TFileWorker* object : aList)
        FilterableObjects_->AddObject(object);
}

void TGeneralFilterEditorForm::AddIterableList(IIterable* aObject)
{
    FilterableObjects_->AddIterableList(aObject);
}

// Starts again with a new filter object, so the objects have to be added anew. fSetup, the lists
// and the tree are left as they are; DoSetFilter brings the setup back into the criteria and
// ApplyFilter brings the tree in line.
void TGeneralFilterEditorForm::Reset()
{
    FilterableObjects_ = std::make_unique<TFilterObject>(FilterInfo);
}

// Applies the stored setup again, because the lists can only be filled once the catalogues are
// known. The pointer is kept and not copied, so the catalogues must outlive their use here; null
// disables the lists.
void TGeneralFilterEditorForm::SetDPKS(const TDPKS* value)
{
    fDPKS = value;
    DoSetFilter(fSetup);
    ApplyFilter();
}

// Copies the setup into the criteria and refills the lists but does not filter; ApplyFilter has to
// follow. The four Use flags of the groups are not criteria: they only decide which lists are
// visible.
void TGeneralFilterEditorForm::DoSetFilter(const TFilterSetup& aSetup)
{
    fSetup = aSetup;
    TFilterInfo& criteria = FilterableObjects_->FilterInfo();
    criteria.Dobavljac = aSetup.Dobavljac;
    criteria.Proizvodjac = aSetup.Proizvodjac;
    criteria.Kategorija = aSetup.Kategorija;
    criteria.PodKategorija = aSetup.PodKategorija;
    criteria.MaxDim = aSetup.MaxDim;
    criteria.UseSet = aSetup.UseSet;
    criteria.UseAccessories = aSetup.UseAccessories;
    criteria.UseRest = aSetup.UseRest;
    criteria.Text = Edit1->text().toStdString();
    FillFilterCombos();
}

void TGeneralFilterEditorForm::FillFilterCombos()
{
    if (!fDPKS) {
        for (QComboBox* combo : ComboArray)
            combo->setEnabled(false);
        return;
    }
    ShowFilterCombos();
    auto fill = [this](TComboIndex which, const std::vector<std::string>& names, int index) {
        QComboBox* combo = ComboArray[which];
        combo->clear();
        combo->addItem(Translated("Sve"));
        for (const std::string& name : names)
            combo->addItem(QString::fromStdString(name));
        // Entry 0 is "Sve", so catalogue position 2 is entry 3, and position -1, for an id that is
        // not found, selects "Sve".
        combo->setCurrentIndex(index + 1);
    };
    fill(ciDobavljac, fDPKS->Dobavljaci().GetPickList(), fDPKS->Dobavljaci().IndexOfId(fSetup.Dobavljac));
    fill(ciProizvodjac, fDPKS->Proizvodjaci().GetPickList(), fDPKS->Proizvodjaci().IndexOfId(fSetup.Proizvodjac));
    fill(ciKategorija, fDPKS->Categoryes().GetPickList(), fDPKS->Categoryes().IndexOfId(fSetup.Kategorija));
    // Must come last, since it reads the category from the current entry of the category list.
    FillSubCategoryCombo();
}

void TGeneralFilterEditorForm::ShowFilterCombos()
{
    const bool used[4] = {fSetup.UseProizvodjac, fSetup.UseDobavljac, fSetup.UseKategorija, fSetup.UsePodKategorija};
    for (int i = 0; i < 4; ++i) {
        const auto which = TComboIndex(i);
        ComboArray[size_t(i)]->setVisible(used[i]);
        LabelArray[size_t(i)]->setVisible(used[i]);
        // The sub-category list decides its own enabling.
        if (which == ciPodKategorija)
            continue;
        // In script mode a group fixed by the setup is locked: with a supplier id of 7 the
        // supplier list is disabled, with -1 it stays open. Outside script mode these three lists
        // are open.
        const bool enabled = !fscriptMode || SetupId(which) == -1;
        ComboArray[size_t(i)]->setEnabled(enabled);
        LabelArray[size_t(i)]->setEnabled(enabled);
    }
}

void TGeneralFilterEditorForm::FillSubCategoryCombo()
{
    QComboBox* combo = ComboArray[ciPodKategorija];
    combo->clear();
    // The category is taken from the list, not from fSetup, so the same code serves the first
    // filling and a later choice. Entry 0 ("Sve") and -1 (empty list) both mean no category.
    const int categoryIndex = ComboArray[ciKategorija]->currentIndex();
    const TPotCategory* category = fDPKS && categoryIndex >= 1 ? fDPKS->Categoryes().getPotCategory(categoryIndex - 1)
                                                               : nullptr;
    if (!category) {
        combo->setEnabled(false);
        combo->setCurrentIndex(-1);
        return;
    }
    combo->addItem(Translated("Sve"));
    for (const std::string& name : category->SubCategoryList().GetPickList())
        combo->addItem(QString::fromStdString(name));
    // A reference, so that the criterion can be corrected: if the id does not occur in this
    // category, the index becomes -1 + 1 = 0, the list shows "Sve" and the criterion falls back to
    // -1. List and filter then agree.
    std::int32_t& criteria = CriteriaId(ciPodKategorija);
    const int index = category->SubCategoryList().IndexOfId(criteria) + 1;
    combo->setCurrentIndex(index);
    if (index == 0)
        criteria = -1;
    combo->setEnabled(fSetup.PodKategorija == -1);
}

// The reverse of filling a list: entry 0 or an empty list gives -1, and entry 3 gives the id at
// catalogue position 2. A position past the end also gives -1.
std::int32_t TGeneralFilterEditorForm::ChosenId(TComboIndex which, int index) const
{
    if (!fDPKS || index < 1)
        return -1;
    const int i = index - 1;
    switch (which) {
    case ciDobavljac: return i < fDPKS->Dobavljaci().Count() ? fDPKS->Dobavljaci().getBasicGroup(i)->Id() : -1;
    case ciProizvodjac: return i < fDPKS->Proizvodjaci().Count() ? fDPKS->Proizvodjaci().getBasicGroup(i)->Id() : -1;
    case ciKategorija: {
        const TPotCategory* category = fDPKS->Categoryes().getPotCategory(i);
        return category ? category->Id() : -1;
    }
    case ciPodKategorija: {
        // A sub-category position counts within the category currently shown in the category list,
        // so that list must already hold the right entry.
        const TPotCategory* category = fDPKS->Categoryes().getPotCategory(ComboArray[ciKategorija]->currentIndex() - 1);
        return category && i < category->SubCategoryList().Count() ? category->SubCategoryList().getBasicGroup(i)->Id() : -1;
    }
    }
    return -1;
}

// Returns a reference so that callers can both read and store the id. The default case serves the
// sub-category.
std::int32_t& TGeneralFilterEditorForm::SetupId(TComboIndex which)
{
    switch (which) {
    case ciDobavljac: return fSetup.Dobavljac;
    case ciProizvodjac: return fSetup.Proizvodjac;
    case ciKategorija: return fSetup.Kategorija;
    default: return fSetup.PodKategorija;
    }
}

std::int32_t& TGeneralFilterEditorForm::CriteriaId(TComboIndex which)
{
    TFilterInfo& criteria = FilterableObjects_->FilterInfo();
    switch (which) {
    case ciDobavljac: return criteria.Dobavljac;
    case ciProizvodjac: return criteria.Proizvodjac;
    case ciKategorija: return criteria.Kategorija;
    default: return criteria.PodKategorija;
    }
}

// The id goes into both copies: the criteria for filtering now, and fSetup so that a later
// SetDPKS, which applies fSetup again, keeps the choice. The sub-category list is refilled before
// filtering because that can reset its criterion.
void TGeneralFilterEditorForm::ComboChosen(TComboIndex which, int index)
{
    const std::int32_t id = ChosenId(which, index);
    SetupId(which) = id;
    CriteriaId(which) = id;
    if (which == ciKategorija)
        FillSubCategoryCombo();
    ApplyFilter();
}

// Tag 0 lets all three kinds through, 1 only sets, 2 only accessories; tag 2 thus gives false,
// true, false. fSetup is not changed, so the next DoSetFilter puts its own flags back.
void TGeneralFilterEditorForm::KindChosen(int tag)
{
    TFilterInfo& criteria = FilterableObjects_->FilterInfo();
    criteria.UseSet = tag == 0 || tag == 1;
    criteria.UseAccessories = tag == 0 || tag == 2;
    criteria.UseRest = tag == 0;
    ApplyFilter();
}

// The tree must be rebuilt right after each filter run: rows are matched to FilteredList by
// position, and old rows would point to other objects.
void TGeneralFilterEditorForm::ApplyFilter()
{
    FilterableObjects_->DoFilter(FilterableObjects_->FilterInfo());
    RefreshFilteredList();
}

void TGeneralFilterEditorForm::RefreshFilteredList()
{
    VST->setUpdatesEnabled(false);
    // This also drops the current row, so GetCurrentSelected gives null until a row becomes
    // current again.
    VST->clear();
    static_cast<TRowHeightDelegate*>(RowHeights)->RowHeight =
        !VST->isColumnHidden(1) || !VST->isColumnHidden(5) ? kTallRow : kShortRow;
    // The label lines pair with the value lines of the next column purely by position, so both
    // texts must keep the same order and number of lines.
    const QString codeLabels = Translated("Šifra:") + "\n " + Translated("Šifra proizvođača:") + "\n " +
                               Translated("Šifra dobavljača:");
    const QString groupLabels = Translated("Dobavljač:") + "\n " + Translated("Proizvođač:") + "\n " +
                                Translated("Kategorija:") + "\n " + Translated("Pod kategorija:");
    QFont bold = VST->font();
    bold.setBold(true);
    // Adds a row for each object, even one without data. Skipping or sorting rows here would break
    // the lookup by position in GetIndexedObject.
    for (TFileWorker* object : FilterableObjects_->FilteredList()) {
        const TProviderData data = DataOf(object);
        auto* row = new QTreeWidgetItem(VST);
        row->setText(0, QString::fromStdString(data.Naziv));
        row->setFont(0, bold);
        row->setText(1, codeLabels);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignTop);
        row->setText(2, QString::fromStdString(data.col2));
        row->setText(3, groupLabels);
        row->setTextAlignment(3, Qt::AlignRight | Qt::AlignTop);
        std::string groups;
        if (fDPKS) {
            groups = fDPKS->Dobavljaci().GetNameFromId(data.Dob) + "\n " + fDPKS->Proizvodjaci().GetNameFromId(data.Proiz) +
                     "\n ";
            if (const TPotCategory* category = fDPKS->Categoryes().CategoryOfId(data.Cat))
                groups += category->Name() + "\n " + category->SubCategoryList().GetNameFromId(data.SubCat);
            else
                groups += " \n ";
        }
        row->setText(4, QString::fromStdString(groups));
        if (data.Image) {
            const QImage picture = ToQImage(*data.Image);
            // Scaling without an aspect mode stretches the picture to a square: 200 by 100 becomes
            // 64 by 64.
            if (!picture.isNull())
                row->setIcon(5, QPixmap::fromImage(picture.scaled(kTallRow, kTallRow)));
        }
    }
    // Done after all rows exist, as the widths come from their contents. Column 0 is left out
    // because it stretches.
    for (int c = 1; c < kColumns; ++c)
        if (!VST->isColumnHidden(c))
            VST->resizeColumnToContents(c);
    VST->setUpdatesEnabled(true);
}

// Listeners are also told when no row is current; they then receive null.
void TGeneralFilterEditorForm::FocusChanged()
{
    QTreeWidgetItem* current = VST->currentItem();
    btnVelikaSlika->setEnabled(current != nullptr);
    if (OnSelect)
        OnSelect(GetCurrentSelected());
}

void TGeneralFilterEditorForm::ShowLargePicture()
{
    const TProviderData data = DataOf(GetCurrentSelected());
    if (!data.Image || !PicturePreview())
        return;
    const QImage picture = ToQImage(*data.Image);
    if (!picture.isNull())
        PicturePreview()(picture);
}

// vpAll shows both panels. vpTop governs only the radio buttons, not the whole top panel, so
// vpBottom alone leaves the lists and the search text visible.
void TGeneralFilterEditorForm::SetVisiblePanels(TVPPanels vpVisible)
{
    RadioPanel->setVisible(vpVisible & (VPPanel(vpAll) | VPPanel(vpTop)));
    BottomPanel->setVisible(vpVisible & (VPPanel(vpAll) | VPPanel(vpBottom)));
}

// Runs the window modally. The answer is null when the user cancels or accepts without a current
// row.
TFileWorker* TGeneralFilterEditorForm::GetSelected(TVPPanels vpVisible)
{
    SetVisiblePanels(vpVisible);
    // A window freed on close could go while its modal loop still runs: it is freed
    // only after the answer is read.
    const bool freeOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    TFileWorker* chosen = exec() == QDialog::Accepted ? GetCurrentSelected() : nullptr;
    // The window is freed once control is back in the event loop, so callers must not keep using
    // it after this returns.
    if (freeOnClose)
        deleteLater();
    return chosen;
}

// Works only while all rows are top-level items in the order of FilteredList.
TFileWorker* TGeneralFilterEditorForm::GetCurrentSelected() const
{
    QTreeWidgetItem* current = VST->currentItem();
    return current ? GetIndexedObject(VST->indexOfTopLevelItem(current)) : nullptr;
}

TFileWorker* TGeneralFilterEditorForm::GetIndexedObject(int aindex) const
{
    const auto& filtered = FilterableObjects_->FilteredList();
    return aindex >= 0 && aindex < int(filtered.size()) ? filtered[size_t(aindex)] : nullptr;
}

// Makes the first row current that has a text exactly equal to the value; without a match the
// current row stays. Setting the row runs FocusChanged, so OnSelect is told as if the user had
// clicked.
void TGeneralFilterEditorForm::DoSelect(const std::string& aValue)
{
    const auto& filtered = FilterableObjects_->FilteredList();
    for (int i = 0; i < int(filtered.size()) && i < VST->topLevelItemCount(); ++i) {
        auto* provider = dynamic_cast<IDataProvider*>(filtered[size_t(i)]);
        if (!provider)
            continue;
        TProviderData data;
        provider->ProvideParamData(0, data);
        for (const std::string* text : {&data.Naziv, &data.Col1, &data.col2, &data.col3, &data.col4}) {
            if (*text == aValue) {
                QTreeWidgetItem* row = VST->topLevelItem(i);
                VST->scrollToItem(row);
                VST->setCurrentItem(row);
                return;
            }
        }
    }
}

// Call this before the lists are filled, since the locking of fixed groups is decided in
// ShowFilterCombos.
void TGeneralFilterEditorForm::setScriptViewMode()
{
    fscriptMode = true;
    btnVise->hide();
    // One list per row, labels right-aligned before them, in the order of ComboArray.
    QGridLayout* grid = ComboGrid;
    // The sub-category, for example, moves from row 1, columns 2 and 3, to row 3, columns 0 and 1.
    for (int i = 0; i < 4; ++i) {
        grid->removeWidget(LabelArray[size_t(i)]);
        grid->removeWidget(ComboArray[size_t(i)]);
        LabelArray[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(LabelArray[size_t(i)], i, 0);
        grid->addWidget(ComboArray[size_t(i)], i, 1);
    }
    grid->setVerticalSpacing(3);
    // Only the displayed position changes: the picture appears first but is still column 5 for the
    // rest of the code.
    VST->header()->moveSection(VST->header()->visualIndex(5), 0);
    resize(450, height());
}

// Script mode is set first so that the ids in aFilter lock their lists. DoSetFilter comes before
// SetDPKS, which then fills the lists from the stored setup and filters. The form has no parent
// and is freed by GetSelected, because its constructor sets WA_DeleteOnClose. The result is null
// when nothing was chosen.
TFileWorker* GetPotrosniFiltered(const TFilterSetup& aFilter)
{
    auto* form = new TGeneralFilterEditorForm;
    form->AddIterableList(&PotrosniData().Lista(Komadni));
    form->SetVisiblePanels(VPPanel(vpBottom));
    form->setScriptViewMode();
    form->DoSetFilter(aFilter);
    form->SetDPKS(&PotrosniData().DPKS());
    // Set before the window is shown, because changing window flags hides a visible window.
    form->setWindowFlag(Qt::WindowStaysOnTopHint);
    return form->GetSelected(VPPanel(vpBottom));
}

} // namespace kastro
