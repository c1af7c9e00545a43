// The Biesse CIX writer and the CIX text it shares with the bSolid writers: header,
// drill macros with their pass type's extra parameters, saw macros, paths, the turn
// stop between the two faces of one program, side codes, the reference-corner
// transform and the name code in front of file and board names.

#include "cnc/nclog.h"
#include "cnc/writers/biessecix.h"
#include "cnc/writers/cixmacros.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "foundation/textcase.h"
#include "cnc/gcodereader.h"
#include "model/boardprogram.h"
#include "model/rubnetocke.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// The lines from "BEGIN MACRO" to "END MACRO" of every macro of that name, one
// text per macro.
std::vector<std::vector<std::string>> CixMacros(const std::vector<std::string>& lines, const std::string& name)
{
    // The name is compared after trimming because the writers indent it in several ways: a tab
    // before BG, one space before CUT_X and two before OFFSET. The loop stops one line before the
    // end, as it looks at line k + 1, and an empty text gives no macros.
    std::vector<std::vector<std::string>> macros;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k] != "BEGIN MACRO" || TrimBlanks(lines[k + 1]) != "NAME=" + name)
            continue;
        std::vector<std::string> macro;
        // The copied lines keep their own indentation, so the tests compare it too. A macro
        // without its END MACRO would run to the end of the text and fail the comparison.
        for (std::size_t j = k; j < lines.size(); ++j) {
            macro.push_back(lines[j]);
            if (lines[j] == "END MACRO")
                break;
        }
        macros.push_back(macro);
    }
    return macros;
}

// The macro names in order.
std::vector<std::string> CixMacroNames(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    // The five characters cut off are "NAME="; the trim comes first so that the count holds for
    // each kind of indentation.
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] == "BEGIN MACRO")
            names.push_back(TrimBlanks(lines[k + 1]).substr(5));
    return names;
}

// Runs the writer once on the board, with ini as the whole settings text, and gives back the
// program text. The settings are put in place before the writer is built, and the writer also
// changes the board: tests read the new program name from it afterwards.
std::string WriteCixProgram(DxfWriterBench& bench, Tdaska& board, const std::string& ini, bool keepName = false)
{
    bench.Ini(ini);
    TBiesseCIX writer(board, nullptr);
    writer.ClassNapravifile(board, nullptr, bench.Out("P.CIX"), keepName);
    const std::vector<std::string> files = bench.OutFiles();
    // No file, or more than one, gives an empty text, so a test that needs the files themselves
    // has to ask the bench.
    return files.size() == 1 ? bench.OutText(files.front()) : std::string();
}

