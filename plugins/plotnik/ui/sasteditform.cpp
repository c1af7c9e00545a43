/*
 * Edits a table of text cells in a dialog, drawn at 1.5 times its units as a vertical splitter of
 * rows, with a horizontal splitter of line edits in each row. Typing, dragging a handle and the
 * menu commands write straight into the caller's table, while Begin keeps a copy that Odustani can
 * put back. Commands that change the structure first alter the table, then call Rebuild to make
 * new widgets from it. Cells carry one running number across the rows, which links a line edit to
 * its text. FFocused names the cell a command acts on, and Intext the cell to focus after a
 * rebuild.
 */
#include "plugins/plotnik/ui/sasteditform.h"

#include "foundation/ui/formtranslator.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/sastavnica.h"

#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace kastro {
namespace {

constexpr double kSastScale = 1.5;

// Table units to screen pixels: a cell 50 wide shows as 75, and FromView turns 75 back into 50.
int ToView(int units)
{
    return RoundToIntHalfEven(units * kSastScale);
}

int FromView(int pixels)
{
    return RoundToIntHalfEven(pixels / kSastScale);
}

// The cell's font at 144 pixels per inch, 1.5 times its size on the screen.
QFont CellFont(const TFontRec& rec)
{
    QFont font(QString::fromStdString(rec.Name));
    // Twice the stored size, so size 10 is 20 pixels high. The lower limit of 1 is there because
    // QFont refuses a pixel size of zero or less.
    font.setPixelSize(std::max(1, RoundToIntHalfEven(rec.Size * 144.0 / 72.0)));
    font.setBold(rec.Style & 1);
    font.setItalic(rec.Style & 2);
    font.setUnderline(rec.Style & 4);
    font.setStrikeOut(rec.Style & 8);
    return font;
}

void StoreFont(TFontRec& rec, const QFont& font)
{
    rec.Name = font.family().left(150).toStdString();
    // pixelSize is -1 for a font set in points, as one picked in a font dialog usually is.
    // Doubling the points gives pixels at 144 per inch, so 12 points become 24 here and are stored
    // as size 12.
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 2;
    rec.Size = RoundToIntHalfEven(pixels * 72.0 / 144.0);
    rec.Style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                (font.strikeOut() ? 8 : 0);
}

// An index of -1 puts the cell at the end of the row, any other index puts it at that place.
void NewRowCell(TSastRed& row, int index)
{
    Ttext& cell = row.NewText(index);
    cell.SetWidth(50);
    cell.SetHeight(15);
    cell.SetAlign(3);
}

} // namespace

