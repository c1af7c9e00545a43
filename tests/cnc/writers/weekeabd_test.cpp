// The Weeke ABD edge-drilling writer and its surface limit boxes: which drillings
// are kept and labelled by their edge strip, which working zone's program they go
// into, the dowel block, the program names, and the tool check's answer.

#include "cnc/writers/surfacebox.h"
#include "cnc/writers/weekeabd.h"
#include "collectorbench.h"
#include "model/boardprogram.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(SurfaceLimitBoxes, BoundariesOrderAndFaces)
{
    TsurfaceLimitItems items;
    EXPECT_EQ(items.FindItem({1, 1, 0}, 0), nullptr); // empty
    const TSideSet mainFaces = TSideSet().set(0).set(1);
    // A covers x 0 to 50 and B, given by two corners, x 40 to 200. They overlap from 40 to 50 on
    // the same faces, which lets the order of adding decide there.
    items.MakeSurface("A", 0, 50, 0, 100, mainFaces);
    items.MakeSurface("B", Vec3f{40, 0, 0}, Vec3f{200, 100, 0}, mainFaces);
    // C covers the area of both but counts for face 4 alone, so a hit or a miss on it depends on
    // the face only.
    items.MakeSurface("C", 0, 200, 0, 100, TSideSet().set(4));
    const struct {
        Vec3f v;
        int face;
        const char* marker; // none: not found
    } cases[] = {
        {{50, 100, 7}, 0, "A"},                             // on the boundary, Z ignored
        {{45, 10, 0}, 1, "A"},                              // both hold it: the first added
        {{120, 10, 0}, 0, "B"},     {{120, 10, 0}, 4, "C"}, // only the box valid for face 4
        {{120, 10, 0}, 2, nullptr}, {{200.01f, 10, 0}, 0, nullptr},
    };
    for (const auto& c : cases) {
        const TsurfaceLimitItem* item = items.FindItem(c.v, c.face);
        if (!c.marker) {
            EXPECT_EQ(item, nullptr);
        } else {
            // The pointer is tested first, so a box that was not found fails the check instead of
            // crashing the test.
            EXPECT_TRUE(item && item->Marker == c.marker) << c.marker;
        }
    }
    EXPECT_TRUE((TsurfaceBox{0, 1, 0, 1}.isValid()));
    EXPECT_FALSE((TsurfaceBox{2, 1, 0, 1}.isValid()));
    // The x limits are reversed, and 1.5 lies between them. An invalid box must still hold no
    // point, because 1.5 is below its lower limit of 2.
    EXPECT_FALSE((TsurfaceBox{2, 1, 0, 1}.isInBox(1.5, 0.5)));
    // Inserting at 0 puts an unnamed item in front and moves the others up: three items become
    // four, and A goes from index 0 to 1.
    EXPECT_EQ(items.Insert(0).Marker, "");
    EXPECT_EQ(items.Count(), 4);
    EXPECT_EQ(items.Items(1).Marker, "A");
}

// Every bench starts with a zone limit of 250 and a saved tool file, so a test only adds the keys
// it is about.
struct AbdBench : CollectorWriterBench {
    explicit AbdBench(const std::string& keys = {})
    {
        // The extra keys are appended to the end of the section, so callers pass plain key lines,
        // each closed with CR LF and without a section heading.
        Ini("[WekeABD]\r\nTOOLFILENAME=abd.tls\r\nMACHINEXLIMIT=250\r\nTR_MIRRORY=0\r\n" + keys);
        // The drills must be added before SaveTools, which writes the list to the file named in
        // TOOLFILENAME.
        Drills(8, {0, 2});
        SaveTools("abd.tls");
    }
    std::vector<std::string> Run(Tdaska& board)
    {
        TWWABD264 writer(board, nullptr);
        // This name is only the base: the zone's number goes before the extension, so P.mpr
        // becomes P_0.mpr and P_1.mpr.
        writer.SetFilename(Out("P.mpr"));
        return writer.NapraviABD();
    }
};

