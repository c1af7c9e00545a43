// The Masterwood TLF programs: names by side count and side code, the header with
// the probe keys, entities and works per plane with their indexes and flags, saw
// cuts, lamello slots, pockets and milled curves, and the log lines of missing tools.

#include "cnc/cncalatlist.h"
#include "cnc/cnctools.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/writers/masterwood.h"
#include "crlflines.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"
#include "model/rubnetocke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

namespace kastro {
namespace {

using Lines = std::vector<std::string>;

// The value lines that follow each occurrence of key.
Lines TlfValuesOf(const Lines& lines, const std::string& key)
{
    // Compares whole lines, so "X" does not match "X1". The condition k + 1 < size keeps a key on
    // the last line from reading past the end, and it also holds for an empty list, where size - 1
    // would wrap around.
    Lines values;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        if (lines[k] == key)
            values.push_back(lines[k + 1]);
    return values;
}

// The writer stays in the bench after Write, so tests can look at its entities and works per plane
// as well as at the finished file.
struct TlfBench : DxfWriterBench {
    TlfBench() { CreateNcLogSession(); }
    ~TlfBench() { FreeNcLogSession(); }

    // Writes the board as "P.tlf"; tools are added to the writer's table first.
    Lines Write(Tdaska& board, const std::string& ini = "", const std::function<void(TCncAlatList&)>& tools = {})
    {
        Ini("[MasterWood]\r\n" + ini);
        SetProgram(board, 0, "P");
        writer = std::make_unique<TMasterWoodTLF>(board, nullptr);
        // Calling an empty std::function throws, hence the test. The tools go in after the
        // constructor has made the table and before the program is written.
        if (tools)
            tools(writer->GetToolTable());
        writer->ClassNapravifile(board, nullptr, Out("P.tlf"), false);
        const Lines files = OutFiles();
        // Returns the last file in the folder, which is the second program when a board has two;
        // with no file the result is empty.
        return files.empty() ? Lines() : ProgramCrLfLines(OutText(files.back()));
    }
    Lines Log() const { return NcLogSession()->Lines(); }