TSastEditForm::TSastEditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("SastEditForm");
    setWindowTitle("Sastavnica");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(this);
    menu->setObjectName("SastMenu");
    layout->setMenuBar(menu);
    QMenu* datoteka = menu->addMenu("Datoteka");
    datoteka->setObjectName("Datoteka");
    datoteka->addAction("Učitaj", this, &TSastEditForm::Ucitaj)->setObjectName("Ucitaj");
    datoteka->addAction("Spremi", this, &TSastEditForm::Spremi)->setObjectName("Spremi");
    QMenu* uredivanje = menu->addMenu("Uređivanje");
    uredivanje->setObjectName("Uredivanje");
    uredivanje->addAction("Font", this, &TSastEditForm::Font)->setObjectName("FontCmd");
    QMenu* red = menu->addMenu("Red");
    red->setObjectName("Red");
    // The number passed to RedDodaj and KolonaDodaj is 0 for adding at the end and 1 for inserting
    // at the focused cell. Pomakni takes 0 and 1 for a row up or down, 2 and 3 for a cell left or
    // right.
    red->addAction("Dodaj", this, [this] { RedDodaj(0); })->setObjectName("RedDodaj");
    red->addAction("Ubaci", this, [this] { RedDodaj(1); })->setObjectName("RedUbaci");
    red->addAction("Dupliciraj", this, &TSastEditForm::RedDupliciraj)->setObjectName("RedDupliciraj");
    red->addAction("Ukloni", this, &TSastEditForm::RedUkloni)->setObjectName("RedUkloni");
    red->addAction("Pomakni gore", this, [this] { Pomakni(0); })->setObjectName("RedGore");
    red->addAction("Pomakni dolje", this, [this] { Pomakni(1); })->setObjectName("RedDolje");
    QMenu* kolona = menu->addMenu("Kolona");
    kolona->setObjectName("Kolona");
    kolona->addAction("Dodaj", this, [this] { KolonaDodaj(0); })->setObjectName("KolonaDodaj");
    kolona->addAction("Ubaci", this, [this] { KolonaDodaj(1); })->setObjectName("KolonaUbaci");
    kolona->addAction("Ukloni", this, &TSastEditForm::KolonaUkloni)->setObjectName("KolonaUkloni");
    kolona->addAction("Pomakni lijevo", this, [this] { Pomakni(2); })->setObjectName("KolonaLijevo");
    kolona->addAction("Pomakni desno", this, [this] { Pomakni(3); })->setObjectName("KolonaDesno");

    FClient = new QWidget(this);
    FClient->setObjectName("ClientPanel");
    FClient->setLayout(new QVBoxLayout);
    FClient->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FClient, 1);
    FBottom = new QWidget(this);
    FBottom->setObjectName("BottomPanel");
    auto* buttons = new QHBoxLayout(FBottom);
    buttons->addStretch();
    auto* odustani = new QPushButton("Odustani", FBottom);
    odustani->setObjectName("Odustani");
    auto* prihvati = new QPushButton("Prihvati", FBottom);
    prihvati->setObjectName("Prihvati");
    buttons->addWidget(odustani);
    buttons->addWidget(prihvati);
    connect(odustani, &QPushButton::clicked, this, &TSastEditForm::Odustani);
    connect(prihvati, &QPushButton::clicked, this, &TSastEditForm::Prihvati);
    layout->addWidget(FBottom);
    FBottom->setFixedHeight(41);
    // Comes last, when the menus, actions and buttons exist and have their object names.
    TranslateForm(this, "SAST");
}

TSastEditForm::~TSastEditForm()
{
    // Set before the base class deletes the child widgets, because the focus filter and the
    // splitter handlers do nothing while it is true.
    Destroying = true;
}

bool TSastEditForm::StartEdit(Tsastavnica& table)
{
    Begin(table);
    return exec() == QDialog::Accepted;
}

// Must run before any command, as FTable is null until then. The table is kept by pointer and
// edited in place, so it has to outlive the editing.
void TSastEditForm::Begin(Tsastavnica& table)
{
    FTable = &table;
    // The copy stands outside the document, so that taking it is no change of the
    // document's; the table's own flag then tells whether anything was edited.
    orgs.reset(static_cast<Tsastavnica*>(table.CreateSelf(nullptr).release()));
    table.SetChanged(false);
    BuildRows();
}

int TSastEditForm::BottomPanelHeight() const
{
    return FBottom->height();
}

QSize TSastEditForm::ClientSize() const
{
    if (!FTable)
        return {};
    // The menu bar is not counted here; BuildRows adds its height. A table of 400 by 60 gives 600
    // by 90 + 41 + 10 = 141.
    return {ToView(FTable->Width()), ToView(FTable->Height()) + BottomPanelHeight() + 10};
}

Ttext* TSastEditForm::CellText(int number) const
{
    if (!FTable)
        return nullptr;
    for (int r = 0; r < FTable->Count(); ++r) {
        TSastRed& row = *FTable->GetRed(r);
        // Each row passed takes its cell count off the number. With rows of 3 and 2 cells, number
        // 4 leaves 1 in the second row, its second cell; a number past the last cell gives null.
        if (number < row.Count())
            return row.GetText(number);
        number -= row.Count();
    }
    return nullptr;
}

QLineEdit* TSastEditForm::CellEdit(int number) const
{
    // The row splitters have a Tag as well, holding the row index, so the search is limited to
    // line edits.
    for (QLineEdit* edit : FClient->findChildren<QLineEdit*>())
        if (edit->property("Tag").toInt() == number)
            return edit;
    return nullptr;
}

