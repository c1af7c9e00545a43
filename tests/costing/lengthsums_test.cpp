/*
 * Checks how worktops, plinths and upstands of the same sort are replaced by one summed element
 * per group in an offer. The fixture makes elements with a single board and keeps them in a list;
 * a worker built on that list sums them and returns a new list, in which untouched elements come
 * first and the summed ones follow. Which kinds are summed depends on switches in the global
 * settings, so a test sets them before it creates the worker.
 */
#include "costing/lengthsums.h"

#include "foundation/settings.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A list of single-board elements of one kind, made and owned by the fixture.
class LengthSumsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are a global object that the summing consults. They are made afresh for
        // each test with all three switches on, and removed again afterwards.
        WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
        WConfig->PonudaSumRadnaPloca = WConfig->PonudaSumCokla = WConfig->PonudaSumAlzatina = true;
    }
    void TearDown() override { WConfig.reset(); }

    // An element of the kind with one board: length, width, thickness and material.
    TElement* AddPiece(TTipElementa kind, double length, double width, double thickness = 38, int material = 2,
                       float price = 100)
    {
        auto element = std::make_unique<TElement>();
        element->TipElementa = kind;
        // Numbered by the elements made so far, starting at 0, so the fourth piece is Komad3.
        element->SetNaziv("Komad" + std::to_string(owned.size()));
        Tdaska* board = Tdaska::CreateDaska(element.get(), 0, 0, 0, length, width, thickness);
        board->StoreTexIndex(material);
        // The material name follows the index, so pieces of one material also agree in the name
        // that appears in the group's description.
        board->MatName = "Hrast " + std::to_string(material);
        element->SetCijenaE(price);
        owned.push_back(std::move(element));
        // The list holds bare pointers while owned keeps the elements alive. Moving the unique_ptr
        // does not move the element, so earlier pointers stay valid as the vector grows.
        list.push_back(owned.back().get());
        return owned.back().get();
    }

    // The summed elements' descriptions (their names are the same without the comma,
    // which element names do not hold).
    static std::vector<std::string> Names(const std::vector<TElement*>& elements)
    {
        std::vector<std::string> names;
        for (const TElement* e : elements)
            names.push_back(e->Opis.empty() ? e->Naziv() : e->Opis);
        return names;
    }

    std::vector<std::unique_ptr<TElement>> owned;
    std::vector<TElement*> list;
};

TEST_F(LengthSumsTest, WorktopsGroupByWidthRangeMaterialAndThickness)
{
    AddPiece(RP, 1000, 600);
    AddPiece(RP, 1500, 600);
    // A width of 650 falls in the range up to 900 and is named after that limit, while 600 still
    // belongs to the range up to 600. Its different price shows whether prices get mixed between
    // groups.
    AddPiece(RP, 800, 650, 38, 2, 50);
    TElement* other = AddPiece(MojElement, 700, 560);
    TSumm_Worker worker(&list);
    worker.DoSumAll();
    // Grouped from the last piece backwards: the 650 group comes first.
    ASSERT_EQ(worker.List().size(), 3u);
    EXPECT_EQ(worker.List()[0], other);
    EXPECT_EQ(Names(worker.List()), (std::vector<std::string>{"Komad3", "Radna ploča 900, Hrast 2",
                                                              "Radna ploča 600, Hrast 2"}));
    const TElement& wide = *worker.List()[1];
    // A piece with no partner is still replaced by a summed element holding just that piece.
    EXPECT_EQ(wide.ElmList().Count(), 1);
    EXPECT_DOUBLE_EQ(wide.Sirina(), 800);
    const TElement& narrow = *worker.List()[2];
    ASSERT_EQ(narrow.ElmList().Count(), 2);
    // Lengths add up, 1000 + 1500. A worktop lies flat, so the board's thickness of 38 becomes the
    // height and its width the depth.
    EXPECT_DOUBLE_EQ(narrow.Sirina(), 2500);
    EXPECT_DOUBLE_EQ(narrow.Visina(), 38);
    EXPECT_DOUBLE_EQ(narrow.Dubina(), 600);
    EXPECT_EQ(narrow.TipElementa, RP);
    // The sum of the two pieces' prices, 100 each.
    EXPECT_EQ(narrow.FiksnaCijena, 200.0f);
    EXPECT_EQ(narrow.Naziv(), "Radna ploča 600 Hrast 2");
    EXPECT_EQ(narrow.Napomena, "2 komada zbrojeno");
    EXPECT_EQ(narrow.TipIzracunaCijene, 0);
}

