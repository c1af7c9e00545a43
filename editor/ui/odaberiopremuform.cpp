/*
 * Lets the user pick a catalogue article and add it to a target list with a quantity. Choices run
 * down a chain: LoadGroups fills the groups, ChooseGroup takes one and passes its articles to
 * ShowArticles, and ChooseArticle shows the price and picture and updates the actions. Search text
 * enters the same chain at ShowArticles with hits from the offered groups. The list widgets mirror
 * fGroups and fArticles row by row, so both must be filled together. Dodaj adds the selected
 * article, and Zavrsi closes the form.
 */
#include "editor/ui/odaberiopremuform.h"

#include "catalogues/grupapotrosnog.h"
#include "catalogues/potrosnidata.h"
#include "editor/numberentry.h"
#include "editor/ui/usercustompotrosnieditform.h"
#include "foundation/messagetexts.h"
#include "foundation/settings.h"
#include "foundation/translator.h"
#include "foundation/ui/formtranslator.h"
#include "foundation/useralerts.h"
#include "joints/pdfpage.h"
#include "model/potrosni.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace kastro {

namespace {

QLabel* Caption(const char* name, const char* text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

} // namespace

TOdaberiOpremuForm::TOdaberiOpremuForm(QWidget* parent)
    : QWidget(parent),
      Panel1(new QWidget),
      lbGrupa(new QListWidget),
      lbArtikl(new QListWidget),
      Edit1(new QLineEdit("1")),
      PriceLabel(Caption("Label4", "cijena:")),
      Edit2(new QLineEdit("0")),
      Edit3(new QLineEdit),
      Image1(new QLabel),
      BitBtn1(new QPushButton("Dodaj")),
      BitBtn2(new QPushButton("Završi")),
      btnEdit(new QToolButton),
      btnPdf(new QToolButton)
{
    setObjectName("OdaberiOpremuForm");
    // Closing deletes the form, so whoever opened it must not keep using its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Panel1->setObjectName("Panel1");
    for (auto [widget, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {lbGrupa, "lbGrupa"}, {lbArtikl, "lbArtikl"}, {Edit1, "Edit1"}, {Edit2, "Edit2"}, {Edit3, "Edit3"},
             {Image1, "Image1"}, {BitBtn1, "BitBtn1"}, {BitBtn2, "BitBtn2"}, {btnEdit, "btnEdit"}, {btnPdf, "btnPdf"}})
        widget->setObjectName(name);
    Edit2->setReadOnly(true);
    Edit3->setPlaceholderText("Traži");
    Image1->setFixedSize(96, 96);
    Image1->setScaledContents(true);
    Image1->hide();
    ShowPdf = new QAction("PDF", this);
    ShowPdf->setObjectName("ShowPdf");
    btnPdf->setDefaultAction(ShowPdf);
    acCustomizeData = new QAction(QString::fromStdString(TranslateText("Edit")), this);
    acCustomizeData->setObjectName("acCustomizeData");
    btnEdit->setDefaultAction(acCustomizeData);

    auto* grid = new QGridLayout(Panel1);
    grid->addWidget(Caption("Label1", "Odabir grupe :"), 0, 0);
    grid->addWidget(Caption("Label2", "Odabir artikla :"), 0, 1);
    grid->addWidget(Edit3, 0, 2, 1, 2);
    grid->addWidget(lbGrupa, 1, 0, 4, 1);
    grid->addWidget(lbArtikl, 1, 1, 4, 1);
    grid->addWidget(Caption("Label3", "količina:"), 1, 2);
    grid->addWidget(Edit1, 1, 3);
    grid->addWidget(PriceLabel, 2, 2);
    grid->addWidget(Edit2, 2, 3);
    grid->addWidget(Image1, 3, 2, 2, 1);
    auto* buttons = new QVBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, btnEdit, btnPdf})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 3, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 2);
    Panel1->setFixedHeight(190);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Panel1);

    // Without settings the price stays hidden. ChooseArticle still writes it into the unseen
    // field.
    const bool prices = WConfig && WConfig->ZavShowCjene;
    PriceLabel->setVisible(prices);
    Edit2->setVisible(prices);

    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { fUpisKol = PickQuantity(Edit1->text().toStdString()); });
    connect(lbGrupa, &QListWidget::currentRowChanged, this, [this](int row) { ChooseGroup(row); });
    connect(lbArtikl, &QListWidget::currentRowChanged, this, [this](int row) { ChooseArticle(row); });
    connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& text) { SearchChanged(text); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Dodaj(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Zavrsi(); });
    connect(ShowPdf, &QAction::triggered, this, [this] {
        // The selection is checked again here, since it may be null when no article is listed.
        if (fSelItem && !fSelItem->data->PdfFile().empty())
            OpenPdfAtPage(fSelItem->data->PdfFileFullPath(), fSelItem->data->KatalogPage);
    });
    connect(acCustomizeData, &QAction::triggered, this, [this] { CustomizeData(); });
    UpdateActions();
    TranslateForm(this, "OPREMA");
}

