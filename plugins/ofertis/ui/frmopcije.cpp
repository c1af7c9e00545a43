/*
 * Builds the dialog that edits document templates, with the template list on the left and tabbed
 * pages for texts, header layout, names, currencies and corrections on the right. The list's
 * current row selects the template in the shared call object, PrikaziPredlozak copies that
 * template into the controls, and edits go straight back into it in memory. URedu writes the
 * templates to disk, and Odustani reloads them from the file. Currency changes are saved as they
 * are made, so Odustani does not take them back. The correction grids hold plain pointers to the
 * templates' lines, so rows must let go of lines before those are freed.
 */
#include "plugins/ofertis/ui/frmopcije.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ui/frmtroskovipopis.h"
#include "plugins/ofertis/ui/littleeditor.h"
#include "plugins/ofertis/ui/novistringgrid.h"
#include "plugins/ofertis/ui/resizebox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QFileDialog>
#include <QVBoxLayout>

namespace kastro::ofertis {

namespace {

// Converts the translated text as UTF-8, so literals with letters such as š and č have to stay
// UTF-8 in the source.
QString TrOpcije(const char* text)
{
    return QString::fromStdString(TranslateText(text));
}

// The parent owns the returned button. Captions go in untranslated here, because TranslateForm
// runs over the finished dialog in the constructor.
QPushButton* OptionsButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// With both Qt headers hidden, row 0 serves as the heading row, so the data of such a grid starts
// at row 1.
QTableWidget* NameGrid(QWidget* parent, const char* name, int rows)
{
    auto* grid = new QTableWidget(rows, 2, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 90);
    grid->setColumnWidth(1, 250);
    return grid;
}

// setItem takes ownership and deletes the item that was there, so a grid can be filled again
// without leaking. It also fires itemChanged, so a caller whose grid has a handler for that signal
// must block it.
void SetNameCell(QTableWidget& grid, int row, int column, const QString& text, bool editable)
{
    auto* cell = new QTableWidgetItem(text);
    if (!editable)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    grid.setItem(row, column, cell);
}

// The grid lets go of its rows' lines before they are freed, so that filling it again
// does not look at them.
void ForgetCorrectionRows(TNoviStringGrid& grid)
{
    for (int row = 0; row < grid.rowCount(); ++row)
        grid.SetRowObject(row, nullptr);
}

// The template's correction groups as the page shows them.
const char* const kCorrectionHeadings[] = {"Elementi", "Iverali", "Rubne trake", "Okovi", "Ostali troškovi", " UKUPNO:"};

} // namespace

// Controls are built first, signals connected next and data filled in last. The currentChanged
// handler is connected after the tabs are added, so it does not run over half-built pages when the
// first tab becomes current.
TfrmOpcije::TfrmOpcije(TOfertisCall& call, Stranica stranica, QWidget* parent) : QDialog(parent), fCall(call)
{
    setObjectName("frmOpcije");
    setWindowTitle("Podešavanje dokumenata");
    resize(1000, 700);

    auto* left = new QVBoxLayout;
    auto* box = new QGroupBox("Popis predložaka", this);
    box->setObjectName("GroupBoxPredlosci");
    auto* boxColumn = new QVBoxLayout(box);
    fLista = new QListWidget(box);
    fLista->setObjectName("ListaPredlozaka");
    boxColumn->addWidget(fLista);
    const std::pair<const char*, const char*> templateButtons[] = {{"btnNovi", "Dodaj &novi"},
                                                                   {"btnKopiraj", "&Kopiraj"},
                                                                   {"btnPromijeniIme", "Promijeni ime"},
                                                                   {"btnObrisi", "Obriši"},
                                                                   {"btnStandard", "Postavi &standrard"}};
    // The position in this table is the button's meaning elsewhere: 0 adds, 1 copies, 2 renames, 3
    // deletes and 4 sets the standard. The connections below and OsvjeziGumbe use these numbers,
    // so reordering the table means changing them too.
    for (int i = 0; i < 5; ++i) {
        fTemplateButtons[i] = OptionsButton(box, templateButtons[i].first, templateButtons[i].second);
        boxColumn->addWidget(fTemplateButtons[i]);
    }
    left->addWidget(box, 1);
    QPushButton* uredu = OptionsButton(this, "btnUredu", "U redu");
    QPushButton* odustani = OptionsButton(this, "btnOdustani", "Odustani");
    left->addWidget(uredu);
    left->addWidget(odustani);

    fPages = new QTabWidget(this);
    fPages->setObjectName("PageControl1");
    // The tab order has to match the Stranica values, since those are used directly as tab indexes
    // in setTabVisible, setCurrentIndex and the page change handler.
    fPages->addTab(BuildNaslovna(), "Naslovna");
    fPages->addTab(BuildZaglavlje(), "Zaglavlje");
    fPages->addTab(BuildTablica(), "Tablica");
    fPages->addTab(BuildPodnozje(), "Podnožje");
    fPages->addTab(BuildValute(), "Valute");
    fPages->addTab(BuildKorekcije(), "Korekcije");
    auto* opcije1 = new QWidget(fPages);
    opcije1->setObjectName("TabOpcije1");
    fPages->addTab(opcije1, "Opcije 1");

    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addWidget(fPages, 1);

    // itemClicked comes from the user's click and not from setCurrentRow, so code that moves the
    // row must call PrikaziPredlozak itself when the pages are to follow.
    connect(fLista, &QListWidget::itemClicked, this, [this] { PrikaziPredlozak(); });
    connect(fTemplateButtons[0], &QPushButton::clicked, this, [this] {
        // An empty answer stands for both a cancelled prompt and a blank name, and in either case
        // the command does nothing.
        const QString name = PitajIme(QString());
        if (!name.isEmpty())
            DodajNovi(name);
    });
    connect(fTemplateButtons[1], &QPushButton::clicked, this, [this] { Kopiraj(); });
    connect(fTemplateButtons[2], &QPushButton::clicked, this, [this] {
        const QString name = PitajIme(QString());
        if (!name.isEmpty())
            PromijeniIme(name);
    });
    connect(fTemplateButtons[3], &QPushButton::clicked, this, [this] {
        const QString question = TrOpcije("Jeste li sigurni da želite obrisati sve podatke vezane uz predložak") +
                                 " \"" + QString::fromStdString(Predlozak()->v_naziv) + "\"?";
        if (Pitaj(question))
            Obrisi();
    });
    connect(fTemplateButtons[4], &QPushButton::clicked, this, [this] { PostaviStandard(); });
    connect(uredu, &QPushButton::clicked, this, [this] { URedu(); });
    connect(odustani, &QPushButton::clicked, this, [this] { Odustani(); });

    // The click handlers above call PitajIme and Pitaj through the members at click time, so
    // assigning them after the connections is fine, and a later replacement takes effect as well.
    PitajIme = [this](const QString& current) {
        bool ok = false;
        const QString name = QInputDialog::getText(this, TrOpcije("Novi naziv predloška"),
                                                   TrOpcije("Unesite ime predloška") + ":", QLineEdit::Normal, current, &ok);
        return ok ? name : QString();
    };
    Pitaj = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };

