// The Biesse CID3 writer: the indented block layout, one program per machined main
// face named by its face sign, Y measured from the far side for curves and saw cuts,
// curves always counter-clockwise, tool lines from the tool data, edge hole points
// by reference corner, and the refusal of a corner the machine does not have.

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/nclog.h"
#include "cnc/writers/biessecid.h"
#include "cnc/writers/directwriters.h"
#include "cnc/writers/shoelace.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/rubnetocke.h"

#include <gtest/gtest.h>

#include <regex>

namespace kastro {
namespace {

// Compares whole lines including the leading blanks, so a record at the wrong block depth does not
// count as found.
bool CidHasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The output name is fixed to "P.CID", so the names the tests expect differ from it just by the
// face sign. An error thrown by the writer passes through to the caller.
void WriteCidProgram(DxfWriterBench& bench, Tdaska& board, const std::string& ini, bool keepName = false)
{
    bench.Ini(ini);
    Tcid3 writer(board, nullptr);
    writer.ClassNapravifile(board, nullptr, bench.Out("P.CID"), keepName);
}

// The points of the LINE records of a curve block, in order.
TAffineVectorList CidLinePoints(const std::vector<std::string>& lines)
{
    // Takes the start point of each record and leaves its end, because in a connected curve that
    // is the next record's start. A closed rectangle thus gives four points with no corner twice.
    static const std::regex line(R"(\s*LINE,XS=([-0-9.e]+),YS=([-0-9.e]+),ZS=[-0-9.e]+,XE=.*)");
    TAffineVectorList points;
    std::smatch m;
    for (const std::string& l : lines)
        if (std::regex_match(l, m, line))
            points.push_back({std::stof(m[1]), std::stof(m[2]), 0});
    return points;
}

// Both main faces are machined. The first program is checked by single lines, the second as a
// whole, which also proves that no curve or saw cut slips into it.
TEST(BiesseCid, TwoFacesGiveTwoProgramsNamedByTheirFaceSigns)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    board->SetSmjer(VertFront);
    SetProgram(*board, 0, "P");
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 1, 200, 60, 5, 10);
    // Drawn from X 590 to 10 at Y 100. On the 600 by 400 board the cut must start at 10 and lie at
    // Y 400 - 100 = 300, whereas the drilling keeps its Y of 50.
    bench.Saw(*board, 0, 590, 100, 10, 100, 4, 6);
    bench.MillOutline(*board, "5");
    WriteCidProgram(bench, *board, "[CID3]\r\nTP0=T0\r\n");
    // a standing board, not swapped: face 0 takes BRIGHT, face 1 BLEFT
    ASSERT_EQ(bench.OutFiles(), (std::vector<std::string>{"P_D.CID", "P_L.CID"}));
    // The names are stored crosswise: P_D holds the drilling of face 0 but is kept under index 1,
    // and P_L with the drilling of face 1 under index 0.
    EXPECT_EQ(GetCleanProgram(*board, 1), "P_D");
    EXPECT_EQ(GetCleanProgram(*board, 0), "P_L");

    const std::vector<std::string> front = ProgramCrLfLines(bench.OutText("P_D.CID"));
    // the turn mirror of the first program (TR_MIRRORY) puts the hole at 600 - 100
    EXPECT_TRUE(CidHasLine(front, "    POINT,X=500,Y=50,Z=0.0000"));
    // saw cuts from the smaller X, Y from the far side
    EXPECT_TRUE(CidHasLine(front, "    LINE,XS=10,YS=300,ZS=0,XE=590,YE=300,ZE=0"));
    EXPECT_TRUE(CidHasLine(front, "      TOOLNAME=5"));
    EXPECT_TRUE(CidHasLine(front, "      TOOLCORTYP=CEN, 0, CEN, 0"));

    // the second program: the header and its one hole, curves only in the first
    const std::vector<std::string> back = ProgramCrLfLines(bench.OutText("P_L.CID"));
    // The drilling stays at X 200 here, so the turn mirror does not touch the second program.
    // TP0=T0 appears as TYP=T0, and the depth 10 is written twice.
    EXPECT_EQ(back, (std::vector<std::string>{
                        "BEGIN ID CID3",      "  REL= 3.0",         "  AXIS=x+,y-,z-",       "END ID",
                        "BEGIN MAINDATA",     "  LX=600",           "  LY=400",              "  LZ=18",
                        "  OX=0.00",          "  OY=0.00",          "  OZ=0.00",             "  BEGIN TECH",
                        "    CAT=0",          "  END TECH",         "END MAINDATA",          "BEGIN BLOCK",
                        "  NAME=WRK",         "  BEGIN CUSTOM",     "    BEGIN TECH",        "      CAT=1",
                        "      TYP=T0",       "      DIAM=5",       "      DEPTH=10,10",    "      ANG=90.0000,0.0000",
                        "    END TECH",       "    REFPOINT=2",     "    POINT,X=200,Y=60,Z=0.0000",
                        "  END CUSTOM",       "END BLOCK",
                    }));
}