void TOdaberiOpremuForm::SetListaGrupaPotrosnog(TListaGrupaPotrosnog* value)
{
    fListaGrupaPotrosnog = value;
    LoadGroups();
}

void TOdaberiOpremuForm::SetTarget(Tpotrosni* value)
{
    fTarget = value;
    LoadGroups();
}

// Starts over with the groups on offer. Without a catalogue only the selected group is dropped and
// the lists stay as they are.
void TOdaberiOpremuForm::LoadGroups()
{
    fselGrupa = nullptr;
    if (!fListaGrupaPotrosnog)
        return;
    fGroups = OfferedGroups(*fListaGrupaPotrosnog, fGroupType);
    // The search list was collected from the previous groups, so it is dropped and built again at
    // the next search.
    SearchList.reset();
    // Clearing and filling the list would raise currentRowChanged and call ChooseGroup midway.
    // With signals blocked it runs once, at the end.
    const QSignalBlocker quiet(lbGrupa);
    lbGrupa->clear();
    for (const TGrupaPostrosnog* group : fGroups)
        lbGrupa->addItem(QString::fromStdString(group->GetNazivGrupe()));
    lbGrupa->setCurrentRow(fGroups.empty() ? -1 : 0);
    ChooseGroup(fGroups.empty() ? -1 : 0);
}

// An index out of range, such as -1 for an empty list, selects no group and empties the articles.
void TOdaberiOpremuForm::ChooseGroup(int index)
{
    fselGrupa = index >= 0 && index < int(fGroups.size()) ? fGroups[std::size_t(index)] : nullptr;
    // A click has already moved the row, but a call from code has not. The signal is blocked so
    // that moving it does not call ChooseGroup a second time.
    if (lbGrupa->currentRow() != index) {
        const QSignalBlocker quiet(lbGrupa);
        lbGrupa->setCurrentRow(index);
    }
    ShowArticles(fselGrupa ? ArticlesOf(*fselGrupa) : std::vector<TArticle>{});
}

void TOdaberiOpremuForm::ShowArticles(const std::vector<TArticle>& articles)
{
    fArticles = articles;
    {
        // The block ends before ChooseArticle is called, so the first article is chosen just once,
        // by that call.
        const QSignalBlocker quiet(lbArtikl);
        lbArtikl->clear();
        for (const TArticle& article : fArticles)
            lbArtikl->addItem(QString::fromStdString(article.first));
        lbArtikl->setCurrentRow(fArticles.empty() ? -1 : 0);
    }
    ChooseArticle(fArticles.empty() ? -1 : 0);
}

