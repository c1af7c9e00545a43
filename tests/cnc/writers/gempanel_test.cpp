// The EnRoute and RouterCad panel writers: drawings in the board's plane with layer
// names for the nesting software, the shared data file beside them (numbering,
// material, part name), one main face's holes, the class path's file list, a data file
// that cannot be written, and boards placed into a panel drawing.

#include "cnc/writers/gempanel.h"
#include "cnc/cncmake.h"
#include "cnc/dxfreader.h"
#include "cnc/dxfsave.h"
#include "cnc/metafile.h"
#include "cnc/nclog.h"
#include "dxfwriterbench.h"
#include "foundation/textnumbers.h"
#include "model/cncsetupdaske.h"
#include "model/modelservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Material answers of a pretend catalogue, put back afterwards.
struct PanelMaterials {
    // Index 3 is the one material this catalogue knows; another index gives no facts. The code is
    // built from the arguments in the order they arrive, thickness, length, width, so a swapped
    // pair shows in the text.
    PanelMaterials()
    {
        ModelServices().MaterialFacts = [](int index) -> std::optional<TMaterialFacts> {
            if (index != 3)
                return std::nullopt;
            TMaterialFacts facts;
            facts.Naziv = "Hrast";
            facts.God = true;
            return facts;
        };
        ModelServices().MaterialCode = [](int index, double thickness, double length, double width) {
            return "M" + std::to_string(index) + "-" + FormatNumber(thickness) + "-" + FormatNumber(length) + "x" +
                   FormatNumber(width);
        };
    }
    // Puts back just the two hooks the constructor replaced.
    ~PanelMaterials()
    {
        ModelServices().MaterialFacts = saved.MaterialFacts;
        ModelServices().MaterialCode = saved.MaterialCode;
    }
    // The initializer runs before the constructor's body, so this copy holds the hooks as they
    // were before the replacement. Filling it after the assignments would save the pretend ones.
    TModelServices saved = ModelServices();
};

// Ties the log session to a scope, so it is freed even when a failed ASSERT leaves the test early.
struct PanelNcLog {
    PanelNcLog() { CreateNcLogSession(); }
    ~PanelNcLog() { FreeNcLogSession(); }
};

// A 600 by 400 board with material index 3, the one PanelMaterials answers for.
std::unique_ptr<Tdaska> PanelBoard(DxfWriterBench& bench, const char* name, double thickness = 18)
{
    auto board = bench.Board(600, 400, thickness);
    board->SetNaziv(name);
    board->StoreTexIndex(3);
    return board;
}

// The third argument is the board's number in its run. Number 1 starts the data file over and
// number 2 adds a line to it, so callers have to count up from 1 to collect a run's boards in one
// file.
TEST(PanelWriters, UnitNumbersBuildOneDataFileAndOneAlwaysStartsANewOne)
{
    DxfWriterBench bench;
    PanelMaterials materials;
    // The 18.5 thickness shows that decimals survive both in the thickness field and in the
    // brackets after the material name.
    auto a = PanelBoard(bench, "Bok"), b = PanelBoard(bench, "Dno", 18.5);
    TGemPanel::Napravifile2D(*a, nullptr, 1, bench.Out("a.dxf"));
    TGemPanel::Napravifile2D(*b, nullptr, 2, bench.Out("b.dxf"));
    EXPECT_EQ(bench.OutText("EnRoute.txt"),
              "a.dxf,Bok,600,400,18,Hrast(18),1,1,0,0,F\r\nb.dxf,Dno,600,400,18.5,Hrast(18),2,1,0,0,F\r\n");
    // Number 1 again: the two lines already in the file must be gone and this board's line must
    // stand alone.
    TGemPanel::Napravifile2D(*b, nullptr, 1, bench.Out("b.dxf"));
    EXPECT_EQ(bench.OutText("EnRoute.txt"), "b.dxf,Dno,600,400,18.5,Hrast(18),1,1,0,0,F\r\n");
    // without a material: no name, no grain
    a->StoreTexIndex(-1);
    // RouterCad keeps its own data file. With no material the name before "(18)" is empty, and the
    // ninth field is 1 where the grained boards above have 0.
    TrouterCadPanel::Napravifile2D(*a, nullptr, 1, bench.Out("c.dxf"));
    EXPECT_EQ(bench.OutText("RouterCad.txt"), "c.dxf,Bok,600,400,18,(18),1,1,1,0,F\r\n");
}

