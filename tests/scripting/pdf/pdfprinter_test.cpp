// The script PDF object: documents written by scripts through the host, read back by
// poppler's pdfinfo and pdftotext and checked by qpdf.
#include "scripting/bindings/bindingsfixture.h"

#include "scripting/pdf/pdfprinter.h"
#include "shell/tempfolder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kastro::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The standard output and exit status of an outside program.
std::string RunPdfReader(const std::string& command, int* status = nullptr)
{
    std::string out;
    // Standard error is folded into the same pipe, so a reader's complaints end up in the returned
    // text and can be shown when a check fails. If the pipe cannot be opened, the text stays empty
    // and status is left untouched, which is why callers start it at -1 and not at 0.
    if (FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        // A count of 0 means the program closed its output, or a read error, and ends the loop.
        // Appending by count keeps NUL bytes, which appending the buffer as a C string would cut
        // off.
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // pclose waits for the program to end and returns its wait status, not the bare exit code.
        // The tests compare it with 0, which means a normal exit with code 0.
        const int rc = ::pclose(pipe);
        if (status)
            *status = rc;
    }
    return out;
}

// Reads the bytes unchanged, so drawing operators can be searched for with their exact "\n"
// separators. A file that cannot be opened gives an empty string, and the searches that follow
// then fail.
std::string PdfFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PdfScript : public BindingScript {
protected:
    PdfScript()
    {
        // Stands in for the desktop's viewer: the path is noted and success reported, so no window
        // opens during a test.
        PdfViewerOpener() = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }
    ~PdfScript() override
    {
        // The opener outlives the fixture and its lambda holds this, so it has to be emptied
        // before the opened list is destroyed.
        PdfViewerOpener() = {};
    }
    std::string Path(const std::string& name) const { return (folder.path() / name).string(); }

    TempFolder folder;
    std::vector<std::string> opened;
};

TEST_F(PdfScript, TwoPagesWithLinesTextAndPictureReadBackByOutsideReaders)
{
    const std::string file = Path("doc.pdf");
    // The second BitmapOut names a picture the test does not provide. Run must still return true,
    // so a missing picture is passed over and does not stop the script. FileName is set just
    // before EndDoc, which is early enough for the document to be written there.
    ASSERT_TRUE(Run("var p: TpdfPrinter;\n"
                    "begin\n"
                    "  p := TpdfPrinter.Create(1250);\n"
                    "  p.Title := 'Ponuda 7';\n"
                    "  p.Author := 'Kastro';\n"
                    "  p.NewPage;\n"
                    "  p.SetFont('DejaVu Sans', 14);\n"
                    "  p.LineWidth := 2;\n"
                    "  p.DrawLine(0, 0, 10, 0);\n"
                    "  p.DrawRectangle(20, 20, 120, 80);\n"
                    "  p.TextOut(50, 200, 'čćšžđ');\n"
                    "  p.BitmapOut(300, 100, 0, 0, '" + std::string(KASTRO_TEST_DATA) + "/picture.jpg');\n"
                    "  p.BitmapOut(300, 300, 10, 10, 'nowhere.jpg');\n"
                    "  p.NewPage;\n"
                    "  p.SetRGBColor(1, 0.5, 0);\n"
                    "  p.Textbox(50, 100, 200, taCenter, 'Stranica 2');\n"
                    "  p.FileName := '" + file + "';\n"
                    "  p.EndDoc;\n"
                    "  Writeln(IntToStr(p.PageNumber) + ' ' + IntToStr(p.PageHeight));\n"
                    "  p.Free;\n"
                    "end."))
        << error;
    // PageNumber is 2 after two NewPage calls, and 842 is the height of an A4 page in points,
    // rounded.
    EXPECT_THAT(output, ElementsAre("2 842"));
    const std::string info = RunPdfReader("pdfinfo '" + file + "'");
    EXPECT_THAT(info, ContainsRegex("Pages: +2\n"));
    EXPECT_THAT(info, ContainsRegex("Title: +Ponuda 7\n"));
    // Limiting pdftotext to one page with -f and -l proves that the text landed on that page and
    // not merely somewhere in the document. The final "-" sends the text to standard output.
    EXPECT_THAT(RunPdfReader("pdftotext -f 1 -l 1 '" + file + "' -"), HasSubstr("čćšžđ"));
    EXPECT_THAT(RunPdfReader("pdftotext -f 2 -l 2 '" + file + "' -"), HasSubstr("Stranica 2"));
    // The columns matched are width 8, height 6, colour space, 3 components, 8 bits for each and
    // the encoding. One row for the good picture is enough; the missing one has nothing to list.
    EXPECT_THAT(RunPdfReader("pdfimages -list '" + file + "'"), ContainsRegex("     8     6  rgb +3 +8  jpeg"))
        << "the picture re-encoded as JPEG";
    int status = -1;
    const std::string check = RunPdfReader("qpdf --check '" + file + "'", &status);
    EXPECT_EQ(status, 0) << check;
    // The script's top-left origin turned into the page's bottom-left one; the
    // picture at its pixel size with its top-left corner at (300, 100).
    const std::string raw = PdfFileText(file);
    // With a page 842 high, the line at y 0 moves to 842, the text at y 200 gets its baseline at
    // 842 - 200 = 642, and the picture's lower edge is 842 - 100 - 6 = 736. Width and height 0 in
    // BitmapOut gave the 8 by 6 size. The green component 0.5 is stored as 128, and 128 / 255 is
    // written as 0.50196.
    for (const char* drawn : {"0 842 m\n10 842 l\nS", "8 0 0 6 300 736 cm", "1 0.50196 0 RG", "BT\n50 642 Td\n"})
        EXPECT_NE(raw.find(drawn), std::string::npos) << drawn;
}

