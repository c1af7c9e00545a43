/*
 * Shows and edits how a handle is turned at nine positions of a front, separately for horizontal
 * and vertical handles and for each way of opening. The turns live in the TRuckicaSetup that
 * fSetup points to, and a click writes to it at once. Toolbar actions choose the orientation, the
 * opening, or all openings together, and then call Draw. Draw picks each picture from the setup
 * and greys it where the compared openings differ.
 */
#include "editor/ui/orjentacijeruckiceform.h"

#include "editor/ui/clicklabel.h"
#include "editor/ui/handlepictures.h"
#include "editor/ui/popupwindow.h"

#include "construction/carcass/handlesetup.h"
#include "foundation/ui/bitmaphelpers.h"
#include "foundation/ui/formtranslator.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QToolBar>
#include <QVBoxLayout>

namespace kastro {

// The form has a setup of its own, so fSetup can be used before a caller supplies one.
TOrjentacijeRuckiceEditForm::TOrjentacijeRuckiceEditForm(QWidget* parent)
    : QWidget(parent), fOwnSetup(std::make_unique<TRuckicaSetup>()), fSetup(fOwnSetup.get())
{
    setObjectName("OrjentacijeRuckiceEditForm");
    setWindowTitle(QString::fromUtf8("Orjentacije Ručkice"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName("ToolBar1");
    layout->addWidget(bar);
    auto* orientations = new QActionGroup(this);
    tbHorizontalne = bar->addAction("H");
    tbHorizontalne->setObjectName("tbHorizontalne");
    tbHorizontalne->setToolTip(QString::fromUtf8("Orjentacije horizontalne ručkice"));
    tbVertikalne = bar->addAction("V");
    tbVertikalne->setObjectName("tbVertikalne");
    tbVertikalne->setToolTip(QString::fromUtf8("Orjentacije vertikalne ručkice"));
    for (QAction* action : {tbHorizontalne, tbVertikalne}) {
        action->setCheckable(true);
        orientations->addAction(action);
    }
    // Checking from code does not raise triggered, so OrientationChosen is not called before the
    // pictures exist.
    tbHorizontalne->setChecked(true);
    connect(tbHorizontalne, &QAction::triggered, this, [this] { OrientationChosen(roHorizontal); });
    connect(tbVertikalne, &QAction::triggered, this, [this] { OrientationChosen(roVertical); });
    bar->addSeparator();
    tbSvaOtvaranja = bar->addAction("Sva");
    tbSvaOtvaranja->setObjectName("tbSvaOtvaranja");
    tbSvaOtvaranja->setToolTip("Sva otvaranja zajedno");
    tbSvaOtvaranja->setCheckable(true);
    // Checked before the signal is connected, because the handler uses the opening actions that
    // are created only below.
    tbSvaOtvaranja->setChecked(true);
    connect(tbSvaOtvaranja, &QAction::toggled, this, [this](bool down) { AllTogetherToggled(down); });
    auto* openings = new QActionGroup(this);
    const char* names[5][3] = {{"tbLijevo", "L", "Otvaranje lijevo"},
                               {"tbDesno", "D", "Otvaranje desno"},
                               {"tbGore", "G", "Otvaranje gore"},
                               {"tbDolje", "Do", "otvaranje dolje"},
                               {"tbIzvlacenje", "I", "Izvlačenje"}};
    for (int i = 0; i < 5; ++i) {
        QAction* action = bar->addAction(names[i][1]);
        action->setObjectName(names[i][0]);
        action->setToolTip(QString::fromUtf8(names[i][2]));
        action->setCheckable(true);
        // A single opening can be chosen only after "all together" is switched off.
        action->setEnabled(false);
        openings->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] {
            // The index is cast straight to the opening, so the rows of names must keep the order
            // of TotvaranjeFronte.
            PrvoOtvaranje = TotvaranjeFronte(i);
            Draw();
        });
        Otvaranja[std::size_t(i)] = action;
    }
    Otvaranja[otvDesno]->setChecked(true);

    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* grid = new QGridLayout(panel);
    // Labels 0 to 8 are the horizontal pictures and 9 to 17 the vertical ones. Both sets use the
    // same nine grid cells, and only one set is visible at a time.
    for (int i = 0; i < 18; ++i) {
        const int p = i % 9;
        const bool vertical = i >= 9;
        auto* picture = new TClickLabel({}, [this, p] { PictureClicked(p); }, panel);
        picture->setObjectName(QString(vertical ? "imv%1" : "im%1").arg(p));
        picture->setProperty("Tag", p);
        picture->setFixedSize(vertical ? QSize(16, 45) : QSize(45, 16));
        picture->setVisible(!vertical);
        // Positions run upwards within a column, then to the next column. Position 0 is at the
        // bottom left; position 5 gives row 2 - 2 = 0 and column 1, the top of the middle column.
        grid->addWidget(picture, 2 - p % 3, p / 3, Qt::AlignCenter);
        ImgArr[std::size_t(i)] = picture;
    }
    panel->setStyleSheet("#Panel1 { background: white; }");
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    layout->addWidget(panel);
    TranslateForm(this, "RUCSET");
    // Only now, with all labels created, can the pictures be drawn.
    Draw();
}

TOrjentacijeRuckiceEditForm::~TOrjentacijeRuckiceEditForm() = default;

TOrjentacijeRuckiceEditForm* TOrjentacijeRuckiceEditForm::Open(TRuckicaSetup* setup, const QPoint& at)
{
    auto* form = new TOrjentacijeRuckiceEditForm();
    MakeRoundedPopup(*form);
    form->SetRuckicaSetup(setup);
    form->move(at);
    form->show();
    return form;
}

void TOrjentacijeRuckiceEditForm::SetRuckicaSetup(TRuckicaSetup* value)
{
    // Null falls back to the form's own setup, so fSetup is never null. A setup passed in is not
    // owned and must outlive its use here.
    fSetup = value ? value : fOwnSetup.get();
    Draw();
}

const std::array<TClickLabel*, 9> TOrjentacijeRuckiceEditForm::fImgs() const
{
    std::array<TClickLabel*, 9> pictures{};
    const std::size_t first = OrjntacijaRuckice == roVertical ? 9 : 0;
    for (std::size_t p = 0; p < 9; ++p)
        pictures[p] = ImgArr[first + p];
    return pictures;
}

// Pictures come in pairs, unturned then turned. The pair is the column for horizontal handles and
// the height for vertical ones. Position 5, turned, gives 2 * 1 + 1 = 3 when horizontal and 2 * 2
// + 1 = 5 when vertical.
int TOrjentacijeRuckiceEditForm::ImageIndex(int position) const
{
    const int t = fSetup->getRotacijeAsBoolean(OrjntacijaRuckice, PrvoOtvaranje, std::uint8_t(position)) ? 1 : 0;
    const int pair = OrjntacijaRuckice == roHorizontal ? position / 3 : position % 3;
    return 2 * pair + t;
}

// With one opening at a time there is nothing to compare. Otherwise otvDesno is the reference, and
// one differing opening in the list is enough.
bool TOrjentacijeRuckiceEditForm::IsGrey(int position) const
{
    if (!fSvaOtvaranja)
        return false;
    const auto p = std::uint8_t(position);
    const bool first = fSetup->getRotacijeAsBoolean(OrjntacijaRuckice, otvDesno, p);
    for (TotvaranjeFronte opening : {otvGore, otvDolje, otvSlide})
        if (fSetup->getRotacijeAsBoolean(OrjntacijaRuckice, opening, p) != first)
            return true;
    return false;
}

void TOrjentacijeRuckiceEditForm::Draw()
{
    const bool vertical = OrjntacijaRuckice == roVertical;
    const auto pictures = fImgs();
    for (int p = 0; p < 9; ++p) {
        QImage image = HandleImage(vertical, ImageIndex(p)).toImage();
        if (IsGrey(p))
            MakeGrayscale(image);
        pictures[std::size_t(p)]->setPixmap(QPixmap::fromImage(image));
    }
}

void TOrjentacijeRuckiceEditForm::PictureClicked(int position)
{
    const auto p = std::uint8_t(position);
    // The new value is the opposite of what PrvoOtvaranje holds, which is also what the picture
    // shows. With all together it is written to every opening, so a mixed position becomes uniform
    // after one click.
    const bool turned = !fSetup->getRotacijeAsBoolean(OrjntacijaRuckice, PrvoOtvaranje, p);
    if (fSvaOtvaranja) {
        for (int opening = 0; opening < OpeningCount; ++opening)
            fSetup->setRotacijeAsBoolean(OrjntacijaRuckice, TotvaranjeFronte(opening), p, turned);
    } else {
        fSetup->setRotacijeAsBoolean(OrjntacijaRuckice, PrvoOtvaranje, p, turned);
    }
    Draw();
}

void TOrjentacijeRuckiceEditForm::OrientationChosen(TorjntacijaRuckice orientation)
{
    OrjntacijaRuckice = orientation;
    for (int i = 0; i < 18; ++i)
        ImgArr[std::size_t(i)]->setVisible((i >= 9) == (orientation == roVertical));
    Draw();
}

// PrvoOtvaranje is kept in both directions, so the pictures keep their turn and only the grey may
// come or go.
void TOrjentacijeRuckiceEditForm::AllTogetherToggled(bool down)
{
    fSvaOtvaranja = down;
    tbSvaOtvaranja->setText(down ? "Sva" : "Jedno");
    for (QAction* action : Otvaranja)
        action->setEnabled(!down);
    Draw();
}

} // namespace kastro
