/*
 * Exercises the document model without any window: pages, their objects, the header and footer
 * bands, the page counter, the part list table and pictures. A change made to an object passes
 * through its page to the document, which reports it by OnChange. Positions are in units of a
 * third of a millimetre, while page sizes and margins are in millimetres, so many expected values
 * are written as 3 times a length. New documents take their settings from the global defaults, so
 * these are reset around each test.
 */
#include "plugins/plotnik/pagedata.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "tests/foundation/tempdir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kastro {
namespace {

class PlotModelFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetPlotDefaults(); }
    void TearDown() override { ResetPlotDefaults(); }
};

TEST_F(PlotModelFixture, ChangesClimbToTheDocument)
{
    TPageSList document;
    int heard = 0;
    document.OnChange = [&](TPageSList&) { ++heard; };
    TpageData& page = document.NewPage(-1);
    Ttext& text = page.NewText();
    // Creating the page and the text may already have notified, so the count starts again here.
    // Both changed flags are cleared too, so that a set flag below can only come from SetXTop.
    heard = 0;
    text.SetChanged(false);
    page.SetChanged(false);
    text.SetXTop(text.XTop()); // the same value changes nothing
    EXPECT_EQ(heard, 0);
    text.SetXTop(5);
    EXPECT_TRUE(text.Changed());
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(heard, 1);
}

TEST_F(PlotModelFixture, BandsKeepRoomForTheirPageCounter)
{
    TPageSList document; // numbering in the footer by default
    TPlotPrintableHeader& footer = document.Footer();
    ASSERT_EQ(footer.PageCounter(), &document.PageCounter());
    EXPECT_EQ(document.PageCounter().Height(), 20);
    // The counter in the footer is 20 high and the band must leave room around it: 24 is refused
    // and 25 is taken. The header has no counter, so it accepts even 3.
    footer.SetHeight(24);
    EXPECT_NE(footer.Height(), 24);
    footer.SetHeight(25);
    EXPECT_EQ(footer.Height(), 25);
    EXPECT_EQ(document.Header().PageCounter(), nullptr);
    document.Header().SetHeight(3);
    EXPECT_EQ(document.Header().Height(), 3);

    // Placement on a page's margin rectangle.
    footer.PlaceOnPage({10, 20, 110, 300});
    EXPECT_EQ(footer.XTop(), 10);
    EXPECT_EQ(footer.YTop(), 275);
    EXPECT_EQ(footer.Width(), 100);
    document.Header().PlaceOnPage({10, 20, 110, 300});
    EXPECT_EQ(document.Header().YTop(), 20);
}

TEST_F(PlotModelFixture, TableHeightFollowsItsRows)
{
    Tsastavnica table(nullptr);
    EXPECT_EQ(table.Height(), 51);
    table.SetWidth(120);
    table.NewRed(-1);
    table.NewRed(0);
    // Each row adds 40 and the table 1 more: 2 * 40 + 1 = 81. An empty table has a height of its
    // own, 51, and a height set from outside is ignored.
    EXPECT_EQ(table.Height(), 81);
    table.SetHeight(500);
    EXPECT_EQ(table.Height(), 81);
    EXPECT_EQ(table.GetRed(1)->Width(), 120);
    Ttext& first = table.GetRed(0)->NewText(-1);
    Ttext& second = table.GetRed(0)->NewText(-1);
    EXPECT_EQ(first.Width(), 120);
    EXPECT_EQ(second.Width(), 100);
    EXPECT_EQ(second.Height(), 40);
    EXPECT_TRUE(second.Singleline());
}

TEST_F(PlotModelFixture, FillFromListPutsOneRowPerPartInTheTemplatesPlace)
{
    Tsastavnica table(nullptr);
    TSastRed& header = table.NewRed(-1);
    header.NewText(-1).SetText("%enaziv%");
    header.NewText(-1).SetText("%ESIFRA%");
    header.NewText(-1).SetText("Naslov");
    TSastRed& part = table.NewRed(-1);
    part.NewText(-1).SetText("%RB%");
    part.NewText(-1).SetText("%NAZIV%");
    part.NewText(-1).SetText("%PRIMJEDBA1%");
    table.NewRed(-1).NewText(-1).SetText("Potpis");

    // The first line fills the element's fields in the header row, whatever the case of the
    // placeholder. Each further line makes one copy of the part row, placed where that row stood,
    // so the signature row moves down to index 3. Values are split at semicolons, quotes around
    // them are dropped and a doubled quote stands for one.
    table.FillFromList({"\"Donji element\";E-12", "1;Bok", "2;\"Le\"\"đa\";x;y;z;a;b;c;d;e;zadnja"});
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetRed(0)->GetText(0)->Text(), "Donji element");
    EXPECT_EQ(table.GetRed(0)->GetText(1)->Text(), "E-12");
    EXPECT_EQ(table.GetRed(0)->GetText(2)->Text(), "Naslov");
    EXPECT_EQ(table.GetRed(1)->GetText(0)->Text(), "1");
    EXPECT_EQ(table.GetRed(1)->GetText(1)->Text(), "Bok");
    EXPECT_EQ(table.GetRed(1)->GetText(2)->Text(), "%PRIMJEDBA1%"); // too few values
    EXPECT_EQ(table.GetRed(2)->GetText(1)->Text(), "Le\"đa");
    // %PRIMJEDBA1% takes the eleventh value. The line for part 1 has only two, so there the
    // placeholder stays as it was.
    EXPECT_EQ(table.GetRed(2)->GetText(2)->Text(), "zadnja");
    EXPECT_EQ(table.GetRed(3)->GetText(0)->Text(), "Potpis");
    EXPECT_EQ(table.GetRed(2)->Parent(), &table);
    EXPECT_EQ(table.Height(), 161);
}