TEST_F(LengthSumsTest, PiecesThatAreNotSingleBoardsOrNotSwitchedOnStay)
{
    // Each piece fails for a different reason: a second board, a child element, and a kind that is
    // switched off. The list must come back with the same pointers in the same order.
    TElement* twoBoards = AddPiece(RP, 1000, 600);
    Tdaska::CreateDaska(twoBoards, 0, 0, 0, 100, 600, 38);
    TElement* withChild = AddPiece(RP, 1000, 600);
    withChild->AddElement(new TElement());
    AddPiece(ECokla, 900, 100);
    WConfig->PonudaSumCokla = false;
    TSumm_Worker worker(&list);
    worker.DoSumAll();
    EXPECT_EQ(worker.List(), list);

    // The plinth switch is still off from above, so now nothing at all is summed.
    WConfig->PonudaSumRadnaPloca = WConfig->PonudaSumAlzatina = false;
    TSumm_Worker off(&list);
    off.DoSumAll();
    EXPECT_EQ(off.List(), list);
}

TEST_F(LengthSumsTest, PlinthsAndUpstandsGroupByExactWidth)
{
    // Unlike worktops, these kinds have no width ranges: 100 and 150 stay apart, and so do the two
    // plinths 100 wide, because their materials differ. Within a kind the groups again run from
    // the last piece backwards, but plinths come before upstands although the upstands were added
    // last.
    AddPiece(ECokla, 1000, 100, 18);
    AddPiece(ECokla, 1200, 150, 18);
    AddPiece(ECokla, 600, 100, 18, 3);
    AddPiece(EZl, 900, 40, 12);
    AddPiece(EZl, 300, 40, 12);
    TSumm_Worker worker(&list);
    worker.DoSumAll();
    EXPECT_EQ(Names(worker.List()),
              (std::vector<std::string>{"Cokla 100, Hrast 3", "Cokla 150, Hrast 2", "Cokla 100, Hrast 2",
                                        "Alzatina, Hrast 2"}));
    const TElement& upstand = *worker.List()[3];
    // Lengths add up to 900 + 300. An upstand stands on edge, so here the board's width of 40 is
    // the height and its thickness the depth, the reverse of a worktop.
    EXPECT_DOUBLE_EQ(upstand.Sirina(), 1200);
    EXPECT_DOUBLE_EQ(upstand.Visina(), 40);
    EXPECT_DOUBLE_EQ(upstand.Dubina(), 12);
    EXPECT_EQ(upstand.TipElementa, EZl);
}

TEST_F(LengthSumsTest, WorktopsWiderThanTheLastRangeKeepAGroupOfTheirOwn)
{
    AddPiece(RP, 1000, 500);
    AddPiece(RP, 1000, 700);
    AddPiece(RP, 1000, 12000);
    // The summer is used directly, without the worker, because the limits of its groups are not
    // visible in the finished list.
    TRadnaPloca_Sum_Length summer(list);
    summer.MakeWidthGroups();
    ASSERT_EQ(summer.PartsList.size(), 3u);
    // 12000 lies beyond the last range, so its group starts at 9999. It has no upper limit to be
    // named after, which is why its description says 0.
    EXPECT_EQ(summer.PartsList[0].CompareMinDim, 9999);
    EXPECT_EQ(summer.PartsList[0].Parts.size(), 1u);
    EXPECT_EQ(summer.PartsList[1].CompareMaxDim, 900);
    // A piece 500 wide is placed by range, not by exact width, and so belongs to the group up to
    // 600.
    EXPECT_EQ(summer.PartsList[2].CompareMaxDim, 600);
    EXPECT_EQ(summer.PartsList[0].CreatedElement->Opis, "Radna ploča 0, Hrast 2");
}

} // namespace
} // namespace kastro
