// The Xilog and Cyflex writers through the NC model: the collector's program
// order, path, saw, pocket and hole lines with their code tables, the laser
// block, and the writers' programs per machined face with the collector's
// errors in the NC log.

#include "cnc/nclog.h"
#include "cnc/writers/xilogcnc.h"
#include "cnc/writers/xilogcollector.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

using XilogCncLines = std::vector<std::string>;

// A lying 800 x 400 x 18 board, a writer of the class for it with the section's
// settings, and its collector with a mill E12 (number 12) and saws along X and Y.
template <class W = TStupidXilogCNC>
struct XilogCollectorBench : DxfWriterBench {
    // The tests fill the collector directly, so the settings are loaded and the size is set by
    // hand. Ini has to come before LoadIni, or the section under test would not be there to read.
    explicit XilogCollectorBench(const std::string& ini = "")
    {
        CreateNcLogSession();
        Ini(ini);
        board->SetSmjer(Horiz);
        writer = std::make_unique<W>(*board, nullptr);
        writer->LoadIni();
        writer->SizeX = 800;
        writer->SizeY = 400;
        auto* mill = new TCncToolMill(Nc().ToolList());
        mill->SetName("E12");
        mill->SetToolNumber(12);
        mill->SetDIAMeter(12);
        Nc().ToolList()->Add(mill);
        for (const int axis : {0, 1}) {
            auto* saw = new TCncToolSaw(Nc().ToolList());
            saw->SetName("S" + std::to_string(axis));
            saw->SetToolNumber(20 + axis);
            saw->SetAxis(axis);
            saw->SetDIAMeter(180);
            Nc().ToolList()->Add(saw);
        }
    }
    ~XilogCollectorBench() { FreeNcLogSession(); }
    TXilogCollector& Nc() { return static_cast<TXilogCollector&>(writer->GetNcCollector()); }
    TAbstractCncTool* Tool(const std::string& name) { return Nc().ToolList()->getAlatPoImenu(name); }
    // MakeProgram turns what has been added so far into text, so the Add calls come first.
    XilogCncLines Program()
    {
        Nc().MakeProgram();
        return Nc().Data().Lines();
    }
    // The lines of the program body: without the header and the last command.
    XilogCncLines Body()
    {
        // Taking one line off each end needs a program of at least two lines; with fewer the two
        // iterators would cross.
        XilogCncLines lines = Program();
        return XilogCncLines(lines.begin() + 1, lines.end() - 1);
    }

    // Declared before the writer, so it is built first and destroyed last: the writer made from it
    // does not outlive it.
    std::unique_ptr<Tdaska> board = Board(800, 400);
    std::unique_ptr<W> writer;
};

TEST(XilogCollector, HeadersAndTheProgramOrderOfEachKind)
{
    {
        XilogCollectorBench<> xilog;
        // Added as hole, cut, path and written as path, cut, hole. AddDrill takes x, y and depth
        // first and the diameter fifth. Without a macro name in the settings the cut is the bare
        // word LONG.
        xilog.Nc().AddDrill(32, 37, 13, 0, 5, 0, 0);
        xilog.Nc().AddPila({10, 300, 0}, {790, 300, 0}, 5, xilog.Tool("S0"), 0, 0);
        xilog.Nc().AddMill({{120, 50, -5}, {520, 50, -5}}, xilog.Tool("E12"), 0, liNone, nullptr);
        EXPECT_EQ(xilog.Program(),
                  (XilogCncLines{"H DX=800 DY=400 DZ=18 -A C=0 V=0 T=0 R=1 BX= BY= BZ= *MM /\"def.tlg\"",
                                 "XG0 X=120 Y=50 Z=-5 T=E12 F1 C=0 K0 s=0.0", "XL2P X=520 Y=50 Z=-5 K0", "LONG",
                                 "XBO X=32 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0", "N X=3000"}));
    }
    XilogCollectorBench<TCyflexCNC> cyflex;
    cyflex.Nc().SetIsNesting(true);
    // The last argument picks the face: 0 is F1, and on the Cyflex 2 is F4, which the Xilog laser
    // test gets with 3.
    cyflex.Nc().AddDrill(100, 5, 13, 9, 8, 0, 2);
    cyflex.Nc().AddMill({{120, 50, -5}, {520, 50, -5}}, cyflex.Tool("E12"), 0, liNone, nullptr);
    // nesting order: holes first; the Cyflex header has no BX, BY and BZ
    EXPECT_EQ(cyflex.Program(),
              (XilogCncLines{"H DX=800 DY=400 DZ=18 -A C=0 V=0 T=0 R=1 *MM /\"def.tlg\"",
                             "XBO X=100 Y=5 Z=13 F4 C0 K0 R=1# x=0 y=0 D=8 0",
                             "XG0 X=120 Y=50 Z=-5 T=E12 F1 C=0 K0 s=0.0", "XL2P X=520 Y=50 Z=-5 K0", "N X=3000"}));
}

