/*
 * Shows four sides around a board's picture on two pages, one for edge bands and one for edge
 * processing, and writes the user's choices straight into the model. Setup must run before the
 * dialog is shown: it stores the list, its board and the orientation, and fills both pages. From
 * then on a screen position is turned into a band side or an edge number through the orientation,
 * a negative number meaning there is none. The band page needs only the hardware list, while the
 * edge page needs the board that owns it.
 */
#include "editor/ui/kantform.h"

#include "editor/edgebands.h"
#include "editor/ui/boardpictures.h"

#include "catalogues/potrosnidata.h"
#include "foundation/ui/formtranslator.h"
#include "joints/boardedgeprocessing.h"
#include "joints/edgeprocessinglist.h"
#include "model/daska.h"
#include "model/potrosni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// The grid cell of each screen position around the picture: above, right, below, left.
constexpr int KantCells[4][2] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};

} // namespace

TKantForm::TKantForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("KantForm");
    setWindowTitle("Kantiranje");
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);
    // Both pages share this layout. Position p picks the grid cell as well as the array slot, so
    // the handlers can work with p alone.
    const auto page = [this](const char* name, const char* caption, QLabel*& picture, const char* pictureName,
                             const int (&numbers)[4], std::array<QCheckBox*, 4>& boxes,
                             std::array<QComboBox*, 4>& lists) {
        auto* sheet = new QWidget(PageControl1);
        sheet->setObjectName(name);
        auto* grid = new QGridLayout(sheet);
        picture = new QLabel(sheet);
        picture->setObjectName(pictureName);
        picture->setFixedSize(45, 45);
        grid->addWidget(picture, 1, 1, Qt::AlignCenter);
        for (int p = 0; p < 4; ++p) {
            auto* cell = new QWidget(sheet);
            auto* column = new QVBoxLayout(cell);
            column->setContentsMargins(0, 0, 0, 0);
            boxes[std::size_t(p)] = new QCheckBox(cell);
            boxes[std::size_t(p)]->setObjectName(QString("CheckBox%1").arg(numbers[p]));
            lists[std::size_t(p)] = new QComboBox(cell);
            lists[std::size_t(p)]->setObjectName(QString("ComboBox%1").arg(numbers[p]));
            lists[std::size_t(p)]->setMinimumWidth(140);
            column->addWidget(boxes[std::size_t(p)]);
            column->addWidget(lists[std::size_t(p)]);
            grid->addWidget(cell, KantCells[p][0], KantCells[p][1], Qt::AlignCenter);
        }
        PageControl1->addTab(sheet, caption);
    };
    page("tsKantiranje", "Kantiranje", Image1, "Image1", {1, 3, 2, 4}, BandBoxes, BandLists);
    page("tsObradaRuba", "Obrada ruba", Image2, "Image2", {5, 7, 6, 8}, EdgeBoxes, EdgeLists);
    TranslateForm(this, "KantFo");
    PageControl1->setCurrentIndex(0);

    const TPotrosniData& catalogue = PotrosniData();
    for (int p = 0; p < 4; ++p) {
        // Items are added in catalogue order, because FillBands uses the result of LinearItemIndex
        // as a list index. Their data is a bare pointer into the catalogue, whose items must
        // outlive the form; QVariant carries it as void*, hence the const_cast.
        for (int i = 0; i < catalogue.GetCount(Duzni); ++i) {
            const TPotDataObj* item = catalogue.GetData(Duzni, i);
            BandLists[std::size_t(p)]->addItem(QString::fromStdString(BandCaption(*item)),
                                               QVariant::fromValue(static_cast<void*>(const_cast<TPotDataObj*>(item))));
        }
        for (int i = 0; i < ListaObradaRuba.Count(); ++i) {
            Tobrada* entry = ListaObradaRuba.getObrada(i);
            EdgeLists[std::size_t(p)]->addItem(QString::fromStdString(entry->Naziv),
                                               QVariant::fromValue(static_cast<void*>(entry)));
        }
        // clicked and activated come only from the user, so filling the pages from code does not
        // write back into the model.
        connect(BandBoxes[std::size_t(p)], &QCheckBox::clicked, this, [this, p] { BandClicked(p); });
        connect(BandLists[std::size_t(p)], &QComboBox::activated, this, [this, p] { BandChosen(p); });
        connect(EdgeBoxes[std::size_t(p)], &QCheckBox::clicked, this, [this, p] { EdgeClicked(p); });
        connect(EdgeLists[std::size_t(p)], &QComboBox::activated, this, [this, p] { EdgeChosen(p); });
    }
}

void TKantForm::EditPot(TKastroObject* object)
{
    auto* board = dynamic_cast<Tdaska*>(object);
    if (!board)
        return;
    TKantForm form;
    form.OEdit = object;
    form.Setup(board->Potrosni(), board->Smjer(), board->Naziv());
    form.exec();
    // Done however the dialog was closed, because the handlers have already written their changes
    // and closing undoes nothing.
    board->SetChanged(true);
}

