// The Homag woodWOP collector writer: which boards get which programs (edge faces
// only, none, SINGLE_FILE with its condition lines, DOHOR off), edge holes measured
// from the other face, and the collector's blocks: pockets by face, component
// macros, contours, drillings and their drill kinds, saw-cut compensation; the text
// read back by iconv.

#include "cnc/cncclass.h"
#include "cnc/writers/directwriters.h"
#include "cnc/writers/homagww.h"
#include "cnc/writers/imawoop.h"
#include "cnc/writers/weekeabd.h"
#include "cnc/writers/mprtext.h"
#include "collectorbench.h"
#include "model/boardorientation.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Couples the settings with a matching tools file on disk, so a writer built later from a board
// alone can pick up both. The collector cases below skip this and hand their tools over in memory.
struct HomagBench : CollectorWriterBench {
    // The keys are appended inside the [THOMAGWW] section, directly after the tool file name. Each
    // one has to be a whole line with its own CR LF, or it would run into the next.
    explicit HomagBench(const std::string& keys = {})
    {
        Ini("[THOMAGWW]\r\nTOOLFILENAME=tools.tls\r\n" + keys);
        // The list holds pass types, one drill for each: here 8 mm drills of pass types 0 and 1.
        Drills(8, {0, 1});
        // Saving comes after Drills, since the file takes the tools as they are at that moment. It
        // lands in Tool/tools.tls, the name given in the settings above.
        SaveTools();
    }
    // The writer is gone when this returns. What a test can still check is the result, the files
    // in the output folder, the log and the program names left on the board.
    TTwoFaceResult Run(Tdaska& board, const std::string& name = "P.mpr")
    {
        THomag_WW writer(board, nullptr);
        // With KeepName off the name is put together from the digits and the file name given:
        // program 12 and "P.mpr" make "12P.mpr".
        writer.KeepName = false;
        writer.SetFilename(Out(name));
        return writer.Napravi_WW();
    }
};

// The writer of a 600 x 400 board, its collector with the bench's tools, and its text.
struct HomagCollectorCase {
    // Hands the tools over by address, so no tools file is read. The cases add their tools to the
    // bench first and keep it alive longer than this object.
    explicit HomagCollectorCase(CollectorWriterBench& bench)
        : board(DxfWriterBench::Board(600, 400)), writer(*board, nullptr)
    {
        writer.NcCollector().SetToolList(&bench.tools);
    }
    // Turns the entries collected so far into text. Clearing first keeps lines from an earlier run
    // out of the result, which matters because some tests compare the whole text and not just a
    // part of it.
    std::vector<std::string> Text()
    {
        THomag_WW_Collector& nc = writer.NcCollector();
        nc.Data().Clear();
        nc.SetFileStarted(true); // the blocks without the header
        nc.MakeSinglePartProgram();
        return nc.Data().Lines();
    }
    // Must stay declared before the writer: members are initialised in declaration order, and the
    // writer's initialiser dereferences this pointer.
    std::unique_ptr<Tdaska> board;
    THomag_WW writer;
};

// Joins the lines so that one search can cover a whole block, which also proves that its lines
// follow each other without a gap. The last line gets its CR LF too, and an empty line shows up as
// two line ends in a row.
std::string HomagJoined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