    // Leaving a text page drops its editor's selection and disables its toolbar; the
    // header and footer pages leave no grid active.
    connect(fPages, &QTabWidget::currentChanged, this, [this](int page) {
        // A toolbar counts as current when the new page is its ancestor. Pages without one, such
        // as the currencies, therefore leave the three text toolbars disabled.
        for (TRichToolbar* toolbar : findChildren<TRichToolbar*>()) {
            const bool current = fPages->widget(page)->isAncestorOf(toolbar);
            if (!current && toolbar->ActiveRich()) {
                QTextCursor cursor = toolbar->ActiveRich()->textCursor();
                cursor.clearSelection();
                toolbar->ActiveRich()->setTextCursor(cursor);
            }
            toolbar->setEnabled(current);
        }
        if (page == StranicaZaglavlje || page == StranicaPodnozje)
            fAktivna = nullptr;
    });

    // Creation order: hidden pages, translation, currencies, names, fonts, templates.
    fPages->setTabVisible(StranicaTablica, stranica == StranicaTablica);
    fPages->setTabVisible(StranicaOpcije1, false);
    // Translation runs while the template list and the name and currency grids are still empty, so
    // the user's own names are not among the texts it meets.
    TranslateForm(this, "OPC");
    NapuniValute();
    NapuniNazive();
    // List rows are added in template order, and the row number then serves as the template index
    // in PrikaziPredlozak and Obrisi. The two sequences must stay in step.
    for (int i = 0; i < fCall.Predlosci.Count(); ++i)
        fLista->addItem(QString::fromStdString(fCall.Predlosci.getPredlosci(i)->v_naziv));
    OsvjeziGumbe();
    // The row is set before PrikaziPredlozak, which passes the list's current row back as the
    // selected template. This way the dialog opens on the template that was already selected.
    if (fCall.Predlosci.Count() > 0)
        fLista->setCurrentRow(fCall.Predlosci.ItemIndex());
    PrikaziPredlozak();
    fPages->setCurrentIndex(stranica);
}

// NapuniKorekcije leaves grid pointers in the groups and lines of whichever templates were shown,
// so the whole list is visited. This body runs before the base class deletes the child grids, so
// the pointers are dropped while the grids still exist.
TfrmOpcije::~TfrmOpcije()
{
    // The templates outlive the correction grids.
    for (int i = 0; i < fCall.Predlosci.Count(); ++i)
        ForgetOfferGrids(fCall.Predlosci.getPredlosci(i)->DodatniPodaci);
}

// The result changes with the selected index, so handlers call this at the moment of the event
// instead of keeping a pointer. The functions that can run with an empty list test Count first.
t_predlozak* TfrmOpcije::Predlozak()
{
    return fCall.Predlosci.Predlozak();
}

// Slots run from 0 to 6 and a number outside that range gives null. The page builders create no
// editor for slot 4, which is why loops over the slots list 0, 1, 2, 3, 5, 6.
QTextEdit* TfrmOpcije::Editor(int slot) const
{
    return slot >= 0 && slot < 7 ? fEditors[slot] : nullptr;
}

// Ties an editor to one text of the template. The slot and the toolbar travel as dynamic
// properties, so the shared eventFilter can find them from the editor alone, and a text change
// stores the converted text under the same slot of the selected template.
QTextEdit* TfrmOpcije::NewEditor(QWidget* parent, int slot, TRichToolbar* toolbar)
{
    auto* editor = new QTextEdit(parent);
    editor->setObjectName(QString("RichEdit%1").arg(slot));
    editor->setProperty("slot", slot);
    // Stored as a plain QObject pointer because eventFilter reads the property back as that type
    // and then casts it to the toolbar.
    editor->setProperty("toolbar", QVariant::fromValue(static_cast<QObject*>(toolbar)));
    editor->installEventFilter(this);
    fEditors[slot] = editor;
    // Filling or clearing the editor from code fires textChanged too. The "loading" flag marks
    // those moments; without it, showing a template would write the converted text back, and
    // clearing for a new template could wipe a stored one.
    connect(editor, &QTextEdit::textChanged, this, [this, editor, slot] {
        if (!editor->property("loading").toBool())
            Predlozak()->v_richedit[slot] = RichEditToText(*editor);
    });
    return editor;
}

// The title page has a single editor, slot 0, with its own toolbar. That editor is made active
// right away, so the toolbar has a target before the first focus event.
QWidget* TfrmOpcije::BuildNaslovna()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabNaslovna");
    auto* column = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    QPushButton* obrisiSve = OptionsButton(page, "btnObrisiSve", "Obriši sve");
    QPushButton* ispis = OptionsButton(page, "btnIspisNaslovne", "Ispis naslovne stranice");
    auto* toolbar = new TRichToolbar(page);
    toolbar->setObjectName("ToolbarNaslovna");
    fNaslovna = new QCheckBox("Isprintaj naslovnu", page);
    fNaslovna->setObjectName("chkNaslovna");
    bar->addWidget(obrisiSve);
    bar->addWidget(ispis);
    bar->addWidget(toolbar, 1);
    bar->addWidget(fNaslovna);
    column->addLayout(bar);
    QTextEdit* editor = NewEditor(page, 0, toolbar);
    column->addWidget(editor, 1);
    toolbar->SetActiveRich(editor);
    toolbar->FillFontLists(editor->font().family(), 10);
    // "loading" is not set here, so the clearing passes through textChanged and empties the
    // template's title text as well as the editor.
    connect(obrisiSve, &QPushButton::clicked, editor, &QTextEdit::clear);
    connect(ispis, &QPushButton::clicked, this, [this, editor] {
        // The dialog writes the user's choices into the printer object, so both must live until
        // the print call. Cancelling prints nothing.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            editor->document()->print(&printer);
    });
    // clicked reports the user's action alone, so the setChecked in PrikaziPredlozak does not
    // write into the template while it is being shown.
    connect(fNaslovna, &QCheckBox::clicked, this, [this](bool on) { Predlozak()->v_naslovna_ispis = on; });
    return page;
}

