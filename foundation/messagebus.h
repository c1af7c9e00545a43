#pragma once
// The program-wide message bus: numbered messages with two integer parameters sent to
// receivers by handle, the way the program's windows and queues talk to each other
// (the recalculation queue posts its counts to the main window's handle). A posted
// message travels through the main-thread dispatcher and is delivered on its next
// turn; a sent one is delivered at once. A receiver that is gone by delivery time
// receives nothing.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace kastro {

class TDispatcher;

// A receiver's handle; 0 is no receiver.
using WndHandle = std::uint32_t;

struct TBusMessage {
    std::uint32_t Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
};

using TBusHandler = std::function<void(const TBusMessage&)>;

class TMessageBus {
public:
    explicit TMessageBus(TDispatcher& dispatcher);

    // A new handle for the handler; handles are never reused.
    WndHandle Register(TBusHandler handler);
    // After this the handle receives nothing, also of messages already posted.
    void Unregister(WndHandle wnd);
    bool IsRegistered(WndHandle wnd) const;

    // Queues the message for the receiver and returns at once; false when the
    // handle names no receiver. Safe from any thread.
    bool PostMessage(WndHandle wnd, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);
    // Delivers at once on the calling thread (the main thread); false when the
    // handle names no receiver.
    bool SendMessage(WndHandle wnd, std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);
    // Sends the message at once to every receiver registered now (each window picks
    // the messages it knows); one that unregisters meanwhile receives nothing.
    void Broadcast(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam);

private:
    TBusHandler Handler(WndHandle wnd) const;

    TDispatcher& dispatcher_;
    mutable std::mutex mutex_;
    std::map<WndHandle, TBusHandler> receivers_;
    WndHandle next_ = 1;
};

// The program-wide bus over the main dispatcher.
TMessageBus& MessageBus();

// A receiver registered for as long as the object lives.
class TBusReceiver {
public:
    explicit TBusReceiver(TBusHandler handler, TMessageBus& bus = MessageBus());
    ~TBusReceiver();
    TBusReceiver(const TBusReceiver&) = delete;
    TBusReceiver& operator=(const TBusReceiver&) = delete;
    WndHandle Wnd() const { return wnd_; }

private:
    TMessageBus& bus_;
    WndHandle wnd_;
};

} // namespace kastro
