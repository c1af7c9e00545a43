// The in-memory drawing and its DXF text: the fixed sections, layers by exact name
// listed last first, entity texts with their handles, thickness and extrusion groups,
// the extents, and what outside readers (ezdxf's tag loader and its strict loading)
// make of the file.

#include "cnc/dxfsave.h"
#include "cnc/dxfreader.h"
#include "shell/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace kastro {
namespace {

// Reads in binary mode so that CR LF line ends reach the comparison unchanged. A file that cannot
// be opened gives an empty string.
std::string DxfFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The groups as "code|value" lines joined by "/", for compact expectations.
std::string Groups(const std::string& text)
{
    std::string out;
    std::istringstream in(text);
    std::string code, value;
    while (std::getline(in, code) && std::getline(in, value)) {
        // getline takes off the LF and leaves the CR. A code line must not be empty, since
        // pop_back on an empty string is undefined; a value is tested first.
        code.pop_back();
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        out += (out.empty() ? "" : "/") + code + "|" + value;
    }
    return out;
}

TEST(DxfSave, AnEmptyDrawingMatchesItsFixtureByteForByte)
{
    testing::TempFolder folder;
    const std::string file = folder / "empty.dxf";
    TdxfSave drawing(0);
    ASSERT_TRUE(drawing.SaveFile(file));
    // Stands before the skip, so the bytes are compared even where ezdxf is not installed.
    EXPECT_EQ(DxfFileBytes(file), DxfFileBytes(TestFilePath(KASTRO_TEST_DATA, "/emptydrawing.dxf")));
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    const testing::DxfSeen seen = testing::ReadDxfWithEzdxf(file);
    ASSERT_TRUE(seen.ok) << seen.error;
    EXPECT_TRUE(seen.layers.empty());
    EXPECT_TRUE(seen.entities.empty());
}

TEST(DxfSave, EntityTextsWithHandlesThicknessAndExtrusion)
{
    TdxfSave drawing;
    TDxfPolyline& pl = drawing.Entities.NewPolyLine("Panel");
    pl.NewVertex({0, 0, 0});
    pl.NewVertex({600, 0, 0});
    // The empty layer name stands for the polyline's own layer, and 2.5 is written as group 42,
    // the bulge, of this vertex.
    pl.NewArc({600, 18.3f, 0}, "", 2.5f);
    // The argument is the first handle, written as group 5. No depth is set yet, so group 39 is
    // absent.
    EXPECT_EQ(Groups(pl.GetSaveString(1)),
              "0|POLYLINE/5|1/8|Panel/62|1/66|1/10|0/20|0/70|1/"
              "0|VERTEX/5|1/8|Panel/10|0/20|0/30|0/0|VERTEX/5|2/8|Panel/10|600/20|0/30|0/"
              "0|VERTEX/5|3/8|Panel/10|600/20|18.3/30|0/42|2.5/0|SEQEND/5|4/8|0");
    pl.depth = -18;
    pl.Closed = false;
    // The thickness loses its sign, so a depth of -18 is written as 39|18.
    EXPECT_NE(Groups(pl.GetSaveString(1)).find("/20|0/39|18/70|0/0|VERTEX"), std::string::npos);
    pl.UseLwPoly = true;
    pl.extrude = {0, 0, 1};
    EXPECT_EQ(Groups(pl.GetSaveString(4)),
              "0|LWPOLYLINE/5|4/8|Panel/62|1/6|Continuous/70|1/90|3/39|18/10|0/20|0/30|0/10|600/20|0/30|0/"
              "10|600/20|18.3/30|0/42|2.5/210|0/220|0/230|1/0|SEQEND/5|9/8|0");

    // Both ends lie at height 9, yet groups 30 and 31 are written as 0. The layer name differs
    // from "Panel" in case alone and is kept as given.
    TDxfLine& line = drawing.Entities.NewLine({1, 2, 9}, {3.25f, 4, 9}, "panel");
    EXPECT_EQ(Groups(line.GetSaveString(1)),
              "0|LINE/5|1/8|panel/62|7/39|0/10|1/20|2/30|0/11|3.25/21|4/31|0/210|0/220|0/230|1");
    TDxfCircle& circle = drawing.Entities.NewCircle({10, 20, 0}, {0, 1, 0}, "D8", -12, 4);
    EXPECT_EQ(Groups(circle.GetSaveString(1)),
              "0|CIRCLE/5|1/8|D8/62|5/39|12/10|10/20|20/30|0/40|4/210|0/220|1/230|0");
    circle.extrude = {};
    EXPECT_EQ(Groups(circle.GetSaveString(1)).find("210"), std::string::npos);
    // A DXF arc runs counterclockwise from the angle in group 50 to the one in 51. The call passes
    // 90 and then 0, and they come out as 51 and 50, the reverse of the argument order.
    EXPECT_EQ(Groups(drawing.Entities.NewArc({1, 2, 0}, "A", 90, 0, 5).GetSaveString(1)),
              "0|ARC/5|1/8|A/10|1/20|2/30|0/40|5/50|0/51|90");
    // A text's position is written a thousandfold plus 10: 0.5 becomes 510 and 1 becomes 1010. It
    // carries no handle.
    EXPECT_EQ(Groups(drawing.Entities.NewText({0.5f, 1, 0}, "Bok", "T").GetSaveString(1)),
              "0|TEXT/8|T/10|510/20|1010/30|0/40|30/50|0/1|Bok");
    // Five entities have been made, so 5 is the first index past the end. Indexes follow the order
    // of making and leave vertices out, which is why the line is number 1.
    EXPECT_EQ(drawing.Entities.GetEntiti(5), nullptr);
    EXPECT_EQ(drawing.Entities.GetEntiti(-1), nullptr);
    EXPECT_EQ(drawing.Entities.GetEntiti(1), &line);
}

// Single arithmetic leaves noise below a thousandth; a program never shows it.
TEST(DxfSave, CoordinatesWithinAThousandthOfAWholeOnePrintAsIt)
{
    TdxfSave drawing;
    TDxfLine& line = drawing.Entities.NewLine({8.999939f, 761.0001f, 0}, {570.0001f, 18.3f, 0}, "L");
    EXPECT_NE(Groups(line.GetSaveString(1)).find("/10|9/20|761/30|0/11|570/21|18.3/"), std::string::npos)
        << line.GetSaveString(1);
}

// Every entity, vertex and SEQEND has a handle of its own, so a strict reader keeps
// every entity: two polylines, a line and a circle.
TEST(DxfSave, AStrictReaderLoadsEveryEntityOfADrawing)
{
    testing::TempFolder folder;
    TdxfSave drawing;
    for (const char* layer : {"PANEL", "D8_Z12"}) {
        TDxfPolyline& pl = drawing.Entities.NewPolyLine(layer);
        for (Vec3f p : {Vec3f{0, 0, 0}, Vec3f{600, 0, 0}, Vec3f{600, 400, 0}})
            pl.NewVertex(p);
    }
    drawing.Entities.NewLine({0, 0, 0}, {10, 0, 0}, "L");
    drawing.Entities.NewCircle({10, 20, 0}, {}, "D8", 0, 4);
    const std::string text = drawing.Text();
    std::vector<std::string> handles;
    std::istringstream in(text);
    // Reading in pairs keeps a value of 5 from being taken for the handle code. The CR belongs to
    // the comparison because getline leaves it.
    for (std::string code, value; std::getline(in, code) && std::getline(in, value);)
        if (code == "5\r")
            handles.push_back(value);
    // A polyline takes five handles: its own, three for the vertices and one for SEQEND. Two
    // polylines, the line and the circle make 12.
    EXPECT_EQ(handles.size(), 12u);
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::adjacent_find(handles.begin(), handles.end()), handles.end()) << text;
    const std::string file = folder / "strict.dxf";
    ASSERT_TRUE(drawing.SaveFile(file));
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    const testing::DxfStrict strict = testing::ReadDxfStrictly({file})[0];
    EXPECT_TRUE(strict.ok) << strict.error;
    EXPECT_EQ(strict.entities, 4);
}

