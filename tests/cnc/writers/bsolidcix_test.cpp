// The bSolid CIX writer and its single-part nesting variant: both faces in one
// program or two, the turn stop, angled drillings, pockets by depth steps, pass-type
// parameters that replace DP, saws by their axis, and the nesting contour with its
// GEO and ROUTG paths, top-face drilling and file name.

#include "cnc/cncclass.h"
#include "cnc/nclog.h"
#include "cnc/writers/bnestcix.h"
#include "cnc/writers/bsolidcix.h"
#include "cnc/writers/directwriters.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "foundation/defaultdata.h"
#include "foundation/textcase.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/rubnetocke.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A program folder with the bSolid tool list: drills of 8 (pass types 0 and 4) and
// 5, router 7 (10 mm), the nesting router "NEST" (12 mm) and two saws.
struct BSolidBench : DxfWriterBench {
    BSolidBench()
    {
        TCncAlatList tools;
        // Drills 1 and 3 have the same diameter and differ by type, so a hole of 8 mm can be
        // matched by its pass type as well as by its size.
        for (auto [number, dia, type] : {std::tuple{1, 8.0, 0}, {2, 5.0, 0}, {3, 8.0, 4}}) {
            auto* drill = new TCncToolDrill(&tools);
            drill->SetToolNumber(number);
            drill->SetDIAMeter(dia);
            drill->SetDrillType(type);
            tools.Add(drill);
        }
        for (auto [number, dia, name] : {std::tuple{7, 10.0, "M7"}, {9, 12.0, "NEST"}}) {
            auto* mill = new TCncToolMill(&tools);
            mill->SetToolNumber(number);
            mill->SetDIAMeter(dia);
            mill->SetName(name);
            mill->SetWorkSpeed(6);
            tools.Add(mill);
        }
        // The list goes through a file because the writers load it by name: Write points
        // TOOLFILENAME at this tools.tls.
        tools.SaveToFile((path() / "Tool" / "tools.tls").string());
        CreateNcLogSession();
    }
    // Freeing the log in the destructor also covers a test that an ASSERT ends early. The session
    // is shared by the whole program, so two benches should not be alive at once.
    ~BSolidBench() { FreeNcLogSession(); }

    // Runs the writer class W with the keys under its own section and returns the names of the
    // files it made. The requested path is P.cix, so a different name in the result comes from the
    // name code or from a kept name. Keys given by the test follow the tool list's key.
    template <class W>
    std::vector<std::string> Write(Tdaska& board, const std::string& section, const std::string& keys,
                                   bool keepName = false)
    {
        Ini("[" + section + "]\r\nTOOLFILENAME=tools.tls\r\n" + keys);
        W writer(board, nullptr);
        writer.ClassNapravifile(board, nullptr, Out("P.cix"), keepName);
        return OutFiles();
    }
    std::vector<std::string> Lines(const std::string& file) const { return ProgramCrLfLines(OutText(file)); }
};

std::vector<std::string> BSolidMacroNames(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] == "BEGIN MACRO")
            names.push_back(TrimBlanks(lines[k + 1]).substr(5));
    return names;
}

// The values of one parameter in every macro, in order.
std::vector<std::string> BSolidParamValues(const std::vector<std::string>& lines, const std::string& name)
{
    std::vector<std::string> values;
    // The key runs up to ",VALUE=", so asking for X does not also find XE. Upper and lower case
    // count as different, which lets a test tell dp from DP.
    const std::string key = "PARAM,NAME=" + name + ",VALUE=";
    for (const std::string& line : lines)
        if (const std::string t = TrimBlanks(line); t.rfind(key, 0) == 0)
            values.push_back(t.substr(key.size()));
    return values;
}

std::vector<std::string> BSolidPath(int lineEnds)
{
    // The macro names of one milled path, in order; a closed outline of four corners has four line
    // ends.
    std::vector<std::string> names{"ROUT", "START_POINT"};
    names.insert(names.end(), std::size_t(lineEnds), "LINE_EP");
    names.push_back("ENDPATH");
    return names;
}

