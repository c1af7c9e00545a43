/*
 * Shows and edits where a handle sits on a front, writing each change straight into the placement
 * with no accept step. User actions go to the placement, or for the opening to the front, and the
 * Show methods then read the state back and redraw the controls it affects. One numbering runs
 * through the whole form: 0 to 8 are the face cells, counted up each column from the left, and 9
 * to 12 are the edges. Placement and front are plain pointers that the form does not own, so they
 * must outlive it.
 */
#include "editor/ui/frontapolozajruckicaform.h"

#include "editor/ui/clicklabel.h"
#include "editor/ui/handlepictures.h"
#include "editor/ui/popupwindow.h"

#include "construction/carcass/fronts.h"
#include "construction/carcass/handleplacement.h"
#include "construction/carcass/handlesetup.h"
#include "construction/carcass/handletables.h"
#include "foundation/numtext.h"
#include "foundation/ui/formtranslator.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {

namespace {

// Grid cell of a face position: columns left to right, rows bottom to top.
int GridRow(int position)
{
    // Layout rows count downwards while positions count upwards, hence the subtraction: position 0
    // gives row 2, the bottom, and position 5 gives row 0, the top.
    return 2 - position % 3;
}

// Six significant digits without trailing zeros, so 30.0 reads "30" and 12.50 reads "12.5". The
// decimal sign is a point, which the key filter relies on when it looks for a second one.
QString NumberText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

TFrontaPolozajRuckicaForm::TFrontaPolozajRuckicaForm(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrontaPolozajRuckicaForm");
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    bar->setObjectName("ToolBar1");
    layout->addWidget(bar);
    auto* orientations = new QActionGroup(this);
    const char* orientationNames[2][3] = {{"acHorizontal", "H", "Postavi ručkicu horizontalno"},
                                          {"acVertical", "V", "Postavi ručkicu vertikalno"}};
    // The row index is cast to TorjntacijaRuckice in OrientationChosen, so the order of the names
    // must match that enumeration.
    for (int i = 0; i < 2; ++i) {
        QAction* action = bar->addAction(orientationNames[i][1]);
        action->setObjectName(orientationNames[i][0]);
        action->setToolTip(QString::fromUtf8(orientationNames[i][2]));
        action->setCheckable(true);
        orientations->addAction(action);
        // The triggered signal comes from the user's choice and not from setChecked, so
        // ShowOpenings can set the checks without writing back to the placement.
        connect(action, &QAction::triggered, this, [this, i] { OrientationChosen(i); });
        (i == 0 ? acHorizontal : acVertical) = action;
    }
    bar->addSeparator();
    auto* openings = new QActionGroup(this);
    // The optional policy permits a group with nothing checked, which is the state shown without a
    // placement. It also lets a click uncheck the current opening; ShowOpenings, called from
    // OpeningChosen, then sets the check from the placement again.
    openings->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const char* openingNames[5][3] = {{"acLijevo", "L", "Otvaranje lijevo"},
                                      {"acdesno", "D", "Otvaranje desno"},
                                      {"acGore", "G", "Otvaranje gore"},
                                      {"acDolje", "Do", "otvaranje dolje"},
                                      {"acIzvlacenje", "I", "Izvlačenje"}};
    // The index is both the TotvaranjeFronte value and the bit number tested in ShowOpenings, so
    // the order of this table is fixed.
    for (int i = 0; i < 5; ++i) {
        QAction* action = bar->addAction(openingNames[i][1]);
        action->setObjectName(openingNames[i][0]);
        action->setToolTip(QString::fromUtf8(openingNames[i][2]));
        action->setCheckable(true);
        openings->addAction(action);
        connect(action, &QAction::triggered, this, [this, i] { OpeningChosen(i); });
        Otvaranja[std::size_t(i)] = action;
    }

    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(2);
    // The box number is the position itself and is what PositionClicked receives.
    for (int p = 0; p < 13; ++p) {
        auto* box = new QCheckBox(panel);
        box->setObjectName(QString("cb%1").arg(p));
        box->setProperty("Tag", p);
        connect(box, &QCheckBox::clicked, this, [this, p] { PositionClicked(p); });
        cb[std::size_t(p)] = box;
    }
    // The edge boxes around the 3 x 3 cells: top, right, bottom, left.
    grid->addWidget(cb[9], 0, 3, Qt::AlignCenter);
    grid->addWidget(cb[10], 4, 7, Qt::AlignCenter);
    grid->addWidget(cb[11], 8, 3, Qt::AlignCenter);
    grid->addWidget(cb[12], 4, 0, Qt::AlignCenter);
    for (int p = 0; p < 9; ++p) {
        // Cells span two grid rows and columns, leaving row 0 and column 0 for edge boxes.
        // Position 5 has GridRow 0 and column index 1, so it lands at row 1, column 3; position 6
        // lands at row 5, column 5.
        const int row = 1 + 2 * GridRow(p), column = 1 + 2 * (p / 3);
        auto* cell = new QWidget(panel);
        cell->setFixedSize(52, 52);
        auto* cellGrid = new QGridLayout(cell);
        cellGrid->setContentsMargins(0, 0, 0, 0);
        // Both pictures of a cell share the same spot. ShowPictures hides them all and then shows
        // at most one, so they do not overlap on screen.
        im[std::size_t(p)] = new TClickLabel({}, [this] { PictureClicked(false); }, cell);
        im[std::size_t(p)]->setObjectName(QString("im%1").arg(p));
        im[std::size_t(p)]->setPixmap(HandlePicture(false, false));
        imv[std::size_t(p)] = new TClickLabel({}, [this] { PictureClicked(true); }, cell);
        imv[std::size_t(p)]->setObjectName(QString("imv%1").arg(p));
        imv[std::size_t(p)]->setPixmap(HandlePicture(true, false));
        cellGrid->addWidget(im[std::size_t(p)], 0, 0, Qt::AlignCenter);
        cellGrid->addWidget(imv[std::size_t(p)], 0, 0, Qt::AlignCenter);
        grid->addWidget(cell, row, column, 2, 2);
        grid->addWidget(cb[std::size_t(p)], row, column, Qt::AlignLeft | Qt::AlignTop);
    }
    panel->setStyleSheet("#Panel1 { background: #e8e4dc; }");
    layout->addWidget(panel);

    auto* fields = new QGridLayout();
    // Takes the member pointer by reference, so the new field is stored in the form before the
    // signal is connected. The inner lambda copies the pointer, which remains valid after this
    // helper is gone. The textEdited signal is used because setText does not emit it.
    const auto field = [&](QLineEdit*& edit, const char* name, const char* caption, const char* text, int row) {
        edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        edit->installEventFilter(this);
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(edit, row, 1);
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { DistanceEdited(edit); });
    };
    field(edOffsetX, "edOffsetX", "X", "30", 0);
    field(edOffsetY, "edOffsetY", "Y", "30", 1);
    field(edMiddleYoffset, "edMiddleYoffset", "Y sredina", "0", 2);
    layout->addLayout(fields);
    RuckicaKombo = new QComboBox(this);
    RuckicaKombo->setObjectName("RuckicaKombo");
    RuckicaKombo->hide();
    connect(RuckicaKombo, &QComboBox::activated, this, [this](int index) { HandleChosen(index); });
    layout->addWidget(RuckicaKombo);
    TranslateForm(this, "OTVSET");
    Refresh();
}