TEST(BiesseCix, BothFacesGoIntoOneProgramWithATurnStopBetween)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    board->SetNaziv("Polica \xC4\x8D"); // "Polica č"
    SetProgram(*board, 0, "P");
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 1, 200, 60, 5, 10);
    // The empty settings text leaves the mirroring, the NOPRK macro and the turn stop at their
    // defaults, which the checks below rely on.
    const std::vector<std::string> lines = ProgramCrLfLines(WriteCixProgram(bench, *board, ""));
    // two faces, a standing board not swapped: code 22
    EXPECT_EQ(bench.OutFiles(), std::vector<std::string>{"22P.CIX"});
    EXPECT_EQ(GetCleanProgram(*board, 0), "22P");
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 11),
              (std::vector<std::string>{"BEGIN ID CID3", "\tREL= 5.0", "END ID", "", "BEGIN MAINDATA", "\tLPX=600",
                                        "\tLPY=400", "\tLPZ=18", "\tORLST=\"1\"", "\tSIMMETRY=1", "\tTLCHK=0"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), " XCUT=0"), lines.end());
    EXPECT_EQ(CixMacroNames(lines), (std::vector<std::string>{"NOPRK", "BG", "WAIT", "OFFSET", "BG"}));
    EXPECT_EQ(CixMacros(lines, "NOPRK").front(),
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=NOPRK", "  PARAM,NAME=ABL,VALUE=0", "END MACRO"}));
    // the turn mirror of the first program: face 0 at 600 - 100, face 1 from the other end
    EXPECT_EQ(CixMacros(lines, "BG")[0][2], "\tPARAM,NAME=SIDE,VALUE=0");
    EXPECT_EQ(CixMacros(lines, "BG")[0][4], "\tPARAM,NAME=X,VALUE=500");
    // The hole of face 1 keeps its x of 200, while x 100 on face 0 became 500. SIDE 5 marks the
    // face that is machined after the turn, and TTP stays empty because the settings name no pass
    // type.
    EXPECT_EQ(CixMacros(lines, "BG")[1],
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=BG", "\tPARAM,NAME=SIDE,VALUE=5",
                                        "\tPARAM,NAME=CRN,VALUE=\"2\"", "\tPARAM,NAME=X,VALUE=200",
                                        "\tPARAM,NAME=Y,VALUE=60", "\tPARAM,NAME=DP,VALUE=10",
                                        "\tPARAM,NAME=DIA,VALUE=5", "\tPARAM,NAME=TTP,VALUE=", "END MACRO"}));
    // The search finds the second line of the macro, so one step back is its BEGIN MACRO. The 14
    // lines are the 8 of WAIT and the 6 of OFFSET, which proves that nothing stands between the
    // two.
    const auto wait = std::find(lines.begin(), lines.end(), "\tNAME=WAIT") - 1;
    EXPECT_EQ(std::vector<std::string>(wait, wait + 14),
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=WAIT", "\tPARAM,NAME=RT,VALUE=180",
                                        "\tPARAM,NAME=TYP,VALUE=stTR", "\tPARAM,NAME=OG,VALUE=5",
                                        "\tPARAM,NAME=UK,VALUE=YES", "\tPARAM,NAME=MR,VALUE=mrrX", "END MACRO",
                                        "BEGIN MACRO", "  NAME=OFFSET", "  PARAM,NAME=X,VALUE=0",
                                        "  PARAM,NAME=Y,VALUE=0", "  PARAM,NAME=Z,VALUE=0", "END MACRO"}));
    // the outside converter reads the board's name back from the program
    const std::string utf8 = RunForOutput("iconv -f CP1250 -t UTF-8 '" + bench.Out("22P.CIX") + "'");
    EXPECT_NE(utf8.find("\tVBLINE=\"'Polica \xC4\x8D\"\r\n"), std::string::npos) << utf8;
}

TEST(BiesseCix, TheNameCodeStandsInFrontUnlessNamesAreKept)
{
    // One machined face gives 12 for VertFront and 11 for Horiz, against 22 for the two-faced
    // board above. A kept name "Moj" replaces the P of the requested path as well. An empty kept
    // name falls back to the code: the file becomes 12P and the board's name the bare 12.
    const struct {
        TSmjerDaske orientation;
        const char* stored;
        bool keep;
        const char* file;
        const char* name;
    } cases[] = {
        {VertFront, "P", false, "12P.CIX", "12P"},
        {Horiz, "P", false, "11P.CIX", "11P"},
        {VertFront, "Moj", true, "Moj.CIX", "Moj"},
        {VertFront, "", true, "12P.CIX", "12"},
    };
    for (const auto& c : cases) {
        DxfWriterBench bench;
        auto board = bench.Board(600, 400);
        board->SetSmjer(c.orientation);
        SetProgram(*board, 0, c.stored);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        // The returned text is not needed here: what counts is the file's name and the name the
        // writer stored back in the board.
        WriteCixProgram(bench, *board, "", c.keep);
        EXPECT_EQ(bench.OutFiles(), std::vector<std::string>{c.file}) << c.file;
        EXPECT_EQ(GetCleanProgram(*board, 0), c.name);
    }
    // nothing to machine: no program
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    WriteCixProgram(bench, *board, "");
    // The helper would return an empty text for several files too, so the folder itself is
    // checked.
    EXPECT_TRUE(bench.OutFiles().empty());
}

