/*
 * Edits the layers that make up a produced board thickness, together with the board's cutting
 * oversize, in a dialog with an embedded oversize frame. Edits go straight into the
 * TProizvedenaDebljina or TNadmjera that was set, and then through the dialog's Changed. That
 * tells the callback, copies the values to the selected boards and rebuilds the grid from the
 * model. The grid is thus only a picture of the layer list, and its row index is the layer index.
 * Both forms raise fFilling while they load controls, so that loading is not taken for editing.
 */
#include "catalogues/ui/proizvodnjadebljine.h"

#include "catalogues/mattexlist.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"

#include <QAction>
#include <QCheckBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace kastro {

namespace {

// Gives two decimals padded to at least six characters, so 18 becomes " 18.00".
std::string SizeText(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%6.2f", v);
    return text;
}

// The board the oversize belongs to; none for a free one.
const Tdaska* BoardOfOversize(const TNadmjera* n)
{
    return n ? dynamic_cast<const Tdaska*>(n->Owner()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- oversize frame

TNadmjeraEditForm::TNadmjeraEditForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("NadmjeraEditForm");
    cbNadmjera = new QCheckBox("Nadmjera");
    cbNadmjera->setObjectName("cbNadmjera");
    edOversizeX = new QSpinBox;
    edOversizeX->setObjectName("edOversizeX");
    edOversizeY = new QSpinBox;
    edOversizeY->setObjectName("edOversizeY");
    // Negative values are allowed, so a cut can also be smaller than the finished board.
    for (QSpinBox* e : {edOversizeX, edOversizeY})
        e->setRange(-1000, 1000);
    lbWidth = new QLabel;
    lbLength = new QLabel;
    lbCutWidth = new QLabel;
    lbCutLength = new QLabel;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(cbNadmjera, 0, 0);
    grid->addWidget(new QLabel("Dimenzija"), 0, 1);
    grid->addWidget(new QLabel("Nadmjera"), 0, 2);
    grid->addWidget(new QLabel("Rezanje"), 0, 3);
    grid->addWidget(new QLabel("Širina"), 1, 0);
    grid->addWidget(lbWidth, 1, 1);
    grid->addWidget(edOversizeX, 1, 2);
    grid->addWidget(lbCutWidth, 1, 3);
    grid->addWidget(new QLabel("Visina"), 2, 0);
    grid->addWidget(lbLength, 2, 1);
    grid->addWidget(edOversizeY, 2, 2);
    grid->addWidget(lbCutLength, 2, 3);
    // toggled also fires when SetNadmjera sets the box, hence the fFilling test; the two spin
    // boxes below need it for the same reason.
    connect(cbNadmjera, &QCheckBox::toggled, this, [this](bool on) {
        if (fNadmjera && !fFilling) {
            fNadmjera->SetEnabled(on);
            Changed();
        }
    });
    connect(edOversizeX, &QSpinBox::valueChanged, this, [this](int v) {
        if (fNadmjera && !fFilling) {
            fNadmjera->SetOversizeX(float(v));
            Changed();
        }
    });
    connect(edOversizeY, &QSpinBox::valueChanged, this, [this](int v) {
        if (fNadmjera && !fFilling) {
            fNadmjera->SetOversizeY(float(v));
            Changed();
        }
    });
    TranslateForm(this, "EDNADM");
    SetNadmjera(nullptr);
}

// Accepts null, which clears and disables the frame. The spin boxes hold whole numbers, so an
// oversize of 2.6 shows as 3, but the model keeps 2.6 until the user edits that field.
void TNadmjeraEditForm::SetNadmjera(TNadmjera* value)
{
    fNadmjera = value;
    fFilling = true;
    cbNadmjera->setEnabled(value != nullptr);
    cbNadmjera->setChecked(value && value->Enabled());
    edOversizeX->setValue(value ? int(std::lround(value->OversizeX())) : 0);
    edOversizeY->setValue(value ? int(std::lround(value->OversizeY())) : 0);
    fFilling = false;
    Refresh();
}

void TNadmjeraEditForm::Refresh()
{
    const bool on = fNadmjera && fNadmjera->Enabled();
    // The check box is left out because it must stay usable for turning the oversize on again.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != cbNadmjera)
            w->setEnabled(on);
    const Tdaska* board = BoardOfOversize(fNadmjera);
    const auto show = [](QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); };
    show(lbWidth, board ? SizeText(board->Sirina()) : "");
    show(lbLength, board ? SizeText(board->Visina()) : "");
    // The cutting size is the finished size plus the oversize: a width of 600 with oversize 5
    // shows 605.00. A board is found only through fNadmjera, so a non-null board means fNadmjera
    // can be dereferenced.
    show(lbCutWidth, board ? SizeText(board->Sirina() + fNadmjera->OversizeX()) : "");
    show(lbCutLength, board ? SizeText(board->Visina() + fNadmjera->OversizeY()) : "");
}

void TNadmjeraEditForm::Changed()
{
    // The cutting sizes are refreshed before the callback runs, so the labels are already current
    // when the dialog copies the oversize to other boards.
    Refresh();
    if (fonchange)
        fonchange(fNadmjera);
}

// ---------------------------------------------------------------- produced thickness

TProizvodnjaDebljineForm::TProizvodnjaDebljineForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ProizvodnjaDebljineForm");
    setWindowTitle("Proizvodnja debljine");
    auto* bar = new QToolBar;
    bar->setObjectName("ToolBar1");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    acDodaj = bar->addAction("Dodaj debljinu");
    acObrisi = bar->addAction("Obriši debljinu");
    acPostavi = bar->addAction("Postavi material");
    acUkloni = bar->addAction("Ukloni material");
    acPrimjeni = bar->addAction("Primjeni na sve");
    cbEnabled = new QCheckBox("Proizvodnja debljine");
    cbEnabled->setObjectName("cbEnabled");
    VTS = new QTreeWidget;
    VTS->setObjectName("VTS");
    VTS->setRootIsDecorated(false);
    VTS->setColumnCount(3);
    VTS->setHeaderLabels({"Rb.", "Debljina", "Materijal"});
    // Rows are dragged onto the place of another row; the drop itself is handled
    // below, the view only shows where the row would go.
    VTS->setDragDropMode(QAbstractItemView::InternalMove);
    VTS->setDropIndicatorShown(true);
    // Key presses arrive at the tree itself but drops arrive at its viewport, so both need the
    // filter.
    VTS->installEventFilter(this);
    VTS->viewport()->installEventFilter(this);
    gbNadmjera = new QGroupBox;
    gbNadmjera->setObjectName("gbNadmjera");
    NadmjeraFrame = new TNadmjeraEditForm(gbNadmjera);
    (new QVBoxLayout(gbNadmjera))->addWidget(NadmjeraFrame);
    // Sends oversize edits down the same path as layer edits, so they too reach the selected
    // boards.
    NadmjeraFrame->fonchange = [this](TNadmjera*) { Changed(); };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(cbEnabled);
    layout->addWidget(VTS, 1);
    layout->addWidget(gbNadmjera);
    // Wide enough for the whole tool bar.
    int barWidth = 10;
    for (QAction* a : bar->actions())
        if (QWidget* button = bar->widgetForAction(a))
            barWidth += button->sizeHint().width() + bar->layout()->spacing();
    resize(std::max(420, barWidth + 30), 420);