std::vector<std::string> BSolidConcat(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A 600 x 400 board "Bok" under the program name, a hole on each main face and its
// outline's corners set.
std::unique_ptr<Tdaska> BSolidBoard(BSolidBench& bench, const char* program)
{
    // The holes of 8 and 5 mm match drills 1 and 2 of the bench's list. The outline's corners are
    // in metres, 0.6 by 0.4, and setting them does not yet make it a milled path.
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    SetProgram(*board, 0, program);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 1, 200, 60, 5, 10);
    auto& outline = *board->TockeIRupe().GetRubne();
    outline.SetStraightPoints({{0, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.4f, 0}, {0, 0.4f, 0}});
    return board;
}

std::unique_ptr<Tdaska> TwoFacedBSolidBoard(BSolidBench& bench)
{
    auto board = BSolidBoard(bench, "P");
    // M7 is the name of router 7 in the bench's list; with it the outline becomes a milled path in
    // front of the first drilling.
    bench.MillOutline(*board, "M7");
    return board;
}

TEST(BSolidCix, BothFacesInOneProgramOrTwo)
{
    // By default both faces share 22P.cix with WAIT between their drillings. Switching the stop
    // off removes WAIT and leaves the order of the rest. With SINGLE_FILE=0 the first face stays
    // in 22P.cix and the second goes to 21P.cix.
    const struct {
        const char* keys;
        std::vector<std::string> files;
        std::vector<std::string> firstNames;
    } cases[] = {
        {"", {"22P.cix"}, BSolidConcat({{"NOPRK"}, BSolidPath(4), {"BG", "WAIT", "BG"}})},
        {"ADD_STOP_BBEFORE_BOTTOM=0\r\n", {"22P.cix"}, BSolidConcat({{"NOPRK"}, BSolidPath(4), {"BG", "BG"}})},
        {"SINGLE_FILE=0\r\n", {"21P.cix", "22P.cix"}, BSolidConcat({{"NOPRK"}, BSolidPath(4), {"BG"}})},
    };
    for (const auto& c : cases) {
        BSolidBench bench;
        auto board = TwoFacedBSolidBoard(bench);
        // An ASSERT, because the lines below open these files by name.
        ASSERT_EQ(bench.Write<TBSolid_CIX>(*board, "TBSOLID", c.keys), c.files) << c.keys;
        const std::vector<std::string> first = bench.Lines("22P.cix");
        EXPECT_EQ(BSolidMacroNames(first), c.firstNames) << c.keys;
        EXPECT_EQ(GetCleanProgram(*board, 0), "22P");
        if (c.files.size() == 2) {
            // the second face alone, without curves, on its own side
            const std::vector<std::string> second = bench.Lines("21P.cix");
            EXPECT_EQ(BSolidMacroNames(second), (std::vector<std::string>{"NOPRK", "BG"}));
            EXPECT_EQ(BSolidParamValues(second, "SIDE"), std::vector<std::string>{"0"});
        } else {
            // The three sides belong to the outline's ROUT, the hole of face 0 and the hole of
            // face 1, which is reached from below and so has code 5. In a program of its own the
            // same hole has side 0.
            EXPECT_EQ(BSolidParamValues(first, "SIDE"), (std::vector<std::string>{"0", "0", "5"}));
        }
        // An empty log shows that the writer found nothing to report, such as a hole or path it
        // could not write.
        EXPECT_TRUE(NcLogSession()->Empty()) << NcLogSession()->Text();
    }
}

