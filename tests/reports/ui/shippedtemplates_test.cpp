/*
 * Prints the shipped report templates over tables filled by the program's own fill functions, and
 * looks for the expected texts in the prepared pages and in the exported PDF and CSV. Each test
 * fills the fixture's table list first and then calls Prepare, which loads the template, restarts
 * the tables and looks up data sets in that list by name. A test that prints several reports
 * starts each with a new list. The PDF checks run pdftotext and pdfinfo as separate processes, so
 * both must be installed.
 */
#include "reports/ui/frprintentries.h"

#include "costing/lengthsums.h"
#include "costing/optimizacija.h"
#include "costing/takeoff.h"
#include "foundation/stringlist.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/projectservices.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "reports/cuttingcollectors.h"
#include "reports/engine/frxexports.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/operationcollectors.h"
#include "reports/printsources.h"
#include "reports/reportfolder.h"
#include "reports/ui/frprintfunctions.h"
#include "support/screenshot.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

struct ShippedTemplateFixture : ::testing::Test {
    ShippedTemplateFixture()
    {
        // The setting is program-wide. QTemporaryDir::path() has no slash at its end, so one is
        // added.
        SetReportTempFolder(folder.path() + "/");
        cabinet = new TElement(nullptr);
        cabinet->SetNaziv("Donji 60");
        cabinet->Initialize(0, 0, 0, 720, 600, 560, 18);
        holder.DodajElement(cabinet);
        // A QImage made from a size alone has undefined pixels until it is filled.
        picture.fill(Qt::darkCyan);
    }
    ~ShippedTemplateFixture() override
    {
        // The destructor body runs before the members are destroyed, so the program-wide
        // collectors go while the tables and the holder still exist.
        ProgramCalcOperacijaCollector().reset();
        ProgramOptimizacijaCollector().reset();
        // Cleared before the temporary directory is removed, so the setting does not keep naming a
        // folder that is gone.
        SetReportTempFolder({});
    }

    // Takes a path relative to the shipped fr3 folder, such as "elm/Element.fr3". The tables must
    // be filled before the call.
    TfrxPreparedPages Prepare(const char* file)
    {
        const TfrxReportTemplate report = LoadReportTemplate(QString(TestFilePath(KASTRO_DATA_DIR, "/Template/fr3/")) + file);
        tables.Restart();
        return PrepareReport(
            report,
            [this](const QString& name) -> TfrxDataSet* {
                // A name that is not in the list is answered with null instead of a data set,
                // since a template may ask for tables a test did not fill.
                TPrintSource* source = tables.FindSource(name);
                return source ? source->frDataSet() : nullptr;
            },
            ReportPrepareOptions(tables));
    }

    static QString AllTexts(const TfrxPreparedPages& pages)
    {
        QStringList texts;
        for (const TfrxPreparedPage& page : pages)
            for (const TfrxPreparedObject& object : page.Objects)
                texts << object.Text;
        return texts.join('\n');
    }

    // Members are destroyed in reverse order: the tables go first, then the picture and the holder
    // they were filled from, and the folder last.
    QTemporaryDir folder;
    TElementHolder holder{nullptr};
    TElement* cabinet = nullptr;
    QImage picture{64, 48, QImage::Format_RGB32};
    TPrintSourceList tables;
};

TEST_F(ShippedTemplateFixture, EveryKindPrintsItsTemplateOverItsTables)
{
    struct Kind {
        const char* file;
        // Filling is kept as a function so that it runs inside the loop, after the table list has
        // been replaced; done earlier, its tables would be lost.
        std::function<void()> fill;
        const char* shows;
    };
    // The worker reads the holder's element list, and the offer's entry calls DoSumAll before it
    // hands the sums to the tables.
    TSumm_Worker sums(&holder.Elements());
    TOptimizacija optimisation;
    // Nothing is added to this takeoff, which is why the part list is expected to print a total of
    // 0 parts.
    TUtrosak takeoff(true);
    const std::vector<const TElementHolder*> projects{&holder};
    const Kind kinds[] = {
        {"elm/Element.fr3", [&] { FillElementTables(tables, *cabinet, &picture, &holder); }, "Donji 60"},
        {"prj/Projekt.fr3", [&] { FillProjectTables(tables, holder, &picture); }, "Donji 60"},
        {"pon/Ponuda.fr3", [&] { sums.DoSumAll(); FillProjectTables(tables, holder, nullptr, &sums); }, "Donji 60"},
        {"opti/Krojna lista.fr3", [&] { FillOptimizationTables(tables, optimisation); }, "Krojna lista"},
        {"ex/Popis dijelova.fr3", [&] { FillPartListTables(tables, takeoff, nullptr, projects); }, "Ukupno: 0 dijelova"},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.file);
        // Starts each kind with an empty list, so a template cannot find tables left by the kind
        // before it.
        tables = TPrintSourceList();
        kind.fill();
        const TfrxPreparedPages pages = Prepare(kind.file);
        ASSERT_GE(pages.size(), 1u);
        EXPECT_THAT(AllTexts(pages).toStdString(), ::testing::HasSubstr(kind.shows));
        // Each template also prints its page count: a report of two pages must contain "od 2".
        EXPECT_THAT(AllTexts(pages).toStdString(), ::testing::HasSubstr("od " + std::to_string(pages.size())));
    }
}

