/*
 * Edits the pattern of an object's code or an element's description and shows the expanded result
 * while the user types. Each change of the text is written to a working copy, NCo, and the result
 * is read back from it, so the real object, Co, stays untouched until Accept. Clicking a token
 * label appends its keyword to the text, which takes the same path as typing. The two functions at
 * the end run the window modally and tell whether it was accepted.
 */
#include "editor/ui/editprogramform.h"

#include "editor/elementdescription.h"
#include "editor/ui/clicklabel.h"

#include "model/codetemplate.h"
#include "model/daska.h"
#include "model/element.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <span>

namespace kastro {

namespace {

struct PatternLabel {
    int tag; // index in the model's keyword table
    const char* caption;
    const char* hint;
};

// The order here is the order on screen and is independent of the tags. ClickToken inserts the
// keyword found by tag, not the caption, so the two must agree.
const PatternLabel kPatternLabels[] = {
    {0, "%V% = visina (dužina) cm", "Visina daske u centimetrima"},
    {35, "%Š% = Širina cm", "Širina daske u centimetrima"},
    {2, "%D% = Debljina cm", "Debljina daske u centimetrima"},
    {4, "%VM% = Visina mm", "Visina daske u milimetrima"},
    {36, "%ŠM% = Širina mm", "Širina daske u milimetrima"},
    {6, "%DM% = Debljina mm", "Debljina daske u milimetrima"},
    {3, "%O% = Rb_Materijala", "Broj iz naziva materijala \"mt1_001\" = 001"},
    {7, "%NE% = Naziv Elementa", "Naziv elementa"},
    {8, "%ND% = Naziv Daske", "Naziv daske"},
    {9, "%ZD% = Prefix zida", "Prefix zida npr. PD = prednji dolje LG = lijevo gore"},
    {10, "%ER% = Rb. Elementa", "Redni broj elementa na zidu"},
    {11, "%DR% = Rb. daske", "Redni broj daske u elementu , X = broj znamenki"},
    {12, "%NP% = Putanja naziva ", "Putanja naziva "},
    {13, "%SD% = Šifra Daske", "Šifra Daske"},
    {14, "%SE% = Šifra Elementa", "Šifra Elementa"},
    {15, "%SP% = Putanja šifre ", "Putanja šifre "},
    {16, "%TP% = Tip fronte", "Tip fronte"},
    {17, "%SM% = Šifra materijala", "Za element daje šifru po prvoj dasci u elementu"},
    {18, "%GD% = God", "God"},
    {19, "%STx% = Šifra trake", "Umjesto x upiši 0 1 2 ili 3 za rub daske"},
    {23, "%TM% = Tip materijala", "Tip materijala"},
    {24, "%TTx% = Kategorija trake", "Kategorija trake, Umjesto x upiši 0 1 2 ili 3 za rub daske"},
    {32, "%KMC% = Kat. cijene mat.", "Kategorija cijene materijala"},
    {33, "%KMSO% = Kat. Str.obr.", "Kategorija Strojne Obrade materijala"},
    {34, "%KMPO% = Kat. Pov.Obr.", "Kategorija Površinske obrade materijala"},
    {28, "%TKCx% = Kat. Cj. trake", "Kategorija cijene trake, Umjesto x upiši 0 1 2 ili 3 za rub daske"},
    {37, "%TPSE% = Šifra roditelja", "Za element daje šifru po prvoj dasci u elementu"},
    {38, "%TPNE% = Naziv roditelja", "Za element daje šifru po prvoj dasci u elementu"},
};

// The tokens a code, respectively a description, cannot use.
constexpr int kCodeDisabled[] = {3, 7, 8, 9, 10, 11, 13, 14, 15};
constexpr int kDescriptionDisabled[] = {3, 8, 11, 13, 15, 16, 17};

// A code exists on any object, a description only on an element; for other objects the description
// pattern is empty. CleanSifra gives the pattern itself, while GetSifra, used in Expanded, gives
// the result.
std::string PatternOf(const TKastroObject& object, TEditProgramForm::TPatternKind kind)
{
    if (kind == TEditProgramForm::prCode)
        return object.CleanSifra();
    const auto* element = dynamic_cast<const TElement*>(&object);
    return element ? element->Opis : std::string();
}

// Serves both the working copy on each change and the real object on acceptance. A description for
// something that is not an element is dropped silently.
void SetPatternOf(TKastroObject& object, TEditProgramForm::TPatternKind kind, const std::string& pattern)
{
    if (kind == TEditProgramForm::prCode)
        object.SetCleanSifra(pattern);
    else if (auto* element = dynamic_cast<TElement*>(&object))
        element->Opis = pattern;
}

} // namespace

TEditProgramForm::TEditProgramForm(TKastroObject& object, TPatternKind kind, QWidget* parent)
    : QDialog(parent), Co(&object), Fpr(kind)
{
    setObjectName("EditProgramForm");
    setWindowTitle(kind == prCode ? "Šifra" : "Opis");
    // The result is computed on a working copy: a board's copy stands under the same
    // parent so that names of the element resolve, and leaves it with the window.
    if (auto* board = dynamic_cast<Tdaska*>(&object)) {
        Tdaska* copy = Tdaska::CreateDaska(board->ParentObject(), 0, 0, 0, 100, 100, 18);
        copy->Kopiraj(*board);
        NCo = copy;
    } else {
        std::unique_ptr<TUndoable> duplicate = object.NapraviDuplikat();
        // The duplicate changes hands only if the cast succeeds. Otherwise it is destroyed at the
        // end of this block, NCo is not set here and the result stays empty.
        if (auto* copy = dynamic_cast<TKastroObject*>(duplicate.get())) {
            duplicate.release();
            ownedCopy_.reset(copy);
            NCo = copy;
        }
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("program:", this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setToolTip("*program* \r\nAko naziv programa počinje i završava sa * neče \r\nbiti automatski kreiran niti "
                      "imenovan");
    column->addWidget(Edit1);
    column->addWidget(new QLabel("Rezultat:", this));
    auto* resultRow = new QHBoxLayout;
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label3->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyItem = new QAction("Copy", Label3);
    copyItem->setObjectName("Copy1");
    Label3->addAction(copyItem);
    resultRow->addWidget(Label3, 1);
    auto* copyButton = new QPushButton("Copy", this);
    copyButton->setObjectName("btnCopy");
    resultRow->addWidget(copyButton);
    column->addLayout(resultRow);

    auto* tokens = new QGridLayout;
    // A span gives the two arrays, nine and seven long, one common type.
    const auto& disabled = kind == prCode ? std::span<const int>(kCodeDisabled) : std::span<const int>(kDescriptionDisabled);
    int place = 0;
    for (const PatternLabel& entry : kPatternLabels) {
        auto* label = new TClickLabel(entry.caption, [this, tag = entry.tag] { ClickToken(tag); }, this);
        label->setObjectName(QString("LabelTok%1").arg(entry.tag));
        label->setToolTip(entry.hint);
        // The lists hold tags, not positions: 3 disables %O%, the seventh entry. This bars only
        // the click; the token can still be typed.
        label->setEnabled(std::find(disabled.begin(), disabled.end(), entry.tag) == disabled.end());
        // Fills column by column, 14 labels each: place 13 is the last row of the first column,
        // place 14 the top of the second. The 28 entries make two full columns.
        tokens->addWidget(label, place % 14, place / 14);
        ++place;
    }
    column->addLayout(tokens);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton("Odustani", this);
    cancel->setObjectName("btnOdustani");
    auto* accept = new QPushButton("Prihvati", this);
    accept->setObjectName("btnOK");
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    column->addLayout(buttons);

    const auto copyResult = [this] { QApplication::clipboard()->setText(Label3->text()); };
    connect(copyButton, &QPushButton::clicked, this, copyResult);
    connect(copyItem, &QAction::triggered, this, copyResult);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(accept, &QPushButton::clicked, this, &TEditProgramForm::Accept);
    connect(Edit1, &QLineEdit::textChanged, this, &TEditProgramForm::PatternChanged);
    TranslateForm(this, "EDITProgram");
    Edit1->setText(QString::fromStdString(PatternOf(object, kind)));
    // setText emits nothing when the pattern is empty, as the text does not change, so the result
    // is computed once explicitly.
    PatternChanged();
}

// An empty ownedCopy_ with NCo set marks the board case; any other copy is freed by ownedCopy_.
// The board's parent must therefore outlive the window.
TEditProgramForm::~TEditProgramForm()
{
    // The working board leaves its parent's lists however the window closed.
    if (NCo && !ownedCopy_)
        NCo->Obrisi(false);
}

// Appends at the end of the text, wherever the cursor stands. A tag outside the keyword table is
// ignored. setText then triggers PatternChanged, which refreshes the result.
void TEditProgramForm::ClickToken(int tag)
{
    if (tag < 0 || tag >= int(TemplateKeywords.size()))
        return;
    Edit1->setText(Edit1->text() + QString::fromUtf8(TemplateKeywords[tag].data(), int(TemplateKeywords[tag].size())));
}

std::string TEditProgramForm::Expanded() const
{
    if (!NCo)
        return {};
    if (Fpr == prCode)
        return NCo->GetSifra();
    auto* element = dynamic_cast<TElement*>(NCo);
    return element ? ElementDescription(*element) : std::string();
}

// The pattern has to reach the copy first, because Expanded reads it from there and not from the
// edit field.
void TEditProgramForm::PatternChanged()
{
    if (NCo)
        SetPatternOf(*NCo, Fpr, Edit1->text().toStdString());
    Label3->setText(QString::fromStdString(Expanded()));
}

// The expanded text, not the pattern that Accept stores.
QString TEditProgramForm::Result() const
{
    return Label3->text();
}

// Stores the pattern, with its tokens unexpanded, in the real object. Closing the window any other
// way leaves that object unchanged.
void TEditProgramForm::Accept()
{
    SetPatternOf(*Co, Fpr, Edit1->text().toStdString());
    accept();
}

bool DoEditCoSifra(TKastroObject& object)
{
    TEditProgramForm form(object, TEditProgramForm::prCode);
    return form.exec() == QDialog::Accepted;
}

bool DoEditElmOpis(TKastroObject& object)
{
    // Only an element has a description; for anything else the window would have nothing to edit,
    // so it is not opened.
    if (!dynamic_cast<TElement*>(&object))
        return false;
    TEditProgramForm form(object, TEditProgramForm::prDescription);
    return form.exec() == QDialog::Accepted;
}

} // namespace kastro