TEST(XilogCollector, PathCompensationByOriginAndMachine)
{
    // On the Xilog left is C=1, and ORIGIN=1 turns it into C=2. The Cyflex has the codes the other
    // way round, left 2 and right 1. Its right case already holds with ORIGIN=1, so the Xilog's
    // origin swap must not be applied there on top.
    const struct {
        bool cyflex;
        const char* ini;
        TcncToolCompenzation compensation;
        const char* code;
    } cases[] = {
        {false, "", ctcLeft, "C=1"},
        {false, "[TXILOG]\r\nORIGIN=1\r\n", ctcLeft, "C=2"},
        {false, "", ctcRightDepth, "C=2"},
        {true, "", ctcLeft, "C=2"},
        {true, "[TCYFLEX]\r\nORIGIN=1\r\n", ctcRight, "C=1"},
    };
    for (const auto& c : cases) {
        TcncMillInfo setUp;
        setUp.CncToolCompensation = c.compensation;
        // The parameter is auto& because the two benches are different types. The line is returned
        // by value, so it outlives both the vector from Body and the bench.
        const auto startLine = [&](auto& bench) {
            bench.Nc().AddMill({{0, 0, -5}, {100, 0, -5}}, bench.Tool("E12"), 0, liNone, &setUp);
            return bench.Body().at(0);
        };
        const std::string line = c.cyflex ? startLine(*std::make_unique<XilogCollectorBench<TCyflexCNC>>(c.ini))
                                          : startLine(*std::make_unique<XilogCollectorBench<>>(c.ini));
        EXPECT_THAT(line, ::testing::HasSubstr(std::string(" ") + c.code + " ")) << c.ini << int(c.compensation);
    }
}

TEST(XilogCollector, SawTemplatesFillTheirPlaceholdersOnce)
{
    XilogCollectorBench<> bench("[TXILOG]\r\nSAWXMACRONAME=LONG X=%XSTART% Y=%YSTART% L=%LENGTH% C=%COMP%\r\n"
                                "SAWYMACRONAME=Y %xend% %YEND% %depth% %TOOL%\r\n");
    // This name goes in for %TOOL% and itself looks like a placeholder. It must come out as
    // T%COMP%, since inserted text is not searched again.
    bench.Tool("S1")->SetName("T%COMP%");
    bench.Nc().AddPila({10, 300, 0}, {790, 300, 0}, 5, bench.Tool("S0"), 0, 0);
    bench.Nc().AddPila({100, 20, 0}, {100, 380, 0}, 6.5, bench.Tool("T%COMP%"), 0, 1);
    EXPECT_EQ(bench.Body(), (XilogCncLines{"LONG X=10.00 Y=300.00 L=780.00 C=0", "Y 100.00 380.00 6.50 T%COMP%"}));
}

TEST(XilogCollector, SawLengthCheckAppliesAlongXOnly)
{
    // The limit counts as short: 510 - 10 = 500 gives BLADE, 510.01 gives LONG. The Y cut is 370
    // long, under the limit, and still keeps its own word.
    const struct {
        float endX;
        const char* word;
    } cases[] = {{510, "BLADE"}, {510.01f, "LONG"}};
    for (const auto& c : cases) {
        XilogCollectorBench<> bench("[TXILOG]\r\nSAWLENGTHCHECK=500\r\nSAWYMACRONAME=YSAW\r\n");
        bench.Nc().AddPila({10, 300, 0}, {c.endX, 300, 0}, 5, bench.Tool("S0"), 0, 0);
        bench.Nc().AddPila({100, 20, 0}, {100, 390, 0}, 5, bench.Tool("S1"), 0, 0);
        EXPECT_EQ(bench.Body(), (XilogCncLines{c.word, "YSAW"})) << c.endX;
    }
}

