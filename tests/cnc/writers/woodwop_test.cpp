// The woodWOP programs: number forms, the header and its encoding, edge holes and
// their zero, contours with their milling blocks, the turned program, which boards
// get no file, the per-face programs, the BHX500's clamps, second program and
// skipped holes, the BHX50/55's turn and its two programs.

#include "cnc/cncclass.h"
#include "cnc/nclog.h"
#include "cnc/writers/directwriters.h"
#include "cnc/numberforms.h"
#include "cnc/writers/bhx500.h"
#include "cnc/writers/mprtext.h"
#include "cnc/writers/stoppath.h"
#include "cnc/writers/woodwoop.h"
#include "cnc/writers/wwbezkordinatnog.h"
#include "dxfwriterbench.h"
#include "foundation/codepage.h"
#include "model/boardprogram.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace kastro {
namespace {

// The log session and the marker texts are shared by the whole process. Each bench therefore
// begins with a new session and default markers, and two benches must not be alive at once, as the
// first to go frees the session for both.
struct MprBench : DxfWriterBench {
    MprBench()
    {
        CreateNcLogSession();
        // A test that changes the markers would otherwise pass its texts on to the next one.
        WoodWopMarkers() = TWoodWopMarkers();
    }
    ~MprBench() { FreeNcLogSession(); }

