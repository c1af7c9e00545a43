/*
 * Runs the modal dialog that adds shelves or partitions to an element. A changed edit or check box
 * hands its value to the working model, which lays the boards out again; Refresh then fills the
 * grid, runs the caller's callback and shows the distances. A cell edited in the grid goes to one
 * shelf, and only its row is filled again. Destroying the model keeps the used shelves, so "Dodaj"
 * does just that, while reject has the model remove them first. The add type and the callback are
 * set before the element, which brings the first layout.
 */
#include "construction/ui/dodavanjepoliceform.h"

#include "construction/shelfdata.h"
#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "construction/ui/namedwidget.h"
#include "foundation/ui/formtranslator.h"
#include "model/daska.h"
#include "model/innerbox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cctype>
#include <cmath>

namespace kastro {

namespace {

// Side colours of the opening picture (0x00BBGGRR): no bounding object, one the
// clear-opening finder found, one the element's measurement found.
constexpr int ColourMissing = 0x241CED;
constexpr int ColourFound = 0xCA8C43;
constexpr int ColourMeasured = 0x78B83B;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The number has blue in its high byte and red in its low one, while QColor takes red first:
// 0x241CED splits into red 0xED, green 0x1C and blue 0x24, so the style sheet gets #ed1c24.
void Paint(QFrame* shape, int bgr)
{
    shape->setProperty("Colour", bgr);
    const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    shape->setStyleSheet(QString("background-color: %1;").arg(colour.name()));
}

struct TAddTypeTexts {
    const char *title, *number, *setBack, *thickness, *equal;
};
const TAddTypeTexts ShelfTexts{"Dodavanje polica", "Broj polica koji se postavlja:",
                               "Polica uvučena od prednjeg ruba:", "Debljina polica:",
                               "Jednaki razmak između polica"};
const TAddTypeTexts PartitionTexts{"Dodavanje pregrada", "Broj pregrada koji se postavlja:",
                                   "Pregrada uvučena od prednjeg ruba:", "Debljina pregrada:",
                                   "Jednaki razmak između pregrada"};

} // namespace

std::string NameWithLetterFirst(const std::string& text)
{
    // isdigit needs a value in the unsigned char range, and the bytes of a UTF-8 letter can be
    // negative as plain char. "2polica" becomes "A2polica"; "polica2" and an empty text come back
    // unchanged.
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
        return "A" + text;
    return text;
}

// The widgets get their starting state before the signals are connected, so no handler runs on a
// half-built form. TranslateForm comes before SetAddType, which then puts the captions of the
// chosen type over the translated ones.
TDodavanjePoliceForm::TDodavanjePoliceForm(QWidget* parent)
    : QDialog(parent), FDodavanjePoliceWork(std::make_unique<TDodavanjePoliceWork>())
{
    setObjectName("DodavanjePoliceForm");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* settings = new QGridLayout;
    int row = 0;
    lbBrojPolica = Named(new QLabel, "lbBrojPolica");
    edBrojPolica = Named(new QLineEdit("1"), "edBrojPolica");
    settings->addWidget(lbBrojPolica, row, 0);
    settings->addWidget(edBrojPolica, row++, 1);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "tb" + std::to_string(i + 1);
        tb[std::size_t(i)] = Named(new QToolButton, name.c_str());
        tb[std::size_t(i)]->setText(QString::number(i + 1));
        tb[std::size_t(i)]->setProperty("Tag", i + 1);
        // The model gets the number first. setText then fires textChanged, and edBrojPolicaChange
        // hands over the same number and refreshes the grid; if the edit already shows it, no
        // signal comes.
        connect(tb[std::size_t(i)], &QToolButton::clicked, this, [this, i] {
            FDodavanjePoliceWork->SetBrojPolica(i + 1);
            edBrojPolica->setText(QString::number(i + 1));
        });
        buttons->addWidget(tb[std::size_t(i)]);
    }
    settings->addLayout(buttons, row++, 0, 1, 2);
    lbUvucena = Named(new QLabel, "lbUvucena");
    edPolicaUvucena = Named(new QLineEdit("5"), "edPolicaUvucena");
    settings->addWidget(lbUvucena, row, 0);
    settings->addWidget(edPolicaUvucena, row++, 1);
    lbDebljina = Named(new QLabel, "lbDebljina");
    edDebljina = Named(new QLineEdit("18"), "edDebljina");
    settings->addWidget(lbDebljina, row, 0);
    settings->addWidget(edDebljina, row++, 1);
    cbJednakiRazmak = Named(new QCheckBox("Jednaki razmak između polica"), "cbJednakiRazmak");
    cbJednakiRazmak->setChecked(true);
    settings->addWidget(cbJednakiRazmak, row++, 0, 1, 2);
    lbRaspored = Named(new QLabel("Raspored:"), "lbRaspored");
    edRaspored = Named(new QLineEdit("100 200 300"), "edRaspored");
    // Equal spacing is checked before its signal is connected, so cbJednakiRazmakClick doesn't run
    // for it and the spacing text has to be disabled by hand.
    lbRaspored->setEnabled(false);
    edRaspored->setEnabled(false);
    settings->addWidget(lbRaspored, row, 0);
    settings->addWidget(edRaspored, row++, 1);
    cbFixnaPolica = Named(new QCheckBox("Fiksna polica"), "cbFixnaPolica");
    settings->addWidget(cbFixnaPolica, row++, 0, 1, 2);
    cbRounded = Named(new QCheckBox("123.45 = 123.00  123.55 = 124.00"), "cbRounded");
    cbRounded->setChecked(true);
    settings->addWidget(cbRounded, row++, 0, 1, 2);
    lbJednaki = Named(new QLabel("Razmak:"), "lbJednaki");
    labDistance = Named(new QLabel, "labDistance");
    settings->addWidget(lbJednaki, row, 0);
    settings->addWidget(labDistance, row++, 1);
    settings->addWidget(Named(new QLabel("Do kraja:"), "lbDoKraja"), row, 0);
    Label4 = Named(new QLabel, "Label4");
    settings->addWidget(Label4, row++, 1);
    top->addLayout(settings, 1);

