/*
 * Runs the offer's document window: it lays each group of the document out as a heading with a
 * cost grid and a correction grid, closes with a fixed panel for extra costs and totals, and
 * offers menus to edit, save and print. The constructor makes only the empty frame; Pripremi then
 * starts the call object, fills the currency menu, builds the grids and notes the saved state.
 * Grid rows hold pointers to the document's lines, so panels must go before the groups or the
 * document they show. Mouse presses reach eventFilter, which sets the active grid and row that the
 * editing commands work on. After an edit the rows are set again by PostaviRedove and the sums
 * refilled by FillGrid. Menu commands pass through Naredba, which turns exceptions into messages.
 */
#include "plugins/ofertis/ui/frmmain.h"

#include "foundation/messagetexts.h"
#include "foundation/translator.h"
#include "foundation/ui/mojdlg.h"
#include "foundation/ui/formlook.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/cellediting.h"
#include "plugins/ofertis/ofrfile.h"
#include "plugins/ofertis/ui/frmopcije.h"
#include "plugins/ofertis/ui/frmtroskovi.h"
#include "plugins/ofertis/ui/frmtroskovipopis.h"
#include "plugins/ofertis/ui/littleeditor.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kastro::ofertis {

namespace {

const QColor kWindowColour(0xF2, 0xF2, 0xF2);

// Popup menus and input dialogs are made at run time, after the constructor's TranslateForm call,
// so their captions are translated one by one through this.
QString TrMain(const char* text)
{
    return QString::fromStdString(TranslateText(text));
}

const char* const kPictureFilter =
    "All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
    "Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)";
const char* const kDocumentFilter = "Ofertis (*.ofr)";

// Placeholder values go into RTF source: its own characters must stay text.
std::string RtfEscaped(const std::string& value)
{
    std::string out;
    for (const char c : value) {
        // A backslash or brace would otherwise open a control word or group in RTF: the value a{b
        // goes out as a\{b.
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

// The order matters: the layout must exist before BuildMenus hangs the menu bar on it, and the
// menus and labels before TranslateForm. No document is needed yet; the grids come with Pripremi.
TfrmMain::TfrmMain(TOfertisCall& call, QWidget* parent) : QDialog(parent), fCall(call)
{
    setObjectName("frmMain");
    setWindowTitle("Ofertis v0.1");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kWindowColour);
    setPalette(colours);
    // Designed at 1100 x 760; a smaller screen's work area bounds it.
    const QSize designed(1100, 760);
    resize(designed);
    // primaryScreen() gives null when no screen is connected; the designed size then stays.
    if (const QScreen* screen = QApplication::primaryScreen())
        FitInArea(this, designed, screen->availableGeometry());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    BuildMenus();

    auto* top = new QWidget(this);
    top->setObjectName("TopPanel");
    top->setFixedHeight(170);
    column->addWidget(top);

    fScroll = new QScrollArea(this);
    fScroll->setObjectName("ScrollBox1");
    fScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fScroll->setWidgetResizable(true);
    fContainer = new QWidget(fScroll);
    fStack = new QVBoxLayout(fContainer);
    fStack->setContentsMargins(0, 0, 0, 0);
    fStack->setSpacing(0);
    // This stretch stays the last item of the stack and pushes the panels to the top. New panels
    // are therefore inserted at count() - 1, in front of it.
    fStack->addStretch();
    fScroll->setWidget(fContainer);
    column->addWidget(fScroll, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("BottomPanel");
    bottom->setFixedHeight(92);
    auto* pictures = new QHBoxLayout(bottom);
    pictures->setContentsMargins(6, 3, 6, 3);
    auto* label = new QLabel("Slike projekta", bottom);
    label->setObjectName("LabelSlike");
    pictures->addWidget(label);
    for (int i = 0; i < 3; ++i) {
        fSlike[i] = new QLabel(bottom);
        fSlike[i]->setObjectName(QString("Slika%1").arg(i));
        fSlike[i]->setFixedSize(85, 85);
        fSlike[i]->setFrameShape(QFrame::Box);
        fSlike[i]->setAlignment(Qt::AlignCenter);
        fSlike[i]->installEventFilter(this);
        pictures->addWidget(fSlike[i]);
    }
    pictures->addStretch();
    column->addWidget(bottom);

    // The add commands choose an item through this callable and take a null result as nothing
    // chosen.
    Odaberi = [this](Tgrupa* group, const char* caption) { return PickItem(this, group, caption); };
    TranslateForm(this, "OFRM");
    fTitleEditor = ShowLittleEditor(top, [this](QTextEdit& editor) {
        // The editor exists before Pripremi has supplied a document, so a change in that time has
        // nowhere to go and is dropped.
        if (fCall.KalkPodaci)
            fCall.KalkPodaci->Naslov = RichEditToText(editor);
    });
}

TfrmMain::~TfrmMain()
{
    // Group panels are deleted here, but the fixed panel is a child widget that Qt deletes after
    // this body. The document's links to grids are dropped in between, while the document can
    // still be reached.
    UkloniPanele();
    // The document may outlive its grids.
    if (fCall.KalkPodaci)
        ForgetOfferGrids(*fCall.KalkPodaci);
}

void TfrmMain::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName("MainMenu1");
    layout()->setMenuBar(bar);
    // Makes one menu entry. The object name identifies it, the short-cut is optional, and the
    // action is returned so that entries which get enabled and disabled later can be kept.
    auto action = [this](QMenu* menu, const char* name, const char* text, QKeySequence key,
                         std::function<void()> command) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        // Going through Naredba keeps an exception from leaving the slot, which Qt's event loop
        // does not support.
        if (command)
            connect(a, &QAction::triggered, this, [this, command] { Naredba(command); });
        return a;
    };
    QMenu* dokument = bar->addMenu("Dokument");
    dokument->setObjectName("mnuDokument");
    action(dokument, "mnuNovi", "Novi", QKeySequence("Ctrl+N"), nullptr);
    action(dokument, "mnuOtvori", "Otvori", QKeySequence("Ctrl+O"), [this] { Otvori(); });
    // The file name is tested when the entry is chosen, not while the menu is built, so the first
    // save asks for a name and later ones do not.
    action(dokument, "mnuSpremi", "Spremi", QKeySequence("Ctrl+S"), [this] { Spremi(fFileName.isEmpty()); });
    action(dokument, "mnuSpremiKao", "Spremi kao...", {}, [this] { Spremi(true); });
    action(dokument, "mnuIspisi", "Ispiši", QKeySequence("Ctrl+P"), [this] { Ispisi(); });
    action(dokument, "mnuPregled", "Pregled ispisa", {}, [this] { TfrmIspis(IspisPodaci()).IspisiKalk(this); });
    action(dokument, "mnuIzlaz", "Izlaz", {}, [this] { close(); });

    fUredivanje = bar->addMenu("Uređivanje");
    fUredivanje->setObjectName("mnuUredivanje");
    fIzbaciGrupu = action(fUredivanje, "mnuIzbaciGrupu", "Izbaci grupu", QKeySequence("Ctrl+Del"), [this] { IzbaciGrupu(); });
    action(fUredivanje, "mnuDodajGrupu", "Dodaj novu grupu", QKeySequence("Ctrl+Ins"), [this] { DodajGrupu(); });
    fDodajKorekciju = action(fUredivanje, "mnuDodajKorekciju", "Dodaj korekcijski parametar", QKeySequence("Ins"),
                             [this] { DodajKorekciju(); });
    action(fUredivanje, "mnuDodajTrosak", "Dodaj trošak", {}, [this] { DodajTrosak(); });
    action(fUredivanje, "mnuDodajRed", "Dodaj red", {}, [this] { DodajRed(); });
    fIzbrisiRed = action(fUredivanje, "mnuIzbrisiRed", "Izbriši red", QKeySequence("Del"), [this] { IzbrisiRed(); });
    connect(fUredivanje, &QMenu::aboutToShow, this, [this] { UredivanjeOtvoren(); });

    fPodesavanje = bar->addMenu("Podešavanje");
    fPodesavanje->setObjectName("mnuPodesavanje");
    action(fPodesavanje, "mnuOpcijeDokumenta", "Dokument", {}, [this] { OpcijeDokumenta(TfrmOpcije::StranicaNaslovna); });
    action(fPodesavanje, "mnuTroskovi", "Troškovi", {}, [this] { Troskovi(TfrmTroskovi::StranicaTroskovi); });
    action(fPodesavanje, "mnuKorekcije", "Korekcijski parametri", {}, [this] { Troskovi(TfrmTroskovi::StranicaKorekcije); });
    QAction* separator = fPodesavanje->addSeparator();
    // Three entries and the separator make four actions, so the separator shows only once a
    // further action has been added to this menu.
    connect(fPodesavanje, &QMenu::aboutToShow, this,
            [this, separator] { separator->setVisible(fPodesavanje->actions().size() > 4); });

    fValute = bar->addMenu("Valute");
    fValute->setObjectName("mnuValute");
}

// Runs a command and shows the text of any std::exception it throws. The menu state is refreshed
// in both cases, since even a failed command may have changed the active grid or its rows.
void TfrmMain::Naredba(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowMessage(e.what());
    }
    UredivanjeOtvoren();
}