TEST(BSolidCix, TheHeaderHasItsOwnLinesAndTheTurnStopTakesWaitParam)
{
    BSolidBench bench;
    auto board = TwoFacedBSolidBoard(bench);
    // Each of the first three keys holds a list split at semicolons. WAITPARAM replaces the stop's
    // own values, so RT is 90 instead of 180, and OFFSET puts a macro of that name at the start of
    // the program.
    bench.Write<TBSolid_CIX>(*board, "TBSOLID",
                             "WAITPARAM=RT=90;TYP=stX\r\nOFFSET=X=5;Y=6;Z=7\r\nHEADERDATA=A=1;B=2\r\nMACRO_NOPRK=\r\n"
                             "BARCODESUFFIX=_b\r\n");
    ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"22P.cix"});
    const std::vector<std::string> lines = bench.Lines("22P.cix");
    // The range includes both the BEGIN and the END line, so the 30 lines counted below are the
    // whole block with the two lines from HEADERDATA.
    const std::vector<std::string> mainData(std::find(lines.begin(), lines.end(), "BEGIN MAINDATA"),
                                            std::find(lines.begin(), lines.end(), "END MAINDATA") + 1);
    EXPECT_EQ(mainData.size(), 30u);
    for (const char* absent : {"\tSIMMETRY=1", "\tPUTLST=\"\"", "\tENABLEMACHLINKS=0", "\tENABLEPURSUITS=0"})
        EXPECT_EQ(std::find(mainData.begin(), mainData.end(), absent), mainData.end()) << absent;
    EXPECT_EQ(std::vector<std::string>(mainData.end() - 3, mainData.end()),
              (std::vector<std::string>{"\tA=1", "\tB=2", "END MAINDATA"}));
    // The first OFFSET comes from the OFFSET key, the second belongs to the turn stop. NOPRK is
    // missing because its key is empty.
    EXPECT_EQ(BSolidMacroNames(lines),
              BSolidConcat({{"OFFSET"}, BSolidPath(4), {"BG", "WAIT", "OFFSET", "BG"}}));
    EXPECT_EQ(BSolidParamValues(lines, "X").front(), "5");
    EXPECT_EQ(BSolidParamValues(lines, "RT"), std::vector<std::string>{"90"});
    // WAITPARAM has no MR, and the parameter is still written, with an empty value.
    EXPECT_EQ(BSolidParamValues(lines, "MR"), std::vector<std::string>{""});
    // the suffix follows the name code
    EXPECT_EQ(GetCleanProgram(*board, 0), "22P_b");
}

TEST(BSolidCix, AngledDrillingsGetTheirAnglesByTheTurnedFace)
{
    // For Horiz the roll of 200 folds by a half turn to 20, and the tilt of 30 gives 90 - 30 = 60.
    // On the mirrored VertFront board the first angle changes its sign to -20 and the second turns
    // by a half turn, 60 + 180 = 240.
    const struct {
        TSmjerDaske orientation;
        const char *az, *ar;
    } cases[] = {{Horiz, "20", "60"}, {VertFront, "-20", "240"}};
    for (const auto& c : cases) {
        BSolidBench bench;
        auto board = bench.Board(600, 400);
        board->SetSmjer(c.orientation);
        TgrupaRupa* group = bench.Hole(*board, 0, 100, 50, 8, 12);
        group->SetDrillAngle(30);
        group->SetTiltRoll(200);
        ASSERT_EQ(bench.Write<TBSolid_CIX>(*board, "TBSOLID", "").size(), 1u);
        // The name code depends on the orientation, so the file is taken from the folder and not
        // by a fixed name.
        const std::vector<std::string> lines = bench.Lines(bench.OutFiles().front());
        EXPECT_EQ(BSolidParamValues(lines, "AZ"), std::vector<std::string>{c.az});
        EXPECT_EQ(BSolidParamValues(lines, "AR"), std::vector<std::string>{c.ar});
        EXPECT_EQ(BSolidParamValues(lines, "CKA"), std::vector<std::string>{"azrABS"});
    }
}

TEST(BSolidCix, APocketIsMilledStepByStep)
{
    BSolidBench bench;
    auto board = bench.Board(600, 400);
    TgrupaRupa* group = bench.Pocket(*board, 0, 300, 200, 15);
    auto* pocket = static_cast<TrasporedPocket*>(group->Raspored());
    // The formula 2 stands for two steps here, not for 2 mm: the 15 mm pocket is milled at 15 / 2
    // = 7.5 and then at 15. The tool number 7 is the router of 10 mm, and the group is updated
    // after both are set.
    pocket->SetFormula(TrasporedPocket::fStepDepth, "2");
    pocket->fMilingTool = 7;
    group->Update();
    ASSERT_EQ(bench.Write<TBSolid_CIX>(*board, "TBSOLID", "").size(), 1u);
    const std::vector<std::string> depths = BSolidParamValues(bench.Lines(bench.OutFiles().front()), "DP");
    ASSERT_FALSE(depths.empty());
    ASSERT_EQ(depths.size() % 2, 0u);
    // How many paths clear one level is left open. The test asks that both levels have the same
    // number and that the upper one is finished before the lower one starts.
    const std::size_t half = depths.size() / 2;
    EXPECT_EQ(std::vector<std::string>(depths.begin(), depths.begin() + long(half)),
              std::vector<std::string>(half, "7.5"));
    EXPECT_EQ(std::vector<std::string>(depths.begin() + long(half), depths.end()),
              std::vector<std::string>(half, "15"));
}

