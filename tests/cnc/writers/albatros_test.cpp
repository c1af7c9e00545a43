// The Busellato and Felder direct writers: programs named by side count and
// side code, the header's face list and sizes, face blocks with curves,
// drillings and saw cuts in the "####0.00" form, the build value and the
// keep-name flag.

#include "cnc/cncmake.h"
#include "cnc/gcodereader.h"
#include "cnc/numberforms.h"
#include "cnc/writers/albatros.h"
#include "cnc/writers/directwriters.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kastro {
namespace {

using TpaLines = std::vector<std::string>;

// The lines of one face block ("SIDE#n{" ... "}SIDE"), the k-th block of the
// file.
TpaLines TpaBlock(const TpaLines& lines, int k)
{
    // Starting at -1 makes the first "SIDE#" line block 0. The && stops before ++seen on other
    // lines, so k is the position in the file and not the number written after "SIDE#".
    int seen = -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("SIDE#", 0) == 0 && ++seen == k) {
            // The + 2 drops the "SIDE#" line and the one below it, so a block must have both
            // before its "}SIDE". A block with nothing machined then comes back empty.
            const auto end = std::find(lines.begin() + long(i), lines.end(), "}SIDE");
            return TpaLines(lines.begin() + long(i) + 2, end);
        }
    // A file with too few blocks gives the same empty result as a block without machining, so a
    // test that needs lines has to check for them before it indexes.
    return {};
}

// Each Write builds a writer of its own that is gone on return, so the results a test needs later
// are copied out: the files as lines, and the offset.
struct AlbatrosBench : DxfWriterBench {
    // Writes the board as "P.CNC" (or P.TCN for Felder); every written file by
    // name.
    template <class W = TBuselato>
    std::map<std::string, TpaLines> Write(Tdaska& board, const std::string& ini, int build = 2, bool keep = false,
                                          const char* section = "BUSELATO", const char* ext = "CNC")
    {
        // The section has to be the one the writer type W reads, which is why the Felder test
        // passes "FELDER" and "TCN" together with TFelder.
        Ini(std::string("[") + section + "]\r\n" + ini);
        W writer(board, nullptr);
        // Build must be set before the run, because it decides which machinings reach the file.
        writer.Build = build;
        writer.ClassNapravifile(board, nullptr, Out(std::string("P.") + ext), keep);
        // Expected coordinates are built as offset + drawn value, so the offset is taken from the
        // same run that wrote the file.
        offset = writer.Offset;
        // The map takes whatever OutFiles() lists, so a test that writes twice with one bench
        // empties the out folder in between. Otherwise files of the earlier run would be counted
        // again.
        std::map<std::string, TpaLines> files;
        for (const std::string& name : OutFiles())
            files[name] = ProgramCrLfLines(OutText(name));
        return files;
    }
    Vec3f offset{};
};

// With the mirroring off, a hole drawn at X 32 is expected at offset + 32 and not measured from
// the other end of the board.
constexpr const char* kNoMirrorIni = "TR_MIRRORY=0\r\n";

