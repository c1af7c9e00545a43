/*
 * Runs the main window of a page-layout editor: it builds the menus, tool bar, thumbnail list and
 * scrolled page view, and turns their commands into changes of the page list in FMyPages. FEditor
 * shows one page of that list as boxes. A mouse press on a box comes back through PageMouseDown
 * and fills the window's selection (FSelRect, FSeltext, FSelRich), on which many commands act.
 * Commands that change the pages follow one order: read what is needed from the selection, drop
 * the selection and the editor's boxes, change the data, then call EditPage and RefreshPrev.
 * Changes reported by the page list set DocumentChangedFlag, which decides whether New, Open and
 * closing ask about saving first.
 */
#include "plugins/plotnik/ui/ploteditform.h"

#include "foundation/folders.h"
#include "foundation/languagefiles.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/newprintobject.h"
#include "plugins/plotnik/ui/pageeditor.h"
#include "plugins/plotnik/ui/picdrawgrid.h"
#include "plugins/plotnik/ui/pkpform.h"
#include "plugins/plotnik/ui/plotpage.h"
#include "plugins/plotnik/ui/plotpaint.h"
#include "plugins/plotnik/ui/rectbox.h"
#include "plugins/plotnik/ui/sasteditform.h"
#include "foundation/ui/mojdlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kastro {

// One variable for the whole program, not one per window. DocumentChanged sets it, ChangesSaved
// clears it and AskSave reads it.
bool DocumentChangedFlag = false;
// When not empty, it overrides the language read from kastro.ini. The constructor reads it once,
// so it has to be set before the window is made.
std::string PlotHostLanguage;

// The program's three-button question: "&Da" 1, "&Ne" 7, "Vrati" 2.
std::function<int(const std::string&, const std::string&)> PlotAskSaveHandler =
    [](const std::string& question, const std::string& caption) { return MojDlgShow(question, caption); };

namespace {

const char* const kCaption = "Kastro Plotniker: ";

// The language name carries a trailing backslash, while the folder name is wanted without one:
// "Hrvatski\" gives "Hrvatski". A name made of slashes alone ends up empty.
std::string WithoutTrailingSlash(std::string name)
{
    while (!name.empty() && (name.back() == '\\' || name.back() == '/'))
        name.pop_back();
    return name;
}

// The page view or one of its boxes holds the focus.
bool PageHasFocus(const TplotPage* view)
{
    // isAncestorOf is false for the widget itself, so the view is compared separately. Without any
    // focused widget the answer is false.
    const QWidget* focus = QApplication::focusWidget();
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

} // namespace

// The order matters here: the translator and folders come before the language files, the menus and
// tool bar before the editor, whose callbacks use their items, and the first page before anything
// is shown. The change state is cleared last, because making the page reports a change.
TPlotEditForm::TPlotEditForm(QWidget* parent, QPrinter* printer) : QMainWindow(parent)
{
    setObjectName("PlotEditForm");
    // An accepted close deletes the window, so it must be created with new, and a pointer kept
    // elsewhere is dead afterwards. OnDestroyed tells the owner when that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    // A translator that already exists is kept and only set up anew, so its settings below also
    // hold for whoever else uses it.
    if (!Translator)
        Translator = std::make_unique<TTranslator>();
    // The windows' texts live in files of their own, apart from the host's.
    Translator->FormTextsBase = "Plot";
    Translator->CollectedTextsFile = "Plot.txt";
    InitTranslatorSkipLists();
    AddTranslatorIgnoreProp("NAME");
    AddTranslatorIgnoreProp("DEFAULTEXT");
    AddTranslatorIgnoreProp("FILTER");
    AddTranslatorIgnoreClass("TINTEGEREDIT");
    setWindowTitle(kCaption);
    if (PlotProgramFolder.empty())
        PlotProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
    // The language files are looked up under it.
    SystemFolder = PlotSystemFolder();
    // Writes Translator->Mode, so the translator must exist by now. The FLanguage it sets may be
    // replaced by the host's language just below.
    ReadLanguageSettings();
    if (!PlotHostLanguage.empty())
        FLanguage = PlotHostLanguage;
    SetLanguageFolderName(WithoutTrailingSlash(FLanguage));
    Translator->AWords.Reload(LanguageFile("Text.lng"));
    LoadDefaultDefinitions();

    resize(702, 708);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(pal);
    QFont arial("Arial");
    arial.setPixelSize(11);
    setFont(arial);

    MakeMenus();
    MakeToolBar();
    auto* splitter = new QSplitter(this);
    splitter->setObjectName("Splitter1");
    auto* panel2 = new QWidget(splitter);
    panel2->setObjectName("Panel2");
    panel2->setMinimumWidth(60);
    PicDrawGrid1 = new TPicDrawGrid(panel2);
    PicDrawGrid1->setObjectName("PicDrawGrid1");
    PicDrawGrid1->SetPicBorder(10);
    auto* panelLayout = new QVBoxLayout(panel2);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(PicDrawGrid1);
    ScrollBox1 = new QScrollArea(splitter);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    pageHost = new QWidget;
    pageHost->setObjectName("PageHost");
    ScrollBox1->setWidget(pageHost);
    // The scroll area must not size the host itself, since FitPageHost computes that size from the
    // page and the room available.
    ScrollBox1->setWidgetResizable(false);
    // Dragging the splitter resizes the viewport without resizing the window, so the viewport's
    // own events are watched to keep the page centred.
    ScrollBox1->viewport()->installEventFilter(this);
    splitter->addWidget(panel2);
    splitter->addWidget(ScrollBox1);
    splitter->setStretchFactor(1, 1);
    // The two widths add up to the 702 pixels of the window. The stretch factor above gives extra
    // width to the page side.
    splitter->setSizes({145, 557});
    setCentralWidget(splitter);
    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    changeCount = new QLabel(status);
    changeCount->setObjectName("ChangeCount");
    changeCount->setFixedWidth(50);
    status->addWidget(changeCount);
    setStatusBar(status);

    LoadToolImages();
    FEditor = std::make_unique<TpageEditor>(pageHost, printer);
    FEditor->OnBoxMouseDown = [this](TRectBox* box, QMouseEvent* event) { PageMouseDown(box, event); };
    FEditor->SetPagesviewer(PicDrawGrid1);
    // CurEditChanged uses the header and footer menu items and PageEdit, so this callback relies
    // on MakeMenus having run.
    FEditor->OnCurEditChange = [this](TpageData* page) { CurEditChanged(page); };
    // The box handed over is ignored: UrediObjekt edits whatever FSelRect holds.
    FEditor->OnSastEdit = [this](TRectBox&) { UrediObjekt(); };
    // The row is the page index. Focus then moves from the list to the page view, because Zapamti
    // and Postavi do nothing unless the view or one of its boxes has it.
    connect(PicDrawGrid1, &QTableWidget::cellPressed, this, [this](int row) {
        FEditor->EditPage(row);
        ClearSelection();
        FEditor->Deselect();
        FEditor->PageEdit()->setFocus();
    });
    NewReportProject();
    FEditor->RefreshPrev(0);
    FEditor->EditPage(0);
    FitPageHost();
    FSelRich = nullptr;
    // Comes after all menus, buttons and panels are made, so that their texts exist when the form
    // is walked through.
    TranslateForm(this, "Plot");
    // Making the first page is no change of the user's.
    Unchanged();
}

// The editor goes first because it holds a pointer to the page list. FreeReportProject then finds
// no editor and only frees the pages. OnDestroyed is called last, when the document no longer
// exists, so its handler must not ask this window for pages.
TPlotEditForm::~TPlotEditForm()
{
    FEditor.reset();
    FreeReportProject();
    SastTemplate.reset();
    HeaderTemplate.reset();
    FooterTemplate.reset();
    if (OnDestroyed)
        OnDestroyed();
}

// Without a setting the language is "Hrvatski", and a backslash is appended in either case, which
// WithoutTrailingSlash later takes off.
void TPlotEditForm::ReadLanguageSettings()
{
    QSettings ini(QString::fromStdString(PlotSystemFile("kastro.ini")), QSettings::IniFormat);
    const int system = ini.value("Main/System", 0).toInt();
    FLanguage = ini.value("Main/CurrentLang", "Hrvatski").toString().toStdString() + "\\";
    // Only the low byte is kept: 257 in the file gives mode 1, and 256 gives 0.
    Translator->Mode = static_cast<std::uint8_t>(system & 0xFF);
}

void TPlotEditForm::MakeMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // Makes one menu entry, names it and connects it to a command. The object name is set
    // separately from the visible text, so the entry can be found whatever language it is shown
    // in.
    const auto item = [this](QMenu* menu, const char* text, const char* name, auto slot,
                             QKeySequence keys = {}) {
        QAction* action = menu->addAction(text, this, slot);
        action->setObjectName(name);
        if (!keys.isEmpty())
            action->setShortcut(keys);
        return action;
    };
    QMenu* dokument = bar->addMenu("Dokument");
    dokument->setObjectName("Dokument");
    item(dokument, "Novi", "Novi", [this] { NoviDokument(); }, QKeySequence("Ctrl+N"));
    item(dokument, "Učitaj...", "Ucitaj", [this] { Otvori(); }, QKeySequence("Ctrl+O"));
    item(dokument, "Dodaj...", "DodajDatoteku", [this] { Dodaj(); }, QKeySequence("Ctrl+A"));
    SaveAction = item(dokument, "Spremi", "Spremi", [this] { Spremi(); }, QKeySequence("Ctrl+S"));
    item(dokument, "Spremi kao...", "SpremiKao", [this] { SpremiKao(); });
    item(dokument, "Spremi zaglavlje", "SpremiZaglavlje", [this] { SpremiDefiniciju(0); });
    item(dokument, "Spremi podnožje", "SpremiPodnozje", [this] { SpremiDefiniciju(1); });
    item(dokument, "Spremi sastavnicu", "SpremiSastavnicu", [this] { SpremiDefiniciju(2); });
    item(dokument, "Ispiši...", "Ispisi", [this] { Ispisi(); }, QKeySequence("Ctrl+P"));
    // The dialog works on the very printer the print object uses, so its measurements are worked
    // out again afterwards, whether or not the dialog was confirmed.
    item(dokument, "Postavi pisač...", "PostaviPisac", [this] {
        QPageSetupDialog dialog(&FEditor->PrintObject().Printer(), this);
        dialog.exec();
        FEditor->PrintObject().CalculateMeasurements();
    });
    item(dokument, "Postava stranice...", "PostavaStranice", [this] { PostavaStranice(); });
    item(dokument, "Izlaz", "Izlaz", [this] { close(); });