// The block of the drilling at (x, y) in the text, from its opening line to its KO line.
std::string AbdBlockAt(const std::string& text, const std::string& x, const std::string& y)
{
    // Both coordinates must stand on neighbouring lines, in exactly the form the writer gives
    // them, such as "20.00". An empty result means that no such drilling was written, and tests
    // compare against that.
    const std::size_t at = text.find("XA=\"" + x + "\"\r\nYA=\"" + y + "\"");
    if (at == std::string::npos)
        return {};
    // The block is found from its middle: back to the nearest "<" and on to the next KO line. This
    // relies on KO being the last line wanted from the block.
    const std::size_t open = text.rfind("<", at), close = text.find("KO=", at);
    return text.substr(open, text.find("\r\n", close) - open);
}

TEST(WeekeAbd, StripsLabelsAndZones)
{
    AbdBench bench;
    auto board = DxfWriterBench::Board(600, 400);
    board->Primjedba = "Bok";
    // With a limit of 250 the zones end at 250 and 500. The holes are the middle, the lower left
    // corner, the right edge, the bottom edge exactly on the limit, the bottom edge in the second
    // zone, and the top edge beyond both zones.
    const struct {
        float x, y;
    } holes[] = {{300, 200}, {20, 20}, {580, 200}, {250, 20}, {400, 20}, {550, 380}};
    for (const auto& h : holes)
        DxfWriterBench::Hole(*board, 0, h.x, h.y, 8, 12);
    EXPECT_EQ(bench.Run(*board), (std::vector<std::string>{bench.Out("P_0.mpr"), bench.Out("P_1.mpr")}));
    // The board stores the program names without folder or extension, one for each zone.
    EXPECT_EQ(BProgram(*board, 0), "P_0");
    EXPECT_EQ(BProgram(*board, 1), "P_1");

    const std::string first = bench.Utf8("P_0.mpr"), second = bench.Utf8("P_1.mpr");
    EXPECT_TRUE(AllLinesEndInCrLf(bench.OutText("P_0.mpr")));
    EXPECT_TRUE(HasCollectorLines(first, "l=\"600.00\"\r\nKM=\"Širina\"\r\nb=\"400.00\""));
    EXPECT_TRUE(HasCollectorLines(first, "<101 \\Kommentar\\\r\nKM=\"File created by KASTRO\"\r\nKM=\"Bok\""));
    // The middle of the board is not an edge strip.
    EXPECT_EQ(first.find("\"300.00\""), std::string::npos);
    EXPECT_EQ(second.find("\"300.00\""), std::string::npos);
    // A corner in the left and the bottom strip belongs to the left one.
    EXPECT_EQ(
        AbdBlockAt(first, "20.00", "20.00"),
        "<102 \\Veritkalno\\\r\nXA=\"20.00\"\r\nYA=\"20.00\"\r\n?\?=\"_C2\"\r\nTI=\"12\"\r\nDU=\"8\"\r\nAN=\"1\"\r\n"
        "MI=\"0\"\r\nAB=\"32\"\r\nWI=\"0\"\r\nBM=\"LS\"\r\nHP=\"0\"\r\nSP=\"0\"\r\nMX=\"0\"\r\nMY=\"0\"\r\nMZ=\"0\"\r\n"
        "KO=\"00\"");
    // The right strip does not follow the zones; the bottom strip does, closed on both sides.
    EXPECT_NE(AbdBlockAt(first, "580.00", "200.00").find("?\?=\"_C4\""), std::string::npos);
    // x = 250 is equal to the limit and still belongs to the first zone.
    EXPECT_NE(AbdBlockAt(first, "250.00", "20.00").find("?\?=\"_C1\""), std::string::npos);
    EXPECT_EQ(AbdBlockAt(first, "400.00", "20.00"), "");
    // The position stays 400.00, counted from the board's own zero and not from the start of the
    // zone. What differs in the second program is KO, 02 instead of 00.
    EXPECT_NE(AbdBlockAt(second, "400.00", "20.00").find("KO=\"02\""), std::string::npos) << second;
    // Beyond the second zone: never written.
    EXPECT_EQ(first.find("550.00"), std::string::npos);
    EXPECT_EQ(second.find("550.00"), std::string::npos);
    EXPECT_EQ(std::count(second.begin(), second.end(), '<'), 3); // header, comment, one drilling
}

