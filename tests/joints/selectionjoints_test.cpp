// Joints follow the selection's clones, groups, dissolved groups and deletions through
// the hooks the start-up fills, and the joints between two objects can be deleted.
#include "foundation/undo.h"
#include "joints/jointservices.h"
#include "joints/link.h"
#include "joints/spoj.h"
#include "model/elementactions.h"
#include "model/modelservices.h"
#include "model/projectservices.h"
#include "model/selection.h"
#include "model/tree_test_support.h"
#include "model/treeservices.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kastro {
namespace {

using test::Board;

// Each test starts with a master element holding three upright boards at x = 0, 100 and 200, named
// D0 to D2, and an empty selection. The joint hooks are filled before any test body runs, since
// the selection reaches the joints through them.
class SelectionJoints : public testing::Test {
protected:
    SelectionJoints()
    {
        RegisterJointServices();
        master.Initialize(0, 0, 0, 720, 1200, 560, 18);
        for (int i = 0; i < 3; ++i) {
            boards.push_back(Board(master, VertBok, 100.0 * i, 0, 0, 720, 560));
            boards.back()->SetNaziv("D" + std::to_string(i));
        }
    }
    // The hooks outlive the fixture, so they are cleared here; otherwise later tests in the same
    // program would run with joint handling switched on.
    ~SelectionJoints() override
    {
        ProjectServices().CopySingleSideJoints = nullptr;
        ProjectServices().DeleteJointsWith = nullptr;
        ProjectServices().MoveAllJoints = nullptr;
        ProjectServices().RegroupJoints = nullptr;
        TreeServices().DeleteJointsBetween = nullptr;
    }
    // Passing null for b makes a one-sided joint. The name goes on the joint's macro, and it is
    // how the tests tell joints apart later.
    Tspoj* Join(TElement& holder, TKastroObject* a, TKastroObject* b, const std::string& name)
    {
        Tspoj* joint = Tspoj::CreateFromObj(&holder, a, b);
        joint->Makro1().SetNaziv(name);
        return joint;
    }
    // Counts the joints kept by the element that holds them; an element without a list counts as
    // 0.
    static int Held(TElement& element)
    {
        const TlinkList* held = FindElementLinkHolder(element);
        return held ? held->Count() : 0;
    }
    // Returns the first joint of that name in the element's list, or null when there is no list or
    // no match.
    static Tspoj* HeldJoint(TElement& element, const std::string& name)
    {
        const TlinkList* held = FindElementLinkHolder(element);
        for (int i = 0; held && i < held->Count(); ++i)
            if (auto* joint = dynamic_cast<Tspoj*>(held->GetLink(i)); joint && joint->Makro1().Naziv() == name)
                return joint;
        return nullptr;
    }
    // Counts the joints that refer to the object as one of their two sides. A joint is therefore
    // seen from its holder and from each object it joins, and the tests check both views.
    static int Named(TKastroObject& object)
    {
        const TlinkList* named = FindObjectLinkList(object);
        return named ? named->Count() : 0;
    }

