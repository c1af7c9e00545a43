// The AutoCAD board drawing: layer templates filled per kind of machining, the
// outline rectangle after the board's turn, side holes as rectangles or lines, saw
// lines, milling paths named after their tool, one file per machined main face named
// by the side count and side code, and what ezdxf's tag loader reads back.

#include "cnc/writers/dxfboard.h"
#include "cnc/dxfreader.h"
#include "dxfwriterbench.h"
#include "model/boardprogram.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Draws small boards with TDxfBoard and checks the file names, the program names left on the board
// and the DXF content. A test writes the layer templates of the [ACAD] section where it needs
// them, builds a board, sends it through WriteDxfBoard and reads the drawing back as raw text or
// through ezdxf. Unless names are kept, the file name gets two digits in front: the number of
// machined main faces, then the side code, so P.dxf becomes 12P.dxf for one face on side 2. Raw
// text checks work without ezdxf, while the parsed ones need it.
testing::DxfSeen SeenByEzdxf(const std::string& file)
{
    testing::DxfSeen seen = testing::ReadDxfWithEzdxf(file);
    EXPECT_TRUE(seen.ok) << seen.error;
    return seen;
}

// Uses a new writer for each call and sets Build before the drawing is made. Build 0 draws the
// milling, 1 the saw lines and holes, and 2, the default, both. The file is a base name: the
// writer adds the two digits, or takes the board's program name instead when keepName is set.
void WriteDxfBoard(Tdaska& board, const std::string& file, bool keepName = false, int build = 2)
{
    TDxfBoard writer(board, nullptr);
    writer.Build = build;
    writer.ClassNapravifile(board, nullptr, file, keepName);
}

TEST(DxfBoard, TwoVerticalHolesOnAPanelOfSixHundredByFourHundred)
{
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    DxfWriterBench bench;
    // The placeholders are filled from each hole, so diameter 8 and depth 12 give the layer
    // D8_Z12, which both holes share.
    bench.Ini("[ACAD]\r\nVERT=D%DIAMETER%_Z%DEPTH%\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 12);
    bench.Hole(*board, 0, 500, 350, 8, 12);
    SetProgram(*board, 0, "P");
    WriteDxfBoard(*board, bench.Out("P.dxf"));

    // standing, not turned: side code 2
    ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"12P.dxf"});
    // The writer stores the prefixed name back on the board, where it replaces the "P" set above.
    EXPECT_EQ(GetCleanProgram(*board, 0), "12P");
    const testing::DxfSeen seen = SeenByEzdxf(bench.Out("12P.dxf"));
    EXPECT_EQ(seen.layers, (std::vector<std::string>{"D8_Z12", "PANEL"}));
    ASSERT_EQ(seen.Count("PANEL", "POLYLINE"), 1);
    EXPECT_EQ(seen.Of("POLYLINE")[0]->vertices, (std::vector<std::string>{"0,0,0", "600,0,0", "600,400,0", "0,400,0"}));
    // Group 70 with value 1 marks the polyline as closed, which is why four vertices are enough
    // for the outline.
    EXPECT_TRUE(seen.Of("POLYLINE")[0]->Has("70=1"));
    EXPECT_EQ(seen.Count("D8_Z12", "CIRCLE"), 2);
    for (const testing::DxfEntity* circle : seen.Of("CIRCLE")) {
        // Group 40 is the radius, half of the hole's diameter 8.
        EXPECT_TRUE(circle->Has("40=4"));
        EXPECT_FALSE(circle->Has("210=0")); // a two-dimensional drawing
    }
    EXPECT_TRUE(seen.Of("CIRCLE")[0]->Has("10=100") && seen.Of("CIRCLE")[0]->Has("20=50"));
    // One outline and two circles, with nothing else in the drawing.
    EXPECT_EQ(seen.entities.size(), 3u);
}