TEST(DxfSave, ATwoDimensionalDrawingNeverWritesExtrusion)
{
    TdxfSave drawing;
    drawing.Mode2D = true;
    TDxfCircle& circle = drawing.Entities.NewCircle({10, 20, 0}, {1, 0, 0}, "D8", 0, 4);
    EXPECT_EQ(Groups(circle.GetSaveString(1)).find("210"), std::string::npos);
    EXPECT_NE(Groups(circle.GetSaveString(1)).find("39|0"), std::string::npos); // a circle always has its 39
}

TEST(DxfSave, LayersByExactNameListedLastFirstAndExtentsOfVerticesAndLines)
{
    testing::TempFolder folder;
    TdxfSave drawing;
    TDxfPolyline& pl = drawing.Entities.NewPolyLine("PANEL");
    pl.NewVertex({-5, 0, 0});
    pl.NewVertex({600, 18.3f, 0});
    drawing.Entities.NewLine({0, -2, 0}, {10, 0, 7}, "panel");
    drawing.Entities.NewCircle({9000, 9000, 0}, {}, "D8", 0, 4); // circles do not count
    // the vertices lie on their polyline's layer: no layer goes without a name
    ASSERT_EQ(drawing.LayerList.size(), 3u);
    EXPECT_EQ(drawing.LayerList[0]->entity_List.size(), 3u);
    EXPECT_EQ(&LayerByName(drawing.Entities, "panel"), drawing.LayerList[1].get());
    EXPECT_EQ(EntityLayerName(*pl.VertList[0]), "PANEL");

    const std::string text = Groups(drawing.Text());
    // The corners mix points of different entities: -5 and 600 come from the polyline, -2 and the
    // height 7 from the line. 18.3 appears as 18.2999992370605 because the header writes the
    // single value with 15 digits, without the rounding to thousandths that entities such as the
    // line get.
    EXPECT_EQ(text.substr(0, text.find("/0|ENDSEC")),
              "0|SECTION/2|HEADER/9|$EXTMIN/10|-5/20|-2/30|0/9|$EXTMAX/10|600/20|18.2999992370605/30|7");
    EXPECT_NE(text.find("2|LAYER/0|LAYER/2|D8/62|0/0|LAYER/2|panel/62|0/0|LAYER/2|PANEL/62|0/0|ENDTAB"),
              std::string::npos);

    const std::string file = folder / "layers.dxf";
    ASSERT_TRUE(drawing.SaveFile(file));
    if (!testing::EzdxfThere())
        GTEST_SKIP() << "python3-ezdxf not installed (scripts/setup-deps.sh)";
    const testing::DxfSeen seen = testing::ReadDxfWithEzdxf(file);
    ASSERT_TRUE(seen.ok) << seen.error;
    EXPECT_EQ(seen.layers, (std::vector<std::string>{"D8", "panel", "PANEL"}));
    EXPECT_EQ(seen.Count("PANEL", "POLYLINE"), 1);
    EXPECT_EQ(seen.Count("panel", "LINE"), 1);
    EXPECT_EQ(seen.Count("D8", "CIRCLE"), 1);
    EXPECT_EQ(seen.Of("POLYLINE")[0]->vertices, (std::vector<std::string>{"-5,0,0", "600,18.3,0"}));
}

