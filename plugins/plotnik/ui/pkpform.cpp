/*
 * Runs the plot setup dialog and a smaller dialog that asks which page or range an operation
 * applies to. The setup dialog edits its own copies of the paper, frame and numbering records:
 * show methods copy a record into the widgets, handlers write user changes back, and the caller's
 * records are replaced only when exec() is accepted. The filling flag is raised while widgets are
 * filled, so that the handlers that test it ignore those changes. Header, footer and sastavnica
 * settings work differently, as they go straight into shared defaults. Definition files carry both
 * kinds of settings.
 */
#include "plugins/plotnik/ui/pkpform.h"

#include "foundation/textfile.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/ui/integeredit.h"
#include "foundation/useralerts.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/plotheader.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/newprintobject.h"
#include "plugins/plotnik/ui/plotpaint.h"
#include "plugins/plotnik/ui/sasteditform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

namespace kastro {

// Indexed by band * 2 + scope, with band 0 for the header and 1 for the footer, and scope 0 for
// all pages and 1 for the current one. A value of 0 means set and 1 means remove; an empty entry
// means that the user picked nothing. The footer on the current page is therefore entry 3.
std::array<std::optional<int>, 4> PkpHeaderFooterChoices;

// Fills a numbering format with fixed sample numbers: "Strana %bs% od %us%" becomes "Strana 2 od
// 12". Other text, including stray percent signs, is copied unchanged, and an empty format gives
// an empty string.
std::string PkpSampleText(const std::string& format)
{
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t bs = format.find("%bs%", at), us = format.find("%us%", at);
        // npos is the largest size_t, so the minimum is the nearer placeholder, and it is npos
        // only when neither is left.
        const std::size_t next = std::min(bs, us);
        if (next == std::string::npos) {
            out += format.substr(at);
            break;
        }
        out += format.substr(at, next - at) + (next == bs ? "2" : "12");
        // Both placeholders are four characters long.
        at = next + 4;
    }
    return out;
}