    QMenu* izgled = bar->addMenu("Izgled");
    izgled->setObjectName("Izgled");
    // Checkable items are toggled by Qt before their command runs, so ZaglavljePodnozje reads the
    // new state from isChecked, not the old one.
    ZaglavljeItem = item(izgled, "Zaglavlje", "Zaglavlje", [this] { ZaglavljePodnozje(0); });
    PodnozjeItem = item(izgled, "Podnožje", "Podnozje", [this] { ZaglavljePodnozje(1); });
    for (QAction* a : {ZaglavljeItem, PodnozjeItem})
        a->setCheckable(true), a->setChecked(true);
    item(izgled, "Obnovi prikaz", "ObnoviPrikaz", [this] { Obnovi(); }, QKeySequence("F5"));

    QMenu* uredivanje = bar->addMenu("Uređivanje");
    uredivanje->setObjectName("Uredivanje");
    // The number passed to Uredi is a position in its operations table: 0 to 3 add, delete, copy
    // and move a page, 4 and 5 copy and move the selected object.
    item(uredivanje, "Dodaj praznu stranicu...", "DodajPraznu", [this] { Uredi(0); });
    item(uredivanje, "Obriši stranicu...", "ObrisiStranicu", [this] { Uredi(1); });
    item(uredivanje, "Dupliciraj stranicu...", "DuplicirajStranicu", [this] { Uredi(2); });
    item(uredivanje, "Pomakni stranicu...", "PomakniStranicu", [this] { Uredi(3); });
    item(uredivanje, "Obriši", "Obrisi", [this] { DeleteSelected(); });
    item(uredivanje, "Zapamti", "ZapamtiItem", [this] { Zapamti(false); });
    item(uredivanje, "Izreži", "Izrezi", [this] { Zapamti(true); });
    item(uredivanje, "Postavi", "PostaviItem", [this] { Postavi(); });
    // This copies straight into the same container without asking, unlike the tool bar's button
    // for duplicating an object, which goes through Uredi(4) and asks for the target pages.
    item(uredivanje, "Dupliciraj...", "DuplicirajObjekt", [this] { DuplicirajObjekt(); });
    item(uredivanje, "Premjesti...", "Premjesti", [this] { Uredi(5); });
    item(uredivanje, "Uređivanje objekta...", "UredivanjeObjekta", [this] { UrediObjekt(); });
    item(uredivanje, "Font", "FontItem", [this] { Font(); });

    QMenu* umetanje = bar->addMenu("Umetanje");
    umetanje->setObjectName("Umetanje");
    item(umetanje, "Dodaj objekt...", "DodajObjekt", [this] { DodajSliku(); });
    item(umetanje, "Dodaj tekstualni objekt", "DodajTekst", [this] { DodajTekst(); });
    item(umetanje, "Dodaj sastavnicu", "DodajSastavnicu", [this] { Sastavnica(); });