    // The program as UTF-8 text, empty when there is no file.
    std::string Mpr(const std::string& name) const { return Cp1250ToUtf8(OutText(name)); }
    // This reads the session the constructor opened, so it works only while the bench is alive.
    std::vector<std::string> Log() const { return NcLogSession()->Lines(); }
};

// The line is matched whole, between two line ends, so l="600" is not found inside a longer line.
// A CR LF is put in front so that the first line can match too. A last line without CR LF does not
// count.
bool HasLine(const std::string& text, const std::string& line)
{
    return ("\r\n" + text).find("\r\n" + line + "\r\n") != std::string::npos;
}

// W is the writer class under test. Build selects what is written: 0 the contours, 1 the holes and
// 2 both.
template <class W>
void WriteMpr(MprBench& bench, Tdaska& board, const std::string& name = "P.mpr", int build = 2,
              bool mirrorY = false)
{
    W writer(board, nullptr);
    // Both settings must be in place before ClassNapravifile, which writes the file.
    writer.Build = build;
    writer.MirorY = mirrorY;
    writer.ClassNapravifile(board, nullptr, bench.Out(name), false);
}

// A closed outline milled with tool "5" through the given corners (millimetres).
TrubneTocke& MilledOutline(Tdaska& board, const std::vector<Vec3f>& corners)
{
    // This is the board's own outline, not a copy. The returned reference lets a test change it
    // further, but only as long as the board lives.
    auto& outline = *board.TockeIRupe().GetRubne();
    // The outline keeps its points in metres, while the tests and the programs use millimetres.
    TAffineVectorList metres;
    for (const Vec3f& c : corners)
        metres.push_back({c.x / 1000, c.y / 1000, 0});
    outline.SetStraightPoints(metres);
    // Both the CNC mark and a tool are set, as the outline is meant to be milled.
    outline.SetDoCNC(true);
    outline.MillInfo().Tool = "5";
    return outline;
}

TEST(WoodWopText, NumberForms)
{
    // Fixed2 shows two decimals but keeps only six significant digits, so 12345.678 becomes
    // 12345.70, and a half is rounded away from zero. G6 also removes float noise: 8.999939
    // becomes 9, where six significant digits alone would leave 8.99994.
    const struct {
        std::string got, want;
    } cases[] = {
        {Fixed2(12345.678), "12345.70"}, {Fixed2(12.5), "12.50"}, {Fixed2(0), "0.00"},
        {Fixed2(-3.125), "-3.13"},       {G5(123456), "1.2346E+05"}, {G5(12.5), "12.5"},
        {G6(0.000001), "0"},             {G6(600), "600"},         {G6(8.999939f), "9"},
        {G6(761.0001f), "761"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(WoodWopText, HeaderIsWindows1250WithCrLfAndEndsWithTheEndLine)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    WriteMpr<TWoodWoop>(bench, *board);
    // The raw bytes are needed here, because Mpr would already have converted them to UTF-8.
    const std::string raw = bench.OutText("P.mpr");
    ASSERT_GE(raw.size(), 3u);
    EXPECT_EQ(raw.substr(raw.size() - 3), "!\r\n");
    // every line ends with CR LF
    std::size_t lf = 0, crlf = 0;
    // Each LF is counted, and again if a CR stands before it. Equal counts mean that there is no
    // bare LF; the test on k keeps the first byte from looking before the text.
    for (std::size_t k = 0; k < raw.size(); ++k)
        if (raw[k] == '\n')
            ++lf, crlf += k > 0 && raw[k - 1] == '\r';
    EXPECT_EQ(lf, crlf);
    // the outside converter reads the comments back
    const std::string command = "iconv -f CP1250 -t UTF-8 '" + bench.Out("P.mpr") + "'";
    // iconv does the conversion so that a mistake in the program's own code page table cannot hide
    // itself. If the pipe cannot be opened, the text stays empty and the line checks below fail.
    std::string converted;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            converted.append(buffer, n);
        // A result of 0 means that iconv ran and accepted every byte of the file.
        EXPECT_EQ(pclose(pipe), 0);
    }
    // The letter Š is outside ASCII, so this line comes out right only if the file really is in
    // Windows-1250.
    EXPECT_TRUE(HasLine(converted, "KM=\"Širina\"")) << converted;
    EXPECT_TRUE(HasLine(converted, "KM=\"dužina\""));
    EXPECT_TRUE(HasLine(converted, "l=\"600\"") && HasLine(converted, "b=\"400\"") && HasLine(converted, "d=\"18\""));
    EXPECT_TRUE(HasLine(converted, "OP=\"2\"")); // no CncSetup.ini: the defaults
    EXPECT_TRUE(HasLine(converted, "[K"));
}

TEST(WoodWop, EdgeHoleHeightsFromTheOtherFaceUnlessTheZeroIsSet)
{
    // The two cases differ only in a hole on face 0. With it the height is written as d-(12.5),
    // taken from the other face; without it the plain 12.5 stays.
    const struct {
        bool faceZeroHole;
        const char* za;
    } cases[] = {{true, "ZA=\"d-(12.5)\""}, {false, "ZA=\"12.5\""}};
    for (const auto& c : cases) {
        MprBench bench;
        auto board = bench.Board(600, 400);
        if (c.faceZeroHole)
            bench.Hole(*board, 0, 100, 50, 8, 12);
        // On this edge the first number is the height in the board and the second the place along
        // the edge, so 12.5 ends up in ZA and 100 in YA.
        bench.Hole(*board, 4, 12.5f, 100, 8, 30);
        WriteMpr<TWoodWoop>(bench, *board);
        const std::string text = bench.Mpr("P.mpr");
        EXPECT_NE(text.find("<103 \\Horizontalno\\\r\nXA=\"0\"\r\nYA=\"100\"\r\n" + std::string(c.za) + "\r\n"),
                  std::string::npos)
            << text;
        // XP is the direction of the drilling, from the left edge towards +X.
        EXPECT_TRUE(HasLine(text, "BM=\"XP\""));
    }
}

TEST(WoodWop, ContourElementsAndTheMillingBlockOfItsTool)
{
    MprBench bench;
    // The tool's text is used as the milling block. Its EA="x" only holds a place: the writer puts
    // the first contour element there and adds the last one as EE.
    bench.Tool("5", "mill5.txt", "KAT=\"Fraesen\"\r\nEA=\"x\"\r\n");
    auto board = bench.Board(600, 400);
    // The points at 100 and 200 lie on straight sides. They are there to show that each given
    // point gets its own element and that none are merged.
    MilledOutline(*board, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {300, 200, 0}, {200, 200, 0}, {0, 200, 0}});
    WriteMpr<TWoodWoop>(bench, *board, "P.mpr", 0);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_NE(text.find("]1\r\n$E0\r\nKP\r\nKO=00\r\nX=0.00\r\nY=0.00\r\nZ=0.00\r\n$E1\r\nKL\r\nX=100.00\r\n"),
              std::string::npos)
        << text;
    // seven elements: six lines and the one that closes the contour
    EXPECT_NE(text.find("$E7\r\nKL\r\nX=0.00\r\nY=0.00\r\n"), std::string::npos);
    // An eighth element would mean that the contour was closed twice.
    EXPECT_EQ(text.find("$E8"), std::string::npos);
    // Both ends name contour 1: element 0 is the starting point and element 7 the closing line.
    EXPECT_NE(text.find("KAT=\"Fraesen\"\r\nEA=\"1:0\"\r\nEE=\"1:7\"\r\n!\r\n"), std::string::npos) << text;
}

TEST(WoodWop, ArcsAndFreeCurveSegments)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    TrubneTocke& outline = MilledOutline(*board, {{0, 0, 0}, {300, 0, 0}, {300, 200, 0}, {0, 200, 0}});
    // An open outline has no closing element, so its last point is (0,200).
    outline.SetOtvorena(true);
    // The style of a point shapes the segment that starts there: point 0 makes the arc to (300,0)
    // and point 1 the free curve to (300,200).
    outline.GetMainTocka(0)->SetAStyle(Rarc);
    // The radius is in metres as well: 0.2 is written as R=200.00. It has to be at least half of
    // the 300 mm chord.
    outline.GetMainTocka(0)->SetArcRadius(0.2f);
    outline.GetMainTocka(1)->SetAStyle(Rcurve);
    WriteMpr<TWoodWoop>(bench, *board, "P.mpr", 0);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_NE(text.find("$E1\r\nKA\r\nX=300.00\r\nY=0.00\r\nZ=0.00\r\nR=200.00\r\nDS=1\r\n"), std::string::npos) << text;
    std::size_t kl = 0;
    // The search starts again one character after each match, so every KL line is counted once.
    for (std::size_t at = text.find("\r\nKL\r\n"); at != std::string::npos; at = text.find("\r\nKL\r\n", at + 1))
        ++kl;
    // the free curve is a run of straight elements; the open curve is not closed
    EXPECT_GE(kl, 2u) << text;
    // The arc is element 1, so no arc may follow from element 2 on. The search for KA would also
    // hit a KAT= line, so giving this test a tool block could break it.
    EXPECT_EQ(text.find("KA", text.find("$E2")), std::string::npos);
}

