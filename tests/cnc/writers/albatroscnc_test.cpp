// The Busellato, Felder and Vitap collector writers: the TPA version of the header,
// saw lines by the blade's axis, the laser mark, drillings in one decimal, the
// barcode suffix, boards with nothing to machine and the number forms.

#include "benchtools.h"
#include "cnc/cncalatlist.h"
#include "cnc/cnctools.h"
#include "cnc/gcodereader.h"
#include "cnc/nclog.h"
#include "cnc/writers/albatroscnc.h"
#include "cnc/writers/albatroslines.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kastro {
namespace {

// Keeps the order of the file, so holes[0] and starts[0] are the first ones written. Without a
// match the result is empty.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    return out;
}

// Each bench has its own log session and tool file. The tools are saved to disk because the writer
// loads them by name through TOOLFILENAME.
struct AlbatrosCncBench : DxfWriterBench {
    AlbatrosCncBench()
    {
        CreateNcLogSession();
        // saws for both table axes and a drill
        TCncAlatList tools;
        // The first number goes to the blade along X and the next to the one along Y, so cuts
        // along X are expected with #8516=20 and cuts along Y with #8516=21.
        AddAxisSaws(tools, 20, 200);
        AddNamedMill(tools, 7, "MILL7", 10);
        tools.SaveToFile((path() / "Tool" / "tpa.tls").string());
    }
    // Closes the session opened in the constructor, so the log of one bench does not reach the
    // next.
    ~AlbatrosCncBench() { FreeNcLogSession(); }

    // Writes "P.CNC"; the lines of every file by name.
    template <class W = TBuselatoCNC>
    std::map<std::string, std::vector<std::string>> Write(Tdaska& board, const std::string& ini,
                                                          const char* section = "TBUSELATO", bool keep = false)
    {
        // The fixed keys come before the test's own ones, all in the same section, so the ini
        // argument holds plain key lines without a section name.
        Ini(std::string("[") + section + "]\r\nTOOLFILENAME=tpa.tls\r\nTR_MIRRORY=0\r\n" + ini);
        W writer(board, nullptr);
        writer.ClassNapravifile(board, nullptr, Out("P.CNC"), keep);
        offset = writer.Offset;
        std::map<std::string, std::vector<std::string>> files;
        for (const std::string& name : OutFiles())
            files[name] = ProgramCrLfLines(OutText(name));
        return files;
    }
    Vec3f offset{};
};

// Expected numbers go through the style the collector writers use, so they round alike;
// NumberFormsRoundHalvesAwayFromZero checks that style against fixed texts.
std::string OneDecimal(double v)
{
    return TpaCollectorStyle().Number(v);
}