// Gets the window ready without showing it; false means that a message was shown and the window
// should not open. ZapamtiSpremljeno comes last, so that the title filled in by NapraviTablice
// does not count as a change by the user.
bool TfrmMain::Pripremi(const TKalkDataClass* kalk, int templateIndex, const std::string& putPodataka)
{
    try {
        fFileName.clear();
        fCall.Pokreni(kalk, templateIndex, putPodataka);
        NapuniValute();
        NapraviTablice(false);
        ZapamtiSpremljeno();
        return true;
    } catch (const std::exception& e) {
        ShowMessage(std::string("Exit Ofertis") + "\n" + e.what());
        return false;
    }
}

// Prepares the window and runs it modally until it is closed. When the given file cannot be
// opened, OtvoriDokument has shown the reason and the window still opens with the freshly prepared
// document.
void TfrmMain::Pokreni(const TKalkDataClass* kalk, int templateIndex, const std::string& putPodataka,
                       const QString& dokument)
{
    if (!Pripremi(kalk, templateIndex, putPodataka))
        return;
    if (!dokument.isEmpty())
        OtvoriDokument(dokument);
    setWindowState(windowState() | Qt::WindowMaximized);
    // front() on an empty vector is undefined, and a document may come without groups.
    if (!fPanels.empty())
        fPanels.front().costs->setFocus();
    exec();
}

// --- building ---

QLabel* TfrmMain::NewHeading(QWidget* panel, const QString& text, int number, const QString& name)
{
    auto* heading = new QLabel(text, panel);
    heading->setObjectName(name);
    // IspisPodaci reads this property back as the heading's number for the printout; it is either
    // a group index or kFixedHeading.
    heading->setProperty("headingNumber", number);
    heading->setFixedHeight(14);
    heading->setStyleSheet("font-weight: bold; border-top: 1px solid white;");
    // A plain label has no click signals; the filter gives it the double click and the context
    // menu.
    heading->installEventFilter(this);
    return heading;
}