TEST(BiesseCid, SignsInFrontAndABoardWithoutANameKeepsNone)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    WriteCidProgram(bench, *board, "[MAIN]\r\nBLEFT=L-\r\nBRIGHT=R-\r\n[CID3]\r\nBARPOS=0\r\n");
    // With these settings the sign goes before the name. The "P" is from the output path, as the
    // board has no program name, and both stored names must stay empty.
    EXPECT_EQ(bench.OutFiles(), std::vector<std::string>{"R-P.CID"});
    EXPECT_EQ(GetCleanProgram(*board, 0), "");
    EXPECT_EQ(GetCleanProgram(*board, 1), "");
}

// Two things swap the signs: a lying board and a saw cut along Y. Either alone turns P_D into P_L,
// and both together cancel out to P_D.
TEST(BiesseCid, ASawCutAlongYTurnsTheBoardAndSwapsTheSigns)
{
    // The cut along Y also turns the board, so LX becomes the former height 400; a lying board
    // without such a cut keeps 600.
    const struct {
        TSmjerDaske orientation;
        bool sawAlongY;
        const char* file;
        const char* lx;
    } cases[] = {
        {VertFront, true, "P_L.CID", "  LX=400"},
        {Horiz, false, "P_L.CID", "  LX=600"},
        {Horiz, true, "P_D.CID", "  LX=400"},
    };
    for (const auto& c : cases) {
        DxfWriterBench bench;
        auto board = bench.Board(600, 400);
        board->SetSmjer(c.orientation);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        if (c.sawAlongY)
            bench.Saw(*board, 0, 300, 10, 300, 390, 4, 6);
        WriteCidProgram(bench, *board, "");
        ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{c.file}) << c.file << c.lx;
        EXPECT_TRUE(CidHasLine(ProgramCrLfLines(bench.OutText(c.file)), c.lx)) << c.file << c.lx;
    }
}

// Mirroring Y reverses the sense of rotation, so the outline drawn counter-clockwise is the one
// that has to be turned round, and the clockwise one already fits.
TEST(BiesseCid, CurvesAreWrittenCounterClockwiseAfterTheYFlip)
{
    // The same rectangle drawn both ways round gives the same program.
    const std::vector<std::vector<Vec3f>> outlines{
        {{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.4f, 0}, {0, 0.4f, 0}},
        {{0, 0, 0}, {0, 0.4f, 0}, {0.6f, 0.4f, 0}, {0.6f, 0, 0}},
    };
    std::vector<std::vector<std::string>> programs;
    for (const auto& corners : outlines) {
        DxfWriterBench bench;
        auto board = bench.Board(600, 400);
        auto& outline = *board->TockeIRupe().GetRubne();
        // Corners are given in thousandths of the board's units: 0.6 by 0.4 is the full 600 by 400
        // outline.
        outline.SetStraightPoints(corners);
        bench.MillOutline(*board, "5");
        outline.MillInfo().CncToolCompensation = ctcLeftDepth;
        // WORKSPEED is left empty on purpose: the expected lines go straight from DIAM to
        // ROTSPEED, so a key without a value writes no line.
        bench.Tool("T5", "mill5.txt", "TOOLNAME=Glodalo\r\nDIAM=10\r\nWORKSPEED=\r\nROTSPEED=18000\r\n");
        WriteCidProgram(bench, *board, "[CID3]\r\nTR_MIRRORY=0\r\n");
        ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"P_D.CID"});
        programs.push_back(ProgramCrLfLines(bench.OutText("P_D.CID")));
    }
    EXPECT_EQ(programs[0], programs[1]);
    const std::vector<std::string>& lines = programs[0];
    const TAffineVectorList points = CidLinePoints(lines);
    ASSERT_EQ(points.size(), 4u);
    // A positive sum means counter-clockwise with Y pointing up. The left side must then run
    // downwards, from Y 400 to 0, which the next check confirms.
    EXPECT_GT(ShoelaceSum(points), 0);
    EXPECT_TRUE(CidHasLine(lines, "    LINE,XS=0,YS=400,ZS=0,XE=0,YE=0,ZE=0"));
    // the tool data's values that are set, and the depth kind's plain correction
    const std::vector<std::string> tech{"      CAT=2",           "      TYP=0",
                                        "      TOOLNAME=Glodalo", "      DIAM=10",
                                        "      ROTSPEED=18000",   "      TOOLCORTYP=R, 0, R, 0",
                                        "      ANG=90.0000, 0.0000"};
    // Searches for the lines as one unbroken run, so an extra line between them, such as an empty
    // WORKSPEED, fails the test too.
    const auto at = std::search(lines.begin(), lines.end(), tech.begin(), tech.end());
    EXPECT_NE(at, lines.end());
}

