// A kitchen put together from the shipped library with the shipped data, as a new
// user does it: base cabinets, a sink base and a drawer unit along the wall, wall
// cabinets above, worktop and plinths added by their commands; then the final window,
// the take-off, the shipped report templates and the offer.

#include "shippedprogram.h"

#include "costing/lengthsums.h"
#include "costing/optimizacija.h"
#include "costing/takeoff.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/elementfile.h"
#include "reports/engine/frxexports.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/printsources.h"
#include "reports/reportservices.h"
#include "reports/ui/frprintentries.h"
#include "reports/ui/frprintfunctions.h"
#include "reports/ui/reportpreview.h"
#include "shell/ui/form1.h"
#include "support/screenshot.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTreeWidget>

namespace kastro::shipped {
namespace {

// The comma is taken as a thousands separator and dropped, so "1,234.50" gives 1234.5. Text that
// is no number, an empty cell included, gives 0 instead of an error.
double PriceOf(const QString& text)
{
    QString plain = text;
    return plain.remove(',').trimmed().toDouble();
}

class ShippedKitchen : public ShippedProgram {
protected:
    // The caller fills `tables` first. The template asks for its data by name through the lambda,
    // and a name that has no source gets a null data set.
    TfrxPreparedPages Prepare(const fs::path& file, TPrintSourceList& tables)
    {
        const TfrxReportTemplate report = LoadReportTemplate(QString::fromStdString(file.string()));
        tables.Restart();
        return PrepareReport(
            report,
            [&tables](const QString& name) -> TfrxDataSet* {
                TPrintSource* source = tables.FindSource(name);
                return source ? source->frDataSet() : nullptr;
            },
            ReportPrepareOptions(tables));
    }
};

// Control runs through nested windows: triggering the action opens the final window, whose handler
// reads the prices and clicks the offer button, and the preview's handler writes the PDF. The
// results come back in locals captured by reference and are checked once both windows are closed.
TEST_F(ShippedKitchen, FinalWindowPricesEveryRowAndPrintsTheOfferThroughItsTemplate)
{
    Start();
    BuildLibraryKitchen();
    const QString pdf = QString::fromStdString((folder / "ponuda.pdf").string());
    // The start values fail the checks below if the window's handler never runs: -1 is not above
    // 0, and 0 rows are fewer than 6.
    double total = -1, rows = 0;
    int priced = 0, listed = 0;
    OnShippedModalOf("kastro::TVarijableZajednickeForma", [&](QWidget* window) {
        SaveScreenshot(*window, "final_window.png");
        // Whatever the checks find, the offer is printed and the window closes.
        [&] {
            // A failed ASSERT returns only from the function it stands in. Inside this inner
            // lambda it skips the remaining price checks, but not the printing and closing that
            // follow.
            auto* totalField = window->findChild<QLineEdit*>("Edit5");
            ASSERT_TRUE(totalField);
            total = PriceOf(totalField->text());
            // The elements' tree of the accessories editor: one row per element, its
            // accessories below it.
            QTreeWidget* tree = nullptr;
            for (QWidget* child : window->findChildren<QWidget*>())
                if (auto* editor = dynamic_cast<TElementAccessoriesEditForm*>(child))
                    tree = editor->findChild<QTreeWidget*>("VTS");
            ASSERT_TRUE(tree);
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* element = tree->topLevelItem(i);
                // An element's own price counts once, and each accessory adds the product of its
                // columns 4 and 5. An element at 100 with one accessory of 2 and 3.50 brings 107,
                // so the element's price must not already hold its accessories.
                const double price = PriceOf(element->text(5));
                rows += price;
                ++listed;
                priced += price > 0;
                for (int c = 0; c < element->childCount(); ++c)
                    rows += PriceOf(element->child(c)->text(4)) * PriceOf(element->child(c)->text(5));
            }
        }();
        // Registered before the click, because the preview opens while the click is being handled.
        OnShippedModalOf("kastro::TReportPreview", [&](QWidget* preview) {
            static_cast<TReportPreview*>(preview)->ExportTo(pdf);
            SaveScreenshot(*preview, "offer_preview.png");
            static_cast<QDialog*>(preview)->reject();
        });
        if (auto* offer = window->findChild<QPushButton*>("btnPonuda"))
            offer->click();
        // Closes the window even when the offer button was not found, so the test is not left
        // waiting in it.
        static_cast<QDialog*>(window)->reject();
    });
    QAction* finalWindow = routine->MainWindow()->findChild<QAction*>("ZavrsniProzor1");
    ASSERT_TRUE(finalWindow);
    // Triggering a disabled action does nothing, so this tells a disabled command apart from a
    // window that failed to open.
    ASSERT_TRUE(finalWindow->isEnabled());
    finalWindow->trigger();