// One toolbar serves the three editors of this page, slots 1 to 3, and eventFilter points it at
// whichever gets the focus. The main header is a layout area holding two movable boxes, one around
// the text editor and one around the picture, whose geometry becomes the template's stored
// positions.
QWidget* TfrmOpcije::BuildZaglavlje()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabZaglavlje");
    auto* column = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    auto* toolbar = new TRichToolbar(page);
    toolbar->setObjectName("ToolbarZaglavlje");
    toolbar->FillFontLists();
    fIzbaciSliku = OptionsButton(page, "btnIzbaciSliku", "Izbaci sliku");
    QPushButton* ubaci = OptionsButton(page, "btnUbaciSliku", "Ubaci sliku");
    bar->addWidget(toolbar, 1);
    bar->addWidget(fIzbaciSliku);
    bar->addWidget(ubaci);
    column->addLayout(bar);

    auto* glavno = new QGroupBox("Glavno zaglavlje", page);
    glavno->setObjectName("GroupGlavno");
    auto* glavnoColumn = new QVBoxLayout(glavno);
    fLayout = new TResizeBox(glavno);
    fLayout->setObjectName("LayoutArea");
    fLayout->setFixedHeight(183);
    glavnoColumn->addWidget(fLayout);
    fTextBlock = new TResizeBox(fLayout);
    fTextBlock->setObjectName("TextBlock");
    // These are starting places. PrikaziPredlozak keeps the text box's current place or size where
    // the template has no usable one.
    fTextBlock->setGeometry(120, 8, 577, 100);
    auto* textColumn = new QVBoxLayout(fTextBlock);
    textColumn->addWidget(NewEditor(fTextBlock, 1, toolbar));
    fPictureBlock = new TResizeBox(fLayout);
    fPictureBlock->setObjectName("PictureBlock");
    fPictureBlock->setGeometry(8, 8, 97, 97);
    fPicture = new QLabel(fPictureBlock);
    fPicture->setObjectName("Slika");
    fPicture->setScaledContents(true);
    auto* pictureColumn = new QVBoxLayout(fPictureBlock);
    pictureColumn->addWidget(fPicture);
    for (TResizeBox* box : {fLayout, fTextBlock, fPictureBlock}) {
        box->SetFrameType(ftOuter);
        box->SetBoxSize(5);
        box->SetBoxColor(QColor(0xFF, 0x00, 0xFF));
        box->SetActiveFrameColor(Qt::black);
        box->SetDrawFrame(true);
        // The filter lets this dialog see the mouse release that ends a move or resize. For the
        // two inner boxes it then stores the new place, and for the layout area it limits the
        // height.
        box->installEventFilter(this);
    }
    column->addWidget(glavno);

    const std::pair<const char*, int> groups[] = {{"Pomoćno zaglavlje", 2}, {"Naslov", 3}};
    for (const auto& [caption, slot] : groups) {
        auto* group = new QGroupBox(caption, page);
        group->setObjectName(slot == 2 ? "GroupPomocno" : "GroupNaslov");
        auto* groupColumn = new QVBoxLayout(group);
        groupColumn->addWidget(NewEditor(group, slot, toolbar));
        column->addWidget(group, 1);
    }
    // Has to follow the NewEditor call for slot 1 above, which is what fills fEditors[1].
    toolbar->SetActiveRich(fEditors[1]);
    connect(fIzbaciSliku, &QPushButton::clicked, this, [this] { IzbaciSliku(); });
    connect(ubaci, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), QString(), "All (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;"
                                        "Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;JPegs (*.jpg *.jpeg)");
        // A cancelled file dialog returns an empty name, and the current picture then stays.
        if (!file.isEmpty())
            UbaciSliku(file);
    });
    return page;
}

// The column grid has seven rows, a heading and six names. The group grid has three rows more than
// the host's groups, or just three without host data, so four groups give seven rows. It is
// disabled, so group names can be seen here but not changed.
QWidget* TfrmOpcije::BuildTablica()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabTablica");
    auto* column = new QVBoxLayout(page);
    fKolone = NameGrid(page, "GridNaziviKolona", 7);
    fGrupe = NameGrid(page, "GridNaziviGrupa", fCall.KalkPodaci ? fCall.KalkPodaci->Count() + 3 : 3);
    fGrupe->setEnabled(false);
    QPushButton* standardne = OptionsButton(page, "btnStandardne", "Učitaj standardne vrijednosti");
    column->addWidget(new QLabel("Nazivi kolona", page));
    column->addWidget(fKolone);
    column->addWidget(new QLabel("Nazivi grupa", page));
    column->addWidget(fGrupe);
    column->addWidget(standardne);
    connect(standardne, &QPushButton::clicked, this, [this] { NapuniNazive(); });
    // Row 0 is the heading and column 0 the label, so just column 1 of rows 1 to 6 reaches the
    // template. An edit in row 3 goes to v_kolona_naziv[2].
    connect(fKolone, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (cell->column() == 1 && cell->row() >= 1 && cell->row() <= 6)
            Predlozak()->v_kolona_naziv[cell->row() - 1] = cell->text().toStdString();
    });
    return page;
}

// Slots 5 and 6 share this toolbar in the same way as the header editors share theirs, with slot 5
// active at the start.
QWidget* TfrmOpcije::BuildPodnozje()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabPodnozje");
    auto* column = new QVBoxLayout(page);
    auto* toolbar = new TRichToolbar(page);
    toolbar->setObjectName("ToolbarPodnozje");
    toolbar->FillFontLists();
    column->addWidget(toolbar);
    const std::pair<const char*, int> groups[] = {{"Završni text", 5}, {"Podnožje", 6}};
    for (const auto& [caption, slot] : groups) {
        auto* group = new QGroupBox(caption, page);
        group->setObjectName(slot == 5 ? "GroupZavrsni" : "GroupPodnozje");
        auto* groupColumn = new QVBoxLayout(group);
        groupColumn->addWidget(NewEditor(group, slot, toolbar));
        column->addWidget(group, 1);
    }
    toolbar->SetActiveRich(fEditors[5]);
    return page;
}