// Takes the article at that row, or none when the index is out of range; then the price shown is
// that of 0 and the picture is hidden.
void TOdaberiOpremuForm::ChooseArticle(int index)
{
    fSelItem = index >= 0 && index < int(fArticles.size()) ? fArticles[std::size_t(index)].second : nullptr;
    Edit2->setText(QString::fromStdString(PriceText(fSelItem ? fSelItem->UserCijena() : 0)));
    const std::string picture = fSelItem && !fSelItem->data->MainPic().empty() ? fSelItem->data->MainPicFullPath() : "";
    // With an error code the file test returns false on a bad path instead of throwing.
    std::error_code ec;
    const bool shown = !picture.empty() && std::filesystem::is_regular_file(picture, ec);
    if (shown)
        Image1->setPixmap(QPixmap(QString::fromStdString(picture)));
    Image1->setVisible(shown);
    UpdateActions();
}

// Each change of the text searches anew. Clearing the text enables the groups again and brings
// back the articles of the selected one.
void TOdaberiOpremuForm::SearchChanged(const QString& text)
{
    if (text.isEmpty()) {
        SearchList.reset();
        lbGrupa->setEnabled(true);
        ShowArticles(fselGrupa ? ArticlesOf(*fselGrupa) : std::vector<TArticle>{});
        return;
    }
    // The hits may come from several groups, so choosing one group has no meaning during a search.
    lbGrupa->setEnabled(false);
    // Collected at the first search text and kept for the following keystrokes until LoadGroups
    // drops it.
    if (!SearchList)
        SearchList = SearchListOf(fGroups);
    ShowArticles(SearchArticles(*SearchList, text.toStdString()));
}

void TOdaberiOpremuForm::UpdateActions()
{
    const bool editable = fSelItem && fselGrupa && fselGrupa->Editable;
    btnEdit->setVisible(editable);
    acCustomizeData->setEnabled(editable);
    ShowPdf->setEnabled(fSelItem && !fSelItem->data->PdfFile().empty());
}

void TOdaberiOpremuForm::Dodaj()
{
    if (!fSelItem || !fTarget)
        return;
    // Read again because editingFinished comes only when the field is left or Enter is pressed,
    // and Dodaj can also be called from code.
    fUpisKol = PickQuantity(Edit1->text().toStdString());
    // The article is added first and judged afterwards: a piece that comes back inactive is
    // reported with the target's name and taken out again. A null result is passed over without a
    // message.
    if (TKomadni* piece = fTarget->AddKomadniByOznaka(RefOf(fSelItem), fUpisKol, 2); piece && !piece->Active) {
        ShowMessage(fSelItem->GetNaziv() + " " + M_NPDUE + " " + TargetName + " !!!");
        fTarget->RemoveAItem(piece);
    }
    // Raised also when the piece was just removed, so a handler cannot take it as proof of a new
    // row.
    if (OnDodaj)
        OnDodaj(this);
}

void TOdaberiOpremuForm::Zavrsi()
{
    // The handler is copied before closing so that it does not depend on the form's members.
    // Deletion after close is deferred to the event loop, so the form can still be passed as the
    // sender.
    const auto finished = OnZavrsi;
    close();
    if (finished)
        finished(this);
}

void TOdaberiOpremuForm::CustomizeData()
{
    if (!fSelItem || !fselGrupa || !fselGrupa->Editable)
        return;
    if (!TUserCustomPotrosniEditForm::Edit(*fSelItem, PotrosniData(), this))
        return;
    // The names are cached in fArticles and in the list widget. Every listed article is read again
    // and both copies are renewed at the same index.
    for (int i = 0; i < int(fArticles.size()); ++i)
        if (TPotDataObj* item = fArticles[std::size_t(i)].second) {
            fArticles[std::size_t(i)].first = item->UserNaziv();
            lbArtikl->item(i)->setText(QString::fromStdString(fArticles[std::size_t(i)].first));
        }
}

bool TOdaberiOpremuForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows a refused key before the quantity field sees it. Keys that carry no
    // text, such as the arrows, give 0 and pass on.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const char key = typed.size() == 1 ? typed[0].toLatin1() : 0;
        if (key && !AcceptPickQuantityKey(Edit1->text().toStdString(), key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kastro