namespace {

TIntegerEdit* IntEdit(QWidget* parent, const char* name, int min = 0, int max = 1000)
{
    auto* edit = new TIntegerEdit(parent);
    edit->setObjectName(name);
    edit->SetMin(min);
    edit->SetMax(max);
    return edit;
}

void Swatch(QPushButton* button, std::uint32_t colour)
{
    button->setStyleSheet(QString("background-color: %1").arg(PlotColor(colour).name()));
}

// Packs red into the lowest byte, then green, then blue; alpha is dropped. Red 255, green 128 and
// blue 0 give 255 + 128 * 256 = 33023.
std::uint32_t ToStored(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

} // namespace

TPKP_form::TPKP_form(QWidget* parent) : QDialog(parent)
{
    setObjectName("PKP_form");
    setWindowTitle("Postava");
    // The records get their starting values before the widgets that edit them exist.
    InitPagedef(Fpapir);
    InitCoordinates(Fkoord);
    InitNumeracija(FNumeracija);
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    layout->addWidget(Pages);
    // The order matters: the titles below go by it, and ShowOnly picks the frame page as index 1
    // and the numbering page as index 2.
    pageWidgets = {MakePaperPage(), MakeFramePage(), MakeNumberingPage(), MakeHeaderFooterPage(), MakeSastPage()};
    const char* titles[] = {"Stranica", "Okvir", "Numeracija", "Zaglavlje/Podnožje", "Sastavnica"};
    for (std::size_t i = 0; i < pageWidgets.size(); ++i)
        Pages->addTab(pageWidgets[i], titles[i]);

    auto* buttons = new QHBoxLayout;
    // Returns the button so that the caller can go on setting it up, as is done for the default
    // button below.
    const auto button = [&](const char* text, const char* name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button("Učitaj postavke", "UcitajPostavke", [this] {
        const QString name = QFileDialog::getOpenFileName(
            this, QString(), QString::fromStdString(PlotDefinitionsFolder()), QString::fromStdString(TranslateText("Plotniker definicija")) + " (*.pkd)");
        if (!name.isEmpty() && QFile::exists(name))
            LoadDefinition(name.toStdString());
        // Runs after a cancelled file choice too; it then just writes the unchanged records into
        // the widgets again.
        ShowAll();
    });
    button("Spremi postavke", "SpremiPostavke", [this] {
        QFileDialog dialog(this, QString(), QString::fromStdString(PlotDefinitionsFolder()),
                           QString::fromStdString(TranslateText("Plotniker definicija")) + " (*.pkd)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Adds .pkd when the user types a name with no extension.
        dialog.setDefaultSuffix("pkd");
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveDefinition(dialog.selectedFiles().front().toStdString());
    });
    button("Vrati na izvorne", "VratiNaIzvorne", [this] { VratiNaIzvorne(); });
    buttons->addStretch();
    button("Primijeni", "Primijeni", [this] { Primijeni(); })->setDefault(true);
    button("Odustani", "Odustani", [this] { reject(); });
    layout->addLayout(buttons);

    FSasChange = false;
    // The pages must exist by now, since LoadImages looks up the side buttons among the form's
    // children.
    LoadImages();
    TranslateForm(this, "POSTAVA");
    // The paper page is not filled here, because its paper list and gutters come from a print
    // object that PostaviPapir supplies later.
    ShowFrame(Fkoord);
    ShowNumbering(FNumeracija);
    SastFile->setText(QString::fromStdString(SastDefault.SastFile));
    SvakaNova->setChecked(SastDefault.SvakaNova);
}

// Cuts a strip of square icons into pieces and gives piece i to the i-th button found whose name
// starts with Side. If the image cannot be loaded, the user gets a message and the buttons stay
// without icons.
void TPKP_form::LoadImages()
{
    const std::string file = PlotSystemFile("PKP_postava.bmp");
    QImage strip(QString::fromStdString(file));
    if (strip.isNull()) {
        ShowMessage(TranslateText("Nema datoteke") + " \"" + file + "\"!");
        return;
    }
    const int h = strip.height();
    // Each icon is as wide as the strip is high, so a strip of 112 by 28 pixels holds 4. The
    // height test guards the division.
    const int count = h > 0 ? RoundToIntHalfEven(double(strip.width()) / h) : 0;
    // The top left pixel of the strip sets the colour that becomes transparent in each icon.
    const QColor transparent = strip.pixelColor(0, 0);
    const auto sides = findChildren<QPushButton*>(QRegularExpression("^Side"));
    for (int i = 0; i < count && i < sides.size(); ++i) {
        // ARGB32 has the alpha channel that the transparent pixels need.
        QImage icon = strip.copy(i * h, 0, h, h).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < h; ++x)
                if (icon.pixelColor(x, y) == transparent)
                    icon.setPixelColor(x, y, Qt::transparent);
        sides[i]->setIcon(QPixmap::fromImage(icon));
    }
}

// The margin tags 0 to 3 stand for left, right, top and bottom; ShowSizes and SetMarginLimits keep
// their arrays in the same order. The size fields are read-only since they follow from the chosen
// paper and orientation.
QWidget* TPKP_form::MakePaperPage()
{
    auto* page = new QWidget;
    page->setObjectName("Stranica");
    auto* form = new QFormLayout(page);
    PaperList = new QComboBox(page);
    PaperList->setObjectName("PaperList");
    form->addRow("Veličina papira:", PaperList);
    Sirina = IntEdit(page, "Sirina", 0, 100000);
    Visina = IntEdit(page, "Visina", 0, 100000);
    Sirina->setReadOnly(true);
    Visina->setReadOnly(true);
    form->addRow("Širina:", Sirina);
    form->addRow("Visina:", Visina);
    auto* margins = new QGroupBox("Margine", page);
    margins->setObjectName("Margine");
    auto* mform = new QFormLayout(margins);
    const char* names[] = {"Ljevo", "Desno", "Gore", "Dolje"};
    for (int tag = 0; tag < 4; ++tag) {
        Margins[tag] = IntEdit(margins, names[tag]);
        Margins[tag]->setProperty("Tag", tag);
        mform->addRow(names[tag], Margins[tag]);
        // editingFinished waits until the user leaves the field or presses Enter, so half-typed
        // numbers do not reach Fpapir.
        connect(Margins[tag], &QLineEdit::editingFinished, this, [this, tag] {
            const float value = float(Margins[tag]->Value());
            float* fields[] = {&Fpapir.Margine.lijevo, &Fpapir.Margine.desno, &Fpapir.Margine.Gore,
                               &Fpapir.Margine.dolje};
            *fields[tag] = value;
        });
    }
    form->addRow(margins);
    auto* usmjerenje = new QGroupBox("Usmjerenje", page);
    usmjerenje->setObjectName("Usmjerenje");
    auto* ulayout = new QHBoxLayout(usmjerenje);
    Portret = new QRadioButton("Portret", usmjerenje);
    Portret->setObjectName("Portret");
    Pejzaz = new QRadioButton("Pejzaž", usmjerenje);
    Pejzaz->setObjectName("Pejzaz");
    SampleTall = new QLabel("Aaaa\nAaaa\nAaaa\nAaaa", usmjerenje);
    SampleTall->setObjectName("SampleTall");
    SampleWide = new QLabel("Aaaaaaaa\nAaaaaaaa", usmjerenje);
    SampleWide->setObjectName("SampleWide");
    ulayout->addWidget(Portret);
    ulayout->addWidget(Pejzaz);
    ulayout->addWidget(SampleTall);
    ulayout->addWidget(SampleWide);
    // toggled fires for the button going off as well as for the one going on, so the test makes
    // SetOrientation run once per change. It must not run while filling, as it would also send the
    // orientation to the printer.
    connect(Portret, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !filling)
            SetOrientation(0);
    });
    connect(Pejzaz, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !filling)
            SetOrientation(1);
    });
    form->addRow(usmjerenje);
    auto* primijeni = new QGroupBox("Primijeni na:", page);
    primijeni->setObjectName("PrimijeniNa");
    auto* playout = new QHBoxLayout(primijeni);
    auto* trenutnu = new QRadioButton("Trenutnu stranicu", primijeni);
    trenutnu->setObjectName("TrenutnuStranicu");
    trenutnu->setChecked(true);
    auto* cijeli = new QRadioButton("Cijeli dokument", primijeni);
    cijeli->setObjectName("CijeliDokument");
    playout->addWidget(trenutnu);
    playout->addWidget(cijeli);
    form->addRow(primijeni);
    auto* pisac = new QGroupBox("Pisač", page);
    pisac->setObjectName("Pisac");
    auto* prlayout = new QHBoxLayout(pisac);
    PrinterList = new QComboBox(pisac);
    PrinterList->setObjectName("PrinterList");
    OstalePostavke = new QPushButton("Ostale postavke...", pisac);
    OstalePostavke->setObjectName("OstalePostavke");
    prlayout->addWidget(PrinterList);
    prlayout->addWidget(OstalePostavke);
    form->addRow(pisac);
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    PrinterList->addItems(printers);
    PrinterList->setCurrentText(QPrinterInfo::defaultPrinterName());
    PrinterList->setEnabled(!printers.isEmpty());
    OstalePostavke->setEnabled(!printers.isEmpty());
    // activated is sent for a user's choice, but not when ShowPaper refills the list or sets its
    // index.
    connect(PaperList, &QComboBox::activated, this, &TPKP_form::ChoosePaper);
    // The printer must change before ShowPaper runs, as the papers and gutters are then read again
    // through the print object. kojipapir can be null, because ShowPaper accepts a null print
    // object.
    connect(PrinterList, &QComboBox::activated, this, [this] {
        if (kojipapir)
            kojipapir->Printer().setPrinterName(PrinterList->currentText());
        ShowPaper(Fpapir, kojipapir);
    });
    connect(OstalePostavke, &QPushButton::clicked, this, [this] {
        if (kojipapir)
            kojipapir->PrProperties(this);
    });
    return page;
}