    connect(cbEnabled, &QCheckBox::toggled, this, [this](bool on) {
        if (fDebljina && !fFilling) {
            fDebljina->SetEnabled(on);
            Changed();
        }
    });
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // The cell text is copied into a string before the call, because EditCell ends in Changed,
        // which rebuilds the grid and deletes this item.
        if (!fFilling)
            EditCell(VTS->indexOfTopLevelItem(item), column, item->text(column).toStdString());
    });
    connect(acDodaj, &QAction::triggered, this, [this] {
        if (!fDebljina)
            return;
        // The new part leaves its smart pointer here, and from then on the layer list holds it.
        fDebljina->Add(fDebljina->MakeNewPart().release());
        Changed();
    });
    connect(acObrisi, &QAction::triggered, this, [this] {
        if (TDioZaProivodnjuDebljine* part = fDebljina ? fDebljina->getPart(std::size_t(FocusedRow())) : nullptr) {
            // RemoveChild only unlinks the part, so it is deleted separately, and only after the
            // list no longer points to it.
            fDebljina->RemoveChild(part);
            delete part;
            Changed();
        }
    });
    connect(acPostavi, &QAction::triggered, this, [this] {
        if (ShowMaterialPicker)
            ShowMaterialPicker(*this);
    });
    connect(acUkloni, &QAction::triggered, this, [this] {
        if (TDioZaProivodnjuDebljine* part = fDebljina ? fDebljina->getPart(std::size_t(FocusedRow())) : nullptr) {
            // -1 stands for no material of its own; the row then reads "Material daske" and the
            // remove action is disabled.
            part->SetMaterijal(-1);
            Changed();
        }
    });
    // Nothing is edited here: running Changed alone copies the current values to the selected
    // boards.
    connect(acPrimjeni, &QAction::triggered, this, [this] { Changed(); });
    AskYesNo = [this](const std::string& question) {
        return QMessageBox::question(this, windowTitle(), QString::fromStdString(question)) == QMessageBox::Yes;
    };
    TranslateForm(this, "EDGLUE");
    SetProizvedenaDebljina(nullptr);
}