TEST(WoodWop, ATurnedProgramTellsWoodWopAndExchangesTheMarkers)
{
    const struct {
        bool mirrorY;
        const char* ko;
    } cases[] = {{false, "KO=04"}, {true, "KO=06"}};
    for (const auto& c : cases) {
        MprBench bench;
        // The board is longer than it is wide, 600 against 400, and that is what turns the
        // program.
        auto board = bench.Board(400, 600);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        MilledOutline(*board, {{0, 0, 0}, {400, 0, 0}, {400, 600, 0}});
        WriteMpr<TWoodWoop>(bench, *board, "P.mpr", 2, c.mirrorY);
        const std::string text = bench.Mpr("P.mpr");
        // The turn is told to woodWOP by exchanging length and width in these two lines. Without
        // them the unchanged numbers would be read for a board lying the other way.
        EXPECT_TRUE(HasLine(text, "LA=\"b\"") && HasLine(text, "BR=\"l\"")) << text;
        // The starting point's KO holds the turn: 04 normally and 06 with the Y mirror, where a
        // program that is not turned has 00.
        EXPECT_NE(text.find("KP\r\n" + std::string(c.ko) + "\r\nX=0.00"), std::string::npos) << c.ko;
        // a standing board starts with face 0 mirrored; turned, face 0 is not
        EXPECT_NE(text.find("KM=\"Nula naprijed lijevo\"\r\n" + NonMirrorMark), std::string::npos);
        // the numbers stay those of the board
        EXPECT_TRUE(HasLine(text, "XA=\"100\"") && HasLine(text, "YA=\"50\""));
        EXPECT_TRUE(HasLine(text, "l=\"400\""));
    }
}

TEST(WoodWop, NoFileWhenTheBuildFindsNothing)
{
    // The cases are an empty board in each build, a curve when only holes are asked for, and a
    // hole when only contours are.
    const struct {
        bool hole, curve;
        int build;
    } cases[] = {{false, false, 0}, {false, false, 1}, {false, false, 2}, {false, true, 1}, {true, false, 0}};
    for (const auto& c : cases) {
        MprBench bench;
        auto board = bench.Board(600, 400);
        if (c.hole)
            bench.Hole(*board, 0, 100, 50, 8, 12);
        if (c.curve)
            MilledOutline(*board, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
        WriteMpr<TWoodWoop>(bench, *board, "P.mpr", c.build);
        // The check is for no file at all, not for an empty program.
        EXPECT_TRUE(bench.OutFiles().empty()) << c.hole << c.curve << c.build;
    }
}

TEST(WoodWop, OneProgramPerFace)
{
    {
    // The braces end this bench before the next one is made, because both open and free the same
    // log session.
    MprBench bench;
    // With DVOSTRANO=0 a board drilled on both faces gets one program for each face, the second
    // with a 2 after its name.
    bench.Ini("[HOMAGWW]\r\nDVOSTRANO=0\r\n");
    auto both = bench.Board(600, 400);
    bench.Hole(*both, 0, 100, 50, 8, 12);
    bench.Hole(*both, 1, 200, 60, 5, 10);
    bench.Hole(*both, 4, 9, 100, 8, 30);
    WriteMpr<TWoodWoop>(bench, *both);
    EXPECT_EQ(bench.OutFiles(), (std::vector<std::string>{"P.mpr", "P2.mpr"}));
    const std::string first = bench.Mpr("P.mpr"), second = bench.Mpr("P2.mpr");
    EXPECT_NE(first.find("<102"), std::string::npos);
    EXPECT_NE(first.find("<103"), std::string::npos);
    // The edge hole is drilled once, in the first program, and must not come again after the board
    // is turned over.
    EXPECT_EQ(second.find("<103"), std::string::npos);
    // face 1 only, mirrored in X for the board turned over
    EXPECT_TRUE(HasLine(second, "XA=\"400\"") && HasLine(second, "YA=\"60\"")) << second;
    }
    MprBench alone;
    alone.Ini("[HOMAGWW]\r\nDVOSTRANO=0\r\n");
    auto face1 = alone.Board(600, 400);
    alone.Hole(*face1, 1, 200, 60, 5, 10);
    alone.Hole(*face1, 4, 9, 100, 8, 30);
    WriteMpr<TWoodWoop>(alone, *face1);
    // With nothing on face 0, the program for face 1 is the only one. It gets the plain name
    // without the 2 and also takes over the edge hole.
    EXPECT_EQ(alone.OutFiles(), std::vector<std::string>{"P.mpr"});
    const std::string text = alone.Mpr("P.mpr");
    EXPECT_NE(text.find("<102"), std::string::npos);
    EXPECT_NE(text.find("<103"), std::string::npos);
}

TEST(WoodWop, PassTypeWithoutBMCodeIsWrittenWithoutBMAndLogged)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    // The first hole has a pass type with a BM code, to show that only the second loses its line.
    bench.Hole(*board, 0, 100, 50, 8, 12)->Raspored()->TipProlaza = 2;
    bench.Hole(*board, 0, 200, 50, 8, 12)->Raspored()->TipProlaza = 5;
    WriteMpr<TWoodWoop>(bench, *board);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_TRUE(HasLine(text, "BM=\"LSL\""));
    const std::size_t second = text.find("XA=\"200\"");
    ASSERT_NE(second, std::string::npos);
    // The second hole is the last block, so a BM found anywhere after its XA could only be its
    // own.
    EXPECT_EQ(text.find("BM=", second), std::string::npos);
    ASSERT_EQ(bench.Log().size(), 1u);
    // The message must name the board, which is why the test gave it a name.
    EXPECT_NE(bench.Log()[0].find("Bok"), std::string::npos);
    EXPECT_NE(bench.Log()[0].find("pass type 5"), std::string::npos);
}