TEST(BSolidCix, ADpEntryOfThePassTypeReplacesTheDepthAndEdgesStayOff)
{
    BSolidBench bench;
    auto board = bench.Board(600, 400);
    // Pass type 4 has its own drill in the list, number 3, of the same 8 mm as drill 1 that serves
    // the plain hole.
    bench.Hole(*board, 0, 100, 50, 8, 12)->Raspored()->TipProlaza = 4;
    bench.Hole(*board, 0, 200, 50, 8, 12);
    // A hole on an edge, face 2: it has a drill of the right size, yet gives no BG macro, so three
    // holes make two macros.
    bench.Hole(*board, 2, 100, 9, 8, 20);
    ASSERT_EQ(bench.Write<TBSolid_CIX>(*board, "TBSOLID", "TP4=Tip4\r\nTP4_ADD=dp=1;AA=2\r\n").size(), 1u);
    const std::vector<std::string> lines = bench.Lines(bench.OutFiles().front());
    EXPECT_EQ(BSolidMacroNames(lines), (std::vector<std::string>{"NOPRK", "BG", "BG"}));
    EXPECT_EQ(BSolidParamValues(lines, "TTP"), (std::vector<std::string>{"Tip4", ""}));
    // The entry is matched to DP without regard to case but written as it was given. The first
    // hole therefore has dp=1 and no DP of 12, and the one DP left belongs to the second hole.
    EXPECT_EQ(BSolidParamValues(lines, "dp"), std::vector<std::string>{"1"});
    EXPECT_EQ(BSolidParamValues(lines, "DP"), std::vector<std::string>{"12"});
}

TEST(BSolidCix, SawMacrosFollowTheSawsAxis)
{
    // The same cut from x 590 to 10 is used for each axis. Axis 0 writes it from the lower end
    // with a length, X=10 and L = 590 - 10 = 580; axis 2 keeps the given direction and writes the
    // end point; axis 5 writes no macro and is reported.
    const struct {
        int axis;
        std::vector<std::string> macro;
    } cases[] = {
        {0, {"BEGIN MACRO", " NAME=CUT_X", "\tPARAM,NAME=SIDE,VALUE=0", "\tPARAM,NAME=CRN,VALUE=\"2\"",
             "\tPARAM,NAME=X,VALUE=10", "\tPARAM,NAME=Y,VALUE=100", "\tPARAM,NAME=DP,VALUE=6",
             "\tPARAM,NAME=L,VALUE=580", "\tPARAM,NAME=TNM,VALUE=\"S\"", "\tPARAM,NAME=RSP,VALUE=4000",
             "\tPARAM,NAME=CRC,VALUE=0", "END MACRO"}},
        {2, {"BEGIN MACRO", " NAME=CUT_G", "\tPARAM,NAME=SIDE,VALUE=0", "\tPARAM,NAME=CRN,VALUE=\"2\"",
             "\tPARAM,NAME=X,VALUE=590", "\tPARAM,NAME=Y,VALUE=100", "\tPARAM,NAME=DP,VALUE=6",
             "\tPARAM,NAME=TYP,VALUE=cutXY", "\tPARAM,NAME=XE,VALUE=10", "\tPARAM,NAME=YE,VALUE=100",
             "\tPARAM,NAME=TNM,VALUE=\"S\"", "\tPARAM,NAME=RSP,VALUE=4000", "\tPARAM,NAME=CRC,VALUE=0", "END MACRO"}},
        {5, {}},
    };
    for (const auto& c : cases) {
        BSolidBench bench;
        bench.Ini("");
        auto board = bench.Board(600, 400);
        board->SetNaziv("Bok");
        TBSolid_CIX writer(*board, nullptr);
        // This test fills the collector itself instead of exporting a board, so it has to load the
        // settings first, as a full run would. The points then reach AddPila directly and are not
        // mirrored.
        writer.LoadIni();
        TBSolid_CIXCollector& nc = writer.NcCollector();
        // The saw is added to the collector's own list before it is used, and its name and speed
        // appear in the macro as TNM and RSP.
        auto* saw = new TCncToolSaw(nc.ToolList());
        saw->SetAxis(c.axis);
        saw->SetName("S");
        saw->SetRotationSpeed(4000);
        nc.ToolList()->Add(saw);
        nc.AddPila({590, 100, 0}, {10, 100, 0}, 6, saw, 0, 0);
        nc.MakeProgram();
        const std::vector<std::string> lines = nc.Data().Lines();
        // Two steps past END VB skip that line and the one after it, which leaves the macros.
        const auto at = std::find(lines.begin(), lines.end(), "END VB") + 2;
        std::vector<std::string> rest(at, lines.end());
        rest.erase(rest.begin(), rest.begin() + 5); // the NOPRK macro
        EXPECT_EQ(rest, c.macro) << c.axis;
        const bool reported = nc.ErrorList().Text().find("Bok: the saw cut from 590,100 to 10,100 has a saw of axis 5") !=
                              std::string::npos;
        // The message has to appear exactly when no macro is expected, so one check covers both
        // the rejected axis and the absence of false reports.
        EXPECT_EQ(reported, c.macro.empty()) << nc.ErrorList().Text();
    }
}