    QMenu* poravnanje = bar->addMenu("Poravnanje");
    poravnanje->setObjectName("Poravnanje");
    QMenu* objekt = poravnanje->addMenu("Objekt");
    objekt->setObjectName("PoravnanjeObjekt");
    // The numbers are the alignment values stored in the object by SetAlign, not menu positions,
    // so entries may be reordered but not renumbered.
    const std::pair<const char*, int> objectAligns[] = {{"Lijevo", 3}, {"Desno", 4}, {"Gore", 1}, {"Dolje", 2},
                                                         {"Nikako", 0}};
    // A structured binding cannot be captured by name in C++17, hence the copy "tag = tag". The
    // object name is built from the number, for example "Objekt3" for left.
    for (const auto& [text, tag] : objectAligns)
        item(objekt, text, "", [this, tag = tag] { PoravnanjeObjekta(tag); })
            ->setObjectName(QString("Objekt%1").arg(tag));
    QMenu* tekst = poravnanje->addMenu("Tekst");
    tekst->setObjectName("PoravnanjeTekst");
    // Stored in the page number's Align as they stand: 0 left, 1 right, 2 centred. The menu shows
    // the centre between the two, so the numbers are out of sequence.
    const std::pair<const char*, int> textAligns[] = {{"Lijevo", 0}, {"Centar", 2}, {"Desno", 1}};
    for (const auto& [text, tag] : textAligns)
        item(tekst, text, "", [this, tag = tag] { PoravnanjeTeksta(tag); })
            ->setObjectName(QString("Tekst%1").arg(tag));
    AutomatskiItem = item(poravnanje, "Automatski", "Automatski", [this] { Automatski(); });
    AutomatskiItem->setCheckable(true);
    AutomatskiItem->setChecked(true);

    QMenu* pomoc = bar->addMenu("Pomoć");
    pomoc->setObjectName("Pomoc");
    pomoc->addAction("Pomoć")->setObjectName("PomocItem");
    pomoc->addAction("O programu")->setObjectName("OProgramu");
    // The two entries have no command, so both the menu and its entry in the bar are disabled.
    pomoc->setEnabled(false);
    pomoc->menuAction()->setEnabled(false);
}

// Buttons are built from a table and collected in toolButtons in the same order, which other
// methods then rely on by index.
void TPlotEditForm::MakeToolBar()
{
    ToolBar4 = new QToolBar(this);
    ToolBar4->setObjectName("ToolBar4");
    ToolBar4->setIconSize(QSize(32, 32));
    addToolBar(Qt::LeftToolBarArea, ToolBar4);
    struct Button {
        const char* name;
        const char* hint;
        std::function<void()> command;
    };
    // The order is fixed by three other places: index 2 must stay the save button, which
    // DocumentChanged and ChangesSaved enable and disable, the separators are placed by index, and
    // LoadToolImages gives button i the icon in column i of the image. A button inserted in the
    // middle needs all three adjusted.
    const Button buttons[] = {
        {"NoviDokumentButton", "Novi dokument", [this] { NoviDokument(); }},
        {"ToolButton26", "Otvori postojeći dokument", [this] { Otvori(); }},
        {"ToolButton27", "Spremi dokument", [this] { Spremi(); }},
        {"ToolButton28", "Ispiši dokument...", [this] { Ispisi(); }},
        {"ToolButton29", "Postava stranice", [this] { PostavaStranice(); }},
        {"ToolButton1", "Dodaj stranicu", [this] { DodajStranicu(); }},
        {"ToolButton31", "Dupliciraj stranicu...", [this] { Uredi(2); }},
        {"ToolButton32", "Obriši stranicu...", [this] { Uredi(1); }},
        {"ToolButton35", "Izbriši objekt", [this] { DeleteSelected(); }},
        {"ToolButton34", "Dupliciraj objekt", [this] { Uredi(4); }},
        {"ToolButton36", "Dodaj objekt", [this] { DodajSliku(); }},
        {"ToolButton37", "Uredi objekt", [this] { UrediObjekt(); }},
        {"SastButon", "Dodaj sastavnicu", [this] { Sastavnica(); }},
        {"ToolButton40", "Umetni tekstualni objekt", [this] { DodajTekst(); }},
        {"ToolButton2", "Font", [this] { Font(); }},
    };
    int index = 0;
    for (const Button& b : buttons) {
        auto* button = new QToolButton(ToolBar4);
        button->setObjectName(b.name);
        button->setToolTip(b.hint);
        button->setFixedSize(39, 38);
        // The connection keeps its own copy of the command, so it outlives this local table.
        connect(button, &QToolButton::clicked, this, b.command);
        ToolBar4->addWidget(button);
        toolButtons.push_back(button);
        // Separators follow the fifth, eighth and twelfth buttons, which divides document, page
        // and object commands from the rest.
        if (index == 4 || index == 7 || index == 11)
            ToolBar4->addSeparator();
        ++index;
    }
}

// Cuts the button icons out of one image with three rows of square cells, a one-pixel gap between
// neighbours. When the image is missing the user is told and the buttons go without icons, but
// still work.
void TPlotEditForm::LoadToolImages()
{
    const std::string file = PlotSystemFile("PKP_tb.bmp");
    QImage strip(QString::fromStdString(file));
    if (strip.isNull())
        ShowMessage("Nema datoteke \"" + file + "\"!");
    // Three rows and two gaps make the height, so a strip 98 high gives cells of (98 - 2) / 3 =
    // 32. A missing image gives 0, which ends the method below.
    const int v = strip.isNull() ? 0 : RoundToIntHalfEven((strip.height() - 2) / 3.0);
    // Without icons the buttons keep their frames, so they can still be seen and pressed.
    for (QToolButton* button : toolButtons)
        button->setAutoRaise(v > 0);
    if (v <= 0)
        return;
    // Estimates the number of columns by taking off about one gap pixel per cell. For 15 cells of
    // 32 the width is 15 * 33 - 1 = 494, and (494 - 15.4) / 32 = 14.96 rounds to 15.
    const int n = RoundToIntHalfEven((strip.width() - double(strip.width()) / v) / v);
    // The colour of the top left pixel counts as background in every cell, so an icon must not use
    // it for anything visible.
    const QColor transparent = strip.pixelColor(0, 0);
    // Cuts out column i of row r. With cells of 32 the step is 33, so column 2 starts at x = 66.
    // The part is converted to a format with alpha first, since otherwise the transparent pixels
    // could not be stored.
    const auto icon = [&](int i, int r) {
        QImage part = strip.copy(i * (v + 1), r * (v + 1), v, v).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x)
                if (part.pixelColor(x, y) == transparent)
                    part.setPixelColor(x, y, Qt::transparent);
        return QPixmap::fromImage(part);
    };
    // Stops at the shorter of the two, icons or buttons. Row 1 holds the normal look, row 0 the
    // active one and row 2 the disabled one.
    for (int i = 0; i < n && i < static_cast<int>(toolButtons.size()); ++i) {
        QIcon images;
        images.addPixmap(icon(i, 1), QIcon::Normal);
        images.addPixmap(icon(i, 0), QIcon::Active);
        images.addPixmap(icon(i, 2), QIcon::Disabled);
        toolButtons[i]->setIcon(images);
    }
}