// Expects no rows to be standing: it makes a new FRows without deleting an old one, which is
// Rebuild's task. Row splitters are added in table order, so widget r of FRows is row r of the
// table.
void TSastEditForm::BuildRows()
{
    if (!FTable)
        return;
    const QSize client = ClientSize();
    const QWidget* menu = layout()->menuBar();
    const int menuHeight = menu ? menu->sizeHint().height() : 0;
    // A narrow table still leaves every menu in sight.
    resize(std::max(client.width(), menu ? menu->sizeHint().width() : 0), client.height() + menuHeight);
    FRows = new QSplitter(Qt::Vertical, FClient);
    FRows->setObjectName("Rows");
    FRows->setHandleWidth(5);
    FRows->setChildrenCollapsible(false);
    FClient->layout()->addWidget(FRows);
    QLineEdit* focus = nullptr;
    // Runs on across the rows and is not reset, so that CellText and FocusedCell can turn it back
    // into a row and a cell.
    int number = 0;
    for (int r = 0; r < FTable->Count(); ++r) {
        TSastRed& row = *FTable->GetRed(r);
        auto* cells = new QSplitter(Qt::Horizontal, FRows);
        cells->setObjectName(QString("Row%1").arg(r));
        cells->setProperty("Tag", r);
        cells->setHandleWidth(1);
        cells->setChildrenCollapsible(false);
        for (int c = 0; c < row.Count(); ++c, ++number) {
            Ttext& cell = *row.GetText(c);
            auto* edit = new QLineEdit(QString::fromStdString(cell.Text()), cells);
            edit->setObjectName(QString("Cell%1").arg(number));
            edit->setProperty("Tag", number);
            edit->setFont(CellFont(cell.Font()));
            edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            edit->setMinimumSize(1, 1);
            edit->installEventFilter(this);
            // textEdited fires for the user's typing, not for setText. The handler holds a
            // reference to the cell, so a command that removes cells has to rebuild the widgets
            // before anyone types again.
            connect(edit, &QLineEdit::textEdited, this,
                    [&cell](const QString& text) { cell.SetText(text.toStdString()); });
            if (&cell == Intext)
                focus = edit;
        }
        connect(cells, &QSplitter::splitterMoved, this,
                [this, cells](int pos, int index) { SplitterMoved(cells, index, pos); });
    }
    ShowTableSizes();
    connect(FRows, &QSplitter::splitterMoved, this, [this] { ApplyRowHeights(); });
    if (focus) {
        focus->setFocus();
        // Set by hand because the focus event may not arrive until the window is shown, and a
        // command chosen before that still needs its cell.
        FFocused = focus;
    }
}

bool TSastEditForm::eventFilter(QObject* watched, QEvent* event)
{
    // Loss of focus is ignored on purpose: opening a menu or the font dialog takes the focus away,
    // yet the command must still know which cell was last used. The event itself is passed on as
    // usual.
    if (event->type() == QEvent::FocusIn && !Destroying)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            FFocused = edit;
    return QDialog::eventFilter(watched, event);
}

void TSastEditForm::ShowTableSizes()
{
    if (!FRows)
        return;
    // Lays out the panel now, so that the splitters have their real size before the sizes are
    // handed out.
    FClient->layout()->activate();
    QList<int> heights;
    for (int r = 0; r < FTable->Count(); ++r) {
        TSastRed& row = *FTable->GetRed(r);
        heights << ToView(row.Height());
        auto* cells = qobject_cast<QSplitter*>(FRows->widget(r));
        QList<int> widths;
        int used = 0;
        for (int c = 0; c + 1 < row.Count(); ++c) {
            // A cell after the first gives up one pixel for the handle before it. With widths 100
            // and 80 in a table 250 wide, the first two cells get 150 and 119, and the last gets
            // the rest, 375 - 269 = 106, whatever its own width says.
            widths << ToView(row.GetText(c)->Width()) - (c > 0 ? 1 : 0);
            used += widths.back();
        }
        if (row.Count() > 0 && cells) {
            widths << std::max(1, ToView(FTable->Width()) - used);
            cells->setSizes(widths);
        }
    }
    FRows->setSizes(heights);
}

void TSastEditForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done again because sizes set before the window is shown are fitted to a layout that may not
    // be final.
    ShowTableSizes();
}

// Deleting FRows deletes its line edits, so FFocused is cleared first, and Destroying keeps the
// focus filter from storing an edit that is about to go. Set Intext before calling if a cell
// should get the focus; without it FFocused stays null until the user enters a cell.
void TSastEditForm::Rebuild()
{
    Destroying = true;
    FFocused = nullptr;
    delete FRows;
    FRows = nullptr;
    Destroying = false;
    BuildRows();
}