QWidget* TPKP_form::MakeFramePage()
{
    auto* page = new QWidget;
    page->setObjectName("Okvir");
    auto* form = new QFormLayout(page);
    Debljina = IntEdit(page, "DebljinaOkvira", 0, 255);
    form->addRow("Debljina okvira:", Debljina);
    BojaOkvira = new QPushButton(page);
    BojaOkvira->setObjectName("BojaOkvira");
    Ispuna = new QPushButton(page);
    Ispuna->setObjectName("Ispuna");
    form->addRow("Boja okvira:", BojaOkvira);
    form->addRow("Ispuna:", Ispuna);
    connect(BojaOkvira, &QPushButton::clicked, this, [this] { ChooseColour(true); });
    connect(Ispuna, &QPushButton::clicked, this, [this] { ChooseColour(false); });
    connect(Debljina, &QLineEdit::textChanged, this, [this] {
        // ShowFrame draws the preview itself, so there is nothing to do while it fills the field.
        if (filling)
            return;
        // The clamp holds the stored width to 0 to 255 while the text is still being typed.
        Fkoord.LineWidth = static_cast<std::uint16_t>(std::clamp(Debljina->Value(), 0, 255));
        FramePreview->setPixmap(QPixmap::fromImage(DrawFramePreview()));
    });
    auto* grid = new QGridLayout;
    FramePreview = new QLabel(page);
    FramePreview->setObjectName("FramePreview");
    FramePreview->setFixedSize(120, 90);
    // Places a toggle button on one side of the preview, which sits at row 1, column 1. The tag
    // indexes the sides array in ToggleSide, so both must keep the order left, right, top, bottom.
    const auto side = [&](const char* name, int tag, int row, int column) {
        auto* b = new QPushButton(page);
        b->setObjectName(name);
        b->setProperty("Tag", tag);
        b->setFixedSize(28, 28);
        connect(b, &QPushButton::clicked, this, [this, tag] { ToggleSide(tag); });
        grid->addWidget(b, row, column, Qt::AlignCenter);
    };
    side("SideLeft", 0, 1, 0);
    side("SideRight", 1, 1, 2);
    side("SideTop", 2, 0, 1);
    side("SideBottom", 3, 2, 1);
    grid->addWidget(FramePreview, 1, 1);
    form->addRow(grid);
    return page;
}

QWidget* TPKP_form::MakeNumberingPage()
{
    auto* page = new QWidget;
    page->setObjectName("Numeracija");
    auto* form = new QFormLayout(page);
    auto* da = new QWidget(page);
    auto* dalayout = new QHBoxLayout(da);
    NumDa = new QRadioButton("Da", da);
    NumDa->setObjectName("NumDa");
    NumNe = new QRadioButton("Ne", da);
    NumNe->setObjectName("NumNe");
    dalayout->addWidget(NumDa);
    dalayout->addWidget(NumNe);
    form->addRow("Numeracija stranica", da);
    // Not guarded by filling: ShowNumbering has stored the new record by then, so this writes back
    // the same value.
    connect(NumDa, &QRadioButton::toggled, this, [this](bool on) {
        Sample->setEnabled(on);
        FNumeracija.Dane = on;
    });
    Polozaj = new QComboBox(page);
    Polozaj->setObjectName("Polozaj");
    Polozaj->addItems({"Lijevo", "Desno", "Sredina"});
    form->addRow("Položaj", Polozaj);
    connect(Polozaj, &QComboBox::activated, this, [this](int index) {
        // Positions are stored as 0 left, 1 right and 2 centre, the order of the list entries.
        FNumeracija.Align = std::uint8_t(index);
        Sample->setAlignment((index == 0 ? Qt::AlignLeft : index == 1 ? Qt::AlignRight : Qt::AlignHCenter) |
                             Qt::AlignVCenter);
    });
    FontNumeracije = new QPushButton("Font numeracije", page);
    FontNumeracije->setObjectName("FontNumeracije");
    form->addRow(FontNumeracije);
    connect(FontNumeracije, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, Sample->font(), this);
        if (!ok)
            return;
        Sample->setFont(font);
        // The button previews the typeface at a fixed 8 points, so a large font does not blow it
        // up.
        QFont small = font;
        small.setPointSize(8);
        FontNumeracije->setFont(small);
        TFontRec& rec = FNumeracija.Font;
        rec.Name = font.family().left(150).toStdString();
        rec.Size = font.pointSize();
        // Bit value 1 is bold, 2 italic, 4 underline and 8 strikeout: bold underlined text is
        // stored as 1 + 4 = 5.
        rec.Style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                    (font.strikeOut() ? 8 : 0);
        rec.Pitch = font.fixedPitch() ? 2 : 0;
    });
    NaStrani = IntEdit(page, "NaStrani", 1, 100000);
    OdBroja = IntEdit(page, "OdBroja", 1, 100000);
    form->addRow("Na strani:", NaStrani);
    form->addRow("Od broja:", OdBroja);
    connect(NaStrani, &QLineEdit::textChanged, this, [this] {
        if (!filling)
            FNumeracija.OdStrane = NaStrani->Value();
    });
    connect(OdBroja, &QLineEdit::textChanged, this, [this] {
        if (!filling)
            FNumeracija.OdBroja = OdBroja->Value();
    });
    auto* izgled = new QGroupBox("Izgled", page);
    izgled->setObjectName("Izgled");
    auto* ilayout = new QVBoxLayout(izgled);
    auto* placeholders = new QHBoxLayout;
    auto* broj = new QPushButton("Broj stranice", izgled);
    broj->setObjectName("BrojStranice");
    auto* ukupno = new QPushButton("Ukupno stranica", izgled);
    ukupno->setObjectName("UkupnoStranica");
    placeholders->addWidget(broj);
    placeholders->addWidget(ukupno);
    ilayout->addLayout(placeholders);
    Format = new QLineEdit("Strana %bs% od %us%", izgled);
    Format->setObjectName("Format");
    Sample = new QLabel("Strana 2 od 12", izgled);
    Sample->setObjectName("Sample");
    ilayout->addWidget(Format);
    ilayout->addWidget(Sample);
    form->addRow(izgled);
    connect(broj, &QPushButton::clicked, this, [this] { InsertPlaceholder(0); });
    connect(ukupno, &QPushButton::clicked, this, [this] { InsertPlaceholder(1); });
    // Also does its work while filling, which is how ShowNumbering gets the sample text refreshed.
    // The stored formula is cut to 150 characters, but the sample is made from the whole text.
    connect(Format, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string format = text.toStdString();
        Sample->setText(QString::fromStdString(PkpSampleText(format)));
        FNumeracija.Formula = text.left(150).toStdString();
    });
    // Keeps the caret position for InsertPlaceholder.
    connect(Format, &QLineEdit::cursorPositionChanged, this, [this](int, int now) { FCaret = now; });
    return page;
}

