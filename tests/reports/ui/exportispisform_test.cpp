// The printed export list: A4 landscape, the title band with note, date, page number
// and short column headers, one line per row; checked in the PDF by poppler's tools.
#include "foundation/stringlist.h"
#include "reports/engine/frxexports.h"
#include "reports/ui/exportispisform.h"
#include "support/screenshot.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kastro {
namespace {

QString RunIspisReader(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

StringList IspisRows()
{
    StringList rows;
    rows.Add("\"Donji 60\",\"Bok\",\"\",\"\",\"Iveral\",\"IV18\",\"Iveral bijeli\",\"2.00\",\"18.00\",\"720.00\",\"560.00\",\"");
    rows.Add("\"Gornji 80\",\"Polica\"");  // an order row short of values
    return rows;
}

TEST(ExportIspisForm, PdfShowsShortHeadersNoteDateAndRows)
{
    TExportLayout layout;
    layout.Redosljed.fill(-1);
    layout.Redosljed[0] = 0;
    layout.Redosljed[3] = 7;  // unused positions between are skipped
    layout.Redosljed[4] = 9;
    const TExportIspisForm ispis(IspisRows(), layout, "Hitno [A] za petak");
    EXPECT_EQ(ispis.Report().Name, "Export");
    QTemporaryDir dir;
    const QString file = dir.filePath("export.pdf");
    ispis.SavePdf(file);
    ispis.SavePdf(ScreenshotPath("exportispis.pdf"));
    const std::string info = RunIspisReader("pdfinfo", {file}).toStdString();
    EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
    const std::string text = RunIspisReader("pdftotext", {"-layout", file, "-"}).toStdString();
    const std::vector<std::string> expectedTexts = {
        "Naziv E.", "Kol.", "Dužina", "Hitno [A] za petak", QDate::currentDate().toString("dd.MM.yyyy").toStdString(),
        "Donji 60", "2.00", "720.00", "Gornji 80"};
    for (const std::string& expected : expectedTexts)
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Headers, then the rows in order.
    EXPECT_LT(text.find("Kol."), text.find("Donji 60"));
    EXPECT_LT(text.find("Donji 60"), text.find("Gornji 80"));
}

TEST(ExportIspisForm, DefaultSetupKeepsEveryColumnOnThePage)
{
    const TExportIspisForm ispis(IspisRows(), TExportLayout(), "");
    const TfrxPreparedPages pages = ispis.Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Width, 297);
    int headers = 0;
    for (const TfrxPreparedObject& object : pages[0].Objects) {
        EXPECT_LE(object.Bounds.right(), 297 - 10 + 1e-6) << object.Text.toStdString();
        headers += object.Text == "Š.G." ? 1 : 0;
    }
    // Columns 26 to 28 all carry the short name of the top short edge's band.
    EXPECT_EQ(headers, 3);
}

} // namespace
} // namespace kastro