// Row 0 of the grid is the heading, so currency i stands in row i + 1. The buttons change the
// call's currency list and save it at once, except "Osnovna", which sets a field of the selected
// template and is written with the templates in URedu.
QWidget* TfrmOpcije::BuildValute()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabValute");
    auto* column = new QVBoxLayout(page);
    fValute = new QTableWidget(1, 3, page);
    fValute->setObjectName("GridValute");
    fValute->horizontalHeader()->hide();
    fValute->verticalHeader()->hide();
    fValute->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fValute->setSelectionBehavior(QAbstractItemView::SelectRows);
    column->addWidget(fValute, 1);
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> names[] = {
        {"btnDodajValutu", "Dodaj"}, {"btnPromijeniValutu", "Promijeni"}, {"btnObrisiValutu", "Obriši"}, {"btnOsnovna", "Osnovna"}};
    for (int i = 0; i < 4; ++i) {
        fValuteButtons[i] = OptionsButton(page, names[i].first, names[i].second);
        buttons->addWidget(fValuteButtons[i]);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    // Turns the grid row into a currency index: row 1 gives index 0. The handlers take null as no
    // currency chosen and do nothing.
    auto selected = [this]() { return fCall.ListaValuta.GetValuta(fValute->currentRow() - 1); };
    connect(fValuteButtons[0], &QPushButton::clicked, this, [this] {
        fCall.ListaValuta.NewValuta();
        std::string error;
        // A failed save is reported, but the grid is still refilled, so it shows the list as it
        // stands in memory.
        if (!fCall.SpremiValute(&error))
            ShowMessage(error);
        NapuniValute();
    });
    connect(fValuteButtons[1], &QPushButton::clicked, this, [this, selected] {
        if (Tvaluta* valuta = selected()) {
            fCall.ListaValuta.Edit(*valuta);
            std::string error;
            if (!fCall.SpremiValute(&error))
                ShowMessage(error);
            NapuniValute();
        }
    });
    connect(fValuteButtons[2], &QPushButton::clicked, this, [this, selected] {
        Tvaluta* valuta = selected();
        if (!valuta || !Pitaj(QString::fromStdString(TranslateText("Sigurno želite obrisati podatke?"))))
            return;
        std::string error;
        // The currency pointer must not be used after this call. The grid is refilled before a
        // message appears, so the deleted currency is already gone from view, and a failure
        // without an error text is passed over silently.
        const bool saved = fCall.ObrisiValutu(valuta, &error);
        NapuniValute();
        // With one currency left the button goes off, so the list cannot be emptied from here.
        fValuteButtons[2]->setEnabled(fCall.ListaValuta.Count() > 1);
        if (!saved && !error.empty())
            ShowMessage(error);
    });
    connect(fValuteButtons[3], &QPushButton::clicked, this, [this, selected] {
        if (Tvaluta* valuta = selected()) {
            // The template refers to the currency by pointer, and NapuniValute compares that
            // pointer to decide which row is bold. Hence the refill right after.
            Predlozak()->v_standardna_valuta = valuta;
            NapuniValute();
        }
    });
    // Changing a currency or making it the base needs one in the list, while deleting needs two,
    // so that one remains.
    const auto setButtons = [this] {
        const bool any = fCall.ListaValuta.Count() > 0;
        fValuteButtons[1]->setEnabled(any);
        fValuteButtons[2]->setEnabled(fCall.ListaValuta.Count() > 1);
        fValuteButtons[3]->setEnabled(any);
    };
    connect(fValute, &QTableWidget::currentCellChanged, this, setButtons);
    // Entering the currencies (the grid, or a button with no row chosen) chooses the
    // first currency; leaving them takes "Promijeni" and "Obriši" away.
    const auto leave = [this] {
        fValuteButtons[1]->setEnabled(false);
        fValuteButtons[2]->setEnabled(false);
    };
    // The page starts in the same state as after leaving it, with changing and deleting off until
    // the focus comes in.
    leave();
    // focusChanged is a signal of the whole application, so the handler has to sort out the moves
    // itself. Passing this dialog as context ends the connection when the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this, page, setButtons, leave](QWidget* from, QWidget* to) {
        // Only moves inside this window count: a dialog opened from here leaves nothing.
        if (!from || !to || from->window() != this || to->window() != this)
            return;
        const bool wasIn = from && page->isAncestorOf(from), isIn = to && page->isAncestorOf(to);
        // Focus on the grid puts the choice on row 1, even when it comes from a button of the same
        // page. A button reached from outside does so only when no currency row is current: with
        // row 2 chosen, moving from the template list to "Osnovna" keeps row 2.
        if (isIn && (to == fValute || (!wasIn && fValute->currentRow() < 1))) {
            if (fCall.ListaValuta.Count() > 0 && fValute->currentRow() != 1)
                fValute->setCurrentCell(1, 0);
            setButtons();
        } else if (wasIn && !isIn) {
            leave();
        }
    });
    return page;
}

