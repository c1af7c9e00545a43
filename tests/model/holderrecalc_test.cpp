/*
 * Checks an element that deletes itself from its project inside its own recalculation event. Two
 * elements that log their steps are queued; the first removes itself while the queue runs, and the
 * log shows which steps still follow. With undo on, the undo step keeps the element alive; with
 * undo off, it is freed once the run is over.
 */
#include "model/holder.h"

#include "holder_test_support.h"
#include "model/recalcqueue.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

// A top element whose "OnChange=" event may delete it from its project.
class SelfDeleting : public TElement {
public:
    SelfDeleting(std::vector<std::string>& log, bool& freed) : log(log), freed(freed) {}
    ~SelfDeleting() override { freed = true; }
    void RunPostEvent() override
    {
        log.push_back(Naziv() + ":event");
        if (holder)
            holder->ObrisiZadani(this);
    }
    void RunPostMacro() override { log.push_back(Naziv() + ":joints"); }
    std::vector<std::string>& log;
    bool& freed;
    TElementHolder* holder = nullptr;
};

struct DeletionCase {
    bool undo;
    bool freedAfterRun;
};

class DeletedByItsOwnEvent : public testing::TestWithParam<DeletionCase> {};

TEST_P(DeletedByItsOwnEvent, LeavesTheQueueAndIsFreedOnlyAfterTheRunningRecalculation)
{
    RecalcList.WaitFor();
    std::vector<std::string> log;
    bool freedA = false, freedB = false;
    TElementHolder holder(nullptr);
    holder.Undo()->Setenabled(GetParam().undo);
    auto* a = new SelfDeleting(log, freedA);
    auto* b = new SelfDeleting(log, freedB);
    a->SetNaziv("A");
    b->SetNaziv("B");
    holder.DodajElement(a);
    holder.DodajElement(b);
    a->holder = &holder;
    a->RecalcFromTop();
    b->RecalcFromTop();
    RecalcList.WaitFor();
    // A is gone after its event, so its joints step is skipped. B has no holder set, so it deletes
    // nothing and runs both steps.
    EXPECT_THAT(log, testing::ElementsAre("A:event", "B:event", "B:joints"));
    EXPECT_EQ(freedA, GetParam().freedAfterRun);
    EXPECT_EQ(holder.Elements().size(), 1u);
    if (GetParam().undo) {
        holder.Undo()->Restore();  // the deleted step kept it whole
        EXPECT_EQ(holder.Elements().size(), 2u);
        // Reading a is valid only in this case, since undo kept it. Its queue mark must be
        // cleared, or it could not be queued again.
        EXPECT_FALSE(a->EntryPoint);
    }
}

INSTANTIATE_TEST_SUITE_P(Holder, DeletedByItsOwnEvent,
                         testing::Values(DeletionCase{true, false}, DeletionCase{false, true}));

} // namespace
} // namespace kastro