TEST(WoodWop, AnUnwritableFolderIsReportedInTheNcLog)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    TWoodWoop writer(*board, nullptr);
    // The folder "missing" does not exist, so the file cannot be opened. The writer must return
    // normally and leave one log line with the file's name.
    writer.ClassNapravifile(*board, nullptr, (bench.path() / "missing" / "P.mpr").string(), false);
    ASSERT_EQ(bench.Log().size(), 1u);
    EXPECT_NE(bench.Log()[0].find("P.mpr"), std::string::npos) << bench.Log()[0];
}

TEST(Bhx500, ClampLinesByTheProgramsLength)
{
    // A 600 board gets no clamp lines. At 500 there are two clamps, each 100 from its end, the
    // second written from the board's length. At 300 only one is left, in the middle: 300 / 2 =
    // 150.
    const struct {
        float width;
        std::vector<std::string> va;
    } cases[] = {
        {600, {}},
        {500, {"VA=\"X1 100\"", "VA=\"X2 _BSX-100\""}},
        {300, {"VA=\"X1 150\""}},
    };
    for (const auto& c : cases) {
        MprBench bench;
        auto board = bench.Board(c.width, 200);
        bench.Hole(*board, 0, 100, 150, 8, 12);
        WriteMpr<TBHX500>(bench, *board);
        const std::string text = bench.Mpr("P.mpr");
        std::vector<std::string> va;
        // Each VA line is taken up to its CR, in the order of the file. The full list is compared,
        // so an extra line fails as well.
        for (std::size_t at = text.find("VA="); at != std::string::npos; at = text.find("VA=", at + 1))
            va.push_back(text.substr(at, text.find('\r', at) - at));
        EXPECT_EQ(va, c.va) << c.width;
        // The clamp component is called in every case, even when it gets no values.
        EXPECT_TRUE(HasLine(text, "IN=\"ZP500.mpr\""));
    }
}

TEST(Bhx500, RearEdgeHolesGoToTheSecondProgram)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 150, 8, 12);
    // Face 3 is the rear edge, which cannot be drilled in the same clamping as the hole on face 0.
    bench.Hole(*board, 3, 100, 9, 8, 30);
    WriteMpr<TBHX500>(bench, *board);
    EXPECT_EQ(bench.OutFiles(), (std::vector<std::string>{"P.mpr", "P_1.mpr"}));
    const std::string main = bench.Mpr("P.mpr"), back = bench.Mpr("P_1.mpr");
    // This value stands in the first program only, and only when a second one follows it.
    EXPECT_TRUE(HasLine(main, "VA=\"F1 1\""));
    EXPECT_EQ(main.find("<103"), std::string::npos);
    EXPECT_EQ(back.find("<102"), std::string::npos);
    EXPECT_NE(back.find("<103"), std::string::npos);
    EXPECT_FALSE(HasLine(back, "VA=\"F1 1\""));
    // The whole run of lines is compared, so the order of the keys counts and not just their
    // values.
    EXPECT_NE(back.find("NR=\"04\"\r\nXP=\"b\"\r\nXF=\"1.0\"\r\nYP=\"l\"\r\nYF=\"1.0\"\r\nZP=\"0.0\"\r\nZF=\"1.0\"\r\nD1=\"90\""),
              std::string::npos);
    EXPECT_TRUE(HasLine(back, "KO=\"02\""));
    // a standing board drilled on face 0 works on the mirrored table; no other markers
    EXPECT_NE(main.find("KM=\"Radi na mirror (2) stolu\"\r\n" + MirrorMark), std::string::npos);
    EXPECT_EQ(main.find(NonMirrorMark), std::string::npos);
}

