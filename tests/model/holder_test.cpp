/*
 * Exercises a project holder through its public calls: placing added elements, undo, ownership on
 * deletion, grouping, wall rows, room limits and movement. The fixture joins the holder to a tree
 * and a move-and-snap tool that only record what they are asked, so tests read back counts and
 * captions instead of a screen. Placement and movement also depend on globals such as the
 * placement direction, the auto-place switch, the active wall and the move step. The fixture
 * clears the direction and the services after each test; the other globals are left to the tests
 * that set them.
 */
#include "model/holder.h"

#include "foundation/activewall.h"
#include "foundation/costrowtemplates.h"
#include "foundation/undo.h"
#include "holder_test_support.h"
#include "tree_test_support.h"
#include "model/objectboxes.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "model/walllist.h"

#include <gmock/gmock.h>

#include <limits>

namespace kastro {
namespace {

using test::Cabinet;

class Holder : public testing::Test {
protected:
    Holder()
    {
        // Set before the holder exists, so the holder gets the recording tool whenever it first
        // asks for one. Each tool made here counts into the same collisionTests.
        ProjectServices().NewMoveAndSnap = [this](TElementHolder&) {
            return std::make_unique<test::RecordingMoveAndSnap>(collisionTests);
        };
        holder = std::make_unique<TElementHolder>(&tree);
        holder->BrojElemenata = [this](int n) { counts.push_back(n); };
    }
    ~Holder() override
    {
        // The holder goes first, so its teardown still runs with the services the test used. The
        // tree is a member declared before it and outlives it either way.
        holder.reset();
        CurrentPlacementDirection = nullptr;
        ProjectServices() = {};
    }
    bool Has(TElement* e) const
    {
        const auto& list = holder->Elements();
        return std::find(list.begin(), list.end(), e) != list.end();
    }

