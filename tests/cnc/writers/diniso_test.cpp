// The custom ISO program: its header and the G-code form's end, hole passes grouped
// by diameter behind the user's tool blocks, the Z convention, saw blocks before a
// face's holes, edge holes on their edges, what is left to another machine and why,
// the board turned as its own set-up says, contours with their tool block, and the
// board without hole groups.

#include "cnc/nclog.h"
#include "cnc/writers/diniso.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

std::string WriteDinIso(DxfWriterBench& bench, Tdaska& board, const std::string& name = "P.NC")
{
    TDinIso writer(board, nullptr);
    writer.ClassNapravifile(board, nullptr, bench.Out(name), false);
    return bench.OutText(name);
}

TEST(DinIso, HeaderWithAndWithoutFullHeader)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Ini("[DINISO]\r\nFULLHEADER=1\r\n");
    EXPECT_EQ(WriteDinIso(bench, *board, "F.NC"),
              "LX=600\r\nLY=400\r\nLZ=18\r\nDT=0\r\nND=1\r\n//RUPE_1L\r\nX100 Y50 Z12 D8\r\n");
    bench.Ini("[DINISO]\r\nFULLHEADER=0\r\n");
    EXPECT_EQ(WriteDinIso(bench, *board, "S.NC").substr(0, 3), "%\r\n");
    EXPECT_EQ(bench.OutText("S.NC").find("LX="), std::string::npos);
}