TEST(DxfBoard, SideHolesAsRectanglesLinesOrNothing)
{
    DxfWriterBench bench;
    for (int bocne : {0, 1, 2}) {
        // %SIDE% is the face number, so a hole of diameter 8 on face 2 lands on layer R8_2.
        bench.Ini("[ACAD]\r\nBOCNERUPE=" + std::to_string(bocne) + "\r\nHREAR=R%DIAMETER%_%SIDE%\r\n");
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 2, 100, 9, 8, 30); // rear edge, 9 up in the thickness
        WriteDxfBoard(*board, bench.Out("S" + std::to_string(bocne) + ".dxf"));
        const std::string text = bench.OutText("12S" + std::to_string(bocne) + ".dxf");
        if (bocne == 0) {
            EXPECT_NE(text.find("\r\n8\r\nR8_2\r\n62\r\n1\r\n66\r\n1\r\n"), std::string::npos); // a polyline
            // The rectangle is the hole seen from above: X 100 minus the radius 4 gives 96, and Y
            // 400 is the rear edge where the drill enters. Z keeps the height 9.
            EXPECT_NE(text.find("10\r\n96\r\n20\r\n400\r\n30\r\n9\r\n"), std::string::npos);
            // The opposite corner: 100 + 4 = 104, and 400 minus the depth 30 gives 370.
            EXPECT_NE(text.find("10\r\n104\r\n20\r\n370\r\n30\r\n9\r\n"), std::string::npos);
        } else if (bocne == 1) {
            // The line is the hole's axis, from Y 400 to Y 370 at X 100. It lies at Z 0, unlike
            // the rectangle, which keeps the height 9.
            EXPECT_NE(text.find("\r\n8\r\nR8_2\r\n62\r\n7\r\n39\r\n0\r\n10\r\n100\r\n20\r\n400\r\n30\r\n"
                                "0\r\n11\r\n100\r\n21\r\n370\r\n"),
                      std::string::npos);
        } else {
            EXPECT_EQ(text.find("R8"), std::string::npos);
        }
    }
    // The skip comes after the raw text checks, so those run even where ezdxf is not installed.
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    EXPECT_EQ(SeenByEzdxf(bench.Out("12S0.dxf")).Count("R8_2", "POLYLINE"), 1);
    EXPECT_EQ(SeenByEzdxf(bench.Out("12S1.dxf")).Count("R8_2", "LINE"), 1);
    // The single entity left is the board's outline.
    EXPECT_EQ(SeenByEzdxf(bench.Out("12S2.dxf")).entities.size(), 1u);
}

TEST(DxfBoard, BothFacesTwoFilesAndTheKeepNameFlag)
{
    DxfWriterBench bench;
    const struct {
        bool keepName;
        std::vector<std::string> files;
        std::string program0, program1;
    } cases[] = {
        {false, {"21P.dxf", "22P.dxf"}, "22K", "21K"},
        {true, {"K.dxf", "R.dxf"}, "K", "R"},
    };
    for (const auto& c : cases) {
        // Called before the folder is emptied, while the drawings of the case before are still
        // there.
        bench.ExpectDxfFilesReadBack();
        std::filesystem::remove_all(bench.path() / "out");
        std::filesystem::create_directories(bench.path() / "out");
        auto board = bench.Board(600, 400);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        bench.Hole(*board, 1, 200, 50, 5, 10);
        SetProgram(*board, 0, "K");
        SetProgram(*board, 1, "R");
        WriteDxfBoard(*board, bench.Out("P.dxf"), c.keepName);
        EXPECT_EQ(bench.OutFiles(), c.files) << c.keepName;
        EXPECT_EQ(GetCleanProgram(*board, 0), c.program0);
        EXPECT_EQ(GetCleanProgram(*board, 1), c.program1);
    }
    // the second file holds face 1 alone, on the other side of the table
    const std::string second = bench.OutText("R.dxf");
    // The folder still holds the files of the last case, where names were kept, so face 1 is found
    // under its program name R.
    EXPECT_NE(second.find("TOP"), std::string::npos);
    EXPECT_NE(second.find("40\r\n2.5\r\n"), std::string::npos);
    // Radius 4 would be the hole of diameter 8 on face 0; radius 2.5 above is the one of diameter
    // 5 on face 1.
    EXPECT_EQ(second.find("40\r\n4\r\n"), std::string::npos);
}