// First the parser alone, then its effect: the version decides under which keys a saw line writes
// its start and depth.
TEST(AlbatrosCollector, HeaderVersionsAndTheirSawKeys)
{
    const struct {
        std::string header;
        TversionRec version;
    } versions[] = {
        {"TPA\\ALBATROS\\EDICAD\\01.00:78:r0w0", {1, 0, 78}},
        {"TPA\\ALBATROS\\EDICAD\\02.05:12:r0w0", {2, 5, 12}},
        {"02.10", {2, 0, 0}}, // no ":" after the minor part: parsing stops
        {"X\\3.7:9", {3, 7, 0}}, // no second ":": no build
        {"X\\a.b:c:", {0, 0, 0}}, // parts that are not numbers
    };
    for (const auto& c : versions) {
        const TversionRec v = TheaderParser::getAlbatrosVersion(c.header);
        EXPECT_EQ((std::array{v.major, v.minor, v.build}),
                  (std::array{c.version.major, c.version.minor, c.version.build}))
            << c.header;
    }
    // The minor part counts in hundredths here: 2 and 5 make 2.05, not 2.5.
    EXPECT_DOUBLE_EQ(TheaderParser::getAlbatrosVersion("T\\02.05:1:").AsDecimal(), 2.05);

    // TPAFILEVERSION wins over the header: a 02.00 header alone gives the #8020 keys, but with
    // TPAFILEVERSION=1 it goes back to #8510. With neither key the version 1 form is used.
    const struct {
        std::string ini;
        std::string keys; // the keys of start and depth in the saw line
    } cases[] = {
        {"", "#8510="},
        {"HEADER=TPA\\ALBATROS\\EDICAD\\02.00:78:r0w0\r\n", "#8020="},
        {"HEADER=TPA\\ALBATROS\\EDICAD\\02.00:78:r0w0\r\nTPAFILEVERSION=1\r\n", "#8510="},
        {"TPAFILEVERSION=2\r\n", "#8020="},
        {"HEADER=TPA\\5.00:1:\r\n", ""}, // an unknown version writes an empty line
    };
    for (const auto& c : cases) {
        AlbatrosCncBench bench;
        auto board = bench.Board(600, 400);
        bench.Saw(*board, 0, 100, 100, 500, 100, 4, 6);
        const auto files = bench.Write(*board, c.ini);
        ASSERT_EQ(files.size(), 1u) << c.ini;
        const auto& lines = files.begin()->second;
        const float ox = bench.offset.x, oy = bench.offset.y;
        // The three keys change together, so the second and third follow from the first: #8020,
        // #8021, #8022 or #8510, #8511, #8512.
        const std::string second = c.keys == "#8020=" ? "#8021=" : "#8511=";
        const std::string third = c.keys == "#8020=" ? "#8022=" : "#8512=";
        const std::string expected = c.keys.empty()
                                         ? ""
                                         : "W#1050{ ::WT2 WS=1 #8098=lame.tmcr #6=1 #8509=0 " + c.keys +
                                               OneDecimal(ox + 100) + " " + second + OneDecimal(oy + 100) + " " +
                                               third + "-6.0 #8514=1 #8515=1 #8516=20 #8517=" + OneDecimal(ox + 500) +
                                               " #8525=1 #8526=0 #8527=0  #8015=0 }W";
        // The cut is the board's one machining, so its line must stand directly below the marker.
        // Looking at that place also proves that an unknown version leaves an empty line there.
        const auto top = std::find(lines.begin(), lines.end(), "$=TOP");
        ASSERT_NE(top, lines.end());
        EXPECT_EQ(*(top + 1), expected) << c.ini;
    }
}

// The cut runs along Y from 50 to 300 and must take blade 21, with #8509=1 where a cut along X has
// 0.
TEST(AlbatrosCollector, VerticalSawTakesTheAxisOneBlade)
{
    AlbatrosCncBench bench;
    auto board = bench.Board(600, 400);
    bench.Saw(*board, 0, 200, 50, 200, 300, 4, 6, 2);
    // With this key at 0 the depth is written as #8512=6.0; the cuts in the header test, which
    // leave it out, have -6.0.
    const auto files = bench.Write(*board, "SawBladeDepthNEGATIVE=0\r\n");
    ASSERT_EQ(files.size(), 1u);
    const auto saws = LinesStartingWith(files.begin()->second, "W#105");
    const float ox = bench.offset.x, oy = bench.offset.y;
    EXPECT_EQ(saws,
              std::vector<std::string>{"W#1051{ ::WT2 WS=1 #8098=lame.tmcr #6=1 #8509=1 #8510=" + OneDecimal(ox + 200) +
                                       " #8511=" + OneDecimal(oy + 50) + " #8512=6.0 #8514=1 #8515=1 #8516=21 #8518=" +
                                       OneDecimal(oy + 300) + " #8525=2 #8526=0 #8527=0  #8015=0 }W"});
}