TEST(HomagWW, WhichProgramsABoardGets)
{
    // The first digit of a name is the number of faces that get a program, the second the table.
    // Faces 0 and 1 together give 22 and 21, face 1 alone gives 11. Two edge faces still share one
    // program, 12.
    const struct {
        std::vector<int> faces; // one hole per face
        std::vector<std::string> files;
    } cases[] = {
        // Edge faces alone: the first program with face count 1 (not turned: table 2).
        {{4, 2}, {"12P.mpr"}},
        {{}, {}},
        {{0, 1}, {"22P.mpr", "21P.mpr"}},
        {{1}, {"11P.mpr"}},
    };
    for (const auto& c : cases) {
        HomagBench bench;
        auto board = DxfWriterBench::Board(600, 400);
        // On an edge the first coordinate runs across the 18 mm thickness, so it is 5 there and
        // 100 on a flat face. The edge depth of 20 would go right through the board if it were
        // drilled from a flat face.
        for (int face : c.faces)
            DxfWriterBench::Hole(*board, face, face >= 2 ? 5 : 100, face >= 2 ? 100 : 50, 8, face >= 2 ? 20 : 10);
        const TTwoFaceResult result = bench.Run(*board);
        // This holds for the board without holes as well: having nothing to write is not an error.
        EXPECT_TRUE(result.Errors.empty());
        std::vector<std::string> saved;
        for (const std::string& file : result.Files)
            saved.push_back(std::filesystem::path(file).filename().string());
        // The comparison includes the order: the face 0 program on table 2 comes before the face 1
        // program on table 1.
        EXPECT_EQ(saved, c.files) << c.faces.size();
        // Counts what is really on disk, so a file written but left out of the result would be
        // noticed.
        EXPECT_EQ(bench.OutFiles().size(), c.files.size());
        if (!c.files.empty()) {
            // The board keeps the digits without the file name: "22P.mpr" leaves program "22" for
            // face 0. The guard is needed because the board without holes has no first file.
            EXPECT_EQ(BProgram(*board, 0), c.files[0].substr(0, 2));
        }
    }
}

TEST(HomagWW, EdgeHolesOfABoardWithFaceZeroWorkAreMeasuredFromTheOtherFace)
{
    // The hole sits 5 mm in on an 18 mm board. With work on face 0 it is written as 18 - 5 = 13,
    // without such work it stays 5. In single-file mode it stays 5 even though face 0 has a hole.
    const struct {
        bool faceZero, singleFile;
        const char* za;
    } cases[] = {{true, false, "ZA=\"13\""}, {false, false, "ZA=\"5\""}, {true, true, "ZA=\"5\""}};
    for (const auto& c : cases) {
        HomagBench bench(c.singleFile ? "SINGLE_FILE=1\r\n" : "");
        auto board = DxfWriterBench::Board(600, 400);
        if (c.faceZero)
            DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
        DxfWriterBench::Hole(*board, 4, 5, 100, 8, 20);
        bench.Run(*board);
        // The edge hole shares the program of face 0 instead of getting one of its own. The
        // assertion also protects the index 0 used next.
        ASSERT_EQ(bench.OutFiles().size(), 1u);
        const std::string text = bench.Utf8(bench.OutFiles()[0]);
        EXPECT_TRUE(HasCollectorLines(text, "<103 \\Horizontalno\\")) << text;
        EXPECT_TRUE(HasCollectorLines(text, c.za)) << text;
        // BM depends on the edge and not on the side measured from: face 4 gives XP in all three
        // rows.
        EXPECT_TRUE(HasCollectorLines(text, "BM=\"XP\""));
    }
}

TEST(HomagWW, SingleFileWritesBothFacesIntoOneProgramUnderTheirConditions)
{
    HomagBench bench("SINGLE_FILE=1\r\n");
    auto board = DxfWriterBench::Board(600, 400);
    DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
    DxfWriterBench::Hole(*board, 1, 200, 80, 8, 10);
    bench.Run(*board);
    // In single-file mode the file name gets no digits in front, and the board's program name
    // stays empty, as the next check shows.
    ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"P.mpr"});
    EXPECT_EQ(BProgram(*board, 0), "");
    const std::vector<std::string> lines = CollectorTextLines(bench.Utf8("P.mpr"));
    // Not turned: table 2, face 0 unmirrored, face 1 the other condition.
    std::vector<std::string> conditions;
    // For each vertical drilling block this gathers the condition lines up to the next line that
    // opens a block. Reading character 0 of an empty line is allowed for std::string and gives a
    // null character, so empty lines don't end the search.
    for (std::size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == "<102 \\Veritkalno\\")
            for (std::size_t j = k + 1; j < lines.size() && lines[j][0] != '<'; ++j)
                if (lines[j].starts_with("?\?="))
                    conditions.push_back(lines[j]);
    // Exactly two entries in this order: each of the two holes has one condition, and face 0 is
    // written before face 1.
    EXPECT_EQ(conditions, (std::vector<std::string>{NonMirrorMark, MirrorMark}));
    EXPECT_EQ(lines.back(), "!");
    // The second face is added to the program already begun, so the header appears once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[H"), 1);
}

