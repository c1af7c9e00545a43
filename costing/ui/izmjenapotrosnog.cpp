/*
 * Sums the piece hardware of a list of elements into a grid and swaps one article for another in
 * all of them. Fill copies the list and runs the take-off, and each grid row carries its article's
 * pointer in the name cell. A double click reads that pointer back, asks ChooseArticle for the new
 * article, replaces it in the elements, tells their projects and rebuilds the grid from a new
 * take-off.
 */
#include "costing/ui/izmjenapotrosnog.h"

#include "costing/hardwarechange.h"
#include "foundation/messagetexts.h"
#include "foundation/numformat.h"
#include "foundation/ui/formtranslator.h"
#include "joints/ui/potrosnisearchform.h"
#include "model/element.h"
#include "model/holder.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <set>

namespace kastro {

namespace {

// The name cell keeps its article pointer under this role, apart from the text shown.
constexpr int kArticleRole = Qt::UserRole + 1;

} // namespace

TIzmjenaPotrosnogForm::TIzmjenaPotrosnogForm(QWidget* parent)
    : QDialog(parent), Utrosenimat(std::make_unique<TPotrosniUtrosak>())
{
    setObjectName("IzmjenaPotrosnogForm");
    setWindowTitle("Izmjena potrosnog materijala");
    StringGrid1 = new QTableWidget(1, 3);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setHorizontalHeaderLabels(
        {QString::fromStdString(S_NAZ), QString::fromStdString(S_Kolicina), QString::fromStdString(S_SIF)});
    StringGrid1->setColumnWidth(0, 441);
    StringGrid1->setColumnWidth(1, 68);
    StringGrid1->setColumnWidth(2, 115);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { StringGrid1DblClick(); });
    (new QVBoxLayout(this))->addWidget(StringGrid1);
    resize(660, 400);
    // Only a default: the member is public, so a caller can put another chooser in its place after
    // construction.
    ChooseArticle = [](TPotDataObj*& item, float& quantity) {
        return TPotrosniSearchForm::OdaberiPotrosni(item, quantity);
    };
    TranslateForm(this, "IZMPOM");
}

TIzmjenaPotrosnogForm::~TIzmjenaPotrosnogForm() = default;

void TIzmjenaPotrosnogForm::PokaziPotrosni(const std::vector<TElement*>* list)
{
    if (!list)
        return;
    Fill(*list);
    exec();
}

void TIzmjenaPotrosnogForm::Fill(const std::vector<TElement*>& list)
{
    // The vector is copied but the elements are not, so they must live as long as the window can
    // still replace articles in them.
    Flist = list;
    Utrosenimat->ClearAll();
    Utrosenimat->GenerirajPotroseno(Flist);
    FillGrid();
}

void TIzmjenaPotrosnogForm::FillGrid()
{
    const auto& pieces = Utrosenimat->KomadniList;
    if (pieces.empty())
        return;
    StringGrid1->setRowCount(int(pieces.size()));
    for (int row = 0; row < int(pieces.size()); ++row) {
        const TpotList& entry = *pieces[std::size_t(row)];
        const TPotDataObj* article = entry.Item();
        auto* name = new QTableWidgetItem(QString::fromStdString(article ? article->GetNaziv() : std::string()));
        // QVariant carries the pointer as a plain void*, hence the casts. A row without an article
        // stores null, which a double click takes as nothing to replace.
        name->setData(kArticleRole, QVariant::fromValue(static_cast<void*>(const_cast<TPotDataObj*>(article))));
        StringGrid1->setItem(row, 0, name);
        StringGrid1->setItem(
            row, 1, new QTableWidgetItem(QString::fromStdString(FloatToStrF(entry.GetPot(), 3, 6, 2))));
        StringGrid1->setItem(row, 2,
                             new QTableWidgetItem(QString::fromStdString(article ? article->UserSifra() : std::string())));
    }
}

void TIzmjenaPotrosnogForm::StringGrid1DblClick()
{
    // With no current row the index is -1 and item() returns null, so the method ends before it
    // asks for anything.
    const QTableWidgetItem* cell = StringGrid1->item(StringGrid1->currentRow(), 0);
    auto* oldArticle = cell ? static_cast<TPotDataObj*>(cell->data(kArticleRole).value<void*>()) : nullptr;
    if (!oldArticle || !ChooseArticle)
        return;
    // The chooser starts from the old article and may overwrite the pointer. The quantity is there
    // for its signature; the result isn't used in the replacement.
    TPotDataObj* chosen = oldArticle;
    float quantity = 1;
    // Cancelling, choosing nothing or choosing the same article again leaves elements and projects
    // untouched.
    if (!ChooseArticle(chosen, quantity) || !chosen || chosen == oldArticle)
        return;
    ReplaceHardwareArticle(Flist, oldArticle, RefOf(chosen), [](TElement& e) { e.RecalcFormula(nullptr); });
    // The projects of the elements changed: they ask to be saved and show the new parts.
    std::set<TElementHolder*> projects;
    // The set keeps each project once: twenty changed elements of one project give a single
    // ElementChg call.
    for (const TElement* element : Flist)
        if (element && element->ParentHolder)
            projects.insert(element->ParentHolder);
    for (TElementHolder* project : projects)
        project->ElementChg();
    Utrosenimat->ClearAll();
    Utrosenimat->GenerirajPotroseno(Flist);
    FillGrid();
}

} // namespace kastro
