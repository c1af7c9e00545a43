/*
 * Tests the undo list against a small container that plays the project. Steps are recorded as
 * added, deleted or changed objects; Restore takes the last one back through the container's
 * callbacks or by copying a saved duplicate into the object. Ownership moves along the way: the
 * undo list holds deleted objects until they return to the container or their step is dropped. The
 * global records of live, copied and freed items show the order of events and catch calls on freed
 * objects.
 */
#include "foundation/undo.h"
#include "foundation/useralerts.h"

#include <gmock/gmock.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {
namespace {

using testing::ElementsAre;

// A stored object with one value; every live instance is known, so a callback that
// reaches a freed object is caught.
std::set<const void*> live;
std::vector<std::string> copies;  // names restored by Kopiraj, in order
std::vector<std::string> freed;   // names of freed items, in order

class Item : public TUndoable {
public:
    explicit Item(std::string name, int value = 0) : name(std::move(name)), value(value) { live.insert(this); }
    ~Item() override
    {
        live.erase(this);
        freed.push_back(name);
    }
    std::unique_ptr<TUndoable> NapraviDuplikat() override { return std::make_unique<Item>(name, value); }
    // Copies the value only and records the target's name, so copies shows the order of restoring.
    // A forced failure throws before anything changes.
    void Kopiraj(const TFileWorker& source) override
    {
        if (failCopy)
            throw std::runtime_error("copy failed");
        value = static_cast<const Item&>(source).value;
        copies.push_back(name);
    }
    std::string name;
    int value;
    bool failCopy = false;
};

// What a project does with its elements: owns them, removes added ones (freeing them)
// and takes deleted ones back.
struct Container {
    std::vector<std::unique_ptr<Item>> items;
    std::vector<std::string> removed;
    // Name of the item whose next removal throws; it is cleared before the throw so that a retry
    // gets through.
    std::string failOnceOn;

    Item* Insert(std::string name)
    {
        items.push_back(std::make_unique<Item>(std::move(name)));
        return items.back().get();
    }
    // The callbacks capture this container, so it must stay at its address for as long as the undo
    // list may call them.
    void Bind(TUndo& undo)
    {
        undo.MakniDodani = [this](TUndoable* object) {
            ASSERT_TRUE(live.contains(object)) << "removing a freed object";
            auto* item = static_cast<Item*>(object);
            if (item->name == failOnceOn) {
                failOnceOn.clear();
                throw std::runtime_error("cannot remove");
            }
            // The name is noted first because erasing the owning pointer frees the item.
            removed.push_back(item->name);
            std::erase_if(items, [&](const auto& p) { return p.get() == item; });
        };
        undo.VratiObrisani = [this](TUndoable* object) {
            ASSERT_TRUE(live.contains(object)) << "returning a freed object";
            // The container becomes the owner again, so the undo list must have let go of the
            // object.
            items.emplace_back(static_cast<Item*>(object));
        };
    }
};

class UndoTest : public testing::Test {
protected:
    void SetUp() override
    {
        copies.clear();
        freed.clear();
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        undo.Javi = [this](int count) { told.push_back(count); };
        project.Bind(undo);
    }
    // The handler captures this fixture and would otherwise outlive it.
    void TearDown() override { SetMessageHandler({}); }