TEST(Bhx500, HolesNearTheRearMoveToTheSecondProgram)
{
    MprBench bench;
    // Holes less than 40 from the rear go to the second program: y = 25 moves, y = 150 stays.
    bench.Ini("[BHX500]\r\nMINDISTTOREAR=40\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 25, 8, 12);
    bench.Hole(*board, 0, 200, 150, 8, 12);
    WriteMpr<TBHX500>(bench, *board);
    EXPECT_EQ(bench.OutFiles(), (std::vector<std::string>{"P.mpr", "P_1.mpr"}));
    const std::string main = bench.Mpr("P.mpr"), back = bench.Mpr("P_1.mpr");
    // All four checks are needed: each hole must be in its own program and absent from the other,
    // or it would be drilled twice or not at all.
    EXPECT_TRUE(HasLine(main, "XA=\"200\""));
    EXPECT_FALSE(HasLine(main, "XA=\"100\""));
    EXPECT_TRUE(HasLine(back, "XA=\"100\""));
    EXPECT_FALSE(HasLine(back, "XA=\"200\""));
}

TEST(Bhx500, PassTypeFiveHoleIsNotWritten)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 150, 8, 12);
    // TWoodWoop writes a hole of this pass type without BM and logs it. This writer leaves the
    // hole out altogether.
    bench.Hole(*board, 0, 200, 150, 8, 12)->Raspored()->TipProlaza = 5;
    WriteMpr<TBHX500>(bench, *board);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_TRUE(HasLine(text, "XA=\"100\""));
    EXPECT_FALSE(HasLine(text, "XA=\"200\""));
    // Leaving it out is intended here, so nothing is logged.
    EXPECT_TRUE(bench.Log().empty());
}

TEST(Bhx500, GrooveToolNumbersAndTheObliqueGrooveWithoutOne)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    // This groove runs along X and gets its tool number. The next one has the same width and depth
    // but runs at an angle, so the direction alone makes the difference.
    bench.Saw(*board, 0, 10, 100, 590, 100, 4, 6);
    bench.Saw(*board, 0, 10, 20, 300, 200, 4, 6);
    WriteMpr<TBHX500>(bench, *board);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_TRUE(HasLine(text, "T_=\"40\"")) << text;
    std::size_t tools = 0;
    for (std::size_t at = text.find("T_="); at != std::string::npos; at = text.find("T_=", at + 1))
        ++tools;
    // One T_ line for two grooves means that the oblique one has none. The log has to say so, with
    // the board's name.
    EXPECT_EQ(tools, 1u);
    ASSERT_EQ(bench.Log().size(), 1u);
    EXPECT_NE(bench.Log()[0].find("Bok"), std::string::npos);
    EXPECT_NE(bench.Log()[0].find("T_"), std::string::npos);
}

TEST(Bhx50, TurnedWhenLongEnoughAndLongerThanWide)
{
    // At 250 the board is shorter than its width of 400 and stays as it is. At 800 it is turned,
    // and the program's length becomes 800. TWoodWoop instead keeps the board's own length and
    // exchanges LA and BR.
    const struct {
        float length;
        const char* l;
    } cases[] = {{250, "l=\"400\""}, {800, "l=\"800\""}};
    for (const auto& c : cases) {
        MprBench bench;
        auto board = bench.Board(400, c.length);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        WriteMpr<TWWBezKordinatnog>(bench, *board);
        EXPECT_TRUE(HasLine(bench.Mpr("P.mpr"), c.l)) << c.length;
    }
}

TEST(Bhx50, TheTurnedProgramAndMainFileRotated180)
{
    // MAINFILEROTATED180 exchanges only the two file names; what is in the two programs stays the
    // same.
    const struct {
        const char* ini;
        const char *asPlaced, *turned;
    } cases[] = {{"", "P.mpr", "P_1.mpr"}, {"[BHX050]\r\nMAINFILEROTATED180=1\r\n", "P_1.mpr", "P.mpr"}};
    for (const auto& c : cases) {
        MprBench bench;
        bench.Ini(c.ini);
        auto board = bench.Board(600, 250);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        WriteMpr<TWWBezKordinatnog>(bench, *board);
        EXPECT_EQ(bench.OutFiles(), (std::vector<std::string>{"P.mpr", "P_1.mpr"}));
        const std::string placed = bench.Mpr(c.asPlaced), turned = bench.Mpr(c.turned);
        EXPECT_TRUE(HasLine(placed, "XA=\"100\"") && HasLine(placed, "YA=\"50\"")) << placed;
        // Turned by 180 degrees, both coordinates count from the opposite corner: 600 - 100 = 500
        // and 250 - 50 = 200.
        EXPECT_TRUE(HasLine(turned, "XA=\"500\"") && HasLine(turned, "YA=\"200\"")) << turned;
        EXPECT_EQ(placed.find("[K"), std::string::npos);
    }
}