// Builds the header box and the footer box in one loop, with band 0 for the header and 1 for the
// footer. Typing a path stores just the default file name, whereas the "..." button also loads the
// template and raises the flag for a new definition. Both write the shared defaults at once, so
// Odustani does not undo them.
QWidget* TPKP_form::MakeHeaderFooterPage()
{
    auto* page = new QWidget;
    page->setObjectName("ZaglavljePodnozje");
    auto* layout = new QVBoxLayout(page);
    const char* choiceTexts[4][2] = {
        {"Postavi zaglavlja na sve stranice", "Ukloni zaglavlja sa svih stranica"},
        {"Postavi zaglavlje na trenutnoj stranici", "Ukloni zaglavlje sa trenutne stranice"},
        {"Postavi podnožje na sve stranice", "Ukloni podnožja sa svih stranica"},
        {"Postavi podnožje na trenutnoj stranici", "Ukloni podnožje sa trenutne stranici"}};
    for (int band = 0; band < 2; ++band) {
        auto* box = new QGroupBox(band == 0 ? "Zaglavlje" : "Podnožje", page);
        box->setObjectName(band == 0 ? "Zaglavlje" : "Podnozje");
        auto* blayout = new QVBoxLayout(box);
        auto* fileRow = new QHBoxLayout;
        // A reference to the member pointer, so the assignment below sets HeaderFile or FooterFile
        // itself.
        QLineEdit*& edit = band == 0 ? HeaderFile : FooterFile;
        edit = new QLineEdit(box);
        edit->setObjectName(band == 0 ? "HeaderFile" : "FooterFile");
        auto* more = new QPushButton("...", box);
        more->setObjectName(band == 0 ? "HeaderMore" : "FooterMore");
        more->setProperty("Tag", band);
        fileRow->addWidget(edit);
        fileRow->addWidget(more);
        blayout->addLayout(fileRow);
        connect(edit, &QLineEdit::textEdited, this, [band](const QString& text) {
            (band == 0 ? ZglDefault.HeaderFile : ZglDefault.FooterFile) = text.toStdString();
        });
        // Capturing edit by value copies the pointer it refers to, so the handler does not depend
        // on the loop's reference.
        connect(more, &QPushButton::clicked, this, [this, band, edit] {
            const QString name = QFileDialog::getOpenFileName(
                this, QString(), QString::fromStdString(PlotDefinitionsFolder()),
                QString::fromStdString(TranslateText("Definicija zaglavlja i podnožja")) + " (*.pkh)");
            if (name.isEmpty())
                return;
            edit->setText(name);
            // The template is created at first use and reused for later loads.
            auto& target = band == 0 ? HeaderTemplate : FooterTemplate;
            if (!target)
                target = std::make_unique<TPlotPrintableHeader>(nullptr);
            target->LoadFromFile(name.toStdString());
            (band == 0 ? ZglDefault.HeaderFile : ZglDefault.FooterFile) = name.toStdString();
            (band == 0 ? FNewDefHeader : FNewDefFooter) = true;
        });
        for (int k = 0; k < 2; ++k) {
            const int tag = band * 2 + k;
            // Radio buttons with one parent exclude each other by default. A group for each pair
            // lets the user choose separately for all pages and for the current page.
            auto* group = new QButtonGroup(box);
            auto* rows = new QHBoxLayout;
            for (int item = 0; item < 2; ++item) {
                auto* option = new QRadioButton(choiceTexts[tag][item], box);
                option->setObjectName(QString("Choice%1_%2").arg(tag).arg(item));
                group->addButton(option, item);
                rows->addWidget(option);
            }
            // The id is the item number given to addButton: 0 for set, 1 for remove. A pair that
            // is not clicked leaves its entry empty.
            connect(group, &QButtonGroup::idClicked, this, [tag](int item) { PkpHeaderFooterChoices[tag] = item; });
            blayout->addLayout(rows);
        }
        layout->addWidget(box);
    }
    return page;
}

