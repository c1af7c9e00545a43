/*
 * Prepares process-wide state for one test: environment variables, the message handler and the URL
 * opener. Both handlers capture the fixture, so TearDown has to clear them before the object goes.
 * When the code opens an authorization address, the opener passes it to PlayBrowser, which takes
 * port and state from it and answers on a thread of its own, so that the opener returns at once
 * and its caller can go on to serve the redirects.
 */
#pragma once
// A temporary home (HOME and XDG_CONFIG_HOME), a loopback service, a settings file
// that points one storage section at it, a test that plays the browser during an
// authorization, and the user messages the code shows.

#include "fakecloud.h"
#include "support/loopbackserver.h"

#include "foundation/useralerts.h"
#include "plugins/nimbex/httpcore.h"
#include "plugins/nimbex/ui/authorizeform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace kastro::testing {

class NimbexHomeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/kastro-nimbex-XXXXXX";
        home = mkdtemp(pattern);
        // Copied before setenv runs, since that may invalidate the pointer from getenv. An unset
        // HOME is kept as an empty string.
        savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        SetMessageHandler([this](const std::string& message) { messages.push_back(message); });
        nimbex::NimbexUrlOpener() = [this](const std::string& url) { PlayBrowser(url); };
    }
    void TearDown() override
    {
        // The thread writes to members of this object, so it has to end first. Destroying a
        // std::thread that is still joinable would also terminate the program.
        if (browser.joinable())
            browser.join();
        SetMessageHandler({});
        nimbex::NimbexUrlOpener() = {};
        setenv("HOME", savedHome.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(home);
    }

    // Writes the settings file with the section pointed at the server.
    std::string WriteSettings(const std::string& section, const LoopbackServer& server, const std::string& key = "app-key",
                              const std::string& extra = "")
    {
        const std::string path = home + "/Nimbex.ini";
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement. With CallbackPort=0 no port is fixed, and PlayBrowser has to read it from the
        // redirect address. The extra text comes last and so continues the storage section unless
        // it starts one of its own.
        std::ofstream(path) << "[Common]\nUserAgent=Mozilla/5.001 (windows; U; NT4.0; en-US; rv:1.0) Gecko/25250101\n"
                            << "[" << section << "]\nKey=" << key << "\nSecret=app-secret\nAuthUrl="
                            << server.Url("/auth") << "\nTokenUrl=" << server.Url("/token") << "\nApiUrl="
                            << server.Url("") << "\nHostingUrl=https://host.example\nCallbackPort=0\nCallbackPath=/\n"
                            << "TokenFile=TOKENS-" << section << ".INI\n"
                            << extra;
        return path;
    }
    void WriteFile(const std::string& relative, const std::string& content)
    {
        const std::filesystem::path path = home + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << content;
    }
    std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path);
        // The empty braces are the end-of-stream iterator. A file that can't be opened gives an
        // empty string, not an error.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The consent page "redirects" twice: first with a state that was never sent, then
    // with the real one.
    void PlayBrowser(const std::string& url)
    {
        authUrls.push_back(url);
        const std::string query = url.substr(url.find('?') + 1);
        const std::string redirect = nimbex::QueryValue(query, "redirect_uri");
        const std::string state = nimbex::QueryValue(query, "state");
        const int port = std::stoi(redirect.substr(redirect.rfind(':') + 1));
        // Port, state and code are copied in, so the thread doesn't depend on the caller's locals.
        // A second authorization in one test must wait until this thread is joined, because
        // assigning over a joinable thread terminates the program.
        browser = std::thread([this, port, state, code = browserCode] {
            httplib::Client client("127.0.0.1", port);
            // A request that gets no answer leaves its status at 0, so a test can tell silence
            // from refusal.
            if (auto forged = client.Get("/?code=" + code + "&state=forged"))
                forgedStatus = forged->status;
            if (auto real = client.Get("/?code=" + code + "&state=" + state))
                realStatus = real->status;
        });
    }

    std::string home;
    std::string savedHome;
    std::vector<std::string> messages;
    std::vector<std::string> authUrls;
    // The log check in the upload tests searches for this exact text, so a change here has to be
    // made there as well.
    std::string browserCode = "code-1";
    std::thread browser;
    int forgedStatus = 0;
    int realStatus = 0;
};

} // namespace kastro::testing