TEST_F(PdfScript, TheCodePageChoosesHowTextIsWritten)
{
    // 1250 is Central European and 65001 is UTF-8; both can hold the five letters, so the text
    // must come back whole.
    for (const char* codePage : {"1250", "65001", "1252"}) {
        SCOPED_TRACE(codePage);
        // A file of its own for each code page keeps one pass from reading what an earlier one
        // wrote.
        const std::string file = Path(std::string("cp") + codePage + ".pdf");
        ASSERT_TRUE(Run(std::string("var p: TpdfPrinter;\nbegin\n  p := TpdfPrinter.Create(") + codePage + ");\n"
                        "  p.NewPage;\n  p.TextOut(40, 40, 'Kuhinja čćšžđ');\n"
                        "  p.FileName := '" + file + "';\n  p.EndDoc;\n  p.Free;\nend."))
            << error;
        // For 1252 the check covers "Kuhinja ?" alone, so it settles what happens to č and says
        // nothing about the four letters after it.
        const std::string text = RunPdfReader("pdftotext '" + file + "' -");
        // Western European has no place for these letters: they become "?".
        EXPECT_THAT(text, HasSubstr(std::string(codePage) == "1252" ? "Kuhinja ?" : "Kuhinja čćšžđ"));
    }
}

TEST_F(PdfScript, PagesCountFromZeroAndNothingIsWrittenOrOpenedWithoutAFileName)
{
    // EndDoc and ShowPdf are both called with no FileName set. They have to return quietly, since
    // an error in either would make Run fail.
    ASSERT_TRUE(Run("var p: TpdfPrinter;\n"
                    "begin\n"
                    "  p := TpdfPrinter.Create(65001);\n"
                    "  Writeln(IntToStr(p.PageNumber));\n"
                    "  p.NewPage; p.NewPage;\n"
                    "  Writeln(IntToStr(p.PageNumber));\n"
                    "  p.EndDoc;\n"
                    "  p.ShowPdf;\n"
                    "  p.Free;\n"
                    "end."))
        << error;
    EXPECT_THAT(output, ElementsAre("0", "2"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(PdfScript, ShowPdfOpensOnlyTheFileEndDocWrote)
{
    const std::string file = Path("shown.PDF");
    // This file exists and begins like a PDF, so leaving it unopened cannot be explained by a
    // missing file or wrong contents.
    const std::string other = Path("other.pdf");
    { std::ofstream(other) << "%PDF-1.4"; }
    // ShowPdf is called twice, both times while FileName names other.pdf: once before anything was
    // written, and once after EndDoc has written shown.PDF. The upper-case extension must be
    // accepted too.
    ASSERT_TRUE(Run("var p: TpdfPrinter;\n"
                    "begin\n"
                    "  p := TpdfPrinter.Create(1252);\n"
                    "  p.FileName := '" + other + "';\n"
                    "  p.ShowPdf;\n"
                    "  p.NewPage;\n"
                    "  p.FileName := '" + file + "';\n"
                    "  p.EndDoc;\n"
                    "  p.FileName := '" + other + "';\n"
                    "  p.ShowPdf;\n"
                    "  p.Free;\n"
                    "end."))
        << error;
    // One opening from two calls: the first finds nothing written by EndDoc, and the second opens
    // shown.PDF although FileName has changed since. ShowPdf therefore goes by what EndDoc wrote,
    // not by the current name.
    ASSERT_EQ(opened.size(), 1u) << "a file EndDoc did not write is never opened";
    EXPECT_EQ(std::filesystem::path(opened[0]), std::filesystem::absolute(file));
    // The written document must not carry the owner's execute bit.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
}

TEST_F(PdfScript, PageOperationsBeforeTheFirstPageAreRunTimeErrors)
{
    // The picture is a real one, so the error in its case comes from the missing page and not from
    // the file.
    const std::string picture = std::string("p.BitmapOut(0, 0, 0, 0, '") + KASTRO_TEST_DATA + "/picture.jpg')";
    // Reading PageWidth needs a page just as drawing does, unlike PageNumber, which answers 0
    // without one. The pointer from picture.c_str() stays valid because picture outlives the loop.
    for (const char* statement : {"p.DrawLine(0, 0, 1, 1)", "p.DrawRectangle(0, 0, 1, 1)", "p.TextOut(1, 1, 'a')",
                                  "p.Textbox(1, 1, 50, taRightJustify, 'a')", "Writeln(IntToStr(p.PageWidth))",
                                  "p.PageHeight := 100", "p.PageLandscape := True",
                                  picture.c_str()}) {
        SCOPED_TRACE(statement);
        EXPECT_FALSE(Run(std::string("var p: TpdfPrinter;\nbegin\n  p := TpdfPrinter.Create(1250);\n  ") + statement
                         + ";\nend."));
        // The message has to name GetPage, which tells this failure from a compile error in the
        // statement.
        EXPECT_THAT(error, HasSubstr("GetPage"));
    }
}

TEST_F(PdfScript, PageSizeLandscapeAndFontStylesAreKept)
{
    // Landscape swaps the A4 sides, 595 by 842 becoming 842 by 595. A width of 300 against the
    // height of 595 is portrait again, so PageLandscape has to follow the sides and not remember
    // the last value assigned.
    ASSERT_TRUE(Run("var p: TpdfPrinter;\n"
                    "begin\n"
                    "  p := TpdfPrinter.Create(1250);\n"
                    "  p.NewPage;\n"
                    "  p.PageLandscape := True;\n"
                    "  Writeln(IntToStr(p.PageWidth) + 'x' + IntToStr(p.PageHeight));\n"
                    "  p.PageWidth := 300;\n"
                    "  if not p.PageLandscape then Writeln('portrait');\n"
                    "  p.FontStyles := [fsBold, fsItalic];\n"
                    "  if fsItalic in p.FontStyles then Writeln('italic');\n"
                    "  p.FontOrjentation := 238;\n"
                    "  Writeln(IntToStr(p.FontOrjentation));\n"
                    "  p.Free;\n"
                    "end."))
        << error;
    EXPECT_THAT(output, ElementsAre("842x595", "portrait", "italic", "238"));
}

TEST(PdfPrinterColour, ComponentsRoundHalfToEven)
{
    TpdfPrinter pdf(1250);
    // Components are scaled by 255: 0.5 gives 127.5, which goes to the even 128. Below, 0.25 gives
    // 63.75 and so 64, 0.75 gives 191.25 and so 191, and 0.1 gives about 25.5 and so 26.
    pdf.SetRGBColor(1, 0.5f, 0);
    EXPECT_THAT(pdf.Color(), ElementsAre(255, 128, 0));
    pdf.SetRGBColor(0.25f, 0.75f, 0.1f);
    EXPECT_THAT(pdf.Color(), ElementsAre(64, 191, 26));
}

TEST_F(PdfScript, CentredTextWiderThanItsBoxStartsLeftOfIt)
{
    const std::string file = Path("box.pdf");
    ASSERT_TRUE(Run("var p: TpdfPrinter;\nbegin\n  p := TpdfPrinter.Create(1250); p.NewPage; p.SetFont('DejaVu Sans', 12);\n"
                    "  p.Textbox(100, 42, 10, taCenter, 'Vrlo dugi tekst u kutiji');\n"
                    "  p.Textbox(100, 42, 300, taRightJustify, 'desno');\n"
                    "  p.FileName := '" + file + "'; p.EndDoc; p.Free;\nend."))
        << error;
    const std::string raw = PdfFileText(file);
    std::vector<double> starts;
    // The x coordinate comes first after "BT\n", and stod stops at the space behind it, so one
    // number is taken for each text. Searching on from at + 3 steps past the match just handled.
    for (std::size_t at = raw.find("BT\n"); at != std::string::npos; at = raw.find("BT\n", at + 3))
        starts.push_back(std::stod(raw.substr(at + 3)));
    ASSERT_EQ(starts.size(), 2u);
    // Centring gives a start of 100 + (10 - width) / 2, so a start below 80 means the text is
    // wider than 50 points and sticks out on both sides of its box.
    EXPECT_LT(starts[0], 100 - 20);
    // Right alignment gives 100 + 300 - width, so a start between 300 and 400 means a text
    // narrower than 100 points.
    EXPECT_GT(starts[1], 300) << "right-aligned: ends at 400";
    EXPECT_LT(starts[1], 400);
}

TEST_F(PdfScript, UnderlinedAndStruckOutTextGetLinesAsWideAsTheText)
{
    const std::string file = Path("lines.pdf");
    // The script's line width of 3 is there to be ignored by the underline. The last text asks for
    // a font name meant not to exist, with both line styles set before SetFont, so the styles must
    // also survive a change of font.
    ASSERT_TRUE(Run("var p: TpdfPrinter;\nbegin\n  p := TpdfPrinter.Create(1250); p.NewPage; p.SetFont('DejaVu Sans', 20);\n"
                    "  p.LineWidth := 3;\n"
                    "  p.FontStyles := [fsUnderline]; p.TextOut(100, 100, 'Podcrtano');\n"
                    "  p.FontStyles := [fsStrikeOut, fsBold]; p.TextOut(100, 200, 'Precrtano');\n"
                    "  p.FontStyles := []; p.TextOut(100, 300, 'Obicno');\n"
                    "  p.FontStyles := [fsUnderline, fsStrikeOut]; p.SetFont('Nema takvog fonta', 10); p.TextOut(100, 400, 'Oba');\n"
                    "  p.FileName := '" + file + "'; p.EndDoc; p.Free;\nend."))
        << error;
    // After each text: "q", the lines drawn, each as "<width> w <x> <y> m <x2> <y> l S", then "Q".
    struct TextLine {
        float width, x1, y1, x2, y2;
    };
    const std::string raw = PdfFileText(file);
    std::vector<std::vector<TextLine>> linesOfText;
    for (std::size_t at = raw.find("ET\n"); at != std::string::npos; at = raw.find("ET\n", at + 3)) {
        // An entry is added before looking for lines, so that a text without any still holds its
        // place and the index matches the order of the TextOut calls.
        std::vector<TextLine>& lines = linesOfText.emplace_back();
        if (raw.compare(at + 3, 2, "q\n") != 0)
            continue;
        // Skips the three bytes of "ET\n" and the two of "q\n" to reach the first line's width.
        const char* next = raw.c_str() + at + 5;
        TextLine l{};
        int used = 0;
        // sscanf returns 5 as soon as the five numbers are read, even if "l", "S" or the rest does
        // not follow. %n is stored only once the whole pattern has matched, so used > 0 is the
        // real proof of a complete line. That is also why used goes back to 0 after each match.
        // The closing "Q" is no number and ends the loop.
        while (std::sscanf(next, "%f w\n%f %f m\n%f %f l\nS\n%n", &l.width, &l.x1, &l.y1, &l.x2, &l.y2, &used) == 5 &&
               used > 0) {
            lines.push_back(l);
            next += used;
            used = 0;
        }
    }
    ASSERT_EQ(linesOfText.size(), 4u);
    ASSERT_EQ(linesOfText[0].size(), 1u) << "underline";
    const TextLine under = linesOfText[0][0];
    EXPECT_EQ(under.x1, 100);
    EXPECT_GT(under.x2 - under.x1, 80) << "as wide as the text at 20 points";
    EXPECT_EQ(under.y1, under.y2);
    // The text at y 100 has its baseline at 842 - 100 = 742; the underline must lie less than 6
    // points beneath it.
    EXPECT_LT(under.y1, 742) << "below the baseline";
    EXPECT_GT(under.y1, 742 - 6);
    EXPECT_GT(under.width, 0.5);
    EXPECT_LT(under.width, 3) << "the font's thickness, not the script's line width";
    ASSERT_EQ(linesOfText[1].size(), 1u) << "strike-out";
    // Here the baseline is 842 - 200 = 642, and the stroke must cross between 2 and 10 points
    // above it.
    EXPECT_GT(linesOfText[1][0].y1, 642 + 2) << "through the letters";
    EXPECT_LT(linesOfText[1][0].y1, 642 + 10);
    EXPECT_TRUE(linesOfText[2].empty()) << "plain text has no lines";
    ASSERT_EQ(linesOfText[3].size(), 2u) << "both lines, in a font found by a fallback";
    // The underline is drawn first and the strike-out second, on either side of the baseline at
    // 842 - 400 = 442.
    EXPECT_LT(linesOfText[3][0].y1, 442);
    EXPECT_GT(linesOfText[3][1].y1, 442);
    EXPECT_THAT(RunPdfReader("pdftotext '" + file + "' -"), HasSubstr("Podcrtano"));
    int status = -1;
    RunPdfReader("qpdf --check '" + file + "'", &status);
    EXPECT_EQ(status, 0);
}

TEST(PdfPrinterText, WidthsAreMeasuredInTheCurrentFont)
{
    TpdfPrinter pdf(1250);
    pdf.NewPage();
    pdf.SetFont("DejaVu Sans", 20);
    // The widths are loose bounds, since exact values depend on the installed font: the phrase
    // must exceed 50 points at size 20, and its first letter alone must be narrower.
    const float width = pdf.TextWidth("Široki tekst");
    EXPECT_GT(width, 50);
    EXPECT_LT(pdf.TextWidth("Š"), width);
}

} // namespace
} // namespace kastro::testing
