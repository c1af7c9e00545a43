#include "scene/messagemanager.h"

#include <algorithm>

namespace kastro {

int TMessageManager::Subscribe(TSceneMessageKind kind, TSceneMessageHandler handler)
{
    listeners_.push_back({kind, nextId_, std::move(handler)});
    return nextId_++;
}

void TMessageManager::Unsubscribe(TSceneMessageKind kind, int id)
{
    std::erase_if(listeners_, [&](const Listener& l) { return l.kind == kind && l.id == id; });
}

void TMessageManager::Send(const void* sender, const TSceneMessage& message)
{
    // Ids of the listeners at the start; each is looked up again before its call,
    // because a handler may unsubscribe others (or itself).
    std::vector<int> ids;
    for (const Listener& l : listeners_)
        if (l.kind == message.Kind)
            ids.push_back(l.id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
        if (it == listeners_.end())
            continue;
        TSceneMessageHandler handler = it->handler;  // a copy: the list may change during the call
        handler(sender, message);
    }
}

TMessageManager& GetMessageManager()
{
    static TMessageManager manager;
    return manager;
}

} // namespace kastro
