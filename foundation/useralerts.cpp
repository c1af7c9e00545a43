/*
 * Passes user messages to two replaceable handlers and writes them to the log while a handler is
 * empty; the test is made at each call, so installing or removing one takes effect at once.
 */
#include "foundation/useralerts.h"

#include "foundation/log.h"

namespace kastro {
namespace {

WarningAlertHandler& AlertHandler()
{
    // Built on first use, so a handler can already be installed during static initialisation.
    static WarningAlertHandler handler;
    return handler;
}

MessageHandler& PlainHandler()
{
    static MessageHandler handler;
    return handler;
}

} // namespace

void SetWarningAlertHandler(WarningAlertHandler handler)
{
    AlertHandler() = std::move(handler);
}

void SetMessageHandler(MessageHandler handler)
{
    PlainHandler() = std::move(handler);
}

void ShowWarningAlert(const std::string& message, const std::string& header)
{
    if (AlertHandler())
        AlertHandler()(message, header);
    else
        LogWarning(header + ": " + message);
}

void ShowMessage(const std::string& message)
{
    if (PlainHandler())
        PlainHandler()(message);
    else
        LogWarning(message);
}

} // namespace kastro