TNoviStringGrid* TfrmMain::NewGrid(QWidget* panel, int role, bool hasHeader, const QString& name)
{
    auto* grid = new TNoviStringGrid(role, hasHeader, panel);
    grid->setObjectName(name);
    // Mouse events of a scrolling view arrive at its viewport, not at the view, and eventFilter
    // compares with viewport() for the same reason.
    grid->viewport()->installEventFilter(this);
    grid->UseOfferEditing();
    grid->OnExit = [grid] { grid->clearSelection(); };
    return grid;
}

// Ties the grid's rows to the objects they show: row 0 to the group, rows 1 to Count() to its
// lines, and the final row to last if there is room. With two lines, four rows and last given, row
// 0 is the group, rows 1 and 2 the lines and row 3 last. The cell values are filled in afterwards
// by FillGrid.
void TfrmMain::PostaviRedove(TNoviStringGrid& grid, Tgrupa& group, int rows, const TKalkRowObject* last)
{
    grid.clearContents();
    grid.SetRowCount(rows);
    // All rows are emptied first, so that a row not set again below keeps no pointer to an object
    // it showed earlier.
    for (int row = 0; row < rows; ++row)
        grid.SetRowObject(row, nullptr);
    grid.SetRowObject(0, &group);
    for (int i = 0; i < group.Count() && i + 1 < rows; ++i) {
        TTrosak* line = group.GetTrosak(i);
        line->SetGrid(&grid);
        grid.SetRowObject(i + 1, line);
    }
    // With rows equal to Count() + 1 the lines fill the grid to its end, and last must not
    // overwrite the final line.
    if (last && rows - 1 > group.Count())
        grid.SetRowObject(rows - 1, last);
    if (grid.HasHeader()) {
        const std::string* headings[] = {&S_Rb, &S_OPis, &S_JMJ, &S_Kolicina, &S_Cijena, &S_Ukupno};
        for (int column = 0; column < 6; ++column)
            grid.SetCell(column, 0, *headings[column]);
    }
}

// Builds the panel of one group and enters it in fPanels, fNaslovi and fTablice; eventFilter finds
// its grids and headings through these lists, so a control left out would not react to the mouse.
void TfrmMain::NapraviGrupu(int index, const std::string& name, int role, Tgrupa* group)
{
    auto* panel = new QWidget(fContainer);
    panel->setObjectName(QString("PanelGrupe%1").arg(fPanels.size()));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const int n = static_cast<int>(fPanels.size());
    QLabel* heading = NewHeading(panel, QString::fromStdString(name), index, QString("Naslov%1").arg(n));
    TNoviStringGrid* costs = NewGrid(panel, role, true, QString("TablicaTroskova%1").arg(n));
    TNoviStringGrid* corrections = NewGrid(panel, RoleCorrections, false, QString("TablicaKorekcija%1").arg(n));
    column->addWidget(heading);
    column->addWidget(costs);
    column->addWidget(corrections);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    PostaviRedove(*costs, *group, group->Count() + 1, nullptr);
    Tgrupa* sub = group->Grupa();
    if (sub) {
        // Two rows more than there are lines: the first stands for the correction group, the last
        // for the outer group, which closes the grid.
        PostaviRedove(*corrections, *sub, sub->Count() + 2, group);
        sub->SetGrid(corrections);
    }
    // The group's own row is the last one of the correction grid, not a row of the cost grid,
    // hence this grid.
    group->SetGrid(corrections);
    // Group panels go above the fixed panel once that exists, otherwise in front of the stretch.
    // In a new window the stack holds just the stretch, so the first panel lands at 0 and the
    // second at 1.
    fStack->insertWidget(fFixedPanel ? fStack->indexOf(fFixedPanel) : fStack->count() - 1, panel);
    fPanels.push_back({panel, heading, costs, corrections});
    fNaslovi.push_back(heading);
    fTablice.push_back(costs);
    fTablice.push_back(corrections);
}

// Shows the extra costs and the totals. The panel is made once and survives a change of document,
// while texts, rows and list entries are set on each call, because UkloniPanele empties the lists.
// The document must have its extra group, and that group its totals group.
void TfrmMain::NapraviOstaleTroskove()
{
    TKalkDataClass& document = *fCall.KalkPodaci;
    Tgrupa& extra = *document.ExGrupa();
    if (!fFixedPanel) {
        fFixedPanel = new QWidget(fContainer);
        fFixedPanel->setObjectName("PanelOstali");
        auto* column = new QVBoxLayout(fFixedPanel);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        fFixedHeadings[0] = NewHeading(fFixedPanel, QString::fromStdString(extra.OpisGrupe()), kFixedHeading, "NaslovOstali");
        fExtraGrid = NewGrid(fFixedPanel, RoleAddedCosts, true, "TablicaOstalih");
        fFixedHeadings[1] = NewHeading(fFixedPanel, "    UKUPNO:", kFixedHeading, "NaslovUkupno");
        fTotalGrid = NewGrid(fFixedPanel, RoleTotals, false, "TablicaUkupno");
        column->addWidget(fFixedHeadings[0]);
        column->addWidget(fExtraGrid);
        column->addSpacing(20);
        column->addWidget(fFixedHeadings[1]);
        column->addWidget(fTotalGrid);
        column->addSpacing(20);
        fFixedPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        fStack->insertWidget(fStack->count() - 1, fFixedPanel);
    }
    fFixedHeadings[0]->setText(QString::fromStdString(extra.OpisGrupe()));
    // Two rows beyond the lines and no closing object: the last row stays empty until the first
    // insertion takes it up.
    PostaviRedove(*fExtraGrid, extra, extra.Count() + 2, nullptr);
    Tgrupa* totals = extra.Grupa();
    // The closing row of the totals grid belongs to the document itself.
    PostaviRedove(*fTotalGrid, *totals, totals->Count() + 2, &document);
    totals->SetGrid(fTotalGrid);
    document.SetGrid(fTotalGrid);
    fTablice.push_back(fExtraGrid);
    fTablice.push_back(fTotalGrid);
    fNaslovi.push_back(fFixedHeadings[0]);
    fNaslovi.push_back(fFixedHeadings[1]);
}

