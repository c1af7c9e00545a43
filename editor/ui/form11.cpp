/*
 * Edits one formula of a board or element as text and shows its value during typing. SetFOrmula
 * picks the object and the formula, fills the labels and opens the strip; after that a text change
 * runs Evaluate against VorkObj, and clicked words, element names and constants enter through
 * Ubaci. The object keeps its old formula until Accept writes the new one and hides the strip.
 * VorkObj is a plain pointer that stays set after hiding, so the object must outlive its use here.
 */
#include "editor/ui/form11.h"

#include "editor/formulatitles.h"
#include "editor/ui/clicklabel.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/formula.h"

#include "foundation/defaultdata.h"
#include "foundation/expressionparser.h"
#include "foundation/folders.h"
#include "foundation/stringlist.h"
#include "foundation/ui/formtranslator.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>

namespace kastro {

namespace {

// Names and captions share one index, the tag passed to LabelClicked, so both arrays must keep the
// same order and length.
const char* const kForm11TagNames[] = {"LabelPlus", "LabelMinus", "LabelPuta", "LabelDijeli",
                                       "LabelX", "LabelY", "LabelZ", "LabelVisina",
                                       "LabelSirina", "LabelDubina", "LabelDebljina"};
const char* const kForm11TagCaptions[] = {"+", "-", "*", "/", "X", "Y", "Z", "Visina", "Širina", "Dubina", "Debljina"};
// Tags 0 to 3 are operators and go in as they are; from 4 on the caption passes through
// DimensionInsertion.
constexpr int kForm11FirstDimension = 4;
// Tags 7 to 10 are the four words that texttext copies for the size labels.
constexpr int kForm11FirstSizeWord = 7;

// The pattern must hold exactly one conversion for a double. Output beyond 63 characters is cut
// off by snprintf, not written past the buffer.
QString Form11Number(double value, const char* pattern)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return QString::fromUtf8(text);
}

} // namespace

TForm11::TForm11(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form11");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 2);
    auto* titleRow = new QHBoxLayout;
    Label16 = new QLabel(this);
    Label16->setObjectName("Label16");
    titleRow->addWidget(Label16);
    titleRow->addSpacing(15);
    labResult = new QLabel(this);
    labResult->setObjectName("labResult");
    titleRow->addWidget(labResult);
    titleRow->addStretch();
    column->addLayout(titleRow);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    column->addWidget(Edit1);
    labError = new QLabel(this);
    labError->setObjectName("labError");
    labError->setStyleSheet("color: red;");
    column->addWidget(labError);
    auto* words = new QHBoxLayout;
    for (int tag = 0; tag < 11; ++tag) {
        tagLabels_[tag] = new TClickLabel(kForm11TagCaptions[tag], [this, tag] { LabelClicked(tag); }, this);
        tagLabels_[tag]->setObjectName(kForm11TagNames[tag]);
        words->addWidget(tagLabels_[tag]);
    }
    words->addStretch();
    column->addLayout(words);
    auto* values = new QGridLayout;
    const char* axes[] = {"X =", "Y =", "Z ="};
    for (int i = 0; i < 3; ++i) {
        auto* name = new QLabel(axes[i], this);
        name->setObjectName(QString("LabelPos%1").arg(i));
        values->addWidget(name, i, 0);
        positionValues_[i] = new QLabel(this);
        positionValues_[i]->setObjectName(QString("PosValue%1").arg(i));
        values->addWidget(positionValues_[i], i, 1);
        ColorLabels[i] = new QLabel(this);
        ColorLabels[i]->setObjectName(QString("SizeName%1").arg(i));
        values->addWidget(ColorLabels[i], i, 2);
        ColorValues[i] = new QLabel(this);
        ColorValues[i]->setObjectName(QString("SizeValue%1").arg(i));
        values->addWidget(ColorValues[i], i, 3);
    }
    values->setColumnStretch(4, 1);
    column->addLayout(values);
    auto* buttons = new QHBoxLayout;
    auto* help = new QPushButton("?", this);
    help->setObjectName("btnHelp");
    buttons->addWidget(help);
    buttons->addStretch();
    auto* accept = new QPushButton("Prihvati", this);
    accept->setObjectName("btnPrihvati");
    auto* cancel = new QPushButton("Odustani", this);
    cancel->setObjectName("btnOdustani");
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    column->addStretch();

    connect(Edit1, &QLineEdit::textChanged, this, &TForm11::Evaluate);
    connect(accept, &QPushButton::clicked, this, &TForm11::Accept);
    connect(cancel, &QPushButton::clicked, this, &TForm11::HideStrip);
    connect(help, &QPushButton::clicked, this, &TForm11::ShowHelp);
    TranslateForm(this, "Formula");
    // Read after TranslateForm, so the size labels use the same wording as the clickable words.
    for (int i = 0; i < 4; ++i)
        texttext[i] = tagLabels_[kForm11FirstSizeWord + i]->text();
    // The strip is not in a layout of its parent, so it has to watch the parent's resize events to
    // keep filling it.
    if (parent)
        parent->installEventFilter(this);
    hide();
}

TForm11::~TForm11() = default;