    TElement master;
    std::vector<Tdaska*> boards;
    Tselection sel;
};

TEST_F(SelectionJoints, ACloneTakesOnlyItsSourcesOneSidedJoints)
{
    Join(master, boards[0], nullptr, "Solo");
    Join(master, boards[0], boards[1], "Par");
    Join(master, boards[1], nullptr, "Other");
    sel.AddToList(boards[0], nullptr);
    sel.CloneProc(nullptr, nullptr);
    ASSERT_EQ(master.ChildDaska().Count(), 4);
    // The clone is appended after the three original boards, so it sits at index 3.
    Tdaska* clone = master.ChildDaska().GetDaska(3);
    // Par also names the source board, but it needs a second board and so is not copied; Other
    // belongs to a different board.
    ASSERT_EQ(Named(*clone), 1);
    auto* copied = dynamic_cast<Tspoj*>(FindObjectLinkList(*clone)->GetLink(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Makro1().Naziv(), "Solo");
    EXPECT_EQ(copied->First(), clone);
    EXPECT_EQ(copied->Second(), nullptr);
    EXPECT_EQ(copied->Parent(), &master);
    // The three original joints stay and the copy of Solo is the fourth, held by the same master.
    EXPECT_EQ(Held(master), 4);
}

TEST_F(SelectionJoints, GroupingKeepsTheJointsInsideTheGroupAndDeletesThoseLeavingIt)
{
    Join(master, boards[0], boards[1], "Inside");
    Join(master, boards[0], nullptr, "Solo");
    Join(master, boards[1], boards[2], "Leaving");
    Join(master, boards[2], nullptr, "Staying");
    sel.AddToList(boards[0], nullptr);
    sel.AddToList(boards[1], nullptr);
    // The two selected boards move into the group as the same objects, so boards[0] and boards[1]
    // remain usable afterwards.
    TElement* group = sel.GroupSelectedKeepOriginals(master);
    ASSERT_NE(group, nullptr);
    // Inside has both ends in the group and Solo has its only end there, so both change holder.
    // Leaving would cross the group's border and is deleted.
    EXPECT_EQ(Held(*group), 2);
    EXPECT_NE(HeldJoint(*group, "Inside"), nullptr);
    EXPECT_NE(HeldJoint(*group, "Solo"), nullptr);
    EXPECT_EQ(Held(master), 1);
    EXPECT_NE(HeldJoint(master, "Staying"), nullptr) << "the joint to the board left outside is gone";
    // The middle board had Inside and Leaving, the last had Leaving and Staying; each loses just
    // Leaving, from its own list as well.
    EXPECT_EQ(Named(*boards[1]), 1);
    EXPECT_EQ(Named(*boards[2]), 1);
}

// Dissolving a group: without keeping originals the joints to the group and the
// group's own joints go; keeping them, the group's joints move to the master.
TEST_F(SelectionJoints, DissolvingAGroupDeletesOrMovesItsJoints)
{
    // Both ways of dissolving run on the same master, so the end of each round has to bring it
    // back to three boards and no joints.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeping originals" : "dissolving");
        TElement* group = test::ChildElement(master, 300, 0, 0, 400, 720, 560);
        Tdaska* a = Board(*group, VertBok, 0, 0, 0, 720, 560);
        Tdaska* b = Board(*group, VertBok, 100, 0, 0, 720, 560);
        Join(*group, a, b, "Own");
        // This joint names the group itself, not a board in it, so it has no object to refer to
        // once the group is dissolved.
        Join(master, boards[0], group, "ToGroup");
        sel.ClearList(nullptr);
        sel.AddToList(group, nullptr);
        keep ? sel.ReazbijGrupuKeepOriginals(master) : sel.ReazbijGrupu(master);
        // In both modes the group's two boards end up in the master: 3 + 2 = 5.
        ASSERT_EQ(master.ChildDaska().Count(), 5);
        const Tspoj* own = HeldJoint(master, "Own");
        if (keep) {
            ASSERT_NE(own, nullptr);
            EXPECT_EQ(own->First(), a);
            EXPECT_EQ(own->Second(), b);
            EXPECT_EQ(own->Parent(), &master);
        } else {
            EXPECT_EQ(Held(master), 0) << "the joint to the group goes, and the group's own with it";
            EXPECT_EQ(own, nullptr);
            EXPECT_EQ(Named(*a), 0) << "no joint of the freed group stays behind on its boards";
            EXPECT_EQ(Named(*boards[0]), 0);
        }
        // Deleting a board takes it out of the master's list, so index 3 is the next freed board
        // until only the original three are left.
        while (master.ChildDaska().Count() > 3)
            delete master.ChildDaska().GetDaska(3);
        // After the keeping round the moved joint may still be in the list, so the list is emptied
        // as well.
        if (TlinkList* held = FindElementLinkHolder(master))
            held->KillList();
    }
}

// A deleted board, or a deleted child element with its boards, takes every joint that
// names it along: none stays behind on the other board as a one-sided joint. Undo of
// the deletion brings the joints back between the restored objects.
TEST_F(SelectionJoints, ADeletedBoardOrChildElementTakesItsJointsAlong)
{
    TElement* front = test::ChildElement(master, 300, 0, 0, 400, 720, 18);
    Tdaska* door = Board(*front, VertFront, 0, 0, 0, 720, 400);
    Join(*front, door, nullptr, "Hinge");
    Join(master, boards[0], front, "Plate");
    Join(master, boards[0], door, "Edge");
    Join(master, boards[0], boards[1], "Dowel");
    Join(master, boards[1], boards[2], "Other");
    Join(master, boards[0], nullptr, "Solo");
    // Deleting boards[1] takes Dowel and Other, so the first board keeps Plate, Edge and Solo.
    // Deleting the child element takes Plate, which names it, and Edge, which names its door, so
    // the first board keeps Dowel and Solo.
    const struct {
        const char* deleted;
        std::vector<std::string> left;  // the master's joints after the deletion
        int namingFirst;                // the joints that name the first board then
    } cases[] = {
        {"board", {"Solo", "Plate", "Edge"}, 3},
        {"child element", {"Dowel", "Other", "Solo"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        TUndo undo(true);
        // The master is recorded before the deletion, because Restore brings back the state held
        // at this point.
        undo.Add(&master, &master);
        sel.ClearList(nullptr);
        // Comparing through std::string matches the text; two plain char pointers would be
        // compared by address. The cast gives both branches a common pointer type.
        sel.AddToList(c.deleted == std::string("board") ? static_cast<TKastroObject*>(boards[1]) : front, nullptr);
        sel.DeleteProc(nullptr, nullptr, true);
        std::vector<std::string> left;
        const TlinkList* held = FindElementLinkHolder(master);
        for (int i = 0; held && i < held->Count(); ++i) {
            const auto* joint = dynamic_cast<const Tspoj*>(held->GetLink(i));
            ASSERT_NE(joint, nullptr);
            left.push_back(joint->Makro1().Naziv());
            // Solo is one-sided from the start, so it alone may have no second object.
            if (joint->Makro1().Naziv() != "Solo") {
                EXPECT_NE(joint->Second(), nullptr) << joint->Makro1().Naziv() << " lost its second board";
            }
        }
        // Both lists are sorted so that the order in which the joints are held does not matter.
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected = c.left;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        EXPECT_EQ(Named(*boards[0]), c.namingFirst);

        undo.Restore();
        // Hinge is the sixth joint but belongs to the child element, so the master is back to 5.
        EXPECT_EQ(Held(master), 5);
        ASSERT_EQ(master.ChildDaska().Count(), 3);
        ASSERT_EQ(master.ElmList().Count(), 1);
        // The deleted objects are gone, so the old pointers can't be used again. They are fetched
        // from the restored tree for the checks below and for the next round.
        boards = {master.ChildDaska().GetDaska(0), master.ChildDaska().GetDaska(1), master.ChildDaska().GetDaska(2)};
        front = master.ElmList().GetElement(0);
        door = front->ChildDaska().GetDaska(0);
        const Tspoj* plate = HeldJoint(master, "Plate");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->First(), boards[0]);
        EXPECT_EQ(plate->Second(), front);
        // Plate, Edge, Dowel and Solo name the first board again, while Hinge and Edge name the
        // door.
        EXPECT_EQ(Named(*boards[0]), 4);
        EXPECT_EQ(Named(*door), 2);
    }
}

TEST_F(SelectionJoints, DeletingTheJointsBetweenTwoBoardsLeavesTheOthers)
{
    Join(master, boards[0], boards[1], "One");
    Join(master, boards[1], boards[0], "Reversed");
    Join(master, boards[1], boards[2], "Other");
    // The order of the two boards does not matter: One and Reversed both go in a single call, and
    // Other stays with the middle board.
    EXPECT_TRUE(ObrisiSpoj(boards[0], boards[1]));
    EXPECT_EQ(Held(master), 1);
    EXPECT_EQ(Named(*boards[0]), 0);
    EXPECT_EQ(Named(*boards[1]), 1);
    EXPECT_FALSE(ObrisiSpoj(boards[0], boards[1])) << "nothing left between them";
    // A missing second object is answered with false.
    EXPECT_FALSE(ObrisiSpoj(boards[0], nullptr));
}

} // namespace
} // namespace kastro
