/*
 * Edits the default dynamic joints, one frame for each maker of the board role selected in the
 * list. Frames write straight into the makers that PocetniSpojevi() holds, so an edit takes effect
 * at once and there is nothing to confirm or cancel. Selecting a role, opening a file or deleting
 * a maker rebuilds the frames through RefreshSBox, because each frame keeps a plain pointer to its
 * maker. The form's destructor writes the whole set to the default file.
 */
#include "joints/ui/dinamickispojeviform.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"
#include "joints/makrospoj.h"
#include "joints/makrospojstartup.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

namespace kastro {
namespace {

constexpr const char* MacroFilter = "Kastro makro (*.KMK)";
constexpr const char* KdsFilter = "Kastro dinamicki spojevi (*.KDS)";

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// The folder has to end with its separator, since the rest is taken as it stands: "C:/K/Makro/"
// and "C:/K/Makro/a/b.KMK" give "a/b.KMK". The comparison is by exact characters, and the folder
// alone gives no name.
std::optional<std::string> MacroNameInFolder(const std::string& folder, const std::string& chosen)
{
    if (chosen.size() <= folder.size() || !chosen.starts_with(folder))
        return std::nullopt;
    return chosen.substr(folder.size());
}

// ---------------------------------------------------------------- TDinamickiSpojFrame

TDinamickiSpojFrame::TDinamickiSpojFrame(QWidget* parent)
    : QFrame(parent),
      btnObrisi(new QPushButton("X", this)),
      btnPrviMakro(new QPushButton("...", this)),
      btnDrugiMakro(new QPushButton("...", this)),
      lblPrviMakro(new QLabel(this)),
      lblDrugiMakro(new QLabel(this)),
      cbStrana(new QComboBox(this)),
      cbDaska(new QComboBox(this)),
      cbTipSpoja(new QComboBox(this)),
      edOffset(new TIntegerEdit(this))
{
    setObjectName("TDinamickiSpojFrame");
    setFixedSize(604, 61);
    setFrameShape(QFrame::StyledPanel);
    btnObrisi->setObjectName("btnObrisi");
    btnPrviMakro->setObjectName("btnPrviMakro");
    btnDrugiMakro->setObjectName("btnDrugiMakro");
    lblPrviMakro->setObjectName("lblPrviMakro");
    lblDrugiMakro->setObjectName("lblDrugiMakro");
    cbStrana->setObjectName("cbStrana");
    cbDaska->setObjectName("cbDaska");
    cbTipSpoja->setObjectName("cbTipSpoja");
    edOffset->setObjectName("edOffset");
    btnObrisi->setFixedWidth(24);
    for (QPushButton* b : {btnPrviMakro, btnDrugiMakro})
        b->setFixedWidth(28);
    // The role is only displayed here; it is fixed by the maker the frame was given.
    cbDaska->setEnabled(false);
    // The two joint kinds: boards butting against the side, or running under it.
    cbTipSpoja->addItem(style()->standardIcon(QStyle::SP_ArrowRight), "0");
    // The position in this box is the value stored in TipSpoja, so the order of the two items must
    // not change.
    cbTipSpoja->addItem(style()->standardIcon(QStyle::SP_ArrowDown), "1");
    edOffset->SetMin(-1000);
    edOffset->SetMax(100000);
    edOffset->SetValue(2);
    edOffset->setFixedWidth(60);
    for (QLabel* l : {lblPrviMakro, lblDrugiMakro})
        l->setMinimumWidth(120);

    auto* row1 = new QHBoxLayout;
    row1->addWidget(btnObrisi);
    row1->addWidget(cbDaska);
    row1->addWidget(cbStrana);
    row1->addWidget(cbTipSpoja);
    row1->addWidget(edOffset);
    row1->addStretch();
    auto* row2 = new QHBoxLayout;
    row2->addWidget(btnPrviMakro);
    row2->addWidget(lblPrviMakro, 1);
    row2->addWidget(btnDrugiMakro);
    row2->addWidget(lblDrugiMakro, 1);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    rows->addLayout(row1);
    rows->addLayout(row2);

    // Kept as a replaceable function, so the choice of a file can be supplied without opening a
    // dialog.
    ChooseMacroFile = [this](const std::string& folder) {
        return QFileDialog::getOpenFileName(this, {}, Text(folder), MacroFilter).toStdString();
    };
    // The activated signal comes only from the user's choice, so filling the boxes in SetData and
    // Refresh does not write back into the maker.
    connect(cbStrana, &QComboBox::activated, this, [this] { SideChosen(); });
    connect(cbTipSpoja, &QComboBox::activated, this, [this](int index) {
        if (fMaker)
            fMaker->TipSpoja = index;
    });
    // Unlike activated, textChanged also fires when Refresh sets the value, hence the comparison
    // before writing.
    connect(edOffset, &QLineEdit::textChanged, this, [this] {
        if (fMaker && fMaker->Offset != edOffset->Value())
            fMaker->Offset = edOffset->Value();
    });
    connect(btnPrviMakro, &QPushButton::clicked, this, [this] { ChooseMacro(true); });
    connect(btnDrugiMakro, &QPushButton::clicked, this, [this] { ChooseMacro(false); });
    connect(btnObrisi, &QPushButton::clicked, this, [this] { DeleteMaker(); });
}

void TDinamickiSpojFrame::SetData(int role, tMakroSpojCustom* maker, TdeleteNotify notify)
{
    fMacroFolder = ProgramFolder + "Makro/";
    fNotify = std::move(notify);
    // No maker is attached while the controls are refilled, so none of their signals can change
    // the old or the new one.
    fMaker = nullptr;
    cbTipSpoja->setCurrentIndex(0);
    cbStrana->clear();
    // Only the sides the table allows for this role are offered. The side number travels as item
    // data because skipped sides shift the positions: with sides 0 and 2 allowed, position 1
    // stands for side 2.
    if (role >= 0 && role < kDinaRoleCount)
        for (int side = 0; side < kDinaSideCount; ++side)
            if (DinaSideTable()[std::size_t(role)][std::size_t(side)])
                cbStrana->addItem(DinaSideNames[std::size_t(side)], side);
    // Filling an empty box selects its first item, so the selection is taken back; a frame without
    // a maker then shows no side.
    cbStrana->setCurrentIndex(-1);
    cbDaska->clear();
    for (const char* name : DinaRoleNames)
        cbDaska->addItem(name);
    cbDaska->setCurrentIndex(role >= 0 && role < kDinaRoleCount ? role : -1);
    fMaker = maker;
    TranslateForm(this, "DINAFR");
    Refresh();
}

void TDinamickiSpojFrame::Refresh()
{
    cbStrana->setEnabled(fMaker != nullptr);
    if (fMaker) {
        const int role = fMaker->Prvadaska;
        cbDaska->setCurrentIndex(role >= 0 && role < kDinaRoleCount ? role : -1);
        // findData answers -1 for a side that is not offered, which leaves the box without a
        // selection and the macro buttons disabled.
        cbStrana->setCurrentIndex(cbStrana->findData(fMaker->drugadaska));
        // Only roles 0 and 1 show the joint kind; for the others the box is hidden but still
        // follows the maker's value.
        cbTipSpoja->setVisible(role == 0 || role == 1);
        cbTipSpoja->setCurrentIndex(fMaker->TipSpoja == 1 ? 1 : 0);
        lblPrviMakro->setText(Text(fMaker->PrviMakro));
        lblDrugiMakro->setText(Text(fMaker->DrugiMakro));
        edOffset->SetValue(fMaker->Offset);
    }
    UpdateEnabling();
}

void TDinamickiSpojFrame::UpdateEnabling()
{
    const bool chosen = cbStrana->currentIndex() >= 0;
    // A solo joint has no second board, so the second macro, the joint kind and the offset can be
    // set only for a real side.
    const bool paired = chosen && cbStrana->currentData().toInt() != kDinaSolo;
    btnPrviMakro->setEnabled(chosen);
    btnDrugiMakro->setEnabled(paired);
    cbTipSpoja->setEnabled(paired);
    edOffset->setEnabled(paired);
}

void TDinamickiSpojFrame::SideChosen()
{
    // The side number is read from the item data, not from the position in the box.
    if (fMaker && cbStrana->currentIndex() >= 0)
        fMaker->drugadaska = cbStrana->currentData().toInt();
    UpdateEnabling();
}

void TDinamickiSpojFrame::ChooseMacro(bool first)
{
    if (!fMaker || !ChooseMacroFile)
        return;
    const std::string chosen = ChooseMacroFile(fMacroFolder);
    if (chosen.empty())
        return;
    // The maker stores the name relative to the macro folder, so a file from elsewhere is turned
    // down with a message and the old macro stays.
    const std::optional<std::string> name = MacroNameInFolder(fMacroFolder, chosen);
    if (!name) {
        ShowMessage("Makro mora biti u mapi " + fMacroFolder);
        return;
    }
    (first ? fMaker->PrviMakro : fMaker->DrugiMakro) = *name;
    (first ? lblPrviMakro : lblDrugiMakro)->setText(Text(*name));
}

void TDinamickiSpojFrame::DeleteMaker()
{
    if (fMaker) {
        // Read before Delete(), after which the maker must not be used.
        const int role = fMaker->Prvadaska;
        // The frame lets go of its maker before deleting it, so Refresh and later signals find
        // none.
        tMakroSpojCustom* maker = std::exchange(fMaker, nullptr);
        maker->Delete();
        Refresh();
        // Passing the frame itself lets RefreshSBox spare it while its own method is still
        // running.
        if (fNotify)
            fNotify(this, role);
    }
    close();
    // Deletion waits for the event loop, because this runs inside the click signal of the frame's
    // own button.
    deleteLater();
}

// ---------------------------------------------------------------- TDinamickiSpojeviEditForm

TDinamickiSpojeviEditForm::TDinamickiSpojeviEditForm(QWidget* parent)
    : QDialog(parent),
      lbDaske(new QListWidget(this)),
      ScrollBox1(new QScrollArea(this)),
      framesLayout(nullptr),
      btnDodaj(new QPushButton("Dodaj", this)),
      actOtvori(new QAction("Otvori", this)),
      actSpremi(new QAction("Spremi", this))
{
    setObjectName("TDinamickiSpojeviEditForm");
    setWindowTitle("Dinamicki spojevi");
    setMinimumWidth(800);
    resize(840, 480);
    lbDaske->setObjectName("lbDaske");
    ScrollBox1->setObjectName("ScrollBox1");
    btnDodaj->setObjectName("btnDodaj");
    actOtvori->setObjectName("actOtvori");
    actSpremi->setObjectName("actSpremi");
    // Rows are added in role order, so a row number can be used directly as a role.
    for (const char* name : DinaRoleNames)
        lbDaske->addItem(name);
    lbDaske->setFixedWidth(180);
    lbDaske->setDragEnabled(true);
    lbDaske->setDragDropMode(QAbstractItemView::DragOnly);

    auto* frames = new QWidget;
    framesLayout = new QVBoxLayout(frames);
    framesLayout->setContentsMargins(0, 0, 0, 0);
    framesLayout->setSpacing(0);
    // The stretch stays the last layout item and pushes the frames to the top; AddFrame relies on
    // it being there.
    framesLayout->addStretch();
    ScrollBox1->setWidget(frames);
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setAcceptDrops(true);
    ScrollBox1->viewport()->setAcceptDrops(true);
    // Drag and drop events of a scroll area arrive at its viewport, so they are caught there by
    // eventFilter.
    ScrollBox1->viewport()->installEventFilter(this);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName("ToolBar1");
    toolbar->addAction(actOtvori);
    toolbar->addAction(actSpremi);
    auto* right = new QVBoxLayout;
    right->addWidget(btnDodaj, 0, Qt::AlignLeft);
    right->addWidget(ScrollBox1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(lbDaske);
    body->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(toolbar);
    all->addLayout(body, 1);

    ChooseKdsFile = [this](bool save) {
        const QString folder = Text(SystemFolder);
        return (save ? QFileDialog::getSaveFileName(this, {}, folder, KdsFilter)
                     : QFileDialog::getOpenFileName(this, {}, folder, KdsFilter))
            .toStdString();
    };
    connect(lbDaske, &QListWidget::currentRowChanged, this, [this](int row) { RefreshSBox(nullptr, row); });
    connect(btnDodaj, &QPushButton::clicked, this, [this] { AddMaker(); });
    connect(actOtvori, &QAction::triggered, this, [this] { Open(); });
    connect(actSpremi, &QAction::triggered, this, [this] { Save(); });

    TranslateForm(this, "DINASP");
    // Comes after the connections so that selecting the first row also builds its frames.
    lbDaske->setCurrentRow(0);
}

TDinamickiSpojeviEditForm::~TDinamickiSpojeviEditForm()
{
    // Runs however the form is closed and also keeps a set read by Open. A failed write is only
    // logged.
    if (!PocetniSpojevi().Spremi(DefaultKdsFile()))
        LogError("Default.KDS not written");
}

void TDinamickiSpojeviEditForm::AddFrame(tMakroSpojCustom* maker)
{
    auto* frame = new TDinamickiSpojFrame;
    // Before the closing stretch: frames stack from the top.
    framesLayout->insertWidget(framesLayout->count() - 1, frame);
    // Done after the insertion, which gives the frame its parent. The callback reaches RefreshSBox
    // when the frame deletes its maker.
    frame->SetData(maker->Prvadaska, maker, [this](QWidget* sender, int role) { RefreshSBox(sender, role); });
}

void TDinamickiSpojeviEditForm::RefreshSBox(QWidget* sender, int role)
{
    // Takes the old frames away and builds new ones from the makers now held for the role. With a
    // sender, that frame is left alive, as it deletes itself later.
    for (TDinamickiSpojFrame* frame : ScrollBox1->widget()->findChildren<TDinamickiSpojFrame*>())
        if (frame != sender) {
            framesLayout->removeWidget(frame);
            delete frame;
        }
    // Out of the layout at once, so the dying frame takes no place among the new ones.
    if (sender)
        framesLayout->removeWidget(sender);
    if (const auto makers = PocetniSpojevi().GetSpojeviDaske(role))
        for (tMakroSpojCustom* maker : *makers)
            AddFrame(maker);
}

void TDinamickiSpojeviEditForm::AddMaker()
{
    // Both the button and a drop end here, and the role is the selected row; the dragged data is
    // not read.
    const int role = lbDaske->currentRow();
    if (role < 0)
        return;
    tMakroSpojCustom* maker = PocetniSpojevi().NewDina(role);
    // Set before the frame is made, because the frame shows the value it finds in the maker.
    maker->Offset = 2;
    AddFrame(maker);
}

void TDinamickiSpojeviEditForm::Open()
{
    const std::string file = ChooseKdsFile ? ChooseKdsFile(false) : std::string();
    if (file.empty())
        return;
    try {
        PocetniSpojevi().Ucitaj(file);
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
    // Rebuilt after a failed load as well, so the frames match the makers held now.
    RefreshSBox(nullptr, lbDaske->currentRow());
}

void TDinamickiSpojeviEditForm::Save()
{
    const std::string file = ChooseKdsFile ? ChooseKdsFile(true) : std::string();
    if (!file.empty() && !PocetniSpojevi().Spremi(file))
        ShowMessage("Datoteka " + file + " nije spremljena.");
}

bool TDinamickiSpojeviEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1->viewport()) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves
            // them. Drags that start anywhere but in the role list fall through to the default
            // handling.
            auto* drag = static_cast<QDropEvent*>(event);
            if (drag->source() == lbDaske) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (drop->source() == lbDaske) {
                drop->acceptProposedAction();
                AddMaker();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowDinamickiSpojeviEditForm(QWidget* owner)
{
    auto* form = new TDinamickiSpojeviEditForm(owner);
    // The form deletes itself when closed, and with that its destructor saves the set, so it must
    // not be used after exec().
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();
}

} // namespace kastro