// Applies the language now in FLanguage and does not read kastro.ini again. The folder name is set
// before the word list is reloaded, as in the constructor.
void TPlotEditForm::DoTranslate()
{
    SetLanguageFolderName(WithoutTrailingSlash(FLanguage));
    Translator->AWords.Reload(LanguageFile("Text.lng"));
    TranslateForm(this, "Plot");
}

// Replaces the document by one with a single page, without asking about unsaved changes, so
// callers must have called AskSave. The editor forgets its boxes before the pages they refer to
// are freed. OnChange is connected before the first page is made, which is why callers reset the
// change state afterwards.
void TPlotEditForm::NewReportProject()
{
    FEditor->Forget();
    FreeReportProject();
    FMyPages = std::make_unique<TPageSList>();
    FMyPages->OnChange = [this](TPageSList&) { DocumentChanged(); };
    FEditor->SetPages(FMyPages.get());
    FNPage = &FMyPages->NewPage(-1);
    FEditor->SetCurIndex(0);
    FEditor->SetCurEdit(FMyPages->GetPageData(0));
}

// The editor is detached before the list is freed, so that it is not left with a pointer to
// deleted pages. In the destructor the editor is already gone, hence the test.
void TPlotEditForm::FreeReportProject()
{
    if (FEditor)
        FEditor->SetPages(nullptr);
    FMyPages.reset();
}

// An unchanged document answers 7, "no", without a question, so callers simply go on without
// saving.
int TPlotEditForm::AskSave()
{
    if (!DocumentChangedFlag)
        return 7;
    return PlotAskSaveHandler(TranslateText("Želite li spremiti dokument") + " ?", "Kastro Plotnik");
}

// Called for each change the page list reports. It enables both ways to save and shows the running
// number of changes in the status bar.
void TPlotEditForm::DocumentChanged()
{
    DocumentChangedFlag = true;
    SaveAction->setEnabled(true);
    toolButtons[2]->setEnabled(true);
    ++Fchgcnt;
    changeCount->setText(QString::number(Fchgcnt));
}

// Resets the counter but leaves the last number standing in the status bar. Unchanged is the
// variant that blanks it too.
void TPlotEditForm::ChangesSaved()
{
    DocumentChangedFlag = false;
    SaveAction->setEnabled(false);
    toolButtons[2]->setEnabled(false);
    Fchgcnt = 0;
}

void TPlotEditForm::Unchanged()
{
    ChangesSaved();
    changeCount->clear();
}

TRectBox* TPlotEditForm::SelRect() const
{
    return FSelRect.data();
}

// FSeltext is handed out only while the selected box exists, so code must come through here and
// not read the field directly.
Ttext* TPlotEditForm::SelectedText() const
{
    return FSelRect ? FSeltext : nullptr;
}

// Clears only the window's side of the selection. The editor keeps its own, so callers mostly pair
// this with Deselect or Forget. It has to run before the boxes or objects it points to go away.
void TPlotEditForm::ClearSelection()
{
    FSelRich = nullptr;
    FSeltext = nullptr;
    FSelRect = nullptr;
}

// Cancelling the question, or the file dialog after "yes", leaves the document untouched. "Yes"
// goes through SpremiKao, so a name is asked for even when the document already has a file.
void TPlotEditForm::NoviDokument()
{
    const int answer = AskSave();
    if (answer == 2)
        return;
    if (answer == 1 && !SpremiKao())
        return;
    ClearSelection();
    NewReportProject();
    // A new document has no file: the next Save asks for one.
    FEditor->SetFilename("");
    setWindowTitle(kCaption);
    FEditor->RefreshPrev(-1);
    FEditor->EditPage(0);
    ChangesSaved();
}

// Shares the rule of NoviDokument: 2 stops, 1 goes on only when the saving succeeded, and 7 goes
// on at once.
void TPlotEditForm::Otvori()
{
    const int answer = AskSave();
    if (answer == 2 || (answer == 1 && !SpremiKao()))
        return;
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(PlotDefinitionsFolder()), "Plotnik (*.pkp)");
    if (!name.isEmpty())
        OtvoriDatoteku(name);
}

// Loads without asking about unsaved changes, which is left to the caller. The position -1
// replaces the document, while Dodaj passes a page index to add to it.
void TPlotEditForm::OtvoriDatoteku(const QString& name)
{
    ClearSelection();
    // A refused file leaves the document as it was, unsaved changes and all.
    if (!FEditor->LoadFromFile(name.toStdString(), -1))
        return;
    setWindowTitle(kCaption + name);
    // Reading the file and laying its boxes out are no changes of the user's.
    Unchanged();
}

// Nothing is lost by adding pages, so there is no question about saving. The title and the change
// state are left alone, since the document stays the one it was.
void TPlotEditForm::Dodaj()
{
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(PlotDefinitionsFolder()), "Plotnik *.pkp (*.pkp)");
    if (name.isEmpty())
        return;
    ClearSelection();
    // The file's pages go in at the current page's index, or at 0 when there is no current page.
    FEditor->LoadFromFile(name.toStdString(), std::max(0, FEditor->CurIndex()));
}

// The title and the change state are touched only after a successful write, so after a failure the
// document still counts as changed.
bool TPlotEditForm::SaveAs(const std::string& name)
{
    if (!FEditor->SavetoFile(name))
        return false;
    setWindowTitle(QString::fromStdString(FEditor->Filename()));
    ChangesSaved();
    return true;
}

// An empty name makes the editor write to the file it already has. A document without a file, such
// as one from NoviDokument, is sent on to SpremiKao.
bool TPlotEditForm::Spremi()
{
    if (!FEditor->Filename().empty()) {
        if (!FEditor->SavetoFile(""))
            return false;
        ChangesSaved();
        return true;
    }
    return SpremiKao();
}

// False means cancelled or not written, and NoviDokument, Otvori and closeEvent then abandon what
// they were doing. The default suffix turns a typed "plan" into "plan.pkp".
bool TPlotEditForm::SpremiKao()
{
    QFileDialog dialog(this, QString(), QString::fromStdString(PlotDefinitionsFolder()), "Plotnik *.pkp (*.pkp)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pkp");
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    return SaveAs(dialog.selectedFiles().front().toStdString());
}

