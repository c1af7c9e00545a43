/*
 * Edits which handle positions a front allows, separately or jointly for the horizontal and
 * vertical handle, along with its current and permitted openings. SetPolozajIOrjentacija hands
 * over the placement and Load copies its values to the controls; the click handlers then write
 * straight back to the placement, so nothing waits for OK. A set of positions is a bit mask whose
 * bit number is the index of the box in H or V: 0 to 8 for the grid, 9 to 12 for the edges.
 * HVskupa decides whether the vertical set follows the horizontal one and whether its page is
 * shown.
 */
#include "editor/ui/dozvoljenipolozajiform.h"

#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handletables.h"
#include "foundation/ui/formtranslator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kastro {

namespace {

constexpr const char* OpeningHints[5] = {"Otvaranje lijevo", "Otvaranje desno", "Otvaranje gore", "otvaranje dolje",
                                         "Izvlačenje"};
constexpr const char* OpeningCaptions[5] = {"L", "D", "G", "Do", "I"};

QToolButton* OpeningButton(QWidget* parent, const QString& name, int opening)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // Index 5 is used only by the preset bars and stands for all positions; it is past the end of
    // both tables, so it gets a fixed caption and no hint.
    button->setText(opening < 5 ? OpeningCaptions[opening] : "Sve");
    if (opening < 5)
        button->setToolTip(QString::fromUtf8(OpeningHints[opening]));
    return button;
}

// A 3 x 3 grid of position boxes (columns left to right, rows bottom to top).
void PlaceGrid(QGridLayout* grid, const std::function<QCheckBox*(int)>& box)
{
    // p / 3 is the column and p % 3 the height from the bottom. Position 5 goes to row 1, column 2
    // (top middle) and position 0 to row 3, column 1 (bottom left). Rows 0 and 4 and columns 0 and
    // 4 stay free for the edge boxes.
    for (int p = 0; p < 9; ++p)
        grid->addWidget(box(p), 1 + (2 - p % 3), 1 + p / 3, Qt::AlignCenter);
}

bool Bit(std::uint32_t set, int n)
{
    return (set >> n) & 1u;
}

std::uint32_t WithBit(std::uint32_t set, int n, bool on)
{
    // With set 5 (bits 0 and 2), n = 1 and on gives 7; n = 0 and off gives 4.
    return on ? set | (1u << n) : set & ~(1u << n);
}

} // namespace

