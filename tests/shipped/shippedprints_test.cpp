// The shipped part list, element sheet, hardware list and cutting plan printed for a
// library kitchen through the print window, as a user prints them: the template is
// chosen in the window's tree, "Ispis" opens the preview, and the preview's export
// writes the PDF that an outside reader (pdftotext) checks.

#include "shippedprintrun.h"

#include "costing/hardwaretakeoff.h"
#include "costing/optimizacija.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"
#include "catalogues/mattexlist.h"
#include "model/element.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/mainwindowservices.h"
#include "reports/reportservices.h"
#include "reports/ui/frprintform.h"
#include "reports/ui/reportpreview.h"
#include "support/screenshot.h"

#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>

namespace kastro::shipped {
namespace {

// The PDF's first page as pdftoppm draws it, saved to be looked at.
void SavePdfPageShot(const QString& pdf, const QString& name)
{
    const QString stem = ScreenshotPath(name).chopped(4);
    QProcess process;
    process.start("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", "-singlefile", pdf, stem});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_TRUE(QFileInfo::exists(stem + ".png")) << name.toStdString();
}

// Whole numbers print without decimals, others with their decimals.
QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

using ShippedPrints = ShippedPrintRun;

TEST_F(ShippedPrints, PartListNamesEveryPartWithItsSizesAndBands)
{
    Start();
    BuildKitchen();
    TUtrosak takeoff(true);
    takeoff.GenerirajPotroseno(CurrentHolder, CurrentHolder->Elements(), true, 1);
    TPotrosniUtrosak hardware;
    hardware.GenerirajPotroseno(CurrentHolder->Elements());
    const std::vector<const TElementHolder*> projects{CurrentHolder};
    const QString pdf = PrintThroughWindow(QString::fromUtf8("Popis dijelova"),
                                           [&] { TFRPrintForm::DoPrint(takeoff, &hardware, projects); });
    ASSERT_FALSE(pdf.isEmpty());
    SavePdfPageShot(pdf, "part_list_page1.png");
    const QString text = PdfText(pdf);
    int pieces = 0;
    for (int g = 0; g < takeoff.Count(); ++g)
        for (int i = 0; i < takeoff.ListaPovrsina(g)->Count(); ++i) {
            const Tpovrsina& piece = *takeoff.ListaPovrsina(g)->Povrsina(i);
            SCOPED_TRACE(piece.Ime());
            ++pieces;
            // The part's line names it with its width and length.
            const QRegularExpression line(QRegularExpression::escape(QString::fromStdString(piece.Ime())) + "\\s+"
                                          + QString::number(piece.x, 'f', 1) + "\\s+" + QString::number(piece.y, 'f', 1));
            EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
        }
    EXPECT_GT(pieces, 10);
    EXPECT_TRUE(text.contains("RT-2") || text.contains("RT-045")) << "no edge band on any part";
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ShippedPrints, ElementSheetAndHardwareListPrintTheirElementAndPricedItems)
{
    Start();
    BuildKitchen();
    TElement& cabinet = *CurrentHolder->Elements().front();
    const QString sheet = PrintThroughWindow(QStringLiteral("Element"), [&] {
        TFRPrintForm::ElementPrint(nullptr, cabinet, nullptr, CurrentHolder);
    }, "element_sheet_preview.png");
    ASSERT_FALSE(sheet.isEmpty());
    const QString sheetText = PdfText(sheet);
    EXPECT_TRUE(sheetText.contains(QString::fromStdString(cabinet.Naziv()))) << sheetText.toStdString();
    EXPECT_TRUE(sheetText.contains(NumberText(cabinet.Sirina()))) << sheetText.toStdString();
    // Every board cut from a material has its line: name, decor and its three sizes.
    for (int i = 0; i < cabinet.ChildDaska().Count(); ++i) {
        const Tdaska& board = *cabinet.ChildDaska().GetDaska(i);
        const TMatTex* material = Materijali().GetMatTex(board.TexIndex());
        if (!material)
            continue;
        const QRegularExpression line(QRegularExpression::escape(QString::fromStdString(board.Naziv())) + "\\s+"
                                      + QRegularExpression::escape(QString::fromStdString(material->Materijal().Naziv))
                                      + "\\s+[0-9.]+ × [0-9.]+ × " + NumberText(board.GetDebljina()) + "\\s+1");
        EXPECT_TRUE(line.match(sheetText).hasMatch()) << board.Naziv() << " in " << sheetText.toStdString();
    }

    // The main window's "Ispiši" offers the project's hardware list.
    const QString list = PrintThroughWindow(QStringLiteral("Okov"), [&] {
        ASSERT_TRUE(MainWindowServices().PrintProject);
        MainWindowServices().PrintProject(*CurrentHolder);
    });
    ASSERT_FALSE(list.isEmpty());
    SavePdfPageShot(list, "hardware_list_page1.png");
    const QString listText = PdfText(list);
    // Every item line: code, name, quantity and unit, price and amount; the amount is
    // the price times the quantity.
    const QRegularExpression item(QString::fromUtf8(R"(^\s*([A-Z]{2}-\S+)\s+(.+?)\s{2,}([0-9.]+) (kom|par)\s+([0-9,]+\.\d\d)\s+([0-9,]+\.\d\d)\s*$)"),
                                  QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = item.globalMatch(listText); match.hasNext();) {
        const QRegularExpressionMatch row = match.next();
        const double qty = row.captured(3).toDouble();
        const double price = row.captured(5).remove(',').toDouble();
        const double amount = row.captured(6).remove(',').toDouble();
        SCOPED_TRACE(row.captured(0).toStdString());
        EXPECT_GT(price, 0);
        EXPECT_NEAR(amount, qty * price, 0.011);
        names << row.captured(2).trimmed();
    }
    EXPECT_TRUE(names.contains(QString::fromUtf8("Šarnir 110° s usporivačem"))) << listText.toStdString();
    EXPECT_GE(names.size(), 4) << listText.toStdString();
    EXPECT_EQ(messages, std::vector<std::string>{});
}

TEST_F(ShippedPrints, CuttingPlanPrintsEachSheetOnAPageOfItsOwnWithItsParts)
{
    Start();
    BuildKitchen();
    TUtrosak takeoff(true);
    takeoff.GenerirajPotroseno(CurrentHolder, CurrentHolder->Elements(), true, 1);
    ASSERT_TRUE(ReportServices().RunOptimisation);
    const std::shared_ptr<TOptimizacija> plan = ReportServices().RunOptimisation(takeoff);
    ASSERT_TRUE(plan);
    const int sheets = int(plan->CoCutList().size());
    ASSERT_GE(sheets, 2) << "the kitchen's boards need sheets of more than one material";
    const QString pdf = PrintThroughWindow(QStringLiteral("Krojna lista"), [&] {
        TFRPrintForm::OptimizationPrint(*plan, QString());
    }, "cutting_plan_preview.png");
    ASSERT_FALSE(pdf.isEmpty());
    SavePdfPageShot(pdf, "cutting_plan_pdf_page1.png");
    // One sheet heading on each page that starts with one, and the pages in order.
    const QStringList pages = PdfText(pdf).split('\f', Qt::SkipEmptyParts);
    int sheet = 0;
    for (const QString& page : pages) {
        const QRegularExpressionMatch heading = QRegularExpression(QString::fromUtf8("Ploča (\\d+):")).match(page);
        EXPECT_EQ(page.count(QRegularExpression(QString::fromUtf8("Ploča \\d+:"))), heading.hasMatch() ? 1 : 0);
        if (!heading.hasMatch())
            continue;
        EXPECT_EQ(heading.captured(1).toInt(), ++sheet) << page.toStdString();
        // Below its picture, the parts on the sheet: each row ends with its thickness.
        EXPECT_GE(page.count(QRegularExpression("\\d+ mm\\s*$", QRegularExpression::MultilineOption)), 1)
            << page.toStdString();
    }
    EXPECT_EQ(sheet, sheets);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped
