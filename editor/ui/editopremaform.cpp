/*
 * Edits the piece items of one hardware list in a grid whose row numbers equal the list's indexes,
 * so a row can be handed straight to the list. Typed text arrives through itemChanged, goes to
 * EditCell and is written to the item, after which the row is drawn again from the model. Adding
 * docks a pick panel under the grid, and its callbacks lead back to PickAdded and PickClosed. The
 * filling_ flag separates the form's own cell writes from the user's. Removals, accepted edits and
 * picks end in OnChange.
 */
#include "editor/ui/editopremaform.h"

#include "editor/accessories.h"
#include "editor/numberentry.h"
#include "editor/ui/gridcolumns.h"
#include "editor/ui/odaberiopremuform.h"
#include "editor/ui/pickpanel.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "model/potrosni.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro {

namespace {

// Null for a missing list and for an item of another kind, so callers need just one test.
TKomadni* PieceAt(const Tpotrosni* list, int row)
{
    return list ? dynamic_cast<TKomadni*>(list->GetItem(row)) : nullptr;
}

} // namespace

TEditOpremaForm::TEditOpremaForm(QWidget* parent)
    : QWidget(parent), ToolBar(new QToolBar), VTS(new QTreeWidget), BottomPanel(new QWidget)
{
    setObjectName("EditOpremaForm");
    ToolBar->setObjectName("ToolBar1");
    acDodaj = ToolBar->addAction(QString::fromStdString(TranslateText("Dodaj opremu")));
    acDodaj->setObjectName("acDodaj");
    acObrisi = ToolBar->addAction(QString::fromStdString(TranslateText("Obriši opremu")));
    acObrisi->setObjectName("acObrisi");
    VTS->setObjectName("VTS");
    VTS->setRootIsDecorated(false);
    // Columns 4 and 6, left out of this list, are the two that EditCell accepts.
    SetupSaleRowGrid(*VTS, {0, 1, 2, 3, 5, 7});
    BottomPanel->setObjectName("BottomPanel");
    BottomPanel->setFixedHeight(0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ToolBar);
    column->addWidget(VTS, 1);
    column->addWidget(BottomPanel);

    connect(acDodaj, &QAction::triggered, this, [this] { OpenPick(); });
    connect(acObrisi, &QAction::triggered, this, [this] {
        // No current row gives -1, which the next test rejects before the list is touched.
        const int row = VTS->currentItem() ? VTS->indexOfTopLevelItem(VTS->currentItem()) : -1;
        if (!fTarget || row < 0 || row >= fTarget->Count())
            return;
        fTarget->RemoveItem(row);
        Rebuild();
        if (OnChange)
            OnChange(this);
    });
    // setText raises itemChanged too; without the flag, filling the grid would come back as user
    // edits.
    connect(VTS, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (!filling_)
            EditCell(VTS->indexOfTopLevelItem(item), column, item->text(column).toStdString());
    });
    connect(VTS, &QTreeWidget::currentItemChanged, this, [this] { UpdateActions(); });
    Rebuild();
    TranslateForm(this, "EditOpremaForm");
}

TEditOpremaForm::~TEditOpremaForm()
{
    // The callback is cleared first, so that deleting the pick can't call PickClosed on a form
    // already being destroyed.
    if (fOdaberiOpremuForm) {
        fOdaberiOpremuForm->OnZavrsi = nullptr;
        delete fOdaberiOpremuForm.data();
    }
}

void TEditOpremaForm::SetSource(TListaGrupaPotrosnog* value)
{
    fSource = value;
    UpdateActions();
}

void TEditOpremaForm::SetTarget(Tpotrosni* value)
{
    fTarget = value;
    Rebuild();
}

double TEditOpremaForm::Iznos() const
{
    double sum = 0;
    // Items that aren't pieces add nothing: amounts of 12.5 and 7.5 with another kind between them
    // give 20. Without a target the sum is 0.
    for (int i = 0; fTarget && i < fTarget->Count(); ++i)
        if (const TKomadni* piece = PieceAt(fTarget, i))
            sum += piece->Iznos();
    return sum;
}

