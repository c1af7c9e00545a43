/*
 * Checks drill solids and the lists that hold them, from the profile of one drill up to a whole
 * collection written to a string and read back. A solid takes a diameter, builds its mesh when
 * updated and shares it through a buffer keyed by geometry. Drills sit in a list with its own
 * direction and angles, and such lists sit in a collection that can be switched off. Drill sizes
 * go in as millimetres, while positions and profile points are in metres.
 */
#include "joints/drilllists.h"

#include "foundation/streams.h"
#include "render/material.h"
#include "render/vboface.h"
#include "render/vboloadbuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace kastro {
namespace {

TEST(DrillProfile, CylinderThenChamferCappedAtTen)
{
    struct Case {
        float diameter, depth, chamfer;
    };
    // The expected chamfer is a fifth of the smaller of diameter and depth, at most 10: 8 by 10
    // gives 1.6, 35 by 13 gives 13 / 5 = 2.6, and 100 by 100 would give 20 but is capped.
    for (const Case c : {Case{8, 10, 1.6f}, Case{35, 13, 2.6f}, Case{100, 100, 10}}) {
        SCOPED_TRACE(c.diameter);
        EXPECT_FLOAT_EQ(DrillChamfer(c.diameter, c.depth), c.chamfer);
    }
    // Diameter 8 gives the radius 0.004. Half of the 1.6 chamfer, 0.8 mm, comes off both the
    // radius and the depth, so the wall ends at z = 0.0092 and the last point has x = 0.0032.
    const auto p = DrillProfile(8, 10);
    EXPECT_FLOAT_EQ(p[0].x, 0.004f);
    EXPECT_FLOAT_EQ(p[0].z, 0);
    EXPECT_FLOAT_EQ(p[1].x, 0.004f);
    EXPECT_FLOAT_EQ(p[1].z, 0.0092f);
    EXPECT_FLOAT_EQ(p[2].x, 0.0032f);
    EXPECT_FLOAT_EQ(p[2].z, 0.010f);
}

TEST(SimpleDrill, RebuildsLazilyWithSegmentsByDiameterAndNamedFaces)
{
    for (const auto& [diameter, segments] : {std::pair{35.0f, 21}, std::pair{8.0f, 12}}) {
        TSimpleDrill drill;
        drill.SetPromjer(diameter);
        EXPECT_TRUE(drill.NeedsNewGeometry());
        // A new diameter leaves the mesh stale until this call, so segments and faces are read
        // only after it.
        drill.UpdateGeometry();
        EXPECT_FALSE(drill.NeedsNewGeometry());
        EXPECT_EQ(drill.Segments(), segments);
        for (const char* face : {"Cyil", "Bcap", "Con", "Fcap"})
            EXPECT_NE(drill.getFaceByName(face), nullptr) << face;
    }
}

TEST(SimpleDrill, OwnMaterialIsUntexturedWithAWhiteHighlightAndGoesToACopy)
{
    // Copies the colour into an array, which gtest can compare as a whole.
    const auto colour = [](TGL_Material& m, bool specular) {
        const Vec4f c = (specular ? m.FaceProperties().Specular() : m.FaceProperties().Diffuse()).Color();
        return std::array<float, 4>{c.x, c.y, c.z, c.w};
    };
    TSimpleDrill drill;
    drill.SetColor({1, 0, 0, 1});
    EXPECT_TRUE(drill.LocalMaterial().Texture().Disabled);
    EXPECT_EQ(colour(drill.LocalMaterial(), true), (std::array<float, 4>{1, 1, 1, 1}));

    TSimpleDrill copy;
    copy.Kopiraj(drill);
    ASSERT_TRUE(copy.UseLocalMaterial());
    EXPECT_EQ(colour(copy.LocalMaterial(), false), (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_TRUE(copy.LocalMaterial().Texture().Disabled);
}

TEST(DrillSolids, EqualSolidsShareOneMeshByTheirGeometryKey)
{
    TSimpleDrill simple;
    simple.UpdateGeometry();
    // The key holds the diameter padded to six places with two decimals, so 8 has two blanks
    // before it and 35 below has one.
    EXPECT_NE(VBOLoadBuffer().getFaceList("D 10.002R  8.00I    16"), nullptr);
    TSingleDrill single;
    single.SetPromjer(35);
    EXPECT_NE(VBOLoadBuffer().getFaceList("D 10.002R 35.00"), nullptr);
}

TEST(SingleDrill, MirroringNegatesPositionAndTurnsOnlyADirectionAlongTheAxis)
{
    TSingleDrill drill;
    drill.Position().SetVektor({0, 0, 0.02f});
    // The drill points along Z, so mirroring X must leave its direction alone; only the Z
    // mirroring below turns it.
    drill.DoMirror(axeX);
    EXPECT_EQ(drill.DrillDir(), ddZplus);
    drill.DoMirror(axeZ);
    EXPECT_EQ(drill.DrillDir(), ddZminus);
    EXPECT_FLOAT_EQ(drill.Position().Z(), -0.02f);
    EXPECT_FLOAT_EQ(drill.Direction().Z(), -1);
}

// Returns degrees from 0 to 180, without a sign, and expects unit vectors. Rounding can push their
// dot product just past 1, where acos would give NaN, hence the clamp.
float AngleBetween(const Vec3f& a, const Vec3f& b)
{
    return std::acos(std::clamp(Dot(a, b), -1.0f, 1.0f)) * 180 / float(M_PI);
}

TEST(DrillList, AngleWrapsOnceAndRotatesByTheDifference)
{
    TDrilListObject list;
    list.SetDrillDir(ddZplus);
    list.SetRollAngle(350);
    // Taken by value, so the second turn can't change it.
    const Vec3f up = list.Up().Vektor();
    // 370 wraps to 10. Going from 350 to 10 is 20 degrees forward or 340 back, which leaves Up in
    // the same place.
    list.SetRollAngle(370);
    EXPECT_FLOAT_EQ(list.RollAngle(), 10);
    EXPECT_NEAR(AngleBetween(up, list.Up().Vektor()), 20, 1e-3);
}

TEST(DrillList, TurnAngleFollowsTheDirectionSign)
{
    TDrilListObject list;
    // The angle is set before the direction on purpose: choosing the direction must apply the
    // angle already held, here as -90 because the drill points to minus Z.
    list.SetTurnAngle(90);
    list.SetDrillDir(ddZminus);
    TPositonObject expected;
    expected.Direction().SetDirectVector({0, 0, -1, 0});
    expected.Up().SetDirectVector({0, -1, 0, 0});
    expected.Turn(-90);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(list.Direction().Coord(axis), expected.Direction().Coord(axis), 1e-5);
    // Guards the comparison above, which would also pass if neither object had turned: a quarter
    // turn takes the direction from Z onto X.
    EXPECT_GT(std::fabs(list.Direction().X()), 0.99f);
}

TEST(DrillList, SwitchingOffFreesMadeObjectsAndCollectsNothing)
{
    TDrillListCollection collection;
    EXPECT_TRUE(collection.GetDrillActive());
    TDrilListObject& list = collection.NewDrillObject()->DrilListObject();
    TSingleDrill* drill = list.NewSingleDrill();
    drill->SetMakeObj(new TCFreeNotification);
    std::vector<TSingleDrill*> drills;
    collection.CollectSingleDrill(&drills);
    EXPECT_EQ(drills.size(), 1u);
    collection.SetDrillActive(false);
    EXPECT_EQ(drill->MakeObj(), nullptr);
    EXPECT_FALSE(collection.GetDrillActive());
    // Emptied first, so that an empty vector afterwards proves that nothing was collected.
    drills.clear();
    collection.CollectSingleDrill(&drills);
    EXPECT_TRUE(drills.empty());
    // There is nothing to compare here: a null vector must simply be accepted.
    collection.CollectSingleDrill(nullptr);
}

TEST(DrillRecords, CollectionRoundTrips)
{
    TDrillListCollection source;
    TOriginDrilListObject* origin = source.NewDrillObject();
    origin->SetOriginPoint(3);
    TDrilListObject& list = origin->DrilListObject();
    list.SetName("Hinges");
    list.SetDrillDir(ddXminus);
    list.SetPitchAngle(15);
    list.Position().SetVektor({0.1f, 0.2f, 0.3f});
    TSingleDrill* a = list.NewSingleDrill();
    a->SetPromjer(35);
    a->SetDepth(13);
    a->SetDrillDir(ddYplus);
    a->Position().SetVektor({0.01f, 0.02f, 0});
    a->BusiKontraStranu = true;
    a->ProbojnaRupa = true;
    a->DrilType = 7;
    // A second drill with only its diameter set shows that the drills stay apart and in order.
    list.NewSingleDrill()->SetPromjer(5);

    TDrillListCollection copy;
    copy.LoadFromString(source.SaveToString());
    ASSERT_EQ(copy.GetCount(), 1);
    TOriginDrilListObject& readOrigin = *copy.getDrillObject(0);
    EXPECT_EQ(readOrigin.OriginPoint(), 3);
    TDrilListObject& read = readOrigin.DrilListObject();
    EXPECT_EQ(read.Name(), "Hinges");
    EXPECT_EQ(read.DrillDir(), ddXminus);
    EXPECT_FLOAT_EQ(read.PitchAngle(), 15);
    EXPECT_FLOAT_EQ(read.Position().Y(), 0.2f);
    ASSERT_EQ(read.GetCount(), 2);
    const TSingleDrill& b = *read.getDril(0);
    EXPECT_FLOAT_EQ(b.Promjer(), 35);
    EXPECT_FLOAT_EQ(b.Depth(), 13);
    EXPECT_EQ(b.DrillDir(), ddYplus);
    EXPECT_FLOAT_EQ(const_cast<TSingleDrill&>(b).Position().Y(), 0.02f);
    EXPECT_TRUE(b.BusiKontraStranu);
    EXPECT_TRUE(b.ProbojnaRupa);
    EXPECT_EQ(b.DrilType, 7);
    EXPECT_FLOAT_EQ(read.getDril(1)->Promjer(), 5);
}

// A drill whose flags are stored as texts, as a damaged file may hold them.
class DamagedDrill : public TSingleDrill {
public:
    using TSingleDrill::TSingleDrill;
    // The proper properties go first, so the diameter is already in the stream when the reader
    // meets the two texts.
    void WriteMyProperties(TcWriter& writer) override
    {
        TSingleDrill::WriteMyProperties(writer);
        writer.WritePropertyName("pro");
        writer.WriteString("not a flag");
        writer.WritePropertyName("dtip");
        writer.WriteString("x");
    }
};

TEST(DrillRecords, DamagedDrillKeepsWhatWasReadAndTheNextIsRead)
{
    TDrilListObject source;
    auto* damaged = new DamagedDrill(&source);
    damaged->SetPromjer(12);
    source.AddSingleDrill(damaged);
    source.NewSingleDrill()->SetPromjer(20);

    TDrilListObject read;
    read.LoadFromString(source.SaveToString());
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_FLOAT_EQ(read.getDril(0)->Promjer(), 12);
    // The text can't be read as a flag, so the default stays, while the diameter read before it is
    // kept.
    EXPECT_FALSE(read.getDril(0)->ProbojnaRupa);
    // Shows that the reader got past the rest of the damaged record and found the start of the
    // next one.
    EXPECT_FLOAT_EQ(read.getDril(1)->Promjer(), 20);
}

} // namespace
} // namespace kastro
