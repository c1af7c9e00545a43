// What the shell gives the shelves and adders: a shelf that a layout drops or lays
// out again loses its joints, the adders take the project window's room and cut by
// the material's sheets.
#include "constructionservices_support.h"
#include "catalogues/mattexlist.h"
#include "construction/adders_test_support.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/construction_test_support.h"
#include "construction/shelfdata.h"
#include "construction/shelfwork.h"
#include "construction/worktopadder.h"
#include "joints/link.h"
#include "model/activeproject.h"
#include "shell/ui/form2.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using carcasstest::BoardNamed;

// Builds a carcass with an open space selected and replaces the joint service by one that links
// each shelf to the left side. The tests can then count joints from both ends of a link.
class ShelfLinks : public carcasstest::CarcassState {
protected:
    ShelfLinks()
    {
        carcass.reset(CreateCarcass(2, 0));
        // The boards are looked up only after the queued recalculation is done.
        RecalcList.WaitFor();
        carcasstest::SelectOpening(*carcass);
        side = BoardNamed(*carcass, "BL");
        // Every joint a shelf layout makes is a link from the shelf to the left side.
        ModelServices().DINASpoji = [this](int, TKastroObject* board, TKastroObject*, TElement* element, int) {
            Tlink::CreateFromObj(element, board, side);
        };
    }
    ~ShelfLinks() override
    {
        // The shelf work goes first because it works on the carcass, and the recalculation is
        // waited for before the carcass is freed. The members' own destruction would keep the
        // order but not the wait.
        work.reset();
        RecalcList.WaitFor();
        carcass.reset();
    }
    int LinksOf(Tdaska& board)
    {
        const TlinkList* links = FindObjectLinkList(board);
        // A board without a link list counts as having no links.
        return links ? links->Count() : 0;
    }

    uitest::ConstructionServices services;
    std::unique_ptr<TElement> carcass;
    // Belongs to the carcass and is valid only as long as it.
    Tdaska* side = nullptr;
    std::unique_ptr<TDodavanjePoliceWork> work;
};

TEST_F(ShelfLinks, ALaidOutShelfKeepsOneJointAndAnUnusedOneNone)
{
    work = std::make_unique<TDodavanjePoliceWork>();
    work->SetBrojPolica(2);
    work->SetParentElement(carcass.get());
    // The reference is used across the later layouts, so a new layout must keep the board object.
    Tdaska& first = *work->Data()[0]->Daska();
    EXPECT_EQ(LinksOf(first), 1);
    // Both shelves link to the same side, so it holds two links while each shelf holds one.
    EXPECT_EQ(LinksOf(*side), 2);

    work->SetDebljina(19);  // every shelf laid out again
    // If the old joints stayed, the second layout would give 2 here and 4 on the side.
    EXPECT_EQ(LinksOf(first), 1);
    EXPECT_EQ(LinksOf(*side), 2);

    work->setUsed(0, false);
    EXPECT_EQ(LinksOf(first), 0);
    EXPECT_EQ(LinksOf(*side), 1);
    // The carcass's own list must shrink as well, leaving just the second shelf's link.
    EXPECT_EQ(FindElementLinkHolder(*carcass)->Count(), 1);
}

// A worktop board of the material at index 106 (the worktop slot's), 40 thick.
class MaterialPieces : public adderstest::AdderProject {
protected:
    MaterialPieces()
    {
        // The list is shared by the program, so it is emptied first and then given entries 0 to
        // 105; the next one added gets index 106.
        Materijali().Clear();
        for (int i = 0; i < 106; ++i)
            Materijali().Add(new TMatTex(""));
    }
    ~MaterialPieces() override { Materijali().Clear(); }
    // Rows of (thickness, sheet width, sheet length).
    void SetMaterial(int calculation, bool grain, const std::vector<std::array<float, 3>>& rows)
    {
        // Takes the previous case's entry out first, so that the new one lands on index 106 again.
        RemoveWorktopMaterial();
        auto* entry = new TMatTex("");
        TMaterijalObj& material = entry->Materijal();
        material.TipIzracuna = std::uint32_t(calculation);
        material.God = grain;
        for (const auto& r : rows) {
            TCjDimData* row = material.CijeneIDimenzije().AddNewCjDimData();
            row->debljina = r[0];
            row->sirina = r[1];
            row->duzina = r[2];
        }
        Materijali().Add(entry);
    }
    static void RemoveWorktopMaterial()
    {
        if (Materijali().Count() > 106)
            Materijali().Extract(Materijali().GetMatTex(106));
    }