    // Declared before project and therefore destroyed after it: the container's items are freed
    // while steps may still refer to them.
    TUndo undo{true};
    Container project;
    std::vector<int> told;
    std::vector<std::string> messages;
};

TEST_F(UndoTest, KeepsThirtyStepsAndFreesTheDeletedObjectOfTheStepTrimmedAway)
{
    auto* oldest = new Item("oldest");
    // An object passed only as the second argument is a deleted one, and the undo list now owns
    // it.
    undo.Add(nullptr, oldest);
    // Twenty-nine more steps make exactly thirty, so nothing is trimmed yet; the next one pushes
    // out the oldest and frees its object.
    for (int i = 1; i < 30; ++i)
        undo.Add(project.Insert("e" + std::to_string(i)), nullptr);
    EXPECT_EQ(undo.GetCount(), 30);
    EXPECT_TRUE(freed.empty());
    undo.Add(project.Insert("e30"), nullptr);
    EXPECT_EQ(undo.GetCount(), 30);
    EXPECT_THAT(freed, ElementsAre("oldest"));
    EXPECT_EQ(told.back(), 30);
}

TEST_F(UndoTest, EmptyRestoreAndEmptyListsTellNothing)
{
    undo.Restore();
    undo.AddList({}, obrisan);
    undo.RemoveLastEntry();
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_TRUE(told.empty());
}

TEST_F(UndoTest, AddedObjectIsRemovedAndDeletedObjectReturnsToItsContainerNotFreed)
{
    Item* added = project.Insert("added");
    undo.Add(added, nullptr);
    auto* deleted = new Item("deleted");
    undo.Add(nullptr, deleted);

    undo.Restore();
    ASSERT_EQ(project.items.size(), 2u);
    EXPECT_EQ(project.items.back().get(), deleted);
    undo.Restore();
    EXPECT_THAT(project.removed, ElementsAre("added"));
    EXPECT_TRUE(live.contains(deleted));
    // Two recordings count up to 2 and two restores count back to 0, each reported once.
    EXPECT_THAT(told, ElementsAre(1, 2, 1, 0));
}

TEST_F(UndoTest, ChangedObjectsOfAListStepComeBackInReverseOrderAndAFailedCopyIsSwallowed)
{
    Item* a = project.Insert("a");
    Item* b = project.Insert("b");
    Item* c = project.Insert("c");
    a->value = b->value = c->value = 1;
    undo.AddList({a, b, c}, izmjena);
    a->value = b->value = c->value = 2;
    undo.Restore();
    // A list step is undone from its end; the value 1 comes from duplicates taken when the step
    // was recorded.
    EXPECT_THAT(copies, ElementsAre("c", "b", "a"));
    EXPECT_EQ(a->value, 1);

    // The same object in both arguments records a change. When copying back fails, the step is
    // still used up and no message appears, unlike a failed removal.
    undo.Add(a, a);
    a->failCopy = true;
    undo.Restore();
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(UndoTest, AddToLastExtendsOnlyAListStep)
{
    undo.Add(project.Insert("single"), nullptr);
    // The last step holds a single object, so this opens a new list step and the count becomes 2;
    // the next call joins that list and the count stays.
    undo.AddToLast(project.Insert("x"), nullptr);
    EXPECT_EQ(undo.GetCount(), 2);
    undo.AddToLast(project.Insert("y"), nullptr);
    undo.AddToLast(nullptr, nullptr);
    EXPECT_EQ(undo.GetCount(), 2);
    EXPECT_THAT(told, ElementsAre(1, 2, 2));
    undo.Restore();
    EXPECT_THAT(project.removed, ElementsAre("y", "x"));
}

TEST_F(UndoTest, SwitchingRecordingTellsZeroThenTheRealCountAndRecordsNothingWhileOff)
{
    undo.Add(project.Insert("a"), nullptr);
    undo.Setenabled(false);
    auto* dropped = new Item("dropped");
    // While recording is off no step can own the deleted object, so it is freed at once.
    undo.Add(nullptr, dropped);
    undo.AddList({project.Insert("b")}, dodan);
    EXPECT_THAT(freed, ElementsAre("dropped"));
    EXPECT_EQ(undo.GetCount(), 1);
    undo.Setenabled(true);
    // Switching off reports 0 although the one step is kept; switching on reports the real count
    // again.
    EXPECT_THAT(told, ElementsAre(1, 0, 1));
}

TEST_F(UndoTest, AListStepThatFailsHalfwayStaysAndARetryTakesBackOnlyTheRest)
{
    undo.AddList({project.Insert("a"), project.Insert("b"), project.Insert("c")}, dodan);
    project.failOnceOn = "b";
    // Undoing starts with c, then b throws and a is not reached. The step stays, holding only what
    // is left, so the retry removes b and a without touching the freed c.
    undo.Restore();
    EXPECT_THAT(messages, ElementsAre("Nemogu vratiti zadnji korak !!!"));
    EXPECT_EQ(undo.GetCount(), 1);
    EXPECT_THAT(project.removed, ElementsAre("c"));

    undo.Restore();
    EXPECT_THAT(project.removed, ElementsAre("c", "b", "a"));
    EXPECT_EQ(undo.GetCount(), 0);
    EXPECT_TRUE(project.items.empty());
}

TEST_F(UndoTest, ObjectsFreedElsewhereAreForgottenByTheirEntries)
{
    Item* added = project.Insert("added");
    Item* changed = project.Insert("changed");
    undo.AddList({changed}, izmjena);
    undo.AddToLast(added, nullptr);
    // Frees both objects behind the undo list's back. Their entries must drop the pointers, so the
    // restore uses up the step without calling the container or copying.
    project.items.clear();

    undo.Restore();
    EXPECT_TRUE(project.removed.empty());
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(undo.GetCount(), 0);
}

TEST_F(UndoTest, AnEntryRecordedTwiceForOneObjectOutlivesItSafely)
{
    auto item = std::make_unique<Item>("twice");
    undo.Add(item.get(), item.get());
    // Two steps now point at one object, and freeing it must clear both, whichever of them is
    // removed or restored first.
    undo.Add(item.get(), item.get());
    item.reset();
    undo.RemoveLastEntry();
    undo.Restore();
    EXPECT_EQ(undo.GetCount(), 0);
}

} // namespace
} // namespace kastro
