/*
 * Checks hole groups and the holes in them on a single board: defaults, where a diameter and depth
 * come from, group names, comparison, plane limits, coordinates and copying. A test builds its own
 * HoleBoard, takes groups from the board's list with NewGrupa and holes from a group with NewRupa.
 * FUseParent decides whether a hole answers with the group's values, its own or those of a tool,
 * so it has to be set before the values are read. Expected depths and positions follow from a
 * board 600 wide, 720 high and 18 thick.
 */
#include "holefixture.h"

#include "joints/raspored.h"
#include "joints/talat.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(HoleGroup, NewGroupAndHoleDefaults)
{
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(-1, "");
    EXPECT_FLOAT_EQ(group->Fi(), 10);
    EXPECT_FLOAT_EQ(group->Dubina(), 0);
    EXPECT_EQ(group->Plane(), 0);
    EXPECT_EQ(group->Raspored(), nullptr);
    // A new hole follows its group, so the 10 and 0 read from it below are the group's diameter
    // and depth.
    TBrupa* hole = group->NewRupa();
    EXPECT_EQ(hole->FUseParent, UpParent);
    EXPECT_FLOAT_EQ(hole->GetFI(), 10);
    EXPECT_FLOAT_EQ(hole->GetZ(), 0);
    EXPECT_EQ(hole->Index(), 0);
    EXPECT_EQ(LiveHoleCount() > 0, true);
}

TEST(Hole, DiameterHasTwoDecimalsHalvesToEven)
{
    HoleBoard b;
    TBrupa* hole = b.list.NewGrupa(-1, "")->NewRupa();
    hole->FUseParent = UpSelf;
    // 8.125 lies exactly between 8.12 and 8.13 and goes to the even 8.12, where rounding halves up
    // would give 8.13. For 8.135 the even neighbour is the upper one, 8.14.
    for (const auto& [own, shown] : {std::pair{8.125, 8.12f}, std::pair{8.135, 8.14f}, std::pair{5.0, 5.0f}}) {
        hole->SetFI(own);
        EXPECT_FLOAT_EQ(hole->GetFI(), shown) << own;
        EXPECT_FLOAT_EQ(hole->Promjer(), shown);
    }
}

TEST(Hole, ToolModeNeedsAToolAndTakesItsDiameterWithOwnDepth)
{
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(-1, "");
    TBrupa* hole = group->NewRupa();
    // Without a tool the switch is refused and the hole stays with its group.
    hole->SetUseParent(UPAlat);
    EXPECT_EQ(hole->FUseParent, UpParent);

    Talat tool;
    tool.Promjer = 35;
    // Writing the field directly bypasses the check in SetUseParent, so the mode can be in place
    // before the tool.
    hole->FUseParent = UPAlat;  // as a stored record sets it
    hole->SetAlat(&tool);
    hole->SetZ(13);
    EXPECT_FLOAT_EQ(hole->GetFI(), 35);
    EXPECT_FLOAT_EQ(hole->GetZ(), 13);
    EXPECT_EQ(hole->GetAlat(), &tool);
}

TEST(Hole, ThroughHoleDepthIsTheBoardAcrossThePlane)
{
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(-1, "");
    TBrupa* hole = group->NewRupa();
    hole->FUseParent = UpSelf;
    hole->fProbojna = true;
    for (const auto& [plane, depth] : {std::pair{0, 18.0f}, std::pair{1, 18.0f}, std::pair{2, 720.0f},
                                      std::pair{3, 720.0f}, std::pair{4, 600.0f}, std::pair{5, 600.0f}}) {
        // The depth follows the plane the group is on at the time of the call: thickness on 0 and
        // 1, height on 2 and 3, width on 4 and 5.
        group->SetPlane(plane);
        EXPECT_FLOAT_EQ(hole->GetZ(), depth) << plane;
    }
    TBrupa copy(group);
    // The loop leaves the group on plane 5, so the source is 600 deep here. The copy takes that
    // number as a plain depth and drops the through flag.
    copy.Kopiraj(*hole);
    EXPECT_FALSE(copy.fProbojna);
    EXPECT_FLOAT_EQ(copy.GetZ(), 600);
}

TEST(HoleGroup, NamesAreMadeUniqueWithoutTrailingDigits)
{
    HoleBoard b;
    TgrupaRupa* first = b.list.NewGrupa(-1, "");
    EXPECT_EQ(first->Name(), "Grupa");
    EXPECT_EQ(b.list.NewGrupa(-1, "")->Name(), "Grupa0");
    EXPECT_EQ(b.list.NewGrupa(-1, "")->Name(), "Grupa1");
    // SetName cuts the trailing digits, which leaves the name this group already had.
    first->SetName("Grupa7");
    EXPECT_EQ(first->Name(), "Grupa");
    // A name of digits alone is kept whole, since cutting them would leave nothing.
    first->SetName("123");
    EXPECT_EQ(first->Name(), "123");
    // NewGrupa keeps the digits of a name that no other group has, unlike SetName.
    EXPECT_EQ(b.list.NewGrupa(-1, "Grupa5")->Name(), "Grupa5");
}

