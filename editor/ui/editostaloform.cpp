/*
 * Edits an extra-sale list in a grid: the list holds the data and the tree widget shows it as
 * formatted text. The toolbar actions change the list and then rebuild the rows, while a typed
 * cell comes back through itemChanged to EditCell, which writes the field and redraws the row from
 * the list. An item's top-level index is its row index in the list, so the two must stay in step.
 * filling_ tells the form's own writes to the grid from the user's.
 */
#include "editor/ui/editostaloform.h"

#include "catalogues/dodatnaprodaja.h"
#include "editor/numberentry.h"
#include "editor/ui/gridcolumns.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

TEditOstaloForm::TEditOstaloForm(QWidget* parent)
    : QWidget(parent), ToolBar(new QToolBar), VTS(new QTreeWidget)
{
    setObjectName("EditOstaloForm");
    ToolBar->setObjectName("ToolBar1");
    acDodaj = ToolBar->addAction(QString::fromStdString(TranslateText("Dodaj ostalo")));
    acDodaj->setObjectName("acDodaj");
    acObrisi = ToolBar->addAction(QString::fromStdString(TranslateText("Obriši ostalo")));
    acObrisi->setObjectName("acObrisi");
    VTS->setObjectName("VTS");
    VTS->setRootIsDecorated(false);
    VTS->setColumnCount(8);
    SetupSaleRowGrid(*VTS, {0, 7});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ToolBar);
    column->addWidget(VTS, 1);

    connect(acDodaj, &QAction::triggered, this, [this] {
        if (!fDodatnaProdaja)
            return;
        fDodatnaProdaja->NoviRed();
        Rebuild();
    });
    connect(acObrisi, &QAction::triggered, this, [this] {
        // The index is -1 when no row is current. It is taken before Rebuild, which deletes the
        // items.
        const int row = VTS->currentItem() ? VTS->indexOfTopLevelItem(VTS->currentItem()) : -1;
        if (!fDodatnaProdaja || row < 0)
            return;
        fDodatnaProdaja->ObrisiRed(row);
        Rebuild();
        if (OnChange)
            OnChange(this);
    });
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // setText in ShowRow emits itemChanged too; without the flag a redraw would come back here
        // as an edit.
        if (!filling_)
            EditCell(VTS->indexOfTopLevelItem(item), column, item->text(column).toStdString());
    });
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    Rebuild();
    TranslateForm(this, "EditOstaloForm");
}

void TEditOstaloForm::SetDodatnaProdaja(TdodatnaProdaja* value)
{
    fDodatnaProdaja = value;
    Rebuild();
}

double TEditOstaloForm::Iznos() const
{
    return fDodatnaProdaja ? fDodatnaProdaja->GetIznos() : 0;
}

void TEditOstaloForm::SetVIMode(TVIModeU value)
{
    // Either bit is enough: 6 (viuTool | viuRabat) shows both the toolbar and the discount, 2
    // shows the toolbar and hides column 6.
    VTS->setColumnHidden(6, !(value & (viuAll | viuRabat)));
    ToolBar->setVisible(value & (viuAll | viuTool));
}

void TEditOstaloForm::Rebuild()
{
    filling_ = true;
    VTS->clear();
    const int count = fDodatnaProdaja ? fDodatnaProdaja->GetCount() : 0;
    for (int row = 0; row < count; ++row) {
        auto* item = new QTreeWidgetItem(VTS);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        ShowRow(*item, row);
    }
    filling_ = false;
    // Clearing the tree dropped the current item, so deletion stays off until a row is current
    // again.
    UpdateActions();
}

void TEditOstaloForm::ShowRow(QTreeWidgetItem& item, int row)
{
    const TredDodatneProdaje& r = *fDodatnaProdaja->GetRed(row);
    // The earlier value is restored rather than false, since Rebuild calls this with the flag
    // already set and needs it for its next rows.
    const bool was = filling_;
    filling_ = true;
    const std::string texts[] = {std::to_string(row + 1), r.Sifra, r.Opis, r.jmj, AmountText(r.kolicina),
                                 AmountText(r.cijena), AmountText(r.rabat), AmountText(r.GetIznos())};
    for (int c = 0; c < 8; ++c)
        item.setText(c, QString::fromStdString(texts[c]));
    for (int c = 4; c < 8; ++c)
        item.setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    filling_ = was;
}

void TEditOstaloForm::EditCell(int row, int column, const std::string& text)
{
    TredDodatneProdaje* r = fDodatnaProdaja ? fDodatnaProdaja->GetRed(row) : nullptr;
    // Columns 0 and 7 are the row number and the computed amount, with no field to write.
    if (!r || column < 1 || column > 6)
        return;
    bool taken = true;
    switch (column) {
    case 1: r->Sifra = text; break;
    case 2: r->Opis = text; break;
    case 3: r->jmj = text; break;
    case 4: taken = TakeNumber(NumberEntry(text), text, r->kolicina); break;
    case 5: taken = TakeNumber(NumberEntry(text), text, r->cijena); break;
    case 6: taken = TakeNumber(NumberEntry(text), text, r->rabat); break;
    }
    // Redrawn even when the number was refused, so that the stored value replaces the typed text;
    // after an accepted one the amount in column 7 follows.
    if (QTreeWidgetItem* item = VTS->topLevelItem(row))
        ShowRow(*item, row);
    if (taken && OnChange)
        OnChange(this);
}

void TEditOstaloForm::UpdateActions()
{
    acDodaj->setEnabled(fDodatnaProdaja != nullptr);
    acObrisi->setEnabled(fDodatnaProdaja && fDodatnaProdaja->GetCount() > 0 && VTS->currentItem());
}

} // namespace kastro