TEST(Bhx50, ABoardWithoutHoleGroupsGetsNoFileAndNoProgramName)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    // The name is set first so that clearing it can be seen.
    SetProgram(*board, 0, "P");
    // A milled outline alone is not enough for this writer, even though the build asks for
    // contours too.
    MilledOutline(*board, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
    WriteMpr<TWWBezKordinatnog>(bench, *board);
    EXPECT_TRUE(bench.OutFiles().empty());
    EXPECT_EQ(GetCleanProgram(*board, 0), "");
}

TEST(Bhx50, RemarksPocketDepthAndContourCompensation)
{
    MprBench bench;
    bench.Ini("[BHX050]\r\nSTOPBEFORE=5\r\n");
    bench.Tool("5", "mill5.txt", "KAT=\"Fraesen\"\r\n");
    auto board = bench.Board(600, 400);
    // A double quote inside the remark would end the KM value too early, so quotes are written as
    // single ones. The expected text also has a blank before the closing quote.
    board->Primjedba = "Pazi \"rub\"";
    bench.Hole(*board, 0, 100, 50, 8, 12);
    TgrupaRupa* pocket = bench.Pocket(*board, 0, 300, 200, 8);
    // The pocket is brought up to date before writing, after its values have been set.
    pocket->Update();
    MilledOutline(*board, {{0, 0, 0}, {600, 0, 0}, {600, 400, 0}, {0, 400, 0}}).MillInfo().CncToolCompensation =
        ctcRightDepth;
    WriteMpr<TWWBezKordinatnog>(bench, *board);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_TRUE(HasLine(text, "KM=\"Pazi 'rub' \"")) << text;
    // The pocket's depth is expected on two lines in a row.
    EXPECT_NE(text.find("TI=\"8\"\r\nTI=\"8\"\r\n"), std::string::npos);
    EXPECT_TRUE(HasLine(text, "RK=\"WRKR\""));
    // Four corners make three lines and the closing one, so the last element is 4. The stop
    // distance set above does not change that number.
    EXPECT_TRUE(HasLine(text, "EE=\"1:4\""));
}