// Tag 0 saves the header, 1 the footer and 2 the selected part list. Header and footer belong to
// the document and need no selection. For a part list the selection is checked before the file
// dialog opens, so the user does not pick a name in vain.
void TPlotEditForm::SpremiDefiniciju(int tag)
{
    TplotPrintableObject* object = nullptr;
    QString filter, suffix;
    if (tag == 2) {
        filter = QString::fromStdString(TranslateText("Sastavnica")) + " *.pks (*.pks)";
        suffix = "pks";
        TplotPrintableObject* selected = FSelRect ? FSelRect->PrintableObject() : nullptr;
        if (!selected) {
            ShowMessage(TranslateText("Prvo odaberi sastavnicu") + " !!!");
            return;
        }
        if (!dynamic_cast<Tsastavnica*>(selected)) {
            ShowMessage(TranslateText("Odabrani objekt nije sastavnica") + " !!!");
            return;
        }
        object = selected;
    } else {
        filter = QString::fromStdString(TranslateText("Definicija zaglavlja i podnožja")) + " *.pkh (*.pkh)";
        suffix = "pkh";
        object = tag == 0 ? static_cast<TplotPrintableObject*>(&FMyPages->Header()) : &FMyPages->Footer();
    }
    QFileDialog dialog(this, QString(), QString::fromStdString(PlotDefinitionsFolder()), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        object->SaveToFile(dialog.selectedFiles().front().toStdString());
}

// The dialog and PrintAll share one printer, so settings made in the dialog hold for the printing
// that follows, and stay set afterwards.
void TPlotEditForm::Ispisi()
{
    QPrinter& printer = FEditor->PrintObject().Printer();
    QPrintDialog dialog(&printer, this);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection;
    // A PDF printer (no printer is installed) offers the file it writes.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setMinMax(1, FMyPages->Count());
    // The dialog counts pages from 1 and the editor from 0: with index 2 current, the range
    // offered is 3 to 3.
    dialog.setFromTo(FEditor->CurIndex() + 1, FEditor->CurIndex() + 1);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Any choice other than a selection or a page range leaves this at its default value. The page
    // numbers taken from the dialog stay counted from 1.
    TPlotPrintRange range;
    if (dialog.printRange() == QAbstractPrintDialog::Selection)
        range.kind = TPlotPrintRange::Selection;
    else if (dialog.printRange() == QAbstractPrintDialog::PageRange)
        range = {TPlotPrintRange::PageRange, dialog.fromPage(), dialog.toPage()};
    FEditor->PrintAll(range);
}

// Shows or hides the band on the current page only. The flag lives in the page's definition, so a
// copy is changed and set back whole. The boxes are removed before that and EditPage lays the page
// out again with or without the band.
void TPlotEditForm::ZaglavljePodnozje(int tag)
{
    TpageData* page = FEditor->CurEdit();
    if (!page)
        return;
    QAction* item = tag == 0 ? ZaglavljeItem : PodnozjeItem;
    TPagedef def = page->Pagedef();
    (tag == 0 ? def.ImaZaglavlje : def.ImaPodnozje) = item->isChecked();
    FEditor->ClearBoxes();
    ClearSelection();
    FEditor->Deselect();
    page->SetPagedef(def);
    FEditor->EditPage(FEditor->CurIndex());
}

void TPlotEditForm::Obnovi()
{
    ClearSelection();
    FEditor->Deselect();
    FEditor->EditPage(FEditor->CurIndex());
    FEditor->RefreshPrev(-1);
}

// Hands the new state to the page view and then shows the page again, so the selection is dropped
// first.
void TPlotEditForm::Automatski()
{
    FEditor->PageEdit()->SetSnap(AutomatskiItem->isChecked());
    ClearSelection();
    FEditor->Deselect();
    FEditor->EditPage(FEditor->CurIndex());
}

// Adds at the end without a dialog, while Uredi(0) asks for the place. Only the new page's
// thumbnail needs drawing.
void TPlotEditForm::DodajStranicu()
{
    FMyPages->NewPage(-1);
    ClearSelection();
    FEditor->Deselect();
    FEditor->EditPage(FMyPages->Count() - 1);
    FEditor->RefreshPrev(FMyPages->Count() - 1);
}

namespace {
// The band selected, when a header or footer is; else none.
TPlotPrintableHeader* SelectedBand(TRectBox* box)
{
    return box ? dynamic_cast<TPlotPrintableHeader*>(box->PrintableObject()) : nullptr;
}

// A new object goes in at 150, 150 of its parent; on a page that shows the header it
// goes in below the header, whose box would cover it (and its editor) there.
int NewObjectTop(const TPageSList& pages, const TpageData& page, bool onBand)
{
    // Positions within a band count from the band, so the page's header does not matter there. On
    // a page, a header at 100 with height 300 gives 100 + 300 + 10 = 410, while one at 20 with
    // height 80 gives 110, and 150 is used.
    if (onBand || !page.HasHeader())
        return 150;
    const TCoordinates& header = pages.Header().Coordinates();
    return std::max(150, header.YTop + header.Height + 10);
}
} // namespace

// The picture goes into the selected header or footer, or else onto the current page. Band and
// page are kept in variables because clearing the selection and Forget come before the object is
// added. Add takes over ownership, and the page is then shown again with the new box.
void TPlotEditForm::DodajSliku()
{
    FNPage = FEditor->CurEdit();
    if (!FNPage)
        return;
    TPlotPrintableHeader* band = SelectedBand(FSelRect);
    TPlotNode* parent = band ? static_cast<TPlotNode*>(band) : FNPage;
    std::unique_ptr<TPrintablePic> pic = TPrintablePic::CreatePic(parent);
    // Position and size are replaced, while shading, line and frame settings stay as CreatePic
    // made them.
    pic->SetCoordinates({150, NewObjectTop(*FMyPages, *FNPage, band != nullptr), 100, 200, pic->Shading(),
                         pic->LineColor(), std::uint16_t(pic->LineWidth()), pic->Frame()});
    ClearSelection();
    FEditor->Forget();
    FEditor->SetCurIndex(FMyPages->IndexOf(FNPage));
    if (band)
        band->Add(std::move(pic));
    else
        FNPage->Add(std::move(pic));
    FEditor->EditPage(FMyPages->IndexOf(FNPage));
}

// Works like DodajSliku, with the same target, position and size, but starts from the text
// object's own coordinates and changes four of them.
void TPlotEditForm::DodajTekst()
{
    FNPage = FEditor->CurEdit();
    if (!FNPage)
        return;
    TPlotPrintableHeader* band = SelectedBand(FSelRect);
    TPlotNode* parent = band ? static_cast<TPlotNode*>(band) : FNPage;
    auto text = std::make_unique<Ttext>(parent);
    text->SetText("Text");
    TCoordinates c = text->Coordinates();
    c.XTop = 150, c.YTop = NewObjectTop(*FMyPages, *FNPage, band != nullptr), c.Width = 100, c.Height = 200;
    text->SetCoordinates(c);
    const int index = FMyPages->IndexOf(FNPage);
    ClearSelection();
    FEditor->Forget();
    if (band)
        band->Add(std::move(text));
    else
        FNPage->Add(std::move(text));
    FEditor->EditPage(index);
}

// Object, page and index are read before the selection and boxes are dropped. The selection is
// cleared even when there is nothing to delete.
void TPlotEditForm::DeleteSelected()
{
    TplotPrintableObject* object = FSelRect ? FSelRect->PrintableObject() : nullptr;
    TpageData* page = FEditor->CurEdit();
    const int index = FEditor->CurIndex();
    ClearSelection();
    if (!object || !page)
        return;
    FEditor->Forget();
    // Header and footer are single objects shared by the whole document, so they are recognised by
    // address and not removed. Only the current page's flag is switched off, and other pages go on
    // showing them.
    if (object == &FMyPages->Header() || object == &FMyPages->Footer()) {
        TPagedef def = page->Pagedef();
        (object == &FMyPages->Header() ? def.ImaZaglavlje : def.ImaPodnozje) = false;
        page->SetPagedef(def);
        FEditor->EditPage(index);
        FEditor->RefreshPrev(-1);
        return;
    }
    // The object must not be used after this call, so only the page index is needed from here on.
    object->RemoveSelf();
    FEditor->EditPage(index);
    FEditor->RefreshPrev(index);
}

// Does nothing unless the focus is in the page view, so a focus elsewhere does not copy or cut an
// object by mistake. A cut takes the object away, so the selection pointing to it is cleared
// first, whereas a plain copy keeps it.
void TPlotEditForm::Zapamti(bool cut)
{
    if (!PageHasFocus(FEditor->PageEdit()))
        return;
    if (cut)
        ClearSelection();
    FEditor->Zapamti(cut);
}

// Pastes into the object whose box has the focus, or onto the current page when the view itself or
// a box without an object has it. The target is settled before the selection is cleared.
void TPlotEditForm::Postavi()
{
    if (!PageHasFocus(FEditor->PageEdit()))
        return;
    QWidget* focus = QApplication::focusWidget();
    auto* box = qobject_cast<TRectBox*>(focus);
    TPlotNode* target = box && box->PrintableObject() ? static_cast<TPlotNode*>(box->PrintableObject())
                                                       : FEditor->CurEdit();
    ClearSelection();
    FEditor->Postavi(target);
}

// Goes by the focused box, not by FSelRect. The target is the object of the enclosing box, so a
// text inside the header is duplicated in the header, and one lying directly on the page is
// duplicated on the page.
void TPlotEditForm::DuplicirajObjekt()
{
    auto* box = qobject_cast<TRectBox*>(QApplication::focusWidget());
    if (!box || !box->PrintableObject())
        return;
    auto* outer = qobject_cast<TRectBox*>(box->parentWidget());
    TPlotNode* target = outer && outer->PrintableObject() ? static_cast<TPlotNode*>(outer->PrintableObject())
                                                           : FEditor->CurEdit();
    FEditor->CopyWork().Copy(*box->PrintableObject());
    ClearSelection();
    FEditor->Deselect();
    FEditor->Postavi(target);
}

// Opens the dialog that suits the object: numbering and frame for the page number, the table
// editor for a part list, and the frame page alone for anything else. Except for the part list,
// the dialogs work on local copies, which are written back only when confirmed.
void TPlotEditForm::UrediObjekt()
{
    TplotPrintableObject* object = FSelRect ? FSelRect->PrintableObject() : nullptr;
    if (!object)
        return;
    TNumeracija numbering = FMyPages->PageCounter().NumData();
    TCoordinates coordinates = object->Coordinates();
    if (dynamic_cast<TPageCounter*>(object)) {
        TPKP_form form(this);
        if (form.PostaviSve(coordinates, numbering, {3, 2})) {
            object->SetCoordinates(coordinates);
            FMyPages->PageCounter().SetNumData(numbering);
        }
    } else if (auto* table = dynamic_cast<Tsastavnica*>(object)) {
        TSastEditForm form(this);
        form.StartEdit(*table);
    } else {
        TPKP_form form(this);
        if (form.PostaviSve(coordinates, numbering, {2}))
            object->SetCoordinates(coordinates);
    }
    // The selection is tested again, as it may have gone while the dialog was open. Setting the
    // same object again lets the box follow its new coordinates, and its inner boxes are aligned
    // after it.
    if (FSelRect) {
        FSelRect->SetPrintableObject(object);
        FSelRect->AlignChildren();
        FSelRect->update();
    }
}

// Edits the selected part list, or makes a new one when something else or nothing is selected. A
// new table goes onto the page itself, even when a header or footer is selected.
void TPlotEditForm::Sastavnica()
{
    TpageData* page = FEditor->CurEdit();
    if (!page)
        return;
    auto* existing = FSelRect ? dynamic_cast<Tsastavnica*>(FSelRect->PrintableObject()) : nullptr;
    if (existing) {
        TSastEditForm form(this);
        if (form.StartEdit(*existing)) {
            ClearSelection();
            FEditor->Deselect();
            FEditor->EditPage(FEditor->CurIndex());
            FEditor->RefreshPrev(FEditor->CurIndex());
        }
        return;
    }
    // Made outside the page: a table the user cancels is no change of the document.
    auto table = std::make_unique<Tsastavnica>(nullptr);
    // The new table starts as a copy of the template when there is one, so the user edits the copy
    // and the template stays as it was.
    if (SastTemplate)
        table->Kopiraj(*SastTemplate);
    TSastEditForm form(this);
    if (!form.StartEdit(*table))
        return;
    const int index = FEditor->CurIndex();
    ClearSelection();
    FEditor->Forget();
    page->Add(std::move(table));
    FEditor->EditPage(index);
    FEditor->RefreshPrev(index);
}

// Works only for a box inside another box, such as a text in the header. For an object directly on
// the page it does nothing. The parent then aligns all its inner boxes, since moving one can shift
// its neighbours.
void TPlotEditForm::PoravnanjeObjekta(int tag)
{
    if (!FSelRect || !qobject_cast<TRectBox*>(FSelRect->parentWidget()) || !FSelRect->PrintableObject())
        return;
    FSelRect->PrintableObject()->SetAlign(std::uint8_t(tag));
    FSelRect->SetPrintableObject(FSelRect->PrintableObject());
    static_cast<TRectBox*>(FSelRect->parentWidget())->AlignChildren();
}

// Text being edited comes first, and its paragraph alignment is set directly. Otherwise only the
// page number can be aligned, through its numbering record, and for other objects the command does
// nothing.
void TPlotEditForm::PoravnanjeTeksta(int tag)
{
    if (FSelRich) {
        FSelRich->setAlignment(tag == 0 ? Qt::AlignLeft : tag == 1 ? Qt::AlignRight : Qt::AlignHCenter);
        return;
    }
    if (auto* counter = dynamic_cast<TPageCounter*>(SelectedText())) {
        TNumeracija numbering = counter->NumData();
        numbering.Align = std::uint8_t(tag);
        counter->SetNumData(numbering);
        if (FSelRect)
            FSelRect->update();
    }
}

// Follows the order of PoravnanjeTeksta: the open text editor first, then the page number, else
// nothing. Cancelling the font dialog changes nothing in either case.
void TPlotEditForm::Font()
{
    if (FSelRich) {
        // With text marked, the dialog starts from the format at the cursor, else from the format
        // for the next typed letters. Merging it back changes the marked text or what is typed
        // next.
        QTextCharFormat format = FSelRich->textCursor().hasSelection() ? FSelRich->textCursor().charFormat()
                                                                       : FSelRich->currentCharFormat();
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, format.font(), this);
        if (ok) {
            format.setFont(chosen);
            FSelRich->mergeCurrentCharFormat(format);
        }
        return;
    }
    auto* counter = dynamic_cast<TPageCounter*>(SelectedText());
    if (!counter)
        return;
    TNumeracija numbering = counter->NumData();
    // QFont does not accept a point size of 0 or less, so a record without a size starts the
    // dialog at 1.
    QFont start(QString::fromStdString(numbering.Font.Name), std::max(1, numbering.Font.Size));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, this);
    if (!ok)
        return;
    // The family name is cut to 150 characters before it goes into the record.
    numbering.Font.Name = chosen.family().left(150).toStdString();
    numbering.Font.Size = chosen.pointSize();
    // Packs the style into bits: bold and underlined together give 1 + 4 = 5, and 0 is plain text.
    numbering.Font.Style = (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0) | (chosen.underline() ? 4 : 0) |
                           (chosen.strikeOut() ? 8 : 0);
    counter->SetNumData(numbering);
    if (FSelRect)
        FSelRect->update();
}