// For example, vioTool | vioPrice is 10: 10 & 5 is 0 and hides the discount, 10 & 9 is 8 and shows
// price and amount, 10 & 3 is 2 and shows the toolbar.
void TEditOpremaForm::SetVIMode(TVIModeO value)
{
    VTS->setColumnHidden(6, !(value & (vioAll | vioRabat)));
    const bool prices = value & (vioAll | vioPrice);
    VTS->setColumnHidden(5, !prices);
    VTS->setColumnHidden(7, !prices);
    ToolBar->setVisible(value & (vioAll | vioTool));
}

void TEditOpremaForm::Rebuild()
{
    filling_ = true;
    VTS->clear();
    for (int row = 0; fTarget && row < fTarget->Count(); ++row) {
        auto* item = new QTreeWidgetItem(VTS);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        ShowRow(*item, row);
    }
    filling_ = false;
    // Clearing the grid dropped the current row, so the delete action has to be worked out again.
    UpdateActions();
}

void TEditOpremaForm::ShowRow(QTreeWidgetItem& item, int row)
{
    // Rebuild calls this with the flag already set; restoring the old value instead of false keeps
    // the guard up for its remaining rows.
    const bool was = filling_;
    filling_ = true;
    const TKomadni* piece = PieceAt(fTarget, row);
    // An item that isn't a piece still gets its row, with code, name and zero figures, because
    // skipping it would shift later rows off their list indexes.
    const TPotrosniOsnovni* any = fTarget->GetItem(row);
    const std::string texts[] = {std::to_string(row + 1),
                                 any ? any->Sifra() : "",
                                 any ? any->Naziv() : "",
                                 piece ? piece->Jmj() : "",
                                 AmountText(piece ? piece->Kolicina() : 0),
                                 AmountText(piece ? piece->Cijena() : 0),
                                 AmountText(piece ? piece->Rabat : 0),
                                 AmountText(piece ? piece->Iznos() : 0)};
    for (int c = 0; c < 8; ++c)
        item.setText(c, QString::fromStdString(texts[c]));
    filling_ = was;
}

void TEditOpremaForm::EditCell(int row, int column, const std::string& text)
{
    TKomadni* piece = PieceAt(fTarget, row);
    if (!piece)
        return;
    bool taken = false;
    if (column == 4) {
        // Starts from the stored quantity, not from Kolicina() which the grid shows, and goes back
        // through the setter as a float.
        double quantity = piece->StoredKolicina();
        taken = TakeNumber(NumberEntry(text), text, quantity);
        if (taken)
            piece->SetKolicina(float(quantity));
    } else if (column == 6) {
        taken = TakeNumber(NumberEntry(text), text, piece->Rabat);
    }
    // Runs for refused text and other columns as well, so the cell returns to what the model
    // holds.
    if (QTreeWidgetItem* item = VTS->topLevelItem(row))
        ShowRow(*item, row);
    if (taken && OnChange)
        OnChange(this);
}

void TEditOpremaForm::UpdateActions()
{
    // One pick at a time: adding stays off while a panel is open.
    acDodaj->setEnabled(fSource && !fOdaberiOpremuForm);
    acObrisi->setEnabled(fTarget && fTarget->Count() > 0 && VTS->currentItem());
}

void TEditOpremaForm::OpenPick()
{
    if (!fSource || fOdaberiOpremuForm)
        return;
    fOdaberiOpremuForm = OpenPickPanel(*this, *BottomPanel);
    fOdaberiOpremuForm->SetGroupType(gtProject);
    fOdaberiOpremuForm->SetTarget(fTarget);
    fOdaberiOpremuForm->SetListaGrupaPotrosnog(fSource);
    fOdaberiOpremuForm->TargetName.clear();
    fOdaberiOpremuForm->OnDodaj = [this](QWidget*) { PickAdded(); };
    fOdaberiOpremuForm->OnZavrsi = [this](QWidget*) { PickClosed(); };
    fOdaberiOpremuForm->show();
    UpdateActions();
    if (OnMoveToView)
        OnMoveToView(this);
}

void TEditOpremaForm::PickAdded()
{
    Rebuild();
    if (OnChange)
        OnChange(this);
}

void TEditOpremaForm::PickClosed()
{
    // Must be emptied before UpdateActions, which would otherwise still see an open pick and leave
    // adding disabled.
    fOdaberiOpremuForm = nullptr;
    ClosePickPanel(*this, *BottomPanel);
    UpdateActions();
}

} // namespace kastro