TDozvoljeniPolozajiRuckiceEditForm::TDozvoljeniPolozajiRuckiceEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("DozvoljeniPolozajiRuckiceEditForm");
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    layout->addWidget(PageControl1);

    // Builds the page for either orientation; only the horizontal one gets HVskupa and the edge
    // boxes, so V has no boxes past index 8.
    const auto positionPage = [this](const char* name, const char* caption, bool horizontal) {
        auto* page = new QWidget(PageControl1);
        page->setObjectName(name);
        auto* column = new QVBoxLayout(page);
        auto* bar = new QHBoxLayout();
        auto& presets = horizontal ? HPresets : VPresets;
        for (int i = 0; i < 6; ++i) {
            presets[std::size_t(i)] = OpeningButton(page, QString("%1Preset%2").arg(horizontal ? "H" : "V").arg(i), i);
            connect(presets[std::size_t(i)], &QToolButton::clicked, this, [this, horizontal, i] { Preset(horizontal, i); });
            bar->addWidget(presets[std::size_t(i)]);
        }
        bar->addStretch(1);
        column->addLayout(bar);
        if (horizontal) {
            HVskupa = new QCheckBox("Horizontalna i vertikalna", page);
            HVskupa->setObjectName("HVskupa");
            HVskupa->setChecked(true);
            connect(HVskupa, &QCheckBox::clicked, this, [this] { HVskupaClicked(); });
            column->addWidget(HVskupa);
        }
        auto* frame = new QWidget(page);
        auto* grid = new QGridLayout(frame);
        PlaceGrid(grid, [&](int p) {
            auto* box = new QCheckBox(frame);
            box->setObjectName(QString("%1%2").arg(horizontal ? "H" : "V").arg(p));
            box->setProperty("Tag", p);
            connect(box, &QCheckBox::clicked, this,
                    [this, horizontal, p] { horizontal ? HorizontalClicked(p) : VerticalClicked(p); });
            (horizontal ? H[std::size_t(p)] : V[std::size_t(p)]) = box;
            return box;
        });
        if (horizontal) {
            // The edge boxes: top, right, bottom, left.
            const int cells[4][2] = {{0, 2}, {2, 4}, {4, 2}, {2, 0}};
            for (int e = 0; e < 4; ++e) {
                auto* box = new QCheckBox(frame);
                box->setObjectName(QString("H%1").arg(9 + e));
                box->setToolTip("Nasadna");
                box->setProperty("Tag", 9 + e);
                connect(box, &QCheckBox::clicked, this, [this, e] { HorizontalClicked(9 + e); });
                // Edge e lands at index 9 + e: top 9, right 10, bottom 11, left 12, which is also
                // its bit in the set.
                H[std::size_t(9 + e)] = box;
                grid->addWidget(box, cells[e][0], cells[e][1], Qt::AlignCenter);
            }
        }
        column->addWidget(frame);
        PageControl1->addTab(page, caption);
        return page;
    };
    tsHorizontalna = positionPage("tsHorizontalna", "Horizontalna", true);
    tsVertikalna = positionPage("tsVertikalna", "Vertikalna", false);

    tsOtvaranja = new QWidget(PageControl1);
    tsOtvaranja->setObjectName("tsOtvaranja");
    auto* openings = new QVBoxLayout(tsOtvaranja);
    auto* current = new QGroupBox("Trenutno otvaranje", tsOtvaranja);
    auto* currentRow = new QHBoxLayout(current);
    auto* currentGroup = new QButtonGroup(this);
    auto* allowed = new QGroupBox("Dozvoljene promjene otvaranja", tsOtvaranja);
    auto* allowedRow = new QHBoxLayout(allowed);
    for (int i = 0; i < 5; ++i) {
        Trenutno[std::size_t(i)] = OpeningButton(current, QString("tbTrenutno%1").arg(i), i);
        Trenutno[std::size_t(i)]->setCheckable(true);
        // The group is exclusive, so one current opening is pressed at a time, while the allowed
        // ones toggle independently.
        currentGroup->addButton(Trenutno[std::size_t(i)], i);
        currentRow->addWidget(Trenutno[std::size_t(i)]);
        connect(Trenutno[std::size_t(i)], &QToolButton::clicked, this, [this, i] { CurrentOpeningClicked(i); });
        Dozvoljeno[std::size_t(i)] = OpeningButton(allowed, QString("tbDozvoljeno%1").arg(i), i);
        Dozvoljeno[std::size_t(i)]->setCheckable(true);
        allowedRow->addWidget(Dozvoljeno[std::size_t(i)]);
        connect(Dozvoljeno[std::size_t(i)], &QToolButton::clicked, this, [this, i](bool down) {
            if (fPlacement)
                fPlacement->DozvoleFronte().fDozvoljenaOtvaranja.SetBitInSet(unsigned(i), down);
        });
    }
    cbRestrict = new QCheckBox(QString::fromUtf8("Pokaži samo položaje prema otvaranju"), tsOtvaranja);
    cbRestrict->setObjectName("cbRestrict");
    connect(cbRestrict, &QCheckBox::clicked, this, [this](bool on) {
        if (fPlacement)
            fPlacement->DozvoleFronte().fPolozajiRuckicePremaOtvaranju = on;
    });
    openings->addWidget(current);
    openings->addWidget(cbRestrict);
    openings->addWidget(allowed);
    openings->addStretch(1);
    PageControl1->addTab(tsOtvaranja, "Otvaranja");

    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    TranslateForm(this, "FROSET");
    // Needs both position pages and HVskupa, so it comes after the tabs are added.
    ApplyPageVisibility();
    Load();
}

void TDozvoljeniPolozajiRuckiceEditForm::SetPolozajIOrjentacija(TRuckicaNaFronti* value)
{
    fPlacement = value;
    if (value) {
        // XOR leaves the bits in which the sets differ, and 0x1FF keeps the nine grid positions.
        // Sets 0x011 and 0x001 differ in bit 4, so the joint mode is switched off; a difference in
        // the edge bits alone does not do that. Equal grids leave the box as it was.
        const std::uint32_t differ = value->MoguciPolozajiHorizontalno() ^ value->MoguciPolozajiVertikalno();
        if (differ & 0x1FFu) {
            const QSignalBlocker quiet(HVskupa);
            HVskupa->setChecked(false);
        }
    }
    ApplyPageVisibility();
    Load();
}