// Builds all panels for the current document. It adds to the lists, so OtvoriDokument clears the
// old panels first. A loaded document brings its own title; otherwise the title is made from the
// template and the project data.
void TfrmMain::NapraviTablice(bool loaded)
{
    TKalkDataClass& document = *fCall.KalkPodaci;
    for (int i = 0; i < document.Count(); ++i)
        NapraviGrupu(i, document.getGrupa(i)->OpisGrupe(), RoleHostCosts, document.getGrupa(i));
    NapraviOstaleTroskove();
    // Filled only now, when all groups know their grids, because a sum may land in a grid built
    // later than its lines.
    document.FillGrid(nullptr);
    if (loaded) {
        // A copy is needed: loading the editor can fire its change callback, which writes to
        // Naslov while the text is still being read from there.
        const std::string title = document.Naslov;
        TextToRichEdit(*fTitleEditor->activerich(), title);
    } else {
        const TProjectOpisRec& opis = document.OpisProjekta;
        postavinaslov(opis.NazivN, opis.AdresaN, opis.Adresa1N, opis.Adresa2N, opis.PuniNazivP);
    }
    fExtraGrid->clearSelection();
    fTotalGrid->clearSelection();
    UcitajSlike();
    UredivanjeOtvoren();
}

// Deleting a panel deletes its heading and grids as child widgets, so the lists and the active
// grid are cleared with it to leave no dangling pointers. The fixed panel stays and is entered
// again by NapraviOstaleTroskove.
void TfrmMain::UkloniPanele()
{
    for (GroupPanel& panel : fPanels)
        delete panel.panel;
    fPanels.clear();
    fNaslovi.clear();
    fTablice.clear();
    fAktivna = nullptr;
}

// Makes the title of a new document. A template title of four or more paragraphs is taken as a
// layout with placeholders to fill; a shorter one gets the five values inserted above its text.
void TfrmMain::postavinaslov(const std::string& naziv, const std::string& adresa, const std::string& adresa1,
                             const std::string& adresa2, const std::string& puninaziv)
{
    if (!fTitleEditor)
        return;
    QTextEdit& editor = *fTitleEditor->activerich();
    TextToRichEdit(editor, fCall.Predlosci.Predlozak()->v_richedit[3]);
    QTextDocument& text = *editor.document();
    // An empty text document still reports one block, so emptiness is tested separately; it also
    // decides whether the first value needs a block of its own.
    const bool empty = text.isEmpty();
    const int lines = empty ? 0 : text.blockCount();
    if (lines < 4) {
        QTextCursor cursor(&text);
        bool first = empty;
        for (const std::string* value : {&puninaziv, &naziv, &adresa, &adresa1, &adresa2}) {
            // Each value goes in at the very top, above the one before it. From an empty editor,
            // puninaziv comes first and ends at the bottom, while adresa2 comes last and ends as
            // the top line.
            cursor.movePosition(QTextCursor::Start);
            if (!first) {
                cursor.insertBlock();
                cursor.movePosition(QTextCursor::Start);
            }
            cursor.insertText(QString::fromStdString(*value));
            first = false;
        }
    } else {
        // The replacement works on the RTF source, not on the plain text, so the template's
        // formatting around a placeholder is kept.
        std::string source = RichEditToText(editor);
        const std::string date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
        // The closing percent sign keeps %ADRESA% from matching inside %ADRESA1% or %ADRESA2%.
        const std::pair<const char*, const std::string*> placeholders[] = {
            {"%NAZIV%", &naziv}, {"%ADRESA2%", &adresa2}, {"%ADRESA1%", &adresa1},
            {"%ADRESA%", &adresa}, {"%NASLOV%", &puninaziv}, {"%DATE%", &date}};
        for (const auto& [placeholder, value] : placeholders)
            source = ZamijeniOznaku(source, placeholder, RtfEscaped(*value));
        TextToRichEdit(editor, source);
    }
    // Stored explicitly, so that the document holds the title as the editor writes it.
    fCall.KalkPodaci->Naslov = RichEditToText(editor);
}