TEST(WeekeAbd, TheConfiguredDowelWritesOnlyItsBlock)
{
    // The two keys together pick the dowel holes: diameter 8 and pass type 2.
    AbdBench bench("DOWEL=8\r\nDOWELTP=2\r\n");
    auto board = DxfWriterBench::Board(600, 400);
    // Both holes have the same diameter, depth and edge, so the pass type alone decides which
    // becomes a dowel block.
    CollectorWriterBench::PassType(*DxfWriterBench::Hole(*board, 3, 100, 9, 8, 30), 2);
    CollectorWriterBench::PassType(*DxfWriterBench::Hole(*board, 3, 200, 9, 8, 30), 0);
    ASSERT_EQ(bench.Run(*board), std::vector<std::string>{bench.Out("P_0.mpr")});
    const std::string text = bench.Utf8("P_0.mpr");
    // The hole appears here only through "Pos 100.00" and "ZPos  9.00". Numbers below ten are
    // padded with a blank, which explains the double space.
    EXPECT_NE(
        text.find("\r\n\r\n<139 \\Komponente\\\r\nIN=\"ABD_ENU.MPR\"\r\nXA=\"0.0\"\r\nYA=\"0.0\"\r\nZA=\"0.0\"\r\n"
                  "EM=\"0\"\r\nKAT=\"Komponentenmakro\"\r\nMNM=\"ABD_ENU\"\r\nORI=\"\"\r\nKO=\"00\"\r\n"
                  "VA=\"Diameter 8\"\r\nVA=\"depth 30.00\"\r\nVA=\"dowel 1\"\r\nVA=\"glue 1\"\r\nVA=\"number 1\"\r\n"
                  "VA=\"grid 32\"\r\nVA=\"center 1\"\r\nVA=\"inch 0\"\r\nVA=\"Edge 1\"\r\nVA=\"Pos 100.00\"\r\n"
                  "VA=\"ZPos  9.00\"\r\nKO=\"00\"\r\n"),
        std::string::npos)
        << text;
    // The other drilling of the edge is an ordinary horizontal block.
    EXPECT_EQ(std::count(text.begin(), text.end(), '<'), 4) << text;
    // The edge drilling lies at Y 0 and 9 in height, and YP drills from there into the board.
    EXPECT_NE(text.find("<103 \\Horizontalno\\\r\nXA=\"200.00\"\r\nYA=\" 0.00\"\r\nZA=\" 9.00\""), std::string::npos);
    EXPECT_NE(text.find("ANA=\"10\"\r\nBM=\"YP\""), std::string::npos);
}

TEST(WeekeAbd, ABoardWithoutHoleGroupsLosesItsProgramName)
{
    AbdBench bench;
    auto board = DxfWriterBench::Board(600, 400);
    // A name from an earlier run stands in for a program that no longer applies. Writing must
    // clear it when there is nothing to drill, or the board would still point to an old file.
    SetProgram(*board, 0, "OLD_0");
    TWWABD264::Napravifile(*board, nullptr, bench.Out("P.mpr"), false);
    EXPECT_EQ(BProgram(*board, 0), "");
    EXPECT_TRUE(bench.OutFiles().empty());
    // The table follows the drillings: 2 without any hole group, 1 as soon as face 0 has one.
    EXPECT_EQ(TWWABD264::GetMasterStol(*board, nullptr), 2);
    DxfWriterBench::Hole(*board, 0, 20, 20, 8, 12);
    EXPECT_EQ(TWWABD264::GetMasterStol(*board, nullptr), 1);
}

