/*
 * Edits the edge bands of several boards at once, at four positions round a picture. SetList keeps
 * the boards, and Refresh checks that they share an orientation, since only then does a position
 * mean the same side on each; otherwise the controls are disabled. FillPosition merges the boards'
 * state at one side into one box, list and label. Clicked and Chosen write the user's choice to
 * all the boards, refill that position and end in Changed; BeforeChange is called ahead of the
 * first write and OnChange last.
 */
#include "editor/ui/kantiranjeedit.h"

#include "editor/edgebands.h"
#include "editor/ui/boardpictures.h"

#include "catalogues/mattexlist.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

namespace {

constexpr int KantiranjeCells[4][2] = {{0, 1}, {1, 2}, {2, 1}, {1, 0}};
// Object names do not follow the positions: the right-hand controls are position 1 but carry the
// number 3.
constexpr int KantiranjeNumbers[4] = {1, 3, 2, 4};

// Null when nothing is selected, since an empty variant yields a null pointer.
const TPotDataObj* ItemOf(const QComboBox& list)
{
    return static_cast<const TPotDataObj*>(list.currentData().value<void*>());
}

} // namespace

TKantiranjeEdit::TKantiranjeEdit(QWidget* parent) : QWidget(parent)
{
    setObjectName("KantiranjeEdit");
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(45, 45);
    grid->addWidget(Image1, 1, 1, Qt::AlignCenter);
    const TPotrosniData& catalogue = PotrosniData();
    for (int p = 0; p < 4; ++p) {
        auto* cell = new QWidget(this);
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(1);
        const int n = KantiranjeNumbers[p];
        chkArray[std::size_t(p)] = new QCheckBox(cell);
        chkArray[std::size_t(p)]->setObjectName(QString("CheckBox%1").arg(n));
        cbArray[std::size_t(p)] = new QComboBox(cell);
        cbArray[std::size_t(p)]->setObjectName(QString("ComboBox%1").arg(n));
        cbArray[std::size_t(p)]->setMaximumWidth(120);
        matLabArray[std::size_t(p)] = new QLabel(cell);
        matLabArray[std::size_t(p)]->setObjectName(QString("Label%1").arg(n));
        // Added in catalogue order, because FillPosition sets the list by LinearItemIndex.
        for (int i = 0; i < catalogue.GetCount(Duzni); ++i) {
            const TPotDataObj* item = catalogue.GetData(Duzni, i);
            cbArray[std::size_t(p)]->addItem(QString::fromStdString(BandCaption(*item)),
                                             QVariant::fromValue(static_cast<void*>(const_cast<TPotDataObj*>(item))));
        }
        cbArray[std::size_t(p)]->setCurrentIndex(cbArray[std::size_t(p)]->count() ? 0 : -1);
        column->addWidget(chkArray[std::size_t(p)]);
        column->addWidget(cbArray[std::size_t(p)]);
        column->addWidget(matLabArray[std::size_t(p)]);
        grid->addWidget(cell, KantiranjeCells[p][0], KantiranjeCells[p][1], Qt::AlignCenter);
        for (QWidget* w : {static_cast<QWidget*>(chkArray[std::size_t(p)]), static_cast<QWidget*>(cbArray[std::size_t(p)]),
                           static_cast<QWidget*>(matLabArray[std::size_t(p)])})
            w->setEnabled(false);
        connect(chkArray[std::size_t(p)], &QCheckBox::clicked, this, [this, p] { Clicked(p); });
        connect(cbArray[std::size_t(p)], &QComboBox::activated, this, [this, p] { Chosen(p); });
    }
}

// Objects that are not boards are dropped. The boards are held as bare pointers, so a new list
// must be set before one of them is deleted.
void TKantiranjeEdit::SetList(const std::vector<TKastroObject*>& objects)
{
    flist.clear();
    for (TKastroObject* object : objects)
        if (auto* board = dynamic_cast<Tdaska*>(object))
            flist.push_back(board);
    Refresh();
}

int TKantiranjeEdit::SideOf(int position) const
{
    return BandSideAt(fOrientation, TBandPosition(position));
}

void TKantiranjeEdit::Refresh()
{
    // The empty test comes first because front() needs a board, here and in the line that takes
    // the orientation.
    fCommon = !flist.empty() && std::all_of(flist.begin(), flist.end(), [this](const Tdaska* board) {
        return board->Smjer() == flist.front()->Smjer();
    });
    fOrientation = fCommon ? flist.front()->Smjer() : Gore;
    // Boards standing as `Gore` have no sides to show either.
    const bool usable = fCommon && fOrientation != Gore;
    for (int p = 0; p < 4; ++p)
        for (QWidget* w : {static_cast<QWidget*>(chkArray[std::size_t(p)]), static_cast<QWidget*>(cbArray[std::size_t(p)]),
                           static_cast<QWidget*>(matLabArray[std::size_t(p)])})
            w->setEnabled(usable);
    // The picture and the last contents stay as they were, only disabled.
    if (!usable)
        return;
    Image1->setPixmap(BoardPicture(BandImageIndex(fOrientation)));
    for (int p = 0; p < 4; ++p)
        FillPosition(p, SideOf(p));
}