TEST(BiesseCix, ExtraParametersOfAPassTypeAreWrittenAsValues)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    // Three equal holes that differ by pass type alone, so any difference between their macros
    // comes from the pass type. Type 13 has no key of its own in the settings and is expected to
    // get the entries of TP3.
    for (int pass : {3, 13, 0})
        bench.Hole(*board, 0, 100, 50, 8, 12)->Raspored()->TipProlaza = std::uint8_t(pass);
    // TP3_ADD is split at the semicolons into three parameters. The value %s%n has to come out
    // character by character, so it must be handled as plain text and not as a printf format. The
    // empty MACRO_NOPRK removes that macro.
    const std::vector<std::string> lines =
        ProgramCrLfLines(WriteCixProgram(bench, *board, "[CIX]\r\nTP3=Drill3\r\nTP3_ADD=AA=1;BB=2;CC=%s%n\r\nMACRO_NOPRK=\r\n"));
    const auto macros = CixMacros(lines, "BG");
    ASSERT_EQ(macros.size(), 3u);
    const std::vector<std::string> tail{"\tPARAM,NAME=TTP,VALUE=Drill3", "\tPARAM,NAME=AA,VALUE=1",
                                        "\tPARAM,NAME=BB,VALUE=2", "\tPARAM,NAME=CC,VALUE=%s%n", "END MACRO"};
    // The extras follow TTP and close the macro, so the last five lines hold TTP, the three extras
    // and END MACRO.
    for (int k : {0, 1})
        EXPECT_EQ(std::vector<std::string>(macros[std::size_t(k)].end() - 5, macros[std::size_t(k)].end()), tail);
    // Ten lines are the plain BG macro: begin, name, seven parameters from SIDE to TTP, and end.
    // With the three extras it would have 13.
    EXPECT_EQ(macros[2].size(), 10u); // no extras for pass type 0
    EXPECT_EQ(CixMacroNames(lines), (std::vector<std::string>{"BG", "BG", "BG"})); // no NOPRK
}

TEST(BiesseCix, SawCutsAlongAnAxisHaveALengthAndObliqueOnesAnEnd)
{
    DxfWriterBench bench;
    // The log session has to exist before the writer runs, or there would be no text to search for
    // the rejected cut. The checks below are EXPECTs, so a failed one still goes on to the call
    // that frees the session.
    CreateNcLogSession();
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    bench.Saw(*board, 0, 10, 100, 590, 100, 4, 6, 1);
    // Drawn from y 390 down to 10, yet the macro starts at the lower end: Y=10 with L = 390 - 10 =
    // 380. This cut is given side 2 and comes out with CRC 1, and the first one, given side 1,
    // with CRC 2.
    bench.Saw(*board, 0, 300, 390, 300, 10, 4, 6, 2);
    bench.Saw(*board, 0, 10, 10, 300, 200, 4, 6, 0);
    TgrupaRupa* unknown = bench.Saw(*board, 0, 50, 300, 550, 300, 4, 6);
    unknown->Raspored()->fConvertToMiling = 2;
    // Switching the mirroring off lets the cuts keep their drawn x; otherwise x 10 on the 600 mm
    // board would turn into 590. P_TOOLNAME supplies the TNM value.
    const std::vector<std::string> lines =
        ProgramCrLfLines(WriteCixProgram(bench, *board, "[CIX]\r\nTR_MIRRORY=0\r\nP_TOOLNAME=Pila\r\n"));
    EXPECT_EQ(CixMacroNames(lines), (std::vector<std::string>{"NOPRK", "CUT_X", "CUT_Y", "CUT_G"}));
    const auto place = [](const char* x, const char* y) {
        return std::vector<std::string>{"\tPARAM,NAME=SIDE,VALUE=0", "\tPARAM,NAME=CRN,VALUE=\"2\"",
                                        std::string("\tPARAM,NAME=X,VALUE=") + x,
                                        std::string("\tPARAM,NAME=Y,VALUE=") + y, "\tPARAM,NAME=DP,VALUE=6"};
    };
    const auto tool = [](const char* crc) {
        return std::vector<std::string>{"\tPARAM,NAME=TH,VALUE=4", "\tPARAM,NAME=TNM,VALUE=\"Pila\"",
                                        "\tPARAM,NAME=WSP,VALUE=4.5", std::string("\tPARAM,NAME=CRC,VALUE=") + crc,
                                        "\tPARAM,NAME=DSP,VALUE=1.5", "END MACRO"};
    };
    // The first list is taken by value, so appending to it leaves the caller's list alone. The
    // calls are nested because the length or the end point stands between the place and the tool
    // parameters.
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b,
                         const std::vector<std::string>& c) {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    };
    EXPECT_EQ(CixMacros(lines, "CUT_X").front(),
              join(join({"BEGIN MACRO", " NAME=CUT_X"}, place("10", "100"), {"\tPARAM,NAME=L,VALUE=580"}), tool("2"),
                   {}));
    EXPECT_EQ(CixMacros(lines, "CUT_Y").front(),
              join(join({"BEGIN MACRO", " NAME=CUT_Y"}, place("300", "10"), {"\tPARAM,NAME=L,VALUE=380"}), tool("1"),
                   {}));
    EXPECT_EQ(CixMacros(lines, "CUT_G").front(),
              join(join({"BEGIN MACRO", " NAME=CUT_G"}, place("10", "10"),
                        {"\tPARAM,NAME=TYP,VALUE=cutXY", "\tPARAM,NAME=XE,VALUE=300", "\tPARAM,NAME=YE,VALUE=200"}),
                   tool("0"), {}));
    // the cut with an unknown conversion is left out, and the log says which
    const std::string log = NcLogSession()->Text();
    // The message gives the board's name and the cut's two ends as drawn, so that the cut can be
    // found in the design.
    EXPECT_NE(log.find("Bok: the saw cut from 50,300 to 550,300 has milling conversion 2"), std::string::npos) << log;
    FreeNcLogSession();
}