TEST(HomagWW, SingleFileWithFaceOneAloneWritesItsOwnProgramUnderItsCondition)
{
    HomagBench bench("SINGLE_FILE=1\r\n");
    auto board = DxfWriterBench::Board(600, 400);
    DxfWriterBench::Hole(*board, 1, 200, 80, 8, 10);
    bench.Run(*board);
    // The three lines must be neighbours: the condition stands between BM and HP, not at the start
    // or end of the block.
    ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"P.mpr"});
    // Not turned: the face-1 program is table 1, the mirrored one.
    EXPECT_TRUE(HasCollectorLines(bench.Utf8("P.mpr"), "BM=\"LS\"\r\n" + MirrorMark + "\r\nHP=\"0\""));
}

TEST(HomagWW, TableNumbersInProgramAndFileNames)
{
    // The program 12 gains the table number 5 at its end, or at its front with BARPOS=0, giving
    // 125 or 512. In the file name that digit stands behind the P, as in 12P5. Stripping takes it
    // from the file name alone: the file is 12P, while the board still says 125.
    const struct {
        std::string keys, kept;
        bool keepName;
        std::string file, program;
    } cases[] = {
        {"BARKODSTOL=1\r\n", "", false, "12P5.mpr", "125"},
        {"BARKODSTOL=1\r\nBARPOS=0\r\n", "", false, "512P.mpr", "512"},
        {"BARKODSTOL=1\r\nSTRIPTABLEFROMFILENAME=1\r\n", "", false, "12P.mpr", "125"},
        {"", "", false, "12P.mpr", "12"},
        // A kept name loses its table digit when both keys are on.
        {"BARKODSTOL=1\r\nSTRIPTABLEFROMFILENAME=1\r\n", "K75", true, "K7.mpr", "K75"},
        {"BARKODSTOL=1\r\n", "K75", true, "K75.mpr", "K75"},
    };
    for (const auto& c : cases) {
        HomagBench bench(c.keys);
        auto board = DxfWriterBench::Board(600, 400);
        // The orientation is the same for every row, so the rows differ in nothing but their keys
        // and the kept name.
        board->SetSmjer(VertFront);
        // Has to be set before the writer runs: in the rows with a kept name the file is named
        // after this program and not after "P.mpr". The other rows start from an empty program.
        SetProgram(*board, 0, c.kept);
        DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
        // Built here and not through Run, because Run switches KeepName off.
        THomag_WW writer(*board, nullptr);
        writer.KeepName = c.keepName;
        writer.SetFilename(bench.Out("P.mpr"));
        writer.Napravi_WW();
        EXPECT_EQ(bench.OutFiles(), std::vector<std::string>{c.file}) << c.keys;
        // A kept program is left as it was, K75, even where its file became K7.
        EXPECT_EQ(BProgram(*board, 0), c.program) << c.keys;
    }
}

TEST(HomagWW, AMissingToolListLeavesTheDrillingsOutWithTheirErrorsInTheLog)
{
    HomagBench bench;
    // The bench's constructor has just saved this list, so it is removed before the writer gets a
    // chance to load it. The settings go on naming it.
    std::filesystem::remove(bench.path() / "Tool" / "tools.tls");
    auto board = DxfWriterBench::Board(600, 400);
    board->SetNaziv("Bok");
    DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
    bench.Run(*board);
    ASSERT_EQ(bench.OutFiles().size(), 1u);
    // The program is still written, just without a vertical drilling block. A lost tool therefore
    // shows in the log and not as a missing file.
    EXPECT_EQ(bench.Utf8(bench.OutFiles()[0]).find("<102"), std::string::npos);
    const std::vector<std::string> log = bench.Log();
    // The two blanks before 8.00 are part of the text, and the search compares whole log lines.
    EXPECT_NE(std::find(log.begin(), log.end(), "D Z- DIA  8.00, Tip 0"), log.end()) << ::testing::PrintToString(log);
}