// The mark WO1 depends on the distance to the far end in X. With LASERD=50 on a 600 board the hole
// at 580 is 20 away and gets it, while the hole at 32, near the other end, does not.
TEST(AlbatrosCollector, DrillingsWithTheLaserMarkNearTheFarEdgeAndTheHeaderSizes)
{
    AlbatrosCncBench bench;
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 32, 50, 5, 12.25f);
    bench.Hole(*board, 0, 580, 50, 8, 10);
    // On edge face 3 the second number, 9, is written as #2 without the Y offset, unlike on face
    // 0. The type 12 is set on the group after the call, before the writer reads it.
    bench.Hole(*board, 3, 100, 9, 8, 22)->Raspored()->TipProlaza = 12; // beyond 9: "0"
    const auto files = bench.Write<TVitapCNC>(*board, "LASERON=1\r\nLASERD=50\r\nTP0=K\r\n", "TVITAP");
    ASSERT_EQ(files.size(), 1u);
    const auto& lines = files.begin()->second;
    ASSERT_GE(lines.size(), 3u);
    // Sizes have two decimals even in this writer, although coordinates, depths and diameters have
    // one.
    EXPECT_EQ(lines[2], "::UNm  DL=600.00 DH=400.00 DS=18.00");
    const float ox = bench.offset.x, oy = bench.offset.y;
    const auto holes = LinesStartingWith(lines, "W#81");
    ASSERT_EQ(holes.size(), 3u);
    // The depth 12.25 is an exact half in binary and is expected as -12.3, rounded away from zero.
    // The blanks differ between the forms of the line, so they are part of the check.
    EXPECT_EQ(holes[0], "W#81{ ::WTp  WS=0 #1=" + OneDecimal(ox + 32) + " #2=" + OneDecimal(oy + 50) +
                            " #3=-12.3 #8015=0 #1002=5.0 #201=1 #1001=K  }W");
    EXPECT_EQ(holes[1].rfind("W#81{ ::WTp WO1 WS=0 #1=", 0), 0u) << holes[1];
    EXPECT_EQ(holes[2], "W#81{ ::WTp WS=0 #1=" + OneDecimal(ox + 100) +
                            " #2=9.0 #3=-22.0 #8015=0 #1002=8.0 #201=1 "
                            "#1001=0  }W");
}

TEST(AlbatrosCollector, BarcodeSuffixAppearsOnceAndEmptyBoardsWriteNothing)
{
    {
        AlbatrosCncBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 32, 50, 5, 12);
        SetProgram(*board, 0, "ABC_S");
        const auto files = bench.Write<TFelderCNC>(*board, "BARCODESUFFIX=_S\r\n", "TFELDER");
        ASSERT_EQ(files.size(), 1u);
        const std::string prefix = files.begin()->first.substr(0, 2);
        // The name already ends in the suffix, so "_S" must not be added again: the prefix 12, for
        // example, gives "12ABC_S" and not "12ABC_S_S".
        EXPECT_EQ(BProgram(*board, 0), prefix + "ABC_S");
    }
    {
        AlbatrosCncBench bench;
        auto board = bench.Board(600, 400);
        EXPECT_TRUE(bench.Write(*board, "").empty());
    }
    {
        // only an edge machined: one program as for face 0
        AlbatrosCncBench bench;
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 4, 9, 120, 8, 22);
        const auto files = bench.Write(*board, "");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files.begin()->second.at(1), "::SIDE=1;5;3;6;4;");
    }
}

// Drives the collector directly, as the tool list of the bench has no blade with an axis other
// than 0 or 1.
TEST(AlbatrosCollector, ASawOffTheTableAxesWritesAnEmptyLineAndNamesTheCut)
{
    AlbatrosCncBench bench;
    auto board = bench.Board(600, 400);
    bench.Ini("[TBUSELATO]\r\n");
    TBuselatoCNC writer(*board, nullptr);
    writer.LoadIni();
    TBuselatoCollector& nc = writer.NcCollector();
    TCncAlatList tools;
    auto* saw = new TCncToolSaw(&tools);
    saw->SetToolNumber(30);
    saw->SetAxis(2);
    tools.Add(saw);
    nc.SetToolList(&tools);
    // The cut itself runs along X, from 10 to 110 at Y 20. It is refused because of the blade's
    // axis 2, not because of its direction.
    nc.AddPila({10, 20, 0}, {110, 20, 0}, 5, saw, 0, 0);
    nc.MakeProgram();
    const std::vector<std::string> lines = nc.Data().Lines();
    const auto top = std::find(lines.begin(), lines.end(), "$=TOP");
    ASSERT_NE(top, lines.end());
    EXPECT_EQ(*(top + 1), "");
    EXPECT_EQ(*(top + 2), "}SIDE");
    const std::vector<std::string> errors = nc.ErrorList().Lines();
    // The message names tool, axis and both ends of the cut, so the operator can find it although
    // its line in the program is empty.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "SAW T30 AXIS 2 X10.0 Y20.0 X110.0 Y20.0"), errors.end())
        << ::testing::PrintToString(errors);
    // The list was declared after the writer and is destroyed before it, so the collector must let
    // go of its pointer while the list still exists.
    nc.SetToolList(nullptr);
}