// --- the single-part nesting writer ---

struct NestingToolDefault {
    // The defaults are global, so they are copied before the nesting tool is changed and put back
    // by the destructor. Without that, later tests would run with this tool. The object has to
    // live until the writer has finished.
    explicit NestingToolDefault(const std::string& tool) : saved(ProgramDefaults.defCNC)
    {
        ProgramDefaults.defCNC.NestingAlat = tool;
    }
    ~NestingToolDefault() { ProgramDefaults.defCNC = saved; }
    TdefCNC saved;
};

std::unique_ptr<Tdaska> NestedBSolidBoard(BSolidBench& bench)
{
    auto board = BSolidBoard(bench, "Moj");
    // With this second hole face 1 has two against one on face 0, which makes it the top face. The
    // pocket on the same face adds more paths: 8 mm in two steps.
    bench.Hole(*board, 1, 300, 60, 5, 10);
    TgrupaRupa* group = bench.Pocket(*board, 1, 300, 200, 8);
    auto* pocket = static_cast<TrasporedPocket*>(group->Raspored());
    pocket->SetFormula(TrasporedPocket::fStepDepth, "2");
    pocket->fMilingTool = 7;
    group->Update();
    return board;
}

TEST(BNestCix, OnlyTheTopFaceIsDrilledAndEveryPathIsAGeometryWithItsRouting)
{
    // NEST is the name of router 9 in the bench's list, so the contour is expected with its
    // diameter of 12 and its work speed of 6.
    NestingToolDefault nest("NEST");
    BSolidBench bench;
    auto board = NestedBSolidBoard(bench);
    // The file keeps the requested P although the board is stored as Moj; that name would be used
    // if names were kept.
    ASSERT_EQ(bench.Write<TBSolid_CIX_Single_Part_Nest>(*board, "TBNEST", ""), std::vector<std::string>{"P.cix"});
    // no name code with names not kept
    EXPECT_EQ(GetCleanProgram(*board, 0), "Moj");
    const std::vector<std::string> lines = bench.Lines("P.cix");
    // face 1 has more holes: only its two are drilled, on the side of the top face
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tNAME=BG"), 2);
    // In this program the paths alone carry an ID: each GEO macro has "P" and a number, and the
    // ROUTG after it has the same number, so the ids come in pairs. The quotes are part of the
    // value.
    const std::vector<std::string> ids = BSolidParamValues(lines, "ID");
    ASSERT_GE(ids.size(), 6u);
    for (std::size_t k = 0; k < ids.size() / 2; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(ids[2 * k], "\"P" + n + "\"");
        EXPECT_EQ(ids[2 * k + 1], "\"ROUTG_P" + n + "\"");
    }
    // P0 is the contour, so P2 exists only if the pocket gives at least two paths of its own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  PARAM,NAME=ID,VALUE=\"P2\""), lines.end());
    // the contour: the nesting tool, left correction, through the board
    const auto routing = std::find(lines.begin(), lines.end(), "\tPARAM,NAME=ID,VALUE=\"ROUTG_P0\"") - 3;
    EXPECT_EQ(std::vector<std::string>(routing, routing + 15),
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=ROUTG", "\tPARAM,NAME=LAY,VALUE=\"GEO\"",
                                        "\tPARAM,NAME=ID,VALUE=\"ROUTG_P0\"", "\tPARAM,NAME=GID,VALUE=\"P0\"",
                                        "\tPARAM,NAME=DP,VALUE=18.1", "\tPARAM,NAME=DIA,VALUE=12",
                                        "\tPARAM,NAME=THR,VALUE=NO", "\tPARAM,NAME=TNM,VALUE=\"NEST\"",
                                        "\tPARAM,NAME=CRC,VALUE=1", "\tPARAM,NAME=WSP,VALUE=6",
                                        "\tPARAM,NAME=DSP,VALUE=0", "\tPARAM,NAME=RSP,VALUE=0", "END MACRO", ""}));
    // The four lines in front of the routing close the geometry, so each ROUTG refers by GID to a
    // path that is already complete.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + (routing - lines.begin()) - 4, routing),
              (std::vector<std::string>{"BEGIN MACRO", "\tNAME=ENDPATH", "END MACRO", ""}));
    const auto geo = std::find(lines.begin(), lines.end(), "NAME=GEO") - 1;
    EXPECT_EQ(std::vector<std::string>(geo, geo + 8),
              (std::vector<std::string>{"BEGIN MACRO", "NAME=GEO", "\tPARAM,NAME=LAY,VALUE=\"GEO\"",
                                        "  PARAM,NAME=ID,VALUE=\"P0\"", "\tPARAM,NAME=SIDE,VALUE=0",
                                        "\tPARAM,NAME=CRN,VALUE=\"2\"", "END MACRO", ""}));
    // the design's board keeps its outline as it was
    EXPECT_FALSE(board->TockeIRupe().GetRubne()->DoCNC());
}