    // The opening: one shape per side.
    auto* picture = Named(new QFrame, "Otvor");
    picture->setFixedSize(120, 120);
    picture->setFrameShape(QFrame::Box);
    // The bars have no layout, so these pixel positions hold. The side bars run from y 16 to 104,
    // between the top bar (6 to 16) and the bottom bar (104 to 114).
    const auto shape = [picture](const char* name, int x, int y, int w, int h) {
        auto* frame = Named(new QFrame(picture), name);
        frame->setGeometry(x, y, w, h);
        return frame;
    };
    shTop = shape("shTop", 10, 6, 100, 10);
    shBottom = shape("shBottom", 10, 104, 100, 10);
    shLeft = shape("shLeft", 6, 16, 10, 88);
    shRight = shape("shRight", 104, 16, 10, 88);
    top->addWidget(picture, 0, Qt::AlignTop);
    layout->addLayout(top);

    // The headers stand in the order of the column enum. FillRow lists its texts in that order too
    // and loops over six columns, so a new column touches all of these places.
    VTS = Named(new QTableWidget(0, 6), "VTS");
    VTS->setHorizontalHeaderLabels({"Use", "Fixna", "Uvucena", "Naziv", "Y", "NazivVarijable"});
    VTS->verticalHeader()->setVisible(false);
    VTS->horizontalHeader()->setDefaultSectionSize(80);
    VTS->horizontalHeader()->setStretchLastSection(true);
    VTS->setColumnWidth(colUse, 40);
    VTS->setColumnWidth(colFixna, 45);
    setMinimumWidth(540);
    VTS->setColumnHidden(colNazivVarijable, true);
    layout->addWidget(VTS, 1);