// Needs at least one board in flist, which the callers make sure of.
void TKantiranjeEdit::FillPosition(int position, int side)
{
    QCheckBox* box = chkArray[std::size_t(position)];
    QComboBox* list = cbArray[std::size_t(position)];
    QLabel* label = matLabArray[std::size_t(position)];
    int index = -1;
    // found is kept apart from index because the first band may itself have index -1, when its
    // item is not in the catalogue. With indexes 4, 4 and a board without a band, index stays 4
    // and allSame turns false, so the list shows item 4 in red italics.
    bool found = false, allSame = true;
    std::vector<std::string> decors;
    for (const Tdaska* board : flist) {
        const TDuzni* band = board->Potrosni()->GetTraka(side);
        const int bandIndex = band ? LinearItemIndex(band->Data()) : -1;
        if (band && !found) {
            index = bandIndex;
            found = true;
        }
        if (!band || bandIndex != index)
            allSame = false;
        // The decor's own name: the band stores the catalogue's key (its UID).
        const std::string decor = band ? Materijali().GetNameFromId1(band->Matindex()) : std::string();
        if (band && std::find(decors.begin(), decors.end(), decor) == decors.end())
            decors.push_back(decor);
    }
    // When no board has a band here the first item is preselected, so that ticking the box has an
    // item to apply.
    list->setCurrentIndex(found ? index : (list->count() ? 0 : -1));
    QString text;
    for (const std::string& decor : decors)
        text += QString::fromStdString(decor) + "\r\n";
    label->setText(text.trimmed());
    label->setToolTip(text);
    QFont labelFont = label->font();
    labelFont.setItalic(decors.size() > 1);
    label->setFont(labelFont);

    // The first board is the yardstick: on, on, off gives agree = false and a partly checked box.
    const bool first = BandSideOn(*flist.front()->Potrosni(), side);
    const bool agree = std::all_of(flist.begin(), flist.end(), [side, first](const Tdaska* board) {
        return BandSideOn(*board->Potrosni(), side) == first;
    });
    {
        const QSignalBlocker quiet(box);
        // Three states only while the boards differ; once they agree a click just toggles between
        // on and off.
        box->setTristate(!agree);
        box->setCheckState(agree ? (first ? Qt::Checked : Qt::Unchecked) : Qt::PartiallyChecked);
    }
    list->setEnabled(box->checkState() == Qt::Checked);
    QFont listFont = list->font();
    listFont.setItalic(!allSame);
    list->setFont(listFont);
    QPalette palette = list->palette();
    palette.setColor(QPalette::ButtonText, allSame ? Qt::black : Qt::red);
    palette.setColor(QPalette::Text, allSame ? Qt::black : Qt::red);
    list->setPalette(palette);
    list->setProperty("AllSame", allSame);
    box->setProperty("Tag", side);
    list->setProperty("Tag", side);
}

void TKantiranjeEdit::Clicked(int position)
{
    QCheckBox* box = chkArray[std::size_t(position)];
    const int side = SideOf(position);
    // On a mixed box a click goes from partly checked to checked, so the side is then switched on
    // for all the boards.
    const bool on = box->checkState() != Qt::Unchecked;
    cbArray[std::size_t(position)]->setEnabled(on);
    matLabArray[std::size_t(position)]->setEnabled(on);
    if (flist.empty() || side < 0)
        return;
    // Read before BeforeChange and the refill, so that neither can alter the choice being applied.
    const TPotDataRef item = RefOf(ItemOf(*cbArray[std::size_t(position)]));
    if (BeforeChange)
        BeforeChange(*this);
    for (Tdaska* board : flist)
        SwitchBandSide(*board->Potrosni(), side, item, on);
    FillPosition(position, side);
    Changed();
}

void TKantiranjeEdit::Chosen(int position)
{
    const int side = SideOf(position);
    if (flist.empty() || side < 0)
        return;
    const TPotDataRef item = RefOf(ItemOf(*cbArray[std::size_t(position)]));
    if (BeforeChange)
        BeforeChange(*this);
    for (Tdaska* board : flist)
        board->Potrosni()->SetTraka(side, item);
    // Refilled from the boards, so the decor label and the marks for differing bands follow the
    // change.
    FillPosition(position, side);
    Changed();
}

// Needs a non-empty flist, which both callers check. The cabinet is the first board's parent; when
// that is no TElement the recalculation is skipped and OnChange is still called.
void TKantiranjeEdit::Changed()
{
    if (auto* cabinet = dynamic_cast<TElement*>(flist.front()->ParentObject()))
        cabinet->RecalcFormula(nullptr);
    if (OnChange)
        OnChange(*this);
}

} // namespace kastro