TFrontaPolozajRuckicaForm* TFrontaPolozajRuckicaForm::Open(TRuckicaNaFronti* placement, TfrontaElement* front,
                                                           const QPoint& at)
{
    auto* form = new TFrontaPolozajRuckicaForm();
    MakeRoundedPopup(*form);
    // The placement first, so that the front's first handle lends it its set-up.
    form->SetRuckicaNaFronti(placement);
    // Skipped without a front, because SetFronta(nullptr) would also clear the placement that was
    // just set.
    if (front)
        form->SetFronta(front);
    form->move(at);
    form->show();
    return form;
}

void TFrontaPolozajRuckicaForm::SetRuckicaNaFronti(TRuckicaNaFronti* value)
{
    fRuckicaNaFronti = value;
    Refresh();
}

// Rebuilds the list from the visible handles. Its entries keep bare addresses of the handles'
// set-ups, so the front's handles must stay alive and in place as long as the list is in use.
void TFrontaPolozajRuckicaForm::SetFronta(TfrontaElement* value)
{
    fFronta = value;
    RuckicaKombo->clear();
    RuckicaKombo->setVisible(value);
    if (!value) {
        SetRuckicaNaFronti(nullptr);
        return;
    }
    for (TRuckicaElement* handle : value->getRucList())
        if (handle->Visible())
            RuckicaKombo->addItem(QString::fromStdString(handle->Naziv()),
                                  QVariant::fromValue(static_cast<void*>(&handle->RuckicaSetup())));
    // Choosing the first handle writes its set-up into the placement at once, without a user
    // action. The call is explicit because setCurrentIndex does not emit activated. With no
    // visible handle the placement keeps the set-up it had.
    if (RuckicaKombo->count() > 0) {
        RuckicaKombo->setCurrentIndex(0);
        HandleChosen(0);
    }
}

