// Exports checked by outside readers: poppler's pdfinfo and pdftotext for PDF,
// Pillow for the page pictures.
#include "reports/engine/enginetesttables.h"
#include "foundation/log.h"
#include "reports/engine/frxexports.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace kastro {
namespace {

using ::testing::HasSubstr;

// A program that does not start, runs past 30 seconds or exits with an error gives a text
// beginning "failed: " with its error output. The caller's comparison then fails and shows the
// cause.
QString RunExportReader(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A part list of 120 parts, three of them with edges, over three A4 pages.
class ExportedPartList : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<QVariantList> rows;
        // Numbers are padded to three digits, so row 1 is "Part 001". Equal lengths keep one name
        // from being found inside another when the exports are searched.
        for (int i = 1; i <= 120; ++i)
            rows.push_back({i, QStringLiteral("Part %1").arg(i, 3, 10, QLatin1Char('0'))});
        parts = std::make_unique<EngineTestTable>(QStringList{"ID", "NAME"}, rows);
        // PARENTID ties the edges to the parts: two rows belong to part 2 and one to part 119. The
        // semicolon and the quotes in the codes are there for the CSV quoting test.
        edges = std::make_unique<EngineTestTable>(QStringList{"PARENTID", "CODE"},
                                                  std::vector<QVariantList>{{2, "ABS; 2 mm"}, {2, "PVC"}, {119, "ABS \"1\""}});
        // The map takes bare pointers; the fixture's own members keep the tables alive for the
        // whole test.
        tables.tables = {{"PARTS", parts.get()}, {"EDGE", edges.get()}};
        const TfrxReportTemplate report = ReadReportTemplate(R"(<Report><Page>
            <PageHeader Height="10"><Text Width="100" Height="6">Cutting list</Text></PageHeader>
            <MasterData Height="6" DataSet="PARTS">
              <Text Width="20" Height="5">[PARTS."ID"]</Text>
              <Text Left="30" Width="60" Height="5">[PARTS."NAME"]</Text>
              <Rectangle Width="190" Height="6"/>
            </MasterData>
            <DetailData Height="5" DataSet="EDGE"><Text Left="40" Width="60" Height="5">[EDGE."CODE"]</Text></DetailData>
            <PageFooter Height="8"><Line Width="190"/><Text Left="140" Top="2" Width="50" Height="5">Page [Page#] of [TotalPages#]</Text></PageFooter>
          </Page></Report>)", QStringLiteral("partlist.fr3"));
        pages = PrepareReport(report, tables.Lookup());
        ASSERT_TRUE(dir.isValid());
    }

    std::unique_ptr<EngineTestTable> parts;
    std::unique_ptr<EngineTestTable> edges;
    EngineTestTables tables;
    TfrxPreparedPages pages;
    QTemporaryDir dir;
};

TEST_F(ExportedPartList, PdfHasTheA4PagesHeadersRowsInOrderAndFooters)
{
    // 259 mm between header and footer bands: 41 rows of 6 mm and two edges of 5 mm on page 1.
    ASSERT_EQ(pages.size(), 3u);
    const QString file = dir.filePath(QStringLiteral("parts.pdf"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old file is filled with 100,000 bytes first, so an export that wrote over its beginning
    // without replacing the contents would leave a tail of x behind.
    old.write(QByteArray(100000, 'x'));  // overwritten without asking
    old.close();
    ExportPdf(pages, file);
    const QString info = RunExportReader(QStringLiteral("pdfinfo"), {file});
    EXPECT_THAT(info.toStdString(), ::testing::ContainsRegex("Pages: +3\n"));
    // A4 in points: 210 mm x 72 / 25.4 is about 595, and 297 mm about 842.
    EXPECT_THAT(info.toStdString(), ::testing::ContainsRegex("Page size: +595 x 842 pts \\(A4\\)"));
    const QString text = RunExportReader(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    const QStringList pageTexts = text.split(QLatin1Char('\f'));
    // pdftotext ends pages with a form feed, so the split can leave an empty string after the last
    // page; hence at least three and not exactly three.
    ASSERT_GE(pageTexts.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(pageTexts[i].toStdString(), HasSubstr("Cutting list"));
        EXPECT_THAT(pageTexts[i].toStdString(), HasSubstr(QStringLiteral("Page %1 of 3").arg(i + 1).toStdString()));
    }
    // Rows in table order, each detail under its master.
    int from = 0;
    for (const char* expected : {"Part 001", "Part 002", "ABS; 2 mm", "PVC", "Part 003", "Part 044", "Part 119",
                                 "ABS \"1\"", "Part 120"}) {
        // Each search starts at the previous hit, so a text that appears too early is not found.
        // On a miss, max keeps the old position and the remaining texts are still checked.
        const int at = text.indexOf(QString::fromUtf8(expected), from);
        EXPECT_GE(at, 0) << expected;
        from = std::max(from, at);
    }
}

TEST_F(ExportedPartList, PicturesAreOnePerPageInEachFormat)
{
    for (const char* extension : {"png", "jpg", "bmp", "tiff"}) {
        SCOPED_TRACE(extension);
        const QStringList files = ExportPictures(pages, dir.filePath(QStringLiteral("parts.%1").arg(extension)), 100);
        ASSERT_EQ(files.size(), 3);
        // The page number goes between the base name and the extension, counted from 1.
        EXPECT_EQ(files[2], dir.filePath(QStringLiteral("parts_3.%1").arg(extension)));
        // A4 at 100 dots per inch.
        const QString read = RunExportReader(QStringLiteral("/usr/bin/python3"),
                                             {QStringLiteral("-c"),
                                              QStringLiteral("import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
                                                             "print(im.format, im.size, im.convert('L').getextrema())"),
                                              files[2]});
        // 210 mm at 100 dots per inch is 826.8 and 297 mm is 1169.3, rounded to 827 x 1169. The
        // last pair is the darkest and lightest grey, and 255 as the upper one shows the white
        // paper.
        EXPECT_THAT(read.toStdString(), ::testing::ContainsRegex("^[A-Z]+ \\(827, 1169\\) \\([0-9]+, 255\\)"));
        // Something dark is drawn on the white page.
        EXPECT_THAT(read.toStdString(), ::testing::Not(HasSubstr("(255, 255)")));
    }
    // The format is chosen by the extension, and an unknown one must throw instead of falling back
    // to some default.
    EXPECT_THROW(ExportPictures(pages, dir.filePath(QStringLiteral("parts.xyz"))), EfrxExportError);
}

TEST_F(ExportedPartList, CsvPutsEveryValueUnderItsColumnAndQuotesWhereNeeded)
{
    // Three columns (the header and ID, the name, the edge): the header once, no footers.
    const QString csv = PreparedPagesCsv(pages);
    // Short rows are filled up with separators to three fields. The edge code holds the separator
    // itself and so stands in quotes, while PVC does not need them.
    EXPECT_TRUE(csv.startsWith(
        QStringLiteral("Cutting list;;\n1;Part 001;\n2;Part 002;\n;;\"ABS; 2 mm\"\n;;PVC\n3;Part 003;\n")));
    // Quotes inside a value are doubled and the whole value is quoted: ABS "1" becomes "ABS
    // ""1""".
    EXPECT_TRUE(csv.endsWith(QStringLiteral("119;Part 119;\n;;\"ABS \"\"1\"\"\"\n120;Part 120;\n")));
    EXPECT_EQ(csv.count(QStringLiteral("Cutting list")), 1);
    EXPECT_FALSE(csv.contains(QStringLiteral("Page ")));
    const QString file = dir.filePath(QStringLiteral("parts.csv"));
    ExportCsv(pages, file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), csv);
    // Python's csv module: every row three fields, the edges in the third.
    const QString read = RunExportReader(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import csv, sys\nrows = list(csv.reader(open(sys.argv[1], encoding='utf-8'), delimiter=';'))\n"
                        "print(len(rows), sorted({len(r) for r in rows}), [r[2] for r in rows if r[2]])"),
         file});
    // 124 rows are one header, 120 parts and three edges. The set of row lengths is just 3, and
    // the edge codes come back with their separator and quotes intact.
    EXPECT_EQ(read.trimmed().toStdString(), "124 [3] ['ABS; 2 mm', 'PVC', 'ABS \"1\"']");
}

TEST_F(ExportedPartList, TextKeepsEveryPageWithItsHeaderAndFooter)
{
    const QString text = PreparedPagesText(pages);
    // Form feeds stand between pages and not after the last, so three pages have two.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2);
    // Shows the page break in full: row 41 and the footer close page 1, then the header is
    // repeated before row 42. Cells of one row are joined by tabs.
    EXPECT_THAT(text.toStdString(), HasSubstr("41\tPart 041\nPage 1 of 3\n\fCutting list\n42\tPart 042\n"));
    // A missing target folder is not created; both exports report it by throwing.
    EXPECT_THROW(ExportText(pages, dir.filePath(QStringLiteral("missing/parts.txt"))), EfrxExportError);
    EXPECT_THROW(ExportPdf(pages, dir.filePath(QStringLiteral("missing/parts.pdf"))), EfrxExportError);
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// Gives an 8 x 4 picture of one colour as encoded bytes. The 2:1 shape matters to the proportion
// checks, and the single colour lets one pixel identify a picture.
QByteArray ReportTestPicture(QColor colour, const char* format)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

TEST(FrxPictures, ComeEmbeddedFromBlobsAndFromNamedFilesKeptInProportion)
{
    QTemporaryDir dir;
    const QString svgFile = dir.filePath(QStringLiteral("part.svg"));
    QFile svg(svgFile);
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#0000ff"/></svg>)");
    svg.close();
    // The first row has a blob and a readable file, the second an empty blob and a missing file,
    // so both sources are tried with and without a picture.
    EngineTestTable parts({"IMG", "FILE"}, {{ReportTestPicture(Qt::green, "BMP"), svgFile},
                                            {QByteArray(), dir.filePath(QStringLiteral("missing.png"))}});
    parts.BlobFields = {"IMG"};
    EngineTestTables tables{{{"PARTS", &parts}}};
    const QByteArray png = ReportTestPicture(Qt::red, "PNG");
    const TfrxReportTemplate report = ReadReportTemplate(QByteArray(R"(<Report><Page>
        <ReportTitle Height="20"><Picture Width="40" Height="40">)") + png.toBase64() + R"(</Picture></ReportTitle>
        <MasterData Height="20" DataSet="PARTS">
          <Picture Left="50" Width="40" Height="20" DataSet="PARTS" Field="IMG"/>
          <Picture Left="100" Width="40" Height="20" DataSet="PARTS" Field="FILE"/>
        </MasterData></Page></Report>)", QStringLiteral("pictures.fr3"));
    // The band and both of its pictures name PARTS, yet it is listed once.
    EXPECT_EQ(report.UsedDataSets(), QStringList{"PARTS"});
    const TfrxPreparedPages pages = PrepareReport(report, tables.Lookup());
    // One picture in the title and two in each of the two rows. A picture that cannot be loaded
    // still keeps its object, which is why indexes 3 and 4 exist.
    ASSERT_EQ(pages.at(0).Objects.size(), 5u);
    // The base64 text inside the element is decoded back to the very bytes it was made from.
    EXPECT_EQ(pages[0].Objects[0].Picture, png);
    EXPECT_TRUE(pages[0].Objects[3].Picture.isEmpty());  // an empty blob
    EXPECT_TRUE(pages[0].Objects[4].Picture.isEmpty());  // a missing file
    const QStringList files = ExportPictures(pages, dir.filePath(QStringLiteral("pictures.png")), 254);  // 10 dots a mm
    const QImage page(files.at(0));
    // The 2:1 red picture fills a 40 × 20 mm band of its 40 × 40 mm frame, centred.
    EXPECT_EQ(page.pixelColor(300, 200), QColor(Qt::red));
    // With 10 mm margins the frame runs from 10 to 50 mm down the page and the red band from 20 to
    // 40. Pixel row 120 is at 12 mm, in the white strip above it; row 200 is at the band's upper
    // edge.
    EXPECT_EQ(page.pixelColor(300, 120), QColor(Qt::white));
    // The first data row lies 30 to 50 mm down, below the 20 mm title band. This pixel, 80 mm
    // across and 40 mm down, is the centre of the blob picture, and 130 mm across that of the SVG.
    EXPECT_EQ(page.pixelColor(800, 400), QColor(Qt::green));
    EXPECT_EQ(page.pixelColor(1300, 400), QColor(Qt::blue));
    // The same column one row lower, at 60 mm, where the missing file must leave blank paper.
    EXPECT_EQ(page.pixelColor(1300, 600), QColor(Qt::white));
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// A row may name any file: a device or a file past the size limit is left out with a
// log line instead of being read whole.
TEST(FrxPictures, FilesThatAreNoPlainFileOrTooLargeAreLeftOut)
{
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.png"));
    QFile sparse(large);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // One byte past the limit, the smallest size that must be refused. Resizing sets the length
    // without the test having to write the bytes.
    ASSERT_TRUE(sparse.resize(FrxMaxPictureFileBytes + 1));
    sparse.close();
    const QString small = dir.filePath(QStringLiteral("small.png"));
    QFile smallFile(small);
    ASSERT_TRUE(smallFile.open(QIODevice::WriteOnly));
    const QByteArray png = ReportTestPicture(Qt::red, "PNG");
    smallFile.write(png);
    smallFile.close();
    // The four rows are a device, a file over the limit, a folder and an ordinary picture. The
    // good one comes last to show that refusing the others does not stop the report.
    EngineTestTable parts({"FILE"}, {{QStringLiteral("/dev/zero")}, {large}, {dir.path()}, {small}});
    EngineTestTables tables{{{"PARTS", &parts}}};
    const TfrxReportTemplate report = ReadReportTemplate(QByteArray(R"(<Report><Page>
        <MasterData Height="20" DataSet="PARTS">
          <Picture Width="40" Height="20" DataSet="PARTS" Field="FILE"/>
        </MasterData></Page></Report>)"), QStringLiteral("pictures.fr3"));
    // The log session is shared by the process, so the count from before is subtracted: three
    // refused files, three new warnings.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);
    const TfrxPreparedPages pages = PrepareReport(report, tables.Lookup());
    ASSERT_EQ(pages.at(0).Objects.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[0].Objects[i].Picture.isEmpty()) << i;
    EXPECT_EQ(pages[0].Objects[3].Picture, png);
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 3);
}

} // namespace
} // namespace kastro
