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

        list.RemoveChild(b);
        EXPECT_EQ(b->notifyList().size(), 0u) << "a removed child is no longer registered";
        list.Add(b);
    }
    EXPECT_EQ(alive, 0) << "an owning list frees its children";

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

TEST(ChildrenList, SetChildListensToTheNewEntry)
{
    int alive = 0;
    TChildrenList list;
    list.SetOwnsChildren(false);
    Counted a(alive);
    auto* b = new Counted(alive);
    list.Add(&a);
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
    parent.RemoveChild(child);
    EXPECT_EQ(parent.Children().Count(), 0u);
    EXPECT_EQ(child->Parent(), &parent);
    delete child;

    auto* doomed = new TPositonObject;
    parent.AddChild(doomed);
    delete doomed;
    EXPECT_EQ(parent.Children().Count(), 0u);
}