TEST(XilogCollector, PocketsAreCutInPassesDownToTheirDepth)
{
    // A depth of 12 in 3 passes goes down 4 at a time, to 4, 8 and 12. With 0 passes there is a
    // single one at full depth.
    const struct {
        int passes;
        std::vector<std::string> depths;
    } cases[] = {{3, {"Z=4", "Z=8", "Z=12"}}, {0, {"Z=12"}}};
    for (const auto& c : cases) {
        XilogCollectorBench<> bench;
        bench.Nc().AddShapePocket({{100, 100, 0}, {200, 100, 0}, {200, 160, 0}, {100, 160, 0}}, 12, 0, 150, c.passes,
                                  12, false);
        std::vector<std::string> depths;
        for (const std::string& line : bench.Body())
            if (line.starts_with("XG0 ")) {
                EXPECT_THAT(line, ::testing::HasSubstr(" T=E12 F1 C=0 K0 s=0.0"));
                const std::string z = line.substr(line.find(" Z=") + 1, line.find(" T=") - line.find(" Z=") - 1);
                // A pass may start more than one path, so equal neighbours count once; a pass out
                // of order would add an entry.
                if (depths.empty() || depths.back() != z)
                    depths.push_back(z);
            }
        EXPECT_EQ(depths, c.depths) << c.passes;
    }
}

TEST(XilogCollector, HolesNearTheFarEndFollowTheLaserBlock)
{
    // LASERD=50 puts the limit at 800 - 50 = 750. The F1 hole at 770 moves behind the block though
    // it was added first, and its X is written from the far end: 800 - 770 gives @DX-30. The hole
    // at 790 is on F4 and stays in front.
    XilogCollectorBench<> bench("[TXILOG]\r\nLASERON=1\r\nLASERD=50\r\n");
    bench.Nc().AddDrill(770, 37, 13, 0, 5, 0, 0);
    bench.Nc().AddDrill(740, 37, 13, 0, 5, 0, 0);
    bench.Nc().AddDrill(790, 5, 13, 9, 8, 0, 3);
    EXPECT_EQ(bench.Body(),
              (XilogCncLines{"XBO X=740 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0",
                             "XBO X=790 Y=5 Z=13 F4 C0 K0 R=1# x=0 y=0 D=8 0", ";", "IF DX<DY GOTO 1",
                             "XTA X=DZ Y=0 T=190", "1", ";", "XBO X=@DX-30 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0"}));
}

TEST(XilogCollector, NoLaserBlockWithoutHolesForIt)
{
    // The block is left out together with its ; lines when no hole would follow it.
    XilogCollectorBench<> none("[TXILOG]\r\nLASERON=1\r\n");
    none.Nc().AddDrill(740, 37, 13, 0, 5, 0, 0);
    EXPECT_EQ(none.Body(), (XilogCncLines{"XBO X=740 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0"}));
}

// --- the writers on a whole board ---

struct XilogCncRun : DxfWriterBench {
    XilogCncRun() { CreateNcLogSession(); }
    ~XilogCncRun() { FreeNcLogSession(); }
    template <class W = TXilogCNC>
    void Write(Tdaska& board, const std::string& ini = "")
    {
        Ini(ini);
        SetProgram(board, 0, "P");
        W writer(board, nullptr);
        writer.ClassNapravifile(board, nullptr, Out("P.xxl"), false);
    }
    XilogCncLines Lines(const std::string& name) const
    {
        StringList lines;
        lines.LoadFromFile(Out(name));
        return lines.Lines();
    }
    std::unique_ptr<Tdaska> LyingBoard() const
    {
        auto board = Board(800, 400);
        board->SetSmjer(Horiz);
        return board;
    }
};

TEST(XilogCncWriter, BothFacesGiveTwoProgramsAndAnUnmachinedBoardNone)
{
    XilogCncRun run;
    auto board = run.LyingBoard();
    // This run has to come before the holes go on: it shows that a bare board gives no file here,
    // while the direct writer makes one.
    run.Write(*board);
    EXPECT_TRUE(run.OutFiles().empty());

    run.Hole(*board, 0, 32, 37, 5, 13);
    run.Hole(*board, 1, 40, 60, 5, 10);
    // The suffix goes on the program kept on the board, 21P#, and not on the file names.
    run.Write(*board, "[TXILOG]\r\nBARCODESUFFIX=#\r\n");
    EXPECT_EQ(run.OutFiles(), (XilogCncLines{"21P.xxl", "22P.xxl"}));
    EXPECT_EQ(BProgram(*board, 0), "21P#");
    EXPECT_EQ(run.Lines("21P.xxl").at(1), "XBO X=32 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0");
    const XilogCncLines second = run.Lines("22P.xxl");
    EXPECT_THAT(second.at(0), ::testing::HasSubstr(" -D "));
    EXPECT_THAT(second.at(1), ::testing::StartsWith("XBO X=40 "));
}