// Unlike EditPot this marks no board as changed, even when the list belongs to one.
void TKantForm::EditPot1(Tpotrosni* list, TSmjerDaske orientation, const std::string& name)
{
    if (!list)
        return;
    TKantForm form;
    form.Setup(list, orientation, name);
    form.exec();
}

void TKantForm::Setup(Tpotrosni* list, TSmjerDaske orientation, const std::string& caption)
{
    PotOb = list;
    // Stays null for a list without a board, which disables the edge page. Daska and the
    // orientation must be set before the two Fill calls, which read them.
    Daska = list ? dynamic_cast<Tdaska*>(list->Parent()) : nullptr;
    smd = orientation;
    setWindowTitle(QString::fromStdString(caption));
    const QPixmap picture = BoardPicture(BandImageIndex(orientation));
    Image1->setPixmap(picture);
    Image2->setPixmap(picture);
    FillBands();
    FillEdges();
}

int TKantForm::SideOf(int position) const
{
    return BandSideAt(smd, TBandPosition(position));
}

int TKantForm::EdgeOf(int position) const
{
    return EdgeAt(smd, TBandPosition(position));
}

void TKantForm::FillBands()
{
    for (int p = 0; p < 4; ++p) {
        QCheckBox* box = BandBoxes[std::size_t(p)];
        QComboBox* list = BandLists[std::size_t(p)];
        const int side = SideOf(p);
        box->setProperty("Tag", side);
        list->setProperty("Tag", side);
        const QSignalBlocker quiet(box);
        // A null band, from a missing list, a missing side or a side without a band, clears the
        // box but leaves the list's selection alone, so ticking the box later applies that item.
        const TDuzni* band = PotOb && side >= 0 ? PotOb->GetTraka(side) : nullptr;
        if (band) {
            // A band that is not among the catalogue's linear items selects none.
            list->setCurrentIndex(LinearItemIndex(band->Data()));
            box->setChecked(band->Fstranice[std::size_t(side)]);
        } else {
            box->setChecked(false);
        }
        // A board standing as `Gore` has no side at any position.
        box->setEnabled(side >= 0);
        // A band can be present while its flag for this side is off; its item is then shown but
        // cannot be changed until the box is ticked.
        list->setEnabled(band && box->isChecked());
    }
}

void TKantForm::FillEdges()
{
    // When this is null, every box on the page is cleared and every list disabled.
    TObradaRuba* processing = Daska ? FindObradaRuba(*Daska) : nullptr;
    for (int p = 0; p < 4; ++p) {
        QCheckBox* box = EdgeBoxes[std::size_t(p)];
        QComboBox* list = EdgeLists[std::size_t(p)];
        const int edge = EdgeOf(p);
        box->setProperty("Tag", edge);
        list->setProperty("Tag", edge);
        const QSignalBlocker quiet(box);
        Tobrada* entry = processing && edge >= 0 ? processing->GetObrada(edge) : nullptr;
        if (entry)
            list->setCurrentIndex(ListaObradaRuba.IndexOf(entry));
        box->setChecked(entry);
        box->setEnabled(Daska && edge >= 0);
        list->setEnabled(entry);
    }
}

void TKantForm::BandClicked(int position)
{
    QCheckBox* box = BandBoxes[std::size_t(position)];
    QComboBox* list = BandLists[std::size_t(position)];
    const int side = SideOf(position);
    // Comes before the return, so that list and box agree even when there is nothing to write to.
    list->setEnabled(box->isChecked());
    if (!PotOb || side < 0)
        return;
    auto* item = static_cast<TPotDataObj*>(list->currentData().value<void*>());
    // The selected item is passed both ways; the last argument tells whether the side goes on or
    // off.
    SwitchBandSide(*PotOb, side, RefOf(item), box->isChecked());
}

void TKantForm::BandChosen(int position)
{
    const int side = SideOf(position);
    if (!PotOb || side < 0)
        return;
    // The list is enabled only while its box is ticked, so a choice here replaces the band of a
    // side in use.
    auto* item = static_cast<TPotDataObj*>(BandLists[std::size_t(position)]->currentData().value<void*>());
    PotOb->SetTraka(side, RefOf(item));
}

void TKantForm::EdgeClicked(int position)
{
    QCheckBox* box = EdgeBoxes[std::size_t(position)];
    QComboBox* list = EdgeLists[std::size_t(position)];
    const int edge = EdgeOf(position);
    list->setEnabled(box->isChecked());
    if (!Daska || edge < 0 || list->currentIndex() < 0)
        return;
    // Ticking stores the selected entry for the edge, unticking stores null in its place.
    ObradaRuba(*Daska).SetObrada(edge, box->isChecked() ? static_cast<Tobrada*>(list->currentData().value<void*>())
                                                         : nullptr);
}

void TKantForm::EdgeChosen(int position)
{
    const int edge = EdgeOf(position);
    if (Daska && edge >= 0)
        ObradaRuba(*Daska).SetObrada(edge, static_cast<Tobrada*>(EdgeLists[std::size_t(position)]->currentData().value<void*>()));
}

} // namespace kastro
