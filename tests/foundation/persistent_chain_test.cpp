/*
 * Checks the base classes of the stored objects: change events and their lock, selection and
 * visibility, notices sent when an object is destroyed, creation by class name, shared identifier
 * texts and the outline settings. Small subclasses record the calls they receive, and the tests
 * compare those records. In the tests on notices the scopes matter: a subject has to die before
 * its listeners, because its destruction calls them.
 */
#include "foundation/outlineinfo.h"
#include "foundation/persistent.h"
#include "foundation/xyzobject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace kastro;

namespace {

// Records every FreeNotify it receives; may drop other registrations when told.
class Listener : public TOnChangePersistent {
public:
    // The pointers are only counted or compared, never followed, since the objects they name are
    // being destroyed when they are recorded.
    std::vector<TCFreeNotification*> told;
    std::vector<TCFreeNotification*> dropOnNotify;  // removed from `subject` when told
    TCFreeNotification* subject = nullptr;
    void FreeNotify(TCFreeNotification* object) override
    {
        // The notice is recorded before any entry is dropped, and the base class handles it last.
        told.push_back(object);
        for (TCFreeNotification* d : dropOnNotify)
            subject->RemoveNotification(d);
        TOnChangePersistent::FreeNotify(object);
    }
};

class CountingHidable : public THidableObject {
public:
    int visibilityChanges = 0;
protected:
    void VisibilityChanged() override { ++visibilityChanges; }
};

} // namespace

TEST(PersistentChain, ChangeEventAndLock)
{
    TOnChangePersistent o;
    int changes = 0;
    o.SetOnChange([&](TFileWorker* sender) {
        EXPECT_EQ(sender, &o);
        ++changes;
    });
    o.SetName("a");
    o.SetName("a");
    // Setting the same name again raises no event.
    EXPECT_EQ(changes, 1);

    o.ChangeLock();
    o.ChangeLock();
    o.SetName("b");
    EXPECT_EQ(o.Name(), "b");
    o.ChangeUnLock();  // one unlock ends both locks and raises nothing
    EXPECT_EQ(changes, 1);
    o.SetName("c");
    EXPECT_EQ(changes, 2);
}

TEST(PersistentChain, SelectionAndVisibility)
{
    CountingHidable h;
    int selects = 0;
    h.SetOnSelect([&](TFileWorker*) { ++selects; });
    EXPECT_FALSE(h.Selected());
    h.SetSelected(false);  // the same value still raises OnSelect
    h.SetSelected(true);
    EXPECT_EQ(selects, 2);

    EXPECT_TRUE(h.Visible());
    // Unlike selection, an unchanged visibility does not reach the hook.
    h.SetVisible(true);
    EXPECT_EQ(h.visibilityChanges, 0);
    h.SetVisible(false);
    EXPECT_EQ(h.visibilityChanges, 1);
    EXPECT_FALSE(h.CanBeUsed());

    CountingHidable copy;
    h.SetName("n");
    copy.Kopiraj(h);
    EXPECT_EQ(copy.Name(), "n");
    EXPECT_FALSE(copy.Visible());
    // The copy takes over the hidden state without its own hook being called.
    EXPECT_EQ(copy.visibilityChanges, 0);
    EXPECT_EQ(copy.NapraviDuplikat(), nullptr);
    EXPECT_EQ(copy.Dupliciraj(nullptr), nullptr);
}

TEST(PersistentChain, FreeNotification)
{
    Listener owner;
    {
        TOwnedOnChangePersistent owned(&owner);
        // The constructor has already registered the owner, so this second registration must not
        // add an entry.
        owned.AddNotification(&owner);  // kept once
        ASSERT_EQ(owned.notifyList().size(), 1u);
    }
    EXPECT_EQ(owner.told.size(), 1u);

    // Moving the owner moves the registration.
    Listener first, second;
    {
        TOwnedOnChangePersistent owned(&first);
        // The old owner has to be dropped as well as the new one added, or it would still be told
        // when the object dies.
        owned.SetOwner(&second);
    }
    EXPECT_TRUE(first.told.empty());
    EXPECT_EQ(second.told.size(), 1u);

    // A receiver that removes other entries: the rest are told once each.
    Listener a, b, c, d;
    {
        TCFreeNotification subject;
        for (Listener* l : {&a, &b, &c, &d})
            subject.AddNotification(l);
        d.subject = &subject;
        // The notices go from the last entry to the first. While d is being told, b is taken out
        // of the list that is being walked, and c and a must still be reached exactly once.
        d.dropOnNotify = {&b};  // d is told first (last registered)
    }
    EXPECT_EQ(d.told.size(), 1u);
    EXPECT_EQ(c.told.size(), 1u);
    EXPECT_TRUE(b.told.empty());
    EXPECT_EQ(a.told.size(), 1u);

    TCFreeNotification lonely;
    lonely.RemoveNotification(&a);  // no list: nothing happens
    lonely.AddNotification(nullptr);
    EXPECT_TRUE(lonely.notifyList().empty());

    EXPECT_TRUE(TCFreeNotification::DoCompareEqual(nullptr, nullptr));
    EXPECT_FALSE(TCFreeNotification::DoCompareEqual(nullptr, &a));
    EXPECT_TRUE(TCFreeNotification::DoCompareEqual(&a, &a));
}