void TfrmMain::UcitajSlike()
{
    for (int i = 0; i < 3; ++i) {
        const QString file = QString::fromStdString(fCall.KalkPodaci->PicArray[i]);
        // A missing or unreadable file gives a null pixmap and an empty box; the path in PicArray
        // is left as it is.
        const QPixmap picture = QFileInfo(file).isFile() ? QPixmap(file) : QPixmap();
        if (picture.isNull())
            fSlike[i]->clear();
        else
            fSlike[i]->setPixmap(picture.scaled(fSlike[i]->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

// Fills the menu anew from the currency list. An entry's position equals its index in the list,
// and OdaberiValutu relies on that, so nothing else may be put into this menu. The template's
// standard currency is found by pointer, not by name.
void TfrmMain::NapuniValute()
{
    fValute->clear();
    const Tvaluta* standard = fCall.Predlosci.Predlozak()->v_standardna_valuta;
    for (int i = 0; i < fCall.ListaValuta.Count(); ++i) {
        const Tvaluta* valuta = fCall.ListaValuta.GetValuta(i);
        QAction* item = fValute->addAction(QString::fromStdString(valuta->naziv()));
        item->setObjectName(QString("mnuValuta%1").arg(i));
        item->setCheckable(true);
        item->setChecked(valuta == standard);
        if (valuta == standard) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        connect(item, &QAction::triggered, this, [this, i] { OdaberiValutu(i); });
    }
}

void TfrmMain::OdaberiValutu(int index)
{
    Tvaluta* valuta = fCall.ListaValuta.GetValuta(index);
    if (!valuta)
        return;
    // The entries are not in an exclusive group, and Qt has already flipped the clicked one.
    // Clearing all and then checking the chosen one also keeps the tick when the current currency
    // is clicked again.
    for (QAction* item : fValute->actions())
        item->setChecked(false);
    fCall.Predlosci.Predlozak()->v_standardna_valuta = valuta;
    PostaviValutu(valuta);
    if (QAction* item = fValute->actions().value(index))
        item->setChecked(true);
}

void TfrmMain::PostaviValutu(Tvaluta* valuta)
{
    PostaviValutuDokumenta(*fCall.KalkPodaci, valuta);
    PrikaziValutu();
}

void TfrmMain::PrikaziValutu()
{
    // The total names its currency, on the screen and on paper.
    const Tvaluta* valuta = fCall.KalkPodaci->Valuta();
    fFixedHeadings[1]->setText(valuta ? QString("    UKUPNO: %1").arg(QString::fromStdString(valuta->oznaka()))
                                      : QString("    UKUPNO:"));
}

// --- grid mouse and menus ---

void TfrmMain::PritisakNaTablicu(TNoviStringGrid* grid, int row, int column)
{
    // Remembers the target of later commands. A press below the last row gives row -1: no cell is
    // pressed, but the grid becomes active and UbaciTrosak will append.
    fAktivna = grid;
    fRow = row;
    fCol = column;
    if (row >= 0)
        grid->Press(row, column);
    // The short-cuts of "Uređivanje" follow the same rules as the opened menu.
    UredivanjeOtvoren();
}

// Handles the mouse for the grids, pictures and headings. A release is only looked at and passed
// on, while a press or double click on one of these controls is consumed, so the control's own
// handling does not run.
bool TfrmMain::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease) {
        // Column sizes set in a cost grid carry over to the correction grid below it.
        for (GroupPanel& panel : fPanels) {
            if (object != panel.costs->viewport())
                continue;
            int column = panel.costs->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x());
            // columnAt gives -1 to the right of the last column, which is taken as that column.
            if (column < 0)
                column = 6;
            // A dragged border can end on either side of the pointer, so the neighbours are copied
            // too: a release over column 3 copies the widths of columns 2, 3 and 4. At the right
            // edge the range stops at the last column.
            if (column > 0)
                for (int c = column - 1; c <= std::min(column + 1, TNoviStringGrid::kColumns - 1); ++c)
                    panel.corrections->setColumnWidth(c, panel.costs->columnWidth(c));
        }
        return QDialog::eventFilter(object, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QDialog::eventFilter(object, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    for (TNoviStringGrid* grid : fTablice) {
        if (object != grid->viewport())
            continue;
        const int row = grid->rowAt(at.y()), column = grid->columnAt(at.x());
        if (type == QEvent::MouseButtonDblClick) {
            // Qt sends an ordinary press before the double click, so the active grid and row are
            // already set when the command runs.
            if (column == 1 && grid->RowLine(row))
                Naredba([this, grid] { grid->Role() == RoleAddedCosts ? DodajTrosak() : DodajKorekciju(); });
            return true;
        }
        PritisakNaTablicu(grid, row, column);
        if (mouse->button() == Qt::RightButton && column == 0)
            GridContextMenu(grid, row, mouse->globalPosition().toPoint());
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (object != fSlike[i] || type != QEvent::MouseButtonPress)
            continue;
        const QString current = QString::fromStdString(fCall.KalkPodaci->PicArray[i]);
        // The dialog starts at the present picture or, without one, in the data folder. Cancelling
        // returns an empty name and leaves the picture unchanged.
        const QString file = QFileDialog::getOpenFileName(this, QString(), current.isEmpty() ? fCall.PutPodataka().c_str() : current,
                                                          kPictureFilter);
        if (!file.isEmpty()) {
            fCall.KalkPodaci->PicArray[i] = file.toStdString();
            UcitajSlike();
        }
        return true;
    }
    if (auto* heading = qobject_cast<QLabel*>(object);
        heading && std::find(fNaslovi.begin(), fNaslovi.end(), heading) != fNaslovi.end()) {
        if (type == QEvent::MouseButtonDblClick) {
            Naredba([this] { OpcijeDokumenta(TfrmOpcije::StranicaTablica); });
        } else if (mouse->button() == Qt::RightButton) {
            HeadingContextMenu(heading, mouse->globalPosition().toPoint());
        }
        // The context menu may have removed the group and with it this very label; returning true
        // keeps Qt from passing the event on to a deleted object.
        return true;
    }
    return QDialog::eventFilter(object, event);
}

void TfrmMain::GridContextMenu(TNoviStringGrid* grid, int row, const QPoint& at)
{
    const int last = grid->rowCount() - 1;
    const int role = grid->Role();
    // A host cost grid needs a real line under the pointer, a correction or totals grid refuses
    // its closing row, and an added cost grid opens the menu anywhere in column 0.
    const bool opens = (role == RoleHostCosts && grid->RowLine(row)) ||
                       ((role == RoleCorrections || role == RoleTotals) && row != last) || role == RoleAddedCosts;
    if (!opens)
        return;
    QMenu menu(this);
    menu.setObjectName("PopupTablica");
    QAction* trosak = menu.addAction(TrMain("Dodaj trošak"));
    QAction* korekcija = menu.addAction(TrMain("Dodaj korekcijski parametar"));
    QAction* red = menu.addAction(TrMain("Dodaj red"));
    QAction* obrisi = menu.addAction(TrMain("Obriši red"));
    trosak->setObjectName("popDodajTrosak");
    korekcija->setObjectName("popDodajKorekciju");
    red->setObjectName("popDodajRed");
    obrisi->setObjectName("popObrisiRed");
    trosak->setVisible(role == RoleAddedCosts);
    korekcija->setVisible(role != RoleAddedCosts);
    // Dismissing the menu gives null, which matches none of the actions below.
    QAction* chosen = menu.exec(at);
    if (chosen == trosak)
        Naredba([this] { DodajTrosak(); });
    else if (chosen == korekcija)
        Naredba([this] { DodajKorekciju(); });
    else if (chosen == red)
        Naredba([this] { DodajRed(); });
    else if (chosen == obrisi)
        Naredba([this] { IzbrisiRed(); });
}

// Finds the group panel a heading or grid belongs to. Null means the control is in the fixed
// panel. The pointer leads into the fPanels vector and is invalid once a panel is added or erased.
TfrmMain::GroupPanel* TfrmMain::PanelOf(const QWidget* control)
{
    for (GroupPanel& panel : fPanels)
        if (panel.heading == control || panel.costs == control || panel.corrections == control)
            return &panel;
    return nullptr;
}

void TfrmMain::HeadingContextMenu(QLabel* heading, const QPoint& at)
{
    GroupPanel* panel = PanelOf(heading);
    // The heading stands for its grid, so that commands chosen here, such as IzbaciGrupu, find
    // their group through the active grid.
    fAktivna = panel ? panel->costs : heading == fFixedHeadings[0] ? fExtraGrid : fTotalGrid;
    // The short-cuts follow the grid made active here, not the one pressed before.
    UredivanjeOtvoren();
    QMenu menu(this);
    menu.setObjectName("PopupNaslov");
    QAction* rename = menu.addAction(TrMain("Promijeni naziv grupe"));
    QAction* hide = menu.addAction(panel && panel->costs->isHidden() ? TrMain("Prikaži pojedinačne troškove")
                                                                     : TrMain("Sakrij pojedinačne troškove"));
    QAction* separator = menu.addSeparator();
    QAction* remove = menu.addAction(TrMain("Izbaci grupu"));
    rename->setObjectName("popPromijeniNaziv");
    hide->setObjectName("popSakrij");
    remove->setObjectName("popIzbaciGrupu");
    // The fixed headings can only be renamed; hiding and removing need a group panel.
    for (QAction* a : {hide, separator, remove})
        a->setVisible(panel != nullptr);
    QAction* chosen = menu.exec(at);
    if (chosen == rename) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, TrMain("Promjena imena grupe"), TrMain("Unesite novo ime grupe") + ":",
                                                   QLineEdit::Normal, heading->text(), &ok);
        if (!ok)
            return;
        heading->setText(name);
        const TKalkRowObject* object = fAktivna->RowObject(0);
        if (fAktivna == fTotalGrid)
            object = fCall.KalkPodaci->ExGrupa();
        // Grids keep const pointers to their row objects, hence the cast. The stored name is cut
        // to 255 characters, while the label shows it in full.
        if (auto* group = const_cast<Tgrupa*>(dynamic_cast<const Tgrupa*>(object)))
            group->SetOpisGrupe(name.left(255).toStdString());
    } else if (chosen == hide) {
        SakrijTroskove(heading);
    } else if (chosen == remove) {
        Naredba([this] { IzbaciGrupu(); });
    }
}

void TfrmMain::SakrijTroskove(QLabel* heading)
{
    // isHidden() tells whether the grid itself was hidden, even when the window is not on screen.
    // The correction grid stays visible, and with it the group's closing row.
    if (GroupPanel* panel = PanelOf(heading))
        panel->costs->setVisible(panel->costs->isHidden());
}

// Enables the editing entries to suit the active grid. A disabled action does not answer its
// short-cut either, so this has to run after each press and command, not just when the menu opens.
void TfrmMain::UredivanjeOtvoren()
{
    const bool rowMode = fAktivna && fAktivna->RowMode();
    fIzbrisiRed->setEnabled(rowMode);
    fDodajKorekciju->setEnabled(rowMode);
    fIzbaciGrupu->setEnabled(fAktivna && (fAktivna->Role() == RoleHostCosts || fAktivna->Role() == RoleCorrections));
}

// --- lines and groups ---

void TfrmMain::OsvjeziGrupu(Tgrupa& group)
{
    // A change in a correction group also alters the outer group shown in that grid's closing row,
    // so the outer group is refilled instead.
    Tgrupa* shown = group.GroupParent() ? group.GroupParent() : &group;
    shown->FillGrid(nullptr);
    if (!shown->KalkParent())
        fCall.KalkPodaci->FillGrid(nullptr);
}

// Inserts a line into the group of the active grid. The group takes ownership; without an active
// grid or a group in row 0 the line is simply discarded.
void TfrmMain::UbaciTrosak(std::unique_ptr<TTrosak> line)
{
    if (!fAktivna)
        return;
    auto* group = const_cast<Tgrupa*>(dynamic_cast<const Tgrupa*>(fAktivna->RowObject(0)));
    if (!group)
        return;
    // Row r shows line r - 1, so inserting at index r puts the new line just below the pressed
    // one. With three lines, row 2 gives index 2 and the line appears in row 3; row 0 makes it the
    // first, and row -1 or the closing row 4 appends it.
    const int index = fRow < 0 || fRow > group->Count() ? group->Count() : fRow;
    TTrosak* added = group->Insert(index, std::move(line));
    added->SetGrid(fAktivna);
    const bool correction = group->GroupParent() != nullptr;
    // PostaviRedove clears all row objects, so the closing one has to be named again: the document
    // in the totals grid, the outer group in a correction grid, none in a cost grid.
    const TKalkRowObject* last = nullptr;
    if (fAktivna == fTotalGrid)
        last = fCall.KalkPodaci.get();
    else if (correction)
        last = group->GroupParent();
    PostaviRedove(*fAktivna, *group, group->Count() + (correction ? 2 : 1), last);
    OsvjeziGrupu(*group);
}

void TfrmMain::DodajRed()
{
    if (!fAktivna)
        return;
    auto line = std::make_unique<TTrosak>(nullptr);
    UbaciTrosak(std::move(line));
}

void TfrmMain::DodajKorekciju()
{
    if (!fAktivna || fAktivna->Role() == RoleAddedCosts)
        return;
    if (const TTrosak* item = Odaberi(&fCall.Korekcije, "Popis korekcijskih elemenata")) {
        // The chosen item belongs to the list in fCall, so the document gets a line of its own and
        // later edits there leave the list alone.
        auto line = std::make_unique<TTrosak>(nullptr);
        line->Kopiraj(item);
        UbaciTrosak(std::move(line));
    }
}

void TfrmMain::DodajTrosak()
{
    if (!fAktivna || fAktivna->Role() != RoleAddedCosts)
        return;
    if (const TTrosak* item = Odaberi(&fCall.Troskovi, "Popis troškova")) {
        auto line = std::make_unique<TTrosak>(nullptr);
        line->Kopiraj(item);
        UbaciTrosak(std::move(line));
    }
}

void TfrmMain::IzbrisiRed()
{
    if (!fAktivna)
        return;
    const int row = fAktivna->currentRow();
    TTrosak* line = fAktivna->RowLine(row);
    // Only a row holding a line can go. A cost grid of two rows, the heading and a single line,
    // keeps that line; a correction grid has a closing row as well, so with three rows its only
    // line may be deleted.
    if (!line || !(fAktivna->rowCount() > 2 || row > 1))
        return;
    // The group, the new row count and the closing object are all read before Remove, after which
    // the line may no longer be used.
    Tgrupa* group = line->Grupa();
    const int rows = fAktivna->rowCount() - 1;
    const TKalkRowObject* last = fAktivna->RowObject(fAktivna->rowCount() - 1);
    // In a cost grid the last row can be the very line being deleted, which must not be handed
    // back as the closing object.
    if (last == line)
        last = nullptr;
    group->Remove(line);
    PostaviRedove(*fAktivna, *group, rows, last);
    OsvjeziGrupu(*group);
}

void TfrmMain::DodajGrupu()
{
    TKalkDataClass& document = *fCall.KalkPodaci;
    Tgrupa& group = document.AddGrupa();
    group.SetOpisGrupe(TranslateText("Grupa"));
    group.SetValuta(document.Valuta());
    group.Grupa()->SetValuta(document.Valuta());
    // Name, currency and lines must be in place before NapraviGrupu, which reads the name and
    // counts the lines while building.
    group.AddNew();
    NapraviGrupu(0, group.OpisGrupe(), RoleAddedCosts, &group);
    OsvjeziGrupu(group);
}

// Removes the group of the active grid, whether its cost or its correction grid is active. The
// extra group and the controls of the fixed panel are left alone.
void TfrmMain::IzbaciGrupu()
{
    if (!fAktivna)
        return;
    auto* group = const_cast<Tgrupa*>(dynamic_cast<const Tgrupa*>(fAktivna->RowObject(0)));
    if (group && group->GroupParent())
        group = group->GroupParent();
    TKalkDataClass& document = *fCall.KalkPodaci;
    if (!group || group == document.ExGrupa())
        return;
    GroupPanel* panel = PanelOf(fAktivna);
    if (!panel)
        return;
    // The widgets and their list entries go before the group itself, so that no grid is left with
    // pointers to removed lines. The panel pointer leads into fPanels, hence the erase from that
    // vector comes last.
    std::erase(fNaslovi, panel->heading);
    std::erase(fTablice, panel->costs);
    std::erase(fTablice, panel->corrections);
    delete panel->panel;
    fPanels.erase(fPanels.begin() + (panel - fPanels.data()));
    document.RemoveGrupa(group);
    document.FillGrid(nullptr);
    // The active grid has just been deleted, and Naredba calls UredivanjeOtvoren next, which would
    // read it.
    fAktivna = nullptr;
}

// --- files, printing, other windows ---

bool TfrmMain::OtvoriDokument(const QString& fileName)
{
    std::string error;
    // The file is read completely before anything is torn down, so a failure leaves the current
    // document and its panels as they were.
    auto read = LoadOfrFile(fileName.toStdString(), &error);
    if (!read) {
        ShowMessage(error);
        return false;
    }
    // The grids point at lines of the old document, so the group panels go before it is replaced.
    UkloniPanele();
    fCall.KalkPodaci = std::move(read);
    NapraviTablice(true);
    PrikaziValutu();
    fFileName = fileName;
    setWindowTitle(fileName);
    // Taken after the title has passed through the editor, which may write the same text as
    // different RTF; otherwise a document just opened could look changed.
    ZapamtiSpremljeno();
    return true;
}

bool TfrmMain::SpremiDokument(const QString& fileName)
{
    std::string error;
    // File name, window title and saved state change only after a successful write, so a failed
    // save still counts as unsaved.
    if (!fCall.SpremiDokument(fileName.toStdString(), &error)) {
        ShowMessage(error);
        return false;
    }
    fFileName = fileName;
    setWindowTitle(fileName);
    ZapamtiSpremljeno();
    return true;
}

void TfrmMain::ZapamtiSpremljeno()
{
    // The saved state is the text a save would write. Promijenjen compares against it by content,
    // so an edit that is undone by hand no longer counts as a change.
    fSpremljeno = OfrSaveList(*fCall.KalkPodaci).Text();
}

bool TfrmMain::Promijenjen() const
{
    return fCall.KalkPodaci && OfrSaveList(*fCall.KalkPodaci).Text() != fSpremljeno;
}

void TfrmMain::reject()
{
    // Every way of closing comes here: the window's close button, Escape and "Izlaz".
    if (Promijenjen()) {
        switch (MojDlgShow(TranslateText("Želite li spremiti dokument") + " ?", "Ofertis")) {
        case mrCancel:
            return;
        case mrOK:
            // A cancelled file dialog or a failed write keeps the window open, so that the changes
            // are not lost. Any answer other than these two closes without saving.
            if (!Spremi(fFileName.isEmpty()))
                return;
            break;
        default:
            break;
        }
    }
    QDialog::reject();
}

void TfrmMain::Otvori()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(fCall.PutPodataka()),
                                                      kDocumentFilter);
    if (!file.isEmpty())
        OtvoriDokument(file);
}