    std::unique_ptr<TMasterWoodTLF> writer;
};

template <class Tool>
Tool* AddTlfTool(TCncAlatList& table, int number, const std::string& name, double diameter)
{
    // The table receives the tool through Add, and the pointer is returned for settings that one
    // kind of tool has, such as the axis of a saw.
    auto* tool = new Tool(&table);
    tool->SetToolNumber(number);
    tool->SetName(name);
    tool->SetDIAMeter(diameter);
    tool->SetRotationSpeed(18000);
    tool->SetDesSpeed(3000);
    tool->SetWorkSpeed(6000);
    table.Add(tool);
    return tool;
}

TEST(MasterWoodTlf, ProgramNamesBySideCountAndShape)
{
    // The first digit is the number of programs. With two, the second digit numbers them, as in
    // 21P and 22P. With one, it depends on how the board lies: 400 by 600 upright gives 11P, while
    // laying it down or swapping the two sizes gives 12P.
    const struct {
        double width, length;
        TSmjerDaske smjer;
        std::vector<int> faces;
        Lines files;
        std::string program0;
    } cases[] = {
        {400, 600, VertFront, {0}, {"11P.tlf"}, "11P"},
        {400, 600, VertFront, {0, 1}, {"21P.tlf", "22P.tlf"}, "21P"},
        {400, 600, Horiz, {0}, {"12P.tlf"}, "12P"},
        {600, 400, VertFront, {0}, {"12P.tlf"}, "12P"},
        // a board with nothing to machine still gets its first program
        {400, 600, VertFront, {}, {"11P.tlf"}, "11P"},
    };
    for (const auto& c : cases) {
        TlfBench bench;
        auto board = bench.Board(c.width, c.length);
        board->SetSmjer(c.smjer);
        for (int face : c.faces)
            bench.Hole(*board, face, 32, 50, 5, 12);
        bench.Write(*board);
        EXPECT_EQ(bench.OutFiles(), c.files) << c.program0;
        // The board must carry the prefixed name afterwards, without the extension, although Write
        // stored plain "P" on it.
        EXPECT_EQ(GetCleanProgram(*board, 0), c.program0);
    }
}

TEST(MasterWoodTlf, HeaderWithAndWithoutTheProbe)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Month and day are not padded, so March is written as 3 and not as 03. tm_year counts from
    // 1900 and tm_mon from 0, hence the additions.
    const std::string today = std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
                              std::to_string(local.tm_mday);
    // Setting the probe distance adds its keys between the empty value of PLATEAU and the end of
    // the block. The number is written with 14 decimals and a three-digit exponent, so 12.5
    // becomes 1.25000000000000E+001.
    const struct {
        std::string ini;
        Lines beforeEnd; // the lines after PLATEAU up to "\PARGEN"
    } cases[] = {
        {"", {"PLATEAU", "", "\\PARGEN"}},
        {"TASTATORE_DIST=12.5\r\n",
         {"PLATEAU", "", "ENABLED_TASTATORE_DIST", "TASTATORE_DIST", "1.25000000000000E+001", "TIPO_PARCHEGGIO", "2",
          "PRIMA_RIGA_ISO", "", "\\PARGEN"}},
    };
    for (const auto& c : cases) {
        TlfBench bench;
        auto board = bench.Board(400, 600);
        const Lines lines = bench.Write(*board, c.ini);
        // The next check copies the first eleven lines, which needs a program at least that long.
        ASSERT_GT(lines.size(), 20u);
        // The board is 400 wide and 600 long, and the length runs along X: LIMMAXX is 600 and
        // LIMMAXY is 400.
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + 11), (Lines{"TARGET", "6 PROJECT MW310 WINDOWS", "PARGEN",
                                                                   "LIMMINX", "0", "LIMMINY", "0", "LIMMAXX", "600",
                                                                   "LIMMAXY", "400"}));
        EXPECT_EQ(TlfValuesOf(lines, "ALT"), Lines{"18"});
        EXPECT_EQ(TlfValuesOf(lines, "DATACREAZ"), Lines{today});
        const auto plateau = std::find(lines.begin(), lines.end(), "PLATEAU");
        const auto end = std::find(lines.begin(), lines.end(), "\\PARGEN");
        // The copies below step one past this line, which is valid when it has been found.
        ASSERT_NE(end, lines.end());
        EXPECT_EQ(Lines(plateau, end + 1), c.beforeEnd);
        // both lists name every plane, empty ones too, and the program ends with EOF
        EXPECT_EQ(Lines(end + 1, lines.end()),
                  (Lines{"ENTITIES", "PLANE 0", "PLANE 1", "PLANE 2", "PLANE 3", "PLANE 4", "PLANE 5", "PLANE 6",
                         "\\ENTITIES", "WORKS", "PLANE 0", "PLANE 1", "PLANE 2", "PLANE 3", "PLANE 4", "PLANE 5",
                         "PLANE 6", "\\WORKS", "EOF"}));
    }
}