// Edits copies of the page definition, frame and numbering, and applies them in layers when
// confirmed: first the definition, then new header and footer templates, then frame and numbering,
// and last the header and footer switches. A cancelled dialog leaves the document as it was.
void TPlotEditForm::PostavaStranice()
{
    TpageData* page = FEditor->CurEdit();
    if (!page)
        return;
    TPagedef def = FEditor->PageEdit()->Pagedef();
    TNumeracija numbering = FMyPages->PageCounter().NumData();
    TCoordinates frame = page->Fcoord();
    TNewPrintObject& print = FEditor->PrintObject();
    // Collects the printer's paper sizes before the dialog is opened with the same print object.
    print.EnunPrinterPaper();
    TPKP_form form(this);
    if (!form.PostaviPapir(def, print, frame, numbering))
        return;
    bool allThumbnails = false;
    const int index = FEditor->CurIndex();
    FEditor->Forget();
    ClearSelection();
    page->SetPagedef(def);
    // The choice between page and whole document is read straight from the dialog's radio button,
    // found by object name. If that name changes, the button is not found and the definition goes
    // to the current page only.
    if (auto* whole = form.findChild<QRadioButton*>("CijeliDokument"); whole && whole->isChecked()) {
        for (int i = 0; i < FMyPages->Count(); ++i)
            FMyPages->GetPageData(i)->SetPagedef(def);
        allThumbnails = true;
    }
    // The templates are copied into the document's single header and footer, so a new one can show
    // on any page and all thumbnails must be redrawn.
    if (form.NewDefHeader() && HeaderTemplate)
        FMyPages->Header().Kopiraj(*HeaderTemplate), allThumbnails = true;
    if (form.NewDefFooter() && FooterTemplate)
        FMyPages->Footer().Kopiraj(*FooterTemplate), allThumbnails = true;
    // The frame goes to the current page and its view, and is kept as the document's default. The
    // choice of the whole document above spreads only the page definition.
    page->SetFcoord(frame);
    FEditor->PageEdit()->SetKoord(frame);
    FMyPages->PageCounter().SetNumData(numbering);
    FMyPages->FDefaultcoord = frame;
    print.SetPrinterPage(def.Papir.APaper);
    // Must come after the definitions are set, which would otherwise overwrite these flags. Tags 0
    // and 1 are the header, 2 and 3 the footer, and the choice 0 means on. The setting for all
    // pages comes before the one for the current page, so "header off everywhere" with "header on
    // here" leaves it on this page alone.
    for (int tag = 0; tag < 4; ++tag) {
        const std::optional<int>& choice = PkpHeaderFooterChoices[tag];
        if (!choice)
            continue;
        const bool on = *choice == 0;
        const bool header = tag < 2;
        const auto apply = [&](TpageData& p) {
            TPagedef d = p.Pagedef();
            (header ? d.ImaZaglavlje : d.ImaPodnozje) = on;
            p.SetPagedef(d);
        };
        // Even tags concern all pages: tag 2 with the choice 1 switches the footer off throughout
        // the document.
        if (tag % 2 == 0) {
            for (int i = 0; i < FMyPages->Count(); ++i)
                apply(*FMyPages->GetPageData(i));
            allThumbnails = true;
        } else {
            apply(*page);
            (header ? ZaglavljeItem : PodnozjeItem)->setChecked(on);
        }
    }
    FEditor->EditPage(index);
    if (allThumbnails)
        FEditor->RefreshPrev(-1);
}