// Builds six panels whose number is also the group index in the template's DodatniPodaci. Panels 0
// to 3 have an upper grid of costs and a lower one of corrections, while 4 and 5 have just the
// upper. The grids are created empty, and NapuniKorekcije connects them to a template's lines.
QWidget* TfrmOpcije::BuildKorekcije()
{
    auto* page = new QWidget(this);
    page->setObjectName("TabKorekcije");
    auto* column = new QVBoxLayout(page);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName("ScrollKorekcije");
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget(scroll);
    fKorekcijeStack = new QVBoxLayout(inner);
    fKorekcijeStack->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        auto* panel = new QWidget(inner);
        panel->setObjectName(QString("PanelKorekcije%1").arg(i));
        auto* panelColumn = new QVBoxLayout(panel);
        panelColumn->setContentsMargins(0, 0, 0, 3);
        panelColumn->setSpacing(0);
        auto* heading = new QLabel(TrOpcije(kCorrectionHeadings[i]), panel);
        heading->setStyleSheet("font-weight: bold");
        panelColumn->addWidget(heading);
        auto makeGrid = [&](int role, bool header, const QString& name) {
            auto* grid = new TNoviStringGrid(role, header, panel);
            grid->setObjectName(name);
            grid->setColumnWidth(0, 35);
            grid->setColumnWidth(1, 340);
            grid->UseOfferEditing();
            // Mouse events of a Qt scroll area arrive at its viewport and not at the widget
            // itself, so the filter goes there, and eventFilter compares objects with
            // grid->viewport().
            grid->viewport()->installEventFilter(this);
            panelColumn->addWidget(grid);
            return grid;
        };
        // Panel 4 takes costs added by the user and gets its own role, which eventFilter uses to
        // offer the cost list instead of the correction list. The lower pointer stays null for
        // panels 4 and 5, so loops over both grids must test it.
        TNoviStringGrid* upper = makeGrid(i == 4 ? RoleAddedCosts : RoleHostCosts, true, QString("GridGore%1").arg(i));
        TNoviStringGrid* lower = i < 4 ? makeGrid(RoleCorrections, false, QString("GridDolje%1").arg(i)) : nullptr;
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        fKorekcijeStack->addWidget(panel);
        if (i == 0) {
            auto* separator = new QWidget(inner);
            separator->setFixedHeight(9);
            separator->setStyleSheet("background: grey");
            fKorekcijeStack->addWidget(separator);
        }
        fKorekcije.push_back({panel, upper, lower, i});
    }
    fKorekcijeStack->addStretch();
    scroll->setWidget(inner);
    column->addWidget(scroll);
    return page;
}

// --- showing a template ---

void TfrmOpcije::PrikaziPredlozak()
{
    // Selecting comes first, because everything after it reads the template through Predlozak().
    // With no current row, the selected index stays as it was.
    if (fLista->currentRow() >= 0)
        fCall.Predlosci.SetItemIndex(fLista->currentRow());
    // With no template there is nothing to show, and OsvjeziGumbe keeps the pages disabled in that
    // state.
    if (fCall.Predlosci.Count() == 0)
        return;
    t_predlozak& predlozak = *Predlozak();
    fNaslovna->setChecked(predlozak.v_naslovna_ispis);
    for (int slot : {0, 1, 2, 3, 5, 6}) {
        // The flag surrounds the fill so that the editor's textChanged does not store the text
        // again while it is being loaded.
        fEditors[slot]->setProperty("loading", true);
        TextToRichEdit(*fEditors[slot], predlozak.v_richedit[slot]);
        fEditors[slot]->setProperty("loading", false);
    }
    const TPicpos& text = predlozak.V_poz_text;
    QRect textRect = fTextBlock->geometry();
    // Position and size are judged separately, and an unusable one leaves the box as it is. A
    // stored top 8, left 120, width 577, height 5 moves the box to 120, 8 but keeps its current
    // size, because 5 is not above 9.
    if (text.top >= 0 && text.left >= 0)
        textRect.moveTopLeft(QPoint(text.left, text.top));
    if (text.height > 9 && text.width > 9)
        textRect.setSize(QSize(text.width, text.height));
    fTextBlock->setGeometry(textRect);
    const QString picture = QString::fromStdString(predlozak.v_slika);
    // Three things must hold: a stored path, the display flag, and a file still present at that
    // path. The template keeps a path and not the image, so a moved file hides the block without
    // changing the template.
    const bool shown = !picture.isEmpty() && predlozak.v_prikaz && QFileInfo(picture).isFile();
    if (shown) {
        const TPicpos& pos = predlozak.v_poz_sl;
        fPictureBlock->setGeometry(pos.left, pos.top, pos.width, pos.height);
        fPicture->setPixmap(QPixmap(picture));
    }
    fPictureBlock->setVisible(shown);
    fIzbaciSliku->setEnabled(shown);
    NapuniNazive();
    NapuniKorekcije();
    // FillGrid follows NapuniKorekcije, here as in GridRowsChanged, so the groups and lines
    // already point at their grids when it runs.
    predlozak.DodatniPodaci.FillGrid(nullptr);
    OsvjeziGumbe();
}

// Called after the template list or its standard changes. With no template just "Dodaj novi" stays
// usable among the template buttons, one template allows everything but deleting, and two or more
// allow that as well.
void TfrmOpcije::OsvjeziGumbe()
{
    const int count = fCall.Predlosci.Count();
    fPages->setEnabled(count >= 1);
    fTemplateButtons[3]->setEnabled(count >= 2);
    for (int i : {1, 2, 4})
        fTemplateButtons[i]->setEnabled(count >= 1);
    // A sole template becomes the standard one, whatever index was stored before. This must
    // precede the loop below, which shows the standard in bold by comparing row numbers.
    if (count == 1)
        fCall.Predlosci.v_standardni_predlozak = 0;
    for (int i = 0; i < fLista->count(); ++i) {
        QFont font = fLista->item(i)->font();
        font.setBold(i == fCall.Predlosci.v_standardni_predlozak);
        fLista->item(i)->setFont(font);
    }
}

void TfrmOpcije::NapuniNazive()
{
    // Setting a cell fires itemChanged, whose handler writes into the selected template. Without
    // the block, filling the grid would write back into the template, and would call Predlozak()
    // even when the list is empty.
    const QSignalBlocker block(fKolone);
    SetNameCell(*fKolone, 0, 0, TrOpcije("Kolona"), false);
    SetNameCell(*fKolone, 0, 1, TrOpcije("Naziv kolone"), false);
    SetNameCell(*fGrupe, 0, 0, TrOpcije("Grupa"), false);
    SetNameCell(*fGrupe, 0, 1, TrOpcije("Naziv grupe"), false);
    const t_predlozak* predlozak = fCall.Predlosci.Count() > 0 ? Predlozak() : nullptr;
    for (int i = 1; i <= 6; ++i) {
        SetNameCell(*fKolone, i, 0, TrOpcije("Kolona") + QString::number(i), false);
        SetNameCell(*fKolone, i, 1, predlozak ? QString::fromStdString(predlozak->v_kolona_naziv[i - 1]) : QString(), true);
    }
    // The group grid may have fewer rows than there are names, so both limits are needed. Without
    // host data it has three rows and just groups 1 and 2 are filled; with seven rows the five
    // names fill rows 1 to 5.
    for (int i = 1; i <= 5 && i < fGrupe->rowCount(); ++i) {
        SetNameCell(*fGrupe, i, 0, TrOpcije("Grupa") + QString::number(i), false);
        SetNameCell(*fGrupe, i, 1, predlozak ? QString::fromStdString(predlozak->v_grupa_naziv[i - 1]) : QString(), false);
    }
}