    int collisionTests = 0;
    test::RecordingTree tree;
    std::vector<int> counts;
    std::unique_ptr<TElementHolder> holder;
    // In metres, while elements are placed in millimetres: the segment runs along X from 1000 to
    // 3000 mm and faces +Z.
    test::Segment along{{1, 0, 0}, {3, 0, 0}, {0, 0, 1}};
};

TEST_F(Holder, ArrangementModePlacesByKindAndRemembersTheLastLowAndTopElements)
{
    holder->Slaganje = 1;
    CurrentPlacementDirection = &along;
    struct Case {
        TTipElementa tip;
        bool placed, lastLow, lastTop;
    } cases[] = {{RP, false, false, false}, {VC, true, false, true}, {PC, true, true, false},
                 {Esudoper, false, false, false}, {TEZid, true, false, false}, {CAparat, true, true, false}};
    for (const Case& c : cases) {
        TElement* before = holder->LastLow();
        TElement* beforeTop = holder->LastTop();
        // Starts at z 5000, away from the segment, so any automatic placement shows as a change of
        // x or z.
        TElement* e = Cabinet("E", c.tip, 0, 0, 5000);
        holder->DodajElement(e);
        EXPECT_EQ(e->XPos() != 0 || e->ZPos() != 5000, c.placed) << int(c.tip);
        // A kind that does not count leaves the pointer where it was. After PC the sink Esudoper
        // is neither placed nor remembered, so the last low element is still the PC one.
        EXPECT_EQ(holder->LastLow(), c.lastLow ? e : before) << int(c.tip);
        EXPECT_EQ(holder->LastTop(), c.lastTop ? e : beforeTop) << int(c.tip);
        EXPECT_EQ(e->ZidIndex, kFreePlacementWall);
    }
}

TEST_F(Holder, ElementsKeepTheirPlaceWhenAskedOrInFreeMode)
{
    CurrentPlacementDirection = &along;
    TElement* free = Cabinet("F", PC, 10, 0, 20);
    holder->DodajElement(free);
    holder->Slaganje = 1;
    TElement* kept = Cabinet("K", PC, 30, 0, 40);
    // The second argument keeps the given position even though arrangement mode is now on and a
    // direction is set.
    holder->DodajElement(kept, true);
    // Has the same effect as the argument, but for every add while it is set. It is a global, so
    // it is switched back right after the add.
    SkipAutoPlace = true;
    TElement* dropped = Cabinet("D", PC, 50, 0, 60);
    holder->DodajElement(dropped);
    SkipAutoPlace = false;
    EXPECT_EQ(free->XPos(), 10);
    EXPECT_EQ(kept->XPos(), 30);
    EXPECT_EQ(dropped->XPos(), 50);
    EXPECT_THAT(counts, testing::Contains(3));
}

TEST_F(Holder, ACabinetAddedAlongARowLandsRightAfterTheLast)
{
    holder->Slaganje = 1;
    CurrentPlacementDirection = &along;
    TElement* first = Cabinet("A", PC);
    TElement* second = Cabinet("B", PC);
    TElement* third = Cabinet("C", PC);
    holder->DodajElement(first);
    holder->DodajElement(second);
    holder->DodajElement(third);
    // The step is the width of the element before, 600 by default in Cabinet, measured along the X
    // direction of the segment.
    EXPECT_NEAR(second->XPos() - first->XPos(), 600, 0.01);
    EXPECT_NEAR(third->XPos() - second->XPos(), 600, 0.01);
    EXPECT_NEAR(first->ZPos(), second->ZPos(), 0.001);
    EXPECT_NEAR(first->Kut(), 0, 0.001);
}

TEST_F(Holder, ABatchRunsTheRulesAndTheCollisionTestOnceAtItsEnd)
{
    holder->BeginUpdate();
    for (int i = 0; i < 3; ++i)
        holder->DodajElement(Cabinet("E", PC, i * 600.0));
    // Inside the batch the collision test is held back, yet the project already counts as changed.
    EXPECT_EQ(collisionTests, 0);
    EXPECT_FALSE(holder->Saved);
    holder->EndUpdate();
    EXPECT_EQ(collisionTests, 1);
    holder->DodajElement(Cabinet("F", PC, 2000));
    // Outside a batch an add runs its own test at once, so the count goes from 1 to 2.
    EXPECT_EQ(collisionTests, 2);
}

TEST_F(Holder, UndoTakesAnAddedElementAwayAndBringsADeletedOneBack)
{
    TElement* a = Cabinet("A", PC);
    TElement* b = Cabinet("B", PC, 600);
    holder->DodajElement(a);
    holder->DodajElement(b);
    // Takes back only the latest step, the adding of b; a stays.
    holder->Undo()->Restore();
    EXPECT_FALSE(Has(b));
    EXPECT_EQ(holder->Elements().size(), 1u);

    holder->ObrisiZadani(a);
    EXPECT_TRUE(holder->Elements().empty());
    holder->Undo()->Restore();  // the step owned the element: it is the same, whole
    ASSERT_TRUE(Has(a));
    EXPECT_EQ(a->Naziv(), "A");
    // Undo must also put the element back into its wall row, not just into the list of elements.
    EXPECT_EQ(holder->ListaZidova().Row(kFreePlacementWall).size(), 1u);
}

TEST_F(Holder, ATopElementKnowsItsProjectOnlyWhileItIsIn)
{
    TElement* a = Cabinet("A", PC);
    TElement* b = Cabinet("B", PC, 600);
    holder->DodajElement(a);
    holder->InsertLoadElement(b);
    EXPECT_EQ(a->ParentHolder, holder.get());
    EXPECT_EQ(b->ParentHolder, holder.get());

    holder->ObrisiZadani(a);
    EXPECT_EQ(a->ParentHolder, nullptr) << "held by the undo step only";
    holder->Undo()->Restore();
    EXPECT_EQ(a->ParentHolder, holder.get());

    // Unlike ObrisiZadani, this hands the element back without freeing it, so the test may go on
    // using b.
    holder->RemoveZadani(b);
    EXPECT_EQ(b->ParentHolder, nullptr);
    a->AddElement(b);
    // Set by hand to a stale value, to show that AddElement itself clears it, even for an element
    // that is already a child.
    b->ParentHolder = holder.get();
    a->AddElement(b);
    EXPECT_EQ(b->ParentHolder, nullptr) << "a child element has no project of its own";
}

// Whoever deletes a top element, the project lets go of it first: nothing of the
// project (list, walls, selection, tree, last placed) may keep the freed element.
// The fixture's project is freed after it, which AddressSanitizer watches.
TEST_F(Holder, DeletingAHeldTopElementTakesItOutOfTheProject)
{
    holder->Slaganje = 1;
    for (const bool removeFromFormulas : {true, false}) {
        SCOPED_TRACE(removeFromFormulas);
        TElement* kept = Cabinet("A", PC);
        TElement* deleted = Cabinet("B", PK);
        holder->DodajElement(kept);
        holder->DodajElement(deleted);
        holder->SelectAll();
        ASSERT_EQ(holder->LastLow(), deleted);
        // The tree's counter runs on through both rounds, so only the difference to this value
        // means anything.
        const int removedNodes = tree.removed;

        deleted->Obrisi(removeFromFormulas);
        RecalcList.WaitFor();
        EXPECT_EQ(holder->Elements(), std::vector<TElement*>{kept});
        EXPECT_EQ(holder->LastLow(), kept);
        EXPECT_EQ(holder->SelectedCount(), 1);
        EXPECT_EQ(tree.removed, removedNodes + 1);
        // Empties the project, so the second round starts from the same state as the first.
        holder->ObrisiZadani(kept);
    }
}

TEST_F(Holder, AnElementsIndexOnItsWallIsItsPlaceInTheRowAndOffsetsMarkTheProjectChanged)
{
    TElement* loose = Cabinet("L", PC);
    EXPECT_EQ(loose->GetIndexOnWall(), -1) << "outside a project";
    // Index 0 is the width offset and index 1 the depth offset; other indexes are ignored. The
    // call works without a project to mark as changed.
    loose->SetOfset(0, 5);
    EXPECT_EQ(loose->SirinaOfset, 5);
    delete loose;

    // A project file lists its elements in any order; each stored index places it.
    std::vector<TElement*> row;
    for (int stored : {2, 0, 1}) {
        TElement* e = Cabinet("E" + std::to_string(stored), PC);
        // All three get the same wall, so they share one row and their stored indexes decide the
        // order.
        e->ZidIndex = 10000;
        e->IndexOnWall = stored;
        holder->InsertLoadElement(e);
        row.push_back(e);
    }
    // Insertion order alone would give 0, 1, 2 here; the stored 2, 0, 1 must win.
    EXPECT_EQ(row[0]->GetIndexOnWall(), 2);
    EXPECT_EQ(row[1]->GetIndexOnWall(), 0);
    EXPECT_EQ(row[2]->GetIndexOnWall(), 1);
    // The text is a template that is expanded when read: %ER% becomes 1, the place of this element
    // in its row.
    row[2]->SetCleanSifra("R%ER%");
    EXPECT_EQ(row[2]->GetSifra(), "R1");

    holder->Saved = true;
    row[0]->SetOfset(1, 0);
    row[0]->SetOfset(2, 30);
    EXPECT_TRUE(holder->Saved) << "an unchanged value or an unknown index is no change";
    // The first real change, from 0 to 30, and the only one of the three calls that clears Saved.
    row[0]->SetOfset(1, 30);
    EXPECT_EQ(row[0]->DubinaOfset, 30);
    EXPECT_FALSE(holder->Saved);
}

TEST_F(Holder, ACostTemplateReachesEveryTopElement)
{
    TElement* a = Cabinet("A", PC);
    TElement* b = Cabinet("B", PC, 600);
    holder->DodajElement(a);
    holder->DodajElement(b);
    TVarToKalk rows;
    // The price of the line is the variable K from Fvar, so one piece at K=40 costs 40.
    rows.Lines = {"Montaza,kom,1,K"};
    rows.Fvar->Lines = {"K=40"};
    holder->AddKVarsToAll(rows);
    for (TElement* e : {a, b}) {
        ASSERT_NE(e->FindFormuleToKalk(), nullptr);
        EXPECT_EQ(e->FindFormuleToKalk()->UkupnaCijena(), 40);
    }
    rows.Fvar->Lines = {"K=10"};
    EXPECT_EQ(a->FindFormuleToKalk()->UkupnaCijena(), 40) << "each element has its own copy";
}

TEST_F(Holder, DeletingTheLastLowElementFallsBackToTheNewestRemainingOne)
{
    holder->Slaganje = 1;
    TElement* a = Cabinet("A", PC);
    TElement* top = Cabinet("T", VC);
    TElement* b = Cabinet("B", PK);
    holder->DodajElement(a);
    holder->DodajElement(top);
    holder->DodajElement(b);
    ASSERT_EQ(holder->LastLow(), b);
    // The newest element left is the top one, but only low kinds are candidates, so the search
    // goes back past it to a.
    holder->ObrisiZadani(b);
    EXPECT_EQ(holder->LastLow(), a);
    holder->ObrisiZadani(a);
    EXPECT_EQ(holder->LastLow(), nullptr);
    EXPECT_EQ(holder->LastTop(), top);
    holder->RemoveZadani(top);
    EXPECT_EQ(holder->LastTop(), nullptr);
    // RemoveZadani gave up ownership, so the test frees the element itself.
    delete top;
}

TEST_F(Holder, GroupingNeedsTwoElementsAndIsUndoneAsOneStep)
{
    TElement* a = Cabinet("A", PC, 0, 0, 560);
    TElement* b = Cabinet("B", PC, 600, 100, 560, 400);
    holder->DodajElement(a);
    holder->DodajElement(b);
    holder->Selekcija()->AddToList(a, nullptr);
    holder->GroupSelected();
    EXPECT_EQ(holder->Elements().size(), 2u) << "one element is no group";

    holder->Selekcija()->AddToList(b, nullptr);
    holder->GroupSelected();
    ASSERT_EQ(holder->Elements().size(), 1u);
    TElement* group = holder->Elements().front();
    EXPECT_EQ(group->Naziv(), "Grupa");
    EXPECT_EQ(group->ElmList().Count(), 2);
    // The group takes the bounds of both: the width is 600 + 400 = 1000, and the height is 820
    // because b starts at y 100 and is 720 high.
    EXPECT_NEAR(group->Sirina(), 1000, 0.01);
    EXPECT_NEAR(group->Visina(), 820, 0.01);
    EXPECT_NEAR(group->XPos(), 0, 0.01);
    // Child positions are relative to the group, whose origin is at x 0, so b keeps its 600 and
    // 100.
    EXPECT_NEAR(group->ElmList().GetElement(1)->XPos(), 600, 0.01);
    EXPECT_NEAR(group->ElmList().GetElement(1)->YPos(), 100, 0.01);

    holder->Undo()->Restore();  // the grouped elements come back
    EXPECT_TRUE(Has(a));
    EXPECT_TRUE(Has(b));
}

TEST_F(Holder, UngroupingNeedsOneGroupWithoutBoards)
{
    TElement* group = Cabinet("G", MojElement, 100, 0, 560, 1200);
    // A board directly in the group is enough to refuse ungrouping; the call then leaves the
    // project as it was.
    test::Board(*group, VertBok, 0, 0, 0, 720, 560);
    holder->DodajElement(group);
    holder->Selekcija()->AddToList(group, nullptr);
    holder->UnGroupSelected();
    EXPECT_EQ(holder->Elements().size(), 1u);
}

TEST_F(Holder, LegHeightIgnoresNegativeValuesAndRayHitOnAnEmptyProjectFindsNothing)
{
    TElement* a = Cabinet("A", PC);
    holder->DodajElement(a);
    holder->Setvisina_Nogica(nullptr, 120);
    holder->Setvisina_Nogica(nullptr, -1);
    EXPECT_EQ(holder->getVisina_Nogica(), 120);
    // The height is also passed on to elements already in the project, and the negative call
    // changes neither value.
    EXPECT_EQ(a->InternaVisinaNogica, 120);

    TElementHolder empty(nullptr);
    Vec4f coord{7, 7, 7, 1};
    EXPECT_EQ(empty.RayHit({0, 0, 0, 1}, {1, 0, 0, 0}, coord), nullptr);
    // A miss leaves the output coordinate untouched, so callers must look at the returned pointer
    // first.
    EXPECT_EQ(coord.x, 7);
}

TEST_F(Holder, RoomLimitsMoveAnElementBackInside)
{
    holder->ListaZidova().SetSirinaSobe(3000);
    holder->ListaZidova().SetDubinaSobe(2000);
    TElement* e = Cabinet("E", PC, 2800, 0, 1000);
    holder->DodajElement(e);
    // Fails only if the element is reported outside and has also moved: without the last flag the
    // check may not shift it.
    EXPECT_FALSE(holder->CheckIsOutside(e, 0, false) && e->XPos() != 2800);
    EXPECT_TRUE(holder->CheckIsOutside(e, 0, true));
    // The cabinet reached 2800 + 600 = 3400 in a room 3000 wide, so it is moved back to 3000 - 600
    // = 2400.
    EXPECT_NEAR(e->XPos(), 2400, 0.01);
    EXPECT_FALSE(holder->CheckIsOutside(e, 0, false));
}

TEST_F(Holder, TheManualInputHolderHoldsElementsWithoutUndoOrSelection)
{
    auto light = TElementHolder::CreateZaRucniUnos();
    light->DodajElement(Cabinet("A", PC));
    TElement* b = Cabinet("B", PC);
    light->DodajElement(b);
    light->ObrisiZadani(b);
    EXPECT_EQ(light->Elements().size(), 1u);
    EXPECT_EQ(light->Undo(), nullptr);
    EXPECT_EQ(light->GetSelected(0), nullptr);
    EXPECT_EQ(light->SelectedCount(), 0);
    EXPECT_EQ(light->GetClone(), nullptr);
    Vec3f mouse{};
    EXPECT_TRUE(light->Move(nullptr, mouse, 1, 0, 0, 0));
    // These last two calls have no expectation; without a selection or an undo list they just have
    // to return.
    light->GroupSelected();
    light->AddToUndoList(obrisan, 0);
}

TEST_F(Holder, TheTreeShowsTheProjectAndTheWallsGiveTheProjectInfo)
{
    holder->DodajElement(Cabinet("A", PC));
    holder->DodajElement(Cabinet("B", VC));
    holder->RefreshTree();
    EXPECT_THAT(tree.nodes, testing::ElementsAre("Projekt", "A", "B"));
    holder->ListaZidova().getZid(2)->Fkut = 90;
    // Wall numbers seen from outside are the list index plus 10000, so 10002 is wall 2. A number
    // such as 12 names no wall and gives "err".
    EXPECT_EQ(holder->WallAngle(10002), 90);
    EXPECT_EQ(holder->WallPrefix(12), "err");
    EXPECT_EQ(holder->TopElements().size(), 2u);
    holder->MakeCurrent();
    EXPECT_EQ(CurrentHolder, holder.get());
    EXPECT_EQ(ProjectWallAngle(10002), 90);
    EXPECT_EQ(ProjectTopElements().size(), 2u);
    // Destroying the current holder must also clear the global pointers, or later project queries
    // would reach a freed holder.
    holder.reset();
    EXPECT_EQ(CurrentHolder, nullptr);
    EXPECT_EQ(CurrentProjectInfo(), nullptr);
}

TEST_F(Holder, MovingInFreeModeOnAWallSnapsToTheGrid)
{
    TElement* e = Cabinet("A", PC, 100, 0, 560);
    holder->DodajElement(e);
    holder->Selekcija()->AddToList(e, nullptr);
    ActiveWall = 10000;
    MoveStep = 10;
    Vec3f mouse{};
    EXPECT_TRUE(holder->Move(nullptr, mouse, 6, 0, 0, 0));
    // A move of 6 is less than one step of 10, so nothing happens yet, but it is remembered: the
    // second 6 makes 12, which gives one whole step to 110.
    EXPECT_EQ(e->XPos(), 100);
    EXPECT_TRUE(holder->Move(nullptr, mouse, 6, 0, 0, 0));
    EXPECT_EQ(e->XPos(), 110);
    MoveStep = 1;
}

} // namespace
} // namespace kastro