// The tag doubles as index into the table below and must lie between 0 and 5. The two object
// operations need a selection and are refused before any dialog appears.
void TPlotEditForm::Uredi(int tag)
{
    if ((tag == 4 || tag == 5) && !FSelRect)
        return;
    const TUredi_komb operations[] = {TUAddPage, TUDelPage, TUCopyPage, TUMovePage, TUCopyObject, TUMoveObject};
    // The dialog counts pages from 1: with the second of five pages current, it starts with first
    // page 2 and last page 5.
    TUredi_Rezultat result{0, FEditor->CurIndex() + 1, FMyPages->Count()};
    if (!TUrediForm::StartDialog(operations[tag], result, this))
        return;
    Operacija(tag, result.Tip, result.Poc, result.Kraj);
}

// Carries out what the dialog of Uredi returned. Poc and Kraj count pages from 1, the page list
// from 0. The meaning of choice depends on the tag: a place for page operations, a set of target
// pages for object operations, and for deleting it is not looked at.
void TPlotEditForm::Operacija(int tag, int choice, int Poc, int Kraj)
{
    // Turns the choice into an index: 0 is the front, 1 before page Poc, 2 after it, anything else
    // the given last value. With Poc 3, "before" gives index 2 and "after" gives 3.
    const auto place = [&](int last) { return choice == 0 ? 0 : choice == 1 ? Poc - 1 : choice == 2 ? Poc : last; };
    const int current = FEditor->CurIndex();
    switch (tag) {
    case 0:
        // The index -1 appends the page at the end. The page shown stays the same, as only the
        // thumbnails are refreshed.
        FMyPages->NewPage(choice == 4 ? -1 : place(-1));
        break;
    // Deletes pages Poc to Kraj, both included. The same index is removed each time because later
    // pages move up: for 2 to 4, index 1 is removed three times.
    case 1: {
        if (FMyPages->Count() < 2)
            break;
        ClearSelection();
        FEditor->Forget();
        // One page always stays, so that there is a current page.
        for (int n = 0; n < Kraj - Poc + 1 && FMyPages->Count() > 1; ++n)
            if (TpageData* page = FMyPages->GetPageData(Poc - 1))
                FMyPages->Remove(page);
        // The old index may lie past the end by now: with index 4 current and two pages left,
        // index 1 is shown.
        FEditor->EditPage(std::min(current, FMyPages->Count() - 1));
        break;
    }
    case 2: {
        TpageData* source = FEditor->CurEdit();
        if (!source)
            break;
        const int at = place(-1);
        TpageData& copy = FMyPages->NewPage(choice == 4 ? -1 : at);
        copy.Kopiraj(*source);
        ClearSelection();
        FEditor->Forget();
        // The copy's index is looked up, because an appended page was asked for with -1 and not
        // with its real position.
        FEditor->EditPage(FMyPages->IndexOf(&copy));
        break;
    }
    case 3: {
        if (current < 0)
            break;
        // Keeps the target inside the list: "after page 5" of five pages gives 5, which is cut to
        // 4, the last index.
        const int to = std::clamp(place(FMyPages->Count() - 1), 0, FMyPages->Count() - 1);
        ClearSelection();
        FEditor->Forget();
        FMyPages->Move(current, to);
        FEditor->EditPage(to);
        break;
    }
    case 4:
    case 5: {
        // Choice 1 means page Poc alone, 3 the pages Poc to Kraj, and 4 all pages. Any other
        // choice leaves the object where it is.
        int first = 1, last = FMyPages->Count();
        if (choice == 1)
            first = last = Poc;
        else if (choice == 3)
            first = Poc, last = Kraj;
        else if (choice != 4)
            break;
        TplotPrintableObject* object = FSelRect ? FSelRect->PrintableObject() : nullptr;
        if (!object)
            break;
        // A copy leaves the original in place. A move cuts it out, and the editor lets go of its
        // boxes first, since one of them shows that object. Either way the object is then pasted
        // once into each target page.
        if (tag == 4)
            FEditor->CopyWork().Copy(*object);
        else {
            FEditor->Forget();
            FEditor->CopyWork().CUt(*object);
        }
        ClearSelection();
        FEditor->Forget();
        for (int p = first; p <= last; ++p)
            FEditor->CopyWork().Paste(FMyPages->GetPageData(p - 1));
        FEditor->EditPage(std::max(0, current));
        break;
    }
    default:
        break;
    }
    // Page numbers and order may have changed, so all thumbnails are drawn again, also after a
    // case that ended early.
    FEditor->RefreshPrev(-1);
}