TEST(PanelWriters, MaterialCodeAndPartNameTemplates)
{
    DxfWriterBench bench;
    PanelMaterials materials;
    // The code option takes the sixth field from MaterialCode instead of the name and thickness.
    // In the name template %bn and %BN both give the board's name, %PEN leaves nothing here, and
    // %FullPath is just "Bok" because the board has no parent.
    bench.Ini("[EnRoute]\r\nMATOPT=code\r\nBOARDNAME=%bn-%PEN|%FullPath|%BN\r\n");
    auto board = PanelBoard(bench, "Bok");
    TGemPanel writer(*board, nullptr);
    // The size fields read 600,400 while the code ends in 400x600: the code hook gets the length
    // along Y first, then the width. DataLine returns the text for the number it is given, so 4
    // needs no earlier boards.
    EXPECT_EQ(writer.DataLine(bench.Out("a.dxf"), 4, *board), "a.dxf,Bok-|Bok|Bok,600,400,18,M3-18-400x600,4,1,0,0,F");
}

TEST(PanelWriters, LayersOfEachWriterAndOneMainFaceOfHoles)
{
    // The checks below count entities found by the outside reader, so without it there is nothing
    // to compare.
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    DxfWriterBench bench;
    PanelMaterials materials;
    auto board = PanelBoard(bench, "Bok");
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 0, 200, 50, 8, 12);
    bench.Hole(*board, 1, 300, 50, 5, 10.5f);
    bench.Saw(*board, 0, 10, 200, 590, 200, 4, 6);
    // The opening's place and size are given in metres. Leaving the curve open makes its polyline
    // differ from the closed outline in the flag checked below.
    TrubneTocke* inner = board->TockeIRupe().DodajKocku({0.1f, 0.1f, 0}, 0.05f, 0.05f);
    inner->SetOtvorena(true);
    TGemPanel::Napravifile2D(*board, nullptr, 1, bench.Out("e.dxf"));
    TrouterCadPanel::Napravifile2D(*board, nullptr, 1, bench.Out("r.dxf"));

    const testing::DxfSeen e = testing::ReadDxfWithEzdxf(bench.Out("e.dxf"));
    ASSERT_TRUE(e.ok) << e.error;
    // EnRoute layer names carry the thickness, or for holes the diameter and depth: a hole of 8,
    // 12 deep, lands on "DrillHole_8/12". The RouterCad drawing further down has the same entities
    // on layers without the part after the slash.
    EXPECT_EQ(e.Count("External_Male/18", "POLYLINE"), 1);
    EXPECT_EQ(e.Count("Internal_Female/18", "POLYLINE"), 1);
    // face 0 has more holes: its two are drawn, face 1's not
    EXPECT_EQ(e.Count("DrillHole_8/12", "CIRCLE"), 2);
    EXPECT_EQ(e.Count("DrillHole_5/10.5"), 0);
    EXPECT_EQ(e.Count("Saw", "POLYLINE"), 1);
    // Has compares group code and value: 70 is the polyline flag, 1 for closed and 0 for open, 39
    // the thickness and 62 the colour. A circle's 39 is the hole's depth of 12, whereas the
    // outline's is the board's 18.
    for (const testing::DxfEntity& entity : e.entities) {
        if (entity.layer == "Internal_Female/18" || entity.layer == "Saw") {
            EXPECT_TRUE(entity.Has("70=0")) << entity.layer; // open
        }
        if (entity.layer == "External_Male/18") {
            EXPECT_TRUE(entity.Has("39=18") && entity.Has("70=1"));
        }
        if (entity.type == "CIRCLE") {
            EXPECT_TRUE(entity.Has("39=12") && entity.Has("62=7") && !entity.Has("210=0"));
        }
    }
    const testing::DxfSeen r = testing::ReadDxfWithEzdxf(bench.Out("r.dxf"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.Count("External_Male", "POLYLINE"), 1);
    EXPECT_EQ(r.Count("Internal_Female", "POLYLINE"), 1);
    EXPECT_EQ(r.Count("DrillHole_8", "CIRCLE"), 2);
}