TEST(BNestCix, KeptNamesAndBoardsNotToBeDrilled)
{
    NestingToolDefault nest("NEST");
    {
        // The block ends this bench, and with it the log session, before the next bench creates
        // its own.
        BSolidBench bench;
        auto board = NestedBSolidBoard(bench);
        EXPECT_EQ(bench.Write<TBSolid_CIX_Single_Part_Nest>(*board, "TBNEST", "", true),
                  std::vector<std::string>{"Moj.cix"});
    }
    BSolidBench bench;
    auto board = NestedBSolidBoard(bench);
    // The flag takes away the drillings of the top face, while the contour and the pocket are
    // still routed.
    board->CncSetupDaske().NestingDoNotDrill = true;
    bench.Write<TBSolid_CIX_Single_Part_Nest>(*board, "TBNEST", "");
    const std::vector<std::string> lines = bench.Lines("P.cix");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\tNAME=BG"), 0);
    EXPECT_GT(std::count(lines.begin(), lines.end(), "\tNAME=ROUTG"), 0);
}

TEST(BNestCix, TheNestingTableFollowsTheMirroredBoard)
{
    // CncClass looks writers up by name, so they have to be registered before the loop asks for
    // one.
    RegisterDirectWriters();
    // The one drilled face decides the table, and the table number equals the face number in both
    // orientations.
    const struct {
        TSmjerDaske orientation;
        int face, table;
    } cases[] = {{VertFront, 0, 0}, {VertFront, 1, 1}, {Horiz, 0, 0}, {Horiz, 1, 1}};
    for (const auto& c : cases) {
        BSolidBench bench;
        // No program is written in this test, so the settings that Write would supply are put in
        // place here, empty.
        bench.Ini("");
        auto board = bench.Board(600, 400);
        board->SetSmjer(c.orientation);
        bench.Hole(*board, c.face, 100, 50, 8, 12);
        EXPECT_EQ(CncClass("TBSolid_CIX_Single_Part_Nest").MasterStolFor(*board, nullptr), c.table)
            << c.orientation << " " << c.face;
        EXPECT_TRUE(CncClass("TBSolid_CIX_Single_Part_Nest").ProcessAllParts);
    }
}

} // namespace
} // namespace kastro
