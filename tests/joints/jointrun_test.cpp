// The joint run of a cabinet: what it throws away, which macros run on which boards,
// one-sided joints and touch walks, and that a run leaves every joint as it found it.
#include "joints/grupalist.h"
#include "tests/support/hardware.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/jointrun.h"
#include "joints/jointservices.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/sectionkinds.h"
#include "joints/spoj.h"
#include "catalogues/potrosnidata.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

using test::Board;
using Lines = std::vector<std::string>;

// The names of the board's hole groups, in order.
Lines GroupNames(Tdaska& board)
{
    Lines names;
    TGrupaList& list = ListaRupa(board);
    for (int i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetGrupa(i)->Name());
    return names;
}

// Adds up the amounts of all pieces with this code in the object's own hardware list. Items of
// another kind fail the cast and are skipped, and a code that is not there gives 0, so a test can
// check for absence with the same call.
float Quantity(const TKastroObject& object, const std::string& code)
{
    float quantity = 0;
    for (int i = 0; i < object.Potrosni()->Count(); ++i)
        if (auto* piece = dynamic_cast<TKomadni*>(object.Potrosni()->GetItem(i)); piece && piece->Sifra() == code)
            quantity += piece->Kolicina();
    return quantity;
}

// A 600 x 720 x 560 carcass: sides, bottom and top, with the joint passes registered
// in the model and a catalogue holding the piece "V1".
struct JointRun : ::testing::Test {
    // The boards are member initialisers, so they already hang on the element when this body gives
    // it its size. RegisterJointServices then fills process-wide hooks, and the catalogue is
    // emptied first so that V1 is its sole piece.
    JointRun()
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        RegisterJointServices();
        PotrosniData().ClearAll();
        TPotDataHandle screw = test::Item();
        screw->data->fnaziv = "Vijak";
        // Macro lines name the piece by this mark, as in PS1=V1, and Quantity finds it again by
        // comparing the same text with Sifra().
        screw->data->oznakaP = "V1";
        screw->SetGUID("{V1}");
        test::AddItem(Komadni, screw);
    }
    // The hooks and the catalogue outlive the fixture, so both are emptied here; otherwise later
    // tests in the process would run joint macros they never asked for.
    ~JointRun() override
    {
        ModelServices().RunJointPreMacros = {};
        ModelServices().RunJointMacros = {};
        PotrosniData().ClearAll();
    }
    // Makes a joint on the cabinet and fills both macros. Passing nullptr as second makes a
    // one-sided joint, and a left-out macro2 loads an empty list of lines. The test does not own
    // the returned pointer.
    Tspoj* Join(Tdaska* first, Tdaska* second, const Lines& macro1, const Lines& macro2 = {})
    {
        Tspoj* joint = Tspoj::CreateFromObj(&element, first, second);
        joint->Makro1().LoadMakro(macro1);
        joint->Makro2().LoadMakro(macro2);
        return joint;
    }

    // Must stay above the boards, because members are initialised in order of declaration and each
    // board is made on this element. The positions follow from 18 thick boards: 600 - 18 = 582 for
    // the right side, 720 - 18 = 702 for the top, and 600 - 2 * 18 = 564 for the length between
    // the sides.
    TElement element;
    Tdaska* left = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* right = Board(element, VertBok, 582, 0, 0, 720, 560);
    Tdaska* bottom = Board(element, Horiz, 18, 0, 0, 564, 560);
    Tdaska* top = Board(element, Horiz, 18, 702, 0, 564, 560);
};

// Makes one piece that belongs to no catalogue entry. The creator number decides which pass throws
// it away: 1 goes with the main pass, 2 with the pre-pass.
std::unique_ptr<TKomadni> Piece(const std::string& code, int creator)
{
    auto data = test::Item();
    data->data->oznakaP = code;
    auto piece = std::make_unique<TKomadni>(data);
    piece->SetKolicina(1);
    piece->Creator = creator;
    return piece;
}

