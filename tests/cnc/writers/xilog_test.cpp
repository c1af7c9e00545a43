// The Xilog direct writer: header, hole, saw and path lines, the two programs of a
// board machined on both faces, the remark placeholders, the converter start and
// the file as an outside reader sees it.

#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "cnc/writers/xilog.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/rubnetocke.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace kastro {
namespace {

using XilogLines = std::vector<std::string>;

struct XilogBench : DxfWriterBench {
    XilogBench() { CreateNcLogSession(); }
    ~XilogBench() { FreeNcLogSession(); }
    // Each call sets the program name back to "P", because a run stores the numbered name on the
    // board. One program becomes "11P", a pair "21P" and "22P": first the number of programs, then
    // the place among them.
    template <class W = TXilog>
    void Write(Tdaska& board, const std::string& ini = "", int build = 2)
    {
        Ini(ini);
        SetProgram(board, 0, "P");
        W writer(board, nullptr);
        writer.Build = build;
        writer.ClassNapravifile(board, nullptr, Out("P.xxl"), false);
    }
    // A lying board, not turned on the table: side code 1, table "-A".
    static std::unique_ptr<Tdaska> Board(double width, double length)
    {
        auto board = DxfWriterBench::Board(width, length);
        board->SetSmjer(Horiz);
        return board;
    }
    XilogLines Lines(const std::string& name) const { return ProgramCrLfLines(OutText(name)); }
    XilogLines Log() const { return NcLogSession()->Lines(); }
};

constexpr const char* kXilogHeader = "H DX=800 DY=400 DZ=18 -A C=0 V=0 T=0 R=1 BX= BY= BZ= *MM /\"def.tlg\"";

TEST(XilogWriter, AHoleGivesTheHeaderTheHoleLineAndTheLastCommand)
{
    for (const bool cyflex : {false, true}) {
        XilogBench bench;
        auto board = bench.Board(800, 400);
        // After the face come x, y, diameter and depth: 32, 37, 5, 13 return as X=32 Y=37, D=5 and
        // Z=13.
        bench.Hole(*board, 0, 32, 37, 5, 13);
        const std::string section = cyflex ? "XILOG_Cyflex" : "XILOG";
        // ADDLINEBEGIN lines follow the header, ADDLINEEND lines the last hole, and the
        // TEXTINSTRUCTIONS text comes just before the last command. The end line is number 3 with
        // 0 to 2 unset, so a gap in the numbering must not stop the search.
        const std::string ini =
            "[" + section + "]\r\nADDLINEBEGIN0=; begin\r\nADDLINEEND3=; end\r\nTEXTINSTRUCTIONS=T\r\n";
        if (cyflex)
            bench.Write<TCyflex>(*board, ini);
        else
            bench.Write(*board, ini);
        EXPECT_EQ(bench.OutFiles(), XilogLines{"11P.xxl"});
        EXPECT_EQ(GetCleanProgram(*board, 0), "11P");
        EXPECT_EQ(bench.Lines("11P.xxl"),
                  (XilogLines{kXilogHeader, "; begin", "XBO X=32 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0", "; end", "T",
                              "N X=3000"}))
            << section;
    }
}

TEST(XilogWriter, EdgeHolesFollowTheSideFaceRule)
{
    // ZTOP=1 measures the coordinate across the thickness from the other side: 18 - 5 = 13. That
    // is Y on face 2 and X on face 5. The F word is not the face number: 2 gives F5, 4 gives F3, 5
    // gives F2.
    const struct {
        int face;
        float x, y;
        const char* ini;
        const char* line;
    } cases[] = {
        {2, 100, 5, "", "XBO X=100 Y=5 Z=22 F5 C0 K0 R=1# x=0 y=0 D=8 0"},
        {2, 100, 5, "[XILOG]\r\nZTOP=1\r\n", "XBO X=100 Y=13 Z=22 F5 C0 K0 R=1# x=0 y=0 D=8 0"},
        {4, 5, 100, "", "XBO X=5 Y=100 Z=22 F3 C0 K0 R=1# x=0 y=0 D=8 0"},
        {5, 5, 100, "[XILOG]\r\nZTOP=1\r\n", "XBO X=13 Y=100 Z=22 F2 C0 K0 R=1# x=0 y=0 D=8 0"},
    };
    for (const auto& c : cases) {
        XilogBench bench;
        auto board = bench.Board(800, 400);
        bench.Hole(*board, c.face, c.x, c.y, 8, 22);
        bench.Write(*board, c.ini);
        const XilogLines lines = bench.Lines("11P.xxl");
        ASSERT_EQ(lines.size(), 3u) << c.face;
        EXPECT_EQ(lines[1], c.line) << c.face << c.ini;
    }
}

TEST(XilogWriter, SawLinesTakeTheirMacroWordByAxisAndLength)
{
    // The first cut runs from 790 to 10 and still starts at X=10, so its ends are swapped. The
    // length is 780: a SAWLENGTHCHECK of 780 gives BLADE and 779 gives LONG, so the limit itself
    // counts as short. The s word is an end coordinate, not the length: 790 along X, 380 for YCUT,
    // but the end X, 100, when a blank macro name leaves a Y cut with LONG.
    const struct {
        float sx, sy, ex, ey;
        const char* ini;
        const char* line;
    } cases[] = {
        {790, 300, 10, 300, "", "LONG X=10 Y=300 s=790 x=790 y=300 Z=5 C=0 E=1 G=2#"},
        {10, 300, 790, 300, "[XILOG]\r\nSAWLENGTHCHECK=780\r\n", "BLADE X=10 Y=300 s=790 x=790 y=300 Z=5 C=0 E=1 G=2#"},
        {10, 300, 790, 300, "[XILOG]\r\nSAWLENGTHCHECK=779\r\n", "LONG X=10 Y=300 s=790 x=790 y=300 Z=5 C=0 E=1 G=2#"},
        {100, 20, 100, 380, "[XILOG]\r\nSAWYMACRONAME=YCUT\r\n", "YCUT X=100 Y=20 s=380 x=100 y=380 Z=5 C=0 E=1 G=2#"},
        {100, 20, 100, 380, "[XILOG]\r\nSAWYMACRONAME= \r\nSawPar=P\r\n",
         "LONG X=100 Y=20 s=100 x=100 y=380 Z=5 C=0 P"},
    };
    for (const auto& c : cases) {
        XilogBench bench;
        auto board = bench.Board(800, 400);
        bench.Saw(*board, 0, c.sx, c.sy, c.ex, c.ey, 4, 5, 0);
        bench.Write(*board, c.ini);
        const XilogLines lines = bench.Lines("11P.xxl");
        ASSERT_EQ(lines.size(), 3u) << c.line;
        EXPECT_EQ(lines[1], c.line);
    }
}

TEST(XilogWriter, BothFacesGiveTwoProgramsWithTheCurvesInTheFirst)
{
    XilogBench bench;
    bench.Tool("T7", "t7.txt", "DIAM=10\r\n");
    auto board = bench.Board(800, 400);
    bench.Hole(*board, 0, 32, 37, 5, 13);
    bench.Hole(*board, 1, 40, 60, 5, 10);
    // Outline points are in metres, the program in millimetres: 0.8 becomes X=800.
    board->TockeIRupe().GetRubne()->SetStraightPoints({{0, 0, 0}, {0.8f, 0, 0}, {0.8f, 0.4f, 0}, {0, 0.4f, 0}});
    bench.MillOutline(*board, "7");
    bench.Write(*board, "[XILOG]\r\nGIN=A\r\nGOUT=B\r\n");
    EXPECT_EQ(bench.OutFiles(), (XilogLines{"21P.xxl", "22P.xxl"}));
    EXPECT_EQ(GetCleanProgram(*board, 0), "21P");
    const XilogLines first = bench.Lines("21P.xxl"), second = bench.Lines("22P.xxl");
    // Header, GIN, five path lines, GOUT, hole and last command. Four points take five path lines
    // because the outline is closed back to its start.
    ASSERT_EQ(first.size(), 10u);
    // a per-tool file without TOOLNAME gives the tool word 101
    EXPECT_EQ(std::vector(first.begin() + 1, first.begin() + 4),
              (XilogLines{"GIN A", "XG0 X=0 Y=0 Z=0 T=101 F1 C=0 K0 s=0.0", "XL2P X=800 Y=0 Z=0 K0"}));
    EXPECT_EQ(first[7], "GOUT B");
    EXPECT_EQ(first[8], "XBO X=32 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0");
    // Three lines leave no room for a path beside the hole. The hole check stops after X, so the Y
    // on the turned board is not compared.
    ASSERT_EQ(second.size(), 3u);
    EXPECT_THAT(second[0], ::testing::HasSubstr(" -D "));
    EXPECT_THAT(second[1], ::testing::StartsWith("XBO X=40 "));
}

TEST(XilogWriter, AFaceOneOrAnUnmachinedBoardStillGetsOneProgram)
{
    // Here -1 stands for a board without holes. The NC model's writers make no file for such a
    // board, but this one does.
    for (const int face : {1, -1}) {
        XilogBench bench;
        auto board = bench.Board(800, 400);
        if (face >= 0)
            bench.Hole(*board, face, 40, 60, 5, 10);
        bench.Write(*board);
        const XilogLines files = bench.OutFiles();
        ASSERT_EQ(files.size(), 1u) << face;
        EXPECT_EQ(files[0].substr(0, 1), "1");
    }
}

TEST(XilogWriter, TheBuildValueChoosesCurvesHolesOrBoth)
{
    const struct {
        int build;
        XilogLines kinds;
    } cases[] = {{0, {"XG0", "XL2P"}}, {1, {"XBO"}}, {2, {"XG0", "XL2P", "XBO"}}};
    for (const auto& c : cases) {
        XilogBench bench;
        auto board = bench.Board(800, 400);
        bench.Hole(*board, 0, 32, 37, 5, 13);
        board->TockeIRupe().GetRubne()->SetStraightPoints({{0, 0, 0}, {0.8f, 0, 0}});
        bench.MillOutline(*board, "7");
        bench.Write(*board, "", c.build);
        // A word is added when it differs from the one before it, so a run of XL2P lines counts
        // once, while going back to an earlier kind would add an entry and fail.
        XilogLines kinds;
        for (const std::string& line : bench.Lines("11P.xxl")) {
            const std::string word = line.substr(0, line.find(' '));
            if ((word == "XG0" || word == "XL2P" || word == "XBO") && (kinds.empty() || kinds.back() != word))
                kinds.push_back(word);
        }
        EXPECT_EQ(kinds, c.kinds) << c.build;
    }
}

TEST(XilogWriter, TheMasterTableFollowsTheMachinedFaces)
{
    // With faces 0 and 1 both machined the table is that of face 0; table 2 comes from face 1
    // alone. An edge hole alone counts as table 1, and 0 means that nothing is machined.
    const struct {
        std::vector<int> faces;
        int table;
    } cases[] = {{{}, 0}, {{0}, 1}, {{0, 1}, 1}, {{1}, 2}, {{3}, 1}};
    for (const auto& c : cases) {
        XilogBench bench;
        bench.Ini("");
        auto board = bench.Board(800, 400);
        for (const int face : c.faces)
            bench.Hole(*board, face, 40, 60, 5, 10);
        EXPECT_EQ(TXilog::GetMasterStol(*board, nullptr), c.table) << ::testing::PrintToString(c.faces);
    }
}

TEST(XilogWriter, RemarkPlaceholdersTakeTheBoardsRemarkLines)
{
    XilogBench bench;
    auto board = bench.Board(800, 400);
    board->PrimjedbaList = {"first", "second"};
    // Remarks count from zero, so REMARK1 takes "second", and the text around the placeholder is
    // kept. REMARK5 lies past the two remarks.
    bench.Write(*board, "[XILOG]\r\nADDLINEBEGIN0=; remark1\r\nADDLINEBEGIN1=REMARK-1\r\nADDLINEBEGIN2=REMARK5\r\n"
                        "ADDLINEEND0=; REMARK1\r\n");
    const XilogLines lines = bench.Lines("11P.xxl");
    // "REMARK" is looked for in upper case only; unnamed and negative numbers give an empty line, dropped
    EXPECT_EQ(lines, (XilogLines{kXilogHeader, "; remark1", "; second", "N X=3000"}));

    // The first file is removed so that an empty folder proves the second run wrote nothing: a
    // placeholder without a number stops the whole program, not just its line.
    std::filesystem::remove(bench.Out("11P.xxl"));
    bench.Write(*board, "[XILOG]\r\nADDLINEBEGIN0=REMARKx\r\n");
    EXPECT_TRUE(bench.OutFiles().empty());
    ASSERT_EQ(bench.Log().size(), 1u);
    EXPECT_THAT(bench.Log()[0], ::testing::HasSubstr("\"REMARKx\""));
}

TEST(XilogWriter, TheConverterGetsTheProgramAsOneArgumentOrIsLoggedWhenItCannotStart)
{
    XilogBench bench;
    const std::filesystem::path folder = bench.path() / "out.d";
    std::filesystem::create_directories(folder);
    const std::filesystem::path args = bench.path() / "args.txt", script = bench.path() / "xconv.sh";
    // The script writes its arguments to a temporary file and then renames it, so the waiting loop
    // cannot find args.txt half written.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << args.string() << ".tmp'; mv '" << args.string()
                          << ".tmp' '" << args.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    bench.Ini("[XILOG]\r\nEXEC=" + script.string() + "\r\n");
    auto board = bench.Board(800, 400);
    bench.Hole(*board, 0, 32, 37, 5, 13);
    SetProgram(*board, 0, "");
    // Quotes, $(...), ; and %s mean something to a shell or a format string, and they must reach
    // the converter unchanged. The digits 11 go before the file name, not before the folder.
    const std::string file = (folder / "a \"b\" $(touch x);c %s.xxl").string();
    TXilog(*board, nullptr).ClassNapravifile(*board, nullptr, file, false);
    const std::string written = (folder / "11a \"b\" $(touch x);c %s.xxl").string();
    ASSERT_TRUE(std::filesystem::exists(written));
    // The converter may still be running when the writer returns, so the test waits up to 500 x 10
    // ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(args);
    XilogLines got;
    for (std::string line; std::getline(in, line);)
        got.push_back(line);
    EXPECT_EQ(got, (XilogLines{written, "-s"}));
    EXPECT_FALSE(std::filesystem::exists("x"));
    EXPECT_TRUE(bench.Log().empty()) << ::testing::PrintToString(bench.Log());

    bench.Ini("[XILOG]\r\nEXEC=xconv.sh\r\n");
    TXilog(*board, nullptr).ClassNapravifile(*board, nullptr, file, false);
    ASSERT_EQ(bench.Log().size(), 1u);
    EXPECT_THAT(bench.Log()[0], ::testing::HasSubstr("not an absolute path"));
}

TEST(XilogWriter, OutsideReaderTakesTheWindows1250Text)
{
    XilogBench bench;
    auto board = bench.Board(800, 400);
    board->SetNaziv("Bočna");
    bench.Hole(*board, 0, 32, 37, 5, 13);
    bench.Write(*board, "[XILOG]\r\nCOMMENT=1\r\n");
    // COMMENT=1 puts ; and the board's name after the header. Reading with iconv keeps the check
    // apart from the project's own conversion: a name stored as UTF-8 would come out with other
    // letters.
    const std::string utf8 = RunForOutput("iconv -f CP1250 -t UTF-8 '" + bench.Out("11P.xxl") + "'");
    EXPECT_TRUE(utf8.starts_with("H DX=800 DY=400 DZ=18 -A C=0 V=0 T=0 R=1 BX= BY= BZ= *MM /\"def.tlg\";Bočna\r\n"))
        << utf8;
}

} // namespace
} // namespace kastro