// The template can change in three ways: a chosen file, a typed path that exists, or the editor.
// Each creates SastTemplate if it is missing and sets FSasChange. The file name and the check box
// go straight into SastDefault, without waiting for Primijeni.
QWidget* TPKP_form::MakeSastPage()
{
    auto* page = new QWidget;
    page->setObjectName("SastavnicaPage");
    auto* layout = new QVBoxLayout(page);
    auto* izgled = new QGroupBox("Izgled", page);
    auto* ilayout = new QHBoxLayout(izgled);
    SastFile = new QLineEdit(izgled);
    SastFile->setObjectName("SastFile");
    auto* more = new QPushButton("...", izgled);
    more->setObjectName("SastMore");
    auto* editor = new QPushButton("Editor sastavnice", izgled);
    editor->setObjectName("EditorSastavnice");
    ilayout->addWidget(SastFile);
    ilayout->addWidget(more);
    ilayout->addWidget(editor);
    layout->addWidget(izgled);
    auto* prikaz = new QGroupBox("Prikazivanje", page);
    auto* playout = new QVBoxLayout(prikaz);
    SvakaNova = new QCheckBox("Postavi sastavnicu na svaku novu stranicu.", prikaz);
    SvakaNova->setObjectName("SvakaNova");
    playout->addWidget(SvakaNova);
    layout->addWidget(prikaz);
    layout->addStretch();
    // The handlers below capture this lambda by value, since the local ends when the page is
    // built.
    const auto loadTemplate = [this](const QString& name) {
        SastDefault.SastFile = name.toStdString();
        if (!SastTemplate)
            SastTemplate = std::make_unique<Tsastavnica>(nullptr);
        SastTemplate->LoadFromFile(name.toStdString());
        FSasChange = true;
    };
    connect(more, &QPushButton::clicked, this, [this, loadTemplate] {
        const QString name = QFileDialog::getOpenFileName(
            this, QString(), QString::fromStdString(PlotDefinitionsFolder()), QString::fromStdString(TranslateText("Definicija Sastavnice")) + " (*.pks)");
        if (name.isEmpty())
            return;
        SastFile->setText(name);
        // setText does not send textEdited, so the load has to be called here.
        loadTemplate(name);
    });
    // Each edit tests the path again. A path that names no file clears the default name but leaves
    // a loaded template as it is.
    connect(SastFile, &QLineEdit::textEdited, this, [loadTemplate](const QString& text) {
        if (!text.isEmpty() && QFile::exists(text))
            loadTemplate(text);
        else
            SastDefault.SastFile.clear();
    });
    connect(editor, &QPushButton::clicked, this, [this] {
        if (!SastTemplate)
            SastTemplate = std::make_unique<Tsastavnica>(nullptr);
        TSastEditForm form(this);
        form.StartEdit(*SastTemplate);
        FSasChange = true;
    });
    connect(SvakaNova, &QCheckBox::toggled, this, [](bool on) { SastDefault.SvakaNova = on; });
    return page;
}

// Takes over the paper record and the print object, then fills the paper page from them. The print
// object is kept as a pointer for later handlers, so it must live as long as the dialog can use
// it. With a null print object the paper list stays empty and the gutters keep their earlier
// values.
void TPKP_form::ShowPaper(const TPagedef& pagedef, TNewPrintObject* print)
{
    filling = true;
    Fpapir = pagedef;
    kojipapir = print;
    PaperList->clear();
    if (print) {
        // These two calls bring the print object up to date, so they come before its gutters and
        // paper list are read.
        print->CalculateMeasurements();
        print->EnunPrinterPaper();
        gutterLeft = print->PixelsToMMHorizontal(print->GutterLeft);
        gutterRight = print->PixelsToMMHorizontal(print->GutterRight);
        gutterTop = print->PixelsToMMVertical(print->GutterTop);
        gutterBottom = print->PixelsToMMVertical(print->GutterBottom);
        for (int i = 0; i < print->PaperList.Count(); ++i)
            PaperList->addItem(print->PaperList.Name(i));
        PaperList->setCurrentIndex(print->PaperList.IndexOf(QString::fromStdString(Fpapir.Papir.APaper.Name)));
    }
    Portret->setChecked(Fpapir.Papir.Orjentacija == 0);
    // Qt does not uncheck the checked button of an exclusive pair. When Portret was on and the
    // orientation is 1, the line above has no effect and this one makes the switch.
    Pejzaz->setChecked(Fpapir.Papir.Orjentacija == 1);
    ShowSizes();
    filling = false;
}

// Margins are shown rounded to whole numbers, while Fpapir keeps its exact values until a margin
// field is edited. The limits depend on the sheet size, so they are set before the margins.
void TPKP_form::ShowSizes()
{
    Sirina->SetValue(RoundToIntHalfEven(Fpapir.Papir.sirina));
    Visina->SetValue(RoundToIntHalfEven(Fpapir.Papir.visina));
    SampleTall->setVisible(Fpapir.Papir.Orjentacija == 0);
    SampleWide->setVisible(Fpapir.Papir.Orjentacija != 0);
    SetMarginLimits();
    const float values[] = {Fpapir.Margine.lijevo, Fpapir.Margine.desno, Fpapir.Margine.Gore, Fpapir.Margine.dolje};
    for (int tag = 0; tag < 4; ++tag)
        Margins[tag]->SetValue(RoundToIntHalfEven(values[tag]));
}

// Derives the sheet size from the paper definition instead of swapping the current values, so a
// repeated call does not turn the sheet back. Paper sizes are stored in tenths: SizeX 2100 and
// SizeY 2970 give a width of 210 and a height of 297 in orientation 0, and the reverse in
// orientation 1. Another orientation value leaves the size alone.
void TPKP_form::UpdatePaperSize()
{
    const TPaperdef& paper = Fpapir.Papir.APaper;
    const float high = float(RoundToIntHalfEven(paper.SizeY / 10.0)), wide = float(RoundToIntHalfEven(paper.SizeX / 10.0));
    if (Fpapir.Papir.Orjentacija == 0)
        Fpapir.Papir.visina = high, Fpapir.Papir.sirina = wide;
    else if (Fpapir.Papir.Orjentacija == 1)
        Fpapir.Papir.visina = wide, Fpapir.Papir.sirina = high;
}

