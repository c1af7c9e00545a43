/*
 * Checks which boards a material may be painted on and what ApplyMaterial then changes, using real
 * cabinets and boards and a three-entry material list. BoardPaintingFor judges one board against
 * the ticked kinds. ApplyMaterial walks the targets, or the room surfaces when nothing is
 * selected, and stores the new index. The material list is shared by the whole program, so the
 * fixture refills it before each test and empties it afterwards. Boards start on material 0, and a
 * test reads the outcome back through TexIndex, where an unchanged 0 means the board was left
 * alone.
 */
#include "catalogues/ui/materialapply.h"

#include "catalogues/mattexlist.h"
#include "foundation/variables.h"
#include "joints/materialreplacement.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

#include <map>

namespace kastro {
namespace {

// Three materials in the program-wide list: 0 chipboard, 1 glass, 2 chipboard of
// price category 7.
class MaterialApplyTest : public ::testing::Test {
protected:
    MaterialApplyTest()
    {
        // The list may still hold entries from elsewhere in the program, and these would shift the
        // indexes 0, 1 and 2 that the tests pass as plain numbers.
        Materijali().Clear();
        for (TTipmaterijala tip : {Iveral, Staklo, Iveral}) {
            auto* entry = new TMatTex("G");
            entry->Materijal().Tip = tip;
            Materijali().Add(entry);
        }
        Materijali().GetMatData(2)->KategorijaCijene = 7;
    }
    ~MaterialApplyTest() override { Materijali().Clear(); }

