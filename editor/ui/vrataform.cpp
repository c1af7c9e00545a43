/*
 * Asks for the kind, frame widths, opening and number of doors, then has them built in an element.
 * addVrata and AddKosaVrata each clear the shared edge choices, run a local form modally and act
 * only if it was accepted. The first passes the form's values to AddElementVrata; the second goes
 * through SetSecDaska, which packs them into a TDoorChoice. Defaults come from the global
 * ProgramDefaults, and the edge button edits the global FrontOverlap, not a member of the form.
 */
#include "editor/ui/vrataform.h"

#include "editor/slanteddoor.h"
#include "editor/ui/clicklabel.h"
#include "editor/ui/editorhooks.h"

#include "construction/carcass/doors.h"
#include "construction/openingservices.h"
#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "model/innerbox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace kastro {

namespace {

// A small picture of a door kind: one board, a frame with a wooden panel, a frame with glass.
QPixmap VrataKindPicture(int kind)
{
    // Kind 0 stays a plain board; 1 and 2 get an inner rectangle, in wood or in pale blue.
    QPixmap picture(36, 56);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(90, 60, 30));
    painter.setBrush(QColor(196, 160, 110));
    painter.drawRect(1, 1, 33, 53);
    if (kind > 0) {
        painter.setBrush(kind == 1 ? QColor(176, 138, 90) : QColor(190, 225, 245));
        painter.drawRect(7, 8, 21, 39);
    }
    painter.drawLine(28, 24, 28, 32);
    return picture;
}

// A width past the integer range counts as no number, as letters do.
int NumberOf(const QString& text)
{
    double value = 0;
    // The range is tested before rounding, as an int cannot hold a larger result: 3000000000 gives
    // 0, not a wrapped number.
    const bool number = TextToFloat(text.toStdString(), value) &&
                        std::abs(value) <= double(std::numeric_limits<int>::max());
    return number ? int(std::lround(value)) : 0;
}

} // namespace

TVrataForm::TVrataForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("VrataForm");
    setWindowTitle(QString::fromUtf8("Dodavanje i izmjena Vrata"));
    auto* grid = new QGridLayout(this);

    auto* kinds = new QGroupBox(this);
    kinds->setObjectName("gbTip");
    auto* kindRow = new QGridLayout(kinds);
    KindGroup = new QButtonGroup(this);
    const char* kindNames[3][2] = {{"rbPuna", "&Puna vrata"}, {"rbUkladaPuna", "P&una"}, {"rbStaklena", "&Staklena"}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(kindNames[i][1]), kinds);
        button->setObjectName(kindNames[i][0]);
        // The button's id is its loop index, and idClicked stores it in tip, so the order of the
        // names fixes the numbers passed on to the door code.
        KindGroup->addButton(button, i);
        // A click on the picture goes through click() because setChecked would not emit idClicked,
        // and tip would keep its old value.
        auto* picture = new TClickLabel({}, [button] { button->click(); }, kinds);
        picture->setObjectName(QString("imTip%1").arg(i));
        picture->setPixmap(VrataKindPicture(i));
        kindRow->addWidget(picture, 0, i, Qt::AlignHCenter);
        kindRow->addWidget(button, 1, i);
    }
    KindGroup->button(0)->setChecked(true);
    connect(KindGroup, &QButtonGroup::idClicked, this, [this](int id) { tip = id; });
    grid->addWidget(kinds, 0, 0, 1, 3);

    lbGornja = new QLabel(QString::fromUtf8("Visina Gornje i Donje"), this);
    edGornja = new QLineEdit("50", this);
    edGornja->setObjectName("edGornja");
    lbGornjaMm = new QLabel("mm", this);
    grid->addWidget(lbGornja, 1, 0);
    grid->addWidget(edGornja, 1, 1);
    grid->addWidget(lbGornjaMm, 1, 2);
    grid->addWidget(new QLabel(QString::fromUtf8("Širina Lijeve i Desne"), this), 2, 0);
    edLijeva = new QLineEdit("50", this);
    edLijeva->setObjectName("edLijeva");
    grid->addWidget(edLijeva, 2, 1);
    grid->addWidget(new QLabel("mm", this), 2, 2);
    // textEdited fires only for typing, so the setText calls in this class do not come back into
    // FrameEdited.
    connect(edGornja, &QLineEdit::textEdited, this, [this](const QString& text) { FrameEdited(0, text); });
    connect(edLijeva, &QLineEdit::textEdited, this, [this](const QString& text) { FrameEdited(1, text); });

    auto* openings = new QGroupBox(this);
    openings->setObjectName("gbOtvaranje");
    auto* openingRow = new QHBoxLayout(openings);
    OpeningGroup = new QButtonGroup(this);
    const char* openingNames[3][2] = {{"rbLijeva", "&Lijeva"}, {"rbDesna", "&Desna"}, {"rbDvostruka", "D&vostruka"}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf8(openingNames[i][1]), openings);
        button->setObjectName(openingNames[i][0]);
        // The id becomes sm: 0 left, 1 right, 2 double, the last being the case DoorCount looks
        // for.
        OpeningGroup->addButton(button, i);
        openingRow->addWidget(button);
    }
    OpeningGroup->button(0)->setChecked(true);
    connect(OpeningGroup, &QButtonGroup::idClicked, this, [this](int id) { sm = id; });
    grid->addWidget(openings, 3, 0, 1, 3);

    grid->addWidget(new QLabel("Broj Vrata", this), 4, 0);
    BrojVrata = new QSpinBox(this);
    BrojVrata->setObjectName("BrojVrata");
    BrojVrata->setRange(1, 15);
    BrojVrata->setValue(1);
    grid->addWidget(BrojVrata, 4, 1);

    auto* buttons = new QHBoxLayout();
    btnPostavke = new QPushButton(QString::fromUtf8("Početne postavke"), this);
    btnPostavke->setObjectName("btnPostavke");
    btnRub = new QPushButton(QString::fromUtf8("Položaj ruba"), this);
    btnRub->setObjectName("btnRub");
    btnPrihvati = new QPushButton("Prihvati", this);
    btnPrihvati->setObjectName("btnPrihvati");
    btnPrihvati->setDefault(true);
    btnOdustani = new QPushButton("Odustani", this);
    btnOdustani->setObjectName("btnOdustani");
    for (QPushButton* b : {btnPostavke, btnRub, btnPrihvati, btnOdustani})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 3);
    connect(btnPrihvati, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnOdustani, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPostavke, &QPushButton::clicked, this, [this] {
        // The hook is looked up at each click, so it may be set after the form is made; while it
        // is empty the button does nothing.
        if (const auto& defaults = ElementEditorHooks().DoorDefaults)
            defaults(this);
    });
    connect(btnRub, &QPushButton::clicked, this, [] {
        if (const auto& ask = OpeningServices().GetPolozajRuba) {
            // The depth passes through a local int, rounded on the way in, and is stored back
            // after the call.
            int depth = int(std::lround(FrontOverlap.Dubina));
            ask(FrontOverlap.Left, FrontOverlap.Right, FrontOverlap.Top, FrontOverlap.Bottom, depth);
            FrontOverlap.Dubina = depth;
        }
    });

    const TDefuklada& frame = ProgramDefaults.DefUklada;
    // When Spoj is 2 the rails take the width of the stiles, so the rail field is disabled;
    // otherwise both fields start from the program defaults.
    if (frame.Ispuna.Spoj == 2) {
        for (QWidget* w : {static_cast<QWidget*>(lbGornja), static_cast<QWidget*>(edGornja),
                           static_cast<QWidget*>(lbGornjaMm)})
            w->setEnabled(false);
    } else {
        ld = frame.sbl;
        dg = frame.spl;
        edGornja->setText(QString::number(dg));
        edLijeva->setText(QString::number(ld));
    }
    // Comes after all labels and buttons have been created, so that they can be translated.
    TranslateForm(this, "DodVrata");
}