// Runs a program to its end and returns its standard output read as UTF-8. Failing to start,
// taking longer than 30 seconds or a non-zero exit code fails the test, and for the exit code the
// program's error output is shown.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The project report and the offer address the customer of the project description,
// and the report prints its free text with every comma and quote the user typed.
TEST_F(ShippedTemplateFixture, ProjectPrintsShowTheDescriptionsCustomerAndTextAsTyped)
{
    const auto savedMake = ProjectServices().NewProjectDescription;
    // A holder gets its description from this program-wide hook when it is constructed, so the
    // hook is replaced for that one line and put back at once.
    ProjectServices().NewProjectDescription = [] { return std::make_unique<TProjectDescription>(); };
    TElementHolder project(nullptr);
    ProjectServices().NewProjectDescription = savedMake;
    // The cast is to a reference, so a description of another type throws std::bad_cast instead of
    // giving a null pointer.
    TProjectOpisData& description = dynamic_cast<TProjectDescription&>(*project.ProjectOpisData()).Record();
    description.SetKupacNaziv("Ivan Horvat");
    // The text is stored in comma text form, where a line with commas and quotes has to be packed
    // to stay one entry; the report must print it unpacked.
    description.Opis = JoinCommaText({"Mala kuhinja, test \"A\""});
    TSumm_Worker sums(&project.Elements());
    sums.DoSumAll();
    tables = TPrintSourceList();
    FillProjectTables(tables, project, nullptr, &sums);
    EXPECT_THAT(AllTexts(Prepare("pon/Ponuda.fr3")).toStdString(), ::testing::HasSubstr("Ivan Horvat"));

    tables = TPrintSourceList();
    FillProjectTables(tables, project, &picture);
    const TfrxPreparedPages pages = Prepare("prj/Projekt.fr3");
    const QString pdf = folder.path() + "/project.pdf";
    ExportPdf(pages, pdf);
    // The "-" sends the text to standard output, and -layout keeps what stands side by side on the
    // page on one line, so label and value can be searched for together.
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Kupac: Ivan Horvat")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mala kuhinja, test \"A\"")) << text.toStdString();
    // One picture is written for each page, with the page number put into the name: project.png
    // becomes project_1.png for the first.
    ASSERT_EQ(ExportPictures(pages, folder.path() + "/project.png").size(), int(pages.size()));
    EXPECT_TRUE(SaveScreenshot(QImage(folder.path() + "/project_1.png"), "project_description.png"));
}

