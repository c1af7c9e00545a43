// The TwinCam drawing: outline lines carrying the thickness, kerf rectangles by the
// saw's side (with a width also for a cut whose line passes through the origin),
// holes in the plane of their face or in the top view, and the face-1 drawing under
// the "D" name.

#include "cnc/writers/twincam.h"
#include "cnc/dxfreader.h"
#include "dxfwriterbench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace kastro {
namespace {

// Each vertex comes as text like "10,198,0"; the char takes up the commas. The order is kept, so
// c[0] to c[1] is one long side of the kerf and c[1] to c[2] its width.
std::vector<Vec3f> KerfCorners(const testing::DxfEntity& kerf)
{
    std::vector<Vec3f> corners;
    for (const std::string& v : kerf.vertices) {
        Vec3f p;
        char comma;
        std::istringstream(v) >> p.x >> comma >> p.y >> comma >> p.z;
        corners.push_back(p);
    }
    return corners;
}

TEST(TwinCam, KerfRectanglesBySawSide)
{
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    // The side numbers are drawn in this order because the kerfs are later looked up by side
    // number. The file must therefore keep the order in which the cuts were added.
    for (int side : {0, 1, 2})
        bench.Saw(*board, 0, 10, 200, 590, 200, 4, 6, side);
    TTwinCam writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("k.dxf"), false);
    const testing::DxfSeen seen = testing::ReadDxfWithEzdxf(bench.Out("k.dxf"));
    ASSERT_TRUE(seen.ok) << seen.error;
    const std::vector<const testing::DxfEntity*> kerfs = seen.Of("POLYLINE");
    // This has to stop the test on a wrong count, since the loop below indexes all three kerfs.
    ASSERT_EQ(kerfs.size(), 3u);
    // centred on the cut line, on the side away from the origin, on the other side
    const std::vector<std::string> expected[] = {
        {"10,198,0", "590,198,0", "590,202,0", "10,202,0"},
        {"10,200,0", "590,200,0", "590,204,0", "10,204,0"},
        {"10,196,0", "590,196,0", "590,200,0", "10,200,0"},
    };
    for (int side : {0, 1, 2}) {
        EXPECT_EQ(kerfs[std::size_t(side)]->vertices, expected[side]) << side;
        EXPECT_EQ(kerfs[std::size_t(side)]->layer, "SAW");
        // In DXF, group 39 is the thickness and 62 the colour. The cut's depth of 6 goes
        // downwards, hence -6.
        EXPECT_TRUE(kerfs[std::size_t(side)]->Has("39=-6") && kerfs[std::size_t(side)]->Has("62=2"));
    }
    EXPECT_EQ(seen.Count("PANEL", "LINE"), 4);
    // The outline carries the board's thickness of 18 in the same downward way.
    EXPECT_TRUE(seen.Of("LINE")[0]->Has("39=-18"));
}

TEST(TwinCam, AKerfThroughTheOriginKeepsItsWidth)
{
    DxfWriterBench bench;
    auto board = bench.Board(600, 400);
    // A line from (0,0) to (300,200) has the origin on it, so neither side is farther away from
    // it. Side 1 must still choose a side and keep the width of 4.
    bench.Saw(*board, 0, 0, 0, 300, 200, 4, 6, 1);
    TTwinCam writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("o.dxf"), false);
    // The skip comes after the writing, so the writer also runs where ezdxf is not installed.
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    const testing::DxfSeen seen = testing::ReadDxfWithEzdxf(bench.Out("o.dxf"));
    ASSERT_TRUE(seen.ok) << seen.error;
    ASSERT_EQ(seen.Of("POLYLINE").size(), 1u);
    const std::vector<Vec3f> c = KerfCorners(*seen.Of("POLYLINE")[0]);
    ASSERT_EQ(c.size(), 4u);
    // Both short sides are measured. Corners are rounded to thousandths, which is why the
    // tolerance is 0.001.
    EXPECT_NEAR(Length(c[2] - c[1]), 4, 0.001);
    EXPECT_NEAR(Length(c[3] - c[0]), 4, 0.001);
    // square to the cut, with corners at whole thousandths
    EXPECT_NEAR(Dot(c[2] - c[1], c[1] - c[0]) / (Length(c[2] - c[1]) * Length(c[1] - c[0])), 0, 0.0001);
    // The cut's direction is (300,200), so its left normal points to (-200,300). Over a length of
    // 360.56, a width of 4 moves the corner by about (-2.219, 3.328), and x gets smaller.
    EXPECT_LT(c[2].x, c[1].x); // to the left of start -> end
}

