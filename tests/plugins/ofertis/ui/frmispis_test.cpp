// The offer printout written as PDF and read back by poppler's pdftotext and pdfinfo:
// the bands in the order of the document window's headings and grids, the title page,
// the page texts on every page and the title band's line below the header blocks.
#include "plugins/ofertis/ui/frmispis.h"
#include "support/screenshot.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace kastro::ofertis {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Returns what the tool wrote to standard output, or a null string if it did not start or ran past
// 20 seconds. The exit code and the error output are not looked at. An empty result also satisfies
// Not(HasSubstr(...)), so such a check needs a positive one on the same pages beside it.
QString RunPoppler(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages count from 1 and `last` is included. "-layout" keeps the cells of a printed row on one
// line, and the closing "-" sends the text to standard output, where RunPoppler reads it.
QString PdfPageText(const QString& file, int first, int last)
{
    return RunPoppler("pdftotext", {"-layout", "-f", QString::number(first), "-l", QString::number(last), file, "-"});
}

// Fills the row from column 0; columns without a cell keep their default. The list must not be
// longer than the row, as the index is not checked.
TIspisPodaci::Red PrintRow(std::initializer_list<const char*> cells)
{
    TIspisPodaci::Red row;
    int i = 0;
    for (const char* cell : cells)
        row[i++] = QString::fromUtf8(cell);
    return row;
}

// What the document window shows for two host groups: a cost grid (header row and
// lines) and a correction grid (subtotal, corrections, total) per group, then the fixed
// panel's grid of other costs and the total grid.
TIspisPodaci TwoGroupPrintData(t_predlozak& predlozak)
{
    TIspisPodaci podaci;
    const TIspisPodaci::Red header = PrintRow({"Rb.", "Opis", "Jed.Mj.", "Količina", "Cijena", "Ukupno", ""});
    // Each heading goes with two grids of `tablice`, in order: grids 0 and 1 print under "Iveral",
    // 2 and 3 under "Okovi". The amounts agree with each other: 25.00 - 2.50 = 22.50, and 22.50 +
    // 8.00 + 30.00 = 60.50.
    podaci.naslovi = {{"Iveral", 0}, {"Okovi", 1}, {"Ostali troškovi", kFixedHeading}, {"    UKUPNO:", kFixedHeading}};
    podaci.tablice = {
        {header, PrintRow({"01", "Iveral bijeli 18", "m2", "2.50", "10.00", "25.00", ""})},
        {PrintRow({"", "", "", "", "Ukupno:", "25.00", ""}), PrintRow({"01", "Rabat", "%", "10.00", "", "-2.50", ""}),
         PrintRow({"", "", "", "", "", "Iznos:", "22.50"})},
        {header, PrintRow({"01", "Šarka", "kom", "4.00", "2.00", "8.00", ""})},
        {PrintRow({"", "", "", "", "Ukupno:", "8.00", ""}), PrintRow({"", "", "", "", "", "Iznos:", "8.00"})},
        {header, PrintRow({"01", "Prijevoz", "fix", "", "30.00", "30.00", ""}), PrintRow({})},
        {PrintRow({"", "", "", "", "Ukupno:", "60.50", ""}), PrintRow({"", "", "", "", "", "Iznos:", "60.50"})},
    };
    predlozak.v_richedit[0] = "{\\rtf1 Naslovna stranica}";
    predlozak.v_richedit[1] = "{\\rtf1 Glavno zaglavlje}";
    predlozak.v_richedit[2] = "{\\rtf1 Zaglavlje stranice}";
    predlozak.v_richedit[3] = "{\\rtf1 Naslov ponude}";
    // RTF byte escapes: \'9a is š and \'9e is ž, so the printout has to read "Završni" and
    // "Podnožje".
    predlozak.v_richedit[5] = "{\\rtf1 Zavr\\'9ani tekst}";
    predlozak.v_richedit[6] = "{\\rtf1 Podno\\'9eje dokumenta}";
    // Only the address is kept: the template must outlive the result, and a test may still change
    // it before printing.
    podaci.predlozak = &predlozak;
    return podaci;
}

class OfferPrintout : public ::testing::Test {
protected:
    // Every call writes the same file name, so a test reads one printout before it makes the next.
    QString Pdf(const TIspisPodaci& podaci)
    {
        const QString file = dir.filePath("ponuda.pdf");
        EXPECT_TRUE(TfrmIspis(podaci).SaveAsPdf(file));
        return file;
    }

    QTemporaryDir dir;
    t_predlozak predlozak;
};

TEST_F(OfferPrintout, GroupsPrintHeadingThenRowsThenTheFixedPanel)
{
    const QString file = Pdf(TwoGroupPrintData(predlozak));
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first.
    QFile::remove(ScreenshotPath("ofertis-ispis.pdf"));
    QFile::copy(file, ScreenshotPath("ofertis-ispis.pdf"));
    const QString info = RunPoppler("pdfinfo", {file});
    EXPECT_THAT(info.toStdString(), ::testing::ContainsRegex("Pages: +1\n"));
    EXPECT_THAT(info.toStdString(), HasSubstr("(A4)"));

    const std::string text = PdfPageText(file, 1, 1).toStdString();
    const char* const order[] = {"Zaglavlje stranice", "Glavno zaglavlje", "Naslov ponude", "Iveral",
                                 "Iveral bijeli 18", "Rabat", "22.50", "Okovi", "Šarka", "Ostali troškovi",
                                 "Prijevoz", "UKUPNO:", "Iznos:", "Podnožje dokumenta", "Završni tekst"};
    // Each search starts one past the previous match, which checks the order as well as the
    // presence. It also makes "Iveral bijeli 18" match the row and not the heading "Iveral" before
    // it.
    std::size_t at = 0;
    for (const char* expected : order) {
        const std::size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << " after position " << at << " in\n" << text;
        at = found + 1;
    }
}

TEST_F(OfferPrintout, TitlePageHoldsOnlyItsOwnText)
{
    TIspisPodaci podaci = TwoGroupPrintData(predlozak);
    predlozak.v_naslovna_ispis = true;
    const QString file = Pdf(podaci);
    // simplified() strips the line ends and the form feed that pdftotext puts after a page, so the
    // whole page can be compared.
    const std::string first = PdfPageText(file, 1, 1).simplified().toStdString();
    EXPECT_EQ(first, "Naslovna stranica");
    const std::string second = PdfPageText(file, 2, 2).toStdString();
    EXPECT_THAT(second, HasSubstr("Iveral bijeli 18"));
    EXPECT_THAT(second, Not(HasSubstr("Naslovna stranica")));
}

TEST_F(OfferPrintout, LongDocumentsRepeatThePageTextsWithPageNumbers)
{
    TIspisPodaci podaci = TwoGroupPrintData(predlozak);
    // Enough extra rows in the first group's cost grid to carry the document onto a third page.
    for (int i = 0; i < 80; ++i)
        podaci.tablice[0].push_back(PrintRow({"xx", "Dodatni red"}));
    const QString file = Pdf(podaci);
    EXPECT_THAT(RunPoppler("pdfinfo", {file}).toStdString(), ::testing::ContainsRegex("Pages: +3\n"));
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfPageText(file, page, page).toStdString();
        EXPECT_THAT(text, HasSubstr("Zaglavlje stranice")) << page;
        EXPECT_THAT(text, HasSubstr("Završni tekst")) << page;
        // The page number is the last text on its page; the \b keeps 1 from matching the end of
        // 11.
        EXPECT_THAT(text, ::testing::ContainsRegex("\\b" + std::to_string(page) + "\\s*$")) << page;
    }
    // The document's footer belongs to the last page alone, unlike the page texts checked above.
    EXPECT_THAT(PdfPageText(file, 3, 3).toStdString(), HasSubstr("Podnožje dokumenta"));
    EXPECT_THAT(PdfPageText(file, 1, 2).toStdString(), Not(HasSubstr("Podnožje dokumenta")));
}