void TProizvodnjaDebljineForm::SetProizvedenaDebljina(TProizvedenaDebljina* value)
{
    fDebljina = value;
    FillGrid();
}

void TProizvodnjaDebljineForm::SetNadmjera(TNadmjera* value)
{
    fNadmjera = value;
    NadmjeraFrame->SetNadmjera(value);
}

// The boards are kept as raw pointers and are used on every later change, so they must stay alive
// as long as the selection is set here.
void TProizvodnjaDebljineForm::SetSelectionList(std::vector<Tdaska*> boards)
{
    fSelection = std::move(boards);
    fHasSelection = true;
    UpdateActions();
}

int TProizvodnjaDebljineForm::FocusedRow() const
{
    return VTS->currentItem() ? VTS->indexOfTopLevelItem(VTS->currentItem()) : -1;
}

void TProizvodnjaDebljineForm::FillGrid()
{
    fFilling = true;
    // Must be read before clear, which removes the current item along with the rows.
    const int focused = FocusedRow();
    VTS->clear();
    cbEnabled->setEnabled(fDebljina != nullptr);
    cbEnabled->setChecked(fDebljina && fDebljina->Enabled());
    for (std::size_t i = 0; fDebljina && i < fDebljina->Count(); ++i) {
        const TDioZaProivodnjuDebljine* part = fDebljina->getPart(i);
        // The cell shows whole numbers, and a thickness that rounds to 0 is marked red.
        const int thickness = int(std::lround(part->Debljina()));
        const TMaterijalObj* material = Materijali().GetMatData(part->GetMaterijal());
        auto* row = new QTreeWidgetItem(
            {QString::number(i + 1), QString::number(thickness),
             material ? QString::fromStdString(material->Naziv) : QString("Material daske")});
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        if (thickness == 0)
            row->setForeground(1, Qt::red);
        if (!material) {
            QFont italic = row->font(2);
            italic.setItalic(true);
            row->setFont(2, italic);
            row->setForeground(2, thickness == 0 ? Qt::red : Qt::gray);
        }
        VTS->addTopLevelItem(row);
    }
    // Restores the focus by position, limited to the last row: deleting the last of three rows
    // gives min(2, 1) = 1. For an empty list the index is -1, topLevelItem returns null and no row
    // is current.
    VTS->setCurrentItem(VTS->topLevelItem(std::min(focused, VTS->topLevelItemCount() - 1)));
    const bool on = fDebljina && fDebljina->Enabled();
    VTS->setEnabled(on);
    fFilling = false;
    UpdateActions();
}