void TSastEditForm::ApplyRowHeights()
{
    if (Destroying || !FRows)
        return;
    const QList<int> sizes = FRows->sizes();
    // The splitter's sizes are pixels, so they go back through FromView before being stored in the
    // rows.
    for (int r = 0; r < FTable->Count() && r < sizes.size(); ++r)
        FTable->GetRed(r)->SetHeight(FromView(sizes[r]));
    FTable->SetHeight(0);
}

void TSastEditForm::ApplyCellWidths(QSplitter* rowSplitter)
{
    if (Destroying)
        return;
    TSastRed* row = FTable->GetRed(rowSplitter->property("Tag").toInt());
    if (!row)
        return;
    const QList<int> sizes = rowSplitter->sizes();
    // Undoes the one pixel taken off in ShowTableSizes: 119 pixels become 79 units, plus 1 is 80
    // again. The last cell is left out, since its shown width is just what remains of the table.
    for (int c = 0; c + 1 < row->Count() && c < sizes.size(); ++c)
        row->GetText(c)->SetWidth(FromView(sizes[c]) + (c > 0 ? 1 : 0));
}

void TSastEditForm::SplitterMoved(QSplitter* rowSplitter, int index, int x)
{
    if (Destroying || !FRows)
        return;
    // Handle `index` stands right of cell index - 1; snap its left edge onto a handle of
    // another row within 5 pixels.
    for (int r = 0; r < FRows->count(); ++r) {
        auto* other = qobject_cast<QSplitter*>(FRows->widget(r));
        if (!other || other == rowSplitter)
            continue;
        for (int h = 1; h < other->count(); ++h) {
            const int left = other->handle(h)->x();
            // The first handle found within reach wins, in row order, not the nearest one. An
            // exact match needs no correction and is passed over.
            if (std::abs(left - x) <= 5 && left != x) {
                QList<int> sizes = rowSplitter->sizes();
                const int cellLeft = rowSplitter->widget(index - 1)->x();
                // What the left cell gains the right one loses, so the row keeps its width. For a
                // cell at 100 that is 50 wide and a foreign handle at 153, delta is 53 - 50 = 3.
                const int delta = (left - cellLeft) - sizes[index - 1];
                sizes[index - 1] += delta;
                if (index < sizes.size())
                    sizes[index] -= delta;
                rowSplitter->setSizes(sizes);
                // setSizes does not emit splitterMoved, so the snapped widths have to be stored
                // here.
                ApplyCellWidths(rowSplitter);
                return;
            }
        }
    }
    ApplyCellWidths(rowSplitter);
}

// On failure row and cell keep the values they came with, which RedDodaj and RedDupliciraj use as
// their defaults.
bool TSastEditForm::FocusedCell(int& row, int& cell) const
{
    QLineEdit* edit = FFocused;
    if (!edit || !FTable)
        return false;
    int number = edit->property("Tag").toInt();
    for (int r = 0; r < FTable->Count(); ++r) {
        const int count = FTable->GetRed(r)->Count();
        if (number < count) {
            row = r;
            cell = number;
            return true;
        }
        number -= count;
    }
    return false;
}

void TSastEditForm::RedDodaj(int tag)
{
    if (!FTable)
        return;
    // Without a focused cell an inserted row goes to index 1.
    int row = 1, cell = 0;
    if (tag == 1)
        FocusedCell(row, cell);
    TSastRed& made = FTable->NewRed(tag == 0 ? -1 : row);
    made.SetHeight(15);
    // Empties the new row of any cells it came with, so that it starts with exactly the one cell
    // added below.
    while (made.Count() > 0)
        made.Remove(made.GetText(0));
    NewRowCell(made, -1);
    FTable->SetHeight(0);
    Intext = made.GetText(0);
    Rebuild();
}

