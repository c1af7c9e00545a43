/*
 * Shows the boards of one element as thumbnails, with a large picture and a property table for the
 * selected one, as the machine chosen in the combo box would have them. fcreator keeps the boards
 * and their pictures; a board's index is the common key to its picture, its thumbnail and the
 * number stored in its list item. Selecting an item sets selectedIndex_, from which the picture,
 * the properties and the rotate actions are filled. Project changes, bus messages and freed boards
 * lead back to Refresh or BoardsFreed, which must reset that index because the list is rebuilt
 * with its signals blocked.
 */
#include "cnc/ui/cncpreview.h"

#include "cnc/cncclasslist.h"
#include "cnc/ui/metafileplayer.h"
#include "foundation/messagebus.h"
#include "foundation/numformat.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"
#include "foundation/translator.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/element.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {
namespace {

// The one open window. The pointer turns null by itself when the window is deleted, so the next
// ShowCncPreview makes a new one.
QPointer<TCnCPreview> OpenPreview;

// Untranslated row captions. Their order must match the cases of PropertyValue, which finds its
// value by row number.
const char* const PropertyTexts[6] = {"Naziv", "Visina", "Širina", "Debljina", "Program", "Program1"};

QAction* NewAction(QWidget* owner, const char* name, const QString& caption, int tag = 0)
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(name);
    // A tag of 0 leaves the action without data. The size actions carry their pixel size here,
    // which their handler passes to SetImageSize.
    if (tag)
        action->setData(tag);
    owner->addAction(action);
    return action;
}

} // namespace

TCnCPreview::TCnCPreview(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("CnCPreview");
    resize(900, 600);
    ImageList1 = new TThumbnailList(this);
    ImageList1->setObjectName("ImageList1");

    acRefresh = NewAction(this, "acRefresh", QString::fromStdString(TranslateText("Osvježi")));
    acImageSize96 = NewAction(this, "acImageSize96", "96", 96);
    acImageSize128 = NewAction(this, "acImageSize128", "128", 128);
    acImageSize256 = NewAction(this, "acImageSize256", "256", 256);
    acRotate = NewAction(this, "acRotate", "90°");
    acRotate180 = NewAction(this, "acRotate180", "180°");
    auto* group = new QActionGroup(this);
    // At most one turn is checked, and the checked one can be switched off again, which stands for
    // a board that is not turned.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {acRotate, acRotate180}) {
        a->setCheckable(true);
        group->addAction(a);
    }

    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName("ToolBar1");
    toolBar->addAction(acRefresh);
    toolBar->addSeparator();
    for (QAction* a : {acImageSize96, acImageSize128, acImageSize256})
        toolBar->addAction(a);
    toolBar->addSeparator();
    toolBar->addAction(acRotate);
    toolBar->addAction(acRotate180);
    ComboBox1 = new QComboBox(toolBar);
    ComboBox1->setObjectName("ComboBox1");
    toolBar->addWidget(ComboBox1);

    ListView1 = new QListWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setUniformItemSizes(true);
    ListView1->setTextElideMode(Qt::ElideRight);
    LayOutThumbnails();

    VTS = new QTreeWidget(this);
    VTS->setObjectName("VTS");
    VTS->setColumnCount(2);
    VTS->header()->hide();
    VTS->setRootIsDecorated(false);

    Panel4 = new QWidget(this);
    Panel4->setObjectName("Panel4");
    Image1 = new QLabel(Panel4);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    auto* panelLayout = new QVBoxLayout(Panel4);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(Image1);
    // The label ignores the size of its pixmap. Otherwise a large picture would keep the panel
    // from shrinking, although the picture is drawn to fit the panel.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Panel4->installEventFilter(this);

    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(Panel4);
    right->addWidget(VTS);
    right->setStretchFactor(0, 3);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(ListView1);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    btnClose = new QPushButton(QString::fromStdString(TranslateText("Zatvori")), this);
    btnClose->setObjectName("btnClose");
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // Freed boards are dropped at once; the new ones are listed once the project has
    // finished changing.
    refreshLater_ = new QTimer(this);
    refreshLater_->setSingleShot(true);
    // A zero interval fires once control is back in the event loop. Starting a pending timer again
    // only restarts it, so a burst of notifications ends in one Refresh.
    refreshLater_->setInterval(0);
    connect(refreshLater_, &QTimer::timeout, this, [this] { Refresh(); });
    // The callback holds this window's pointer, so the destructor has to clear it.
    fcreator.OnFreed = [this] { BoardsFreed(); };
    ProgramObserver().RegisterObserver(this);

    // Opening: translated property names, the machine choice, no selection.
    for (const char* text : PropertyTexts)
        propertyNames_ << QString::fromStdString(TranslateText(text));
    for (int row = 0; row < 6; ++row)
        new QTreeWidgetItem(VTS, {propertyNames_[row], QString()});
    StringList machines;
    GetCncClassList().FillStringList(&machines);
    for (int k = 0; k < machines.Count(); ++k)
        ComboBox1->addItem(QString::fromStdString(machines[k]));
    // The machine is chosen before the signal below is connected, so opening the window neither
    // writes the setting back nor draws pictures for an element that is not set yet.
    ComboBox1->setCurrentIndex(WConfig ? WConfig->PreviewCncMachineIndex : 0);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (WConfig)
            WConfig->PreviewCncMachineIndex = index;
        // Another machine changes the pictures but not the boards, so the list and its selection
        // stay.
        BuildThumbnails();
        ShowSelected();
    });
    connect(ListView1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // No current item gives -1, the value for no selection throughout this class.
        selectedIndex_ = item ? item->data(Qt::UserRole).toInt() : -1;
        ShowSelected();
        FillProperties();
        UpdateActions();
    });
    connect(acRefresh, &QAction::triggered, this, [this] { Refresh(); });
    for (QAction* a : {acImageSize96, acImageSize128, acImageSize256})
        connect(a, &QAction::triggered, this, [this, a] { SetImageSize(a->data().toInt()); });
    connect(acRotate, &QAction::triggered, this, [this] { Rotate(false); });
    connect(acRotate180, &QAction::triggered, this, [this] { Rotate(true); });

    receiver_ = std::make_unique<TBusReceiver>([this](const TBusMessage& m) {
        if (m.Msg == RefreshMessage) {
            Refresh();
        } else if (m.Msg == SelectBoardMessage) {
            // The message carries a board's address, which is only compared with the listed
            // boards. An address that is not among them selects nothing.
            const auto& boards = fcreator.Boards();
            for (std::size_t k = 0; k < boards.size(); ++k)
                if (reinterpret_cast<std::intptr_t>(boards[k]) == m.LParam)
                    SelectIndex(int(k));
        }
    });
    UpdateActions();
}

