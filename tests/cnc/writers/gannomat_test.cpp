// The GannoMat program: header, hole, saw, pocket and milling records, the edge
// hole transform, and one file per machined main face named by side count and code.

#include "cnc/nclog.h"
#include "cnc/writers/gannomat.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/rubnetocke.h"

#include <gtest/gtest.h>


namespace kastro {
namespace {

// Cuts the written program at each CRLF and drops the separators, so the tests can compare records
// by position. Text after the last CRLF is not returned: "a\r\nb\r\n" gives "a" and "b", but
// "a\r\nb" gives just "a". A last record without its line end would therefore show up as a missing
// line.
std::vector<std::string> GannoLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    return lines;
}

// Puts the setup text in place before the writer is built, names face 0's program "P" and returns
// the first output file by sorted name, or an empty string when nothing was written. With two
// machined faces that is the "21..." file; the other has to be read through the bench.
std::string WriteGanno(DxfWriterBench& bench, Tdaska& board, const std::string& ini = "")
{
    bench.Ini(ini);
    SetProgram(board, 0, "P");
    TGannoMat writer(board, nullptr);
    writer.ClassNapravifile(board, nullptr, bench.Out("P.ascii"), false);
    const std::vector<std::string> files = bench.OutFiles();
    return files.empty() ? std::string() : bench.OutText(files.front());
}

TEST(GannoMat, HeaderHoleSawAndPocketRecords)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    bench.Hole(*board, 0, 32, 50, 5, 12);
    bench.Hole(*board, 2, 100, 9, 8, 22);
    bench.Saw(*board, 0, 100, 10, 100, 390, 4, 6);
    bench.Saw(*board, 0, 10, 10, 300, 200, 4, 6);
    TgrupaRupa* pocket = bench.Pocket(*board, 0, 300, 200, 8);
    pocket->Update();
    const std::vector<std::string> lines = GannoLines(WriteGanno(bench, *board));
    // a standing board not turned: side count 1, side code 1
    EXPECT_EQ(bench.OutFiles(), std::vector<std::string>{"11P.ascii"});
    // The run stores the side digits on the board too: "P" went in and "11P" comes back, matching
    // the file name.
    EXPECT_EQ(GetCleanProgram(*board, 0), "11P");
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"V; 01.10", "P;600;400;18;MM", "N;Bok"}));
    // Records follow the three header lines, and the edge hole comes last although it was added
    // second. A saw record carries the cut's length, not its end: 390 - 10 = 380 for the first,
    // and the root of 290² + 190², 346.699, for the slanted one.
    const std::vector<std::string> records(lines.begin() + 3, lines.end());
    EXPECT_EQ(records, (std::vector<std::string>{
                           "H;BOT;4;32;50;12;5;0.0000;0.0000",
                           "S;BOT;4;100;10;6;380;2;0",
                           "S;BOT;4;10;10;6;346.699;1;0",
                           "M;BOT;401;300;200;8;20;50;0;1;0",
                           "H;REA;1;100;22;9;8;0.0000;0.0000",
                       }));
}

TEST(GannoMat, EdgeHoleHeightFromTheOtherFaceWithZTop)
{
    // The hole sits 5 up on an 18 thick board, so the two settings give 5 and 18 - 5 = 13. A
    // height of 9 would read the same from both faces and prove nothing.
    const struct {
        const char* ini;
        const char* record;
    } cases[] = {{"", "H;REA;1;100;22;5;8;0.0000;0.0000"},
                 {"[GANNOMAT]\r\nZTOP=1\r\n", "H;REA;1;100;22;13;8;0.0000;0.0000"}};
    for (const auto& c : cases) {
        DxfWriterBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 2, 100, 5, 8, 22);
        const std::vector<std::string> lines = GannoLines(WriteGanno(bench, *board, c.ini));
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[3], c.record);
    }
}

TEST(GannoMat, APathOfNPointsGivesNMinusOneMillingRecords)
{
    DxfWriterBench bench;
    bench.Ini("");
    auto board = bench.Board(600, 400);
    auto& outline = *board->TockeIRupe().GetRubne();
    // Curve points are in metres while the records are in millimetres: 0.6 comes out as 600.
    outline.SetStraightPoints({{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.4f, 0}, {0, 0.4f, 0}});
    outline.SetDoCNC(true);
    outline.MillInfo().CncToolCompensation = ctcLeft;
    const std::vector<std::string> lines = GannoLines(WriteGanno(bench, *board));
    const std::vector<std::string> records(lines.begin() + 3, lines.end());
    // four corners closed back to the first: five points, four records
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], "M;BOT;403;0;0;0;600;0;1;1");
    EXPECT_EQ(records[3], "M;BOT;403;0;400;0;0;0;1;1");
}

TEST(GannoMat, BothFacesGiveTwoFilesWithThePrefixRule)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 32, 50, 5, 12);
    bench.Hole(*board, 1, 40, 60, 5, 10);
    WriteGanno(bench, *board);
    // The first digit counts the machined main faces, here 2 in both names, and the second tells
    // the two files apart.
    EXPECT_EQ(bench.OutFiles(), (std::vector<std::string>{"21P.ascii", "22P.ascii"}));
    const std::vector<std::string> second = GannoLines(bench.OutText("22P.ascii"));
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[3], "H;BOT;4;40;60;10;5;0.0000;0.0000");
}

} // namespace
} // namespace kastro