    auto* bottom = new QHBoxLayout;
    btnHelp = Named(new QPushButton("Pomoć"), "btnHelp");
    btnHelp->setEnabled(false);
    btnOk = Named(new QPushButton("Dodaj"), "btnOk");
    btnCancel = Named(new QPushButton("Odustani"), "btnCancel");
    bottom->addWidget(btnHelp);
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    for (QLineEdit* edit : {edBrojPolica, edPolicaUvucena, edDebljina})
        edit->installEventFilter(this);
    connect(edBrojPolica, &QLineEdit::textChanged, this, [this] { edBrojPolicaChange(); });
    connect(edPolicaUvucena, &QLineEdit::textChanged, this, [this] { edPolicaUvucenaChange(); });
    connect(edDebljina, &QLineEdit::textChanged, this, [this] { edDebljinaChange(); });
    connect(edRaspored, &QLineEdit::textChanged, this, [this](const QString& text) {
        FDodavanjePoliceWork->SetRaspored(text.toStdString());
        Refresh();
    });
    connect(cbJednakiRazmak, &QCheckBox::toggled, this, [this] { cbJednakiRazmakClick(); });
    connect(cbFixnaPolica, &QCheckBox::toggled, this, [this](bool on) {
        FDodavanjePoliceWork->SetFixna(on);
        Refresh();
    });
    connect(cbRounded, &QCheckBox::toggled, this, [this](bool on) {
        FDodavanjePoliceWork->SetRounded(on);
        Refresh();
    });
    // Cells set from code raise itemChanged just as typing does. Without the flag, FillRow's own
    // cells would come back as input and call FillRow again without end.
    connect(VTS, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!fFilling)
            VTSNewText(item->row(), item->column(), item->text());
    });
    connect(VTS, &QTableWidget::cellClicked, this, [this](int r, int c) { VTSClick(r, c); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });

    TranslateForm(this, "DOPOLED");
    SetAddType(atHorizontalne);
    // A changed text reaches the model through edDebljinaChange. If the default reads "18" as
    // well, setText fires nothing and the model keeps its own starting value, also 18.
    edDebljina->setText(Text(FloatToText(ProgramDefaults.DefPolice.poldeb, 7)));
}

// A model that still exists goes here, and its destructor counts as accepting. After a cancel
// Remove has already taken the boards out; a form destroyed while open leaves the used shelves in
// the element.
TDodavanjePoliceForm::~TDodavanjePoliceForm() = default;

// The type is stored and passed to the model before the set-back edit gets its new default,
// because a changed text there refreshes the grid at once, and FillRow reads X or Y by fAddType.
void TDodavanjePoliceForm::SetAddType(TRasporedAddType value)
{
    fAddType = value;
    if (FDodavanjePoliceWork)
        FDodavanjePoliceWork->SetAddType(value);
    const bool shelves = value == atHorizontalne;
    const TAddTypeTexts& texts = shelves ? ShelfTexts : PartitionTexts;
    setWindowTitle(QString::fromUtf8(texts.title));
    lbBrojPolica->setText(QString::fromUtf8(texts.number));
    lbUvucena->setText(QString::fromUtf8(texts.setBack));
    lbDebljina->setText(QString::fromUtf8(texts.thickness));
    cbJednakiRazmak->setText(QString::fromUtf8(texts.equal));
    cbFixnaPolica->setVisible(shelves);
    VTS->setColumnHidden(colFixna, !shelves);
    VTS->horizontalHeaderItem(colY)->setText(shelves ? "Y" : "X");
    const TdefPoliceRp& defaults = ProgramDefaults.DefPolice;
    edPolicaUvucena->setText(QString::number(shelves ? defaults.Policauvucena : defaults.VertikalnaUvucena));
}

// The model has to measure first: ColourShapes reads the bounds in MinMaxObj and the flag that
// tells where they came from.
void TDodavanjePoliceForm::SetElement(TElement* element)
{
    if (!FDodavanjePoliceWork)
        return;
    FDodavanjePoliceWork->SetParentElement(element);
    ColourShapes();
    Refresh();
}

void TDodavanjePoliceForm::ColourShapes()
{
    // One flag covers the whole opening, so all sides with an object share a colour. A side
    // without one is painted as missing whatever the flag says.
    const int found = FDodavanjePoliceWork->UserSelected() ? ColourMeasured : ColourFound;
    const std::pair<QFrame*, TKastroObject*> sides[] = {
        {shLeft, MinMaxObj.Left}, {shRight, MinMaxObj.Right}, {shTop, MinMaxObj.Top}, {shBottom, MinMaxObj.Bottom}};
    for (const auto& [shape, object] : sides)
        Paint(shape, object ? found : ColourMissing);
}

void TDodavanjePoliceForm::Changed()
{
    if (fOnchange)
        fOnchange(*this);
}

