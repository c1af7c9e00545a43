/*
 * Checks the print object's conversions between millimetres and pixels, its page geometry, its
 * paper list and its saved font. Each test wraps a PDF printer of fixed resolution and page size,
 * so the expected numbers don't depend on an installed printer. The print object takes its pixels
 * per inch and page sizes from that printer, and its setters for orientation and paper bring the
 * page sizes up to date.
 */
#include "plugins/plotnik/ui/newprintobject.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A PDF printer at 600 pixels per inch on A4: the same geometry on every machine.
struct PdfPrinterAt600 {
    PdfPrinterAt600()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Without full page mode the printer keeps its margins, which is what the gutter check
        // needs.
        printer.setFullPage(false);
    }
    QPrinter printer{QPrinter::HighResolution};
};

TEST(NewPrintObject, MillimetresAndPixelsRoundHalvesToEven)
{
    PdfPrinterAt600 pdf;
    TNewPrintObject print(&pdf.printer);
    ASSERT_EQ(print.PixelsPerInchHorizontal, 600);
    ASSERT_EQ(print.PixelsPerInchVertical, 600);
    EXPECT_EQ(print.MMToPixelsHorizontal(25.4), 600);
    // 10 / 25.4 * 600 = 236.22, rounded to 236; the variant ending in S keeps the fraction.
    EXPECT_EQ(print.MMToPixelsVertical(10), 236);
    EXPECT_NEAR(print.MMToPixelsHorizontalS(10), 236.22f, 0.01f);
    // One inch is 25.4 mm, and the result is a whole number.
    EXPECT_EQ(print.PixelsToMMHorizontal(600), 25);
    // At 254 pixels per inch a millimetre is ten pixels, so quarter and similar values land on
    // halves. The conversions read this field at each call, so setting it is enough.
    print.PixelsPerInchHorizontal = 254;
    EXPECT_EQ(print.MMToPixelsHorizontal(0.5), 5);  // exactly 5
    EXPECT_EQ(print.MMToPixelsHorizontal(0.25), 2); // 2.5 goes to even
    EXPECT_EQ(print.MMToPixelsHorizontal(0.35), 4); // 3.5 goes to even
}

TEST(NewPrintObject, PageGeometryOrientationAndPaper)
{
    PdfPrinterAt600 pdf;
    TNewPrintObject print(&pdf.printer);
    // 210 mm is 4960.6 pixels, but 595 points give 4958.3, hence the tolerance of 3.
    EXPECT_NEAR(print.TotalPageWidthPixels, 4961, 3); // Qt keeps A4 in whole points
    EXPECT_EQ(print.TotalPageWidthMM, 210);
    EXPECT_EQ(print.TotalPageHeightMM, 297);
    EXPECT_GE(print.GutterLeft, 0);
    EXPECT_EQ(print.TotalPageWidthPixels - print.GutterLeft - print.GutterRight,
              qRound(pdf.printer.pageRect(QPrinter::DevicePixel).width()));
    print.SetOrientation(1);
    EXPECT_EQ(print.TotalPageWidthMM, 297);
    // Back to portrait first, as otherwise the width checked next would be the paper's longer
    // side.
    print.SetOrientation(0);
    TPaperdef a5{"A5", 11, 1480, 2100};
    print.SetPrinterPage(a5);
    EXPECT_EQ(print.TotalPageWidthMM, 148);
    // Paper sizes are in tenths of a millimetre, so 1500 becomes 150. The code 0 shows that a
    // paper without a standard code is taken by its size.
    TPaperdef odd{"Moj papir", 0, 1000, 1500};
    print.SetPrinterPage(odd);
    EXPECT_EQ(print.TotalPageHeightMM, 150);
}

TEST(NewPrintObject, WithoutAPrinterThePdfOutputOffersTheStandardPapers)
{
    PdfPrinterAt600 pdf;
    TNewPrintObject print(&pdf.printer);
    // An entry is put in beforehand so that the test can tell that the enumeration replaces the
    // list instead of adding to it.
    print.PaperList.Dodaj(print.PaperList.NewPaper());
    print.EnunPrinterPaper();
    struct Expected {
        std::uint16_t code; // the Windows paper code
        const char* name;   // as the page set-up looks papers up
        int x, y;           // tenths of a millimetre
    };
    // The entry with a null name is checked by its code and size only.
    for (const Expected& e : {Expected{9, "A4", 2100, 2970}, Expected{8, "A3", 2970, 4200},
                              Expected{11, "A5", 1480, 2100}, Expected{1, nullptr, 2159, 2794}}) {
        int index = 0;
        while (index < print.PaperList.Count() && print.PaperList.Paper(index).Paper != e.code)
            ++index;
        // The search stops at Count when the code is not found, so this must end the test before
        // Paper is called with that index.
        ASSERT_LT(index, print.PaperList.Count()) << e.code;
        const TPaperdef& paper = print.PaperList.Paper(index);
        if (e.name) {
            EXPECT_EQ(print.PaperList.IndexOf(e.name), index);
        }
        EXPECT_EQ(paper.SizeX, e.x) << e.code;
        EXPECT_EQ(paper.SizeY, e.y) << e.code;
    }
    EXPECT_EQ(print.PaperList.IndexOf(""), -1); // the old list went
    EXPECT_LE(print.PaperList.Count(), Tpapers::kMaxPapers);
    EXPECT_FALSE(print.PrProperties(nullptr)); // no printer dialog
}

TEST(NewPrintObject, TheSavedFontComesBack)
{
    PdfPrinterAt600 pdf;
    TNewPrintObject print(&pdf.printer);
    // The name has 35 characters, and saving keeps the first 30 of them.
    const QString longName = "Ime fonta dulje od trideset znakova";
    print.SetFontInformation(longName, 12, 1 | 4);
    print.SaveCurrentFont();
    EXPECT_EQ(print.CurrentFontName, longName.left(30));
    print.SetFontInformation("Arial", 8, 0);
    // Measured while the 8 point font is set, to show at the end that the restored 12 point font
    // is really used for measuring, not just reported.
    const int narrow = print.GetTextWidth("Plotnik");
    print.RestoreCurrentFont();
    EXPECT_EQ(print.Font().family(), longName.left(30));
    EXPECT_EQ(print.Font().pointSize(), 12);
    EXPECT_TRUE(print.Font().bold());
    EXPECT_TRUE(print.Font().underline());
    EXPECT_FALSE(print.Font().italic());
    EXPECT_GT(print.GetTextWidth("Plotnik"), narrow);
}

} // namespace
} // namespace kastro