void TFrontaPolozajRuckicaForm::HandleChosen(int index)
{
    if (!fRuckicaNaFronti || index < 0)
        return;
    // The new set-up can change which boxes, pictures and orientations apply, so everything is
    // redrawn.
    fRuckicaNaFronti->SetRuckicaSetup(static_cast<TRuckicaSetup*>(RuckicaKombo->itemData(index).value<void*>()));
    Refresh();
}

// The value -1 means no placement; it matches no box and no distance field, so those come out
// unmarked and hidden.
int TFrontaPolozajRuckicaForm::CurrentPosition() const
{
    return fRuckicaNaFronti ? fRuckicaNaFronti->GetCurrentPolozaj() : -1;
}

// True for a set-up of any type but trNasadna, and false when placement or set-up is absent. A
// true result therefore also guarantees a placement, which ShowPictures uses without checking
// again.
bool TFrontaPolozajRuckicaForm::FrontalSetup() const
{
    const TRuckicaSetup* setup = fRuckicaNaFronti ? fRuckicaNaFronti->RuckicaSetup() : nullptr;
    return setup && setup->TipRuckice() != trNasadna;
}

// These five steps read their state from the placement and not from one another, so each can be
// called alone after a smaller change.
void TFrontaPolozajRuckicaForm::Refresh()
{
    ShowOpenings();
    ShowPictures();
    ShowBoxes();
    ShowMarks();
    ShowDistances();
}

void TFrontaPolozajRuckicaForm::ShowOpenings()
{
    const bool frontal = FrontalSetup();
    acHorizontal->setEnabled(frontal);
    acVertical->setEnabled(frontal);
    // Checking one action is enough, as the exclusive group clears the other.
    if (fRuckicaNaFronti)
        (fRuckicaNaFronti->OrjntacijaRuckice() == roVertical ? acVertical : acHorizontal)->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        QAction* action = Otvaranja[std::size_t(i)];
        if (!fRuckicaNaFronti) {
            action->setChecked(false);
            action->setEnabled(false);
            continue;
        }
        const TRuckicaNaFronti& r = *fRuckicaNaFronti;
        const TotvaranjeFronte current = r.OtvaranjeFronte();
        action->setChecked(i == current);
        // The current opening stays enabled even if the front's permissions leave it out; other
        // openings need their bit set.
        bool enabled = i == current || r.DozvoleFronte().fDozvoljenaOtvaranja.BitInSet(unsigned(i));
        if (enabled && i != current) {
            // The table is read as current opening, new opening, current position, and gives the
            // position the handle would move to. Going from opening 0 to 1 at position 5 reads
            // [0][1][5]. The opening is offered if that target is allowed in at least one
            // orientation.
            const std::uint8_t target = PromjenaPolozaja[current][std::size_t(i)][std::size_t(CurrentPosition() % 13)];
            enabled = r.PositionAllowed(target, roHorizontal) || r.PositionAllowed(target, roVertical);
        }
        action->setEnabled(enabled);
    }
}

void TFrontaPolozajRuckicaForm::ShowPictures()
{
    for (int p = 0; p < 9; ++p) {
        im[std::size_t(p)]->hide();
        imv[std::size_t(p)]->hide();
    }
    const int position = CurrentPosition();
    // Edge positions 9 to 12 and set-ups of type trNasadna have no picture, so all cells stay
    // empty.
    if (!FrontalSetup() || position < 0 || position > 8)
        return;
    const bool vertical = fRuckicaNaFronti->OrjntacijaRuckice() == roVertical;
    (vertical ? imv : im)[std::size_t(position)]->show();
}

void TFrontaPolozajRuckicaForm::ShowBoxes()
{
    const TRuckicaSetup* setup = fRuckicaNaFronti ? fRuckicaNaFronti->RuckicaSetup() : nullptr;
    for (int p = 0; p < 13; ++p) {
        bool visible = false;
        if (setup) {
            const bool edge = p >= 9;
            const bool frontal = setup->TipRuckice() != trNasadna;
            const bool horizontal = fRuckicaNaFronti->PositionAllowed(std::uint8_t(p), roHorizontal);
            const bool vertical = fRuckicaNaFronti->PositionAllowed(std::uint8_t(p), roVertical);
            // A frontal set-up offers face cells that allow either orientation; a trNasadna one
            // offers edges, tested as horizontal alone. So cell 4 allowed just vertically is shown
            // for a frontal handle, while edge 9 allowed just vertically is not shown for the
            // other type.
            visible = frontal ? !edge && (horizontal || vertical) : edge && horizontal;
        }
        cb[std::size_t(p)]->setVisible(visible);
    }
}