// On faces 2 and 3 the first hole number runs along X and the second is the height Z; on faces 4
// and 5 the first is Z and the second runs along Y.
TEST(BiesseCid, EdgeHolePointsByReferenceCorner)
{
    // Faces 2, 3, 4 and 5 read RFP4, RFP2, RFP1 and RFP3. The corner sets the end a value counts
    // from: with RFP4=3 the X becomes 600 - 100 = 500, with RFP1=1 the Y becomes 400 - 120 = 280.
    const struct {
        const char* ini;
        int face;
        float x, y;
        const char* point;
    } cases[] = {
        {"", 2, 100, 5, "    POINT,X=100,Y=0,Z=5"},
        {"", 3, 100, 5, "    POINT,X=100,Y=400,Z=5"},
        {"", 4, 7, 120, "    POINT,X=0,Y=120,Z=7"},
        {"", 5, 7, 120, "    POINT,X=600,Y=120,Z=7"},
        {"USERREFPOINTS=1\r\nRFP4=3\r\n", 2, 100, 5, "    POINT,X=500,Y=0,Z=5"},
        {"USERREFPOINTS=1\r\nRFP2=1\r\n", 3, 100, 5, "    POINT,X=100,Y=0,Z=5"},
        {"USERREFPOINTS=1\r\nRFP1=1\r\n", 4, 7, 120, "    POINT,X=0,Y=280,Z=7"},
        {"USERREFPOINTS=1\r\nRFP3=3\r\n", 5, 7, 120, "    POINT,X=0,Y=120,Z=7"},
    };
    for (const auto& c : cases) {
        DxfWriterBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, c.face, c.x, c.y, 8, 20);
        WriteCidProgram(bench, *board, std::string("[CID3]\r\nTR_MIRRORY=0\r\n") + c.ini);
        // A board machined on an edge alone still gives one program, under the sign of face 0.
        ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"P_D.CID"}) << c.point;
        EXPECT_TRUE(CidHasLine(ProgramCrLfLines(bench.OutText("P_D.CID")), c.point)) << c.ini << c.point;
    }
}

TEST(BiesseCid, AnUnsupportedReferenceCornerWritesNothing)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    bench.Hole(*board, 4, 7, 120, 8, 20);
    // TR_MIRRORY off keeps the hole on face 4 of the table
    const std::string ini = "[CID3]\r\nTR_MIRRORY=0\r\nUSERREFPOINTS=1\r\nRFP1=9\r\n";
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well as the
    // type.
    try {
        WriteCidProgram(bench, *board, ini);
        ADD_FAILURE() << "no error";
    } catch (const TCidRefPointError& e) {
        EXPECT_STREQ(e.what(), "Unsupported REFPOINT");
    }
    // The error must come before the file is created, or a part of a program would be left in the
    // folder.
    EXPECT_TRUE(bench.OutFiles().empty());

    // a run stops only this board's program
    CreateNcLogSession();
    RegisterDirectWriters();
    TCncMake run;
    run.Findex = 5;
    run.Build = 2;
    // Here the same error must not reach the caller: the run turns it into a log entry and still
    // leaves no file.
    EXPECT_NO_THROW(run.NapraviFile(bench.Out("P.CID"), *board, 0, false));
    EXPECT_TRUE(bench.OutFiles().empty());
    ASSERT_NE(NcLogSession(), nullptr);
    EXPECT_NE(NcLogSession()->Text().find("Unsupported REFPOINT"), std::string::npos);
    FreeNcLogSession();
}

} // namespace
} // namespace kastro