// Builds the grid anew, since one setting can move every shelf. The callback runs before the
// distances are written, so a handler that reads labDistance or Label4 still finds the previous
// texts.
void TDodavanjePoliceForm::Refresh()
{
    if (!FDodavanjePoliceWork)
        return;
    TDodavanjePoliceWork& work = *FDodavanjePoliceWork;
    {
        const QSignalBlocker block(VTS);
        VTS->setRowCount(0);
        VTS->setRowCount(work.BrojPolica());
    }
    // The number of rows follows the setting, not the list of shelves. FillRow leaves a row empty
    // when the list has no shelf for it.
    for (int row = 0; row < VTS->rowCount(); ++row)
        FillRow(row);
    Changed();
    const bool red = !work.JedankiRazmak() && !work.IsParseOk();
    QPalette palette = edRaspored->palette();
    palette.setColor(QPalette::Text, red ? Qt::red : Qt::black);
    edRaspored->setPalette(palette);
    labDistance->setText(Text(PaddedFixed(work.GetEqualDistanceSize(), 2)));
    Label4->setText(Text(PaddedFixed(work.GetSirinaOdZadjneDoKraja(), 2)));
}

void TDodavanjePoliceForm::FillRow(int row)
{
    const TPolicaList& data = FDodavanjePoliceWork->Data();
    if (row < 0 || row >= int(data.size()))
        return;
    const TPolicaData& shelf = *data[std::size_t(row)];
    const Tdaska* board = shelf.Daska();
    const bool vertical = fAddType == atVertikalne;
    const auto place = [vertical](const Tdaska* b) { return b ? (vertical ? b->XPos() : b->YPos()) : 0.0; };
    const QString texts[] = {shelf.Used() ? "✔" : "", shelf.Fixna ? "■" : "", Text(PaddedFixed(shelf.Uvucena, 2)),
                             Text(board ? board->Naziv() : ""), Text(PaddedFixed(place(board), 2)),
                             Text(shelf.VariableName())};
    // Marks a board standing at the same place as the used one in the row above: with two used
    // shelves at 300, the first stays black and the second gets a red coordinate. The comparison
    // is exact and looks no further than that row.
    const bool sameAsPrevious = row > 0 && data[std::size_t(row) - 1]->Used() &&
                                place(data[std::size_t(row) - 1]->Daska()) == place(board);
    fFilling = true;
    for (int column = 0; column < 6; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Use and Fixna answer to clicks, so their cells are never editable. The others can be
        // typed into only while the shelf is used.
        if (shelf.Used() && column >= colUvucena)
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        QColor colour = Qt::black;
        // Being tested first, an unused shelf shows gray and never red. Its Use cell keeps the
        // normal look, as a click there switches the shelf on again.
        if (!shelf.Used() && column >= colFixna) {
            colour = Qt::gray;
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        } else if ((column == colY && sameAsPrevious) ||
                   (column == colNazivVarijable && !shelf.HasUsableVariableName())) {
            colour = Qt::red;
        }
        item->setForeground(colour);
        VTS->setItem(row, column, item);
    }
    fFilling = false;
}

// Hands a typed cell to its shelf. Filling the row again at the end puts the stored value back in
// place of text that was refused or altered.
void TDodavanjePoliceForm::VTSNewText(int row, int column, const QString& value)
{
    TDodavanjePoliceWork& work = *FDodavanjePoliceWork;
    if (row < 0 || row >= int(work.Data().size()))
        return;
    TPolicaData& shelf = *work.Data()[std::size_t(row)];
    const std::string text = value.toStdString();
    if (column == colUvucena) {
        // Text that gives no number falls back to the present set-back, so a typing error doesn't
        // move the shelf.
        shelf.Uvucena = TextToFloatDef(text, shelf.Uvucena);
        work.IzmjenDasku(shelf, row, cbJednakiRazmak->isChecked());
        Changed();
    } else if (column == colNaziv && shelf.Daska() && text != shelf.Daska()->Naziv()) {
        // Renaming brings no new layout and no callback. The test above compares the text as
        // typed, so entering the same name again leaves NameChanged alone.
        shelf.Daska()->SetNaziv(NameWithLetterFirst(text));
        shelf.NameChanged = true;
    } else if (column == colNazivVarijable && text != shelf.VariableName()) {
        shelf.SetVariableName(NameWithLetterFirst(text));
        work.IzmjenDasku(shelf, row, cbJednakiRazmak->isChecked());
        Changed();
    }
    // A place typed into the Y (X) column changes nothing: the formulas decide it.
    FillRow(row);
}

void TDodavanjePoliceForm::VTSClick(int row, int column)
{
    TDodavanjePoliceWork& work = *FDodavanjePoliceWork;
    if (row < 0 || row >= int(work.Data().size()))
        return;
    TPolicaData& shelf = *work.Data()[std::size_t(row)];
    // Use flips for any shelf, Fixna only for a used one among horizontal shelves. Other cells
    // return early, so a click that changes nothing doesn't run the callback.
    if (column == colUse) {
        work.setUsed(row, !shelf.Used());
    } else if (column == colFixna && shelf.Used() && fAddType == atHorizontalne) {
        shelf.Fixna = !shelf.Fixna;
        work.IzmjenDasku(shelf, row, cbJednakiRazmak->isChecked());
    } else {
        return;
    }
    FillRow(row);
    Changed();
}