TEST(MasterWoodTlf, HolesByPlaneWithIndexesAndFlags)
{
    TlfBench bench;
    // 600 across and 400 along: not turned
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 32, 50, 5, 12);
    // The pass type 13 picks the letter set by TP3, so the second work has L as its TIPOPUNTA
    // while the first keeps 0.
    bench.Hole(*board, 0, 64, 50, 8, 12)->Raspored()->TipProlaza = 13;
    bench.Hole(*board, 3, 100, 5, 8, 22);
    bench.Hole(*board, 5, 9, 120, 8, 22);
    bench.Write(*board, "TR_MIRRORY=0\r\nTP3=L\r\n");
    const TMasterWoodTLF& w = *bench.writer;
    // Entities are numbered from 0 within their plane, and a work names its entity by that number
    // under ENT. The hole on plane 2 therefore starts at 0 again.
    EXPECT_EQ(TlfValuesOf(w.Entities(0), "INDEX"), (Lines{"0", "1"}));
    EXPECT_EQ(TlfValuesOf(w.Works(0), "ENT"), (Lines{"0", "1"}));
    EXPECT_EQ(TlfValuesOf(w.Works(0), "TIPOPUNTA"), (Lines{"0", "L"}));
    // R is a radius: the diameters 5 and 8 give 2.50 and 4.00.
    EXPECT_EQ(TlfValuesOf(w.Entities(0), "R"), (Lines{"2.50", "4.00"}));
    // Positions on the top face are shifted by the writer's offset, so the expected texts are
    // computed from it instead of being fixed.
    const float ox = bench.writer->Offset.x, oy = bench.writer->Offset.y;
    EXPECT_EQ(TlfValuesOf(w.Entities(0), "X").at(0), Decimals2(32 + ox) + " I");
    EXPECT_EQ(TlfValuesOf(w.Entities(0), "Y").at(0), Decimals2(50 + oy) + " I");
    // face 3 on plane 2: F after Y; face 5 on plane 4: F after X
    EXPECT_EQ(TlfValuesOf(w.Entities(2), "X"), Lines{"100.00 I"});
    // A value with F is measured from the far side: 18 - 5 = 13 across the thickness.
    EXPECT_EQ(TlfValuesOf(w.Entities(2), "Y"), Lines{"13.00 F"});
    // Here the far side is that of the 400 long board, 400 - 120 = 280, and the other coordinate
    // keeps its 9 with an I.
    EXPECT_EQ(TlfValuesOf(w.Entities(4), "X"), Lines{"280.00 F"});
    EXPECT_EQ(TlfValuesOf(w.Entities(4), "Y"), Lines{"9.00 I"});
    EXPECT_EQ(TlfValuesOf(w.Entities(2), "INDEX"), Lines{"0"});
    EXPECT_TRUE(w.Entities(1).empty());
}

TEST(MasterWoodTlf, SawCutsLamelloPocketsAndCurvesWithTheirTools)
{
    // One saw for each axis and a single mill; there is no tool 9, which the pocket below asks
    // for.
    const auto tools = [](TCncAlatList& table) {
        AddTlfTool<TCncToolSaw>(table, 20, "SAW", 200)->SetAxis(0);
        AddTlfTool<TCncToolSaw>(table, 21, "SAWY", 200)->SetAxis(1);
        AddTlfTool<TCncToolMill>(table, 7, "MILL7", 10);
    };
    TlfBench bench;
    auto board = bench.Board(600, 400);
    board->SetNaziv("Bok");
    bench.Saw(*board, 0, 100, 10, 500, 10, 4, 6);  // along X
    bench.Saw(*board, 0, 10, 10, 300, 200, 4, 6);  // slanted
    TgrupaRupa* lamello = bench.Saw(*board, 2, 100, 0, 200, 0, 4, 8);
    // The cast is valid because the group was made by bench.Saw. The flag turns the cut into a
    // lamello slot, which is milled with the tool numbered in fMilingTool and not sawn.
    static_cast<TrasporedPila*>(lamello->Raspored())->fLamello = true;
    lamello->Raspored()->fMilingTool = 7;
    TgrupaRupa* pocket = bench.Pocket(*board, 0, 300, 200, 8);
    pocket->Raspored()->fMilingTool = 9; // not in the table
    // Update follows the change of the tool number, so the pocket is brought up to date with it.
    pocket->Update();
    bench.MillOutline(*board, "MILL7");
    bench.Write(*board, "TR_MIRRORY=0\r\n", tools);
    const TMasterWoodTLF& w = *bench.writer;
    const Lines& works = w.Works(0);
    // straight cut: its coordinates and mode 1; slanted: none and an empty mode
    EXPECT_EQ(TlfValuesOf(w.Entities(0), "X1").size(), 1u);
    EXPECT_EQ(TlfValuesOf(works, "MODO"), (Lines{"1", ""}));
    // The works are not in the order in which they were added: the milled curve comes first, then
    // the straight and the slanted cut, the pocket and the lamello slot. Both cuts use SAW, and
    // the pocket has 0 because its tool is missing.
    EXPECT_EQ(TlfValuesOf(works, "NUMUTENSILE"), (Lines{"MILL7", "SAW", "SAW", "0", "MILL7"}));
    // speeds per metre in general 5
    EXPECT_EQ(TlfValuesOf(works, "VELROTAZIONE").at(0), "18");
    EXPECT_EQ(TlfValuesOf(works, "VELFRESATURA").at(0), "6");
    // the pocket without its tool is still written, with a log line
    EXPECT_EQ(TlfValuesOf(works, "DESCRIZIONE").at(3), "pocket");
    EXPECT_EQ(bench.Log(), Lines{"Part: Bok Missing Pocket tool 9"});
    // the lamello slot is milled on plane 0 at the depth of its start along Y
    EXPECT_EQ(TlfValuesOf(works, "PROFLAVORAZIONE").at(4), "0.00");
    // Holes on face 3 go to plane 2 and those on face 5 to plane 4, yet the slot on face 2 leaves
    // plane 1 empty because it is milled from above.
    EXPECT_TRUE(w.Works(1).empty());
}