// The first board has its drilling on face 1 and an outline, which share one program; the second
// adds a drilling on face 0 and needs two. The first character of the file name is the side count,
// the second tells the programs apart.
TEST(AlbatrosDirect, OneSideGivesOneProgramWithCurvesBothSidesTwo)
{
    AlbatrosBench bench;
    {
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 1, 32, 50, 5, 12);
        bench.MillOutline(*board, "7");
        const auto files = bench.Write(*board, kNoMirrorIni);
        ASSERT_EQ(files.size(), 1u);
        const auto& [name, lines] = *files.begin();
        EXPECT_EQ(name.substr(0, 1), "1");
        // The board stores just the two-character prefix, without the "P" of the file name, since
        // it had no program name of its own.
        EXPECT_EQ(BProgram(*board, 0), name.substr(0, 2));
        // the curves sit in the block of face 0, the hole in the face-1 block
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], "::SIDE=1;5;3;6;4;");
        EXPECT_EQ(lines[2], "::UNm  DL=600 DH=400 DS=18");
        const TpaLines top = TpaBlock(lines, 0);
        ASSERT_FALSE(top.empty());
        EXPECT_EQ(top[0].rfind("W#89{ ::WTs  #1=", 0), 0u) << top[0];
        // No tool file T7 exists in this bench, so the outline's tool "7" is written as it stands.
        EXPECT_NE(top[0].find("#205=7 #9521=0 }W"), std::string::npos) << top[0];
        EXPECT_EQ(top.back().rfind("W#2201{ ::WTl  #1=", 0), 0u) << top.back();
        EXPECT_EQ(TpaBlock(lines, 1).size(), 1u);
    }
    // The second part reuses the bench, and its file count of 2 holds only when the first program
    // is gone.
    std::filesystem::remove_all(bench.path() / "out");
    std::filesystem::create_directories(bench.path() / "out");
    {
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 32, 50, 5, 12);
        bench.Hole(*board, 1, 40, 60, 8, 10);
        bench.MillOutline(*board, "7");
        const auto files = bench.Write(*board, kNoMirrorIni);
        ASSERT_EQ(files.size(), 2u);
        // the board's two program names are the two prefixes, both beginning with 2
        ASSERT_EQ(BProgram(*board, 0).size(), 2u);
        ASSERT_EQ(BProgram(*board, 1).size(), 2u);
        EXPECT_EQ(BProgram(*board, 0)[0], '2');
        EXPECT_EQ(BProgram(*board, 1)[0], '2');
        EXPECT_NE(BProgram(*board, 0), BProgram(*board, 1));
        const TpaLines& first = files.at(BProgram(*board, 0) + "P.CNC");
        const TpaLines& second = files.at(BProgram(*board, 1) + "P.CNC");
        EXPECT_EQ(first[1], "::SIDE=1;5;3;6;4;");
        // The shorter face list does not shorten the file: this program still closes six blocks,
        // as counted below.
        EXPECT_EQ(second[1], "::SIDE=1;");
        // Each curve opens with one "W#89" line followed by its "W#2201" moves, so counting the
        // openers counts curves and not segments.
        const auto countCurves = [](const TpaLines& lines) {
            return std::count_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.rfind("W#89", 0) == 0; });
        };
        EXPECT_EQ(countCurves(first), 1);
        EXPECT_EQ(countCurves(second), 0);
        // six blocks in each, the face-1 hole alone in the second program
        EXPECT_EQ(std::count(second.begin(), second.end(), "}SIDE"), 6);
        EXPECT_EQ(TpaBlock(second, 1).size(), 1u);
    }
}