void TDodavanjePoliceForm::edBrojPolicaChange()
{
    // A number past the integer range counts as no number, as does 0.
    int count = 0;
    // Runs on each keystroke: clearing the edit and typing 12 lays out 1 shelf for the empty text,
    // 1 for the first digit and 12 for the second.
    const bool ok = TextToInt(edBrojPolica->text().toStdString(), count) && count > 0;
    FDodavanjePoliceWork->SetBrojPolica(ok ? count : 1);
    Refresh();
}

void TDodavanjePoliceForm::edPolicaUvucenaChange()
{
    FDodavanjePoliceWork->SetUvucena(StrToFloatRounded(edPolicaUvucena->text().toStdString()));
    Refresh();
}

void TDodavanjePoliceForm::edDebljinaChange()
{
    long long thickness = 0;
    // Text that TextToInt refuses, such as an empty edit, gives the default rounded to a whole
    // number. llround takes halves away from zero, so 18.5 becomes 19.
    if (!TextToInt(edDebljina->text().toStdString(), thickness))
        thickness = std::llround(ProgramDefaults.DefPolice.poldeb);
    FDodavanjePoliceWork->SetDebljina(double(thickness));
    Refresh();
}

void TDodavanjePoliceForm::cbJednakiRazmakClick()
{
    const bool equal = cbJednakiRazmak->isChecked();
    // The model has to know the mode before Refresh, which asks it whether a spacing text that
    // can't be parsed is in use and should be red.
    FDodavanjePoliceWork->SetJedankiRazmak(equal);
    lbRaspored->setEnabled(!equal);
    edRaspored->setEnabled(!equal);
    labDistance->setVisible(equal);
    lbJednaki->setVisible(equal);
    VTS->setColumnHidden(colNazivVarijable, equal);
    Refresh();
}

// Returning true swallows the key, false passes it on to the edit. Only key presses come through
// here, so text pasted with the mouse still reaches the change handlers unfiltered.
bool TDodavanjePoliceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys that type nothing (arrows, Delete) are not filtered.
    if (typed.size() != 1)
        return false;
    const QChar c = typed[0];
    if (c.isDigit() || c == '\b' || c == '\r')
        return false;
    // Comma and point both give a point: "5" and a comma become "5.", and a second separator is
    // dropped. The key is swallowed either way, because insert has already done its work.
    if (watched == edPolicaUvucena && (c == ',' || c == '.')) {
        // The program's decimal separator, once.
        if (!edPolicaUvucena->text().contains('.'))
            edPolicaUvucena->insert(".");
        return true;
    }
    return true;
}

void TDodavanjePoliceForm::btnOkClick()
{
    // Destroying the model is what accepts the shelves. It comes before accept, so they are
    // settled when exec returns, and reject finds no model to remove them with.
    FDodavanjePoliceWork.reset();
    accept();
}

void TDodavanjePoliceForm::btnCancelClick()
{
    reject();
}

void TDodavanjePoliceForm::reject()
{
    // Escape and the window's close button cancel like "Odustani": no shelf stays.
    if (FDodavanjePoliceWork)
        FDodavanjePoliceWork->Remove();
    QDialog::reject();
}

namespace {

// The type is set while there is neither handler nor element, so the first callback comes from
// SetElement, once the model has its first layout. The form ends with this function, so a handler
// must not keep the reference it gets.
void EditPolice(TElement* element, TRasporedAddType type, TDodavanjePoliceForm::TOnChange onChange)
{
    TDodavanjePoliceForm form;
    form.SetAddType(type);
    form.SetOnChange(std::move(onChange));
    form.SetElement(element);
    form.exec();
}

} // namespace

void EditHorizontalnePolice(TElement* element, TDodavanjePoliceForm::TOnChange onChange)
{
    EditPolice(element, atHorizontalne, std::move(onChange));
}

void EditVertikalnePolice(TElement* element, TDodavanjePoliceForm::TOnChange onChange)
{
    EditPolice(element, atVertikalne, std::move(onChange));
}

} // namespace kastro