// Tag 0 is the rail height (dg), 1 the stile width (ld). With Spoj 2 the tag does not matter:
// typing 60 as the stile width sets both to 60 and copies the text into the rail field.
void TVrataForm::FrameEdited(int tag, const QString& text)
{
    const int value = NumberOf(text);
    if (ProgramDefaults.DefUklada.Ispuna.Spoj == 2) {
        // One frame width for stiles and rails.
        edGornja->setText(edLijeva->text());
        dg = ld = NumberOf(edLijeva->text());
    } else if (tag == 0) {
        dg = value;
    } else {
        ld = value;
    }
}

// A double door needs two leaves, so a count of 1 becomes 2 when sm is 2; higher counts and other
// openings are left as entered.
int TVrataForm::DoorCount() const
{
    const int count = BrojVrata->value();
    return sm == 2 && count < 2 ? 2 : count;
}

// FrontOverlap is shared by every use of the form, so without this the edge choices of the
// previous door would carry over to the next one.
void TVrataForm::ResetEdgeChoices()
{
    FrontOverlap.Left = FrontOverlap.Right = FrontOverlap.Top = FrontOverlap.Bottom = 3;
    FrontOverlap.Dubina = 0;
}

// Returns false on cancel, with nothing added to the element.
bool TVrataForm::addVrata(TElement* element)
{
    ResetEdgeChoices();
    TVrataForm form;
    form.e = element;
    if (form.exec() != QDialog::Accepted)
        return false;
    // Widths are read from the fields, not from ld and dg, so what is visible at acceptance is
    // what counts; the stile width goes before the rail height.
    AddElementVrata(element, form.tip, form.sm, form.DoorCount(), NumberOf(form.edLijeva->text()),
                    NumberOf(form.edGornja->text()));
    return true;
}

bool TVrataForm::AddKosaVrata(TElement* element)
{
    ResetEdgeChoices();
    TVrataForm form;
    form.e = element;
    // SetSecDaska takes the widths from ld and dg, not from the fields, so they are loaded here;
    // the constructor does that only when Spoj is not 2.
    form.ld = ProgramDefaults.DefUklada.sbl;
    form.dg = ProgramDefaults.DefUklada.spl;
    form.sm = 0;
    if (form.exec() != QDialog::Accepted)
        return false;
    // Without an element nothing is built, yet an accepted dialog still returns true.
    if (element)
        form.SetSecDaska(*element);
    return true;
}

void TVrataForm::SetSecDaska(TElement& element)
{
    TDoorChoice choice;
    choice.kind = tip;
    choice.opening = sm;
    choice.count = DoorCount();
    choice.stileWidth = ld;
    choice.railHeight = dg;
    // The bounds come from the global MinMaxObj, which must already describe the opening when this
    // runs.
    const TDoorBounds bounds{MinMaxObj.Left, MinMaxObj.Right, MinMaxObj.Bottom, MinMaxObj.Top};
    std::string error;
    // The kastro:: prefix is needed: this method has the same name and would hide the free
    // function. On failure the translated reason is shown to the user.
    if (!kastro::SetSecDaska(element, bounds, choice, error))
        ShowMessage(TranslateText(error));
}

} // namespace kastro