TEST(XilogCncWriter, CyflexMirrorsInXAndPathsWithoutAToolGoToTheLog)
{
    XilogCncRun run;
    auto board = run.LyingBoard();
    board->SetNaziv("Bok");
    run.Hole(*board, 0, 32, 37, 5, 13);
    // The run has no tool of this name, so the path drops out while the hole is still written, at
    // 800 - 32 = 768. The three lines are header, hole and last command.
    run.MillOutline(*board, "missing");
    run.Write<TCyflexCNC>(*board);
    EXPECT_EQ(run.OutFiles(), XilogCncLines{"11P.xxl"});
    const XilogCncLines lines = run.Lines("11P.xxl");
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[1], "XBO X=768 Y=37 Z=13 F1 C0 K0 R=1# x=0 y=0 D=5 0");
    const XilogCncLines log = NcLogSession()->Lines();
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log[0], ::testing::StartsWith("-"));
    EXPECT_THAT(log[0], ::testing::HasSubstr("Bok"));
}

TEST(XilogCncWriter, ThePreviewTurnsTheBoardAsTheProgramDoes)
{
    XilogCncRun run;
    run.Ini("");
    auto board = run.LyingBoard();
    run.Hole(*board, 0, 32, 37, 5, 13);
    for (const bool cyflex : {false, true}) {
        std::unique_ptr<TStupidXilogCNC> writer;
        if (cyflex)
            writer = std::make_unique<TCyflexCNC>(*board, nullptr);
        else
            writer = std::make_unique<TXilogCNC>(*board, nullptr);
        // Turns the board without writing a file. The result is read from the writer's Daska, not
        // from the board passed in.
        writer->OrjentirajDaskuNaStol();
        EXPECT_EQ(writer->MainPlane, 0);
        // the Cyflex machine takes the board mirrored in X
        EXPECT_FLOAT_EQ(ListaRupa(writer->Daska()).GetGrupa(0)->GetRupa(0)->Fx, cyflex ? 768 : 32);
    }
}

TEST(XilogCncWriter, MilledSawCutsKeepTheMachinesSideWithEitherOrigin)
{
    // ORIGIN=1 counts Y from the other edge, 400 - 300 = 100, while C=2 must stay. An ordinary
    // path on the Xilog differs: there the code changes with the origin.
    const struct {
        const char* origin;
        const char* start;
    } cases[] = {{"0", "XG0 X=10 Y=300 Z=5 T=M7 F1 C=2 K0 s=0.0"}, {"1", "XG0 X=10 Y=100 Z=5 T=M7 F1 C=2 K0 s=0.0"}};
    for (const auto& c : cases) {
        XilogCncRun run;
        // This list serves to write the tool file and is not handed to the writer. The file goes
        // into the Tool folder, and TOOLFILENAME gives its bare name.
        TCncAlatList tools;
        auto* mill = new TCncToolMill(&tools);
        mill->SetName("M7");
        mill->SetToolNumber(7);
        mill->SetDIAMeter(10);
        tools.Add(mill);
        tools.SaveToFile((run.path() / "Tool" / "tools.tls").string());
        auto board = run.LyingBoard();
        auto* saw = static_cast<TrasporedPila*>(run.Saw(*board, 0, 10, 300, 790, 300, 4, 5, 1)->Raspored());
        // Both fields are set before Write: the first turns the saw cut into a milled path, the
        // second gives the tool by number, and 7 comes out as the name in T=M7.
        saw->fConvertToMiling = 1;
        saw->fMilingTool = 7;
        run.Write(*board, std::string("[TXILOG]\r\nTOOLFILENAME=tools.tls\r\nORIGIN=") + c.origin + "\r\n");
        const XilogCncLines lines = run.Lines("11P.xxl");
        ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[1], c.start);
    }
}

} // namespace
} // namespace kastro