TEST(PanelWriters, ClassPathNumbersByTheRunsFileList)
{
    DxfWriterBench bench;
    PanelMaterials materials;
    // The job record holds the file list checked below, so it has to exist before the run and the
    // writers use it.
    CreateCncJobRecord();
    auto a = PanelBoard(bench, "Bok"), b = PanelBoard(bench, "Dno");
    TCncMake run; // a new run empties the list
    // Each board gets its own writer, but they share one run. No number is passed in: the second
    // board becomes 2 by its place in the file list, which is also why its line is added to the
    // data file instead of replacing the first.
    for (auto* board : {a.get(), b.get()}) {
        TGemPanel writer(*board, &run);
        writer.ClassNapravifile(*board, &run, bench.Out(board->Naziv() + ".dxf"), false);
    }
    EXPECT_EQ(CncJobRecord()->Files, (std::vector<std::string>{bench.Out("Bok.dxf"), bench.Out("Dno.dxf")}));
    EXPECT_EQ(bench.OutText("EnRoute.txt"),
              "Bok.dxf,Bok,600,400,18,Hrast(18),1,1,0,0,F\r\nDno.dxf,Dno,600,400,18,Hrast(18),2,1,0,0,F\r\n");
    FreeCncJobRecord();
}

TEST(PanelWriters, ADataFileThatCannotBeWrittenIsThatBoardsError)
{
    DxfWriterBench bench;
    PanelMaterials materials;
    PanelNcLog log;
    std::filesystem::create_directories(bench.path() / "out" / "EnRoute.txt"); // a folder in its place
    auto board = PanelBoard(bench, "Bok");
    // The failure must not escape as an exception, since that would stop the boards after this
    // one; it goes to the log instead.
    EXPECT_NO_THROW(TGemPanel::Napravifile2D(*board, nullptr, 1, bench.Out("a.dxf")));
    EXPECT_FALSE(bench.OutText("a.dxf").empty()); // the drawing stands
    ASSERT_EQ(NcLogSession()->Count(), 1);
    // A rfind limited to position 0 is a prefix test: the entry has to open with the board's name,
    // so the user can tell which board failed.
    EXPECT_EQ((*NcLogSession())[0].rfind("Bok: ", 0), 0u);
    EXPECT_NE((*NcLogSession())[0].find("EnRoute.txt"), std::string::npos);
}

TEST(PanelWriters, BoardsPlacedIntoAPanelDrawing)
{
    DxfWriterBench bench;
    auto panelBoard = PanelBoard(bench, "Ploca");
    auto part = PanelBoard(bench, "Bok");
    bench.Hole(*part, 0, 100, 50, 8, 12);
    TGemPanel panel(*panelBoard, nullptr);
    TdxfSave drawing;
    // The hole at (100, 50) with the offset (1000, 2000) must come out at X 2000 + 50 = 2050 and Y
    // 1000 + 100 = 1100.
    panel.AddToPanel({1000, 2000, 0}, *part, drawing, 2, false);
    const std::string text = drawing.Text();
    // the part is turned for the drawing and placed at the offset with x and y exchanged
    EXPECT_NE(text.find("CIRCLE\r\n5\r\n1\r\n8\r\nDrillHole_8/12\r\n62\r\n7\r\n39\r\n12\r\n10\r\n2050\r\n20\r\n1100\r\n"),
              std::string::npos)
        << text;
    ASSERT_NE(panel.Slika(), nullptr);
    EXPECT_EQ(panel.Slika()->Width, 200); // 400 x 0.5 after the turn
    // The switch is set on the panel's board, not on the part, and still keeps the part's holes
    // out. The part's outline has to remain in the drawing.
    panelBoard->CncSetupDaske().NestingDoNotDrill = true;
    TdxfSave undrilled;
    TGemPanel(*panelBoard, nullptr).AddToPanel({}, *part, undrilled, 2, false);
    EXPECT_EQ(undrilled.Text().find("CIRCLE"), std::string::npos);
    EXPECT_NE(undrilled.Text().find("External_Male/18"), std::string::npos);

    // a snake cut: open, carrying the thickness
    TGemPanel cutter(*panelBoard, nullptr);
    TdxfSave snakes;
    // CreatePanel hands over the drawing that DoCutLine then writes to, so it has to come first,
    // and the drawing must outlive the cutting. The 39 group of 18 expected below is the thickness
    // of the panel's board.
    cutter.CreatePanel(1, &snakes, "", 0);
    cutter.DoCutLine({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
    EXPECT_NE(snakes.Text().find("POLYLINE\r\n5\r\n1\r\n8\r\nSnake\r\n62\r\n1\r\n66\r\n1\r\n10\r\n0\r\n20\r\n0\r\n"
                                 "39\r\n18\r\n70\r\n0\r\n"),
              std::string::npos);
}

} // namespace
} // namespace kastro