    uitest::ConstructionServices services;
};

// Looks for the sheet for an accessory 1830 long and 610 wide. By area, 1500 is too short and 2800
// is the first that fits, so 4100 is not reached. By running metre only the width decides: 600 is
// too narrow, 650 leaves 40 over and 900 leaves 290, so the 650 bar wins although it is just 1000
// long.
TEST_F(MaterialPieces, LongestPieceIsTheSheetThatTakesTheAccessory)
{
    TElement worktop;
    Tdaska* board = Tdaska::CreateDaska(&worktop, 0, 0, 0, 1830, 610, 40);
    // The board refers to its material by index, so each case can swap the entry without touching
    // the board.
    board->StoreTexIndex(106);
    const struct {
        const char* what;
        int calculation;
        std::vector<std::array<float, 3>> rows;
        double longest;
    } cases[] = {
        {"square metres: the first sheet that holds it", 0, {{40, 2070, 1500}, {40, 2070, 2800}, {40, 2070, 4100}}, 2800},
        {"square metres: none holds it, the longest sheet", 0, {{40, 700, 1200}, {40, 2070, 1500}, {18, 2070, 4100}}, 1500},
        {"running metres: wide enough with the least to spare", 2, {{40, 600, 4100}, {40, 900, 3000}, {40, 650, 1000}}, 1000},
        {"pieces: only the exact size", 3, {{40, 610, 4100}, {40, 610, 1830}}, 1830},
        {"a 40.4 row is a 40 row", 0, {{40.4, 2070, 2800}}, 2800},
        {"no row of the thickness: no limit", 0, {{38, 2070, 2800}}, 0},
    };
    for (const auto& c : cases) {
        SetMaterial(c.calculation, true, c.rows);
        EXPECT_DOUBLE_EQ(AdderServices().LongestMaterialPiece(*board, 1830, 610), c.longest) << c.what;
    }
    RemoveWorktopMaterial();
    EXPECT_DOUBLE_EQ(AdderServices().LongestMaterialPiece(*board, 1830, 610), 0) << "no material";
}

TEST_F(MaterialPieces, WorktopInAProjectWindowReachesItsWallsAndIsCutByTheSheet)
{
    // With no window the result is an empty optional, not a room of size zero.
    EXPECT_FALSE(AdderServices().ActiveRoom()) << "no project window";
    auto window = std::make_unique<TForm2>(nullptr);
    window->Scene().Soba.Fduzina = 3.6f;
    window->Scene().Soba.FWidth = 2.5f;
    const std::optional<TRoomExtent> room = AdderServices().ActiveRoom();
    ASSERT_TRUE(room);
    // The scene keeps metres and the adders get millimetres.
    EXPECT_EQ(room->Length, 3600);
    EXPECT_EQ(room->Width, 2500);

    window->Scene().Soba.Fduzina = 4;
    window->Scene().Soba.FWidth = 3;
    holder.MakeCurrent();
    // Priced by running metre: 650 is wide enough for the 610 deep top, so its length of 1000
    // becomes the cutting length and leaves a second piece of 830.
    SetMaterial(2, true, {{40, 650, 1000}});
    Add(PC, 10, 560, 600, 560);
    Add(PC, 610.5, 560, 800, 560);
    Add(PC, 1410.5, 560, 400, 560);
    TRpAdder(&holder).AutoRp(0);
    // The boards are described only after their recalculation is done.
    RecalcList.WaitFor();
    // 10 from the left wall it reaches the wall, the free right end overhangs by 20:
    // 1830 long, cut at the 1000 long bar.
    EXPECT_EQ(DescribeAll(RP), (std::vector<std::string>{"0 720 610 1000 40 610 0 | RPTIP=1",
                                                         "1000 720 610 830 40 610 0 | RPTIP=1"}));
    // Destroying the window must clear the global pointer, or later code would find a project
    // window that is gone.
    window.reset();
    EXPECT_EQ(ActiveProjectWindow, nullptr);
}

} // namespace
} // namespace kastro