void TFrontaPolozajRuckicaForm::ShowMarks()
{
    const int position = CurrentPosition();
    for (int p = 0; p < 13; ++p) {
        // The marks follow the placement, so setting them must not look like a change to
        // listeners.
        const QSignalBlocker quiet(cb[std::size_t(p)]);
        cb[std::size_t(p)]->setChecked(p == position);
    }
}

void TFrontaPolozajRuckicaForm::ShowDistances()
{
    const int p = fRuckicaNaFronti ? CurrentPosition() : -1;
    const auto in = [p](std::initializer_list<int> positions) {
        return std::find(positions.begin(), positions.end(), p) != positions.end();
    };
    // X applies to the outer columns, Y to the top and bottom rows, and the middle offset to the
    // middle row. Position 7 shows X and the middle offset, position 4 the middle offset alone,
    // and an edge position none of them.
    edOffsetX->setVisible(in({0, 1, 2, 6, 7, 8}));
    edOffsetY->setVisible(in({0, 2, 3, 5, 6, 8}));
    edMiddleYoffset->setVisible(in({1, 4, 7}));
    if (!fRuckicaNaFronti)
        return;
    // While this is set DistanceEdited returns at once, so filling the fields cannot write the
    // rounded text back into the placement.
    fShowing = true;
    edOffsetY->setText(NumberText(fRuckicaNaFronti->Odmak().y));
    edOffsetX->setText(NumberText(fRuckicaNaFronti->Odmak().x));
    edMiddleYoffset->setText(NumberText(fRuckicaNaFronti->MiddleYOffset()));
    fShowing = false;
}

void TFrontaPolozajRuckicaForm::PositionClicked(int position)
{
    if (!fRuckicaNaFronti)
        return;
    // The clicked box has already toggled itself, so the marks are set again from the placement;
    // clicking the current position thus does not leave it unmarked.
    fRuckicaNaFronti->SetPolozajFromIndex(position);
    ShowMarks();
    ShowPictures();
    ShowDistances();
}

void TFrontaPolozajRuckicaForm::PictureClicked(bool vertical)
{
    if (!fRuckicaNaFronti)
        return;
    // A click turns the handle: the vertical picture asks for horizontal and the horizontal one
    // for vertical.
    OrientationChosen(vertical ? roHorizontal : roVertical);
}

void TFrontaPolozajRuckicaForm::OrientationChosen(int orientation)
{
    if (!fRuckicaNaFronti)
        return;
    // The toolbar check is taken from the placement after the call, so the toolbar shows what the
    // placement really holds.
    fRuckicaNaFronti->SetOrjntacijaRuckice(TorjntacijaRuckice(orientation));
    (fRuckicaNaFronti->OrjntacijaRuckice() == roVertical ? acVertical : acHorizontal)->setChecked(true);
    ShowBoxes();
    ShowMarks();
    ShowPictures();
}

void TFrontaPolozajRuckicaForm::OpeningChosen(int opening)
{
    // A handle without its front has no opening to change.
    if (fFronta && fRuckicaNaFronti)
        fFronta->SetOtvaranje(TotvaranjeFronte(opening));
    // Redrawn even when nothing was changed, because the click itself has already altered the
    // checks.
    ShowOpenings();
    ShowBoxes();
    ShowMarks();
    ShowPictures();
}

void TFrontaPolozajRuckicaForm::DistanceEdited(QLineEdit* field)
{
    if (!fRuckicaNaFronti || fShowing)
        return;
    double value = 0;
    // Text that does not parse counts as 0, so the placement always has a number while the user is
    // still typing.
    if (!TextToFloat(field->text().toStdString(), value))
        value = 0;
    // The whole offset is copied and one coordinate replaced, which keeps the others as they were.
    Vec3f offset = fRuckicaNaFronti->Odmak();
    if (field == edOffsetX) {
        offset.x = float(value);
        fRuckicaNaFronti->SetOdmak(offset);
    } else if (field == edOffsetY) {
        offset.y = float(value);
        fRuckicaNaFronti->SetOdmak(offset);
    } else {
        fRuckicaNaFronti->SetMiddleYOffset(float(value));
    }
}

// Filters the keys of the three distance fields. Returning false lets the field handle the key,
// returning true swallows it.
bool TFrontaPolozajRuckicaForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Delete ||
        key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)
        return false;
    // Keys that produce no text, such as Home, are left to the field.
    const QString text = key->text();
    if (text.size() != 1)
        return false;
    const QChar c = text[0];
    if (c.isDigit() || c == '-')
        return false;
    // A comma or point is inserted as a point by hand and the key itself is then swallowed: typing
    // "12,5" gives "12.5", and a further comma adds nothing.
    if ((c == ',' || c == '.') && !field->text().contains('.'))
        field->insert(".");
    // Anything else, and a second separator, is dropped.
    return true;
}

} // namespace kastro