TEST(HomagWW, TheStartUpGivesTheThreeKindsTheirFactories)
{
    // Fills the entries that CncClass finds by name. Until then these kinds have no factory to
    // call.
    RegisterDirectWriters();
    auto board = DxfWriterBench::Board(600, 400);
    // The cast checks the real type of the object made, so two factories swapped by mistake would
    // fail here although both return a writer.
    EXPECT_NE(dynamic_cast<THomag_WW*>(CncClass("THomag_WW").Make(*board, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<TWWABD264*>(CncClass("TWWABD264").Make(*board, nullptr).get()), nullptr);
    EXPECT_NE(dynamic_cast<TImaWoop*>(CncClass("TImaWoop").Make(*board, nullptr).get()), nullptr);
    // The master table is asked for through the class entry, without making a writer first: 2 for
    // TWWABD264 and 0 for THomag_WW.
    EXPECT_EQ(CncClass("TWWABD264").MasterStolFor(*board, nullptr), 2);
    EXPECT_EQ(CncClass("THomag_WW").MasterStolFor(*board, nullptr), 0);
    // The entries outlive this test, so both functions are taken out again for tests that run
    // later in the same process. The checks above use EXPECT, which carries on after a failure, so
    // this loop is still reached.
    for (const char* kind : {"THomag_WW", "TWWABD264", "TImaWoop"}) {
        CncClass(kind).Create = nullptr;
        CncClass(kind).GetMasterStol = nullptr;
    }
}

TEST(HomagWW, WithoutEdgesABoardOfEdgeHolesGetsHeaderAndEndLine)
{
    // DOHOR=0 turns the edge drillings off. The board has nothing else to machine, yet it still
    // gets its file under the usual name, 12P.mpr.
    HomagBench bench("DOHOR=0\r\n");
    auto board = DxfWriterBench::Board(600, 400);
    DxfWriterBench::Hole(*board, 4, 5, 100, 8, 20);
    bench.Run(*board);
    ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"12P.mpr"});
    const std::string raw = bench.OutText("12P.mpr");
    EXPECT_TRUE(AllLinesEndInCrLf(raw));
    const std::vector<std::string> lines = CollectorTextLines(bench.Utf8("12P.mpr"));
    // Needed before the index size() - 2 below, which would wrap around on a text of fewer than
    // two lines.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "[H");
    // The end mark directly follows this line, in the place where a drilling block would otherwise
    // stand.
    EXPECT_EQ(lines[lines.size() - 2], "AY=\"0\"");
    EXPECT_EQ(lines.back(), "!");
}