// The expected lines show where each value comes from: S8516=33 and S8525=2 go into #8516 and
// #8525 of the saw lines, TP0=K into #1001 of the drilling.
TEST(AlbatrosDirect, HoleAndSawLinesInTwoDecimalsWithTheBuildValue)
{
    AlbatrosBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 32, 50, 5, 12);
    // Drawn from X 500 to X 100, yet the expected line starts at #8510 = offset + 100 and ends at
    // #8517 = offset + 500, so the ends are put in rising order.
    bench.Saw(*board, 0, 500, 100, 100, 100, 4, 6); // drawn right to left
    bench.Saw(*board, 0, 200, 300, 200, 50, 4, 6); // along Y
    bench.Saw(*board, 0, 10, 10, 300, 200, 4, 6); // slanted: no line
    bench.MillOutline(*board, "");
    const std::string ini = std::string(kNoMirrorIni) + "S8516=33\r\nS8525=2\r\nTP0=K\r\n";
    // Build 0 writes curves alone, 1 drillings and saw cuts alone, 2 both and 3 neither. The flag
    // "holes" stands for the saw cuts too.
    const struct {
        int build;
        bool holes, curves;
    } cases[] = {{0, false, true}, {1, true, false}, {2, true, true}, {3, false, false}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(bench.path() / "out");
        std::filesystem::create_directories(bench.path() / "out");
        const auto files = bench.Write(*board, ini, c.build);
        ASSERT_EQ(files.size(), 1u) << c.build;
        const TpaLines top = TpaBlock(files.begin()->second, 0);
        const float ox = bench.offset.x, oy = bench.offset.y;
        // The order matters, as the lists are compared whole: the drilling, then the cut along X
        // as W#1050 with its end in #8517, then the cut along Y as W#1051 with its end in #8518.
        const TpaLines holeAndSaws{
            "W#81{ ::WTp WS=0  #1=" + Decimals2(ox + 32) + " #2=" + Decimals2(oy + 50) +
                " #3=-12.00 #8015=0 #1002=5 #201=1 #1001=K }W",
            "W#1050{ ::WT2 WS=1 #8098=lame.tmcr #6=1 #8509=0  #8510=" + Decimals2(ox + 100) +
                " #8511=" + Decimals2(oy + 100) + " #8512=-6.00 #8514=1 #8515=1 #8516=33 #8517=" + Decimals2(ox + 500) +
                " #8525=2 #8526=0 #8527=0  #8015=0 }W",
            "W#1051{ ::WT2 WS=1 #8098=lame.tmcr #6=1 #8509=0  #8510=" + Decimals2(ox + 200) +
                " #8511=" + Decimals2(oy + 50) + " #8512=-6.00 #8514=1 #8515=1 #8516=33 #8518=" + Decimals2(oy + 300) +
                " #8525=2 #8526=0 #8527=0  #8015=0 }W"};
        // The emptiness test comes first because build 3 leaves the block without lines, and
        // top[0] would then read past the end.
        const bool hasCurve = !top.empty() && top[0].rfind("W#89{", 0) == 0;
        EXPECT_EQ(hasCurve, c.curves) << c.build;
        // a curve without a tool writes the tool "0"
        if (hasCurve) {
            EXPECT_NE(top[0].find("#205=0 #9521=0"), std::string::npos) << top[0];
        }
        // Skips as many lines from the front as there are curve lines. This gives the rest only if
        // the curves come first; a curve line after a drilling would shift the cut and make the
        // comparison below fail.
        const TpaLines rest(top.begin() + long(std::count_if(top.begin(), top.end(),
                                                             [](const std::string& l) {
                                                                 return l.rfind("W#89", 0) == 0 ||
                                                                        l.rfind("W#2201", 0) == 0;
                                                             })),
                            top.end());
        EXPECT_EQ(rest, c.holes ? holeAndSaws : TpaLines()) << c.build;
    }
}

// A saw cut converted to milling becomes a W#89 curve. It shares tool 7 with the outline, so one
// tool file is checked through two kinds of curve, which differ when the file has no TOOLNAME.
TEST(AlbatrosDirect, MilledSawCutsAndCurvesNameTheirToolFromItsFile)
{
    // Without a tool file the number 7 itself is written. With one, its TOOLNAME counts, and a
    // file lacking that key gives the milled cut an empty name.
    const struct {
        std::string toolFile; // contents of the T7 file, none without
        std::string tool;
    } cases[] = {{"", "7"}, {"DIAM=10\r\nTOOLNAME=FR10\r\n", "FR10"}, {"DIAM=10\r\n", ""}};
    for (const auto& c : cases) {
        AlbatrosBench bench;
        if (!c.toolFile.empty())
            bench.Tool("T7", "t7.txt", c.toolFile);
        auto board = bench.Board(600, 400);
        TgrupaRupa* group = bench.Saw(*board, 0, 100, 100, 500, 100, 4, 6, 2);
        group->Raspored()->fConvertToMiling = 1;
        group->Raspored()->fMilingTool = 7;
        bench.MillOutline(*board, "7");
        const auto files = bench.Write(*board, kNoMirrorIni);
        ASSERT_EQ(files.size(), 1u);
        const TpaLines top = TpaBlock(files.begin()->second, 0);
        // The outline opens with W#89 as well, so the cut is picked out by its depth of 6, written
        // as "#3=-6.00".
        const auto milled = std::find_if(top.begin(), top.end(), [](const std::string& l) {
            return l.find(" #3=-6.00 ") != std::string::npos && l.rfind("W#89{", 0) == 0;
        });
        ASSERT_NE(milled, top.end()) << ::testing::PrintToString(top);
        // #40=2 carries the last argument of the Saw call above.
        EXPECT_NE(milled->find(" #40=2 "), std::string::npos) << *milled;
        EXPECT_NE(milled->find(" #205=" + c.tool + " #9521=0 }W"), std::string::npos) << *milled;
        ASSERT_NE(milled + 1, top.end());
        EXPECT_EQ((milled + 1)->rfind("W#2201{ ::WTl  #1=", 0), 0u);
        // the outline's tool: an empty name becomes "0"
        EXPECT_NE(top[0].find(" #205=" + (c.tool.empty() ? std::string("0") : c.tool) + " #9521=0 }W"),
                  std::string::npos)
            << top[0];
    }
}