TEST(BiesseCix, CurvesArePathsWithTheirToolData)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    auto& outline = *board->TockeIRupe().GetRubne();
    // The outline is in metres and the program in millimetres: 0.6 becomes XE=600. Four corners
    // give one START_POINT and four LINE_EP, the last one leading back to the start.
    outline.SetStraightPoints({{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.4f, 0}, {0, 0.4f, 0}});
    bench.MillOutline(*board, "5");
    outline.SetName("Rub");
    outline.MillInfo().CncToolCompensation = ctcRightDepth;
    // The tool text fills the ROUT macro: DIAM goes to DIA, DESSPEED to DSP, ROTSPEED to RSP and
    // WORKSPEED to WSP, while TIN and AOU keep their names. The correction comes from the outline:
    // ctcRightDepth is written as CRC 1.
    bench.Tool("T5", "mill5.txt",
               "TOOLNAME=Glodalo\r\nDIAM=10\r\nDESSPEED=2\r\nROTSPEED=18000\r\nWORKSPEED=5\r\nTIN=1\r\nAOU=45\r\n");
    const std::vector<std::string> lines = ProgramCrLfLines(WriteCixProgram(bench, *board, "[CIX]\r\nTR_MIRRORY=0\r\n"));
    EXPECT_EQ(CixMacroNames(lines), (std::vector<std::string>{"NOPRK", "ROUT", "START_POINT", "LINE_EP", "LINE_EP",
                                                               "LINE_EP", "LINE_EP", "ENDPATH"}));
    EXPECT_EQ(CixMacros(lines, "ROUT").front(),
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=ROUT", "\tPARAM,NAME=ID,VALUE=\"Rub\"",
                                        "\tPARAM,NAME=SIDE,VALUE=0", "\tPARAM,NAME=CRN,VALUE=\"2\"",
                                        "\tPARAM,NAME=THR,VALUE=NO", "\tPARAM,NAME=DP,VALUE=0",
                                        "\tPARAM,NAME=DIA,VALUE=10", "\tPARAM,NAME=DSP,VALUE=2",
                                        "\tPARAM,NAME=RSP,VALUE=18000", "\tPARAM,NAME=WSP,VALUE=5",
                                        "\tPARAM,NAME=TNM,VALUE=\"Glodalo\"", "\tPARAM,NAME=CRC,VALUE=1",
                                        "\tPARAM,NAME=TIN,VALUE=1", "  PARAM,NAME=AOU,VALUE=45", "END MACRO"}));
    EXPECT_EQ(CixMacros(lines, "LINE_EP")[0][2], "\tPARAM,NAME=XE,VALUE=600");
    EXPECT_EQ(CixMacros(lines, "ENDPATH").front(),
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=ENDPATH", "\tPARAM,NAME=ID,VALUE=1", "END MACRO"}));
}