// Rebuilds the grid from the currency list, one row more than there are currencies: three give
// four rows. The base currency is found by pointer and set bold, and without a template no row is.
void TfrmOpcije::NapuniValute()
{
    const QStringList headings{TrOpcije("Valuta"), TrOpcije("Oznaka"), TrOpcije("Tečaj")};
    fValute->setRowCount(fCall.ListaValuta.Count() + 1);
    const Tvaluta* standard = fCall.Predlosci.Count() > 0 ? Predlozak()->v_standardna_valuta : nullptr;
    for (int column = 0; column < 3; ++column) {
        auto* cell = new QTableWidgetItem(headings[column]);
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
        cell->setTextAlignment(Qt::AlignCenter);
        fValute->setItem(0, column, cell);
    }
    for (int i = 0; i < fCall.ListaValuta.Count(); ++i) {
        const Tvaluta* valuta = fCall.ListaValuta.GetValuta(i);
        const QString texts[] = {QString::fromStdString(valuta->naziv()), QString::fromStdString(valuta->oznaka()),
                                 QString::fromStdString(KalkAmountText(valuta->vrijednost))};
        for (int column = 0; column < 3; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            QFont font = cell->font();
            font.setBold(valuta == standard);
            cell->setFont(font);
            cell->setTextAlignment((column == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            fValute->setItem(i + 1, column, cell);
        }
    }
}

// Connects the correction grids with the selected template in both directions: a grid row holds
// its line, and the line holds its grid. The whole set is rebuilt after a line is added or
// removed, so row numbers and line positions agree again.
void TfrmOpcije::NapuniKorekcije()
{
    if (fCall.Predlosci.Count() == 0)
        return;
    TKalkDataClass& data = Predlozak()->DodatniPodaci;
    auto fill = [](TNoviStringGrid* grid, Tgrupa* group) {
        if (!grid)
            return;
        // Old lines give up this grid before the rows are reused. A line that meanwhile points to
        // another grid is left alone. This reads the lines still held by the rows, so whoever
        // frees lines must call ForgetCorrectionRows first.
        for (int row = 0; row < grid->rowCount(); ++row)
            if (TTrosak* line = grid->RowLine(row); line && line->Grid() == grid)
                line->SetGrid(nullptr);
        grid->clearContents();
        if (!group) {
            grid->SetRowCount(1);
            grid->SetRowObject(0, nullptr);
            return;
        }
        // Row 0 is kept for the group, and an empty group still gets one blank row to click on. No
        // lines give two rows, three lines give four.
        grid->SetRowCount(std::max(1, group->Count()) + 1);
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->SetRowObject(row, nullptr);
        // Row 0 carries the group itself, in the lower grids too. UbaciTrosak and the "Obriši sve"
        // command get the group from there, so without this they would do nothing.
        grid->SetRowObject(0, group);
        group->SetGrid(grid);
        for (int i = 0; i < group->Count(); ++i) {
            group->GetTrosak(i)->SetGrid(grid);
            grid->SetRowObject(i + 1, group->GetTrosak(i));
        }
    };
    for (CorrectionPanel& panel : fKorekcije) {
        // A template may have fewer groups than there are panels. The missing ones pass null,
        // which leaves a single row with no object behind it.
        Tgrupa* group = panel.group < data.Count() ? data.getGrupa(panel.group) : nullptr;
        fill(panel.upper, group);
        fill(panel.lower, group ? group->Grupa() : nullptr);
        // Headings are written after the fill, because clearContents has just removed them.
        if (panel.upper->HasHeader()) {
            const char* headings[] = {"RB", "Opis", "Jed. mj.", "Količina", "Cijena", "Ukupno"};
            for (int column = 0; column < 6; ++column)
                panel.upper->SetCell(column, 0, TranslateText(headings[column]));
        }
    }
}

// --- template commands ---

bool TfrmOpcije::NazivZauzet(const QString& name) const
{
    // Compares whole names, with case counting, against the list entries. The template's own entry
    // is included, so renaming one to its present name is refused too.
    for (int i = 0; i < fLista->count(); ++i)
        if (fLista->item(i)->text() == name)
            return true;
    return false;
}

// Refuses a taken name before anything changes. Otherwise the list entry and the template are
// added together, and the text editors are emptied for the new one.
bool TfrmOpcije::DodajNovi(const QString& name)
{
    if (NazivZauzet(name)) {
        ShowMessage(TranslateText("Predložak sa tim imenom već postoji!"));
        return false;
    }
    fLista->addItem(name);
    fCall.Predlosci.NoviPredlozak()->v_naziv = ShortText(name.toStdString());
    for (int slot : {0, 1, 2, 3, 5, 6}) {
        // The flag stops the clearing from being stored through textChanged as an empty text in
        // the selected template.
        fEditors[slot]->setProperty("loading", true);
        fEditors[slot]->clear();
        fEditors[slot]->setProperty("loading", false);
    }
    OsvjeziGumbe();
    return true;
}

// Works out a name for the copy, then adds the template and its list entry and moves the list to
// that last row. Without a current entry nothing happens.
void TfrmOpcije::Kopiraj()
{
    if (!fLista->currentItem())
        return;
    QString name = fLista->currentItem()->text();
    int occurrences = 0;
    int copies = 0;
    const QString copy = name + TrOpcije("Copy");
    for (int i = 0; i < fLista->count(); ++i) {
        // The comparison adds 1 or 0. With "Ponuda" once in the list and one entry starting with
        // "PonudaCopy", the result is "PonudaCopy2" when "Copy" is left untranslated. A name that
        // occurs more than once is used for the copy unchanged.
        occurrences += fLista->item(i)->text() == name;
        copies += fLista->item(i)->text().startsWith(copy);
    }
    if (occurrences == 1)
        name = copy + QString::number(copies + 1);
    fCall.Predlosci.Kopiraj(name.toStdString());
    fLista->addItem(name);
    fLista->setCurrentRow(fLista->count() - 1);
    OsvjeziGumbe();
}

bool TfrmOpcije::PromijeniIme(const QString& name)
{
    if (NazivZauzet(name)) {
        ShowMessage(TranslateText("Predložak sa tim imenom već postoji!"));
        return false;
    }
    // Uses the index from the template list and not the list's current row, so the entry and the
    // template renamed below are the same one.
    if (QListWidgetItem* entry = fLista->item(fCall.Predlosci.ItemIndex()))
        entry->setText(name);
    Predlozak()->v_naziv = ShortText(name.toStdString());
    OsvjeziGumbe();
    return true;
}

void TfrmOpcije::Obrisi()
{
    // The index is read once, before the deletion, because both the template and its list entry
    // are removed by it. Afterwards ItemIndex is asked again for the row to select.
    const int index = fCall.Predlosci.ItemIndex();
    // The correction grids keep their texts until a template is chosen, but not the
    // rows of lines about to be freed: editing them would write into freed lines.
    for (CorrectionPanel& panel : fKorekcije)
        for (TNoviStringGrid* grid : {panel.upper, panel.lower})
            if (grid)
                ForgetCorrectionRows(*grid);
    fCall.Predlosci.DeletePredlozak(index);
    // takeItem hands the entry over to the caller, so it has to be deleted here.
    delete fLista->takeItem(index);
    fLista->setCurrentRow(fCall.Predlosci.ItemIndex());
    fLista->setFocus();
    OsvjeziGumbe();
}

// The standard is kept as a position in the list. The bold entry changes at once, but the choice
// reaches the file through URedu.
void TfrmOpcije::PostaviStandard()
{
    fCall.Predlosci.v_standardni_predlozak = fCall.Predlosci.ItemIndex();
    OsvjeziGumbe();
}

// A failed save shows its message and keeps the dialog open, so the edits in memory are not lost
// and the user can try again or cancel.
void TfrmOpcije::URedu()
{
    std::string error;
    if (!fCall.SpremiPredloske(&error)) {
        ShowMessage(error);
        return;
    }
    accept();
}

void TfrmOpcije::Odustani()
{
    // The rows refer to lines of the templates that the reload below replaces, so the grids are
    // emptied first. Reversing the two steps would leave rows pointing at old lines.
    for (CorrectionPanel& panel : fKorekcije)
        for (TNoviStringGrid* grid : {panel.upper, panel.lower})
            if (grid)
                grid->SetRowCount(0);
    fCall.Predlosci.LoadFromFile(fCall.PutPodataka() + kPredlosciFile);
    reject();
}

// --- header layout ---

void TfrmOpcije::UbaciSliku(const QString& file)
{
    // Puts the picture in its block, stores its path and switches its display on. The template
    // keeps just the path, so the file has to stay where it is to be shown next time.
    t_predlozak& predlozak = *Predlozak();
    fPicture->setPixmap(QPixmap(file));
    predlozak.v_slika = file.toStdString();
    predlozak.v_prikaz = true;
    QRect block = fPictureBlock->geometry();
    const int area = fLayout->height();
    // A side under ten pixels is replaced by the height of the layout area, for the width as well.
    // With a height of 183, a 4 by 4 block becomes 183 by 183.
    if (block.height() < 10)
        block.setHeight(area);
    if (block.width() < 10)
        block.setWidth(area);
    // A corner outside the layout area is brought back to 10. The move keeps the size, and a block
    // that starts inside is not shifted.
    if (block.top() < 0 || block.top() > area)
        block.moveTop(10);
    if (block.left() < 0 || block.left() > fLayout->width())
        block.moveLeft(10);
    fPictureBlock->setGeometry(block);
    // Stored after the corrections, so the template gets the place actually shown. TPicpos takes
    // top before left, the reverse of the x, y order of Qt.
    predlozak.v_poz_sl = TPicpos{block.top(), block.left(), block.width(), block.height()};
    fPictureBlock->show();
    fIzbaciSliku->setEnabled(true);
}

// Clears the display flag but keeps the path and the position in the template, so the picture's
// place is still known when one is inserted again.
void TfrmOpcije::IzbaciSliku()
{
    fPictureBlock->hide();
    Predlozak()->v_prikaz = false;
    fIzbaciSliku->setEnabled(false);
}

void TfrmOpcije::SpremiPolozaje(const TResizeBox* block)
{
    // Only the block the user moved: the other may not show the template's place (a
    // hidden picture block, a text size under ten pixels), and would overwrite it.
    const QRect place = block->geometry();
    const TPicpos stored{place.top(), place.left(), place.width(), place.height()};
    if (block == fTextBlock)
        Predlozak()->V_poz_text = stored;
    else if (block == fPictureBlock)
        Predlozak()->v_poz_sl = stored;
}

// --- correction lines ---

void TfrmOpcije::DodajStavku(bool trosak)
{
    // The target is the grid last clicked. The header and footer pages reset it to null, and then
    // there is nothing to add to.
    if (!fAktivna)
        return;
    const TTrosak* item = PickItem(this, trosak ? &fCall.Troskovi : &fCall.Korekcije,
                                   trosak ? "Popis troškova" : "Popis korekcijskih elemenata");
    if (!item)
        return;
    // The chosen item stays with the list it came from. The template gets a line of its own with
    // the item's data, so the two can change independently.
    auto line = std::make_unique<TTrosak>(nullptr);
    line->Kopiraj(item);
    UbaciTrosak(std::move(line));
}

// Takes ownership of the line and passes it to the group of the active grid. When no grid is
// active or row 0 holds no group, the line is destroyed on return.
void TfrmOpcije::UbaciTrosak(std::unique_ptr<TTrosak> line)
{
    if (!fAktivna)
        return;
    auto* group = const_cast<Tgrupa*>(dynamic_cast<const Tgrupa*>(fAktivna->RowObject(0)));
    if (!group)
        return;
    // Row 0 is the group, so the clicked row number is the index just after the clicked line. With
    // three lines, a click in row 2 inserts at index 2, between the second and the third. No row
    // (-1) or one beyond the lines appends, as with the blank row 1 of an empty group.
    group->Insert(fRow < 0 || fRow > group->Count() ? group->Count() : fRow, std::move(line));
    GridRowsChanged();
}

void TfrmOpcije::ObrisiRedKorekcije()
{
    if (!fAktivna)
        return;
    // The row must be read before ForgetCorrectionRows clears the row objects. A row without a
    // line, such as the blank one of an empty group, ends the command here.
    TTrosak* line = fAktivna->RowLine(fAktivna->currentRow());
    if (!line)
        return;
    ForgetCorrectionRows(*fAktivna);
    // After this the line pointer is no longer valid. The grid has already forgotten it, so the
    // rebuild in GridRowsChanged does not touch it.
    line->Grupa()->Remove(line);
    GridRowsChanged();
}

// Common last step of adding and removing lines. It expects rows whose lines were freed to be
// cleared beforehand, because NapuniKorekcije first looks at what the rows hold.
void TfrmOpcije::GridRowsChanged()
{
    NapuniKorekcije();
    Predlozak()->DodatniPodaci.FillGrid(nullptr);
}

// One filter serves the text editors, the header boxes and the correction grids, and sorts events
// by object and type. Returning true ends the event here, as with the style shortcuts and the
// presses handled for a grid; the rest goes on to the base class.
bool TfrmOpcije::eventFilter(QObject* object, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (auto* editor = qobject_cast<QTextEdit*>(object)) {
        auto* toolbar = qobject_cast<TRichToolbar*>(editor->property("toolbar").value<QObject*>());
        if (type == QEvent::FocusIn && toolbar) {
            // Editors on the header and footer pages share a toolbar, so the one gaining focus
            // becomes its target. Otherwise the buttons would go on formatting the previous
            // editor.
            toolbar->SetActiveRich(editor);
            toolbar->setEnabled(true);
        } else if (type == QEvent::KeyPress && toolbar && editor->property("slot").toInt() <= 3) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The position here is the number of the toolbar's style button, so the order of keys
            // and buttons must agree. Clicking the button takes the same path as the mouse. The
            // shortcuts cover slots 0 to 3, and for 5 and 6 the keys pass on unchanged.
            const int styles[] = {Qt::Key_B, Qt::Key_I, Qt::Key_U};
            for (int i = 0; i < 3; ++i)
                if (key->modifiers() == Qt::ControlModifier && key->key() == styles[i]) {
                    toolbar->StyleButton(i)->click();
                    return true;
                }
        }
        return QDialog::eventFilter(object, event);
    }
    if (type == QEvent::MouseButtonRelease) {
        if (object == fTextBlock || object == fPictureBlock) {
            // The place is stored once, when the mouse is released, and not during the drag. The
            // event still goes on to the box itself.
            SpremiPolozaje(static_cast<TResizeBox*>(object));
        } else if (object == fLayout && fLayout->height() > 195) {
            // Limits the layout area after the user stretches it: a height of 240 goes back to
            // 195, while 190 stays.
            fLayout->setFixedHeight(195);
        }
        return QDialog::eventFilter(object, event);
    }
    if (type == QEvent::MouseButtonDblClick) {
        for (CorrectionPanel& panel : fKorekcije)
            for (TNoviStringGrid* grid : {panel.upper, panel.lower})
                if (grid && object == grid->viewport() &&
                    grid->columnAt(static_cast<QMouseEvent*>(event)->position().toPoint().x()) == 0) {
                    // A double-click starts with an ordinary press, which has already set fRow, so
                    // the new line goes in at the clicked row. The grid's role decides whether
                    // costs or corrections are offered.
                    fAktivna = grid;
                    DodajStavku(grid->Role() == RoleAddedCosts);
                    return true;
                }
        return QDialog::eventFilter(object, event);
    }
    if (type != QEvent::MouseButtonPress)
        return QDialog::eventFilter(object, event);
    for (CorrectionPanel& panel : fKorekcije)
        for (TNoviStringGrid* grid : {panel.upper, panel.lower}) {
            if (!grid || object != grid->viewport())
                continue;
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            // Both give -1 outside the cells. UbaciTrosak takes such a row as a request to append.
            const int row = grid->rowAt(at.y()), column = grid->columnAt(at.x());
            fAktivna = grid;
            fRow = row;
            grid->Press(row, column);
            // In the upper grids row 0 is the heading, and the space below the rows gives -1, so
            // neither opens the menu. A lower grid has no heading, so its row 0 opens it too.
            const bool opens = grid->Role() == RoleCorrections || row > 0;
            if (mouse->button() == Qt::RightButton && column == 0 && opens) {
                QMenu menu(this);
                QAction* trosak = menu.addAction(TrOpcije("Dodaj trošak"));
                QAction* korekcija = menu.addAction(TrOpcije("Dodaj korekcijski parametar"));
                menu.addSeparator();
                QAction* red = menu.addAction(TrOpcije("Dodaj red"));
                QAction* obrisi = menu.addAction(TrOpcije("Obriši red"));
                QAction* sve = menu.addAction(TrOpcije("Obriši sve"));
                menu.setObjectName("PopupKorekcije");
                trosak->setObjectName("popDodajTrosak");
                korekcija->setObjectName("popDodajKorekciju");
                red->setObjectName("popDodajRed");
                obrisi->setObjectName("popObrisiRed");
                sve->setObjectName("popObrisiSve");
                // The role leaves one of the two add commands visible: costs for the added costs
                // of panel 4, correction parameters for the other grids.
                trosak->setVisible(grid->Role() == RoleAddedCosts);
                korekcija->setVisible(grid->Role() != RoleAddedCosts);
                // The menu is modal, so the commands run after it has closed. Dismissing it
                // returns null, which matches none of the actions.
                QAction* chosen = menu.exec(mouse->globalPosition().toPoint());
                if (chosen == trosak || chosen == korekcija) {
                    DodajStavku(chosen == trosak);
                } else if (chosen == red) {
                    // Adds a blank line at the clicked row, by the same path as a picked item.
                    UbaciTrosak(std::make_unique<TTrosak>(nullptr));
                } else if (chosen == obrisi) {
                    ObrisiRedKorekcije();
                } else if (chosen == sve) {
                    if (auto* group = const_cast<Tgrupa*>(dynamic_cast<const Tgrupa*>(grid->RowObject(0)))) {
                        // The rows must let go before Ocisti removes the lines, because the refill
                        // that follows checks the lines still held by the rows.
                        ForgetCorrectionRows(*grid);
                        group->Ocisti();
                        GridRowsChanged();
                    }
                }
            }
            // Press has already handled the click, so the event stops here and the grid's own
            // mouse handling does not act on it a second time.
            return true;
        }
    return QDialog::eventFilter(object, event);
}

} // namespace kastro::ofertis