// 120 parts of three materials with CNC programs on every tenth: the shipped part
// list sorts them, groups them by material and adds up pieces per page.
TEST_F(ShippedTemplateFixture, PartListOf120RowsToPdfPicturesAndCsv)
{
    TUtrosak takeoff(true);
    // The empty takeoff leaves the part table without rows but with its columns, and the rows are
    // then added by hand.
    FillPartListTables(tables, takeoff, nullptr, {&holder});
    TfrxMyDataSet& parts = *tables.FindSource("PARTS")->frDataSet();
    TfrxMyDataSet& programs = *tables.FindSource("DRLIMG")->frDataSet();
    const char* materials[] = {"Iverica bijela", "Hrast", "MDF"};
    int pieces = 0;
    // Counting down stores the parts in descending order, so ascending output can only come from
    // the template's sorting.
    for (int i = 120; i >= 1; --i) {
        const int row = parts.AddNewRow();
        parts.setCell(row, parts.FieldIndex("ID"), i);
        // The remainder spreads the parts evenly: 1, 4, 7 and so on are "Hrast", 2, 5, 8 "MDF",
        // and multiples of three "Iverica bijela", 40 of each.
        parts.setCell(row, parts.FieldIndex("MATNAME"), materials[i % 3]);
        // The number is padded to three digits so that text order equals number order; unpadded,
        // "Dio 10" would sort before "Dio 2".
        parts.setCell(row, parts.FieldIndex("DNAME"), QStringLiteral("Dio %1").arg(i, 3, 10, QLatin1Char('0')));
        parts.setCell(row, parts.FieldIndex("DWIDTH"), 300 + i);
        parts.setCell(row, parts.FieldIndex("DHEIGHT"), 500.5);
        parts.setCell(row, parts.FieldIndex("DTHICKNESS"), 18);
        // The quantities run from 1 to 4, each on 30 parts, which makes 300 pieces in all.
        parts.setCell(row, parts.FieldIndex("DQTY"), i % 4 + 1);
        pieces += i % 4 + 1;
        if (i % 10 == 0) {
            const int program = programs.AddNewRow();
            // The second value is the ID of the part the program belongs to, so P30.mpr must print
            // with part 30.
            SetRowCells(programs, program, {program, i, QString(), QStringLiteral("P%1.mpr").arg(i)});
        }
    }
    const TfrxPreparedPages pages = Prepare("ex/Popis dijelova.fr3");
    ASSERT_GE(pages.size(), 3u);

    const QString pdf = folder.path() + "/parts.pdf";
    ExportPdf(pages, pdf);
    const QString info = RunTool("pdfinfo", {pdf});
    EXPECT_THAT(info.toStdString(), ::testing::ContainsRegex("Pages: +" + std::to_string(pages.size()) + "\n"));
    // A4 is about 595.28 by 841.89 points, so the pattern accepts a height that begins with 841 or
    // 842.
    EXPECT_THAT(info.toStdString(), ::testing::ContainsRegex("Page size: +595[.0-9]* x 84[12][.0-9]* pts \\(A4\\)"));
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* header : {"Popis dijelova", "Naziv", "Širina", "Materijal: Hrast", "Materijal: MDF", "CNC: P30.mpr"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(header))) << header;
    // Sorted by material, then name: Hrast (i % 3 == 1) first, its parts in ascending order.
    EXPECT_LT(text.indexOf("Dio 001"), text.indexOf("Dio 004"));
    // 118 is the highest number with remainder 1, so it ends the "Hrast" group, and the next
    // material's heading must come after it.
    EXPECT_LT(text.indexOf("Dio 118"), text.indexOf("Materijal: Iverica bijela"));
    EXPECT_TRUE(text.contains(QStringLiteral("Ukupno: 120 dijelova, %1 komada").arg(pieces)));
    // The first page's footer adds up the pieces printed on it.
    int firstPage = 0;
    // The pattern is anchored at both ends, so it matches only the objects that hold a part's
    // name. The captured number gives the quantity again: "Dio 001" counts 1 % 4 + 1 = 2 pieces.
    static const QRegularExpression partRow(QStringLiteral("^Dio (\\d+)$"));
    for (const TfrxPreparedObject& object : pages[0].Objects)
        if (const QRegularExpressionMatch match = partRow.match(object.Text); match.hasMatch())
            firstPage += match.captured(1).toInt() % 4 + 1;
    // pdftotext ends each page with a form feed, so section 0 is the text of the first page.
    EXPECT_TRUE(text.section('\f', 0, 0).contains(QStringLiteral("Komada na stranici: %1").arg(firstPage)));
    EXPECT_TRUE(text.contains(QStringLiteral("Stranica 2 od %1").arg(pages.size())));

    EXPECT_EQ(ExportPictures(pages, folder.path() + "/parts.png").size(), int(pages.size()));
    const QImage firstPicture(folder.path() + "/parts_1.png");
    EXPECT_FALSE(firstPicture.isNull());
    EXPECT_TRUE(SaveScreenshot(firstPicture, "partlist_page1.png"));
    ExportCsv(pages, folder.path() + "/parts.csv");
    QFile csv(folder.path() + "/parts.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString rows = QString::fromUtf8(csv.readAll());
    // Each value under its heading; the CNC line's column (indented) stays empty.
    EXPECT_TRUE(rows.contains(QString::fromUtf8("Naziv;;Širina;Visina;Deb.;Kom.;Rubne trake\n")));
    // For part 1 the width is 300 + 1 and the quantity 1 % 4 + 1 = 2. The last column is empty
    // because no edge band was set.
    EXPECT_TRUE(rows.contains(QStringLiteral("\nDio 001;;301.0;500.5;18;2;\n")));
}

} // namespace
} // namespace kastro
