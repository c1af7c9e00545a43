/*
 * Keeps one message handler for the whole program and logs each error before passing it on, so the
 * log has it either way.
 */
#include "render/usermessage.h"

#include "foundation/log.h"

namespace kastro {
namespace {
TUserMessageHandler& Handler()
{
    static TUserMessageHandler handler;
    return handler;
}
} // namespace

TUserMessageHandler SetUserMessageHandler(TUserMessageHandler handler)
{
    std::swap(Handler(), handler);
    return handler;
}

void ShowErrorMessage(const std::string& text)
{
    LogError(text);
    if (Handler())
        Handler()(text);
}

} // namespace kastro
