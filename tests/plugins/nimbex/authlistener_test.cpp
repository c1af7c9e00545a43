/*
 * Plays the browser's part against a running sign-in listener. Each test starts the listener on
 * port 0, so the system picks a free port, then sends callback requests to it over HTTP and reads
 * the stored code or error. The socket's address is checked separately through the Linux table of
 * TCP sockets.
 */
#include "plugins/nimbex/authlistener.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <fstream>

namespace kastro::testing {
namespace {

using nimbex::TAuthListener;

// The local address of the listening socket on that port, from the kernel's table.
std::string ListeningAddress(int port)
{
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char hexPort[8];
    std::snprintf(hexPort, sizeof hexPort, "%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // State 0A means listening. The column titles in the first line fail this test too, so
        // they need no special handling.
        if (state == "0A" && local.ends_with(std::string(":") + hexPort))
            return local.substr(0, local.find(':'));
    }
    return {};
}

TEST(AuthListener, TakesTheCodeOnlyFromTheCallbackWithItsState)
{
    TAuthListener listener;
    ASSERT_TRUE(listener.Start(0, "/cb", "s-123"));
    EXPECT_EQ(ListeningAddress(listener.Port()), "0100007F") << "bound to 127.0.0.1 only";
    httplib::Client browser("127.0.0.1", listener.Port());
    struct Case {
        const char* target;
        int status;
    } refused[] = {{"/cb?code=evil&state=other", 400},
                   {"/cb?code=evil", 400},
                   {"/elsewhere?code=evil&state=s-123", 400}};
    for (const auto& c : refused) {
        auto answer = browser.Get(c.target);
        ASSERT_TRUE(answer) << c.target;
        EXPECT_EQ(answer->status, c.status) << c.target;
        EXPECT_FALSE(listener.Code()) << c.target;
    }
    // Refused requests must not stop the listener. The parameters come in another order here, and
    // %2F has to arrive decoded.
    auto answer = browser.Get("/cb?state=s-123&code=good%2Fcode");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(listener.Code().value_or(""), "good/code");
}

TEST(AuthListener, RefusalIsReportedAndStatesDiffer)
{
    TAuthListener listener;
    ASSERT_TRUE(listener.Start(0, "", "s"));
    httplib::Client browser("127.0.0.1", listener.Port());
    // An empty callback path is served at the root.
    ASSERT_TRUE(browser.Get("/?error=access_denied&state=s"));
    EXPECT_EQ(listener.Error().value_or(""), "access_denied");
    EXPECT_FALSE(listener.Code());
    EXPECT_NE(nimbex::NewAuthState(), nimbex::NewAuthState());
    EXPECT_EQ(nimbex::NewAuthState().size(), 32u);
}

} // namespace
} // namespace kastro::testing