TEST(MasterWoodTlf, MissingToolsAndUnsafeSlotsAreLogged)
{
    // The last column is the number of works left on plane 0. A cut without its tool is dropped,
    // and so is a lamello slot on the top face, while a curve without its mill and a slot that is
    // too deep are still written.
    const struct {
        const char* name;
        std::function<void(TlfBench&, Tdaska&)> make;
        std::string logged;
        std::size_t works;
    } cases[] = {
        {"saw", [](TlfBench& b, Tdaska& d) { b.Saw(d, 0, 100, 10, 500, 10, 4, 6); }, "Part: Bok Missing Tool Saw", 0},
        {"saw to mill",
         [](TlfBench& b, Tdaska& d) {
             TgrupaRupa* g = b.Saw(d, 0, 100, 10, 500, 10, 4, 6);
             // The cut is to be milled instead of sawn, but with tool 5, and the table holds
             // nothing but number 7.
             g->Raspored()->fConvertToMiling = 1;
             g->Raspored()->fMilingTool = 5;
         },
         "Part: Bok Missing Tool Saw-->Mill: 5", 0},
        {"curve", [](TlfBench& b, Tdaska& d) { b.MillOutline(d, "T9"); }, "Part: Bok Missing Mill tool T9", 1},
        {"lamello off the edges",
         [](TlfBench& b, Tdaska& d) {
             TgrupaRupa* g = b.Saw(d, 0, 100, 10, 200, 10, 4, 8);
             static_cast<TrasporedPila*>(g->Raspored())->fLamello = true;
             g->Raspored()->fMilingTool = 7;
         },
         "Part: Bok Lamello on face 0 left out: it has no edge direction", 0},
        {"lamello deeper than its blade",
         [](TlfBench& b, Tdaska& d) {
             // The depth of 30 is set against the mill of diameter 20 added below, whose radius is
             // 10, and this produces the message.
             TgrupaRupa* g = b.Saw(d, 2, 100, 0, 200, 0, 4, 30);
             auto* saw = static_cast<TrasporedPila*>(g->Raspored());
             saw->fLamello = true;
             saw->SetMode(1);
             g->Raspored()->fMilingTool = 7;
         },
         "a saw blade of radius 10 cannot cut 30 deep", 1},
    };
    for (const auto& c : cases) {
        TlfBench bench;
        auto board = bench.Board(600, 400);
        board->SetNaziv("Bok");
        c.make(bench, *board);
        // The table holds one mill and no saw, which is what makes the plain saw cut fail.
        bench.Write(*board, "", [](TCncAlatList& table) { AddTlfTool<TCncToolMill>(table, 7, "MILL7", 20); });
        // Exactly one line is required, which also makes reading the first one below valid.
        ASSERT_EQ(bench.Log().size(), 1u) << c.name;
        EXPECT_NE(bench.Log()[0].find(c.logged), std::string::npos) << bench.Log()[0];
        EXPECT_EQ(TlfValuesOf(bench.writer->Works(0), "ENT").size(), c.works) << c.name;
    }
}

} // namespace
} // namespace kastro
