// An element's joints as a list: copying them with the element, the variables they
// share before a run, what the list tells of their macros, and a link's path.
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/jointservices.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/raspored.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;
using Lines = std::vector<std::string>;

// An element with boards named D0, D1 and so on, each 100 further along than the one before. The
// boards vector keeps the order of creation, which the tests use to tell which board of a copy
// answers to which board of the source. Held is the link list of the element itself.
struct Cabinet {
    explicit Cabinet(int boardCount = 3)
    {
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        for (int i = 0; i < boardCount; ++i) {
            boards.push_back(Board(element, VertBok, 100.0 * i, 0, 0, 720, 560));
            boards.back()->SetNaziv("D" + std::to_string(i));
        }
    }
    TlinkList& Held() { return ElementLinkHolder(element); }
    TElement element;
    std::vector<Tdaska*> boards;
};

TEST(JointList, CopiesLinkToTheObjectsAtTheSamePlaces)
{
    Cabinet source, copy, smaller(1);
    // Boards 0 and 2 are joined, skipping 1, so that a copy which merely took the first two boards
    // would show.
    Tspoj* joint = Tspoj::CreateFromObj(&source.element, source.boards[0], source.boards[2]);
    joint->Makro1().LoadMakro(Lines{"[VARIJABLE]", "A=1"});
    joint->Makro1().SetNaziv("Bok");
    joint->AddVar("##J", "1");
    Tlink::CreateFromObj(&source.element, source.boards[1], nullptr);

    // Both cabinets have their boards already; the copy finds its ends by their place in the tree
    // and must not point into the source.
    copy.Held().Kopiraj(&copy.element, source.Held());
    ASSERT_EQ(copy.Held().Count(), 2);
    auto* copied = dynamic_cast<Tspoj*>(copy.Held().GetLink(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->First(), copy.boards[0]);
    EXPECT_EQ(copied->Second(), copy.boards[2]);
    EXPECT_EQ(copied->Makro1().Naziv(), "Bok");
    EXPECT_EQ(copied->Makro1().Varijable()->Lines, (Lines{"A=1"}));
    // Goes from the copied macro through its section holder and joint back to the macro. Ending at
    // the same address proves that the owners were set to the copy's own objects.
    EXPECT_EQ(&copied->Makro1().Sections()->Makro()->Spoj()->Makro1(), &copied->Makro1());
    // The variable ##J added to the source joint stays behind, while the macro's own variables
    // came along.
    EXPECT_EQ(copied->Varijable().Count(), 0);
    EXPECT_EQ(copy.Held().GetLink(1)->First(), copy.boards[1]);

    // A tree of another shape: what is not there is none.
    smaller.Held().Kopiraj(&smaller.element, source.Held());
    // With one board, place 0 is found but place 2 is not. The link is still made, with null as
    // its second object.
    EXPECT_EQ(smaller.Held().GetLink(0)->First(), smaller.boards[0]);
    EXPECT_EQ(smaller.Held().GetLink(0)->Second(), nullptr);

    // One-sided joints of a clone take the list's parent as their first object.
    Tspoj::CreateFromObj(&source.element, source.boards[1], nullptr)->Makro1().SetNaziv("Jedan");
    Cabinet clone;
    TlinkList& named = ObjectLinkList(*clone.boards[1]);
    // The source now holds a two-sided joint, a plain link and a one-sided joint. Only the last
    // one is taken, so the count is 1.
    named.KopirajSingleSideSpoj(&clone.element, source.Held());
    ASSERT_EQ(named.Count(), 1);
    auto* single = dynamic_cast<Tspoj*>(named.GetLink(0));
    EXPECT_EQ(single->First(), clone.boards[1]);
    EXPECT_EQ(single->Makro1().Naziv(), "Jedan");
    // The same joint is in the element's list as well as in the board's.
    EXPECT_TRUE(clone.Held().Contains(single));
}

TEST(JointList, SingleSideCopyForgetsItsBoardWhenTheBoardGoes)
{
    Cabinet source, clone;
    Tspoj::CreateFromObj(&source.element, source.boards[1], nullptr);
    TlinkList& named = ObjectLinkList(*clone.boards[1]);
    named.KopirajSingleSideSpoj(&clone.element, source.Held());
    ASSERT_EQ(named.Count(), 1);
    Tlink* single = named.GetLink(0);
    // The list called named is the board's own and is not read after this. The joint stays in the
    // element's list, with its first object set to null instead of pointing at the deleted board.
    delete clone.boards[1];
    ASSERT_TRUE(clone.Held().Contains(single));
    EXPECT_EQ(single->First(), nullptr);
}

TEST(JointList, RelinksTheGroupsCopiedMacrosMade)
{
    Cabinet source, copy;
    Tspoj* joint = Tspoj::CreateFromObj(&source.element, source.boards[0], source.boards[1]);
    // The joints are copied before any group exists, so the link between the copied macro and
    // madeCopy can only come from the relinking below.
    copy.Held().Kopiraj(&copy.element, source.Held());
    TgrupaRupa* made = ListaRupa(*source.boards[0]).NewGrupa(rtSvakih, "");
    TgrupaRupa* madeCopy = ListaRupa(*copy.boards[0]).NewGrupa(rtSvakih, "");
    joint->Makro1().Sections()->AddToAddedList(made);

    // The two group lists are matched by position: where the source macro lists made, the copied
    // one gets madeCopy and becomes its creator.
    RelinkCopiedMakros(copy.Held(), source.Held(), {madeCopy}, {made});
    auto* copied = dynamic_cast<Tspoj*>(copy.Held().GetLink(0));
    EXPECT_EQ(copied->Makro1().Sections()->AddedList(), (std::vector<TFileWorker*>{madeCopy}));
    EXPECT_EQ(madeCopy->FCreatorObj, copied->Makro1().Sections());
    // Clearing the macro frees the group it made.
    copied->ClearMakro();
    EXPECT_EQ(ListaRupa(*copy.boards[0]).GetCount(), 0);
}

TEST(JointList, AnElementCopyTakesItsJointsAndTheGroupsTheirMacrosMade)
{
    // Both registrations come before the copy, because TElement::Kopiraj alone has to bring over
    // groups and joints here; the test calls no list copy itself.
    RegisterHoleModel();
    RegisterJointServices();
    Cabinet source;
    Tspoj* joint = Tspoj::CreateFromObj(&source.element, source.boards[0], source.boards[2]);
    joint->Makro1().SetNaziv("Bok");
    ListaRupa(*source.boards[2]).NewGrupa(rtSvakih, "");
    // The board holds two groups, but only this second one is recorded as the macro's. The copied
    // macro must therefore point at index 1 and not at the first group it finds.
    joint->Makro1().Sections()->AddToAddedList(ListaRupa(*source.boards[2]).NewGrupa(rtSvakih, ""));

    TElement copy;
    copy.Kopiraj(source.element);
    ASSERT_EQ(copy.ChildDaska().Count(), 3);
    const TlinkList* held = FindElementLinkHolder(copy);
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->Count(), 1);
    auto* copied = dynamic_cast<Tspoj*>(held->GetLink(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->First(), copy.ChildDaska().GetDaska(0));
    EXPECT_EQ(copied->Second(), copy.ChildDaska().GetDaska(2));
    EXPECT_EQ(copied->Makro1().Naziv(), "Bok");
    const TGrupaList& copiedGroups = ListaRupa(*copy.ChildDaska().GetDaska(2));
    ASSERT_EQ(copiedGroups.GetCount(), 2);
    EXPECT_EQ(copied->Makro1().Sections()->AddedList(), (std::vector<TFileWorker*>{copiedGroups.GetGrupa(1)}));
    EXPECT_EQ(joint->Makro1().Sections()->AddedList().size(), 1u) << "the source's joint keeps its own";

    // Copying again replaces the joints the copy held.
    copy.Kopiraj(source.element);
    EXPECT_EQ(FindElementLinkHolder(copy)->Count(), 1);
}

TEST(JointList, SharedVariablesAreBuiltBeforeARun)
{
    Cabinet c;
    c.element.Varijable().Lines = {"B=100"};
    Tspoj* joint = Tspoj::CreateFromObj(&c.element, c.boards[0], c.boards[1]);
    // The leading underscore sends a variable to the element under its bare name, with the formula
    // left as text. B is already there as 100, so _B=5 changes nothing.
    joint->Makro1().LoadMakro(Lines{"[VARIJABLE]", "_A=B*2", "_B=5", "C=1", "[FORMULE]", "#S=1", "#SA=C+1", "##J=C+2"});
    // A second _A does not replace the one from the first macro.
    joint->Makro2().LoadMakro(Lines{"[VARIJABLE]", "_A=7"});
    c.Held().AddVar("#OLD", "1");

    c.Held().CalcGlobalVar();
    // The second run must neither repeat a variable nor change one, so the lists below hold single
    // entries.
    c.Held().CalcGlobalVar();
    EXPECT_EQ(c.element.Varijable().Lines, (Lines{"B=100", "A=B*2"}));
    // Unlike A, this one is stored as a value: C + 1 = 2. The earlier #OLD is gone because the
    // list is built anew.
    EXPECT_EQ(c.Held().Varijable().Lines, (Lines{"#SA=2"}));
    // A double # puts the variable on the joint instead of the list: C + 2 = 3.
    EXPECT_EQ(joint->Varijable().Lines, (Lines{"##J=3"}));
}

TEST(JointList, TellsOfItsMacrosAndSides)
{
    Cabinet c;
    Tspoj* joint = Tspoj::CreateFromObj(&c.element, c.boards[0], c.boards[1]);
    joint->Makro1().SetNaziv("KutniSpoj");
    EXPECT_TRUE(c.Held().ImaMakroimena("kutnispoj"));
    // Case is ignored, but the whole name has to match.
    EXPECT_FALSE(c.Held().ImaMakroimena("kutni"));

    EXPECT_FALSE(c.Held().ChkForNonEmpty(c.boards[0]));
    // The macro is found by name and belongs to the joint's first side, so only board 0 has
    // something to run afterwards.
    c.Held().ReloadFromStrings("KUTNISPOJ", Lines{"[VARIJABLE]", "A=1"});
    EXPECT_TRUE(c.Held().ChkForNonEmpty(c.boards[0]));
    EXPECT_FALSE(c.Held().ChkForNonEmpty(c.boards[1]));
    // Hiding the partner is enough to make the check fail for the first board, though its macro is
    // still loaded.
    c.boards[1]->SetVisible(false);
    EXPECT_FALSE(c.Held().ChkForNonEmpty(c.boards[0]));

    // Changing the type empties the macro, so the A=1 loaded above is gone.
    joint->SetMakroType(MkBiesse);
    EXPECT_EQ(joint->Makro1().Varijable()->Count(), 0);
}

TEST(JointList, MacrosLoadPerSideWithValuesByPosition)
{
    Cabinet c;
    const Lines lines{"[VARIJABLE]", "A=1", "B=2"};
    // Lines are passed for both sides, but without a second object the second macro stays empty.
    Tspoj* joint = Tspoj::CreateFromString(&c.element, c.boards[0], nullptr, lines, lines);
    EXPECT_EQ(joint->Makro1().Varijable()->Count(), 2);
    EXPECT_EQ(joint->Makro2().Varijable()->Count(), 0);

    // A file that cannot be read still gives a joint. The values 5,6,7 go to variables by
    // position, and with none loaded they are dropped.
    Tspoj* missing = Tspoj::CreateAndLoadWithVars(&c.element, c.boards[0], c.boards[1], "/nonexistent/A.KMK", "", "5,6,7", "");
    EXPECT_EQ(missing->Makro1().Varijable()->Count(), 0);
    // The name is matched without regard to case, and the line keeps its place and spelling.
    joint->Makro1().SetVarValue("b", "9");
    EXPECT_EQ(joint->Makro1().Varijable()->Lines, (Lines{"A=1", "B=9"}));
}

TEST(Link, PathFromTheCommonContainerDownToTheFirstObject)
{
    Cabinet c;
    TgrupaRupa* g1 = ListaRupa(*c.boards[0]).NewGrupa(rtSvakih, "");
    TgrupaRupa* g2 = ListaRupa(*c.boards[1]).NewGrupa(rtSvakih, "");
    Tlink* groups = Tlink::CreateFromObj(&c.element, g1, g2);
    // The groups sit on different boards, so the element is their common container and the path
    // starts with the first board's name.
    EXPECT_EQ(groups->GetParentPath(), "LINK(D0/" + g1->Name() + ")");
    EXPECT_FALSE(groups->Getvisible(1));
    Tspoj* boards = Tspoj::CreateFromObj(&c.element, c.boards[0], c.boards[2]);
    EXPECT_EQ(boards->GetParentPath(), "LINK(D0/");
    EXPECT_TRUE(boards->Getvisible(2));
    EXPECT_FALSE(boards->Getvisible(3));
    Tspoj* single = Tspoj::CreateFromObj(&c.element, c.boards[0], nullptr);
    // With no second object there is no common container to start from, and only the opening part
    // is left.
    EXPECT_EQ(single->GetParentPath(), "LINK(");
    EXPECT_TRUE(single->Getvisible(2));
    EXPECT_EQ(single->getSecondName(), "");
    EXPECT_EQ(boards->getSecondName(), c.boards[2]->getNamePath("\\", 0));
}

} // namespace
} // namespace kastro
