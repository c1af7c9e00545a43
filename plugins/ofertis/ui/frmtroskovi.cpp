/*
 * Runs a two-page window that edits the cost items and correction items of a TOfertisCall in
 * place. One loop builds both pages and records them in fPage, whose index equals the Stranica
 * value, so a handler finds its list, item type and view from the page number alone. Each command
 * changes the list in memory first and then goes through Spremi, which writes that list and
 * refills both views. Unos and Pitaj are read when a command runs, so replacing them after
 * construction takes effect.
 */
#include "plugins/ofertis/ui/frmtroskovi.h"

#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ui/frmtroskoviunos.h"
#include "plugins/ofertis/ui/itemlistview.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kastro::ofertis {

TfrmTroskovi::TfrmTroskovi(TOfertisCall& call, Stranica stranica, QWidget* parent) : QDialog(parent), fCall(call)
{
    setObjectName("frmTroskovi");
    setWindowTitle("Troškovi");
    resize(700, 420);
    fPages = new QTabWidget(this);
    fPages->setObjectName("PageControl1");
    // These arrays are parallel: index 0 is the cost page and index 1 the correction page, in the
    // order of Stranica. Another page would need an entry in each, a larger fPage and its own
    // branch in Spremi.
    const char* const captions[] = {"Troškovi", "Korekcijski parametri"};
    const char* const suffixes[] = {"T", "K"};
    Tgrupa* const lists[] = {&call.Troskovi, &call.Korekcije};
    const TtipTroska kinds[] = {TrTrosak, TrKorekt};
    for (int i = 0; i < 2; ++i) {
        auto* tab = new QWidget(fPages);
        tab->setObjectName(i == 0 ? "TabTroskovi" : "TabKorekcije");
        QTreeWidget* view = MakeItemListView(tab, i == 0 ? "ListTroskovi" : "ListKorekcije");
        auto button = [&](const char* name, const char* text) {
            auto* b = new QPushButton(text, tab);
            b->setObjectName(QString(name) + suffixes[i]);
            return b;
        };
        QPushButton* dodaj = button("btnDodaj", "Dodaj");
        dodaj->setDefault(i == 0);
        QPushButton* promijeni = button("btnPromijeni", "Promijeni");
        QPushButton* obrisi = button("btnObrisi", "Obriši");
        QPushButton* izlaz = button("btnIzlaz", "Izlaz");
        promijeni->setEnabled(false);
        obrisi->setEnabled(false);
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {dodaj, promijeni, obrisi})
            buttons->addWidget(b);
        buttons->addStretch();
        buttons->addWidget(izlaz);
        auto* column = new QVBoxLayout(tab);
        column->addWidget(view);
        column->addLayout(buttons);
        fPages->addTab(tab, captions[i]);
        fPage[i] = {lists[i], kinds[i], view, promijeni, obrisi};

        // Captured by value in the handlers below, since i no longer exists when they run.
        const auto page = static_cast<Stranica>(i);
        connect(dodaj, &QPushButton::clicked, this, [this, page] { Dodaj(page); });
        connect(promijeni, &QPushButton::clicked, this, [this, page] { Promijeni(page); });
        connect(view, &QTreeWidget::itemDoubleClicked, this, [this, page] { Promijeni(page); });
        connect(obrisi, &QPushButton::clicked, this, [this, page] {
            // The selection is tested first so that no question appears without an item to delete;
            // ObrisiStavku itself does not ask.
            if (SelectedItem(*fPage[page].view) &&
                Pitaj(QString::fromStdString(TranslateText("Sigurno želite obrisati podatke?"))))
                ObrisiStavku(page);
        });
        connect(izlaz, &QPushButton::clicked, this, &QDialog::reject);
        connect(view, &QTreeWidget::itemPressed, this, [this, page] {
            const bool any = fPage[page].view->topLevelItemCount() > 0;
            fPage[page].promijeni->setEnabled(any);
            fPage[page].obrisi->setEnabled(any);
        });
    }
    // Changing the page disables Promijeni and Obrisi on both pages until a row is pressed again.
    connect(fPages, &QTabWidget::currentChanged, this, [this] {
        for (Page& page : fPage) {
            page.promijeni->setEnabled(false);
            page.obrisi->setEnabled(false);
        }
    });
    auto* column = new QVBoxLayout(this);
    column->addWidget(fPages);

    Unos = [this](TTrosak& item) { return TfrmTroskoviUnos::EditTrosak(this, item); };
    Pitaj = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    TranslateForm(this, "TRO");
    NapuniListe();
    fPages->setCurrentIndex(stranica);
}

void TfrmTroskovi::NapuniListe()
{
    for (Page& page : fPage)
        NapuniListu(*page.view, *page.list);
}

void TfrmTroskovi::Dodaj(Stranica stranica)
{
    Page& page = fPage[stranica];
    auto item = std::make_unique<TTrosak>(page.list);
    // The type has to be set before Unos, because the entry window picks its captions and
    // calculation rules by it. On cancel the unique_ptr destroys the item, and neither list nor
    // file changes.
    item->SetTipTroska(page.kind);
    if (Unos(*item) != QDialog::Accepted)
        return;
    page.list->Add(std::move(item));
    Spremi(stranica);
}

void TfrmTroskovi::Promijeni(Stranica stranica)
{
    TTrosak* item = SelectedItem(*fPage[stranica].view);
    // Unos receives the item held by the list, not a copy. The default one writes to it only when
    // accepted, so a cancel needs no undo.
    if (!item || Unos(*item) != QDialog::Accepted)
        return;
    Spremi(stranica);
}

void TfrmTroskovi::ObrisiStavku(Stranica stranica)
{
    Page& page = fPage[stranica];
    TTrosak* item = SelectedItem(*page.view);
    if (!item)
        return;
    page.list->Remove(item);
    Spremi(stranica);
}

void TfrmTroskovi::Spremi(Stranica stranica)
{
    std::string error;
    const bool saved = stranica == StranicaTroskovi ? fCall.SpremiTroskove(&error) : fCall.SpremiKorekcije(&error);
    // A failed save is reported but not rolled back: the change stays in memory, and the refilled
    // views show it.
    if (!saved)
        ShowMessage(error);
    NapuniListe();
}

} // namespace kastro::ofertis