// Three kinds of hole group meet one main run: one without a macro mark, one with the mark but no
// creator object, and one whose creator object also lists it. The middle one alone is thrown away.
TEST_F(JointRun, ACabinetWithoutLinksStillLosesMainPassHardwareAndOrphanedMacroGroups)
{
    TGrupaList& holes = ListaRupa(*left);
    holes.NewGrupa(0, "ByHand");
    holes.NewGrupa(0, "Orphan")->FCreator = crMacro;
    TsectionHolder maker(static_cast<TMakro*>(nullptr));
    TgrupaRupa* owned = holes.NewGrupa(0, "Owned");
    owned->FCreator = crMacro;
    owned->FCreatorObj = &maker;
    // The link runs both ways: the group points to its maker and the maker lists the group. This
    // is what separates it from the orphan, which carries the same crMacro mark.
    maker.AddToAddedList(owned);
    for (TKastroObject* object : {static_cast<TKastroObject*>(left), static_cast<TKastroObject*>(&element)}) {
        object->Potrosni()->Add(Piece("Main", 1));
        object->Potrosni()->Add(Piece("Pre", 2));
    }
    // The child has a piece of its own and one on its board, which shows how deep a single run
    // clears: the child's list is emptied, the list of its board is not.
    TElement* child = test::ChildElement(element, 18, 18, 0, 564, 300, 560);
    child->Potrosni()->Add(Piece("Main", 1));
    Tdaska* childBoard = Board(*child, Horiz, 0, 0, 0, 564, 560);
    childBoard->Potrosni()->Add(Piece("Main", 1));

    RunJointMacros(&element);
    EXPECT_EQ(GroupNames(*left), (Lines{"ByHand", "Owned"}));
    EXPECT_EQ(Quantity(*left, "Main"), 0);
    EXPECT_EQ(Quantity(*left, "Pre"), 1);
    EXPECT_EQ(Quantity(*child, "Main"), 0);
    EXPECT_EQ(Quantity(*childBoard, "Main"), 1);  // left to the child's own run
    EXPECT_EQ(Quantity(element, "Main"), 1);      // the cabinet's own list is not cleared

    // Runs after the main pass on purpose, so that the check above could still see the pre-pass
    // piece before this call removes it.
    RunJointPreMacros(&element);
    EXPECT_EQ(Quantity(*left, "Pre"), 0);
}

// One hidden board stops both macros, so the board still shown gets no group either. The empty
// cases also prove that a run takes away the groups of the run before, since the first case leaves
// one on each board.
TEST_F(JointRun, EachSidesMacroRunsWhileTheOtherSideIsUsable)
{
    // Neither group has a J line, so each lands on the board of its own macro: First on the left
    // side, Second on the bottom.
    Join(left, bottom, {"[GRUPA1]", "GB=-1", "GN=First"}, {"[GRUPA1]", "GB=-1", "GN=Second"});
    struct Case {
        bool leftShown, bottomShown;
        Lines onLeft, onBottom;
    };
    for (const Case& c : {Case{true, true, {"First"}, {"Second"}}, Case{false, true, {}, {}},
                          Case{true, false, {}, {}}}) {
        SCOPED_TRACE(std::to_string(c.leftShown) + std::to_string(c.bottomShown));
        left->SetVisible(c.leftShown);
        bottom->SetVisible(c.bottomShown);
        RunJointMacros(&element);
        EXPECT_EQ(GroupNames(*left), c.onLeft);
        EXPECT_EQ(GroupNames(*bottom), c.onBottom);
        left->SetVisible(true);
        bottom->SetVisible(true);
    }
}

// The child starts at y 300 and its shelf at 100 within it, so the shelf's lower face is at 400
// and JY=409 lies half of an 18 thick board above it. With J=1 the group and the two pieces go to
// the board found there.
TEST_F(JointRun, AJointPointInAChildCabinetsShelfMakesItThePartnerForOneRun)
{
    TElement* child = test::ChildElement(element, 18, 300, 0, 564, 300, 560);
    Tdaska* shelf = Board(*child, Horiz, 0, 100, 0, 564, 540);
    Tspoj* joint = Join(left, nullptr,
                        {"[JOINT]", "JX=100", "JY=409", "JZ=-200", "[GRUPA1]", "J=1", "GB=-1", "GN=Shelf",
                         "[POTROSNI1]", "J=1", "GB=1", "PP1=1", "PK1=2", "PS1=V1"});
    RunJointMacros(&element);
    EXPECT_EQ(GroupNames(*shelf), Lines{"Shelf"});
    EXPECT_EQ(Quantity(*shelf, "V1"), 2);
    // The board found at the point is partner during the run alone. Were it kept, the joint would
    // no longer be one-sided and the next run would not search again.
    EXPECT_EQ(joint->Second(), nullptr);
    EXPECT_EQ(joint->First(), left);
}