TEST(DxfSave, NumbersOfTheThreeFormats)
{
    TdxfSave drawing;
    // A float holds 123456789 as 123456792, which still gives 1.234568E+008. The values 0.000001
    // and 1e-4 are below half a thousandth and become 0.
    TDxfLine& line = drawing.Entities.NewLine({123456789.0f, 0.000001f, 0}, {-0.5f, 1e-4f, 0}, "L");
    line.depth = 0;
    // 7 significant digits with a 3-digit exponent, halves away from zero, of the
    // value at whole thousandths
    EXPECT_NE(Groups(line.GetSaveString(1)).find("10|1.234568E+008/20|0/30|0/11|-0.5/21|0/"),
              std::string::npos)
        << line.GetSaveString(1);
    TDxfArc& arc = drawing.Entities.NewArc({0.000001f, 0, 0}, "A", 0, 0, 12345678901.0f);
    // An arc is written with ten significant digits and a five-digit exponent and is not rounded
    // to thousandths, so 0.000001 shows the error of its float.
    EXPECT_NE(Groups(arc.GetSaveString(1)).find("10|9.999999975E-00007/"), std::string::npos) << arc.GetSaveString(1);
    // The nearest float to 12345678901 is 12345678848, hence the final digits 7885.
    EXPECT_NE(Groups(arc.GetSaveString(1)).find("40|1.234567885E+00010/"), std::string::npos) << arc.GetSaveString(1);
}

} // namespace
} // namespace kastro