TEST(PersistentChain, RegistrationsKeepTheirOrderPastThreeEntries)
{
    const auto entries = [](const TCFreeNotification& o) {
        return std::vector<TCFreeNotification*>(o.notifyList().begin(), o.notifyList().end());
    };
    // Declared before the subject, the listeners are destroyed after it and are still alive when
    // it notifies them.
    Listener a, b, c, d, e;
    TCFreeNotification subject;
    for (Listener* l : {&a, &b, &c})
        subject.AddNotification(l);
    // The later entries close the gap in order, so d and e follow c and the list reads a, c, d, e.
    subject.RemoveNotification(&b);
    subject.AddNotification(&d);
    subject.AddNotification(&e);  // a fourth entry
    subject.AddNotification(&a);  // kept once
    EXPECT_EQ(entries(subject), (std::vector<TCFreeNotification*>{&a, &c, &d, &e}));
    subject.RemoveNotification(&c);
    EXPECT_EQ(entries(subject), (std::vector<TCFreeNotification*>{&a, &d, &e}));
}

TEST(PersistentChain, ClassRegistryMakesObjectsByIdentifier)
{
    RegisterPersistentClass("TXYZObject", [](TFileWorker*) { return std::make_unique<TXYZObject>(1, 2, 3, 4); });
    const auto made = CreatePersistent("TXYZObject", nullptr);
    ASSERT_NE(dynamic_cast<TXYZObject*>(made.get()), nullptr);
    // An unregistered name gives null and not an exception.
    EXPECT_EQ(CreatePersistent("NoSuchClass", nullptr), nullptr);
}

TEST(PersistentChain, RecordIdentifiersKeepOneTextPerValueAcrossThreads)
{
    // More texts than the table read without the lock holds, made on several threads at once.
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i)
        texts.push_back("Ident" + std::to_string(i));
    // One list for each thread, all made before the first thread starts: the outer vector never
    // grows while threads hold references into it, and no two threads write to the same list.
    std::vector<std::vector<const std::string*>> seen(4);
    std::vector<std::thread> threads;
    for (auto& found : seen)
        threads.emplace_back([&texts, &found] {
            // The identifier is a temporary, but the address of its text is kept, so the text must
            // outlive it.
            for (const std::string& text : texts)
                found.push_back(&TRecordIdentifier(text).Text());
        });
    for (auto& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(*seen[0][i], texts[i]);
        // Addresses are compared, not contents: equal texts from different threads must be one and
        // the same string.
        for (const auto& found : seen)
            EXPECT_EQ(found[i], seen[0][i]) << texts[i];
    }
    EXPECT_TRUE(TRecordIdentifier("").empty());
}

TEST(OutlineInfo, DefaultsAndColourChange)
{
    TOutlineInfo o;
    EXPECT_FALSE(o.UseThis());
    EXPECT_TRUE(o.ShowUnutarnje());
    EXPECT_TRUE(o.ShowMainSurfaceLines());
    EXPECT_FALSE(o.ShowAllSurfaceLines());
    EXPECT_FALSE(o.ShowPovrsinske());
    int changes = 0;
    o.SetOnChange([&](TFileWorker*) { ++changes; });
    // A change inside the colour raises the event of the outline that holds it. The next call sets
    // the value already there and raises none, so the count ends at 2.
    o.Color().SetR(0.5f);
    o.SetShowPovrsinske(false);
    o.SetShowPovrsinske(true);
    EXPECT_EQ(changes, 2);

    TOutlineInfo made(Vec4f{0.1f, 0.2f, 0.3f, 1}, false, false, true);
    EXPECT_EQ(made.Color().DefaultColor().y, 0.2f);
    o.Assign(made);
    // Assign takes over the values without raising the event.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(o.Color().G(), 0.2f) << "the colour is copied";
    EXPECT_EQ(o.Color().DefaultColor().y, 0) << "the default colour is not";
    EXPECT_FALSE(o.ShowUnutarnje());
    EXPECT_TRUE(o.ShowAllSurfaceLines());
    EXPECT_FALSE(o.ShowPovrsinske());
    EXPECT_EQ(DefaultOutlineInfo().Color().A(), 0.8f);
}