void TProizvodnjaDebljineForm::UpdateActions()
{
    const bool on = fDebljina && fDebljina->Enabled();
    const int row = FocusedRow();
    const TDioZaProivodnjuDebljine* part = fDebljina && row >= 0 ? fDebljina->getPart(std::size_t(row)) : nullptr;
    acDodaj->setEnabled(on);
    acObrisi->setEnabled(part != nullptr);
    acPostavi->setEnabled(part != nullptr);
    acUkloni->setEnabled(part && part->GetMaterijal() >= 0);
    // Applying to all makes sense only when a selection was set and at least one of its boards
    // differs. An empty selection counts as all equal and leaves the action disabled.
    acPrimjeni->setEnabled(fHasSelection && !AllEqual());
}

void TProizvodnjaDebljineForm::EditCell(int row, int column, const std::string& text)
{
    TDioZaProivodnjuDebljine* part = fDebljina && row >= 0 ? fDebljina->getPart(std::size_t(row)) : nullptr;
    if (!part)
        return;
    // Only a thickness, or an emptied material cell, changes the part. Other text in the material
    // column and edits of the row number are dropped, and the refill in Changed restores the cell.
    if (column == 1) {
        try {
            // stoi reads the leading whole number, so "18.7" and "18mm" both give 18. Text without
            // a number throws, and the old thickness stays.
            part->SetDebljina(float(std::stoi(text)));
        } catch (const std::exception&) {
        }
    } else if (column == 2 && text.empty()) {
        part->SetMaterijal(-1);
    }
    Changed();
}

void TProizvodnjaDebljineForm::MaterialPicked(TMatTex* material, float thickness)
{
    TDioZaProivodnjuDebljine* part = fDebljina ? fDebljina->getPart(std::size_t(FocusedRow())) : nullptr;
    if (!part || !material)
        return;
    // The part stores the catalogue's id for the material, not the pointer; FillGrid looks the
    // name up again by that id.
    part->SetMaterijal(Materijali().GetMatid(&material->Materijal()));
    part->SetDebljina(thickness);
    Changed();
}

// Moves one layer, where "to" is its index in the finished list. With layers A B C D, moving 0 to
// 2 first leaves B C D and then gives B C A D. Indexes outside the list and a move onto itself are
// ignored, which also covers a drop with no focused row.
void TProizvodnjaDebljineForm::MoveLayer(int from, int to)
{
    const int count = fDebljina ? int(fDebljina->Count()) : 0;
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    std::vector<TFileWorker*> layers(fDebljina->List().begin(), fDebljina->List().end());
    TFileWorker* moved = layers[std::size_t(from)];
    layers.erase(layers.begin() + from);
    layers.insert(layers.begin() + to, moved);
    // Taken out and put back in the new order; the list frees none of them.
    while (fDebljina->Count() > 0)
        fDebljina->RemoveChild(fDebljina->Count() - 1);
    for (TFileWorker* layer : layers)
        fDebljina->Add(layer);
    Changed();
    // The refill in Changed kept the focus on the old position, so it is moved here to follow the
    // layer.
    VTS->setCurrentItem(VTS->topLevelItem(to));
}

