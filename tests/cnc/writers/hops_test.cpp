// The Holz-Her HOPS writer: keywords by language, drilling positions from the snap
// point, tool changes, one or two files for a two-sided board, and the laser call.

#include "benchtools.h"
#include "cnc/cncalatlist.h"
#include "cnc/cnctools.h"
#include "cnc/nclog.h"
#include "cnc/writers/hops.h"
#include "crlflines.h"
#include "dxfwriterbench.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kastro {
namespace {

// Prepares the log session and a tools file, but no settings: those come with Write, so a test can
// also run the writer without any.
struct HopsBench : DxfWriterBench {
    HopsBench()
    {
        // Opened here and released in the destructor, so the log has to be read while the bench is
        // still alive.
        CreateNcLogSession();
        TCncAlatList tools;
        // The speeds have to be set before SaveToFile, as the list is local and just the file
        // survives the constructor. 2.5 and 6000 return in the tool call
        // TOOLD(1,2.5,_V,_VA,6000,...).
        for (TCncToolDrill* drill : AddDirectionDrills(tools, 8)) {
            drill->SetDesSpeed(2.5);
            drill->SetRotationSpeed(6000);
        }
        AddNamedMill(tools, 7, "MILL7", 10).SetSinglePassMaxDepth(6);
        AddAxisSaws(tools, 20, 200);
        tools.SaveToFile((path() / "Tool" / "hh.tls").string());
    }
    ~HopsBench() { FreeNcLogSession(); }

    // Writes "P.hop"; every written file's lines by name.
    std::map<std::string, std::vector<std::string>> Write(Tdaska& board, const std::string& ini)
    {
        Ini("[HOLZHER_CAMPUS]\r\nTOOLFILENAME=hh.tls\r\nTR_MIRRORY=0\r\n" + ini);
        THolzherHOPS writer(board, nullptr);
        writer.ClassNapravifile(board, nullptr, Out("P.hop"), false);
        std::map<std::string, std::vector<std::string>> files;
        for (const std::string& name : OutFiles())
            files[name] = ProgramCrLfLines(OutText(name));
        return files;
    }
};

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    // rfind with position 0 can match at the very start alone, which makes it a prefix test that
    // doesn't scan the whole line.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(HolzherHops, KeywordsByLanguage)
{
    // Each item on the board calls for a keyword: the face 0 hole DRILLING, the edge hole HORD,
    // the saw cut SAWING, the outline tool 7. The arguments are the same in both languages.
    const struct {
        std::string lang;
        std::vector<std::string> words;
    } cases[] = {
        {"0",
         {"FINISHED_PART (", "TOOLM(7,", "TOOLD(1,2.5,_V,_VA,6000,_ANF,'1')", "TOOLS(20,", "HORD (", "DRILLING (",
          "SAWING("}},
        {"1",
         {"FERTIGTEIL (", "WZF(7,", "WZB(1,2.5,_V,_VA,6000,_ANF,'1')", "WZS(20,", "HORZB (", "BOHRUNG (", "SAEGEN("}},
    };
    for (const auto& c : cases) {
        HopsBench bench;
        auto board = bench.Board(600, 400);
        board->SetNaziv("Bok");
        bench.Hole(*board, 0, 10, 20, 8, 10);
        bench.Hole(*board, 2, 100, 9, 8, 12);
        bench.Saw(*board, 0, 100, 100, 500, 100, 4, 6);
        bench.MillOutline(*board, "MILL7");
        const auto files = bench.Write(*board, "HOP_LANG=" + c.lang + "\r\n");
        ASSERT_EQ(files.size(), 1u);
        const std::vector<std::string>& lines = files.begin()->second;
        for (const std::string& word : c.words)
            EXPECT_TRUE(HasLineStartingWith(lines, word)) << word << "\n" << ::testing::PrintToString(lines);
        // These two header lines stand at fixed positions in both languages. at() throws if the
        // program is too short.
        EXPECT_EQ(lines.at(9), ";KOMMENTAR=Bok");
        EXPECT_EQ(lines.at(20), "  DX := 600.00;*VAR*Dimension X");
        // the curve: start, lines, end
        EXPECT_TRUE(HasLineStartingWith(lines, "SP (")) << ::testing::PrintToString(lines);
        EXPECT_TRUE(HasLineStartingWith(lines, "G01("));
        EXPECT_TRUE(HasLineStartingWith(lines, "EP (0,_ANF,0)"));
    }
    // A language without words gives an empty keyword. In the next check only the low byte of the
    // language counts: 257 leaves 1, so word 8 is BOHRUNG.
    EXPECT_EQ(HopsKeyword(8, 2), "");
    EXPECT_EQ(HopsKeyword(8, 256 + 1), "BOHRUNG");
}

TEST(HolzherHops, DrillingsFromTheSnapPoint)
{
    // The hole is at 10, 20 on a 600 x 400 board. Snap point 5 measures from the far corner: 600 -
    // 10 = 590 and 400 - 20 = 380. Point 9 measures from the centre: 10 - 300 = -290 and 20 - 200
    // = -180. Point 12 leaves the values alone and is written as 0 in the eighth field, where 5
    // and 9 appear as they are.
    const struct {
        std::string snap;
        std::string line;
    } cases[] = {
        {"5", "DRILLING (590.0,380.0,8.0,-10.0,,0,0,5,0,0,0,0)"},
        {"12", "DRILLING (10.0,20.0,8.0,-10.0,,0,0,0,0,0,0,0)"},
        {"9", "DRILLING (-290.0,-180.0,8.0,-10.0,,0,0,9,0,0,0,0)"},
    };
    for (const auto& c : cases) {
        HopsBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 10, 20, 8, 10);
        const auto files = bench.Write(*board, "EASYSNAPPOINT=" + c.snap + "\r\n");
        ASSERT_EQ(files.size(), 1u);
        const std::vector<std::string>& lines = files.begin()->second;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.snap << "\n"
                                                                              << ::testing::PrintToString(lines);
    }
}

