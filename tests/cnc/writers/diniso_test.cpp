// The custom ISO program: its header, hole passes grouped by diameter behind the
// user's tool blocks, the Z convention, saw blocks before a face's holes, edge holes
// on their edges, what is left to another machine, contours with their tool block,
// and the board without hole groups.

#include "cnc/nclog.h"
#include "cnc/writers/diniso.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"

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
              "G0 X400 Y50\r\nG1 X400 Y50 Z12\r\nG0 Z20\r\n");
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
    EXPECT_EQ(WriteDinIso(bench, *board), "%\r\nG0 X100 Y50\r\n\r\nM9\r\nG0 X200 Y50\r\n\r\nM9\r\n");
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

// A router that drills only the faces leaves edge holes and (with IGNORESAW) saw cuts
// to another machine and names them in the NC log; a board with nothing for it gets
// no program.
TEST(DinIso, WhatTheMachineDoesNotMachineIsNamedForAnotherMachine)
{
    DxfWriterBench bench;
    bench.Ini("[DINISO]\r\nS2=0\r\nS3=0\r\nS4=0\r\nS5=0\r\nIGNORESAW=1\r\nZSTROJA=1\r\nSAFEZ=-20\r\n");
    bench.Tool("RTF8", "rtf8.txt", "T8 M6\r\n");
    CreateNcLogSession();
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Saw(*board, 0, 10, 200, 590, 200, 4, 6);
    bench.Hole(*board, 2, 100, 9, 8, 30);
    bench.Hole(*board, 5, 9, 150, 8, 30);
    EXPECT_EQ(WriteDinIso(bench, *board), "%\r\nT8 M6\r\nG0 X100 Y50\r\nG1 X100 Y50 Z-12\r\nG0 Z20\r\n");
    auto edgesOnly = bench.Board(600, 400);
    bench.Hole(*edgesOnly, 3, 100, 9, 8, 30);
    TDinIso writer(*edgesOnly, nullptr);
    writer.ClassNapravifile(*edgesOnly, nullptr, bench.Out("E.NC"), false);
    EXPECT_FALSE(std::filesystem::exists(bench.Out("E.NC")));
    ASSERT_NE(NcLogSession(), nullptr);
    ASSERT_EQ(NcLogSession()->Count(), 2);
    EXPECT_NE((*NcLogSession())[0].find(": za drugi stroj: rupe na strani 2: 1, rupe na strani 5: 1, utori: 1"),
              std::string::npos)
        << (*NcLogSession())[0];
    EXPECT_NE((*NcLogSession())[1].find(": za drugi stroj: rupe na strani 3: 1"), std::string::npos);
    FreeNcLogSession();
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