TEST_F(PlotModelFixture, PageNumbersFollowTheFormula)
{
    // The arguments after the formula are the page, the total, the page where numbering starts and
    // the number it starts with: 2 - 2 + 1 = 1. The total is inserted as given.
    EXPECT_EQ(PageNumberText("Strana %bs% od %us%", 2, 2, 2, 1), "Strana 1 od 2");
    EXPECT_EQ(PageNumberText("%us%/%bs%%bs% kraj", 3, 7, 1, 1), "7/33 kraj");
    EXPECT_EQ(PageNumberText("bez broja", 1, 1, 1, 1), "bez broja");

    TPageSList document;
    for (int i = 0; i < 3; ++i)
        document.NewPage(-1);
    TNumeracija numbering = document.PageCounter().NumData();
    numbering.Formula = "%bs%";
    numbering.OdStrane = 2;
    numbering.OdBroja = 1;
    document.PageCounter().SetNumData(numbering);
    document.PageCounter().SetPage(document.GetPageData(1));
    // The second page is the first numbered one and gets 1. Of three pages two are numbered, 3 - 2
    // + 1 = 2.
    EXPECT_EQ(document.PageCounter().Text(), "1");
    EXPECT_EQ(document.PageCounter().MaxPage(), 2);
    document.PageCounter().SetPage(nullptr);
    EXPECT_EQ(document.PageCounter().Text(), "");
}

TEST_F(PlotModelFixture, ObjectsAreKeptInsideThePrintableArea)
{
    TPageSList document;
    document.Footer().SetHeight(60);
    TpageData& page = document.NewPage(-1);
    Ttext& wide = page.NewText();
    wide.SetXTop(500);
    wide.SetYTop(800);
    wide.SetWidth(200);
    Ttext& inside = page.NewText();
    inside.SetXTop(-50);
    TPagedef pagedef = page.Pagedef();
    pagedef.Papir.sirina = 210;
    pagedef.Margine.desno = 15.5f; // 194.5 rounds to 194
    page.SetPagedef(pagedef);
    // The right limit is 3 * 194 = 582, less the text's width of 200, which gives 382. Downwards
    // the limit is the 282 mm line, less the footer's 60 and the text's height of 100: 846 - 160 =
    // 686.
    EXPECT_EQ(wide.XTop(), 3 * 194 - 200);
    EXPECT_EQ(wide.YTop(), 3 * 282 - 60 - 100);
    EXPECT_EQ(inside.XTop(), -50); // never moved right
    const TPlotRect rect = page.GetmarginRect(2);
    EXPECT_EQ(rect.Left, 30);
    // Here the scale is applied before rounding: 194.5 * 2 = 389, where the rounded 194 would give
    // 388.
    EXPECT_EQ(rect.Right, 389);
}

TEST_F(PlotModelFixture, EveryNewPageGetsTheDefaultPartList)
{
    SastDefault.SvakaNova = true;
    LoadDefaultDefinitions(); // no files: empty templates
    // The row is added after the load, since the load sets up the templates, and before the
    // document and page are made. With one row the table is 40 + 1 = 41 high, the figure
    // subtracted below.
    SastTemplate->NewRed(-1);
    TPageSList document;
    TpageData& page = document.NewPage(-1);
    ASSERT_EQ(page.Count(), 1);
    const auto& table = dynamic_cast<const Tsastavnica&>(*page.GetElement(0));
    EXPECT_EQ(table.Width(), 150);
    EXPECT_EQ(table.XTop(), 3 * 195 - 150);
    EXPECT_EQ(table.YTop(), 3 * 282 - document.Footer().Height() - 41);
}

TEST_F(PlotModelFixture, PicturesLoadByTheFilesKindAndCopiesStayInsideTheirParent)
{
    test::TempDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(dir.File("a.png"))));
    test::WriteBytes(dir.File("b.vec"), "OCNT=1\r\nFCNT=1\r\nVCNT=2\r\nX=0\r\nY=0\r\nZ=0\r\nX=10\r\nY=5\r\nZ=0\r\n");
    TPrintablePic picture(nullptr);
    picture.LoadPicFromFile(dir.File("a.png"));
    EXPECT_EQ(picture.DeFHeight(), 3);
    picture.Picture()->SetTransparent(true);
    picture.LoadPicFromFile(dir.File("b.vec"));
    ASSERT_NE(dynamic_cast<TAVec*>(picture.Picture()), nullptr);
    // The transparency set on the bitmap is carried over to the vector picture that takes its
    // place.
    EXPECT_TRUE(picture.Picture()->Transparent());
    EXPECT_EQ(picture.DeFWidth(), 50);
    // A file that does not exist leaves the present picture alone.
    picture.LoadPicFromFile(dir.File("nema.png"));
    EXPECT_NE(dynamic_cast<TAVec*>(picture.Picture()), nullptr);

    TPlotPrintableHeader band(nullptr);
    band.SetHeight(30);
    Ttext text(nullptr);
    text.SetYTop(30);
    text.SetXTop(5);
    // The copy is fitted to the band it is made for: at 30 it would start on the band's lower
    // edge, so it is moved up to 10, while the original has no parent to limit it.
    const auto copy = text.CreateSelf(&band);
    EXPECT_EQ(copy->YTop(), 10);
    EXPECT_EQ(copy->XTop(), 5);
}

} // namespace
} // namespace kastro