// Sets the three selection fields together. The text comes from the editor, so the editor's own
// selection must already be up to date when this is called.
void TPlotEditForm::SelectRect(TRectBox* box)
{
    FSelRect = box;
    FSeltext = FEditor->SelText();
    FSelRich = box ? box->Aedit() : nullptr;
}

// A right press on a picture first offers a file to load into it, and cancelling keeps the present
// picture. The box is selected afterwards as with any other button. Without a box, both the
// window's and the editor's selection are dropped.
void TPlotEditForm::PageMouseDown(TRectBox* box, QMouseEvent* event)
{
    if (box && event && event->button() == Qt::RightButton) {
        if (auto* pic = dynamic_cast<TPrintablePic*>(box->PrintableObject())) {
            const QString name =
                QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(PlotDefinitionsFolder()), "Plotniker (*.bmp *.jpg *.jpeg *.vec)");
            if (!name.isEmpty())
                pic->LoadPicFromFile(name.toStdString());
            box->update();
        }
    }
    if (box)
        SelectRect(box);
    else {
        ClearSelection();
        FEditor->Deselect();
    }
    FEditor->RefreshPrev(FEditor->CurIndex());
}

// Brings the two menu items in line with the page now shown. Setting the check mark from code does
// not trigger the command, so this cannot call ZaglavljePodnozje again. The host is fitted too, as
// the new page may have another size.
void TPlotEditForm::CurEditChanged(TpageData* page)
{
    ZaglavljeItem->setEnabled(page != nullptr);
    PodnozjeItem->setEnabled(page != nullptr);
    if (page) {
        ZaglavljeItem->setChecked(page->HasHeader());
        PodnozjeItem->setChecked(page->HasFooter());
        FitPageHost();
    }
}

// The page view sits centred in the scroll box, or 10 in from its corner when larger.
void TPlotEditForm::FitPageHost()
{
    // The extra 20 leaves 10 on each side: in a room 557 wide, a page of 500 gets a host of 557,
    // and one of 800 a host of 820, which scrolls. The page is centred last, once the host has its
    // final size.
    TplotPage* page = FEditor->PageEdit();
    const QSize room = ScrollBox1->viewport()->size();
    pageHost->resize(std::max(room.width(), page->width() + 20), std::max(room.height(), page->height() + 20));
    page->SelfAllignToCenter();
}

// The filter is installed before the editor exists, so early resizes must be passed over. The
// event is handed on in every case, as the scroll area needs it too.
bool TPlotEditForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == ScrollBox1->viewport() && FEditor)
        FitPageHost();
    return QMainWindow::eventFilter(watched, event);
}

// Ignoring the event keeps the window, and with it the document, alive. That happens on "cancel"
// and when "yes" is followed by a saving that was cancelled or failed.
void TPlotEditForm::closeEvent(QCloseEvent* event)
{
    switch (AskSave()) {
    case 2:
        event->ignore();
        return;
    case 1:
        if (!SpremiKao()) {
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    event->accept();
}

// True only when three things hold: the program is not active, no modal dialog is open, and some
// visible window that is not this one or its child exists.
bool TPlotEditForm::HidesOnDeactivation(Qt::ApplicationState state) const
{
    // Its own dialogs take the focus without hiding it. A program with no window of its
    // own beside it (the plotnik program) keeps it shown: hidden, nothing could bring it,
    // or its unsaved pages, back.
    const auto own = [this](const QWidget* other) {
        // Dialogs are top-level windows yet still have this window as parent, so the chain of
        // parents is followed upwards.
        for (; other; other = other->parentWidget())
            if (other == this)
                return true;
        return false;
    };
    // Limited to ordinary windows and dialogs, so that tool tips and popups do not count as a
    // window to return from.
    const auto hostWindow = [&](const QWidget* other) {
        return !own(other) && other->isVisible() &&
               (other->windowType() == Qt::Window || other->windowType() == Qt::Dialog);
    };
    const QWidgetList windows = QApplication::topLevelWidgets();
    return state != Qt::ApplicationActive && !QApplication::activeModalWidget() &&
           std::any_of(windows.begin(), windows.end(), hostWindow);
}

// Hides the window when the user leaves the program, as HidesOnDeactivation decides.
bool TPlotEditForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // The question waits until the event loop runs again, because while this event is handled
        // the application state and a dialog just opening may not be settled. With this window as
        // context, the call is dropped if the window is deleted first.
        QTimer::singleShot(0, this, [this] {
            if (HidesOnDeactivation(QGuiApplication::applicationState()))
                hide();
        });
    }
    return QMainWindow::event(event);
}

} // namespace kastro