// Each margin field is bounded below by the printer's gutter on its side and above by half the
// sheet. A width of 210 gives left and right an upper limit of 105, so at most the two meet in the
// middle.
void TPKP_form::SetMarginLimits()
{
    const int halfWide = RoundToIntHalfEven(Fpapir.Papir.sirina / 2), halfHigh = RoundToIntHalfEven(Fpapir.Papir.visina / 2);
    const int low[] = {gutterLeft, gutterRight, gutterTop, gutterBottom};
    const int high[] = {halfWide, halfWide, halfHigh, halfHigh};
    for (int tag = 0; tag < 4; ++tag) {
        Margins[tag]->SetMin(low[tag]);
        Margins[tag]->SetMax(high[tag]);
    }
}

void TPKP_form::ChoosePaper(int index)
{
    // Without a print object there is no list to pick from. The index fits kojipapir->PaperList
    // because ShowPaper filled the combo box from it in the same order.
    if (!kojipapir || index < 0 || index >= kojipapir->PaperList.Count())
        return;
    Fpapir.Papir.APaper = kojipapir->PaperList.Paper(index);
    UpdatePaperSize();
    ShowSizes();
    kojipapir->SetPrinterPage(Fpapir.Papir.APaper);
}

// The orientation is stored first because UpdatePaperSize reads it. Raising filling stops the
// setChecked calls from entering this method again through the toggled handlers.
void TPKP_form::SetOrientation(int orientation)
{
    Fpapir.Papir.Orjentacija = std::uint8_t(orientation);
    UpdatePaperSize();
    filling = true;
    Portret->setChecked(orientation == 0);
    Pejzaz->setChecked(orientation == 1);
    filling = false;
    ShowSizes();
    // With no print object or no valid printer, just the record and the widgets change.
    if (kojipapir && kojipapir->Printer().isValid())
        kojipapir->SetOrientation(orientation);
}

// Fkoord is stored first because the preview is drawn from it and not from the widgets.
void TPKP_form::ShowFrame(const TCoordinates& coordinates)
{
    filling = true;
    Fkoord = coordinates;
    Debljina->SetValue(Fkoord.LineWidth);
    Swatch(BojaOkvira, Fkoord.LineColor);
    Swatch(Ispuna, Fkoord.Shading);
    FramePreview->setPixmap(QPixmap::fromImage(DrawFramePreview()));
    filling = false;
}

// line selects the frame colour, otherwise the fill colour is edited. A cancelled dialog leaves
// the record and the preview as they were.
void TPKP_form::ChooseColour(bool line)
{
    QColorDialog dialog(PlotColor(line ? Fkoord.LineColor : Fkoord.Shading), this);
    // Offers 16 greys in steps of 17, from 0 for black to 15 * 17 = 255 for white. Qt shares the
    // custom colours among all its colour dialogs.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor(i * 17, i * 17, i * 17));
    if (dialog.exec() != QDialog::Accepted)
        return;
    (line ? Fkoord.LineColor : Fkoord.Shading) = ToStored(dialog.selectedColor());
    Swatch(line ? BojaOkvira : Ispuna, line ? Fkoord.LineColor : Fkoord.Shading);
    FramePreview->setPixmap(QPixmap::fromImage(DrawFramePreview()));
}

// The exclusive or flips one bit of the frame mask, so a second click on the same button brings
// back the earlier state.
void TPKP_form::ToggleSide(int tag)
{
    const std::uint8_t sides[] = {FrLeft, FrRight, FrTop, FrBottom};
    Fkoord.FFrame ^= sides[tag];
    FramePreview->setPixmap(QPixmap::fromImage(DrawFramePreview()));
}

// At the label's fixed size of 120 by 90 the frame runs from 7,7 to 113,83, which makes a fill of
// 106 by 76 pixels.
QImage TPKP_form::DrawFramePreview() const
{
    QImage image(FramePreview->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    const TPlotRect r{7, 7, image.width() - 7, image.height() - 7};
    canvas.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), PlotColor(Fkoord.Shading));
    // Qt draws a pen of width 0 as a one pixel line, so a frame of no width needs its own test.
    if (Fkoord.LineWidth != 0) {
        QPen pen(PlotColor(Fkoord.LineColor));
        pen.setWidth(Fkoord.LineWidth);
        canvas.setPen(pen);
        DrawFrame(canvas, Fkoord.FFrame, r);
    }
    return image;
}

void TPKP_form::ShowNumbering(const TNumeracija& numbering)
{
    filling = true;
    // The record must be stored before the widgets are set: the NumDa and Format handlers write to
    // FNumeracija even while filling.
    FNumeracija = numbering;
    NumDa->setChecked(FNumeracija.Dane);
    NumNe->setChecked(!FNumeracija.Dane);
    Sample->setEnabled(FNumeracija.Dane);
    // An alignment above 2 is shown as centre.
    Polozaj->setCurrentIndex(std::min<int>(FNumeracija.Align, 2));
    QFont font(QString::fromStdString(FNumeracija.Font.Name));
    // Qt rejects point sizes of 0 or less.
    font.setPointSize(std::max(1, FNumeracija.Font.Size));
    font.setBold(FNumeracija.Font.Style & 1);
    font.setItalic(FNumeracija.Font.Style & 2);
    Sample->setFont(font);
    FontNumeracije->setText(QString::fromStdString(FNumeracija.Font.Name));
    NaStrani->SetValue(FNumeracija.OdStrane);
    OdBroja->SetValue(FNumeracija.OdBroja);
    const std::string formula = FNumeracija.Formula;
    Format->setText(QString::fromStdString(formula));
    filling = false;
}