TEST(HoleGroup, HolesEqualWithinTolerance)
{
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(-1, "");
    TBrupa* a = group->NewRupa();
    TBrupa* c = group->NewRupa();
    // The tolerance lies between the two offsets tried: 1e-9 counts as equal, 1e-7 does not.
    c->Fx = 1e-9f;
    EXPECT_TRUE(a->Equals(c));
    c->Fx = 1e-7f;
    EXPECT_FALSE(a->Equals(c));
    EXPECT_FALSE(a->Equals(nullptr));
}

TEST(HoleGroup, PlanesOutsideTheBoardAreIgnored)
{
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(-1, "");
    group->SetPlane(3);
    // Both neighbours of the range 0 to 5 are tried; the earlier 3 must survive them.
    group->SetPlane(6);
    group->SetPlane(-1);
    EXPECT_EQ(group->Plane(), 3);
    EXPECT_EQ(group->GetRupa(0), nullptr);
    EXPECT_EQ(group->GetRupa(-1), nullptr);
    EXPECT_FLOAT_EQ(group->GetCoordRupaFromIndex(5).x, 0);
}

// One group on each plane of a board facing front, at X 100, Y 50 with depth 5; its
// hole at (10, 20) in the group with its own depth 8, and a through hole. Every hole
// drills into the board.
TEST(HoleCoordinates, SixPlanesInBoardSpaceAndIn3D)
{
    HoleBoard b;
    struct Case {
        int plane;
        Vec3f group, hole, through, inward;
    };
    // On planes 2 and 5 the depth is taken off the board's size: 720 - 8 = 712 and 600 - 8 = 592.
    // On 3 and 4 it counts up from zero. Planes 0 and 1 share their numbers and differ only in the
    // inward direction. On 4 and 5 the group's X runs along the board's Z, hence 100 + 10 = 110
    // there.
    const Case cases[] = {
        {0, {100, 50, 5}, {110, 70, 8}, {110, 70, 18}, {0, 0, 1}},
        {1, {100, 50, 5}, {110, 70, 8}, {110, 70, 18}, {0, 0, -1}},
        {2, {100, 715, 50}, {110, 712, 70}, {110, 0, 70}, {0, -1, 0}},
        {3, {100, 5, 50}, {110, 8, 70}, {110, 720, 70}, {0, 1, 0}},
        {4, {5, 50, 100}, {8, 70, 110}, {600, 70, 110}, {1, 0, 0}},
        {5, {595, 50, 100}, {592, 70, 110}, {0, 70, 110}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        TgrupaRupa* group = b.list.NewGrupa(rtFree, "");
        group->SetPlane(c.plane);
        group->SetPXF("100");
        group->SetPYF("50");
        group->SetDubina(5);
        group->SetZA(2);
        // A free group comes with its first hole, so the through hole made below has index 1.
        TBrupa* hole = group->GetRupa(0);
        hole->SetDirectX(10);
        hole->SetDirectY(20);
        hole->SetZ(8);
        TBrupa* through = group->NewRupa();
        through->fProbojna = true;
        through->SetDirectX(10);
        through->SetDirectY(20);
        group->Update();
        const auto same = [](const Vec3f& a, const Vec3f& e) {
            EXPECT_FLOAT_EQ(a.x, e.x);
            EXPECT_FLOAT_EQ(a.y, e.y);
            EXPECT_FLOAT_EQ(a.z, e.z);
        };
        same(group->GetCoordVec(), c.group);
        same(group->GetCoordRupaFromObject(hole), c.hole);
        same(group->GetCoordRupaFromIndex(1), c.through);
        const float d = float(group->getZDrilDirAsInt());
        // Position is in metres: (100 + 10) / 1000 = 0.11 and (50 + 20) / 1000 = 0.07. The ZA of 2
        // counts against the drilling direction, hence the minus sign.
        same(hole->Position().Vektor(), {0.11f, 0.07f, -2 * d / 1000});
        EXPECT_EQ(hole->DrillDir(), group->getZDrilDir());
        // The hole drills along the group's Z by its sign: into the board's space.
        same(group->Direction().Vektor() * (hole->DrillDir() == ddZplus ? 1.0f : -1.0f), c.inward);
        EXPECT_FLOAT_EQ(hole->Depth(), 8);
        EXPECT_FLOAT_EQ(through->Depth(), through->GetZ());
    }
}

TEST(HoleGroup, CopyKeepsValuesLayoutAndHolesButNotTheLink)
{
    HoleBoard b;
    TgrupaRupa* source = b.list.NewGrupa(rtSvakih, "Src");
    source->SetPlane(4);
    source->SetFi(5);
    source->SetPXF("L/2");
    TgrupaRupa copy(&b.list);
    copy.Kopiraj(*source);
    EXPECT_EQ(copy.Name(), "Src");
    // The formula text itself is copied, not the number it gives.
    EXPECT_EQ(copy.PXF(), "L/2");
    EXPECT_EQ(copy.Raspored()->Tip, rtSvakih);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_EQ(copy.Link(), nullptr);
}

} // namespace
} // namespace kastro
