// The IMA WOOP writer: the template with the board's sizes (read back by Python's
// configparser), milling paths with and without their lead-in, pocket passes and
// the overlap limit, and the drilling sections of the edges.

#include "cnc/writers/imawoop.h"
#include "collectorbench.h"

#include <gtest/gtest.h>

#include <regex>

namespace kastro {
namespace {

// Pairs the [IMAWoop] settings with a tools file of the same name. There is one 8 mm drill, of
// pass type 0, enough for the hole that RunOneHole makes.
struct ImaBench : CollectorWriterBench {
    explicit ImaBench(const std::string& keys = {})
    {
        Ini("[IMAWoop]\r\nTOOLFILENAME=ima.tls\r\n" + keys);
        Drills(8, {0});
        SaveTools("ima.tls");
    }
    // The one program of a board with a face-0 hole, as lines.
    std::vector<std::string> RunOneHole()
    {
        auto board = DxfWriterBench::Board(600, 400);
        DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
        TImaWoop writer(*board, nullptr);
        writer.SetFilename(Out("P.FMC"));
        const TTwoFaceResult result = writer.NapraviImaWoop();
        // Any other number of files gives an empty list, which the callers' size and content
        // checks turn into a failure. The member file is then left unset.
        if (result.Files.size() != 1)
            return {};
        // Keeps the path for the tests that go on to read the raw bytes or pass the file to
        // Python.
        file = result.Files[0];
        return CollectorTextLines(Utf8(std::filesystem::path(file).filename().string()));
    }
    std::string file;
};

// A writer of a 600 x 400 x 18 board with the bench's tools; its collector's text.
struct ImaCollectorCase {
    explicit ImaCollectorCase(CollectorWriterBench& bench)
        : board(DxfWriterBench::Board(600, 400)), writer(*board, nullptr)
    {
        writer.NcCollector().SetToolList(&bench.tools);
    }
    // Rebuilds the text from the collected entries alone. Since the template is left out, the
    // first line belongs to the first machining section.
    std::vector<std::string> Text()
    {
        TIMACollector& nc = writer.NcCollector();
        nc.Data().Clear();
        nc.SetFileStarted(true); // the sections without the template
        nc.MakeSinglePartProgram();
        return nc.Data().Lines();
    }
    // The writer is constructed from this board, so the board has to be declared, and thereby
    // initialised, first.
    std::unique_ptr<Tdaska> board;
    TImaWoop writer;
};

// The values of the key in the sections of that name, in order.
std::vector<std::string> ImaValues(const std::vector<std::string>& lines, const std::string& section,
                                   const std::string& key)
{
    std::vector<std::string> values;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.starts_with("["))
            inside = line == section;
        else if (inside && line.starts_with(key + "="))
            values.push_back(line.substr(key.size() + 1));
    }
    return values;
}

TEST(ImaWoop, TheTemplateGetsTheBoardSizesInPlaceOrAppended)
{
    // In the first row the comment and the key before any section are dropped, and the blanks
    // around names and values go. FTL is replaced where it stands, while the sizes not found
    // follow at the end after an empty line. With no template that empty line is missing too.
    const struct {
        const char* tmpl;
        std::vector<std::string> lines;
    } cases[] = {
        {"; made by hand\r\nIGNORED=1\r\n[KOPF]\r\nFTL = 1\r\n  NAME = x y \r\n\r\n[WERK]\r\nA=1\r\n",
         {"[KOPF]", "FTL=600", "NAME=x y", "", "[WERK]", "A=1", "", "FTB=400", "FTD=18"}},
        {"[KOPF]\r\nNAME=x\r\n", {"[KOPF]", "NAME=x", "", "FTB=400", "FTD=18", "FTL=600"}},
        // No template: the three sizes alone.
        {nullptr, {"FTB=400", "FTD=18", "FTL=600"}},
    };
    for (const auto& c : cases) {
        ImaBench bench("IMAINI=System/ima.ini\r\n");
        // Without a template the file is not created, although the settings still name it.
        if (c.tmpl)
            bench.Write("System/ima.ini", c.tmpl);
        const std::vector<std::string> lines = bench.RunOneHole();
        ASSERT_GE(lines.size(), c.lines.size());
        // Compares the beginning alone, as the drilling sections follow. The size check above
        // keeps the end iterator inside the list.
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(c.lines.size())), c.lines);
        // Not turned and standing: the second side, mirrored along X (TR_MIRRORY).
        EXPECT_EQ(ImaValues(lines, "[VBDMES70]", "X"), std::vector<std::string>{"500"});
        EXPECT_EQ(ImaValues(lines, "[VBDMES70]", "Y"), std::vector<std::string>{"50"});
        EXPECT_EQ(ImaValues(lines, "[VBDMES70]", "DM"), std::vector<std::string>{"D8"});
        EXPECT_TRUE(AllLinesEndInCrLf(bench.OutText(std::filesystem::path(bench.file).filename().string())));
    }
}

