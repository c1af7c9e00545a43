// Thickness and edge bands of many boards at once, by board kind.
#include "shell/bulkboardedit.h"
#include "tests/support/hardware.h"

#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

#include <gtest/gtest.h>

#include <map>

namespace kastro {
namespace {

// One element of a kind with a carcass board, a front and, inside, a drawer whose
// carcass board and front are its own; an Import holds a carcass board too.
struct Project {
    // Both fronts get board type 1 and the three other boards type 0. What tells a drawer front
    // from a cabinet front is thus the kind of the element that owns it, not the board.
    explicit Project(int kind) : element(std::make_unique<TElement>())
    {
        element->Initialize(0, 0, 0, 720, 600, 560, 18);
        element->TipElementa = TTipElementa(kind);
        carcass = Board(element.get(), 0);
        front = Board(element.get(), 1);
        auto* drawer = new TElement(element.get());
        drawer->Initialize(0, 0, 0, 150, 500, 500, 18);
        drawer->TipElementa = LA;
        drawerCarcass = Board(drawer, 0);
        drawerFront = Board(drawer, 1);
        auto* import = new TElement(element.get());
        import->Initialize(0, 0, 0, 100, 100, 100, 18);
        import->TipElementa = Import;
        imported = Board(import, 0);
    }
    static Tdaska* Board(TElement* owner, int type)
    {
        Tdaska* board = Tdaska::CreateDaska(owner, 0, 0, 0, 100, 100, 18);
        board->SetTipDaske(std::uint8_t(type));
        return board;
    }
    // Only the outer element is listed, so the boards of the drawer and the import are reached
    // only by going down through its children.
    std::vector<TKastroObject*> List() const { return {element.get()}; }
    std::unique_ptr<TElement> element;
    Tdaska *carcass, *front, *drawerCarcass, *drawerFront, *imported;
};

// Turns a list of codes into the set of ticked board kinds. In these tests 1 selects carcass
// boards and 6 drawer fronts.
Ttexset Kinds(std::initializer_list<int> codes)
{
    Ttexset set;
    for (int code : codes)
        set.set(std::size_t(code));
    return set;
}

TEST(BulkBoardEdit, CarcassThicknessReachesCabinetsAndDrawersButNotDoorElementsOrImports)
{
    // The flag concerns only the board held directly by the outer element. With VRE, for example,
    // that board stays at 18 while the board of the drawer inside goes to 16.
    const struct {
        int kind;
        bool carcassChanges;
    } cases[] = {{PC, true}, {PK, true}, {VC, true}, {VK, true}, {Ekolona, true}, {Emaska, true}, {VRE, false}, {RP, false}};
    for (const auto& c : cases) {
        Project p(c.kind);
        PromjeniDebljine(p.List(), Kinds({1}), 16);
        EXPECT_EQ(p.carcass->GetDebljina(), c.carcassChanges ? 16 : 18) << c.kind;
        EXPECT_EQ(p.drawerCarcass->GetDebljina(), 16) << "drawers are carcass too, kind " << c.kind;
        EXPECT_EQ(p.front->GetDebljina(), 18);
        EXPECT_EQ(p.imported->GetDebljina(), 18) << "an Import is never changed";
    }
    Project none(PC);
    PromjeniDebljine(none.List(), Ttexset{}, 16);
    EXPECT_EQ(none.carcass->GetDebljina(), 18) << "nothing ticked changes nothing";
    Project fronts(PC);
    // Front and drawer front have the same type, so a change by type alone would set both to 20.
    PromjeniDebljine(fronts.List(), Kinds({6}), 20);
    EXPECT_EQ(fronts.drawerFront->GetDebljina(), 20);
    EXPECT_EQ(fronts.front->GetDebljina(), 18);
}

// The outer element is a door element, whose carcass thickness the test above leaves alone; bands
// do reach its boards.
TEST(BulkBoardEdit, ChangingBandsReplacesOnlyBandedSidesAndAddingSetsThemAll)
{
    auto band = test::Item();
    band->data->fnaziv = "ABS 2";
    band->data->debljina = 2;
    auto other = test::Item();
    other->data->fnaziv = "ABS 1";
    other->data->debljina = 1;
    Project p(VRE);
    Tpotrosni& hardware = *p.carcass->Potrosni();
    hardware.SetTraka(0, band);
    hardware.SetTraka(1, band);
    // Permits all four sides, so in the first call it is the change mode, and not this selection,
    // that spares the sides without a band.
    const std::array<bool, 4> all{true, true, true, true};
    // Sides 0 and 1 carry a band of thickness 2 and get the one of thickness 1. Sides 2 and 3 have
    // none and stay bare.
    PromjeniTrake(p.List(), Kinds({1}), BandChange, all, other);
    ASSERT_TRUE(hardware.GetTraka(0) && hardware.GetTraka(1));
    EXPECT_EQ(hardware.GetTraka(0)->GetDebljina(), 1) << "bands reach carcass boards of door elements";
    EXPECT_EQ(hardware.GetTraka(1)->GetDebljina(), 1);
    EXPECT_FALSE(hardware.GetTraka(2));
    EXPECT_FALSE(hardware.GetTraka(3));
    // Adding does not ask whether a side has a band: sides 2 and 3 get their first one here. The
    // import stays without bands in this mode too.
    PromjeniTrake(p.List(), Kinds({1}), BandAdd, all, band);
    for (int side = 0; side < 4; ++side)
        ASSERT_TRUE(hardware.GetTraka(side)) << side;
    EXPECT_FALSE(p.imported->Potrosni()->GetTraka(0));
}

TEST(BulkBoardEdit, ANewThicknessMustBeAPositiveNumber)
{
    SetFactoryDefaults(ProgramDefaults);
    // Starts at a value no accepted text can give, so the 16 checked at the end must come from the
    // call.
    double thickness = -1;
    // Covers empty and blank text, zero, a negative number and letters.
    for (const char* refused : {"", "  ", "0", "-4", "abc"})
        EXPECT_FALSE(ReadNewThickness(refused, thickness)) << refused;
    ASSERT_TRUE(ReadNewThickness("16", thickness));
    EXPECT_EQ(thickness, 16);
}

} // namespace
} // namespace kastro