// Puts a placeholder at the caret, in place of any selected text. With "Strana " and the caret at
// 7, tag 0 gives "Strana %bs%". setText then sends textChanged, which updates the sample and the
// formula, and moves the caret to the end, so a further placeholder lands there unless the user
// moves the caret first.
void TPKP_form::InsertPlaceholder(int tag)
{
    QString text = Format->text();
    int caret = FCaret;
    if (Format->hasSelectedText()) {
        const int start = Format->selectionStart();
        text.remove(start, Format->selectedText().size());
        // The caret can be at either end of the selection, but after the removal the right place
        // is its start: with 3 to 8 selected and the caret at 8, the result is 3.
        caret = std::min(caret, start);
    }
    caret = std::clamp(caret, 0, int(text.size()));
    text.insert(caret, tag == 0 ? "%bs%" : "%us%");
    Format->setText(text);
}

// Codes 2 and 3 select the frame and numbering pages; other codes add no tab. removeTab does not
// delete the page widgets, so pageWidgets can still be used. The removed tabs are not put back by
// the other methods here.
void TPKP_form::ShowOnly(const std::vector<int>& pages)
{
    while (Pages->count() > 0)
        Pages->removeTab(0);
    for (QWidget* page : pageWidgets)
        page->hide();
    for (int p : pages) {
        if (p == 2) {
            ShowFrame(Fkoord);
            Pages->addTab(pageWidgets[1], "Okvir");
        } else if (p == 3) {
            ShowNumbering(FNumeracija);
            Pages->addTab(pageWidgets[2], "Numeracija");
        }
    }
    Pages->setCurrentIndex(0);
}

// Needed after the records have changed without the widgets, as after a load or a reset.
void TPKP_form::ShowAll()
{
    ShowPaper(Fpapir, kojipapir);
    ShowFrame(Fkoord);
    ShowNumbering(FNumeracija);
}

// Runs the full dialog on copies, so pagedef, coordinates and numbering stay as they were on
// cancel. print is used directly: a printer, paper or orientation chosen in the dialog is passed
// to it at once, even if the user then cancels.
bool TPKP_form::PostaviPapir(TPagedef& pagedef, TNewPrintObject& print, TCoordinates& coordinates,
                             TNumeracija& numbering)
{
    // Clears the outcome of an earlier run, so the flags and choices read afterwards belong to
    // this one.
    FNewDefHeader = FNewDefFooter = false;
    PkpHeaderFooterChoices = {};
    ShowPaper(pagedef, &print);
    ShowFrame(coordinates);
    ShowNumbering(numbering);
    HeaderFile->setText(QString::fromStdString(ZglDefault.HeaderFile));
    FooterFile->setText(QString::fromStdString(ZglDefault.FooterFile));
    Pages->setCurrentIndex(0);
    if (exec() != QDialog::Accepted)
        return false;
    pagedef = Fpapir;
    coordinates = Fkoord;
    numbering = FNumeracija;
    return true;
}

// Runs the dialog with a reduced set of tabs and copies back just the records whose page code was
// asked for, so the other argument is untouched. The members are assigned first because ShowOnly
// fills the widgets from them.
bool TPKP_form::PostaviSve(TCoordinates& coordinates, TNumeracija& numbering, const std::vector<int>& pages)
{
    Fkoord = coordinates;
    FNumeracija = numbering;
    ShowOnly(pages);
    if (exec() != QDialog::Accepted)
        return false;
    for (int p : pages) {
        if (p == 2)
            coordinates = Fkoord;
        else if (p == 3)
            numbering = FNumeracija;
    }
    return true;
}

// Joins five text blocks: paper, frame and numbering come from the dialog's records, the header
// and footer and the sastavnica from the shared defaults. If the write fails, the user sees the
// file name without its folder and the result is false.
bool TPKP_form::SaveDefinition(const std::string& file) const
{
    const std::string text = PagedefToText(Fpapir) + CoordinatesToText(Fkoord) + NumeracijaToText(FNumeracija) +
                             ZglDefaultToText() + SastDefaultToText();
    if (WriteTextFile(file, text, TextEncoding::Ansi))
        return true;
    ShowMessage(TranslateText("nije zapisano") + ": " + std::filesystem::path(file).filename().string());
    return false;
}

// The dialog's records are copied from the shared defaults once LoadDefinitionFile has run. The
// widgets show the old values until the caller runs ShowAll. Cancelling the dialog afterwards does
// not bring the earlier defaults back.
void TPKP_form::LoadDefinition(const std::string& file)
{
    LoadDefinitionFile(file);
    FNumeracija = DefaultNumeracija;
    Fkoord = DefaultCoordinates;
    Fpapir = DefaultPagedef;
}

// Resets paper, frame and numbering; the header, footer and sastavnica settings stay as they are.
// The caller's records change only once the dialog is accepted.
void TPKP_form::VratiNaIzvorne()
{
    InitPagedef(Fpapir);
    InitNumeracija(FNumeracija);
    InitCoordinates(Fkoord);
    ShowAll();
}

// Writes the settings to the default definition file and then accepts, which lets PostaviPapir or
// PostaviSve copy the records out. The dialog closes even if the file could not be written;
// SaveDefinition has then shown a message.
void TPKP_form::Primijeni()
{
    SaveDefinition(PlotDefinitionsFolder() + "PkpDefault.pkd");
    accept();
}

// ---- TUrediForm