TEST(ImaWoop, AMissingToolListLeavesTheSizesAndLogsTheDrilling)
{
    ImaBench bench("IMAINI=System/none.ini\r\n");
    std::filesystem::remove(bench.path() / "Tool" / "ima.tls");
    // With neither template nor tools the three sizes are the entire program: the hole leaves no
    // section behind, just its log line.
    EXPECT_EQ(bench.RunOneHole(), (std::vector<std::string>{"FTB=400", "FTD=18", "FTL=600"}));
    const std::vector<std::string> log = bench.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "D Z- DIA  8.00, Tip 0"), log.end()) << ::testing::PrintToString(log);
}

TEST(ImaWoop, PythonsConfigparserReadsTheSizesBack)
{
    // A trial run shows whether Python starts at all. If it doesn't, the test counts as skipped
    // and not as failed.
    if (RunForOutput("python3 -c 'import configparser; print(1)'") != "1\n")
        GTEST_SKIP() << "python3 not installed (scripts/setup-deps.sh)";
    ImaBench bench("IMAINI=System/ima.ini\r\n");
    // The doubled [G1] is deliberate, since programs repeat section names. It is why the script
    // passes strict=False: configparser rejects duplicate sections by default.
    bench.Write("System/ima.ini", "[KOPF]\r\nFTL=1\r\n[G1]\r\nX=1\r\n[G1]\r\nX=2\r\n");
    ASSERT_FALSE(bench.RunOneHole().empty());
    // The keys are asked for in lower case because configparser converts them. All sections are
    // searched, since FTL is replaced in [KOPF] while the appended sizes fall into whichever
    // section comes last.
    const std::string script = "import configparser, sys\n"
                               "c = configparser.ConfigParser(strict=False, interpolation=None)\n"
                               "c.read(sys.argv[1], encoding='cp1250')\n"
                               "v = {k: s[k] for s in c.values() for k in ('ftb', 'ftd', 'ftl') if k in s}\n"
                               "print(v['ftb'], v['ftd'], v['ftl'], c['VBDMES70']['ti'])\n";
    bench.Write("read.py", script);
    // Error output is joined to the normal output, so a Python exception appears in the failed
    // comparison. The final 10 is the depth of the hole.
    EXPECT_EQ(RunForOutput("python3 '" + (bench.path() / "read.py").string() + "' '" + bench.file + "' 2>&1"),
              "400 18 600 10\n");
}

TEST(ImaWoopCollector, MillingPathsAndTheirLeadIn)
{
    CollectorWriterBench bench;
    TAbstractCncTool& mill = bench.Mill(7, "M7", 10);
    mill.SetDesSpeed(3000);
    const TAffineVectorList threePoints{{10, 20, 6}, {300, 20, 6}, {300, 200, 6}};
    // A path at depth 6 starts at Z 18 - 6 = 12, and n points give n - 1 lines. With the lead-in
    // it starts at 18 + 5 = 23 instead. One point, an angle of 0, or the snake-only setting on a
    // plain path each leave the lead-in out.
    const struct {
        TAffineVectorList path;
        bool snakeOnly;
        float angle;
        std::string startZ;
        std::size_t lines; // [G1] sections
        bool rampFeed;
    } cases[] = {
        {{{10, 20, 6}}, false, 45, "12", 0, false},
        {threePoints, true, 45, "12", 2, false}, // not a snake: no lead-in
        {threePoints, false, 0, "12", 2, false},
        {threePoints, false, 45, "23", 2, true}, // from 5 above the board down the ramp
    };
    for (const auto& c : cases) {
        ImaCollectorCase w(bench);
        w.writer.fLeadInSnakeOnly = c.snakeOnly;
        w.writer.fLeadInAngle = c.angle;
        w.writer.NcCollector().AddMill(c.path, &mill, 0, liNone, nullptr);
        const std::vector<std::string> lines = w.Text();
        EXPECT_EQ(ImaValues(lines, "[KAFRAE70]", "X"), std::vector<std::string>{"10"});
        EXPECT_EQ(ImaValues(lines, "[KAFRAE70]", "Z"), std::vector<std::string>{c.startZ});
        EXPECT_EQ(ImaValues(lines, "[KAFRAE70]", "WKZID"), std::vector<std::string>{"M7"});
        const std::vector<std::string> feeds = ImaValues(lines, "[G1]", "F");
        if (c.rampFeed) {
            // The ramp adds [G1] sections before the two of the path itself. They use the tool's
            // own speed, 3000, and the path goes on with V.
            ASSERT_GT(feeds.size(), c.lines);
            EXPECT_EQ(feeds.front(), "3000");
            EXPECT_EQ(feeds.back(), "V");
        } else {
            EXPECT_EQ(feeds, std::vector<std::string>(c.lines, "V"));
        }
        // Every path ends with one retract, even the single point that has no lines at all.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[KOABFA70]"), 1);
        EXPECT_EQ(lines.back(), "BEZB=Retract from contour");
    }
}

