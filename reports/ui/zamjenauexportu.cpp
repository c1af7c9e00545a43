/*
 * Edits the replacement table one export column at a time, in a grid of old and new values.
 * ShowColumn picks the column and FillGrid copies its entries into the grid; each cell edit goes
 * the other way, with GridEdited rebuilding the column's whole entry list from the grid. filling_
 * separates the two directions, so that a fill is not taken for an edit. The form refers to the
 * caller's table, which has to outlive it, and Save writes that table to its file.
 */
#include "reports/ui/zamjenauexportu.h"

#include "foundation/textcase.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "reports/exportreplacement.h"
#include "reports/partlistrows.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

QString ReplaceText(const std::string& text)
{
    return QString::fromStdString(TranslateText(text));
}

} // namespace

TZamjenaUExportuForm::TZamjenaUExportuForm(TreplaceList& table, QWidget* parent) : QDialog(parent), table_(table)
{
    setObjectName("ZamjenaUExportuForm");
    setWindowTitle("Zamjena");
    cbStupac = new QComboBox;
    cbStupac->setObjectName("cbStupac");
    for (int i = 0; i < kExportColumns; ++i)
        cbStupac->addItem(ReplaceText(ExportColumnLongName(i)));
    sgZamjena = new QTableWidget(0, 2);
    sgZamjena->setObjectName("sgZamjena");
    sgZamjena->setHorizontalHeaderLabels({ReplaceText("Vrijednost"), ReplaceText("Nova vrijednost")});
    sgZamjena->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgZamjena->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->setObjectName("PopupMenu1");
    DodajRed = menu->addAction("Dodaj red");
    DodajRed->setObjectName("DodajRed");
    ObrisiRed = menu->addAction("Obriši red");
    ObrisiRed->setObjectName("ObrisiRed");
    btnSpremi = new QPushButton("Spremi");
    btnSpremi->setObjectName("btnSpremi");
    btnSpremi->setAutoDefault(false);
    btnIzlaz = new QPushButton("Izlaz");
    btnIzlaz->setObjectName("btnIzlaz");
    btnIzlaz->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSpremi);
    buttons->addWidget(btnIzlaz);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cbStupac);
    layout->addWidget(sgZamjena);
    layout->addLayout(buttons);

    // Connected after the items were added, because the first item added selects itself and would
    // call ShowColumn before the grid exists.
    connect(cbStupac, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            ShowColumn(index);
    });
    connect(sgZamjena, &QTableWidget::itemChanged, this, [this] { GridEdited(); });
    // A table reports the position in coordinates of its viewport, not of its outer frame, so it
    // is mapped through the viewport.
    connect(sgZamjena, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(sgZamjena->viewport()->mapToGlobal(at)); });
    connect(DodajRed, &QAction::triggered, this, &TZamjenaUExportuForm::AddRow);
    connect(ObrisiRed, &QAction::triggered, this, &TZamjenaUExportuForm::DeleteRow);
    connect(btnSpremi, &QPushButton::clicked, this, &TZamjenaUExportuForm::Save);
    connect(btnIzlaz, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this, "RPLED");
    resize(520, 420);
    ShowColumn(0);
}

void TZamjenaUExportuForm::EditReplacements(TreplaceList& table, int column, QWidget* parent)
{
    TZamjenaUExportuForm form(table, parent);
    // The constructor has already shown column 0, which stays if the requested column has no
    // field.
    form.ShowColumn(column);
    form.exec();
}

void TZamjenaUExportuForm::ShowColumn(int column)
{
    // The methods below dereference GetField(column_) without a check, so a column without a field
    // is refused before column_ changes.
    if (!table_.GetField(column))
        return;
    column_ = column;
    if (cbStupac->currentIndex() != column) {
        // When the call does not come from the combo box, its index is brought in line silently;
        // otherwise its handler would call ShowColumn a second time.
        const QSignalBlocker block(cbStupac);
        cbStupac->setCurrentIndex(column);
    }
    FillGrid(0);
}

void TZamjenaUExportuForm::FillGrid(int currentRow)
{
    const StringList& entries = *table_.GetField(column_);
    // setItem raises itemChanged. Without the flag the first cell set would make GridEdited clear
    // the entries that this loop is still reading.
    filling_ = true;
    // A column without entries still gets one blank row, so that there is somewhere to type the
    // first pair.
    sgZamjena->setRowCount(std::max(entries.Count(), 1));
    for (int r = 0; r < sgZamjena->rowCount(); ++r) {
        const bool entry = r < entries.Count();
        sgZamjena->setItem(r, 0, new QTableWidgetItem(entry ? QString::fromStdString(entries.Name(r)) : QString()));
        sgZamjena->setItem(r, 1,
                           new QTableWidgetItem(entry ? QString::fromStdString(entries.ValueFromIndex(r)) : QString()));
    }
    filling_ = false;
    // Deleting the last of three rows asks for row 2 with two rows left, and row 1 becomes
    // current. The row count is at least 1, so the upper bound is not negative.
    sgZamjena->setCurrentCell(std::clamp(currentRow, 0, sgZamjena->rowCount() - 1), 0);
}

void TZamjenaUExportuForm::GridEdited()
{
    if (filling_)
        return;
    StringList& entries = *table_.GetField(column_);
    entries.Clear();
    for (int r = 0; r < sgZamjena->rowCount(); ++r) {
        const QTableWidgetItem* key = sgZamjena->item(r, 0);
        const QTableWidgetItem* value = sgZamjena->item(r, 1);
        // A row without a key is left out of the entries but stays in the grid until the next
        // fill.
        if (!key || key->text().isEmpty())
            continue;
        // The key "red" with the value "Crvena" is stored as "RED=Crvena"; the value keeps its
        // letter case.
        entries.Add(UpperUtf8(key->text().toStdString()) + "=" + (value ? value->text().toStdString() : ""));
    }
}

void TZamjenaUExportuForm::AddRow()
{
    // The blank entry exists to make FillGrid show one more row. It stays in the list until the
    // next cell edit rebuilds the entries.
    table_.GetField(column_)->Add("");
    FillGrid(sgZamjena->currentRow());
}

void TZamjenaUExportuForm::DeleteRow()
{
    StringList& entries = *table_.GetField(column_);
    const int row = sgZamjena->currentRow();
    // Covers a grid without a current row and the blank row of an empty column, which has no entry
    // behind it.
    if (row < 0 || row >= entries.Count())
        return;
    entries.Delete(row);
    FillGrid(row);
}

void TZamjenaUExportuForm::Save()
{
    const std::string file = ExportReplaceFileName();
    // Writes the whole table, not just the column shown, and leaves the form open.
    if (!table_.SaveToFile(file))
        ShowMessage("Cannot write file \"" + file + "\"");
}

} // namespace kastro
