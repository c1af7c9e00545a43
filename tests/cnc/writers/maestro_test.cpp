// The Maestro script writers: the script's header, paths, slots and drillings with
// the probing block, and the converter started per script or once for a whole run.

#include "cnc/cncmake.h"
#include "cnc/nclog.h"
#include "cnc/writers/cncconverter.h"
#include "cnc/writers/directwriters.h"
#include "cnc/writers/maestro.h"
#include "cnc/writers/maestrocollector.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace kastro {
namespace {

using MaestroLines = std::vector<std::string>;

// A lying 800 x 400 x 18 board "Bok", a Maestro writer with the section's settings
// and its collector with a mill E12, a saw S0 and a 5 mm drill.
struct MaestroBench : DxfWriterBench {
    // The log session and the job record are created before the writer. The sizes are set by hand
    // because several tests feed the collector directly and skip ClassNapravifile; the script's
    // header prints them.
    explicit MaestroBench(const std::string& ini = "")
    {
        CreateNcLogSession();
        CreateCncJobRecord();
        Ini(ini);
        board->SetSmjer(Horiz);
        board->SetNaziv("Bok");
        writer = std::make_unique<TMaestroCNC>(*board, nullptr);
        writer->LoadIni();
        writer->SizeX = 800;
        writer->SizeY = 400;
        TCncAlatList& tools = *Nc().ToolList();
        // The tools are created with the list as their parent and handed over by Add; nothing in
        // the bench deletes them.
        auto* mill = new TCncToolMill(&tools);
        mill->SetName("E12");
        mill->SetToolNumber(12);
        mill->SetDIAMeter(12);
        tools.Add(mill);
        auto* saw = new TCncToolSaw(&tools);
        saw->SetName("S0");
        saw->SetToolNumber(20);
        tools.Add(saw);
        auto* drill = new TCncToolDrill(&tools);
        drill->SetName("D5");
        drill->SetToolNumber(5);
        drill->SetDIAMeter(5);
        // Tests place 5 mm holes on face 0 as well as on face 2, so this single drill is not tied
        // to one direction.
        drill->SetToolOrientation(toDontCare);
        drill->SetDrillType(0);
        tools.Add(drill);
    }
    ~MaestroBench()
    {
        // Members are destroyed after this body has run, so without the reset the writer would
        // outlive the job record and the log session.
        writer.reset();
        FreeCncJobRecord();
        FreeNcLogSession();
    }
    // The cast is not checked at run time; it relies on TMaestroCNC working with a
    // TMaestroCollector.
    TMaestroCollector& Nc() { return static_cast<TMaestroCollector&>(writer->GetNcCollector()); }
    TAbstractCncTool* Tool(const std::string& name) { return Nc().ToolList()->getAlatPoImenu(name); }
    // The script after its ten header lines.
    MaestroLines Body()
    {
        // Builds the program from what has been added so far, so the Add calls have to come first.
        // A script shorter than its header gives an empty list, as does one that consists of the
        // header alone.
        Nc().MakeProgram();
        const MaestroLines lines = Nc().Data().Lines();
        return lines.size() < 10 ? MaestroLines{} : MaestroLines(lines.begin() + 10, lines.end());
    }
    // An executable script in the folder "conv.d" that writes its arguments into args.txt.
    std::string Converter(const std::string& body = "") const
    {
        const std::filesystem::path dir = path() / "conv.d";
        std::filesystem::create_directories(dir);
        const std::filesystem::path script = dir / "maestro.sh";
        // The given body runs first, so "sleep 0.3" delays the result and "exit 1" prevents it.
        // The arguments go to a temporary file that is then renamed, so whoever waits for args.txt
        // finds it complete. The stream is a temporary object and closes at the end of the
        // statement; a script still open for writing could not be started.
        std::ofstream(script) << "#!/bin/sh\n"
                              << body << "\nprintf '%s\\n' \"$@\" > '" << Args() << ".tmp'; mv '" << Args() << ".tmp' '"
                              << Args() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
    std::string Args() const { return (path() / "args.txt").string(); }
    MaestroLines WrittenArgs(bool waitForThem = false) const
    {
        // Looks up to 500 times with pauses of 10 ms, so it gives up after about 5 seconds. A file
        // that is still missing then gives an empty list, which differs from the single empty line
        // of a run without arguments.
        for (int i = 0; waitForThem && i < 500 && !std::filesystem::exists(Args()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Args());
        MaestroLines lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Declared before the writer, which is built on it: the board exists when the constructor body
    // starts, and it is destroyed after the writer.
    std::unique_ptr<Tdaska> board = Board(800, 400);
    std::unique_ptr<TMaestroCNC> writer;
};

TEST(MaestroScript, TheHeaderNamesTheTableAndTheWorkpiece)
{
    MaestroBench bench;
    // Nothing has been added to the collector, so the program is the bare header, and its ten
    // lines are the ones Body cuts off.
    bench.Nc().MakeProgram();
    const MaestroLines lines = bench.Nc().Data().Lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "// File created by Kastro  v4");
    EXPECT_EQ(lines[1], "// Part name = Bok");
    EXPECT_THAT(lines[2], ::testing::MatchesRegex("// Date = [0-9]{2}\\.[0-9]{2}\\.[0-9]{4}"));
    EXPECT_EQ(lines[4], "SetMachiningParameters(\"AB\",1,71,1114122,false);");
    EXPECT_EQ(lines[7], "CreateFinishedWorkpieceBox(\"Bok\",800.000,400.000,18.000);");
    EXPECT_EQ(lines[8], "CreateRawWorkpiece(\"Bok\",0.000,0.000,0.000,0.000,0.000,0.000);");
    // The lines with fixed text are compared together: three blank separators and one heading.
    EXPECT_EQ((MaestroLines{lines[3], lines[5], lines[6], lines[9]}), (MaestroLines{"", "", "// Part definition", ""}));
}

TEST(MaestroScript, PathsSlotsAndDrillingsInTheirWorkplanes)
{
    MaestroBench bench;
    TcncMillInfo left;
    // Left compensation turns into the 2 after "-1" in the first CreateRoughFinish; the path
    // without mill info gets 0 there.
    left.CncToolCompensation = ctcLeft;
    // Four points give one CreatePolyline and three segments. The last point equals the first,
    // which brings the ClosePolyline line, and the depth -5.000 is the points' Z. The last open
    // path runs on face 3, and its names count on to Geo1 and Rout1 although the workplane
    // changes.
    bench.Nc().AddMill({{0, 0, -5}, {100, 0, -5}, {100, 50, -5}, {0, 0, -5}}, bench.Tool("E12"), 0, liNone, &left);
    bench.Nc().AddMill({{10, 10, -3}, {20, 10, -3}}, bench.Tool("E12"), 3, liNone, nullptr);
    TNcPila& cut = *bench.Nc().PilaAdd(
        TNcPila::Create({10, 300, 0}, {790, 300, 0}, 5, 0, 2, TAnglePila::Create(0, 0, 4, 1, 0)), 20);
    // The cut takes its saw from this assignment, and the name S0 ends up in the CreateSlot line.
    cut.T = bench.Tool("S0");
    // X 100, Y 5, depth 13 and diameter 5 are printed in this order; the 9 does not appear in the
    // line. The final 2 is the face, written as "Back".
    bench.Nc().AddDrill(100, 5, 13, 9, 5, 0, 2);
    EXPECT_EQ(
        bench.Body(),
        (MaestroLines{
            "SelectWorkplane(\"Top\");",
            "CreatePolyline(\"Geo0\",0.000,0.000);",
            "AddSegmentToPolyline(100.000,0.000);",
            "AddSegmentToPolyline(100.000,50.000);",
            "AddSegmentToPolyline(0.000,0.000);",
            "ClosePolyline(\"Geo0\");",
            "CreateRoughFinish(\"Rout0\",-5.000,\"\", TypeOfProcess.GeneralRouting ,\"E12\",\"-1\",2,-1,-1,-1,0);",
            // an open path is not closed
            "SelectWorkplane(\"Front\");",
            "CreatePolyline(\"Geo1\",10.000,10.000);",
            "AddSegmentToPolyline(20.000,10.000);",
            "CreateRoughFinish(\"Rout1\",-3.000,\"\", TypeOfProcess.GeneralRouting ,\"E12\",\"-1\",0,-1,-1,-1,0);",
            "ResetApproachStrategy();",
            "ResetRetractStrategy();",
            "CreateSegment(\"Slot_Segment0\", 10.00, 300.00, 790.00, 300.00);",
            "CreateSlot(\"Slot0\",5.00,\"\", TypeOfProcess.GeneralRouting,\"S0\",\"-1\",23,-1,-1,-1,0,90);",
            "SelectWorkplane(\"Back\");",
            "CreateDrill(\"D0\",100.00 ,5.00 ,13.00,5.00, \"\",TypeOfProcess.Drilling,\"-1\",\"-1\",0,-1, -1, \"0\");",
        }));
}

TEST(MaestroScript, HolesNearTheZeroFollowTheProbingLine)
{
    // With LASERD=50 the hole at 30 lies inside the distance, while those at 100 and 200 lie
    // outside. It is added first but must come last, after the probing block.
    MaestroBench bench("[TMAESTRO]\r\nLASERON=1\r\nLASERD=50\r\n");
    for (const float x : {30.0f, 100.0f, 200.0f})
        bench.Nc().AddDrill(x, 37, 13, 0, 5, 0, 0);
    const auto drill = [](int n, const char* x) {
        return "CreateDrill(\"D" + std::to_string(n) + "\"," + x +
               " ,37.00 ,13.00,5.00, \"\",TypeOfProcess.Drilling,\"-1\",\"-1\",0,-1, -1, \"0\");";
    };
    const std::string top = "SelectWorkplane(\"Top\");";
    // The names run D0, D1 and then D3: number 2 is used up between the second hole and the one
    // after the probing.
    EXPECT_EQ(bench.Body(), (MaestroLines{top, drill(0, "100.00"), top, drill(1, "200.00"), "//",
                                          "CreateWorkPieceProbing(\"Probing\", 0, 0, \"Tastatore 90\", \"90\", 0, 1);",
                                          "//", top, drill(3, "30.00")}));
}

TEST(MaestroConverter, EachScriptIsConvertedAndWaitedForByItsNameWithoutExtension)
{
    MaestroBench bench;
    // The pause makes the check meaningful: if the write returned without waiting, args.txt would
    // not exist yet when it is read.
    const std::string converter = bench.Converter("sleep 0.3");
    bench.Ini("[TMAESTRO]\r\nEXEC=" + converter + "\r\nEXECPARAM=-i \"%s.xcs\" -o %s.pgmx\r\n");
    bench.Hole(*bench.board, 0, 32, 37, 5, 13);
    SetProgram(*bench.board, 0, "P");
    // The dot in the folder name must survive. The extension is cut from the file name alone, so
    // ".../out.v2/11P.xcs" becomes ".../out.v2/11P".
    const std::filesystem::path folder = bench.path() / "out.v2";
    std::filesystem::create_directories(folder);
    // A fresh writer is used because the one in the bench loaded its settings before EXEC was
    // written.
    TMaestroCNC writer(*bench.board, nullptr);
    writer.ClassNapravifile(*bench.board, nullptr, (folder / "P.xcs").string(), false);
    // EXECWAIT 1: the converter has ended when the write returns
    const std::string base = (folder / "11P").string();
    ASSERT_TRUE(std::filesystem::exists(base + ".xcs"));
    // Reads the file at once, without polling. The quotes around the first name are gone, as they
    // merely group the argument.
    EXPECT_EQ(bench.WrittenArgs(), (MaestroLines{"-i", base + ".xcs", "-o", base + ".pgmx"}));
}

TEST(MaestroConverter, ExecWaitChoosesWaitingPausingOrNoStart)
{
    // A positive wait blocks until the converter ends, zero returns at once, and a negative one
    // pauses for that many milliseconds, so -300 takes at least 300. Empty parameters suppress the
    // start for a wait of 0 but not for 1.
    const struct {
        const char* parameters;
        int wait;
        bool started;
        int minimumMs;
    } cases[] = {
        {"%s", -300, true, 300}, // started, then a pause
        {"%s", 0, true, 0},
        {"", 0, false, 0}, // nothing to pass: nothing starts
        {"", 1, true, 0},  // waited for, without arguments
    };
    for (const auto& c : cases) {
        MaestroBench bench;
        bench.Ini("[TMAESTRO]\r\nEXEC=" + bench.Converter() + "\r\nEXECPARAM=" + c.parameters +
                  "\r\nEXECWAIT=" + std::to_string(c.wait) + "\r\n");
        // The bench's writer was loaded with empty settings, so it has to read the section again.
        bench.writer->LoadIni();
        const auto start = std::chrono::steady_clock::now();
        bench.writer->RunConverter(bench.Out("P.xcs"));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(c.minimumMs));
        if (c.wait > 0) {
            EXPECT_TRUE(std::filesystem::exists(bench.Args())) << "waited for";
        }
        if (!c.started) {
            // An unwanted start would need a moment to leave its file, so the test waits before it
            // checks that there is none.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            EXPECT_FALSE(std::filesystem::exists(bench.Args())) << c.parameters << c.wait;
            continue;
        }
        // (printf writes one empty line for no arguments)
        const MaestroLines expected = *c.parameters ? MaestroLines{bench.Out("P")} : MaestroLines{""};
        // Polls, because with a wait of 0 the script may still be running when RunConverter
        // returns.
        EXPECT_EQ(bench.WrittenArgs(true), expected) << c.parameters << c.wait;
    }
}

TEST(MaestroConverter, AConverterThatFailsIsLogged)
{
    MaestroBench bench;
    // The script ends before it reaches its printf, so the exit code in the log is the one trace
    // of the run. Contains is used because the log holds other lines too.
    bench.Ini("[TMAESTRO]\r\nEXEC=" + bench.Converter("exit 1") + "\r\n");
    bench.Hole(*bench.board, 0, 32, 37, 5, 13);
    TMaestroCNC writer(*bench.board, nullptr);
    writer.ClassNapravifile(*bench.board, nullptr, bench.Out("P.xcs"), false);
    // after the board's tool errors (it has no tools)
    EXPECT_THAT(NcLogSession()->Lines(),
                ::testing::Contains(::testing::HasSubstr("maestro.sh ended with exit code 1")));
}

TEST(MaestroConverter, ARunCollectsItsScriptsForOneConversion)
{
    MaestroBench bench;
    // The driver picks its writer by the number in Findex, so the writers have to be registered
    // before NapraviFile is called.
    RegisterDirectWriters();
    // Here EXECPARAM1 is set instead of EXECPARAM, and its placeholders stand for whole lists: the
    // first becomes the script names with .xcs, the second the same names with .pgmx.
    bench.Ini("[TMAESTRO]\r\nEXEC=" + bench.Converter() + "\r\nEXECPARAM1=-batch %s -to %s\r\n");
    const std::filesystem::path folder = bench.path() / "out.v2";
    std::filesystem::create_directories(folder);
    auto second = bench.Board(600, 300);
    second->SetSmjer(Horiz);
    bench.Hole(*bench.board, 0, 32, 37, 5, 13);
    bench.Hole(*second, 0, 32, 37, 5, 13);
    SetProgram(*bench.board, 0, "A");
    SetProgram(*second, 0, "B");
    TCncMake driver;
    driver.Findex = 31;
    driver.Build = 2;
    // The space in the name shows that a path stays a single argument when the list is put
    // together.
    driver.NapraviFile((folder / "A b.xcs").string(), *bench.board, 0, false);
    driver.NapraviFile((folder / "B.xcs").string(), *second, 1, false);
    // nothing converted while writing
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(bench.Args()));
    const std::string a = (folder / "11A b").string(), b = (folder / "11B").string();
    // The record keeps the scripts in the order they were written, with the prefix the writer put
    // in front of the names.
    EXPECT_EQ(CncJobRecord()->Files, (MaestroLines{a + ".xcs", b + ".xcs"}));
    ASSERT_TRUE(ConvertCncJob());
    EXPECT_EQ(bench.WrittenArgs(true),
              (MaestroLines{"-batch", a + ".xcs", b + ".xcs", "-to", a + ".pgmx", b + ".pgmx"}));
    // The run has been converted once, so a second call finds nothing to do and says so with
    // false.
    EXPECT_FALSE(ConvertCncJob());
}

} // namespace
} // namespace kastro