TEST_F(OfferPrintout, HeaderBlocksPushTheTitleLineDown)
{
    TIspisPodaci podaci;
    podaci.predlozak = &predlozak;
    predlozak.V_poz_text = TPicpos{0, 120, 577, 100};
    const int atTop = TfrmIspis(podaci).TitleLineY();
    // The block's top 0 plus its height 100, plus 2.
    EXPECT_EQ(atTop, 102);
    predlozak.V_poz_text.top = 150;
    EXPECT_EQ(TfrmIspis(podaci).TitleLineY(), atTop + 150);

    // A header picture that is shown and exists counts too; a missing one does not.
    const QString picture = dir.filePath("logo.png");
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::white);
    logo.save(picture);
    predlozak.v_slika = picture.toStdString();
    predlozak.v_prikaz = true;
    predlozak.v_poz_sl = TPicpos{200, 8, 97, 97};
    // The lowest block decides: the picture ends at 297, the text block at 250.
    EXPECT_EQ(TfrmIspis(podaci).TitleLineY(), 200 + 97 + 2);
    // The picture is still set to be shown, so only the absent file makes the line fall back to
    // the text block, at 252.
    predlozak.v_slika = dir.filePath("nema.png").toStdString();
    EXPECT_EQ(TfrmIspis(podaci).TitleLineY(), 150 + 100 + 2);
}

} // namespace
} // namespace kastro::ofertis