void TSastEditForm::RedDupliciraj()
{
    if (!FTable || !CellText(0))
        return;
    int row = 0, cell = 0;
    FocusedCell(row, cell);
    // Taken before the new row shifts the indexes; the pointer still names the source cell, which
    // gets the focus back after the rebuild.
    Ttext* from = FTable->GetRed(row)->GetText(cell);
    TSastRed& made = FTable->NewRed(row);
    made.SetHeight(15);
    NewRowCell(made, -1);
    // The new row took the place of its source, which moved down by one: duplicating row 2 puts
    // the copy at 2 and reads from 3.
    made.Kopiraj(*FTable->GetRed(row + 1));
    FTable->SetHeight(0);
    Intext = from;
    Rebuild();
}

void TSastEditForm::RedUkloni()
{
    int row = 0, cell = 0;
    if (!FocusedCell(row, cell))
        return;
    FTable->GetRed(row)->RemoveSelf();
    FTable->SetHeight(0);
    // The removed row may have held this cell, so it must not be looked for in the rebuild.
    Intext = nullptr;
    Rebuild();
}

// Adds a cell to the focused row alone; the other rows keep their cell count.
void TSastEditForm::KolonaDodaj(int tag)
{
    int row = 0, cell = 0;
    if (!FocusedCell(row, cell))
        return;
    TSastRed& red = *FTable->GetRed(row);
    red.SetHeight(15);
    NewRowCell(red, tag == 0 ? -1 : cell);
    Intext = red.GetText(tag == 0 ? red.Count() - 1 : cell);
    // Makes room for the new cell, which is 50 wide. In the other rows the last cell is shown
    // wider by that amount.
    FTable->SetWidth(FTable->Width() + 50);
    FTable->SetHeight(0);
    Rebuild();
}

void TSastEditForm::KolonaUkloni()
{
    int row = 0, cell = 0;
    if (!FocusedCell(row, cell))
        return;
    // The table keeps its width, so the row's last remaining cell is shown filling the gap.
    FTable->GetRed(row)->GetText(cell)->RemoveSelf();
    Intext = nullptr;
    Rebuild();
}

void TSastEditForm::Pomakni(int tag)
{
    int row = 0, cell = 0;
    if (!FocusedCell(row, cell))
        return;
    TSastRed& red = *FTable->GetRed(row);
    // Fetched before the move, because the pointer follows the cell while the row and cell numbers
    // stop matching it.
    Intext = red.GetText(cell);
    switch (tag) {
    case 0:
        FTable->Move(row, row - 1);
        break;
    case 1:
        FTable->Move(row, row + 1);
        break;
    case 2:
        red.Move(cell, cell - 1);
        break;
    case 3:
        red.Move(cell, cell + 1);
        break;
    default:
        break;
    }
    Rebuild();
}

void TSastEditForm::Prihvati()
{
    // Nothing is left to copy, as the edits are already in the table.
    accept();
}

void TSastEditForm::Odustani()
{
    // Restores the copy before reject ends the dialog, and leaves a table whose changed flag is
    // not set alone.
    if (FTable && orgs && FTable->Changed())
        FTable->Kopiraj(*orgs);
    reject();
}

void TSastEditForm::Ucitaj()
{
    if (!FTable)
        return;
    const QString name = QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(PlotDefinitionsFolder()),
                                                      "Sastavnica (*.pks)");
    if (name.isEmpty())
        return;
    FTable->LoadFromFile(name.toStdString());
    // The line edits still show and refer to the cells from before loading, so they are made anew.
    Rebuild();
}

void TSastEditForm::Spremi()
{
    if (!FTable)
        return;
    QFileDialog dialog(this, QString(), QString::fromStdString(PlotDefinitionsFolder()), "Sastavnica (*.pks)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Adds the extension when the user types a name without one.
    dialog.setDefaultSuffix("pks");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Writes the table as it stands now, including edits that have not been accepted yet.
    FTable->SaveToFile(dialog.selectedFiles().front().toStdString());
    Rebuild();
}

void TSastEditForm::Font()
{
    QLineEdit* edit = FFocused;
    if (!edit)
        return;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, edit->font(), this);
    if (ok)
        edit->setFont(chosen);
    if (Ttext* cell = CellText(edit->property("Tag").toInt())) {
        // StoreFont sets the name, size and style on a copy of the cell's record, so its other
        // fields go back unchanged.
        TFontRec rec = cell->Font();
        StoreFont(rec, edit->font());
        cell->SetFont(rec);
    }
}

} // namespace kastro
