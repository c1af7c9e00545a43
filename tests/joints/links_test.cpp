/*
 * Checks how a link between two hole groups gets its flags and what the flags do to the second
 * group's coordinates. Creating a link looks up four flags from the orientation and plane of both
 * groups; the second group then takes its position from the first on the flagged axes and uses its
 * own formula on the others. The remaining tests cover lifetime: a link goes when both its Xm and
 * Ym become 0, and it outlives a freed partner. The element holds the links, and freeing it must
 * work whatever ties its groups together.
 */
#include "holefixture.h"

#include "joints/link.h"
#include "joints/raspored.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Rows: the first board's orientation and plane pair; columns: the second's.
constexpr const char* kTable[9][9] = {
    {"1111", "1010", "0101", "0101", "0000", "0101", "1010", "1010", "0000"},
    {"1010", "1010", "0000", "1010", "1010", "0000", "1111", "1010", "0101"},
    {"0101", "0000", "1101", "1111", "1010", "0101", "0000", "1010", "0101"},
    {"0101", "0000", "0101", "1111", "1010", "0101", "0101", "1010", "0101"},
    {"1010", "1010", "0000", "1010", "1110", "0000", "1111", "0000", "0101"},
    {"1111", "0000", "0101", "0101", "0000", "1101", "0000", "0000", "0101"},
    {"1010", "1010", "0000", "1010", "1010", "0000", "1111", "1010", "0101"},
    {"1111", "1010", "0000", "0000", "0000", "0101", "1010", "1110", "0000"},
    {"0101", "0000", "0101", "1111", "1010", "0101", "0101", "0000", "1101"},
};

// The element sits in a unique_ptr so that a test can destroy it early with reset() and observe
// the teardown. Boards and groups are handed out as plain pointers and become invalid at that
// moment.
struct LinkedCabinet {
    std::unique_ptr<TElement> element = std::make_unique<TElement>();
    Tdaska* Board(TSmjerDaske orientation, double x)
    {
        Tdaska* board = Tdaska::CreateDaska(element.get(), x, 0, 0, 720, 600, 18);
        board->SetSmjer(orientation);
        return board;
    }
    // The coordinates are passed as formula text, so "100" is evaluated when GetByIndex asks for
    // it. This is the value a group falls back to when no link supplies one.
    TgrupaRupa* Group(Tdaska* board, int plane, const char* x, const char* y)
    {
        TgrupaRupa* group = ListaRupa(*board).NewGrupa(rtSvakih, "");
        group->SetPlane(plane);
        group->SetPXF(x);
        group->SetPYF(y);
        return group;
    }
    int HeldLinks() { return ElementLinkHolder(*element).Count(); }
};

// Runs 9 x 9 cells with two plane choices each, 162 links in total. An index divided by 3 gives
// the orientation and its remainder the plane pair.
TEST(LinkFlags, EveryCellWithBothPlanesOfAPair)
{
    LinkedCabinet c;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            for (const int second : {0, 1}) {
                SCOPED_TRACE(testing::Message() << row << "," << column << "," << second);
                // The two groups take opposite halves of their pairs. For row 4 and column 4 the
                // planes are 3 and 2 when second is 0, and 2 and 3 when it is 1, so both planes of
                // a pair must lead to the same cell.
                TgrupaRupa* a = c.Group(c.Board(TSmjerDaske(row / 3), 0), row % 3 * 2 + 1 - second, "0", "0");
                TgrupaRupa* g = c.Group(c.Board(TSmjerDaske(column / 3), 0), column % 3 * 2 + second, "0", "0");
                Tlink* link = Tlink::CreateFromObj(c.element.get(), a, g);
                // A link is expected even for the "0000" cells: creating one with no flag set is
                // allowed, unlike clearing the last flag later.
                ASSERT_NE(link, nullptr);
                const char* cell = kTable[row][column];
                EXPECT_EQ(link->Xm(), cell[0] - '0');
                EXPECT_EQ(link->Ym(), cell[1] - '0');
                EXPECT_EQ(link->XP, cell[2] - '0');
                EXPECT_EQ(link->YP, cell[3] - '0');
                link->Delete();
            }
    // Orientation 3 and plane 6 are the first values past the table's ranges of 0 to 2 and 0 to 5.
    EXPECT_FALSE(LinkFlagsFor(3, 0, 0, 0));
    EXPECT_FALSE(LinkFlagsFor(0, 6, 0, 0));
}

