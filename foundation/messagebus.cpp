/*
 * Delivers numbered messages to handlers registered under a handle. The mutex guards the receiver
 * map only: sending copies the handler out and calls it unlocked, while posting hands the
 * dispatcher a closure that looks the handle up on delivery.
 */
#include "foundation/messagebus.h"

#include "foundation/dispatcher.h"

#include <vector>

namespace kastro {

TMessageBus::TMessageBus(TDispatcher& dispatcher) : dispatcher_(dispatcher) {}

WndHandle TMessageBus::Register(TBusHandler handler)
{
    std::lock_guard lock(mutex_);
    WndHandle wnd = next_++;
    receivers_.emplace(wnd, std::move(handler));
    return wnd;
}

void TMessageBus::Unregister(WndHandle wnd)
{
    std::lock_guard lock(mutex_);
    receivers_.erase(wnd);
}

bool TMessageBus::IsRegistered(WndHandle wnd) const
{
    std::lock_guard lock(mutex_);
    return receivers_.contains(wnd);
}

// Returns a copy, so a handler can register, unregister or send in its turn without deadlock, and
// its function stays alive even if it unregisters itself.
TBusHandler TMessageBus::Handler(WndHandle wnd) const
{
    std::lock_guard lock(mutex_);
    auto it = receivers_.find(wnd);
    return it == receivers_.end() ? TBusHandler() : it->second;
}

bool TMessageBus::PostMessage(WndHandle wnd, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (!IsRegistered(wnd))
        return false;
    // The closure holds a pointer to the bus, which must outlive the messages waiting in the
    // dispatcher.
    dispatcher_.Post([this, wnd, message = TBusMessage{msg, wParam, lParam}] {
        // Looked up again: the receiver may have gone while the message waited.
        if (TBusHandler handler = Handler(wnd))
            handler(message);
    });
    return true;
}

bool TMessageBus::SendMessage(WndHandle wnd, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    TBusHandler handler = Handler(wnd);
    if (!handler)
        return false;
    handler(TBusMessage{msg, wParam, lParam});
    return true;
}

void TMessageBus::Broadcast(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // Handles are collected first, because handlers may change the map while they run. SendMessage
    // looks each one up again and so skips those gone meanwhile.
    std::vector<WndHandle> receivers;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& entry : receivers_)
            receivers.push_back(entry.first);
    }
    for (WndHandle wnd : receivers)
        SendMessage(wnd, msg, wParam, lParam);
}

TMessageBus& MessageBus()
{
    static TMessageBus bus(MainDispatcher());
    return bus;
}

TBusReceiver::TBusReceiver(TBusHandler handler, TMessageBus& bus) : bus_(bus), wnd_(bus.Register(std::move(handler))) {}

TBusReceiver::~TBusReceiver()
{
    bus_.Unregister(wnd_);
}

} // namespace kastro
