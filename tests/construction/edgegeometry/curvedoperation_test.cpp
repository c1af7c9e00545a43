#include "construction/edgegeometry/curvedoperations.h"
#include "edge_test_support.h"
#include "foundation/streams.h"
#include "foundation/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace kastro {
namespace {

using test::SamePoints;

using test::D;

// A curve file: the count as written (it may lie), then (a, b, c) records.
std::string CurveFileBytes(std::int32_t count, const std::vector<Vec3f>& records)
{
    std::string bytes(4, '\0');
    std::memcpy(bytes.data(), &count, 4);
    for (const Vec3f& r : records)
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    return bytes;
}

class CurveFileTest : public ::testing::Test {
protected:
    std::string Write(std::int32_t count, const std::vector<Vec3f>& records)
    {
        const std::string path = dir.File("profile" + std::to_string(files++) + ".crv");
        test::WriteBytes(path, CurveFileBytes(count, records));
        return path;
    }

    test::TempDir dir;
    int files = 0;
};

// Records (a, b, c) give the points (a, -b): (0.001, 0.010), (0.003, 0.008), (0.005, 0.004).
const std::vector<Vec3f> kStep = {{0.001f, -0.010f, 7}, {0.003f, -0.008f, 7}, {0.005f, -0.004f, 7}};

TEST_F(CurveFileTest, EdgeCurveStartsAtZeroEndsAtDepthZeroAndRunsTowardsSmallerX)
{
    TCurvedEdgeOperation op;
    op.LoadCurve(Write(3, kStep));
    ASSERT_TRUE(op.Profile());
    // Moved by (-0.001, -0.004), then reversed because x grew along the file.
    EXPECT_TRUE(SamePoints(*op.Profile(), {{0.004f, 0, 0}, {0.002f, 0.004f, 0}, {0, 0.006f, 0}}));

    // Not Pozitivan, open: depths mirrored, a point added at the face where processing starts.
    op.SetPozitivan(false);
    EXPECT_TRUE(SamePoints(op.BuildProfile(D),
                           {{0, 0, 0}, {0, D - 0.006f, 0}, {0.002f, D - 0.004f, 0}, {0.004f, D, 0}}));
    // Pozitivan again restores the order; the open profile is closed down to depth D.
    op.SetPozitivan(true);
    EXPECT_TRUE(SamePoints(op.BuildProfile(D), {{0.004f, 0, 0}, {0.002f, 0.004f, 0}, {0, 0.006f, 0}, {0, D, 0}}));
}

TEST_F(CurveFileTest, SettingTheSameFlagKeepsTheOrder)
{
    TCurvedEdgeOperation op;
    op.LoadCurve(Write(3, kStep));
    const TAffineVectorList before = *op.Profile();
    op.SetPozitivan(true);
    EXPECT_TRUE(SamePoints(*op.Profile(), before));
}

TEST_F(CurveFileTest, SurfaceCurveIsCentredAndOrderedByTheFlag)
{
    TCurvedSurfaceOperation op;
    op.LoadCurve(Write(3, kStep));
    // Middle of the end points' x is 0.003; Pozitivan runs towards smaller x.
    EXPECT_TRUE(SamePoints(*op.Profile(), {{0.002f, 0, 0}, {0, 0.004f, 0}, {-0.002f, 0.006f, 0}}));
    op.SetFirstIndex(teLast);
    op.SetPozitivan(false);
    EXPECT_EQ(op.FirstIndex(), teFirst);
    EXPECT_TRUE(SamePoints(*op.Profile(), {{-0.002f, 0.006f, 0}, {0, 0.004f, 0}, {0.002f, 0, 0}}));
    EXPECT_TRUE(SamePoints(op.BuildProfile(D), {{-0.002f, D - 0.006f, 0}, {0, D - 0.004f, 0}, {0.002f, D, 0}}));
}

TEST_F(CurveFileTest, ZeroPointsDropTheProfile)
{
    TCurvedEdgeOperation op;
    op.LoadCurve(Write(3, kStep));
    op.LoadCurve(Write(0, {}));
    EXPECT_FALSE(op.Profile());
    EXPECT_TRUE(SamePoints(op.BuildProfile(D), {{0, 0, 0}, {0, D, 0}}));
}

TEST_F(CurveFileTest, MissingOrLyingFilesKeepTheProfile)
{
    TCurvedEdgeOperation op;
    op.LoadCurve(Write(3, kStep));
    const TAffineVectorList kept = *op.Profile();
    const std::string damaged[] = {
        dir.File("missing.crv"),
        Write(4, kStep),           // promises one record more than it holds
        Write(-1, kStep),          // negative count
        Write(0x7fffffff, kStep),  // a count no file could hold
    };
    for (const std::string& path : damaged) {
        op.LoadCurve(path);
        ASSERT_TRUE(op.Profile()) << path;
        EXPECT_TRUE(SamePoints(*op.Profile(), kept)) << path;
    }
    test::WriteBytes(dir.File("short.crv"), "\x01\x00");
    op.LoadCurve(dir.File("short.crv"));
    EXPECT_TRUE(SamePoints(*op.Profile(), kept));
}

TEST_F(CurveFileTest, ProfileStreamsBackAndCopies)
{
    TCurvedEdgeOperation op;
    op.LoadCurve(Write(3, kStep));
    op.SetSelfClosing(true);
    MemoryStream s;
    op.SaveTostream(s);
    s.Seek(0);
    TCurvedEdgeOperation back;
    back.LoadFromStream(s);
    EXPECT_TRUE(back.SelfClosing());
    ASSERT_TRUE(back.Profile());
    EXPECT_TRUE(SamePoints(*back.Profile(), *op.Profile(), 0));

    TCurvedSurfaceOperation copy;
    copy.Kopiraj(op);
    ASSERT_TRUE(copy.Profile());
    EXPECT_TRUE(SamePoints(*copy.Profile(), *op.Profile(), 0));
    copy.Kopiraj(TCurvedEdgeOperation());
    EXPECT_FALSE(copy.Profile());
}

// A stored profile whose count lies is refused; the object keeps its own profile.
TEST_F(CurveFileTest, ProfileRecordWithALyingCountIsRefused)
{
    TCurvedEdgeOperation op;
    op.LoadCurve(Write(3, kStep));
    MemoryStream s;
    op.SaveTostream(s);
    std::vector<std::uint8_t> bytes = s.Bytes();
    // The count follows "list", a list start and the Int8 tag (2).
    const std::string key = "list";
    const auto at = std::search(bytes.begin(), bytes.end(), key.begin(), key.end()) - bytes.begin();
    const auto countAt = static_cast<std::size_t>(at) + key.size() + 2;
    ASSERT_EQ(bytes[countAt - 1], 2) << "count tag";
    for (std::int8_t lie : {std::int8_t(120), std::int8_t(-3)}) {
        std::vector<std::uint8_t> damaged = bytes;
        damaged[countAt] = static_cast<std::uint8_t>(lie);
        TCurvedEdgeOperation target;
        target.LoadCurve(Write(2, {{0, 0, 0}, {0.001f, -0.001f, 0}}));
        const TAffineVectorList kept = *target.Profile();
        MemoryStream in(damaged);
        target.LoadFromStream(in);
        ASSERT_TRUE(target.Profile());
        EXPECT_TRUE(SamePoints(*target.Profile(), kept)) << int(lie);
    }
}

} // namespace
} // namespace kastro