TEST(WeekeAbd, ThePictureTurnMachinesFaceOneWhenFaceZeroHasNoGroup)
{
    AbdBench bench;
    const struct {
        int face, mainPlane;
    } cases[] = {{0, 0}, {4, 1}};
    // A hole on edge face 4 leaves face 0 without a group, and that is enough to choose face 1,
    // although face 1 has no hole either.
    for (const auto& c : cases) {
        auto board = DxfWriterBench::Board(600, 400);
        DxfWriterBench::Hole(*board, c.face, 20, 20, 8, 12);
        TWWABD264 writer(*board, nullptr);
        writer.OrjentirajDaskuNaStol();
        EXPECT_EQ(writer.MainPlane, c.mainPlane);
        // This limit comes from MACHINEXLIMIT in the bench's settings.
        EXPECT_EQ(writer.fLimitX, 250);
        EXPECT_EQ(writer.fLimitY, 400); // the board's size by default
    }
}

TEST(WeekeAbd, TheToolCheckAnswersWhetherEveryDrillingHasItsDrill)
{
    CollectorWriterBench bench;
    bench.Drills(8, {0});
    auto board = DxfWriterBench::Board(600, 400);
    TWWABD264 writer(*board, nullptr);
    TWWABDCollector& nc = writer.NcCollector();
    // The drills are handed over directly, so this test needs no settings and no tool file.
    nc.SetToolList(&bench.tools);
    nc.AddDrill(20, 20, 12, 12, 8, 0, 0);
    EXPECT_TRUE(nc.ToolCheck());
    EXPECT_TRUE(nc.ErrorList().Empty());
    // Only an 8 mm drill exists, so the 10 mm drilling has no tool.
    nc.AddDrill(20, 40, 12, 12, 10, 0, 2);
    EXPECT_FALSE(nc.ToolCheck());
    // The check marks just the drilling that has no tool. The first one stays in the program, and
    // one error line names the diameter and the tip.
    EXPECT_TRUE(nc.DrillList()[1].Skip);
    EXPECT_FALSE(nc.DrillList()[0].Skip);
    EXPECT_EQ(nc.ErrorList().Lines(), std::vector<std::string>{"D Y- DIA 10.00, Tip 0"});
}

TEST(WeekeAbd, APassTypeWithoutDrillKindWritesNoBmAndAnErrorLine)
{
    const struct {
        const char* keys;
        int passType;
    } cases[] = {{"TP3=7\r\n", 3}, {"", 12}};
    // Type 3 has a key with a value that gives no drill kind, while type 12 has no key at all.
    // Both must end in the same way.
    for (const auto& c : cases) {
        AbdBench bench(std::string(c.keys) + "SHOWERROR=1\r\n");
        // The tool file is saved again with a drill for this pass type, so what the drilling lacks
        // is its drill kind and not its tool.
        bench.Drills(8, {c.passType});
        bench.SaveTools("abd.tls");
        auto board = DxfWriterBench::Board(600, 400);
        CollectorWriterBench::PassType(*DxfWriterBench::Hole(*board, 0, 20, 20, 8, 12), c.passType);
        bench.Run(*board);
        const std::string text = bench.Utf8("P_0.mpr");
        // BM normally stands between WI and HP, so finding these two next to each other shows that
        // the line was left out and not written empty.
        EXPECT_NE(text.find("WI=\"0\"\r\nHP=\"0\""), std::string::npos) << text;
        EXPECT_EQ(text.find("BM="), std::string::npos);
        const std::vector<std::string> log = bench.Log();
        // Other messages may be in the log as well, so one line naming the pass type is enough.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find("pass type " + std::to_string(c.passType)) != std::string::npos;
        })) << ::testing::PrintToString(log);
    }
}

} // namespace
} // namespace kastro