TEST(Link, GroupFollowsItsPartnerOnlyOnFlaggedAxes)
{
    LinkedCabinet c;
    TgrupaRupa* partner = c.Group(c.Board(VertFront, 0), 0, "100", "50");
    TgrupaRupa* group = c.Group(c.Board(VertFront, 200), 0, "7", "9");
    Tlink* link = Tlink::CreateFromObj(c.element.get(), partner, group);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(Tlink::CreateFromObj(c.element.get(), partner, nullptr), nullptr);
    EXPECT_EQ(c.HeldLinks(), 1);

    // Xm is still 1, so the link survives and only the y axis is released.
    link->SetYm(0);
    ASSERT_EQ(group->Link(), link);
    // The partner's holes lie at 100 from the element's origin; the group's board starts at 200.
    EXPECT_FLOAT_EQ(group->GetByIndex(0), -100);
    // With Ym at 0 the group's own formula "9" counts, not the partner's 50.
    EXPECT_FLOAT_EQ(group->GetByIndex(1), 9);
    // The first object of the link does not follow itself.
    EXPECT_FLOAT_EQ(partner->GetByIndex(0), 100);

    // Now both flags are 0 and the link deletes itself. The pointer link must not be used after
    // this call; the checks ask the groups and the holder instead.
    link->SetXm(0);
    EXPECT_EQ(group->Link(), nullptr);
    EXPECT_EQ(partner->Link(), nullptr);
    EXPECT_EQ(c.HeldLinks(), 0);
}

TEST(Link, GroupOnAGoreBoardKeepsItsFormula)
{
    LinkedCabinet c;
    TgrupaRupa* partner = c.Group(c.Board(VertFront, 0), 0, "100", "50");
    TgrupaRupa* group = c.Group(c.Board(Gore, 200), 0, "7", "9");
    Tlink* link = Tlink::CreateFromObj(c.element.get(), partner, group);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Xm(), 0);  // no table row for that orientation
    // Even with the flag set by hand the group keeps its own 7. Following the partner would give
    // 100 - 200 = -100, as in the test above.
    link->SetXm(1);
    EXPECT_FLOAT_EQ(group->GetByIndex(0), 7);
}

TEST(Link, FreedPartnerLeavesTheLinkAndTheGroupUsesItsFormula)
{
    LinkedCabinet c;
    TgrupaRupa* partner = c.Group(c.Board(VertFront, 0), 0, "100", "50");
    TgrupaRupa* group = c.Group(c.Board(VertFront, 200), 0, "7", "9");
    Tlink* link = Tlink::CreateFromObj(c.element.get(), partner, group);
    // The link has to clear its first object when that group is freed; otherwise the next
    // GetByIndex would read a dangling pointer.
    delete partner;
    EXPECT_EQ(link->First(), nullptr);
    EXPECT_FLOAT_EQ(group->GetByIndex(0), 7);
    // The half-empty link is still held until its second group goes as well.
    group->DeleteSelf();
    EXPECT_EQ(c.HeldLinks(), 0);
}

TEST(Link, FreeingTheElementFreesLinksAndGroupsInAnyOrder)
{
    LinkedCabinet c;
    TgrupaRupa* a = c.Group(c.Board(Horiz, 0), 2, "1", "2");
    TgrupaRupa* g = c.Group(c.Board(Horiz, 10), 3, "3", "4");
    ASSERT_NE(Tlink::CreateFromObj(c.element.get(), a, g), nullptr);
    // Nothing is checked after the reset: the test passes when the destructors run through without
    // touching a link or group that is already freed.
    c.element.reset();
}

} // namespace
} // namespace kastro