    // Makes a 700 by 500 by 18 board under the given cabinet. The type and direction are set after
    // creation because the painting rule reads both, and material 0 gives each test a known
    // starting index.
    static Tdaska* ApplyBoard(TKastroObject* parent, int type, TSmjerDaske dir = VertBok)
    {
        Tdaska* board = Tdaska::CreateDaska(parent, 0, 0, 0, 700, 500, 18);
        board->SetTipDaske(std::uint8_t(type));
        board->SetSmjer(dir);
        board->StoreTexIndex(0);
        return board;
    }
};

TEST_F(MaterialApplyTest, BoardRuleByTypeAndKinds)
{
    TElement cabinet;
    TElement* drawer = new TElement(&cabinet);
    // This marks the cabinet as a drawer, which changes the kinds its boards answer to: a type 0
    // board here is painted by kind 4, and a type 1 board by kind 6 instead of 5.
    drawer->TipElementa = LA;
    struct Case {
        const char* what;
        Tdaska* board;
        std::set<int> kinds;
        bool mayPaint;
        TBoardPainting expected;
    };
    Tdaska* carcass = ApplyBoard(&cabinet, 0);
    Tdaska* drawerSide = ApplyBoard(drawer, 0);
    Tdaska* front = ApplyBoard(&cabinet, 1);
    Tdaska* drawerFront = ApplyBoard(drawer, 1);
    Tdaska* glassFront = ApplyBoard(&cabinet, 1);
    // Front type 8 is the glass front. It no longer answers to kind 2 but to kind 11, and it is
    // then painted Full where an ordinary front gets Front.
    glassFront->FtipFronte = 8;
    // For type 2 the direction picks the kind: the lying board answers to kind 7 and the standing
    // one to kind 8, so ticking 7 must leave the standing board alone.
    Tdaska* flat = ApplyBoard(&cabinet, 2, Horiz);
    Tdaska* standing = ApplyBoard(&cabinet, 2, VertFront);
    Tdaska* drawerBottom = ApplyBoard(drawer, 3);
    Tdaska* wall = ApplyBoard(&cabinet, 9);
    Tdaska* custom = ApplyBoard(&cabinet, 120);
    Tdaska* fixed = ApplyBoard(&cabinet, 0);
    fixed->Fixtex = true;
    Tdaska* leg = ApplyBoard(&cabinet, 5);
    // Each row gives the board, the ticked kinds, whether the model allows painting, and the
    // expected result. A model that forbids painting turns the carcass from Full to None, yet the
    // type 9 wall still gets MaterialOnly, so the two answers must not be merged into one early
    // exit.
    const Case cases[] = {
        {"carcass, kind 1", carcass, {1}, true, TBoardPainting::Full},
        {"carcass, kind 3 outside drawers", carcass, {3}, true, TBoardPainting::Full},
        {"carcass, kind 4 outside drawers", carcass, {4}, true, TBoardPainting::None},
        {"drawer carcass, kind 4", drawerSide, {4}, true, TBoardPainting::Full},
        {"carcass, model forbids", carcass, {1}, false, TBoardPainting::None},
        {"front, kind 5", front, {5}, true, TBoardPainting::Front},
        {"drawer front, kind 5", drawerFront, {5}, true, TBoardPainting::None},
        {"drawer front, kind 6", drawerFront, {6}, true, TBoardPainting::Front},
        {"glass front, kind 2", glassFront, {2}, true, TBoardPainting::None},
        {"glass front, kind 11", glassFront, {11}, true, TBoardPainting::Full},
        {"lying type 2, kind 7", flat, {7}, true, TBoardPainting::Full},
        {"standing type 2, kind 8", standing, {8}, true, TBoardPainting::Full},
        {"standing type 2, kind 7", standing, {7}, true, TBoardPainting::None},
        {"drawer bottom, kind 4", drawerBottom, {4}, true, TBoardPainting::MaterialOnly},
        {"wall type 9, kind 13, model forbids", wall, {13}, false, TBoardPainting::MaterialOnly},
        {"type 120, kind 120", custom, {120}, true, TBoardPainting::Full},
        {"fixed material", fixed, {1}, true, TBoardPainting::None},
        {"leg", leg, {1, 2, 3, 4, 5}, true, TBoardPainting::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardPaintingFor(*c.board, c.kinds, c.mayPaint), c.expected) << c.what;
    // Maps a board type to its kind from the number alone. Type 2 gives 7 because no direction is
    // known here, and type 6 gives 0, as no kind belongs to it.
    EXPECT_EQ(BoardTypeKind(2), 7);
    EXPECT_EQ(BoardTypeKind(12), 16);
    EXPECT_EQ(BoardTypeKind(18), 22);
    EXPECT_EQ(BoardTypeKind(6), 0);
}

TEST_F(MaterialApplyTest, ACabinetListingTheGlassTypeKeepsItsBoards)
{
    TElement refusing, plain;
    // The entry x is not a number, and it must not stop the glass type from being found in the
    // rest of the list. Material 1 is glass, so the board directly in this cabinet stays on 0.
    refusing.Varijable().Add("FTMAT=2,x,4");
    Tdaska* kept = ApplyBoard(&refusing, 0);
    TElement* child = new TElement(&refusing);
    Tdaska* childBoard = ApplyBoard(child, 0);
    Tdaska* painted = ApplyBoard(&plain, 0);
    TMaterialApplyOptions options;
    options.Kinds = {1};
    int recalcs = 0;
    options.Recalc = [&](TElement&) { ++recalcs; };
    ApplyMaterial({&refusing, &plain}, false, nullptr, 1, -1, options);
    EXPECT_EQ(kept->TexIndex(), 0);
    EXPECT_EQ(childBoard->TexIndex(), 1) << "child cabinets are judged on their own";
    EXPECT_EQ(painted->TexIndex(), 1);
    // Two recalculations in all, although three cabinets were involved: the two passed in and the
    // nested child.
    EXPECT_EQ(recalcs, 2);

    TElement byCategory;
    // Refuses by price category instead of type. Material 2 is chipboard of category 7, so
    // applying it leaves the board on 0.
    byCategory.Varijable().Add("FKMAT=7");
    Tdaska* categoryBoard = ApplyBoard(&byCategory, 0);
    ApplyMaterial({&byCategory}, false, nullptr, 2, -1, options);
    EXPECT_EQ(categoryBoard->TexIndex(), 0);
}

TEST_F(MaterialApplyTest, RoomSurfacesWhenNothingIsSelected)
{
    std::map<int, int> surfaces{{13, 0}, {14, 0}, {15, 2}, {16, 0}};
    // ApplyMaterial reaches the room only through these two callbacks, one reading the material of
    // a surface kind and one writing it, so a plain map can stand for the room.
    TRoomSurfaces room{[&](int kind) { return surfaces[kind]; }, [&](int kind, int id) { surfaces[kind] = id; }};
    TMaterialApplyOptions options;
    options.Kinds = {13};
    ApplyMaterial({}, true, &room, 1, -1, options);
    EXPECT_EQ(surfaces, (std::map<int, int>{{13, 1}, {14, 0}, {15, 2}, {16, 0}}));
    options.Kinds = {14, 15};
    ApplyMaterial({}, true, &room, 1, 2, options);  // only where material 2 is set
    // Kind 14 holds 0 and not the old index 2, so it is passed over although it is ticked, while
    // kind 15 goes from 2 to 1. In the call before, the old index -1 filtered nothing.
    EXPECT_EQ(surfaces, (std::map<int, int>{{13, 1}, {14, 0}, {15, 1}, {16, 0}}));
    options.Kinds = {16};
    // The flag is now false, so the room is not touched even though the target list is empty and a
    // room is given. The flag decides, not the length of the list.
    ApplyMaterial({}, false, &room, 1, -1, options);
    EXPECT_EQ(surfaces[16], 0) << "a selection leaves the room alone";
}

TEST_F(MaterialApplyTest, UncheckedMaterialsLeaveBoardsAndOldIndexNarrows)
{
    TElement cabinet;
    Tdaska* a = ApplyBoard(&cabinet, 0);
    Tdaska* b = ApplyBoard(&cabinet, 0);
    // Puts the two boards on different materials, so that replacing old index 2 with 1 can change
    // b and must leave a on 0.
    b->StoreTexIndex(2);
    TMaterialApplyOptions options;
    options.Kinds = {1};
    ApplyMaterial({&cabinet}, false, nullptr, 1, 2, options);
    EXPECT_EQ(a->TexIndex(), 0);
    EXPECT_EQ(b->TexIndex(), 1);
    // With Materials off the index is not stored at all, even though kind 1 is ticked and -1
    // accepts any old material.
    options.Materials = false;
    ApplyMaterial({&cabinet}, false, nullptr, 2, -1, options);
    EXPECT_EQ(a->TexIndex(), 0);
    // A glass material on a board of the list marks its texture as spanning the board.
    options.Materials = true;
    // Here the target is the board itself and not a cabinet, so the list may hold both sorts of
    // object.
    ApplyMaterial({a}, false, nullptr, 1, -1, options);
    EXPECT_TRUE(a->TexTo1);
}

// Covers the second step of a paint: once the carcass has changed, the cabinet's own table carries
// the change over to boards of another type.
TEST_F(MaterialApplyTest, APaintedCabinetAppliesItsReplacementTableByTheBoardRule)
{
    TElement cabinet;
    Tdaska* carcass = ApplyBoard(&cabinet, 0);
    Tdaska* back = ApplyBoard(&cabinet, 8);
    Tdaska* fixedBack = ApplyBoard(&cabinet, 8);
    fixedBack->Fixtex = true;
    auto table = std::make_unique<TZamjenaMaterijala>();
    table->MasterTip = 0;
    table->RepalceTip = 8;
    // A line pairs materials by name, not by index. When a type 0 board receives material 1,
    // boards of type 8 receive material 2.
    table->Lines = {Materijali().GetNameFromId(1) + "=" + Materijali().GetNameFromId(2)};
    ZamjeneElementa(cabinet).Add(std::move(table));
    TMaterialApplyOptions options;
    options.Kinds = {1};
    ApplyMaterial({&cabinet}, false, nullptr, 1, -1, options);
    EXPECT_EQ(carcass->TexIndex(), 1);
    EXPECT_EQ(back->TexIndex(), 2) << "the back follows the carcass by the table";
    EXPECT_EQ(fixedBack->TexIndex(), 0) << "a fixed material stays";
    // The working list is a global pointer. If it stayed set after the call, it would outlast the
    // work it was set up for.
    EXPECT_EQ(AktivnaListaZamjena, nullptr) << "the working list is released";

    // Resetting the back makes the second run tell something: the carcass is already on 1, so
    // applying 1 again changes nothing there, and a table that still ran would put the back on 2.
    back->StoreTexIndex(0);
    ApplyMaterial({&cabinet}, false, nullptr, 1, -1, options);
    EXPECT_EQ(back->TexIndex(), 0) << "nothing changed on the carcass: no table";
    // Goes the other way from BoardTypeKind: kind 22 gives type 18, where type 18 gave kind 22.
    // Several kinds can share a type, so kind 8 leads back to type 2 just as 7 came from it.
    EXPECT_EQ(KindBoardType(5), 1);
    EXPECT_EQ(KindBoardType(8), 2);
    EXPECT_EQ(KindBoardType(22), 18);
    EXPECT_EQ(KindBoardType(3), 0);
}

TEST_F(MaterialApplyTest, ALoneCabinetPaintsOnlyTheBoardsTheUserTicks)
{
    TElement cabinet;
    cabinet.SetNaziv("Donji");
    Tdaska* left = ApplyBoard(&cabinet, 1);
    left->SetNaziv("Lijeva");
    Tdaska* right = ApplyBoard(&cabinet, 1);
    Tdaska* carcass = ApplyBoard(&cabinet, 0);
    TMaterialApplyOptions options;
    options.Kinds = {2};
    std::vector<std::string> asked;
    // The callback edits the entries in place and its return value decides whether painting goes
    // on. Unticked entries are skipped, and false drops the whole request.
    options.ChooseBoards = [&](std::vector<TBoardCheckEntry>& entries) {
        for (const TBoardCheckEntry& e : entries)
            asked.push_back(e.Text);
        // The last entry is the board created last among those offered, so right stays on 0 while
        // left is painted.
        entries.back().Checked = false;
        return true;
    };
    ApplyMaterial({&cabinet}, false, nullptr, 1, -1, options);
    ASSERT_EQ(asked.size(), 2u) << "only the boards the kinds would paint are offered";
    EXPECT_EQ(asked.front(), "Donji\\Lijeva");
    EXPECT_EQ(left->TexIndex(), 1);
    EXPECT_EQ(right->TexIndex(), 0);
    EXPECT_EQ(carcass->TexIndex(), 0);

    // Material 2 is asked for this time, so left staying on 1 proves that the cancel came before
    // any index was stored.
    options.ChooseBoards = [](std::vector<TBoardCheckEntry>&) { return false; };
    ApplyMaterial({&cabinet}, false, nullptr, 2, -1, options);
    EXPECT_EQ(left->TexIndex(), 1) << "cancelled: nothing painted";

    TElement other;
    Tdaska* otherFront = ApplyBoard(&other, 1);
    asked.clear();
    options.ChooseBoards = [&](std::vector<TBoardCheckEntry>&) {
        asked.push_back("asked");
        return true;
    };
    // With two cabinets the choice is skipped and the boards are painted straight away. The
    // callback would have recorded a call, so the empty list shows it never ran.
    ApplyMaterial({&cabinet, &other}, false, nullptr, 2, -1, options);
    EXPECT_TRUE(asked.empty()) << "two cabinets: no question";
    EXPECT_EQ(otherFront->TexIndex(), 2);
}

} // namespace
} // namespace kastro
