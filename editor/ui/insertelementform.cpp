/*
 * Runs the dialog that stacks one or more copies of an element or board in an opening of a base
 * element. Prepare binds the base, the object and the placement kind; after that a change of the
 * count, the overlap or the settings box runs ComputePieceHeight, which leaves its results in
 * Komada and MaxVisina and colours the count. BitBtn1Click inserts the pieces from the bottom up,
 * moving the bounds in MinMaxObj as it goes, and then recalculates the base. MinMaxObj and
 * FrontOverlap live outside the dialog.
 */
#include "editor/ui/insertelementform.h"

#include "construction/carcass/doors.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/openingformulas.h"
#include "construction/ui/rubform.h"
#include "editor/editorfields.h"
#include "editor/pieceheight.h"
#include "foundation/defaultdata.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kastro {

namespace {

int Decimals()
{
    return ProgramDefaults.DefProjekt.BrojDecimala;
}

} // namespace

TInsertelementForm::TInsertelementForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("InsertelementForm");
    setWindowTitle("Ubaci element");
    auto* main = new QVBoxLayout(this);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Ignoriraj početne postavke"), this);
    CheckBox1->setObjectName("CheckBox1");
    main->addWidget(CheckBox1);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setEnabled(false);
    auto* grid = new QGridLayout(Panel1);
    auto gapField = [this, grid](const char* name, const char* label, int row, int column) {
        auto* field = new QLineEdit("0", Panel1);
        field->setObjectName(name);
        field->installEventFilter(this);
        // Each field takes three grid columns, for label, edit and unit, so logical column 2 fills
        // cells 6, 7 and 8.
        grid->addWidget(new QLabel(QString::fromUtf8(label), Panel1), row, column * 3);
        grid->addWidget(field, row, column * 3 + 1);
        grid->addWidget(new QLabel("mm", Panel1), row, column * 3 + 2);
        return field;
    };
    edgore = gapField("edgore", "gore", 0, 1);
    edLeft = gapField("edLeft", "lijevo", 1, 0);
    edRight = gapField("edRight", "desno", 1, 2);
    eddolje = gapField("eddolje", "dolje", 2, 1);
    edIzmedju = gapField("edIzmedju", "između", 3, 1);
    main->addWidget(Panel1);
    auto* countRow = new QHBoxLayout;
    Label9 = new QLabel("Ponovi", this);
    Label9->setObjectName("Label9");
    IntegerEdit5 = new TIntegerEdit(this);
    IntegerEdit5->setObjectName("IntegerEdit5");
    IntegerEdit5->SetMin(1);
    IntegerEdit5->SetMax(100);
    IntegerEdit5->SetValue(1);
    CheckBox2 = new QCheckBox("Y kut", this);
    CheckBox2->setObjectName("CheckBox2");
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QString::fromUtf8("Rub…"));
    countRow->addWidget(Label9);
    countRow->addWidget(IntegerEdit5);
    countRow->addWidget(CheckBox2);
    countRow->addStretch(1);
    countRow->addWidget(SpeedButton1);
    main->addLayout(countRow);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("Prihvati", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton("Odustani", this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    main->addLayout(buttons);

    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        Panel1->setEnabled(on);
        ComputePieceHeight();
    });
    connect(IntegerEdit5, &QLineEdit::textChanged, this, [this] { ComputePieceHeight(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        // ComputePieceHeight also reads FrontOverlap, hence the new height once the overlap has
        // been edited.
        int depth = int(FrontOverlap.Dubina);
        TRubForm::GetPolozajRuba(FrontOverlap.Left, FrontOverlap.Right, FrontOverlap.Top, FrontOverlap.Bottom, depth);
        FrontOverlap.Dubina = depth;
        ComputePieceHeight();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The pieces are placed before accept(), so they are already in the model when
        // ZadajFormule returns 0.
        BitBtn1Click();
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this, "UBACIE");
}

void TInsertelementForm::Prepare(TElement* base, TKastroObject* object, int kind)
{
    Ebase = base;
    Ein = object;
    Ftip = kind;
    const auto* board = dynamic_cast<const Tdaska*>(object);
    if (board && board->Smjer() == Horiz) {
        CheckBox2->setChecked(false);
        CheckBox2->setEnabled(false);
    }
    IntegerEdit5->SetValue(1);
    // Called outright because setting the count to 1 emits no textChanged when the field already
    // shows 1.
    ComputePieceHeight();
}

int TInsertelementForm::ZadajFormule(TElement* base, TKastroObject* object, int kind)
{
    Prepare(base, object, kind);
    return exec() == QDialog::Accepted ? 0 : -1;
}

// Text for which ReadNumberField gives no value counts as a gap of 0.
double TInsertelementForm::Gap(QLineEdit* field) const
{
    return ReadNumberField(field->text().toStdString(), Decimals()).value_or(0);
}

// A count below 1 is taken as 1. Until Prepare has set a base only Komada is updated, so the
// signals may arrive before that.
void TInsertelementForm::ComputePieceHeight()
{
    Komada = std::max(IntegerEdit5->Value(), 1);
    if (!Ebase)
        return;
    const TdefVrata& defaults = ProgramDefaults.DefVrata;
    const bool own = CheckBox1->isChecked();
    // Only the top, bottom and in-between gaps bear on the height; the left and right fields are
    // read when the pieces are placed.
    const TPieceGaps gaps{own ? Gap(edgore) : defaults.g, own ? Gap(eddolje) : defaults.d,
                          own ? Gap(edIzmedju) : defaults.FugaIzmedju};
    double lower = 0, upper = 0;
    PieceRange(*Ebase, FrontOverlap, lower, upper);
    MaxVisina = kastro::MaxVisina(lower, upper, gaps, Komada);
    const bool fits = Komada <= 1 || !Ein || PieceTakesHeight(*Ein, MaxVisina);
    const QString colour = fits ? "black" : "red";
    for (QWidget* w : {static_cast<QWidget*>(IntegerEdit5), static_cast<QWidget*>(Label9)})
        w->setStyleSheet("color: " + colour);
}

void TInsertelementForm::BitBtn1Click()
{
    if (!Ebase || !Ein)
        return;
    const TOpeningGaps gaps{Gap(edLeft), Gap(edRight), Gap(edgore), Gap(eddolje), Gap(edIzmedju)};
    {
        // The switch lasts only for this block, so it is gone before RecalcFromTop runs below.
        TRecalcSwitch noFormulas(false);
        // The gap fields have no change signal connected, so the height is worked out again from
        // their present text, while MinMaxObj.Top is still the real bound.
        ComputePieceHeight();
        TKastroObject* top = MinMaxObj.Top;
        if (Komada > 1)
            MinMaxObj.Top = nullptr;
        TKastroObject* piece = Ein;
        for (int i = 1; i <= Komada; ++i) {
            if (i > 1) {
                // Each further piece stands on the one before it. With three pieces the first has
                // the original bottom and no top, the second has piece 1 below and no top, and the
                // third has piece 2 below and the saved top.
                MinMaxObj.Bottom = piece;
                if (auto* element = dynamic_cast<TElement*>(Ein))
                    piece = TelementFactory::GetKopija(element, Ebase);
                else if (auto* board = dynamic_cast<Tdaska*>(Ein))
                    piece = static_cast<Tdaska*>(board->NapraviDuplikat().release());
                piece->SetVisina(MaxVisina);
            }
            if (i == Komada)
                MinMaxObj.Top = top;
            InsertElementIntoOpening(piece, Komada, i, Ftip, CheckBox2->isChecked(), gaps, !CheckBox1->isChecked());
        }
    }
    Ebase->RecalcFromTop();
    RecalcList.WaitFor();
}

bool TInsertelementForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Backspace and keys without a single character, such as the arrows, go on to the field; a
        // typed minus is swallowed.
        if (key->key() == Qt::Key_Backspace || key->text().size() != 1 || key->text() == "-")
            return key->text() == "-";
        const std::string text = field->text().toStdString();
        const char typed = NumberFieldKey(text, key->text()[0].toLatin1(), Decimals());
        if (!typed)
            return true;
        // NumberFieldKey may answer with another character than the one typed; that one is
        // inserted here and the key itself is swallowed. An unchanged character goes on to the
        // field.
        if (typed != key->text()[0].toLatin1()) {
            field->insert(QString(QChar(typed)));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kastro