TCnCPreview::~TCnCPreview()
{
    ProgramObserver().UnRegisterObserver(this);
    // The callback and the observer entry would outlive the window and call into a destroyed
    // object.
    fcreator.OnFreed = nullptr;
    if (OpenPreview == this)
        OpenPreview = nullptr;
}

unsigned TCnCPreview::Wnd() const
{
    return receiver_->Wnd();
}

void TCnCPreview::ObservbleNotify(const void*, TobserverData&, Toperatoins aOperation)
{
    // An element editor closing says nothing more; selections are no change.
    if (aOperation == 0 && Element())
        refreshLater_->start();
}

void TCnCPreview::BoardsFreed()
{
    // The boards are going away, so the index, the thumbnails and the list items are dropped
    // before FillProperties and UpdateActions run; with -1 they find no board and show blanks.
    selectedIndex_ = -1;
    ImageList1->Images.clear();
    {
        const QSignalBlocker block(ListView1);
        ListView1->clear();
    }
    Image1->clear();
    FillProperties();
    UpdateActions();
    // With an element still shown its new boards are listed later by the timer. Without one the
    // window closes, but queued, so that this callback returns first.
    if (Element())
        refreshLater_->start();
    else
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

Tdaska* TCnCPreview::SelectedBoard() const
{
    // A negative index or one past the end gives null, so callers need a single test.
    const auto& boards = fcreator.Boards();
    return selectedIndex_ >= 0 && std::size_t(selectedIndex_) < boards.size() ? boards[std::size_t(selectedIndex_)]
                                                                              : nullptr;
}

void TCnCPreview::LayOutThumbnails()
{
    const QSize icon(ImageList1->Width, ImageList1->Height);
    const int line = ListView1->fontMetrics().lineSpacing();
    ListView1->setIconSize(icon);
    // Two caption lines (name and programs) under the icon, a margin all round.
    ListView1->setGridSize(QSize(icon.width() + 24, icon.height() + 2 * line + 16));
}

void TCnCPreview::SetElement(TElement* value)
{
    fcreator.SetElement(value);
    selectedIndex_ = -1;
    Image1->clear();
    setWindowTitle(value ? QString::fromStdString(value->Naziv()) : QString());
    // The thumbnails come before the list, because BuildBoardList takes its icons from them. Items
    // of the previous element may briefly get new icons here, but they are cleared right after.
    BuildThumbnails();
    BuildBoardList();
    FillProperties();
    UpdateActions();
}

QPixmap TCnCPreview::Thumbnail(const TMetafile* picture) const
{
    const QSize size(ImageList1->Width, ImageList1->Height);
    // A board without a picture still gets a white thumbnail, which keeps the thumbnail indexes in
    // step with the boards.
    if (!picture) {
        QPixmap blank(size);
        blank.fill(Qt::white);
        return blank;
    }
    return QPixmap::fromImage(MetafileImage(*picture, size));
}

void TCnCPreview::BuildThumbnails()
{
    ImageList1->Images.clear();
    fcreator.MakeImages(ComboBox1->currentIndex(), ImageList1->Height);
    for (const auto& picture : fcreator.Images())
        ImageList1->Images.push_back(Thumbnail(picture.get()));
    LayOutThumbnails();
    // Items already listed get their new icons here, so a change of machine or size needs no new
    // list. An index beyond the thumbnails gets an empty icon.
    for (int k = 0; k < ListView1->count(); ++k) {
        QListWidgetItem* item = ListView1->item(k);
        const int index = item->data(Qt::UserRole).toInt();
        item->setIcon(index < int(ImageList1->Images.size()) ? QIcon(ImageList1->Images[std::size_t(index)])
                                                             : QIcon());
    }
}

void TCnCPreview::BuildBoardList()
{
    // Clearing the list would otherwise report a changed current item and run the selection
    // handler in the middle of the rebuild. Callers therefore reset selectedIndex_ themselves.
    const QSignalBlocker block(ListView1);
    ListView1->clear();
    const auto& boards = fcreator.Boards();
    for (std::size_t k = 0; k < boards.size(); ++k) {
        Tdaska& board = *boards[k];
        // The second line holds the program names: "Door" with programs "A1" and "A2" reads "Door"
        // above "A1/A2", and without a second program just "A1".
        std::string caption = board.Naziv() + "\n" + BProgram(board, 0);
        if (const std::string second = BProgram(board, 1); !second.empty())
            caption += "/" + second;
        auto* item = new QListWidgetItem(QString::fromStdString(caption), ListView1);
        item->setData(Qt::UserRole, int(k));
        if (k < ImageList1->Images.size())
            item->setIcon(QIcon(ImageList1->Images[k]));
    }
}

void TCnCPreview::ShowSelected()
{
    Image1->clear();
    if (selectedIndex_ < 0)
        return;
    // The picture is a square on the panel's shorter side less 10 pixels: a panel of 400 by 300
    // gives 290. Below 10 nothing is drawn, which also covers a panel too small to give a positive
    // size.
    const int size = std::min(Panel4->width(), Panel4->height()) - 10;
    if (size < 10)
        return;
    const std::unique_ptr<TMetafile> picture =
        fcreator.MakeSingleImage(ComboBox1->currentIndex(), size, selectedIndex_);
    if (picture)
        Image1->setPixmap(QPixmap::fromImage(MetafileImage(*picture, QSize(size, size))));
}

void TCnCPreview::SelectIndex(int index)
{
    // Making the row current fires the selection handler, which sets selectedIndex_ and draws the
    // board. Without a matching item the selection stays as it was.
    for (int k = 0; k < ListView1->count(); ++k)
        if (ListView1->item(k)->data(Qt::UserRole).toInt() == index)
            ListView1->setCurrentRow(k);
}

void TCnCPreview::Refresh()
{
    // The selection is remembered by position, not by board, since the boards may be replaced.
    // With 3 boards left, a previous index of 2 is selected again and 3 is not.
    const int previous = selectedIndex_;
    fcreator.Refresh();
    // The large picture goes with the selection; reselecting draws it again.
    selectedIndex_ = -1;
    Image1->clear();
    BuildThumbnails();
    BuildBoardList();
    if (previous >= 0 && previous < int(fcreator.Boards().size()))
        SelectIndex(previous);
    // Needed when nothing was selected again; the old board's values and rotate marks would
    // otherwise remain.
    FillProperties();
    UpdateActions();
}

void TCnCPreview::SetImageSize(int size)
{
    ImageList1->Images.clear();
    // The size is set before the rebuild, because the pictures, the thumbnails and the grid cells
    // are all measured from it.
    ImageList1->Width = ImageList1->Height = size;
    BuildThumbnails();
}

void TCnCPreview::Rotate(bool by180)
{
    Tdaska* board = SelectedBoard();
    if (!board)
        return;
    TCncSetupDaske& setup = board->CncSetupDaske();
    // Each turn toggles its own flag and clears the other, so the two are not set together from
    // here: 90 then 180 leaves 180, and 180 once more leaves neither. The flags belong to the
    // board's set-up, which OrientOnTable reads when a program is written.
    if (by180) {
        setup.Rotirana180 = !setup.Rotirana180;
        setup.Rotirana = false;
    } else {
        setup.Rotirana = !setup.Rotirana;
        setup.Rotirana180 = false;
    }
    // Only the turned board is drawn again. Its picture is replaced inside fcreator and its
    // thumbnail at the same index, so both keep matching the list.
    auto& images = fcreator.Images();
    if (std::size_t(selectedIndex_) < images.size()) {
        images[std::size_t(selectedIndex_)] =
            fcreator.MakeSingleImage(ComboBox1->currentIndex(), ImageList1->Height, selectedIndex_);
        ImageList1->Images[std::size_t(selectedIndex_)] = Thumbnail(images[std::size_t(selectedIndex_)].get());
        if (QListWidgetItem* item = ListView1->currentItem())
            item->setIcon(QIcon(ImageList1->Images[std::size_t(selectedIndex_)]));
    }
    ShowSelected();
    UpdateActions();
}

void TCnCPreview::UpdateActions()
{
    const bool element = Element() != nullptr;
    for (QAction* a : {acRefresh, acImageSize96, acImageSize128, acImageSize256})
        a->setEnabled(element);
    Tdaska* board = element ? SelectedBoard() : nullptr;
    acRotate->setEnabled(board);
    acRotate180->setEnabled(board);
    // The set-up is read only when the board has one; a board without it shows both turns
    // unchecked.
    const TCncSetupDaske* setup = board && board->HasCncSetupDaske() ? &board->CncSetupDaske() : nullptr;
    // Setting the check mark does not emit triggered, so showing the board's state here does not
    // call Rotate again.
    acRotate->setChecked(setup && setup->Rotirana);
    acRotate180->setChecked(setup && setup->Rotirana180);
}

QString TCnCPreview::PropertyName(int row) const
{
    return row >= 0 && row < propertyNames_.size() ? propertyNames_[row] : QString();
}

QString TCnCPreview::PropertyValue(int row) const
{
    // Without a selected board the values come back empty, which is how FillProperties blanks the
    // column.
    Tdaska* selected = SelectedBoard();
    if (!selected)
        return {};
    Tdaska& board = *selected;
    switch (row) {
    case 0: return QString::fromStdString(board.Naziv());
    case 1: return QString::fromStdString(FloatGeneral(board.Visina(), 6));
    case 2: return QString::fromStdString(FloatGeneral(board.Sirina(), 6));
    case 3: return QString::fromStdString(FloatGeneral(board.GetDebljina(), 6));
    case 4: return QString::fromStdString(BProgram(board, 0));
    case 5: return QString::fromStdString(BProgram(board, 1));
    default: return {};
    }
}

void TCnCPreview::FillProperties()
{
    for (int row = 0; row < VTS->topLevelItemCount(); ++row)
        VTS->topLevelItem(row)->setText(1, PropertyValue(row));
}

bool TCnCPreview::eventFilter(QObject* watched, QEvent* event)
{
    // The large picture is made for one panel size, so it is drawn anew on a resize. The event is
    // only observed and goes on to the normal handling.
    if (watched == Panel4 && event->type() == QEvent::Resize)
        ShowSelected();
    return QWidget::eventFilter(watched, event);
}

TCnCPreview* CncPreview()
{
    return OpenPreview;
}

TCnCPreview* ShowCncPreview(TElement* element, QWidget* parent)
{
    // An open window is reused and just switched to the new element; parent counts only when the
    // window is made. Deletion on close frees it and empties OpenPreview.
    if (!OpenPreview) {
        OpenPreview = new TCnCPreview(parent);
        OpenPreview->setAttribute(Qt::WA_DeleteOnClose);
    }
    OpenPreview->SetElement(element);
    OpenPreview->show();
    OpenPreview->raise();
    return OpenPreview;
}

} // namespace kastro