TEST(ImaWoopCollector, PocketPassesAndTheOverlapLimit)
{
    CollectorWriterBench bench;
    bench.Mill(7, "M7", 10);
    const auto pocketText = [&bench](int passes, double overlap) {
        ImaCollectorCase w(bench);
        // Without a lead-in each start is at the real depth of its pass. With one, the starts
        // would lie above the board.
        w.writer.fLeadInAngle = 0;
        const TAffineVectorList square{{80, 80, 0}, {120, 80, 0}, {120, 120, 0}, {80, 120, 0}};
        w.writer.NcCollector().AddShapePocket(square, 12, 0, overlap, passes, 7, false);
        return w.Text();
    };
    // Three passes split the depth of 12 into steps of 4, so Z goes 14, 10, 6. Zero passes still
    // mills, in one go at the full depth.
    const struct {
        int passes;
        std::vector<std::string> depths;
    } cases[] = {{3, {"14", "10", "6"}}, {0, {"6"}}};
    for (const auto& c : cases) {
        std::vector<std::string> starts = ImaValues(pocketText(c.passes, 50), "[KAFRAE70]", "Z");
        // One pass may start several paths at the same depth. unique merges neighbours alone, so a
        // return to an earlier depth would still show as an extra entry.
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        EXPECT_EQ(starts, c.depths);
    }
    // An overlap of 150 gives the same text as 100, so the value is capped there. The next check
    // makes sure that overlap matters at all: 40 must give a different text.
    EXPECT_EQ(pocketText(1, 150), pocketText(1, 100));
    EXPECT_NE(pocketText(1, 40), pocketText(1, 100));
}

TEST(ImaWoopCollector, DrillingSectionsOfTheEdgesAndGrooves)
{
    CollectorWriterBench bench;
    bench.Drills(8, {0});
    TCncToolSaw& saw = bench.Saw(9, "S9", 0, 4);
    ImaCollectorCase w(bench);
    TIMACollector& nc = w.writer.NcCollector();
    // Face 4 lies at x = 0, face 5 at x = 600 and face 2 at y = 400. The far edges are written as
    // the letters L and B instead of 600 and 400. The fourth value, 9 or 9.25, is the height Z.
    nc.AddDrill(0, 100, 12, 9, 8, 0, 4);
    nc.AddDrill(600, 150, 12, 9.25, 8, 0, 5);
    nc.AddDrill(300, 400, 12, 9, 8, 0, 2);
    nc.AddPila({0, 50, 0}, {300, 50, 0}, 8, &saw, 0, 0);
    const std::vector<std::string> lines = w.Text();
    EXPECT_EQ(ImaValues(lines, "[HBXPLU70]", "X1"), std::vector<std::string>{"0"});
    EXPECT_EQ(ImaValues(lines, "[HBXPLU70]", "X2"), std::vector<std::string>{"-1"});
    EXPECT_EQ(ImaValues(lines, "[HBXPLU70]", "Y1"), std::vector<std::string>{"100"});
    EXPECT_EQ(ImaValues(lines, "[HBXMIN70]", "X1"), std::vector<std::string>{"L"});
    EXPECT_EQ(ImaValues(lines, "[HBXMIN70]", "Z"), std::vector<std::string>{"9.25"});
    EXPECT_EQ(ImaValues(lines, "[HBYMIN70]", "Y1"), std::vector<std::string>{"B"});
    EXPECT_EQ(ImaValues(lines, "[HBYMIN70]", "X1"), std::vector<std::string>{"300"});
    // The groove takes its width from the saw, 4, and its depth from the cut, 8, both with two
    // decimals, while the end point is written as a plain 300.
    EXPECT_EQ(ImaValues(lines, "[ZYSNUT70]", "NB"), std::vector<std::string>{"4.00"});
    EXPECT_EQ(ImaValues(lines, "[ZYSNUT70]", "TI"), std::vector<std::string>{"8.00"});
    EXPECT_EQ(ImaValues(lines, "[ZYSNUT70]", "EPX"), std::vector<std::string>{"300"});
    // Drillings come before grooves, each section after an empty line.
    EXPECT_EQ(lines.front(), "");
    // If the drilling section were missing, its search would return the end of the list and this
    // check would fail as well.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "[HBYMIN70]"), std::find(lines.begin(), lines.end(), "[ZYSNUT70]"));
}

} // namespace
} // namespace kastro