TEST_F(JointRun, ASearchWithoutSidesTouchesTheFixedSecondBoardAloneAndKeepsIt)
{
    // The joint point lies in the top: were the partner lost during the run, the top
    // would be found there and the bottom would be lost for good.
    Tspoj* joint = Join(left, bottom,
                        {"[JOINT]", "AutoOn=1", "JX=100", "JY=710", "JZ=-100", "[GRUPA1]", "J=1", "GB=-1",
                         "GN=Touch", "[POTROSNI1]", "J=1", "GB=1", "PP1=1", "PK1=1", "PS1=V1"});
    RunJointMacros(&element);
    EXPECT_EQ(GroupNames(*bottom), Lines{"Touch"});
    EXPECT_EQ(Quantity(*bottom, "V1"), 1);
    // The top covers y 702 to 720, so JY=710 would have found it. Its empty list shows that the
    // bottom stayed the partner all through the run.
    EXPECT_TRUE(GroupNames(*top).empty());
    EXPECT_EQ(joint->Second(), bottom);
    // The touch list built for the search is gone once the run ends.
    EXPECT_EQ(joint->DaskaPlanesWork(), nullptr);
}

// Bottom and top touch the left side, so the macro runs twice: each of them gets one Touch group
// through J=1, and the left side collects two Own groups, one from each turn. The right side
// stands 564 away and the hidden shelf is skipped although it touches too.
TEST_F(JointRun, AOneSidedSearchRunsTheFirstMacroOncePerTouchedBoard)
{
    Tdaska* hidden = Board(element, Horiz, 18, 300, 0, 564, 560);
    hidden->SetVisible(false);
    Tspoj* joint = Join(left, nullptr,
                        {"[JOINT]", "CONNECT=1", "[GRUPA1]", "J=1", "GB=-1", "GN=Touch", "[GRUPA2]", "GB=-1",
                         "GN=Own", "GX=OBJ2.Y"});
    RunJointMacros(&element);
    EXPECT_EQ(GroupNames(*bottom), Lines{"Touch"});
    EXPECT_EQ(GroupNames(*top), Lines{"Touch"});
    EXPECT_TRUE(GroupNames(*right).empty());
    EXPECT_TRUE(GroupNames(*hidden).empty());
    ASSERT_EQ(GroupNames(*left).size(), 2u);
    EXPECT_EQ(joint->Second(), nullptr);
}

// The second macro's own AutoOn does not move its group: it lands at 12, 34 exactly as written,
// and once, whether or not the first macro walked over touches.
TEST_F(JointRun, ASecondMacroThatSearchesIsPlacedAsGivenOutsideTheTouchWalk)
{
    const Lines second{"[JOINT]", "AutoOn=1", "[GRUPA1]", "GB=-1", "GN=Second", "GX=12", "GY=34"};
    // Without a touch list at all, and after the first macro's touch walk.
    for (const Lines& first : {Lines{"[VARIJABLE]"}, Lines{"[JOINT]", "AutoOn=1"}}) {
        SCOPED_TRACE(first.front());
        Tspoj* joint = Join(left, bottom, first, second);
        RunJointMacros(&element);
        // Stops the test here if the list is not as expected, because the next line reads group 0
        // without a check.
        ASSERT_EQ(GroupNames(*bottom), Lines{"Second"});
        const TgrupaRupa& group = *ListaRupa(*bottom).GetGrupa(0);
        EXPECT_EQ(group.GetByIndex(0), 12);
        EXPECT_EQ(group.GetByIndex(1), 34);
        // Without this the next turn would have two joints between the same boards, each placing
        // its own Second.
        joint->Delete();
    }
}