// Returns true only when the document has really been written; reject() depends on that before it
// closes the window.
bool TfrmMain::Spremi(bool askName)
{
    QString file = fFileName;
    if (askName) {
        file = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(fCall.PutPodataka()), kDocumentFilter);
        if (file.isEmpty())
            return false;
        // A name without a suffix gets one: "ponuda" becomes "ponuda.ofr", while "ponuda.v2" stays
        // as typed.
        if (QFileInfo(file).suffix().isEmpty())
            file += ".ofr";
    }
    return SpremiDokument(file);
}

// Takes a copy of what the window shows, so the printout does not touch the widgets. Only the
// template is passed as a pointer and must outlive the printing.
TIspisPodaci TfrmMain::IspisPodaci() const
{
    TIspisPodaci podaci;
    const auto heading = [&podaci](const QLabel* label) {
        podaci.naslovi.push_back({label->text(), label->property("headingNumber").toInt()});
    };
    const auto grid = [&podaci](const TNoviStringGrid* table) {
        std::vector<TIspisPodaci::Red> rows(table->rowCount());
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < TNoviStringGrid::kColumns; ++column)
                rows[row][column] = QString::fromStdString(table->Cell(column, row));
        podaci.tablice.push_back(std::move(rows));
    };
    // In the window's order, the group panels top to bottom and then the fixed panel, so
    // that a group added later still prints above the total.
    for (const GroupPanel& panel : fPanels) {
        // One heading and two grids for each group, in this fixed order; the fixed panel adds two
        // headings with one grid each. Two groups thus give four headings and six grids. A cost
        // grid hidden by SakrijTroskove is included as well.
        heading(panel.heading);
        grid(panel.costs);
        grid(panel.corrections);
    }
    if (fFixedPanel) {
        heading(fFixedHeadings[0]);
        grid(fExtraGrid);
        heading(fFixedHeadings[1]);
        grid(fTotalGrid);
    }
    // The pictures come from the labels, already scaled to their size, and an empty label gives a
    // null image.
    for (int i = 0; i < 3; ++i)
        podaci.slike[i] = fSlike[i]->pixmap().toImage();
    if (fTitleEditor)
        podaci.naslov = RichEditToText(*fTitleEditor->activerich());
    podaci.predlozak = const_cast<TPredlozak&>(fCall.Predlosci).Predlozak();
    return podaci;
}

void TfrmMain::Ispisi()
{
    QPrinter printer(QPrinter::HighResolution);
    // Without an installed printer the offer goes to a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty())
        printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer, this);
    // A cancelled dialog prints nothing. When the printer cannot be written, the exception from
    // TfrmIspis reaches the user through Naredba.
    if (dialog.exec() == QDialog::Accepted)
        TfrmIspis(IspisPodaci()).Ispisi(printer);
}

void TfrmMain::OpcijeDokumenta(int page)
{
    {
        TfrmOpcije opcije(fCall, static_cast<TfrmOpcije::Stranica>(page), this);
        opcije.exec();
    }
    // The dialog works on the same fCall, so the currency menu is refilled and the template's
    // standard currency applied to the document however the dialog was closed.
    NapuniValute();
    PostaviValutu(fCall.Predlosci.Predlozak()->v_standardna_valuta);
}

void TfrmMain::Troskovi(int page)
{
    TfrmTroskovi troskovi(fCall, static_cast<TfrmTroskovi::Stranica>(page), this);
    troskovi.exec();
}

} // namespace kastro::ofertis