bool TProizvodnjaDebljineForm::eventFilter(QObject* watched, QEvent* event)
{
    // An open cell editor takes its own keys; these reach the grid only outside one.
    if (watched == VTS && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int column = VTS->currentColumn();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && VTS->currentItem() && (column == 1 || column == 2)) {
            VTS->editItem(VTS->currentItem(), column);
            // Returning true keeps the key from the dialog, where Enter could press a default
            // button.
            return true;
        }
    }
    if (watched == VTS->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const int from = FocusedRow();
        const QPoint at = drop->position().toPoint();
        // A drop outside the rows moves the layer to the end.
        int to = VTS->topLevelItemCount() - 1;
        if (QTreeWidgetItem* target = VTS->itemAt(at)) {
            const int row = VTS->indexOfTopLevelItem(target);
            const bool below = at.y() > VTS->visualItemRect(target).center().y();
            // The lower half of a row means the place after it. When the layer comes from above
            // that place, its removal shifts the rest up by one, which is subtracted. Dragging row
            // 0 onto row 2 gives 2 + 1 - 1 = 2 in the lower half and 2 + 0 - 1 = 1 in the upper
            // half.
            to = row + (below ? 1 : 0) - (from >= 0 && from < row + (below ? 1 : 0) ? 1 : 0);
        }
        // Ignored as a drop, so that the view takes no row out after the move.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        MoveLayer(from, to);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Compares each selected board with what is being edited and skips whichever of the two values is
// not set. One difference is enough for false; an empty selection gives true.
bool TProizvodnjaDebljineForm::AllEqual() const
{
    for (Tdaska* board : fSelection) {
        TCncSetupDaske& setup = board->CncSetupDaske();
        if (fDebljina && !setup.GetProizvedenaDebljina().Equals(fDebljina))
            return false;
        if (fNadmjera && !setup.Oversize().Equals(fNadmjera))
            return false;
    }
    return true;
}

// Every edit ends here. The callback runs first, then the complete values, not just the edited
// field, are copied to the selected boards, and finally the grid is rebuilt. Row items held from
// before the call are invalid afterwards.
void TProizvodnjaDebljineForm::Changed()
{
    if (fOnChange)
        fOnChange(fDebljina);
    for (Tdaska* board : fSelection) {
        TCncSetupDaske& setup = board->CncSetupDaske();
        // The edited object may belong to one of the selected boards; comparing addresses avoids
        // copying it onto itself.
        if (fNadmjera && &setup.Oversize() != fNadmjera)
            setup.SetOversize(*fNadmjera);
        if (fDebljina && &setup.GetProizvedenaDebljina() != fDebljina) {
            setup.GetProizvedenaDebljina().Kopiraj(*fDebljina);
            setup.GetProizvedenaDebljina().Change();
        }
    }
    FillGrid();
}

// QDialog passes accept, reject and the closing of the window through done, so the checks hold for
// each of them. Returning without calling the base method keeps the dialog open.
void TProizvodnjaDebljineForm::done(int result)
{
    if (fDebljina) {
        bool thin = false;
        for (std::size_t i = 0; i < fDebljina->Count(); ++i)
            thin |= fDebljina->getPart(i)->Debljina() <= 0;
        if (thin) {
            // A missing AskYesNo counts as a refusal, and the dialog stays open with the layers
            // unchanged.
            if (!AskYesNo || !AskYesNo("Ima dijelova bez debljine. Obrisati?"))
                return;
            // Runs from the back, so that removing a part does not shift the indexes still to be
            // visited.
            for (std::size_t i = fDebljina->Count(); i-- > 0;)
                if (TDioZaProivodnjuDebljine* part = fDebljina->getPart(i); part->Debljina() <= 0) {
                    fDebljina->RemoveChild(part);
                    delete part;
                }
            FillGrid();
        }
        // Checked after the clean-up, since that can leave a single layer: with 18 and 0 the empty
        // one is deleted, one remains and the dialog stays open. No layers at all, or two and
        // more, are accepted.
        if (fDebljina->Count() == 1) {
            ShowMessage("Nemože biti samo jedna debljina.");
            return;
        }
    }
    // Placed after the checks, so the picker is ended only when the dialog really closes.
    if (EndMaterialPicker)
        EndMaterialPicker();
    QDialog::done(result);
}

} // namespace kastro