TEST(HolzherHops, TwoSidedBoardsInOneFileOrTwoAndTheLaserCall)
{
    // Without the key both faces go into one file; SINGLE_FILE=0 splits them.
    const struct {
        std::string ini;
        std::size_t files;
    } cases[] = {{"", 1}, {"SINGLE_FILE=0\r\n", 2}};
    for (const auto& c : cases) {
        HopsBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 10, 20, 8, 10);
        bench.Hole(*board, 1, 50, 60, 8, 10);
        const auto files = bench.Write(*board, c.ini + "LASERON=1\r\nLASERD=24.5\r\n");
        ASSERT_EQ(files.size(), c.files) << c.ini;
        for (const auto& [name, lines] : files) {
            // one header and one measuring call per file, before its first drilling
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "START"), 1);
            // The distance 24.5 is written as 24, not rounded up to 25.
            const auto laser = std::find(lines.begin(), lines.end(), "CALL HH_MeaQuote ( VAL X:=24)");
            ASSERT_NE(laser, lines.end()) << name;
            // The measuring call is made once per face: twice in the shared file, once in each of
            // two separate ones.
            EXPECT_EQ(std::count(lines.begin(), lines.end(), *laser), c.files == 1 ? 2 : 1) << name;
            const auto stop = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
                return l.rfind("CALL HH_Machine_Stop_NoStop", 0) == 0;
            });
            if (c.files == 1) {
                // the stop call sits between the two faces' drillings
                ASSERT_NE(stop, lines.end());
                // The lines are split at the stop call and each half must hold a drilling, which
                // proves that the stop separates the two faces.
                EXPECT_TRUE(HasLineStartingWith(std::vector<std::string>(lines.begin(), stop), "DRILLING ("));
                EXPECT_TRUE(HasLineStartingWith(std::vector<std::string>(stop, lines.end()), "DRILLING ("));
            } else {
                EXPECT_EQ(stop, lines.end());
            }
        }
    }
}

TEST(HolzherHops, WithoutSetupOrToolsTheMissingToolsAreLogged)
{
    HopsBench bench;
    // The settings were never written and now the tools file goes too, so the writer has neither.
    std::filesystem::remove(bench.path() / "Tool" / "hh.tls");
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    bench.Hole(*board, 0, 10, 20, 8, 10);
    // Called directly, because Write would create the settings this test does without.
    THolzherHOPS writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("P.hop"), false);
    // the drilling has no tool: the program holds the header alone, the log says why
    const std::vector<std::string> files = bench.OutFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::vector<std::string> lines = ProgramCrLfLines(bench.OutText(files[0]));
    // The closing park call is still written, so the file is complete even with no drilling in it.
    EXPECT_EQ(lines.back(), "CALL HH_Park ( VAL PARK:=1,X:=0,Y:=0)");
    const std::vector<std::string> log = NcLogSession()->Lines();
    // The log names the board, with a dash before its name.
    EXPECT_NE(std::find(log.begin(), log.end(), "-Bok"), log.end()) << ::testing::PrintToString(log);
}

} // namespace
} // namespace kastro