TEST(AlbatrosDirect, KeepNameWithAnEmptyProgramNameStillPrefixes)
{
    // With keep set, the program name decides: an empty one still gets the prefix "12", which goes
    // into the file name and onto the board, while "Q7" leaves both as they were.
    const struct {
        std::string program;
        std::vector<std::string> files;
        std::string after;
    } cases[] = {
        {"", {"12P.CNC"}, "12"},
        // a named board keeps the given file and its name
        {"Q7", {"P.CNC"}, "Q7"},
    };
    for (const auto& c : cases) {
        AlbatrosBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 32, 50, 5, 12);
        SetProgram(*board, 0, c.program);
        bench.Write(*board, kNoMirrorIni, 2, true);
        EXPECT_EQ(bench.OutFiles(), c.files) << c.program;
        EXPECT_EQ(BProgram(*board, 0), c.after);
    }
}

// HEADER is copied unchanged into the first line of the program, and without a setup file the
// built-in header takes its place.
TEST(AlbatrosDirect, FelderWritesItsOwnSectionAndExtensionAndAMissingSetupTakesDefaults)
{
    AlbatrosBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 32, 50, 5, 12);
    const auto files = bench.Write<TFelder>(*board, "HEADER=TPA\\X\\02.00:1\r\n", 2, false, "FELDER", "TCN");
    ASSERT_EQ(files.size(), 1u);
    // The first two characters are the side prefix, which is not the point here, so the comparison
    // starts after them.
    EXPECT_EQ(files.begin()->first.substr(2), "P.TCN");
    EXPECT_EQ(files.begin()->second.at(0), "TPA\\X\\02.00:1");
    // the file is valid Windows-1250 text for an outside reader
    EXPECT_EQ(RunForOutput("iconv -f CP1250 -t UTF-8 '" + bench.Out(files.begin()->first) + "' | head -1"),
              "TPA\\X\\02.00:1\r\n");

    // no CncSetup.ini at all: the default header and a program all the same
    std::filesystem::remove(bench.path() / "System" / "CncSetup.ini");
    std::filesystem::remove_all(bench.path() / "out");
    std::filesystem::create_directories(bench.path() / "out");
    // The writer is built by hand because Write would call Ini and put the setup file back.
    TBuselato writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("P.CNC"), false);
    const std::vector<std::string> out = bench.OutFiles();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(ProgramCrLfLines(bench.OutText(out[0])).at(0), "TPA\\ALBATROS\\EDICAD\\01.00:78:r0w0");
}

// Checks that each kind name leads to a writer which reports the same class name and uses the ini
// section of that kind.
TEST(AlbatrosDirect, StartUpGivesTheAlbatrosInfotecAndHopsKindsTheirWriters)
{
    CncFolder folder;
    auto board = DxfWriterBench::Board(600, 400);
    RegisterDirectWriters();
    for (const char* kind : {"TBuselato", "TFelder", "TBuselatoCNC", "TFelderCNC", "TVitapCNC", "TInfotecIso",
                             "TInfotecExporter", "TInfotecISACExporter", "THolzherHOPS"}) {
        const std::unique_ptr<TCcnPredlozak> writer = CncClass(kind).Make(*board, nullptr);
        ASSERT_TRUE(writer) << kind;
        EXPECT_EQ(writer->CncClass().ClassName, kind);
        EXPECT_EQ(writer->IniSection, CncClass(kind).getIniSection());
    }
    // Registration fills process-wide pointers. Clearing them lets later tests in the same program
    // start with no writer registered.
    for (TCnCClass* kind : AllCncClasses())
        kind->Create = nullptr;
    MakeXncProgram = nullptr;
}

} // namespace
} // namespace kastro