TEST(HomagWW, TheProgramIsWindows1250WithCrLfAsIconvReadsIt)
{
    HomagBench bench;
    auto board = DxfWriterBench::Board(600, 400);
    DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
    bench.Run(*board);
    ASSERT_EQ(bench.OutFiles().size(), 1u);
    const std::string file = bench.Out(bench.OutFiles()[0]);
    EXPECT_TRUE(AllLinesEndInCrLf(bench.OutText(bench.OutFiles()[0])));
    // Decoding with iconv keeps the check independent of the bench's own conversion: an error made
    // the same way in writing and reading back would otherwise go unnoticed.
    const std::string utf8 = RunForOutput("iconv -f CP1250 -t UTF-8 '" + file + "'");
    // This letter and the ž below tell the code page apart: Windows-1250 stores them as 8A and 9E,
    // ISO 8859-2 as A9 and BE.
    EXPECT_NE(utf8.find("KM=\"Širina\"\r\n"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("KM=\"dužina\"\r\n"), std::string::npos);
    EXPECT_NE(utf8.find("l=\"600\"\r\nKM="), std::string::npos);
}

TEST(HomagWW, AnAngledHoleCarriesItsDirectionAngles)
{
    // Both directions are unit vectors tilted 30 degrees from Z, as sin 30 = 0.5 and cos 30 =
    // 0.866, hence az = 30. Leaning towards +X gives ax 0 and ay 90; leaning towards -Y gives 270
    // and 180, so a negative angle comes out as its positive equivalent.
    const struct {
        Vec3f direction;
        float ax, ay, az;
    } cases[] = {{{0.5f, 0, 0.8660254f}, 0, 90, 30}, {{0, -0.5f, 0.8660254f}, 270, 180, 30}};
    for (const auto& c : cases) {
        CollectorWriterBench bench;
        auto board = DxfWriterBench::Board(600, 400);
        TgrupaRupa& group = *DxfWriterBench::Hole(*board, 0, 100, 50, 8, 10);
        // The drill angle arrives as AA and the tilt roll as CA. Both come from the group, while
        // the three direction angles come from the single hole's vector.
        group.SetDrillAngle(30);
        group.SetTiltRoll(5);
        TBrupa& hole = *group.GetRupa(0);
        hole.Direction().SetDirectVector({c.direction.x, c.direction.y, c.direction.z, 0});
        THomag_WW writer(*board, nullptr);
        writer.DoDrill(hole);
        // The drilling is collected although no tool list was set. at() throws if the list is
        // empty instead of reading past its end.
        const TncDrill& drill = writer.NcCollector().DrillList().at(0);
        EXPECT_EQ(drill.AngleData.AA, 30);
        EXPECT_NEAR(drill.AngleData.CA, 5, 1e-6);
        EXPECT_NEAR(drill.AngleData.AngVec.x, c.ax, 1e-3);
        EXPECT_NEAR(drill.AngleData.AngVec.y, c.ay, 1e-3);
        EXPECT_NEAR(drill.AngleData.AngVec.z, c.az, 1e-3);
    }
}

TEST(HomagWW, SawGroupsTakeTheSawOfTheirAxisOrTheMillingTool)
{
    CollectorWriterBench bench;
    bench.Saw(9, "S9", 0, 4);
    bench.Saw(10, "S10", 1, 4);
    bench.Mill(7, "M7", 10);
    auto board = DxfWriterBench::Board(600, 400);
    // The last argument is the compensation. Left out here it is collected as 1, while the cut
    // along Y passes 2. Saw 9 serves the cuts along X and saw 10 those along Y.
    TgrupaRupa& alongX = *DxfWriterBench::Saw(*board, 0, 0, 50, 300, 50, 4, 8);
    TgrupaRupa& alongY = *DxfWriterBench::Saw(*board, 0, 100, 0, 100, 300, 4, 8, 2);
    TgrupaRupa& milled = *DxfWriterBench::Saw(*board, 4, 0, 50, 0, 300, 4, 8);
    // The cast is unchecked and holds because Saw makes groups with a saw arrangement. The flag
    // and tool number 7 together send this cut to the milling curves.
    static_cast<TrasporedPila*>(milled.Raspored())->fConvertToMiling = 1;
    milled.Raspored()->fMilingTool = 7;
    // A cut of 0.005 mm is dropped without an entry: of the four groups two become saw cuts and
    // one a curve.
    TgrupaRupa& tiny = *DxfWriterBench::Saw(*board, 0, 10, 10, 10.005f, 10, 4, 8);
    THomag_WW writer(*board, nullptr);
    writer.NcCollector().SetToolList(&bench.tools);
    for (TgrupaRupa* group : {&alongX, &alongY, &milled, &tiny})
        writer.DoSawGroup(*group);
    const TNcPilaArray& cuts = writer.NcCollector().PilaList();
    ASSERT_EQ(cuts.size(), 2u);
    // Both tool pointers are dereferenced next, so a saw that was not found has to end the test
    // here.
    ASSERT_TRUE(cuts[0].T && cuts[1].T);
    EXPECT_EQ(cuts[0].T->ToolNumber(), 9);
    EXPECT_EQ(cuts[1].T->ToolNumber(), 10);
    EXPECT_EQ(cuts[0].Depth, 8);
    EXPECT_EQ(cuts[0].Kompenzacija, 1);
    EXPECT_EQ(cuts[1].Kompenzacija, 2);
    EXPECT_EQ(cuts[0].AnglePila.Thickness, 4);
    EXPECT_EQ(cuts[0].AnglePila.AA, 0);
    ASSERT_EQ(writer.NcCollector().CurveList().size(), 1u);
    EXPECT_EQ(writer.NcCollector().CurveList()[0].T->ToolNumber(), 7);
}

TEST(HomagWWCollector, PocketsByFace)
{
    CollectorWriterBench bench;
    TAbstractCncTool& mill = bench.Mill(7, "M7", 10);
    StringList extra;
    extra.Add("XA=\"1\"");
    extra.Add("F_=\"5\"");
    mill.SetToolExtraParam(extra);
    // On face 0 the x of 0.00004 is printed as a plain 0 and the angle 30 as -30. The tool's F_ is
    // added, but its XA does not replace the pocket's own. On face 5 the x of 9 becomes ZA, XA is
    // the letter l, and the two sizes swap places: BR is 80 and LA 20.5.
    const struct {
        int face;
        double x;
        std::string block;
    } cases[] = {
        {0, 0.00004,
         "<112 \\Tasche\\\r\nT_=\"M7\"\r\nXA=\"0\"\r\nYA=\"50\"\r\nWI=\"-30\"\r\nLA=\"80\"\r\nBR=\"20.5\"\r\n"
         "RD=\"4\"\r\nTI=\"6\"\r\nF_=\"5\"\r\n"},
        {5, 9,
         "<123 "
         "\\HTasc\\\r\nT_=\"M7\"\r\nXA=\"l\"\r\nYA=\"50\"\r\nZA=\"9\"\r\nWI=\"180\"\r\nBR=\"80\"\r\nLA=\"20.5\"\r\n"},
        {2, 120, "XA=\"120\"\r\nYA=\"b\"\r\nZA=\"50\"\r\nWI=\"-90\"\r\nLA=\"80\"\r\nBR=\"20.5\"\r\n"},
    };
    for (const auto& c : cases) {
        // Each row gets a new collector, since pockets from an earlier row would otherwise stay in
        // the list and in the text.
        HomagCollectorCase w(bench);
        w.writer.NcCollector().AddSqurePocket(c.x, 50, 0, 6, c.face, 80, 20.5, 4, 30, 50, &mill, false);
        EXPECT_NE(HomagJoined(w.Text()).find(c.block), std::string::npos) << HomagJoined(w.Text());
    }
}

TEST(HomagWWCollector, AComponentMacroTakesThePlaceOfTheDrillingBlock)
{
    CollectorWriterBench bench;
    bench.Drills(8, {0});
    HomagCollectorCase w(bench);
    THomag_WW_Collector& nc = w.writer.NcCollector();
    // The drilling has to be added first, because this step picks the drill that the parameters
    // are attached to below. On face 5 the values 9 and 120 come out as ZA and YA.
    nc.AddDrill(9, 120, 12, 0, 8, 0, 5);
    StringList extra;
    // MACRO1 switches the block to the component and names it. FOO is not known and is reported in
    // the error list, while the entry with a blank key is passed over without an error.
    extra.Add("MACRO1=Beschlag");
    extra.Add("FOO=1");
    extra.Add(" =2");
    nc.DrillList()[0].T->SetToolExtraParam(extra);
    const std::string text = HomagJoined(w.Text());
    EXPECT_NE(text.find("<139 \\Komponente\\\r\nIN=\"Beschlag\"\r\nXA=\"l\"\r\nYA=\"120\"\r\nZA=\"9\"\r\nEM=\"0\"\r\n"
                        "KAT=\"Komponentenmakro\"\r\nMNM=\"Beschlag\"\r\nORI=\"\"\r\nKO=\"00\"\r\n"
                        "VA=\"Depth 12.00\"\r\nVA=\"Dia  8.00\"\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<103"), std::string::npos);
    EXPECT_EQ(nc.ErrorList().Lines(),
              std::vector<std::string>{"T " + std::to_string(nc.DrillList()[0].T->ToolNumber()) + " Parameter: FOO"});
}

TEST(HomagWWCollector, AContourOfOnePoint)
{
    CollectorWriterBench bench;
    TAbstractCncTool& mill = bench.Mill(7, "M7", 10);
    StringList extra;
    extra.Add("RK=\"X\"");
    extra.Add("F_=\"5\"");
    mill.SetToolExtraParam(extra);
    // The same left compensation gives WRKR on face 0 and WRKL on face 3, and the centre one gives
    // NOWRK. This value takes the place of the tool's own RK="X".
    const struct {
        int face;
        TcncToolCompenzation compensation;
        std::string opening, rk;
    } cases[] = {
        {0, ctcLeft, "<105 \\Konturfraesen\\\r\nZA=\"@0\"\r\n", "RK=\"WRKR\""},
        {0, ctcCenterDepth, "<105 \\Konturfraesen\\\r\nZA=\"@0\"\r\n", "RK=\"NOWRK\""},
        {3, ctcLeft, "<133 \\Horizontal\\\r\nC_=\"0\"\r\nZM=\"@0\"\r\nAB=\"-0.5\"\r\n", "RK=\"WRKL\""},
    };
    for (const auto& c : cases) {
        HomagCollectorCase w(bench);
        // Handed over by address, so it is declared beside the collector and stays in scope until
        // Text has run.
        TcncMillInfo info;
        info.CncToolCompensation = c.compensation;
        w.writer.NcCollector().AddMill(TAffineVectorList{{10, 20, 5}}, &mill, c.face, liNone, &info);
        const std::string text = HomagJoined(w.Text());
        // Compares the whole text, so an extra line anywhere fails. Z is 18 - 5 = 13, and EA and
        // EE are both 1:0 because the single point is start and end at once.
        EXPECT_EQ(text, "]1\r\n$E0\r\nKP\r\nX=10.00\r\nY=20.00\r\nZ=13.00\r\n\r\n" + c.opening +
                            "EA=\"1:0\"\r\nEE=\"1:0\"\r\n" + c.rk + "\r\nTNO=\"M7\"\r\nRI=\"1\"\r\nF_=\"5\"\r\n\r\n");
    }
}

TEST(HomagWWCollector, DrillingsAndTheirDrillKinds)
{
    // Pass type 1 gives SS and 0 gives STD. The angled row takes WI from the third direction
    // angle, 30, and not from the 15 passed first; ZA is the board's d plus the 2 handed over.
    const struct {
        int passType;
        bool angled;
        std::vector<std::string> lines; // in this order
        bool error;
    } cases[] = {
        {1,
         false,
         {"<102 \\Veritkalno\\", "XA=\"100\"", "YA=\"50\"", "TI=\"12\"", "WI=\"0\"", "BM=\"SS\"", "HP=\"0\""},
         false},
        // No drill kind beyond pass type 3: no BM line and an error line.
        {5, false, {"<102 \\Veritkalno\\", "AB=\"32\"", "WI=\"0\"", "HP=\"0\""}, true},
        {0, true, {"<104 \\Univerzalno\\", "ZA=\"d+(2)\"", "WI=\"30\"", "AB=\"32\"", "CA=\"45\"", "BM=\"STD\""}, false},
    };
    for (const auto& c : cases) {
        CollectorWriterBench bench;
        bench.Drills(8, {c.passType});
        HomagCollectorCase w(bench);
        THomag_WW_Collector& nc = w.writer.NcCollector();
        if (c.angled)
            nc.AddAngleDrill(100, 50, 12, 2, 8, c.passType, 0, TAngleData::Create(15, 45, {45, 45, 30}));
        else
            nc.AddDrill(100, 50, 12, 2, 8, c.passType, 0);
        // The condition belongs to the writer and not to the collector, so it has to be set before
        // Text builds the lines.
        w.writer.fCondition = MirrorMark;
        const std::vector<std::string> lines = w.Text();
        auto at = lines.begin();
        for (const std::string& line : c.lines) {
            // Each search starts where the last one ended, which checks the order while letting
            // other lines stand in between. The lines listed in a row are all different, so none
            // can be found twice at one place.
            at = std::find(at, lines.end(), line);
            ASSERT_NE(at, lines.end()) << line << "\n" << HomagJoined(lines);
        }
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("BM="); }),
                  c.passType > 3 ? 0 : 1);
        // The condition line comes after BM and before HP.
        const auto condition = std::find(lines.begin(), lines.end(), MirrorMark);
        ASSERT_NE(condition, lines.end());
        EXPECT_EQ(*(condition + 1), "HP=\"0\"");
        EXPECT_EQ(lines.back(), "MZ=\"0\""); // no empty line, no KO line
        ASSERT_EQ(nc.ErrorList().Count(), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_NE(nc.ErrorList()[0].find("pass type 5"), std::string::npos);
        }
    }
}