TUrediForm::TUrediForm(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("UrediForm");
    auto* layout = new QGridLayout(this);
    options = new QButtonGroup(this);
    // The tag is the button's id in the group and becomes Tip in the result: 0 start of the
    // document, 1 before a page, 2 after a page, 3 a range, 4 the end.
    const auto option = [&](QRadioButton*& button, const char* name, const char* text, int tag, int row) {
        button = new QRadioButton(text, this);
        button->setObjectName(name);
        options->addButton(button, tag);
        layout->addWidget(button, row, 0);
    };
    const auto edit = [&](TIntegerEdit*& e, const char* name, int row, int column) {
        // The range is 1 to 1 until Prepare raises the maximum.
        e = IntEdit(this, name, 1, 1);
        layout->addWidget(e, row, column);
    };
    option(NaPocetak, "NaPocetak", "Na početak dokumenta.", 0, 0);
    option(IspredStranice, "IspredStranice", "Ispred stranice:", 1, 1);
    edit(IE_IspredStranice, "IE_IspredStranice", 1, 1);
    option(IzaStranice, "IzaStranice", "Iza stranice:", 2, 2);
    edit(IE_IzaStranice, "IE_IzaStranice", 2, 1);
    option(OdStranice, "OdStranice", "Od stranice:", 3, 3);
    edit(IE_OdStranice, "IE_OdStranice", 3, 1);
    L_DoStranice = new QLabel("do stranice:", this);
    L_DoStranice->setObjectName("L_DoStranice");
    layout->addWidget(L_DoStranice, 3, 2);
    edit(IE_DoStranice, "IE_DoStranice", 3, 3);
    option(NaKraj, "NaKraj", "Na kraj.", 4, 4);
    auto* ok = new QPushButton("U redu", this);
    ok->setObjectName("B_URedu");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Odustani", this);
    cancel->setObjectName("B_Prekid");
    layout->addWidget(ok, 5, 2);
    layout->addWidget(cancel, 5, 3);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked does not send idClicked, so Prepare sets Tip itself for the starting option.
    connect(options, &QButtonGroup::idClicked, this, [this](int tag) { FResult.Tip = tag; });
    // Keeps the end of the range from falling below its start: with an end of 3, changing the
    // start to 7 pulls the end up to 7.
    connect(IE_OdStranice, &QLineEdit::textChanged, this, [this] {
        const int from = IE_OdStranice->Value();
        IE_DoStranice->SetMin(from);
        if (IE_DoStranice->Value() < from)
            IE_DoStranice->SetValue(from);
    });
    TranslateForm(this, "UREDI");
}

// Sets the dialog up for one operation. result brings in the first value for the page fields in
// Poc and the highest page in Kraj. operation must be one of the six values handled below, since
// start is used after the switch and is null otherwise.
void TUrediForm::Prepare(TUredi_komb operation, const TUredi_Rezultat& result)
{
    FResult = result;
    for (TIntegerEdit* e : {IE_IspredStranice, IE_IzaStranice, IE_OdStranice, IE_DoStranice}) {
        // The maximum is still 1 at this point, so it is raised before the value is set.
        e->SetMax(result.Kraj);
        e->SetValue(result.Poc);
    }
    // The handler on IE_OdStranice does not run if its text stays the same, so the lower limit is
    // set here as well.
    IE_DoStranice->SetMin(IE_OdStranice->Value());
    const std::vector<QWidget*> range{OdStranice, IE_OdStranice, L_DoStranice, IE_DoStranice};
    const auto disable = [](const std::vector<QWidget*>& widgets) {
        for (QWidget* w : widgets)
            w->setEnabled(false);
    };
    QRadioButton* start = nullptr;
    std::string caption;
    switch (operation) {
    case TUAddPage:
        caption = "Dodaj stranicu", start = IspredStranice;
        disable(range);
        break;
    // Deletion leaves just the range option, so a single page is given with the same start and
    // end.
    case TUDelPage:
        caption = "Obriši stranicu", start = OdStranice;
        disable({NaPocetak, IspredStranice, IE_IspredStranice, IzaStranice, IE_IzaStranice, NaKraj});
        break;
    case TUCopyPage:
        caption = "Dupliciraj stranicu", start = IzaStranice;
        disable(range);
        break;
    case TUMovePage:
        caption = "Pomakni stranicu", start = NaKraj;
        disable(range);
        // The place after the last page is what NaKraj stands for, so with 10 pages this field
        // stops at 9.
        IE_IzaStranice->SetMax(result.Kraj - 1);
        break;
    case TUCopyObject:
        caption = "Kopiraj objekt", start = OdStranice;
        disable({NaPocetak, IspredStranice, IE_IspredStranice, IzaStranice, IE_IzaStranice});
        // Id 4 means all pages for this operation. The text is set after TranslateForm has run, so
        // it is translated here.
        NaKraj->setText(QString::fromStdString(TranslateText("Na sve stranice.")));
        break;
    case TUMoveObject:
        caption = "Pomakni objekt", start = IspredStranice;
        disable({NaPocetak, IzaStranice, IE_IzaStranice, OdStranice, IE_OdStranice, L_DoStranice, IE_DoStranice,
                 NaKraj});
        // Id 1 means the target page itself for this operation, not the place before it.
        IspredStranice->setText(QString::fromStdString(TranslateText("Na stranu")));
        break;
    }
    setWindowTitle(QString::fromStdString(TranslateText(caption)));
    start->setChecked(true);
    FResult.Tip = options->id(start);
}

// Options 1 and 2 replace Poc, option 3 replaces both Poc and Kraj, and 0 and 4 return the values
// that Prepare was given. With Poc 2 and Kraj 10, choosing the range 4 to 6 gives Tip 3, Poc 4 and
// Kraj 6.
TUredi_Rezultat TUrediForm::Result() const
{
    TUredi_Rezultat out = FResult;
    switch (out.Tip) {
    case 1:
        out.Poc = IE_IspredStranice->Value();
        break;
    case 2:
        out.Poc = IE_IzaStranice->Value();
        break;
    case 3:
        out.Poc = IE_OdStranice->Value();
        out.Kraj = IE_DoStranice->Value();
        break;
    default:
        break;
    }
    return out;
}

// Builds a new form for each call, so the texts and disabled options of one operation do not carry
// over to the next. result is both input and output, and a cancelled dialog leaves it untouched.
bool TUrediForm::StartDialog(TUredi_komb operation, TUredi_Rezultat& result, QWidget* parent)
{
    TUrediForm form(parent);
    form.Prepare(operation, result);
    if (form.exec() != QDialog::Accepted)
        return false;
    result = form.Result();
    return true;
}

} // namespace kastro