TEST(DxfBoard, ALongBoardIsTurnedFirst)
{
    DxfWriterBench bench;
    for (TSmjerDaske smjer : {VertBok, Horiz}) {
        auto board = bench.Board(400, 600);
        board->SetSmjer(smjer);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        const std::string name = smjer == Horiz ? "H.dxf" : "V.dxf";
        WriteDxfBoard(*board, bench.Out(name));
        // turned: a lying board is on side 2, a standing one on side 1
        const std::string file = (smjer == Horiz ? "12" : "11") + name;
        const std::string text = bench.OutText(file);
        ASSERT_FALSE(text.empty()) << file;
        // The board was given as 400 by 600; after the turn its long side lies along X.
        EXPECT_NE(text.find("$EXTMAX\r\n10\r\n600\r\n20\r\n400\r\n"), std::string::npos);
        EXPECT_NE(text.find("10\r\n50\r\n20\r\n100\r\n30\r\n0\r\n40\r\n4\r\n"), std::string::npos); // x and y swapped
    }
}

TEST(DxfBoard, BuildValueSawLinesAndMillingLayers)
{
    DxfWriterBench bench;
    // The placeholders are matched whatever their case, and %tool% may appear twice. With the tool
    // file below, the part before the bar becomes Glodalo10_10_1_Glodalo10, where 1 stands for
    // left compensation.
    bench.Ini("[ACAD]\r\nROUTING=%tool%_%Diameter%_%COMP%_%tool%|%depth%\r\nVSAW=S%DIAMETER%x%DEPTH%c%COMP%f%SIDE%\r\n");
    bench.Tool("T5", "mill5.txt", "TOOLNAME=Glodalo10\r\nDIAM=10\r\n");
    for (int build : {0, 1, 2}) {
        auto board = bench.Board(600, 400);
        bench.MillOutline(*board, "5");
        board->TockeIRupe().GetRubne()->MillInfo().CncToolCompensation = ctcLeft;
        // Fills the VSAW template: width 4, depth 6.5, compensation 2 and face 0 give S4x6.5c2f0.
        bench.Saw(*board, 0, 10, 200, 590, 200, 4, 6.5f, 2);
        bench.Hole(*board, 0, 100, 50, 8, 12);
        WriteDxfBoard(*board, bench.Out("B" + std::to_string(build) + ".dxf"), false, build);
        const std::string text = bench.OutText("12B" + std::to_string(build) + ".dxf");
        // The search ends at the bar, so the depth written after it is left open.
        const bool milled = text.find("Glodalo10_10_1_Glodalo10|") != std::string::npos;
        const bool sawn = text.find("S4x6.5c2f0") != std::string::npos;
        EXPECT_EQ(milled, build != 1) << build;
        EXPECT_EQ(sawn, build != 0) << build;
        EXPECT_EQ(text.find("CIRCLE") != std::string::npos, build != 0) << build;
    }
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    const testing::DxfSeen seen = SeenByEzdxf(bench.Out("12B2.dxf"));
    ASSERT_EQ(seen.Count("S4x6.5c2f0", "POLYLINE"), 1);
    const testing::DxfEntity& saw = *seen.Of("POLYLINE")[1];
    EXPECT_EQ(saw.vertices, (std::vector<std::string>{"10,200,0", "590,200,0"}));
    EXPECT_TRUE(saw.Has("62=2"));
    const testing::DxfEntity& path = *seen.Of("POLYLINE")[2];
    EXPECT_EQ(path.layer.rfind("Glodalo10_10_1_Glodalo10|", 0), 0u);
    // Four corners and the return to the start make at least five points. Unlike the board's
    // outline, the milling path repeats its first point.
    ASSERT_GE(path.vertices.size(), 5u);
    EXPECT_EQ(path.vertices.front(), path.vertices.back()); // the closed outline returns to its start
}

} // namespace
} // namespace kastro
