#include "model/recalcqueue.h"

#include "foundation/dispatcher.h"
#include "model/kastroobject.h"
#include "model/recalcthread.h"

#include <algorithm>

namespace kastro {

bool RecalcEnabled = true;
ThreadRecalcList RecalcList;

ThreadRecalcList::ThreadRecalcList() : ThreadRecalcList(MainDispatcher(), MessageBus()) {}

ThreadRecalcList::ThreadRecalcList(TDispatcher& dispatcher, TMessageBus& bus)
    : dispatcher_(dispatcher), bus_(bus), self_(std::make_shared<ThreadRecalcList*>(this))
{
}

ThreadRecalcList::~ThreadRecalcList()
{
    FcanAdd = false;
    fItems.clear();
    *self_ = nullptr;
    // Stopped and joined here, while the dispatcher it posts to still exists.
    thr.reset();
    // Freed while every member still stands: their destructors leave this list.
    freeAfterRun_.clear();
}

void ThreadRecalcList::PostCounts(std::uint32_t message)
{
    bus_.PostMessage(Wnd, message, static_cast<std::intptr_t>(fItems.size()), thrcnt);
}

void ThreadRecalcList::AddToList(TKastroObject* AElm)
{
    if (!AElm || !FcanAdd || std::find(fItems.begin(), fItems.end(), AElm) != fItems.end())
        return;
    fItems.push_back(AElm);
    PostCounts(WM_RECALC_QUEUED);
    StartNext(nullptr);
}

void ThreadRecalcList::StartNext(std::unique_ptr<TRecalcThread> idle)
{
    if (thr || fItems.empty())
        return;  // an idle worker not needed is joined here
    ++thrcnt;
    TKastroObject* next = fItems.front();
    fItems.erase(fItems.begin());
    if (idle) {
        idle->Run(next);
        thr = std::move(idle);
        return;
    }
    std::weak_ptr<ThreadRecalcList*> list = self_;
    thr = std::make_unique<TRecalcThread>(next, dispatcher_, [list](TRecalcThread* sender) {
        if (auto alive = list.lock(); alive && *alive)
            (*alive)->WorkerFinished(sender);
    });
}

void ThreadRecalcList::WorkerFinished(TRecalcThread* sender)
{
    // No recalculation runs while what waited for this one is freed; the worker
    // then takes the next element, so a burst starts one thread, not one each.
    std::unique_ptr<TRecalcThread> finished;
    if (sender && sender == thr.get())
        finished = std::move(thr);
    freeAfterRun_.clear();
    PostCounts(WM_RECALC_FINISHED);
    StartNext(std::move(finished));
    if (fItems.empty() && !thr)
        thrcnt = 0;
}

void ThreadRecalcList::Remove(TKastroObject* aObject)
{
    std::erase(fItems, aObject);
    if (thr && thr->Elm() == aObject)
        thr->ForgetElement();
}

void ThreadRecalcList::FreeWhenIdle(std::unique_ptr<TKastroObject> object)
{
    if (!object)
        return;
    std::erase(fItems, object.get());
    if (thr)
        freeAfterRun_.push_back(std::move(object));
}

void ThreadRecalcList::WaitFor()
{
    dispatcher_.ProcessMessagesUntil([this] { return !thr || thr->inEvent(); });
}

} // namespace kastro
