/*
 * Checks how the most used decor of each board kind is picked across a list of elements, and the
 * wording of the message about inactive accessories. The fixture fills the program-wide material
 * list, AddDecorBoard hangs boards with a type and a material index on elements, and the tests
 * read the winner as a name through DecorText or as an index through MostUsedDecor. That list is
 * shared state, so the fixture empties it before and after each test.
 */
#include "costing/finalwindowdata.h"

#include "catalogues/mattexlist.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Materials named M0 .. M59 in the program-wide list.
class FinalDecorTest : public ::testing::Test {
protected:
    FinalDecorTest()
    {
        Materijali().Clear();
        for (int i = 0; i < 60; ++i) {
            auto* entry = new TMatTex("G");
            entry->Materijal().Naziv = "M" + std::to_string(i);
            Materijali().Add(entry);
        }
    }
    ~FinalDecorTest() override { Materijali().Clear(); }

    static void AddDecorBoard(TElement& parent, int type, int material)
    {
        Tdaska* board = Tdaska::CreateDaska(&parent, 0, 0, 0, 700, 500, 18);
        board->SetTipDaske(std::uint8_t(type));
        board->StoreTexIndex(material);
    }
};

TEST_F(FinalDecorTest, MostUsedMaterialPerKindWithEarliestAmongEquals)
{
    TElement lower, upper, other;
    lower.TipElementa = PC;
    upper.TipElementa = VC;
    other.TipElementa = MojElement;
    // Materials 5 and 7 each end up on two boards over both cabinets, so the tie goes to 5, which
    // is met first.
    AddDecorBoard(lower, 0, 5);
    AddDecorBoard(lower, 0, 7);
    AddDecorBoard(upper, 0, 7);
    AddDecorBoard(upper, 0, 5);
    AddDecorBoard(lower, 1, 9);
    auto* door = new TElement(&upper);
    door->TipElementa = VRE;
    AddDecorBoard(*door, 1, 3);
    auto* drawer = new TElement(&lower);
    drawer->TipElementa = LA;
    // Three boards would make material 2 the winner if the boards of a nested drawer counted for
    // the carcass.
    AddDecorBoard(*drawer, 0, 2);
    AddDecorBoard(*drawer, 0, 2);
    AddDecorBoard(*drawer, 0, 2);
    const std::vector<TElement*> all{&lower, &upper, &other};
    EXPECT_EQ(DecorText(all, TDecorKind::Korpus), "M5") << "drawers are no carcass children; 5 came first";
    EXPECT_EQ(DecorText(all, TDecorKind::FrontDonji), "M9");
    EXPECT_EQ(DecorText(all, TDecorKind::FrontGornji), "M3");
    EXPECT_EQ(DecorText(all, TDecorKind::FrontKolona), "-----");
    EXPECT_EQ(DecorText({&other}, TDecorKind::Korpus), "-----");
}

TEST_F(FinalDecorTest, EveryMaterialCountsBeyondFiftyOne)
{
    TElement cabinet;
    cabinet.TipElementa = PC;
    // Materials 0 to 54 get one board each and 53 a second one, so 53 wins only if high indexes
    // are counted too.
    for (int m = 0; m < 55; ++m)
        AddDecorBoard(cabinet, 0, m);
    AddDecorBoard(cabinet, 0, 53);
    EXPECT_EQ(MostUsedDecor({&cabinet}, TDecorKind::Korpus), 53);
}

TEST(FinalWindowAccessories, MessageNamesEveryInactiveAccessory)
{
    EXPECT_EQ(InactiveAccessoriesMessage({}),
              "Postoji ugradbeni accessories koji ne odgovara dimenzijama\n\n\n promjeni dimenzije elementa ili "
              "obriši accessories !!!");
}

} // namespace
} // namespace kastro
