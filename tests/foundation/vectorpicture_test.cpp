/*
 * Feeds short float arrays to BuildVectorPicture and checks the faces it makes. Markers and
 * coordinates share one array, and a marker decides how the floats after it are read: as a line, a
 * polygon, a point, or a PT value that changes the pen, starts an object or belongs to a label.
 * The picture is 100 high, so y comes out as 100 minus the given y.
 */
#include "foundation/vectordrawing.h"
#include "foundation/vectorpicture.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {
constexpr float PT = 0x0700, POINT = 0x0701, LINE = 0x0702, POLY = 0x0703, RESET = 0x0707;

std::unique_ptr<TVMObjects> Build(const std::vector<float>& values, const std::vector<std::string>& labels = {})
{
    return BuildVectorPicture(640, 100, static_cast<int>(values.size()), values.data(), labels);
}
} // namespace

TEST(VectorPicture, LinesAndPolygonsTurnYDown)
{
    // RESET is read like LINE, two points of three floats. POLY is followed by its vertex count,
    // and the stray 99 at the end adds no face. Line depths stay as given, while the polygon's
    // 0.25 becomes 25.
    const auto picture = Build({LINE, 1, 10, 0.5f, 2, 20, 0.5f, RESET, 3, 30, 0, 4, 40, 0, POLY, 3, 0, 0, 0.25f, 1, 0, 0,
                                1, 1, 0, 99});
    EXPECT_EQ(picture->scale, 2);
    ASSERT_EQ(picture->Count(), 1);
    const TVMFFaceList& faces = picture->GetFaceObject(0);
    ASSERT_EQ(faces.Count(), 3);
    EXPECT_EQ(faces.getFace(0).Vertices[0].y, 90);
    EXPECT_EQ(faces.getFace(0).Vertices[1].y, 80);
    EXPECT_EQ(faces.getFace(0).Vertices[0].z, 0.5f);
    EXPECT_EQ(faces.getFace(1).Vertices[1].x, 4);
    ASSERT_EQ(faces.getFace(2).Vertices.size(), 3u);
    EXPECT_EQ(faces.getFace(2).Vertices[0].z, 25); // polygon depths times 100
}

TEST(VectorPicture, MarkersSetTheStyleAndStartObjects)
{
    // Markers 4, 7 and 11 together give the first line its type, width and colour. The next marker
    // 0 starts a new object and also returns the pen to 0, 1 and 0.
    const auto picture = Build({PT, 0, PT, 0, PT, 4, PT, 7, PT, 11, LINE, 0, 0, 0, 1, 1, 0, PT, 0, PT, 0, LINE, 0, 0, 0,
                                1, 1, 0});
    ASSERT_EQ(picture->Count(), 2); // a second marker 0 starts no empty object
    const TVMFface& styled = picture->GetFaceObject(0).getFace(0);
    EXPECT_EQ(styled.Lntype, 1);
    EXPECT_EQ(styled.Lnwidth, 3);
    EXPECT_EQ(styled.Lncolor, 0x808080u);
    const TVMFface& plain = picture->GetFaceObject(1).getFace(0);
    EXPECT_EQ(plain.Lntype, 0);
    EXPECT_EQ(plain.Lnwidth, 1);
    EXPECT_EQ(plain.Lncolor, 0u);
}

TEST(VectorPicture, Labels)
{
    // The PT before the point picks the kind of label and the PT after it brings the value. Kind
    // 15 divides by ten, so 455 gives 45.5. Kind 16 joins two values as text but keeps a single
    // one as a number. Kind 17 is a zero-based index into the labels, so 1 finds "Ladica 2" and 7
    // finds nothing.
    const struct {
        std::vector<float> values;
        const char* text;
        float value;
    } cases[] = {
        {{PT, 1, POINT, 5, 5, 0, PT, 42}, "", 42},
        {{PT, 13, POINT, 5, 5, 0, PT, 600}, "L=600", 600},
        {{PT, 14, POINT, 5, 5, 0, PT, 2.5f}, "R=2.5", 2.5f},
        {{PT, 15, POINT, 5, 5, 0, PT, 455}, "ş", 45.5f},
        {{PT, 16, POINT, 5, 5, 0, PT, 8, PT, 12}, "ř8/12", 0},
        {{PT, 16, POINT, 5, 5, 0, PT, 8}, "ř", 8},
        {{PT, 17, POINT, 5, 5, 0, PT, 1, PT, 0}, "Ladica 2", 0},
        {{PT, 17, POINT, 5, 5, 0, PT, 7, PT, 0}, "", 0},
    };
    for (const auto& c : cases) {
        const auto picture = Build(c.values, {"Ladica 1", "Ladica 2"});
        ASSERT_GE(picture->GetFaceObject(0).Count(), 1) << c.text;
        const TVMFface& face = picture->GetFaceObject(0).getFace(0);
        EXPECT_EQ(face.text, c.text);
        EXPECT_FLOAT_EQ(face.Value, c.value) << c.text;
        EXPECT_EQ(face.Vertices.size(), 1u);
        EXPECT_EQ(face.Vertices[0].y, 95);
    }
}

TEST(VectorPicture, NeverReadsPastTheReportedValues)
{
    const std::vector<float> values{LINE, 0, 0, 0, 1, 1, 0, POLY, 1000, 0, 0, 0, POLY, -5, LINE, 1};
    // Overflow (-1), nothing, a truncated polygon and a truncated line: no crash, and
    // only complete records become faces.
    EXPECT_EQ(BuildVectorPicture(1, 1, -1, values.data())->GetFaceObject(0).Count(), 0);
    EXPECT_EQ(BuildVectorPicture(1, 1, 0, nullptr)->GetFaceObject(0).Count(), 0);
    // Twelve floats hold the whole line and a polygon that claims 1000 vertices but has one, so
    // only the line counts. With five, the line itself lacks two coordinates.
    EXPECT_EQ(BuildVectorPicture(1, 1, 12, values.data())->GetFaceObject(0).Count(), 1);
    EXPECT_EQ(BuildVectorPicture(1, 1, 5, values.data())->GetFaceObject(0).Count(), 0);
    const std::vector<float> label{PT, 16, POINT, 1, 2};
    EXPECT_EQ(BuildVectorPicture(1, 1, 5, label.data())->GetFaceObject(0).Count(), 0);
    const std::vector<std::string> longText{std::string(300, 'x')};
    const std::vector<float> text{PT, 17, POINT, 1, 2, 3, PT, 0};
    EXPECT_EQ(BuildVectorPicture(1, 1, 8, text.data(), longText)->GetFaceObject(0).getFace(0).text.size(), 255u);
}