    EXPECT_GT(total, 0);
    EXPECT_GE(listed, 6);
    EXPECT_EQ(priced, listed);
    // The tolerance allows a cent of rounding per element plus a hundred-thousandth of the total:
    // 10 elements and a total of 50,000 give 0.1 + 0.5 = 0.6.
    EXPECT_NEAR(total, rows, 0.01 * listed + total * 1e-5);
    // The offer names the project's total as the template adds it up.
    const QString text = PdfText(pdf);
    const QRegularExpressionMatch sum = QRegularExpression("Ukupno: ([0-9,]+\\.[0-9]{2})").match(text);
    ASSERT_TRUE(sum.hasMatch()) << text.toStdString();
    EXPECT_GT(PriceOf(sum.captured(1)), 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ShippedKitchen, TakeOffHasBandedBoardsAndEveryTemplatePreparesTheKitchen)
{
    Start();
    BuildLibraryKitchen();
    TUtrosak takeoff(true);
    takeoff.GenerirajPotroseno(CurrentHolder, CurrentHolder->Elements(), true, 1);
    int boards = 0, banded = 0;
    for (int g = 0; g < takeoff.Count(); ++g)
        for (int i = 0; i < takeoff.ListaPovrsina(g)->Count(); ++i) {
            ++boards;
            // A board counts once however many of its values are above zero.
            const auto& bands = takeoff.ListaPovrsina(g)->Povrsina(i)->Bdata().TrakaDeb;
            banded += std::any_of(bands.begin(), bands.end(), [](float t) { return t > 0; });
        }
    EXPECT_GT(boards, 20);
    // Integer division rounds down: with 25 boards the limit is 8, so at least 9 must be banded.
    EXPECT_GT(banded, boards / 3);
    EXPECT_GT(takeoff.GetUkupanIznos(), 0);

    ASSERT_TRUE(ReportServices().RunOptimisation);
    const std::shared_ptr<TOptimizacija> plan = ReportServices().RunOptimisation(takeoff);
    ASSERT_TRUE(plan);
    // Kept as a named local because the sums take a pointer to it. They are added up before the
    // loop, where the "pon" templates use them.
    const std::vector<TElement*> elements = CurrentHolder->Elements();
    TSumm_Worker sums(&elements);
    sums.DoSumAll();
    const std::vector<const TElementHolder*> projects{CurrentHolder};
    int templates = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "Template" / "fr3")) {
        if (entry.path().extension() != ".fr3")
            continue;
        SCOPED_TRACE(entry.path().string());
        ++templates;
        // The folder directly above a template decides which tables it gets: one in "pon" gets the
        // project's tables with the sums, one in "opti" the cutting plan's.
        const std::string kind = entry.path().parent_path().filename().string();
        // New for each template, so no table filled for one can satisfy another.
        TPrintSourceList tables;
        if (kind == "elm")
            FillElementTables(tables, *CurrentHolder->Elements().front(), nullptr, CurrentHolder);
        else if (kind == "prj")
            FillProjectTables(tables, *CurrentHolder, nullptr);
        else if (kind == "pon")
            FillProjectTables(tables, *CurrentHolder, nullptr, &sums);
        else if (kind == "opti")
            FillOptimizationTables(tables, *plan);
        else if (kind == "ex")
            FillPartListTables(tables, takeoff, nullptr, projects);
        else
            ADD_FAILURE() << "a template outside the folders the program offers";
        // Declared outside the macro, which runs its statement in a block of its own, so that the
        // pages can be checked afterwards.
        TfrxPreparedPages pages;
        ASSERT_NO_THROW(pages = Prepare(entry.path(), tables));
        ASSERT_GE(pages.size(), 1u);
        if (kind == "opti") {
            // Counts non-empty pictures over all pages, since a plan could prepare pages and still
            // draw no sheet.
            int sheets = 0;
            for (const TfrxPreparedPage& page : pages)
                for (const TfrxPreparedObject& object : page.Objects)
                    sheets += object.Kind == TfrxObjectKind::Picture && !object.Picture.isEmpty();
            EXPECT_GE(sheets, 1);
            const QStringList pictures = ExportPictures(pages, QString::fromStdString((folder / "plan.png").string()));
            ASSERT_FALSE(pictures.isEmpty());
            EXPECT_TRUE(SaveScreenshot(QImage(pictures.front()), "cutting_plan_page1.png"));
        }
    }
    // Without a minimum, a folder with no templates would pass, as the loop would check nothing.
    EXPECT_GE(templates, 6);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