TEST(HomagWWCollector, SawCutCompensationAndTheConfiguredKeys)
{
    CollectorWriterBench bench;
    TCncToolSaw& saw = bench.Saw(9, "S9", 0, 4);
    HomagCollectorCase w(bench);
    // These two settings are copied into the groove block as they are: TV="1" and MN="3".
    w.writer.fTV = "1";
    w.writer.fMN = "3";
    THomag_WW_Collector& nc = w.writer.NcCollector();
    nc.AddPila({0, 50, 0}, {300, 50, 0}, 8, &saw, 0, 1);
    // Replaces the cut's angle data after it was added. The width 4.2 from here is written as NB
    // and wins over the saw's own 4.
    nc.PilaList()[0].AnglePila = TAnglePila::Create(0, 0, 4.2f, 1, 100);
    nc.AddPila({0, 80, 0}, {300, 80, 0}, 8, &saw, 0, 2);
    // An angle of 15 changes the block from Nut to Nut_R. The last value, 2, is then written as
    // XY2 with XY at 0, while the straight cut puts its 100 into XY. Compensation 1 reads WRKL and
    // 2 reads WRKR.
    nc.PilaList()[1].AnglePila = TAnglePila::Create(15, 0, 4, 0, 2);
    const std::string text = HomagJoined(w.Text());
    EXPECT_NE(
        text.find("<109 \\Nut\\\r\nXA=\"0\"\r\nYA=\"50\"\r\nXE=\"300\"\r\nYE=\"50\"\r\nRK=\"WRKL\"\r\nEM=\"MOD1\"\r\n"
                  "T_=\"S9\"\r\nTV=\"1\"\r\nTI=\"8\"\r\nMN=\"3\"\r\nXY=\"100\"\r\nNB=\"4.2\"\r\n\r\n"),
        std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<124 \\Nut_R\\\r\nXA=\"0\"\r\nYA=\"80\"\r\nXE=\"300\"\r\nYE=\"80\"\r\nWI=\"15\"\r\nWI2=\"15\"\r\n"
                  "XY=\"0\"\r\nZA=\"d+(0)\"\r\nRK=\"WRKR\"\r\nEM=\"MOD0\""),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("XY2=\"2\"\r\nNB=\"4\"\r\n\r\n"), std::string::npos);
}

} // namespace
} // namespace kastro