TEST(DinIso, HolesGroupedByDiameterTextBehindTheirToolBlocks)
{
    DxfWriterBench bench;
    bench.Ini("[DINISO]\r\nSAFEZ=20\r\n");
    bench.Tool("RTF8", "rtf8.txt", "T8 M6\r\n");
    bench.Tool("RTF10", "rtf10.txt", "T10 M6\r\n");
    bench.Tool("RTF35", "rtf35.txt", "T35 M6\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 0, 200, 50, 35, 13);
    bench.Hole(*board, 0, 300, 50, 10, 11);
    bench.Hole(*board, 0, 400, 50, 8, 12);
    bench.Hole(*board, 0, 500, 50, 8, 0); // no depth: left out
    CaughtCncMessages messages;
    EXPECT_EQ(WriteDinIso(bench, *board),
              "%\r\n"
              "T10 M6\r\nG0 X300 Y50\r\nG1 X300 Y50 Z11\r\nG0 Z20\r\n"
              "T35 M6\r\nG0 X200 Y50\r\nG1 X200 Y50 Z13\r\nG0 Z20\r\n"
              "T8 M6\r\nG0 X100 Y50\r\nG1 X100 Y50 Z12\r\nG0 Z20\r\n"
              "G0 X400 Y50\r\nG1 X400 Y50 Z12\r\nG0 Z20\r\n"
              "M5\r\nM30\r\n%\r\n");
    EXPECT_TRUE(messages.texts.empty());
}

TEST(DinIso, MissingToolBlockIsReportedOncePerDiameterAndTheExtraBlockFollowsEachHole)
{
    DxfWriterBench bench;
    bench.Ini("[DINISO]\r\nRTFA=2\r\n");
    bench.Tool("RTFA28", "extra8.txt", "M9\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 0, 200, 50, 8, 12);
    CaughtCncMessages messages;
    // without its own retract after the last hole the program lifts before it ends
    EXPECT_EQ(WriteDinIso(bench, *board),
              "%\r\nG0 X100 Y50\r\n\r\nM9\r\nG0 X200 Y50\r\n\r\nM9\r\nG0 Z0\r\nM5\r\nM30\r\n%\r\n");
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Nema alata RTF8"});
}

TEST(DinIso, ZConventionOfTheMachine)
{
    const struct {
        int zstroja;
        const char *hole, *safe;
    } cases[] = {
        {0, "Z-1", "G0 Z7"}, // depth + (ZORIGIN - thickness), ZORIGIN 5
        {1, "Z-12", "G0 Z-20"},
        {2, "Z6", "G0 Z-2"},
        {3, "Z12", "G0 Z20"},
    };
    for (const auto& c : cases) {
        DxfWriterBench bench;
        bench.Ini("[DINISO]\r\nSAFEZ=20\r\nZORIGIN=5\r\nZSTROJA=" + std::to_string(c.zstroja) + "\r\n");
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        CaughtCncMessages messages;
        const std::string text = WriteDinIso(bench, *board);
        EXPECT_NE(text.find(std::string("G1 X100 Y50 ") + c.hole + "\r\n" + c.safe + "\r\n"), std::string::npos)
            << c.zstroja << "\n" << text;
    }
}

TEST(DinIso, SawBlocksComeBeforeTheHolesOfTheirFaceAndEdgesGetTheirOwnPasses)
{
    DxfWriterBench bench;
    bench.Ini("[DINISO]\r\nFULLHEADER=1\r\nS3=0\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Saw(*board, 0, 10, 200, 590, 200, 4, 6);
    bench.Hole(*board, 2, 100, 9, 8, 30);
    bench.Hole(*board, 3, 100, 9, 8, 30); // face 3 not allowed
    bench.Hole(*board, 5, 9, 150, 5, 20);
    EXPECT_EQ(WriteDinIso(bench, *board),
              "LX=600\r\nLY=400\r\nLZ=18\r\nDT=0\r\nND=1\r\n"
              "//PILA_1L\r\nX10 Y200 X590 Y200 Z6 S4\r\n"
              "//RUPE_1L\r\nX100 Y50 Z12 D8\r\n"
              "//RUPE_1_2\r\nX9 Y100 Z30 D8\r\n"
              "//RUPE_1_5\r\nX9 Y150 Z20 D5\r\n");
}

// An edge hole is written as its height across the 18 mm thickness and its position
// along the edge; faces 3 and 5 count the height from the other face, so each hole
// lies on its edge. Single noise in a coordinate never reaches the program.
TEST(DinIso, EdgeHolesLieOnTheirEdges)
{
    const struct {
        int face;
        float x, y;
        const char* entry;
    } cases[] = {
        {2, 100, 5, "X5 Y100 Z30 D8"},
        {3, 100, 5, "X13 Y100 Z30 D8"},
        {4, 5, 100, "X5 Y100 Z30 D8"},
        {5, 5, 100, "X13 Y100 Z30 D8"},
        {3, 32.0001f, 8.999939f, "X9 Y32 Z30 D8"},
    };
    for (const auto& c : cases) {
        DxfWriterBench bench;
        bench.Ini("[DINISO]\r\nFULLHEADER=1\r\n");
        auto board = bench.Board(600, 400);
        bench.Hole(*board, c.face, c.x, c.y, 8, 30);
        const std::string text = WriteDinIso(bench, *board);
        EXPECT_NE(text.find("//RUPE_1_" + std::to_string(c.face) + "\r\n" + c.entry + "\r\n"), std::string::npos)
            << c.face << "\n" << text;
    }
}

// The G-code form plunges straight down into a main face only: edge holes and saw
// cuts go to another machine whatever the face switches say; in the list form the
// switches decide. What is left is named in the NC log with the reason, and a board
// with nothing for the machine gets no program.
TEST(DinIso, WhatTheMachineDoesNotMachineIsNamedForAnotherMachineWithTheReason)
{
    const std::string drilled = "%\r\nT8 M6\r\nG0 X100 Y50\r\nG1 X100 Y50 Z-12\r\nG0 Z20\r\nM5\r\nM30\r\n%\r\n";
    const std::string left = "rupe na strani 2: 1, rupe na strani 5: 1, utori: 1";
    const std::string vertical = "G-kod buši samo okomito u lice ploče", switched = "isključeno u CncSetup.ini [DINISO]";
    const struct {
        const char* keys;
        std::string program, line;
    } cases[] = {
        {"S2=0\r\nS3=0\r\nS4=0\r\nS5=0\r\nIGNORESAW=1\r\n", drilled, left + " (" + vertical + ")"},
        {"S2=1\r\nS3=1\r\nS4=1\r\nS5=1\r\nIGNORESAW=0\r\n", drilled, left + " (" + vertical + ")"},
        {"S0=0\r\n", "", "rupe na strani 0: 1, " + left + " (" + vertical + "; " + switched + ")"},
        {"FULLHEADER=1\r\nS2=0\r\nS5=0\r\nIGNORESAW=1\r\n",
         "LX=600\r\nLY=400\r\nLZ=18\r\nDT=0\r\nND=1\r\n//RUPE_1L\r\nX100 Y50 Z-12 D8\r\n", left + " (" + switched + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        DxfWriterBench bench;
        bench.Ini(std::string("[DINISO]\r\nZSTROJA=1\r\nSAFEZ=-20\r\n") + c.keys);
        bench.Tool("RTF8", "rtf8.txt", "T8 M6\r\n");
        CreateNcLogSession();
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        bench.Saw(*board, 0, 10, 200, 590, 200, 4, 6);
        bench.Hole(*board, 2, 100, 9, 8, 30);
        bench.Hole(*board, 5, 9, 150, 8, 30);
        TDinIso writer(*board, nullptr);
        writer.ClassNapravifile(*board, nullptr, bench.Out("P.NC"), false);
        EXPECT_EQ(std::filesystem::exists(bench.Out("P.NC")) ? bench.OutText("P.NC") : "", c.program);
        ASSERT_NE(NcLogSession(), nullptr);
        ASSERT_EQ(NcLogSession()->Count(), 1);
        const std::string line = (*NcLogSession())[0];
        EXPECT_TRUE(line.ends_with(": za drugi stroj: " + c.line)) << line;
        FreeNcLogSession();
    }
}

// The board lies on the table as the preview's turn buttons set it: a quarter turn
// swaps the axes and mirrors Y, a half turn mirrors both.
TEST(DinIso, TheBoardIsTurnedAsItsOwnSetUpSays)
{
    const struct {
        bool quarter, half;
        const char* holes;
    } cases[] = {
        {false, false, "LX=600\r\nLY=400\r\nLZ=18\r\nDT=0\r\nND=1\r\n//RUPE_1L\r\nX100 Y50 Z12 D8\r\n"},
        {true, false, "LX=400\r\nLY=600\r\nLZ=18\r\nDT=0\r\nND=1\r\n//RUPE_1L\r\nX50 Y500 Z12 D8\r\n"},
        {false, true, "LX=600\r\nLY=400\r\nLZ=18\r\nDT=0\r\nND=1\r\n//RUPE_1L\r\nX500 Y350 Z12 D8\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holes);
        DxfWriterBench bench;
        bench.Ini("[DINISO]\r\nFULLHEADER=1\r\n");
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        board->CncSetupDaske().Rotirana = c.quarter;
        board->CncSetupDaske().Rotirana180 = c.half;
        EXPECT_EQ(WriteDinIso(bench, *board), c.holes);
    }
}

TEST(DinIso, TheMachineOriginMovesMainFaceHolesOnly)
{
    DxfWriterBench bench;
    bench.Ini("[DINISO]\r\nFULLHEADER=1\r\nUSEORIGIN=1\r\nXORIGIN=10\r\nYORIGIN=20\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 4, 9, 150, 5, 20);
    EXPECT_EQ(WriteDinIso(bench, *board),
              "LX=600\r\nLY=400\r\nLZ=18\r\nDT=0\r\nND=1\r\n//RUPE_1L\r\nX110 Y70 Z12 D8\r\n"
              "//RUPE_1_4\r\nX9 Y150 Z20 D5\r\n");
}

TEST(DinIso, ContoursWithTheirToolBlockAndABoardWithoutHolesWritesNothing)
{
    DxfWriterBench bench;
    bench.Ini("[DINISO]\r\nSAFEZ=20\r\n");
    bench.Tool("7", "mill7.txt", "T7\r\nS18000\r\n");
    auto board = bench.Board(600, 400);
    bench.MillOutline(*board, "7");
    SetProgram(*board, 0, "P1");
    TDinIso writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("none.NC"), false);
    EXPECT_TRUE(bench.OutFiles().empty());
    EXPECT_EQ(GetCleanProgram(*board, 0), "");

    bench.Hole(*board, 0, 100, 50, 8, 12);
    CaughtCncMessages messages;
    const std::string text = WriteDinIso(bench, *board);
    ASSERT_EQ(text.rfind("%\r\n//Krivulja_1\r\nTOOL\r\n<\r\nT7\r\nS18000\r\n>\r\nCOMPENSATION\r\n0\r\nG0 X", 0), 0u)
        << text;
    EXPECT_NE(text.find("\r\nG0 X0.00 Y0.00\r\nG1 Z0\r\nG1 X0.00 Y400.00 Z0\r\n"), std::string::npos) << text;
    const std::size_t safe = text.find("G0 Z20\r\n");
    ASSERT_NE(safe, std::string::npos);
    EXPECT_LT(safe, text.find("G0 X100 Y50")); // contours first, then the holes
    EXPECT_EQ(messages.texts, std::vector<std::string>{"Nema alata RTF8"});
}

} // namespace
} // namespace kastro
