/*
 * Checks which objects the child lists free, and that entries go when their objects do. Counted
 * raises a shared counter when built and lowers it when destroyed, so a test can read from it what
 * a list has freed. A list registers itself with each child it holds, and a child's destruction
 * takes its entries out through that link. The remaining tests cover the small value list on its
 * own, comparison by content, lookup by name and the link from a child to its parent.
 */
#include "foundation/childrenlist.h"
#include "foundation/positionobject.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {

// Counts the objects alive, to see what a list frees.
class Counted : public TOnChangePersistent {
public:
    explicit Counted(int& alive, std::string name = {}) : alive_(alive)
    {
        ++alive_;
        SetName(name);
    }
    ~Counted() override { --alive_; }

private:
    // Held by reference, so the counter must outlive each object; the tests declare it before
    // their lists and objects.
    int& alive_;
};

} // namespace

TEST(ChildrenList, OwnershipAndRegistration)
{
    int alive = 0;
    {
        TChildrenList list;
        Counted* a = new Counted(alive);
        Counted* b = new Counted(alive);
        list.Add(a);
        list.Add(b);
        delete a;  // a child destroyed elsewhere leaves the list
        ASSERT_EQ(list.Count(), 1u);
        EXPECT_EQ(list.Child(0), b);

        // RemoveChild hands the object back without freeing it, so b is still valid here. Adding
        // it again returns ownership to the list, which then brings the count to zero.
        list.RemoveChild(b);
        EXPECT_EQ(b->notifyList().size(), 0u) << "a removed child is no longer registered";
        list.Add(b);
    }
    EXPECT_EQ(alive, 0) << "an owning list frees its children";

    // This object lives on the stack, so ownership has to be switched off before the list could
    // try to free it.
    Counted kept(alive);
    {
        TChildrenList list;
        list.SetOwnsChildren(false);
        list.Add(&kept);
        list.Clear();
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_EQ(kept.notifyList().size(), 0u);
    }
    EXPECT_EQ(alive, 1);
}

TEST(InPlaceList, KeepsOrderAcrossTheMoveToTheHeap)
{
    // Each case fills the list, then removes: the entries left, in order.
    struct Case {
        std::vector<int> filled;
        std::vector<int> removed;  // by value, every entry of it
        std::size_t eraseAt;       // then this index, when in range
        std::vector<int> left;
    };
    // In the fourth case removing 1 takes out all three of its entries and leaves 2, 4, and
    // erasing index 0 then leaves 4. An eraseAt of 9 lies out of range and skips that step.
    const Case cases[] = {
        {{1, 2}, {}, 0, {2}},
        {{1, 2, 3}, {2}, 9, {1, 3}},
        {{1, 2, 3, 4, 5}, {}, 1, {1, 3, 4, 5}},
        {{1, 2, 1, 4, 1}, {1}, 0, {4}},
        {{7, 7, 7, 7}, {7}, 0, {}},
    };
    for (const Case& c : cases) {
        // Three entries fit in place, so the fills of two to five entries fall on both sides of
        // the move to the heap.
        TInPlaceList<int, 3> list;
        for (int v : c.filled)
            list.Append(v);
        EXPECT_EQ(list.Size(), c.filled.size());
        // A value already held is refused and adds nothing. No case contains -1, so it goes in
        // once and comes out again, leaving the size as it was.
        EXPECT_FALSE(list.AppendOnce(c.filled.back()));
        EXPECT_TRUE(list.AppendOnce(-1));
        EXPECT_TRUE(list.Remove(-1));
        EXPECT_EQ(list.Size(), c.filled.size());
        for (int v : c.removed)
            EXPECT_TRUE(list.Remove(v));
        if (c.eraseAt < list.Size())
            list.EraseAt(c.eraseAt);
        const auto items = list.Items();
        EXPECT_EQ(std::vector<int>(items.begin(), items.end()), c.left);

        TInPlaceList<int, 3> moved = std::move(list);
        EXPECT_EQ(list.Size(), 0u) << "a moved list is empty";
        std::vector<int> taken;
        // Entries come off the back, so each is put at the front of taken to restore the order.
        // Once the list is empty, TakeLast gives 0.
        while (moved.Size() > 0)
            taken.insert(taken.begin(), moved.TakeLast());
        EXPECT_EQ(taken, c.left);
        EXPECT_EQ(moved.TakeLast(), 0);
    }
}

