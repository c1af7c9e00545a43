// Path texts, drawer parts, joints and events through the registered services, board
// counts, centred child elements, replacement candidates and the users of a macro.
#include "model/elementactions.h"

#include "foundation/variables.h"
#include "model/basecurve.h"
#include "model/macrousers.h"
#include "model/modelservices.h"
#include "model/replacementcandidates.h"
#include "model/tockesystem.h"
#include "model/treeservices.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

#include <set>

namespace kastro {
namespace {

using test::Board;
using test::ChildElement;

// Restores the program-wide service entries after each test.
class ElementActions : public ::testing::Test {
protected:
    // Runs even when an ASSERT ended the test early, so handlers that captured the test's locals
    // do not stay behind. In ModelServices it resets RunEvent alone; a test that sets another
    // entry there has to clear it itself.
    ~ElementActions() override
    {
        TreeServices() = {};
        ModelServices().RunEvent = nullptr;
    }
};

TEST_F(ElementActions, NamePathsByTip)
{
    TElement top;
    top.SetNaziv("Kuhinja");
    top.SetCleanSifra("K1");
    TElement* inner = ChildElement(top, 0, 0, 0, 400, 300, 500);
    inner->SetNaziv("Ladica");
    inner->SetCleanSifra("L2");
    Tdaska* board = Board(*inner, Horiz, 0, 0, 0, 400, 500);
    board->SetNaziv("Dno");
    board->SetCleanSifra("D3");

    // Tip 0 joins the names and tip 1 the CleanSifra values. Tip 2 writes "Parent" once for each
    // level above the object, so the top gives an empty text. Tip 7 has no text for a level, but
    // the separators remain.
    const struct {
        const TKastroObject* object;
        int tip;
        const char* expected;
    } cases[] = {
        {board, 0, "Kuhinja/Ladica/Dno"}, {board, 1, "K1/L2/D3"}, {board, 2, "Parent/Parent"},
        {board, 7, "//"},                 {&top, 2, ""},          {inner, 2, "Parent"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDaskaNamePath(c.object, "/", c.tip), c.expected) << c.tip;
}

// An LA element counts by itself, a VRE element only through its parent. The door in the plain
// cabinet therefore fails, and so do a door with no parent and a null pointer.
TEST_F(ElementActions, DrawerPartsAreDrawersAndTheirDoors)
{
    TElement drawer;
    drawer.TipElementa = LA;
    TElement* doorOfDrawer = ChildElement(drawer, 0, 0, 0, 400, 300, 500);
    doorOfDrawer->TipElementa = VRE;
    TElement cabinet;
    TElement* door = ChildElement(cabinet, 0, 0, 0, 400, 300, 500);
    door->TipElementa = VRE;
    TElement loneDoor;
    loneDoor.TipElementa = VRE;

    EXPECT_TRUE(IsDrawerPart(&drawer));
    EXPECT_TRUE(IsDrawerPart(doorOfDrawer));
    EXPECT_FALSE(IsDrawerPart(door));
    EXPECT_FALSE(IsDrawerPart(&loneDoor));
    EXPECT_FALSE(IsDrawerPart(&cabinet));
    EXPECT_FALSE(IsDrawerPart(nullptr));
}

TEST_F(ElementActions, JointsAreDeletedFromBothLinkLists)
{
    TElement e;
    Tdaska* a = Board(e, VertBok, 0, 0, 0, 700, 500);
    Tdaska* b = Board(e, Horiz, 0, 0, 0, 700, 500);
    std::vector<TKastroObject*> holders;
    int jointsInSecond = 0;
    // Stands in for the joints subsystem and returns how many joints were deleted in the holder's
    // list; a's list gives 0 throughout.
    TreeServices().DeleteJointsBetween = [&](TKastroObject& holder, TKastroObject& x, TKastroObject& y) {
        EXPECT_EQ(&x, a);
        EXPECT_EQ(&y, b);
        holders.push_back(&holder);
        return &holder == b ? jointsInSecond : 0;
    };
    EXPECT_FALSE(ObrisiSpoj(a, b));
    EXPECT_EQ(holders, (std::vector<TKastroObject*>{a, b}));
    jointsInSecond = 1;
    // The first list deletes nothing and the second one joint, so the result must take both counts
    // into account and not just the first.
    EXPECT_TRUE(ObrisiSpoj(a, b));
    EXPECT_FALSE(ObrisiSpoj(a, nullptr));

    TreeServices().DeleteJointsBetween = nullptr;  // no joints subsystem: nothing to delete
    EXPECT_FALSE(ObrisiSpoj(a, b));
}

TEST_F(ElementActions, EventsRunOnlyForAnElementAndAPositiveNumber)
{
    std::vector<int> ran;
    // The service takes the element by reference, so a null pointer has to be stopped before this
    // call.
    ModelServices().RunEvent = [&](TElement&, TElementEvent event) { ran.push_back(int(event)); };
    TElement e;
    RunElementEvent(&e, 3);
    RunElementEvent(&e, 0);
    RunElementEvent(nullptr, 2);
    EXPECT_EQ(ran, std::vector<int>{3});
}

TEST_F(ElementActions, BoardCountsFollowVisibilityAndUse)
{
    TElement top;
    Tdaska* drilled = Board(top, VertBok, 0, 0, 0, 700, 500);
    Tdaska* curved = Board(top, VertBok, 0, 0, 0, 700, 500);
    curved->TockeIRupe().GetRubne()->SetDoCNC(true);
    Tdaska* programmed = Board(top, Horiz, 0, 0, 0, 700, 500);
    Board(top, Horiz, 0, 0, 0, 700, 500);  // nothing to machine
    TElement* hidden = ChildElement(top, 0, 0, 0, 400, 300, 500);
    Tdaska* hiddenDrilled = Board(*hidden, Horiz, 0, 0, 0, 400, 500);
    hidden->SetVisible(false);

    const std::set<const Tdaska*> withHoles{drilled, hiddenDrilled};
    TreeServices().HasHoleGroups = [&](const Tdaska& d) { return withHoles.count(&d) > 0; };
    TreeServices().HasSecondProgram = [&](const Tdaska& d) { return &d == programmed; };

    // Counts drilled, curved and programmed once each. hiddenDrilled has holes but sits in an
    // invisible element, and the fourth board has nothing to machine. Showing the element again
    // raises the drilled count from 1 to 2.
    EXPECT_EQ(CountMachinedBoards(top), 3);
    EXPECT_EQ(CountDrilledBoards(top), 1);
    EXPECT_EQ(CountCncCurveBoards(top), 1);
    hidden->SetVisible(true);
    EXPECT_EQ(CountDrilledBoards(top), 2);
    curved->SetVisible(false);
    EXPECT_EQ(CountCncCurveBoards(top), 0);
}

// x is half of parent width minus child width, z half of child depth minus parent depth: 603 and
// 557 against 600 and 560 give 1.5 for both, rounded to 2. In a PK parent the child is turned by
// 45 when TipKutnog is 0 and stays straight when it is 1.
TEST_F(ElementActions, CentredChildRoundsHalvesToEvenAndTurnsInCorners)
{
    const struct {
        TTipElementa kind;
        int cornerType;
        double parentWidth, parentDepth;
        double x, z, kut;
    } cases[] = {
        {PC, 0, 601, 561, 0, 0, 0},   // 0.5 and -0.5 go to 0
        {PC, 0, 603, 557, 2, 2, 0},   // 1.5 and 1.5 go to 2
        {PK, 0, 900, 560, 150, 0, 45},
        {PK, 1, 900, 560, 150, 0, 0},
    };
    for (const auto& c : cases) {
        TElement parent;
        parent.Initialize(0, 0, 0, 720, c.parentWidth, c.parentDepth, 18);
        parent.TipElementa = c.kind;
        parent.TipKutnog = c.cornerType;
        TElement* child = new TElement;
        child->Initialize(0, 0, 0, 100, 600, 560, 18);
        // The result is false in all four cases although the child is added, so it must not be
        // read as a failure.
        EXPECT_FALSE(AddCenteredChildElement(&parent, child));
        EXPECT_EQ(child->ParentObject(), &parent);
        EXPECT_EQ(child->XPos(), c.x);
        // The child's top edge ends up 38 above the parent's: 720 - 100 + 38 = 658.
        EXPECT_EQ(child->YPos(), 720 - 100 + 38);
        EXPECT_EQ(child->ZPos(), c.z);
        EXPECT_EQ(child->Kut(), c.kut);
        ASSERT_EQ(child->Varijable().Count(), 1);
        EXPECT_EQ(child->Varijable()[0], "WTH=1");
    }
}

TEST_F(ElementActions, ReplacementCandidatesStopAtTheFirstOfTheirKind)
{
    TElement top;
    TElement* sink = ChildElement(top, 0, 0, 0, 400, 300, 500);
    sink->TipElementa = Esudoper;
    sink->SetNaziv("Sudoper");
    sink->SetCleanSifra("S-80");
    // Must not be listed: once an element qualifies, the search does not go into it.
    ChildElement(*sink, 0, 0, 0, 10, 10, 10)->TipElementa = Esudoper;  // inside a candidate
    TElement* cabinet = ChildElement(top, 0, 0, 0, 400, 300, 500);
    TElement* inner = ChildElement(*cabinet, 0, 0, 0, 10, 10, 10);
    inner->TipElementa = Esudoper;
    inner->SetNaziv("Mali");
    // With an empty CleanSifra the text is the name alone, without the comma that "Sudoper, S-80"
    // has.
    inner->SetCleanSifra("");
    TElement* handle = ChildElement(top, 0, 0, 0, 400, 300, 500);
    handle->TipElementa = ERuckica;
    ChildElement(*handle, 0, 0, 0, 10, 10, 10)->TipElementa = Esudoper;  // not searched

    const auto found = GetReplacementCandidates(top, 17, "");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].Text, "Sudoper, S-80");
    EXPECT_EQ(found[0].Element, sink);
    EXPECT_EQ(found[1].Text, "Mali");
    EXPECT_EQ(found[1].Element, inner);
}

TEST_F(ElementActions, MacroUsersAreChosenInTheCheckListAndReloaded)
{
    test::FakeProject project;
    TElement top;
    top.SetNaziv("Kuhinja");
    TElement* a = ChildElement(top, 0, 250, 0, 400, 300, 500);
    a->SetNaziv("A");
    TElement* aChild = ChildElement(*a, 0, 0, 0, 10, 10, 10);
    TElement* b = ChildElement(top, 0, 0, 0, 400, 300, 500);
    b->SetNaziv("B");
    project.Tops = {&top};

    TTreeServices& services = TreeServices();
    services.ElementsUsingMacro = [&](const std::string& macro, const std::vector<TElement*>& tops) {
        EXPECT_EQ(macro, "Tipla");
        EXPECT_EQ(tops, project.Tops);
        return std::vector<TElement*>{a, b};
    };
    std::vector<TElementCheckEntry> shown;
    // The entries arrive checked and are changed in place; unchecking the second one leaves B out
    // of the reload.
    services.ChooseElements = [&](std::vector<TElementCheckEntry>& entries) {
        shown = entries;
        entries[1].Checked = false;
        return true;
    };
    std::vector<TElement*> reloaded;
    // Also called for aChild, which the macro search did not return: a chosen element is reloaded
    // with its children.
    services.ReloadMacroLinks = [&](TElement& e, const std::string&, const std::vector<std::string>& lines) {
        EXPECT_EQ(lines, std::vector<std::string>{"[SPOJ]"});
        reloaded.push_back(&e);
    };

    // An empty macro name gives no value at all, whereas a cancelled choice, at the end, gives an
    // empty list.
    EXPECT_FALSE(ChooseElementsUsingMacro("").has_value());
    ReloadElementLinks("Tipla", {"[SPOJ]"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text, "Kuhinja\\A");
    EXPECT_EQ(shown[0].SortKey, "250");
    EXPECT_TRUE(shown[0].Checked && shown[0].Enabled);
    EXPECT_EQ(reloaded, (std::vector<TElement*>{a, aChild}));

    services.ChooseElements = [](std::vector<TElementCheckEntry>&) { return false; };  // cancelled
    EXPECT_TRUE(ChooseElementsUsingMacro("Tipla")->empty());
}

} // namespace
} // namespace kastro