// Title and formula number both come from FormulaTitleFor. A negative number means the property
// has no formula: the field then opens empty and Accept writes nothing back.
void TForm11::SetFOrmula(TKastroObject* object, int index)
{
    lastad.clear();
    VorkObj = object;
    VorkIndex = index;
    formula_ = -1;
    QString title;
    if (object) {
        const bool board = dynamic_cast<Tdaska*>(object);
        const TFormulaTitle target = FormulaTitleFor(board, object->Naziv(), index);
        title = QString::fromStdString(target.title);
        formula_ = target.formula;
        TmpF = formula_ >= 0 ? object->GetFormula(formula_) : std::string();
    }
    ShowValues();
    Label16->setText(title);
    Edit1->setText(QString::fromStdString(TmpF));
    // Called directly because setText emits no textChanged when the text is the same as before,
    // although the object behind it may have changed.
    Evaluate();
    ShowStrip();
}

void TForm11::ShowValues()
{
    if (!VorkObj)
        return;
    // With BrojDecimala at 1 the pattern is "%6.1f", so 12.34 is shown as 12.3, padded to six
    // characters.
    const std::string pattern = "%6." + std::to_string(ProgramDefaults.DefProjekt.BrojDecimala) + "f";
    const double position[] = {VorkObj->XPos(), VorkObj->YPos(), VorkObj->ZPos()};
    const Vec3f sizes = VorkObj->GetXYZSizeVector();
    const auto* board = dynamic_cast<Tdaska*>(VorkObj);
    // An object that is not a board has no Smjer and passes 3 instead. The three results are
    // indexes into texttext and must stay within 0 to 3.
    const std::array<int, 3> words = SizeWordsForOrientation(board ? int(board->Smjer()) : 3);
    const double size[] = {sizes.x, sizes.y, sizes.z};
    for (int i = 0; i < 3; ++i) {
        positionValues_[i]->setText(Form11Number(position[i], pattern.c_str()));
        ColorLabels[i]->setText(texttext[words[i]] + " =");
        ColorValues[i]->setText(Form11Number(size[i], pattern.c_str()));
    }
}

void TForm11::FitToParent()
{
    if (!parentWidget())
        return;
    // Leaves one pixel free above and below: a parent 100 high gives a strip of 98 starting at 1.
    setGeometry(0, 1, parentWidget()->width(), parentWidget()->height() - 2);
}

bool TForm11::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; it still goes on to the parent, since the base class decides the
    // result.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FitToParent();
    return QWidget::eventFilter(watched, event);
}

void TForm11::ShowStrip()
{
    FitToParent();
    show();
    raise();
    Edit1->setFocus();
    Edit1->setCursorPosition(Edit1->text().size());
    if (JaviParentu)
        JaviParentu(true, nullptr);
}

// Runs for both accept and cancel. The listener gets the object here, whereas ShowStrip passes
// none.
void TForm11::HideStrip()
{
    hide();
    if (JaviParentu)
        JaviParentu(false, VorkObj);
}

void TForm11::Evaluate()
{
    if (!VorkObj)
        return;
    // The flag is global, so it is raised just for this one parse and lowered straight after.
    // Errors are then read from LastError and shown in red instead of interrupting the typing.
    CollectParseErrors = true;
    TFormula& evaluator = ProgramFormula();
    const double value = evaluator.DoNewParser(Edit1->text().toStdString(), VorkObj);
    CollectParseErrors = false;
    // The result has two decimals whatever BrojDecimala says; that setting shapes the position and
    // size values.
    labResult->setText(Form11Number(value, "%6.2f"));
    const std::string error = evaluator.LastError();
    labError->setText(QString::fromStdString(error));
    fError = !error.empty();
    Edit1->setStyleSheet(fError ? "QLineEdit { color: red; }" : QString());
}

void TForm11::Ubaci(const QString& text)
{
    Edit1->insert(text); // replaces the selection, caret after the text
    lastad = text.toStdString();
}

void TForm11::AddName(TElement& element)
{
    Ubaci(QString::fromStdString(element.Naziv()));
}

void TForm11::AddConst(const std::string& text)
{
    // Focus moves even when the text is empty, so the user can go on typing in the strip.
    Edit1->setFocus();
    if (!text.empty())
        Ubaci(QString::fromStdString(text));
}

void TForm11::LabelClicked(int tag)
{
    // The caption is read from the label, not from the table, so the translated word is what gets
    // inserted.
    const QString caption = tagLabels_[tag]->text();
    if (tag < kForm11FirstDimension) {
        Ubaci(caption);
        return;
    }
    const int caret = Edit1->cursorPosition();
    const QString text = Edit1->text();
    // The character left of the caret lets DimensionInsertion fit the word to what precedes it; 0
    // stands for the start of the text.
    const char32_t before = caret > 0 && caret <= text.size() ? char32_t(text[caret - 1].unicode()) : 0;
    Ubaci(QString::fromStdString(DimensionInsertion(before, caption.toStdString())));
}

void TForm11::Accept()
{
    TmpF = Edit1->text().toStdString();
    if (VorkObj && formula_ >= 0) {
        // BeforeChange has to run while the object still holds the old formula, or there would be
        // nothing to go back to. An unchanged text does not trigger it, though SetFormula is still
        // called.
        if (BeforeChange && TmpF != VorkObj->GetFormula(formula_))
            BeforeChange();
        VorkObj->SetFormula(formula_, TmpF);
    }
    HideStrip();
}

void TForm11::ShowHelp()
{
    const std::string path = LanguageFile("formulahelp.txt");
    StringList help;
    // If the help text cannot be loaded, the button does nothing.
    if (!help.LoadFromFile(path))
        return;
    QMessageBox::information(this, windowTitle(), QString::fromStdString(help.Text()));
}

} // namespace kastro