TEST(TwinCam, HolesInThreeDimensionsAndInTheTopView)
{
    DxfWriterBench bench;
    // The extra 2 shows up only in the top view: the through hole is 18 deep in the first drawing
    // and 18 + 2 = 20 in the second.
    bench.Ini("[TWINCAM]\r\nPROBOJ_EXTRA=2\r\nBOCNERUPE=1\r\n");
    auto board = bench.Board(600, 400);
    bench.Hole(*board, 0, 100, 50, 8, 18); // through
    bench.Hole(*board, 4, 9, 150, 8, 30);
    TTwinCam writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("h.dxf"), false);
    const std::string threeD = bench.OutText("h.dxf");
    // Group 40 is the radius, half of 8. Groups 210 to 230 hold the normal of the hole's plane,
    // here straight up.
    EXPECT_NE(threeD.find("8\r\nTOP\r\n62\r\n5\r\n39\r\n-18\r\n10\r\n100\r\n20\r\n50\r\n30\r\n0\r\n40\r\n4\r\n"
                          "210\r\n0\r\n220\r\n0\r\n230\r\n1\r\n"),
              std::string::npos);
    // With the normal (-1,0,0), DXF's own axis rule makes the plane's x run along -Y and its y
    // along Z. The hole at 150 along the edge and 9 below the top therefore reads (-150,-9).
    EXPECT_NE(threeD.find("8\r\nLEFT\r\n62\r\n5\r\n39\r\n-30\r\n10\r\n-150\r\n20\r\n-9\r\n30\r\n0\r\n40\r\n4\r\n"
                          "210\r\n-1\r\n220\r\n0\r\n230\r\n0\r\n"),
              std::string::npos)
        << threeD;

    TTwinCam::Napravifile2D(*board, nullptr, bench.Out("t.dxf"));
    const std::string top = bench.OutText("t.dxf");
    // The entity ends right after its radius, with no normal, since the top view lies flat.
    EXPECT_NE(top.find("8\r\nTOP\r\n62\r\n5\r\n39\r\n-20\r\n10\r\n100\r\n20\r\n50\r\n30\r\n0\r\n40\r\n4\r\n0\r\n"),
              std::string::npos)
        << top;
    // Seen from above the edge hole starts at (0,150) on the left edge and its second x is 30, the
    // drilling depth.
    EXPECT_NE(top.find("\r\n8\r\nLEFT\r\n62\r\n7\r\n39\r\n-9\r\n10\r\n0\r\n20\r\n150\r\n30\r\n0\r\n11\r\n30\r\n"),
              std::string::npos);
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    for (const char* file : {"h.dxf", "t.dxf"}) {
        const testing::DxfSeen seen = testing::ReadDxfWithEzdxf(bench.Out(file));
        ASSERT_TRUE(seen.ok) << seen.error;
        EXPECT_EQ(seen.Count("TOP", "CIRCLE"), 1) << file;
        EXPECT_EQ(seen.Count("LEFT"), 1) << file;
    }
}

TEST(TwinCam, ABoardMachinedOnlyOnFaceOneWritesTheDName)
{
    DxfWriterBench bench;
    // The prefix and the tool name of the outline make the layer: "R_" and "5" give R_5.
    bench.Ini("[TWINCAM]\r\nROUTING=R_\r\n");
    auto board = bench.Board(600, 400);
    bench.MillOutline(*board, "5");
    bench.Hole(*board, 1, 100, 50, 5, 10);
    TTwinCam writer(*board, nullptr);
    writer.ClassNapravifile(*board, nullptr, bench.Out("P.dxf"), false);
    // The whole list is compared, so a P.dxf written beside PD.dxf would fail too.
    ASSERT_EQ(bench.OutFiles(), std::vector<std::string>{"PD.dxf"});
    const std::string text = bench.OutText("PD.dxf");
    EXPECT_NE(text.find("8\r\nR_5\r\n"), std::string::npos); // the curves go with it
    // The hole's diameter of 5 is written as a radius.
    EXPECT_NE(text.find("40\r\n2.5\r\n"), std::string::npos);
}

} // namespace
} // namespace kastro
