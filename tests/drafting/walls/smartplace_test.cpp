// Smart placement of a new element in free placement: beside the last element on the
// side its wall's direction gives, turned at corner cabinets, the other side or the
// middle of the room when blocked, and the start of the active wall without a
// reference.
#include "drafting/walls/smartplace.h"

#include "foundation/activewall.h"
#include "wallstestsupport.h"

namespace kastro {
namespace {

// The active wall is a global that the placing reads, so it is put back after each test.
class SmartPlacing : public wallstest::FreeRoomProject {
protected:
    void SetUp() override
    {
        FreeRoomProject::SetUp();
        savedActiveWall = ActiveWall;
    }
    void TearDown() override
    {
        ActiveWall = savedActiveWall;
        FreeRoomProject::TearDown();
    }
    // A new cabinet not yet in the project, as the quick insert makes it.
    static std::unique_ptr<TElement> NewCabinet(TTipElementa tip = PC)
    {
        auto e = MakeBox(tip, 0, 0);
        // The element arrives with a wall index of its own, which Place replaces with
        // kFreePlacementWall.
        e->ZidIndex = 10000;
        return e;
    }
    int savedActiveWall = 0;
};

// The new cabinet is not added to the project, so both cases start from the same last element:
// 2000 + 600 to the right, 2000 - 600 to the left.
TEST_F(SmartPlacing, APlainCabinetGoesBesideTheLastOneAlongItsWallsDirection)
{
    Box(PC, 2000, 1500);
    const struct {
        int smjer;
        double x, z;
    } cases[] = {{1, 2600, 1500}, {-1, 1400, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smjer);
        holder->ListaZidova().SetSmjerNaZidu(0, c.smjer);
        auto n = NewCabinet();
        TSmartPlace(*holder).Place(*n);
        EXPECT_EQ(n->XPos(), c.x);
        EXPECT_EQ(n->ZPos(), c.z);
        EXPECT_EQ(n->Kut(), 0);
        EXPECT_EQ(n->ZidIndex, kFreePlacementWall);
    }
}

// The first cabinet gets no fixed position to compare: it must be turned, inside the room and
// clear of the corner cabinet. It stays outside the project, so the second placing starts from the
// corner cabinet again.
TEST_F(SmartPlacing, AfterACornerCabinetBackingOntoTheFrontWallTheNextOneTurns)
{
    TElement* corner = Box(PK, 2000, 1500, 900, 900);
    corner->TipKutnog = 2;
    corner->SmjerKutnog = 1;
    TSmartPlace placer(*holder);
    EXPECT_EQ(&placer.FindWall(*corner), &holder->ListaZidova().PrD());

    auto n = NewCabinet();
    placer.Place(*n);
    EXPECT_EQ(n->Kut(), 270);
    EXPECT_FALSE(placer.IsOut(*n));
    EXPECT_FALSE(holder->CheckIntersect(n.get()));

    holder->ListaZidova().OkreniSmjer(10000);
    auto reversed = NewCabinet();
    placer.Place(*reversed);
    EXPECT_EQ(reversed->Kut(), 0);
    EXPECT_EQ(reversed->XPos(), 2000 - 600) << "side 0: left of the corner cabinet";
    // ZPos is the front, so the corner cabinet's back is at 1500 - 900 = 600, and a depth of 560
    // in front of it gives 1160.
    EXPECT_EQ(reversed->ZPos(), 1500 - 900 + 560) << "backs in line";
}

// The box at 2000 must be added last, as it is the reference; the other two touch it left and
// right. The middle of the 4000 x 3000 room is taken by the reference itself, and the new element
// is put there all the same.
TEST_F(SmartPlacing, BlockedOnBothSidesItLandsInTheMiddleOfTheRoomUnturned)
{
    Box(PC, 1400, 1500);
    Box(PC, 2600, 1500);
    Box(PC, 2000, 1500);
    auto n = NewCabinet();
    n->SetKut(1, 30);
    const bool blocking = WConfig->BlockCollision;
    // Place has to find both sides blocked even with blocking switched off in the settings.
    WConfig->BlockCollision = false;
    TSmartPlace(*holder).Place(*n);
    EXPECT_EQ(n->XPos(), 2000);
    EXPECT_EQ(n->ZPos(), 1500);
    EXPECT_EQ(n->Kut(), 0);
    EXPECT_FALSE(WConfig->BlockCollision) << "blocking is put back";
    WConfig->BlockCollision = blocking;
}

// Backs stand on the walls of the 4000 x 3000 room: 3000 - 560 = 2440 and 4000 - 560 = 3440. The
// last case gives half of the default room instead, 2000 by 2000.
TEST_F(SmartPlacing, WithoutAReferenceItStandsAtTheStartOfTheActiveWall)
{
    const struct {
        int wall;
        double x, z, kut;
    } cases[] = {{10000, 0, 560, 0},     {10003, 560, 600, 90},    {10004, 600, 2440, 180},
                 {10006, 3440, 0, -90},  {10008, 2000, 2000, 0}};
    const Tdefsobadim savedRoom = ProgramDefaults.defSobaDim;
    // The default room is made deeper than the project's 3000, so the results tell which of the
    // two sizes was used: half of the project's depth would be 1500.
    ProgramDefaults.defSobaDim.sir = 4000;
    ProgramDefaults.defSobaDim.duz = 4000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall);
        ActiveWall = c.wall;
        auto n = NewCabinet(VC);
        TSmartPlace(*holder).Place(*n);
        EXPECT_EQ(n->XPos(), c.x);
        EXPECT_EQ(n->ZPos(), c.z);
        EXPECT_EQ(n->Kut(), c.kut);
    }
    ProgramDefaults.defSobaDim = savedRoom;
}

} // namespace
} // namespace kastro