TEST(StopPath, AClosedPathStopsShortOfItsStart)
{
    // The path is closed by repeating its first point at the end. It is changed in place.
    TAffineVectorList square{{0, 0, 0}, {25, 0, 0}, {25, 25, 0}, {0, 25, 0}, {0, 0, 0}};
    StopPathBefore(square, 5);
    // The last point is moved and not removed, so five points remain. Coming down from (0,25)
    // towards the start, the path now ends at (0,5), the wanted 5 before it.
    ASSERT_EQ(square.size(), 5u);
    EXPECT_NEAR(square.back().x, 0, 1e-5);
    EXPECT_NEAR(square.back().y, 5, 1e-5);
    // This path is open and only 3 long, less than the stop distance. It must keep both its
    // points, as one point is no path.
    TAffineVectorList shortPath{{0, 0, 0}, {3, 0, 0}};
    StopPathBefore(shortPath, 5);
    EXPECT_EQ(shortPath.size(), 2u);
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST(DirectWriters, RegisteredFactoriesMakeTheirKindsAndTheBhx500ChoosesItsTable)
{
    MprBench bench;
    // The classes must be registered before CncClass can look them up by name.
    RegisterDirectWriters();
    auto board = bench.Board(600, 400);
    board->SetSmjer(Horiz);
    bench.Hole(*board, 1, 100, 50, 8, 12);
    for (const char* kind : {"TWoodWoop", "TBHX500", "TWWBezKordinatnog", "TGannoMat"}) {
        const std::unique_ptr<TCcnPredlozak> writer = CncClass(kind).Make(*board, nullptr);
        ASSERT_TRUE(writer) << kind;
        // The addresses are compared: the writer must refer to the registered class itself and not
        // to another one with the same name.
        EXPECT_EQ(&writer->CncClass(), &CncClass(kind));
    }
    // a lying board drilled on face 1 only works on the mirrored table
    EXPECT_EQ(CncClass("TBHX500").MasterStolFor(*board, nullptr), 2);
    // The program is made through the registered class here, so that way must choose the same
    // table as MasterStolFor.
    CncClass("TBHX500").Napravifile(*board, nullptr, bench.Out("P.mpr"), false);
    EXPECT_NE(bench.Mpr("P.mpr").find("KM=\"Radi na mirror (2) stolu\""), std::string::npos);
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// A row of holes along Y from (x, y), spacing 32.
TgrupaRupa* MprRow(Tdaska& board, float x, float y, int count)
{
    // The row starts on face 0 with 5 mm holes, 12 deep. A test that wants another face sets it
    // afterwards and calls Update.
    TgrupaRupa* group = ListaRupa(board).NewGrupa(rtSvakih, "");
    group->SetPlane(0);
    group->SetFi(5);
    group->SetDubina(12);
    group->SetPXF(std::to_string(x));
    group->SetPYF(std::to_string(y));
    // The cast is valid because the group was made as rtSvakih just above.
    static_cast<TRasporedSvakih*>(group->Raspored())->SetData("0", "32", std::to_string(count));
    // The holes are laid out from the values set before, so this has to come last.
    group->Raspored()->Rasporedi();
    return group;
}

TEST(WoodWop, AHoleRowIsOneBlock)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    MprRow(*board, 100, 20, 5);
    WriteMpr<TWoodWoop>(bench, *board);
    const std::string text = bench.Mpr("P.mpr");
    // Five holes make one block: AN is the count, AB the spacing and WI=90 the direction along Y.
    // The last hole is at 20 + 4 * 32 = 148.
    EXPECT_NE(text.find("XA=\"100\"\r\nYA=\"20\"\r\n" + MirrorMark +
                        "\r\nTI=\"12\"\r\nDU=\"5\"\r\nAN=\"5\"\r\nMI=\"0\"\r\nAB=\"32\"\r\nWI=\"90\"\r\nBM=\"LS\"\r\n"),
              std::string::npos)
        << text;
}

TEST(WoodWop, FormulasAndVariablesWhenTheRunAsksForThem)
{
    MprBench bench;
    auto board = bench.Board(600, 400);
    // The variable's name is written in small letters, with its value 32 and the formula 2*16 as
    // the remark.
    ListaRupa(*board).Varijable().Add("Razmak=2*16");
    // L is not written with the variables: the expected text goes from the remark of razmak
    // straight to the first block.
    ListaRupa(*board).Varijable().Add("L=600");
    TgrupaRupa* group = bench.Hole(*board, 0, 0, 50, 8, 12);
    // The formula takes the place of the 0 given to Hole, and its value is 32 + 4 = 36. The
    // program must keep the formula and not that number.
    group->SetPXF("Razmak+4");
    group->Update();
    TWoodWoop writer(*board, nullptr);
    // WriteMpr has no argument for this setting, so the writer is made by hand.
    writer.Formule = true;
    writer.ClassNapravifile(*board, nullptr, bench.Out("P.mpr"), false);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_NE(text.find("KM=\"Debljina\"\r\nrazmak=\"32\"\r\nKM=\"2*16\"\r\n<100"), std::string::npos) << text;
    EXPECT_TRUE(HasLine(text, "XA=\"razmak+4+0\""));
}

TEST(Bhx500, ARowReachingTheRearIsWrittenHoleByHole)
{
    MprBench bench;
    bench.Ini("[BHX500]\r\nMINDISTTOREAR=40\r\n");
    auto board = bench.Board(600, 400);
    // The holes are at 20, 52 and 84. Only the first is closer to the rear than 40, so the row
    // cannot stay one block without being drilled in the wrong program.
    MprRow(*board, 100, 20, 3);
    WriteMpr<TBHX500>(bench, *board);
    const std::string main = bench.Mpr("P.mpr"), back = bench.Mpr("P_1.mpr");
    // The row must not also be left in the first program as a block of three.
    EXPECT_FALSE(HasLine(main, "AN=\"3\""));
    EXPECT_TRUE(HasLine(main, "YA=\"52\"") && HasLine(main, "YA=\"84\"")) << main;
    EXPECT_FALSE(HasLine(main, "YA=\"20\""));
    EXPECT_TRUE(HasLine(back, "YA=\"20\""));
    EXPECT_FALSE(HasLine(back, "YA=\"52\""));
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

TEST(WoodWop, TableModeNamesTheTableAndEndsEveryBlockWithItsSystem)
{
    MprBench bench;
    bench.Ini("[HOMAGWW]\r\nBARKODSTOL=1\r\nSTRIPTABLEFROMFILENAME=1\r\n");
    auto board = bench.Board(600, 400);
    // The table's number is put in front of this name, so the name must exist before the program
    // is written.
    SetProgram(*board, 0, "K12");
    bench.Hole(*board, 0, 100, 50, 8, 12);
    WriteMpr<TWoodWoop>(bench, *board);
    const std::string text = bench.Mpr("P.mpr");
    EXPECT_TRUE(HasLine(text, "KO=\"00\"")) << text;
    // In this mode no blank line may stand between the blocks, and the remarks about the zero are
    // left out.
    EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Nula naprijed"), std::string::npos);
    // a front board on its own takes table VERT1 (5), in front of the name (BARPOS 0)
    EXPECT_EQ(GetCleanProgram(*board, 0), "5K12");
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// The blocks of a program in order: the block number and its values (quotes removed).
struct MprBlock {
    std::string kind;
    // A key that comes twice in a block keeps its last value, so repeated lines such as VA cannot
    // be read from here.
    std::map<std::string, std::string> values;
    // A key that is not there, or a value that is not a number such as d-(12.5), throws and so
    // fails the test.
    double Number(const std::string& key) const { return std::stod(values.at(key)); }
};

std::vector<MprBlock> MprBlocks(const std::string& text)
{
    std::vector<MprBlock> blocks;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // This tests for "<" at the very start of the line; the block's number is the text up to
        // the first blank, so "<102 \..." gives 102.
        if (line.rfind("<", 0) == 0) {
            blocks.push_back({line.substr(1, line.find(' ') - 1), {}});
        } else if (const std::size_t eq = line.find('='); !blocks.empty() && eq != std::string::npos) {
            std::string value = line.substr(eq + 1);
            // The length is checked so that a value of a single quote is not cut.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // Lines before the first block, such as those of the header, have no block to go to
            // and are passed over.
            blocks.back().values[line.substr(0, eq)] = value;
        }
    }
    return blocks;
}

TEST(WoodWop, PocketsGroovesAndRowsAreWrittenInTheFrameOfTheirHoles)
{
    // The face-1 program of a board drilled on both faces is mirrored in X; a board
    // its CNC set-up turns is mirrored in Y.
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned board" : "face-1 program");
        MprBench bench;
        bench.Ini(turned ? "" : "[HOMAGWW]\r\nDVOSTRANO=0\r\n");
        auto board = bench.Board(600, 400);
        const int face = turned ? 0 : 1;
        // Without a hole on face 0 the face-1 program would be named P.mpr and not P2.mpr. Its
        // diameter of 8 keeps it apart from the 10 and 5 searched for below.
        if (!turned)
            bench.Hole(*board, 0, 500, 50, 8, 12);
        bench.Hole(*board, face, 150, 100, 10, 12);
        // The pocket has the same centre as the hole, so after any mirroring the two must still
        // agree.
        bench.Pocket(*board, face, 150, 100, 8)->Update();
        // The groove lies on x = 200 from y = 50 to 350. The row below starts at its lower end and
        // reaches 50 + 4 * 32 = 178, well inside it.
        bench.Saw(*board, face, 200, 50, 200, 350, 4, 8);
        TgrupaRupa* row = MprRow(*board, 200, 50, 5);
        // MprRow sets face 0, so the row is moved to the face under test and brought up to date.
        row->SetPlane(face);
        row->Update();
        // The turn is set on the board before writing, since the writer takes its frame from
        // there.
        if (turned)
            board->CncSetupDaske().Rotirana = true;
        WriteMpr<TWoodWoop>(bench, *board);
        const std::string text = bench.Mpr(turned ? "P.mpr" : "P2.mpr");
        // The pointers lead into the list of blocks, which is not changed once they are set.
        const MprBlock *hole = nullptr, *rowBlock = nullptr, *pocket = nullptr, *groove = nullptr;
        std::vector<MprBlock> blocks = MprBlocks(text);
        for (const MprBlock& b : blocks) {
            if (b.kind == "102" && b.values.count("DU") && b.values.at("DU") == "5")
                rowBlock = &b;
            else if (b.kind == "102" && b.values.count("DU") && b.values.at("DU") == "10")
                hole = &b;
            else if (b.kind == "112")
                pocket = &b;
            else if (b.kind == "109")
                groove = &b;
        }
        // A block that was not found stops the test here, before its pointer is used.
        ASSERT_TRUE(hole && rowBlock && pocket && groove) << text;
        // the hole moved with the mirror; the pocket at its spot moved with it
        EXPECT_NE(hole->values.at("XA") + "," + hole->values.at("YA"), "150,100");
        EXPECT_NE(rowBlock->values.at("XA") + "," + rowBlock->values.at("YA"), "200,50");
        EXPECT_EQ(pocket->values.at("XA"), hole->values.at("XA")) << text;
        EXPECT_EQ(pocket->values.at("YA"), hole->values.at("YA")) << text;
        // the row starts on the groove's line and runs along it, inside the board
        EXPECT_EQ(groove->values.at("XA"), groove->values.at("XE"));
        EXPECT_EQ(rowBlock->values.at("XA"), groove->values.at("XA")) << text;
        // Mirroring may exchange the ends of the groove, so the row may start at either of them.
        const double y0 = rowBlock->Number("YA"), ya = groove->Number("YA"), ye = groove->Number("YE");
        EXPECT_TRUE(y0 == ya || y0 == ye) << text;
        // This is the length from the first hole to the last, 32 * (5 - 1) = 128.
        const double along = rowBlock->Number("AB") * (rowBlock->Number("AN") - 1);
        // The angle must be mirrored along with the start. On the turned board the row starts at
        // 400 - 50 = 350 and has to run down to 222. With the angle left at 90 it would reach 478,
        // beyond the groove and the board.
        const double yLast = y0 + along * std::sin(rowBlock->Number("WI") * M_PI / 180);
        EXPECT_GE(yLast, std::min(ya, ye) - 0.01) << text;
        EXPECT_LE(yLast, std::max(ya, ye) + 0.01) << text;
    }
}

} // namespace
} // namespace kastro