// A depth of 8 with a step value of 2 is expected as two passes, at 4 and at 8, each with its own
// start line at the pocket's centre.
TEST(AlbatrosCollector, ACutThroughPocketEntersAndLeavesAtItsCentrePassByPass)
{
    AlbatrosCncBench bench;
    auto board = bench.Board(600, 400);
    TgrupaRupa* group = bench.Pocket(*board, 0, 300, 200, 8);
    auto* pocket = static_cast<TrasporedPocket*>(group->Raspored());
    pocket->SetFormula(TrasporedPocket::fLength, "100");
    pocket->SetFormula(TrasporedPocket::fWidth, "60");
    pocket->SetFormula(TrasporedPocket::fStepDepth, "2");
    pocket->SetFormula(TrasporedPocket::fXyOverlap, "50");
    pocket->fMilingTool = 7;
    pocket->fCutThrough = true;
    group->Update();
    const auto files = bench.Write(*board, "");
    ASSERT_EQ(files.size(), 1u);
    const auto& lines = files.begin()->second;
    const auto starts = LinesStartingWith(lines, "W#89{");
    ASSERT_EQ(starts.size(), 2u) << ::testing::PrintToString(lines);
    const std::string cx = OneDecimal(bench.offset.x + 300), cy = OneDecimal(bench.offset.y + 200);
    for (int pass = 0; pass < 2; ++pass) {
        const std::string depth = pass == 0 ? "-4.0" : "-8.0";
        // The tool is given by its number 7, although the tool list calls it "MILL7".
        EXPECT_EQ(starts[std::size_t(pass)], "W#89{ ::WTs  #1=" + cx + " #2=" + cy + " #3=" + depth +
                                                 " #8015=0 #8101=0 #8096=0 #40=0 #8135=0 #8136=0 #201=1 #205=7 "
                                                 "#9521=0 }W");
        // the path ends back at the centre before the next pass starts
        const auto start = std::find(lines.begin(), lines.end(), starts[std::size_t(pass)]);
        // Walks over the unbroken run of W#2201 moves, so end stands one past the last of them.
        // The two start lines differ in depth, so each search finds its own pass.
        auto end = start + 1;
        while (end != lines.end() && end->rfind("W#2201{", 0) == 0)
            ++end;
        EXPECT_EQ(*(end - 1), "W#2201{ ::WTl #1=" + cx + " #2=" + cy + " #3=" + depth + " #8015=0 }W");
        // The distance includes the start line, so more than 5 means at least five moves: a real
        // path, not a plunge and a return.
        EXPECT_GT(end - start, 5);
    }
}

// 0.25 and 0.125 are exact in binary, so they are true halves; rounding halves to even would give
// "0.2" and "0.12" instead.
TEST(AlbatrosCollector, NumberFormsRoundHalvesAwayFromZero)
{
    const TTpaStyle& style = TpaCollectorStyle();
    EXPECT_EQ(style.Number(0.25), "0.3");
    EXPECT_EQ(style.Number(-0.25), "-0.3");
    EXPECT_EQ(style.Number(1234.56), "1234.6");
    // The collector's sizes end in a blank and keep two decimals, while the direct style drops the
    // trailing zero and the blank.
    EXPECT_EQ(style.Size(9), "9.00 ");
    EXPECT_EQ(style.Size(0.125), "0.13 ");
    EXPECT_EQ(TpaDirectStyle().Number(0.125), "0.13");
    EXPECT_EQ(TpaDirectStyle().Size(600.5), "600.5");
}

} // namespace
} // namespace kastro