// Guards against piling up: a second pair of passes must replace groups and hardware, not add to
// them. Three pieces of V1 would otherwise become six.
TEST_F(JointRun, TheMainPassTwiceLeavesWhatItLeavesOnce)
{
    Join(left, bottom,
         {"[JOINT]", "AutoOn=1", "[GRUPA1]", "GB=2", "RF1=8", "RF2=8", "RY2=32", "[RASTER1]", "J=1", "GB=3",
          "GF=5", "GR=32", "[POTROSNI1]", "GB=1", "PP1=1", "PK1=3", "PS1=V1"},
         {"[PILA1]", "PX=100"});
    const auto state = [&] {
        Lines seen = GroupNames(*left);
        for (const std::string& name : GroupNames(*bottom))
            seen.push_back("bottom " + name);
        seen.push_back(std::to_string(Quantity(*left, "V1")));
        return seen;
    };
    element.RunPredMacro();
    element.RunPostMacro();
    const Lines once = state();
    // Three groups, from GRUPA1, RASTER1 and PILA1, plus the quantity text make 4. Without this
    // check two equally empty results would also compare as equal.
    EXPECT_EQ(once.size(), 4u);
    element.RunPredMacro();
    element.RunPostMacro();
    EXPECT_EQ(state(), once);
}

// RT=1 moves the hardware section into the pre-pass. The main pass neither clears its two pieces
// nor makes them again, and the next pre-pass clears before it adds, so the amount stays 2 and
// does not reach 4.
TEST_F(JointRun, PrePassHardwareSurvivesTheMainPassUntilTheNextPrePass)
{
    Join(left, bottom, {"[POTROSNI1]", "RT=1", "GB=1", "PP1=1", "PK1=2", "PS1=V1"});
    RunJointPreMacros(&element);
    EXPECT_EQ(Quantity(*left, "V1"), 2);
    RunJointMacros(&element);
    EXPECT_EQ(Quantity(*left, "V1"), 2);
    RunJointPreMacros(&element);
    EXPECT_EQ(Quantity(*left, "V1"), 2);
}

// The menu's answer is read by other sections as RESULT followed by the MENUNAME. Choosing 3 makes
// GB=RESULTBroj equal 3, so the group gets three holes. No run is called here: applying the choice
// starts it.
TEST_F(JointRun, AMenuChoiceIsStoredAndTheCabinetRunsAgain)
{
    Tspoj* joint = Join(left, bottom,
                        {"[MENU1]", "MENUNAME=Broj", "Dva=2", "Tri=3", "[GRUPA1]", "GB=RESULTBroj", "GN=Menu", "RF1=5",
                         "RF2=5", "RF3=5"});
    auto* menu = dynamic_cast<TSectionMenu*>(joint->Makro1().Sections()->Section(0));
    ASSERT_NE(menu, nullptr);
    ApplyMacroMenuChoice(*menu, 3);
    ASSERT_EQ(GroupNames(*left), Lines{"Menu"});
    EXPECT_EQ(ListaRupa(*left).GetGrupa(0)->GetCount(), 3);
}

// The test looks at the signs of the two distances. At x = 5 they are -5 and -5, equal, so the
// point is between; at x = -1 they are 1 and -11, so it is not. At x = 10 one distance is 0, which
// counts as between. The y and z values play no part, as both normals lie along x.
TEST(JointRunGeometry, APointIsBetweenTwoPlanesOnThemOrOnTheSameSideOfBoth)
{
    // The planes x = 0 and x = 10 with normals pointing out of the slab between them.
    const Vec4f a{-1, 0, 0, 0}, b{1, 0, 0, -10};
    struct Case {
        float x;
        bool between;
    };
    for (const Case c : {Case{5, true}, Case{0.0005f, true}, Case{10, true}, Case{-1, false}, Case{11, false}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(IsBetweenPlanes(a, b, {c.x, 3, 4}), c.between);
    }
}

} // namespace
} // namespace kastro
