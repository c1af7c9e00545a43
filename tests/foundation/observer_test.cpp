/*
 * Checks whom a subject notifies, in what order, and what happens when the list of observers
 * changes in the middle of a notification. Recorders write their id into a shared log, so the log
 * shows the order of the calls.
 */
#include "foundation/observer.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kastro;

namespace {

// Logs its id first and then runs the optional callback, so an observer that changes the list is
// itself already logged.
struct Recorder : IObserver {
    std::vector<int>* log = nullptr;
    int id = 0;
    std::function<void()> onNotify;
    void ObservbleNotify(const void*, TobserverData& data, Toperatoins op) override
    {
        log->push_back(id);
        EXPECT_EQ(op, OperationSet(obSelect));
        if (onNotify)
            onNotify();
    }
};

} // namespace

TEST(Observer, OrderDuplicatesAndRemoval)
{
    std::vector<int> log;
    Recorder a, b;
    a.log = b.log = &log;
    a.id = 1;
    b.id = 2;
    TObserver subject;
    TobserverData data;
    subject.NotifyObserver(nullptr, data, OperationSet(obSelect));  // nobody: nothing
    subject.RegisterObserver(&a);
    subject.RegisterObserver(&b);
    subject.RegisterObserver(&a);
    subject.NotifyObserver(nullptr, data, OperationSet(obSelect));
    EXPECT_EQ(log, (std::vector<int>{1, 2, 1}));

    // Of the entries 1, 2, 1 the first goes, which leaves 2, 1.
    subject.UnRegisterObserver(&a);
    log.clear();
    subject.NotifyObserver(nullptr, data, OperationSet(obSelect));
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    subject.UnRegisterObserver(&b);  // the first entry only
    // No entry of b is left, so this call changes nothing.
    subject.UnRegisterObserver(&b);
    EXPECT_EQ(subject.Count(), 1u);
}

TEST(Observer, ChangesDuringANotification)
{
    std::vector<int> log;
    TObserver subject;
    Recorder a, b, c, late;
    for (Recorder* r : {&a, &b, &c, &late})
        r->log = &log;
    a.id = 1;
    b.id = 2;
    c.id = 3;
    late.id = 4;
    // The first observer removes the third and registers a new one.
    a.onNotify = [&] {
        subject.UnRegisterObserver(&c);
        subject.RegisterObserver(&late);
    };
    subject.RegisterObserver(&a);
    subject.RegisterObserver(&b);
    subject.RegisterObserver(&c);
    TobserverData data;
    subject.NotifyObserver(&subject, data, OperationSet(obSelect));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(subject.Count(), 3u);

    // Without this the callback would register the late observer a second time.
    a.onNotify = nullptr;
    log.clear();
    subject.NotifyObserver(&subject, data, OperationSet(obSelect));
    EXPECT_EQ(log, (std::vector<int>{1, 2, 4}));
}