TEST(ChildrenList, ManyChildrenAndRepeatedEntries)
{
    int alive = 0;
    {
        TChildrenList list;
        std::vector<Counted*> children;
        for (int i = 0; i < 6; ++i) {
            children.push_back(new Counted(alive));
            list.Add(children.back());
        }
        // Six children and the repeat make seven entries. Deleting children[2] leaves six, which
        // moves children[3] to index 2 and the repeat to index 5.
        list.Add(children[0]);  // a second entry of the same child
        delete children[2];
        ASSERT_EQ(list.Count(), 6u);
        EXPECT_EQ(list.Child(2), children[3]);
        EXPECT_EQ(list.Child(5), children[0]);
        // The cast picks the overload taking an index; a plain 0 could also convert to a null
        // child pointer.
        list.RemoveChild(std::size_t(0));
        EXPECT_EQ(children[0]->notifyList().size(), 1u) << "still listened to for its other entry";
        list.Clear();
        EXPECT_EQ(alive, 0) << "each child is freed once";
        EXPECT_EQ(list.Count(), 0u);
        list.Add(new Counted(alive));
    }
    EXPECT_EQ(alive, 0);
}

TEST(ChildrenList, SetChildListensToTheNewEntry)
{
    int alive = 0;
    TChildrenList list;
    list.SetOwnsChildren(false);
    Counted a(alive);
    auto* b = new Counted(alive);
    list.Add(&a);
    // The replaced child must be let go and the new one registered, since that registration is
    // what empties the list when b is deleted.
    list.SetChild(0, b);
    EXPECT_EQ(a.notifyList().size(), 0u);
    delete b;
    EXPECT_EQ(list.Count(), 0u) << "a list never keeps a destroyed object";
}

TEST(ChildrenList, Equality)
{
    TChildrenList x, y;
    x.SetOwnsChildren(false);
    y.SetOwnsChildren(false);
    // Colours compare by content with a tolerance: 0.5 and 0.5004 count as equal, 0.5 and 0.7 do
    // not.
    TCOColor c1(0.5f, 0, 0, 1), c2(0.5004f, 0, 0, 1), c3(0.7f, 0, 0, 1);
    x.Add(&c1);
    EXPECT_FALSE(x.Equals(&y));
    EXPECT_FALSE(x.Equals(nullptr));
    y.Add(&c2);
    EXPECT_TRUE(x.Equals(&y));
    y.SetChild(0, &c3);
    EXPECT_FALSE(x.Equals(&y));
}

TEST(HashedChildrenList, FindsByNameIgnoringCase)
{
    int alive = 0;
    {
        THashedChildrenList list;
        auto* hinge = new Counted(alive, "Sarka");
        auto* leg = new Counted(alive, "Nogica");
        auto* second = new Counted(alive, "sarka");
        list.Add(hinge);
        list.Add(leg);
        list.Add(second);
        EXPECT_EQ(list.getChildbyName("SARKA"), hinge);
        EXPECT_EQ(list.getChildbyName("nema"), nullptr);

        delete hinge;  // its entry goes
        EXPECT_EQ(list.getChildbyName("Sarka"), second);

        // A renamed child re-keys its own entry.
        leg->SetName("Ruckica");
        // With hinge gone, leg is at index 0. It is put back in its own place, so the list must
        // neither free it nor keep the old name as a key.
        list.SetChild(0, leg);
        EXPECT_EQ(list.getChildbyName("ruckica"), leg);
        EXPECT_EQ(list.getChildbyName("nogica"), nullptr);

        list.RemoveChild(second);
        EXPECT_EQ(list.Count(), 1u);
        delete second;
    }
    EXPECT_EQ(alive, 0);
}

TEST(PositonObject, RemovedChildKeepsItsParent)
{
    TPositonObject parent;
    auto* child = new TPositonObject;
    parent.AddChild(child);
    // The child still names its parent but is no longer in its list, so the test has to delete it.
    parent.RemoveChild(child);
    EXPECT_EQ(parent.Children().Count(), 0u);
    EXPECT_EQ(child->Parent(), &parent);
    delete child;

    auto* doomed = new TPositonObject;
    parent.AddChild(doomed);
    delete doomed;
    EXPECT_EQ(parent.Children().Count(), 0u);
}