void TDozvoljeniPolozajiRuckiceEditForm::ApplyPageVisibility()
{
    PageControl1->setTabVisible(PageControl1->indexOf(tsVertikalna), !HVskupa->isChecked());
    // Joint edits are made on the horizontal page, so the dialog returns there whenever the
    // vertical page is shown or hidden.
    PageControl1->setCurrentWidget(tsHorizontalna);
}

void TDozvoljeniPolozajiRuckiceEditForm::Load()
{
    // Without a placement the tabs are disabled and the boxes keep their last state.
    PageControl1->setEnabled(fPlacement);
    if (!fPlacement)
        return;
    const TRuckicaNaFronti& r = *fPlacement;
    for (int p = 0; p < 13; ++p) {
        const QSignalBlocker quiet(H[std::size_t(p)]);
        H[std::size_t(p)]->setChecked(Bit(r.MoguciPolozajiHorizontalno(), p));
    }
    for (int p = 0; p < 9; ++p) {
        const QSignalBlocker quiet(V[std::size_t(p)]);
        V[std::size_t(p)]->setChecked(Bit(r.MoguciPolozajiVertikalno(), p));
    }
    for (int i = 0; i < 5; ++i) {
        Dozvoljeno[std::size_t(i)]->setChecked(r.DozvoleFronte().fDozvoljenaOtvaranja.BitInSet(unsigned(i)));
        // In an exclusive group the pressed button ignores setChecked(false); it is released when
        // the loop checks the button of the kept opening.
        Trenutno[std::size_t(i)]->setChecked(i == r.OtvaranjeFronte());
    }
    cbRestrict->setChecked(r.DozvoleFronte().fPolozajiRuckicePremaOtvaranju);
}

void TDozvoljeniPolozajiRuckiceEditForm::HorizontalClicked(int position)
{
    if (!fPlacement)
        return;
    TRuckicaNaFronti& r = *fPlacement;
    const bool on = H[std::size_t(position)]->isChecked();
    r.SetMoguciPolozajiHorizontalno(WithBit(r.MoguciPolozajiHorizontalno(), position, on));
    // The whole set is copied, not just the clicked bit. With the sets apart, position 4 changes
    // the horizontal one alone, while position 10 changes bit 10 in both.
    if (HVskupa->isChecked())
        r.SetMoguciPolozajiVertikalno(r.MoguciPolozajiHorizontalno());
    // Edge positions hold for both orientations.
    if (position >= 9)
        r.SetMoguciPolozajiVertikalno(WithBit(r.MoguciPolozajiVertikalno(), position, on));
}

void TDozvoljeniPolozajiRuckiceEditForm::VerticalClicked(int position)
{
    if (fPlacement)
        fPlacement->SetMoguciPolozajiVertikalno(
            WithBit(fPlacement->MoguciPolozajiVertikalno(), position, V[std::size_t(position)]->isChecked()));
}

void TDozvoljeniPolozajiRuckiceEditForm::Preset(bool horizontal, int preset)
{
    if (!fPlacement)
        return;
    // A preset replaces the set instead of adding to it; button 5 takes AllHandlePositions.
    const std::uint32_t set = preset < 5 ? PolozajiPoOtvaranju[std::size_t(preset)].Bits : AllHandlePositions;
    if (horizontal) {
        fPlacement->SetMoguciPolozajiHorizontalno(set);
        if (HVskupa->isChecked())
            fPlacement->SetMoguciPolozajiVertikalno(set);
    } else {
        fPlacement->SetMoguciPolozajiVertikalno(set);
    }
    Load();
}

void TDozvoljeniPolozajiRuckiceEditForm::HVskupaClicked()
{
    ApplyPageVisibility();
    // Joining overwrites the vertical set, and parting again does not bring it back. Parting
    // changes no data, but joint clicks left the V boxes untouched, so Load shows the stored set
    // in them.
    if (HVskupa->isChecked()) {
        if (fPlacement)
            fPlacement->SetMoguciPolozajiVertikalno(fPlacement->MoguciPolozajiHorizontalno());
    } else {
        Load();
    }
}

void TDozvoljeniPolozajiRuckiceEditForm::CurrentOpeningClicked(int opening)
{
    if (!fPlacement)
        return;
    // The exclusive group has already pressed the clicked button, so the result is read back from
    // the placement instead of taken from the argument.
    fPlacement->SetOtvaranjeFronte(TotvaranjeFronte(opening));
    // A refused opening leaves the kept one pressed.
    Trenutno[std::size_t(fPlacement->OtvaranjeFronte())]->setChecked(true);
}

} // namespace kastro