TEST(CixText, LineEndsRoundToEvenHundredths)
{
    StringList lines;
    // Both values are exact in binary, so they are true ties: 12.5 hundredths go down to 12 and
    // 37.5 up to 38, the even neighbour each time. A decimal such as 0.145 would not test this.
    CixLineEp(lines, 0.125f, 0.375f);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"BEGIN MACRO", "\tNAME=LINE_EP", "\tPARAM,NAME=XE,VALUE=0.12",
                                                        "\tPARAM,NAME=YE,VALUE=0.38", "END MACRO", ""}));
    EXPECT_EQ(CixRound(2.5, 0), 2);
    EXPECT_EQ(CixRound(-0.125, 2), -0.12);
    EXPECT_EQ(CixRound(1.0625, 3), 1.062);
    // A half turn is taken off or added to bring the angle near zero: 200 - 180 = 20, 160 - 180 =
    // -20 and -100 + 180 = 80.
    EXPECT_DOUBLE_EQ(CixFoldAngle(200), 20);
    EXPECT_DOUBLE_EQ(CixFoldAngle(160), -20);
    EXPECT_DOUBLE_EQ(CixFoldAngle(-100), 80);
}

TEST(CixText, SideCodesAndTheReferenceCornerTransform)
{
    // Face 1 has code 5 when the first argument is 0 and code 0 when it is 1. The edges 4 and 5
    // give 1 and 3.
    EXPECT_EQ(CixSideCode(0, 1), 5);
    EXPECT_EQ(CixSideCode(1, 1), 0);
    EXPECT_EQ(CixSideCode(0, 4), 1);
    EXPECT_EQ(CixSideCode(1, 5), 3);
    // On sides 0 and 5 the corner decides which axis is mirrored: r 1 gives y = 400 - 20 = 380, r
    // 3 gives x = 600 - 10 = 590. On sides 1 and 3 the 5 is across the thickness and X = 400 - 100
    // = 300; on 2 and 4 X = 600 - 100 = 500. Corner 1 measures the thickness from the other face,
    // 18 - 5 = 13, and so does the flip at corner 2. An unknown corner 7 gives 0,0.
    const struct {
        int side, r;
        bool flip;
        float x, y, X, Y;
    } cases[] = {
        {0, 1, false, 10, 20, 10, 380}, {0, 3, false, 10, 20, 590, 20}, {5, 2, false, 10, 20, 590, 20},
        {1, 1, false, 5, 100, 300, 13}, {1, 2, false, 5, 100, 300, 5},  {1, 2, true, 5, 100, 300, 13},
        {2, 4, false, 100, 5, 500, 5},  {3, 3, false, 5, 100, 300, 5},  {4, 1, false, 100, 5, 500, 13},
        {0, 7, false, 10, 20, 0, 0},
    };
    for (const auto& c : cases) {
        // The last argument, 3, is expected back unchanged as z in each case, even for the unknown
        // corner.
        const Vec3f p = CixTransformPoint(c.side, c.r, 600, 400, 18, c.flip, c.x, c.y, 3);
        EXPECT_FLOAT_EQ(p.x, c.X) << c.side << " " << c.r;
        EXPECT_FLOAT_EQ(p.y, c.Y) << c.side << " " << c.r;
        EXPECT_FLOAT_EQ(p.z, 3);
    }
}

} // namespace
} // namespace kastro
