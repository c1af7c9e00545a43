/*
 * Checks how the two windows look and which controls they show, and saves screenshots of them. The
 * upload window is examined idle and again after a full run with kept tokens; the authorization
 * window is only started and cancelled. Cloud, server and window are locals declared in that
 * order, so they are destroyed in reverse and the window never outlasts the service it talks to.
 */
#include "fakegdrive.h"
#include "nimbexfixture.h"

#include "plugins/nimbex/storages.h"
#include "plugins/nimbex/tokenfile.h"
#include "plugins/nimbex/ui/authorizeform.h"
#include "plugins/nimbex/ui/nxform.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace kastro::testing {
namespace {

using NimbexWindowsFixture = NimbexHomeFixture;

TEST_F(NimbexWindowsFixture, UploadWindowStartsIdleAndShowsTheLinkWhenDone)
{
    FakeCloud cloud;
    LoopbackServer server([&](httplib::Server& s) { ServeGDrive(cloud, s); });
    const std::string settings = WriteSettings("GDrive", server);
    // The same token stands in the file written next, so the run needs no authorization and the
    // browser stays out of this test.
    cloud.validAccess = "kept";
    nimbex::WriteTokenFile(nimbex::TokenFilePath("TOKENS-GDrive.INI"), {"kept", cloud.refreshToken});
    WriteFile("export/index.html", "<html/>");

    nimbex::TNXForm form(nullptr, settings);
    form.SetPath(home + "/export");
    form.SetInitialFolder("Kuhinja");
    form.SetHtmlFile("index.html");
    form.show();
    EXPECT_EQ(form.size(), QSize(552, 135));
    struct Control {
        const char* name;
        bool shown;
    } controls[] = {{"Progresslabel", false}, {"labFileName", false}, {"ProgressBar1", false},
                    {"labFileProgres", false}, {"ProgressBar2", false}, {"Edit1", false},
                    {"ToolBar1", true},       {"GoogleButton", true}, {"ToolBar2", false},
                    {"webbuton", false},      {"ToolButton1", false}, {"ToolBar3", true},
                    {"cancelButton", true}};
    // isVisible() is true only if a control's parents are visible as well, so the form has to be
    // shown before this loop. Checking the pointer first gives the name of a missing control
    // instead of a crash.
    for (const auto& c : controls) {
        auto* w = form.findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->isVisible(), c.shown) << c.name;
    }
    // The values are x, y, width and height. The 34 comes back below, where the link field must
    // sit at the same height once the bar is hidden.
    EXPECT_EQ(form.findChild<QProgressBar*>("ProgressBar1")->geometry(), QRect(70, 34, 466, 17));
    EXPECT_EQ(form.findChild<QToolButton*>("GoogleButton")->size(), QSize(31, 30));
    EXPECT_TRUE(SaveScreenshot(form, "nimbex-idle.png"));

    form.findChild<QToolButton*>("GoogleButton")->click();
    // One exported file makes the count end at "1/1".
    EXPECT_EQ(form.findChild<QLabel*>("labFileProgres")->text(), "1/1");
    EXPECT_TRUE(form.findChild<QLineEdit*>("Edit1")->isVisible());
    EXPECT_EQ(form.findChild<QLineEdit*>("Edit1")->y(), 34) << "the link takes the progress bar's place";
    EXPECT_TRUE(form.findChild<QToolBar*>("ToolBar2")->isVisible());
    EXPECT_FALSE(form.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    EXPECT_TRUE(SaveScreenshot(form, "nimbex-done.png"));
}

TEST_F(NimbexWindowsFixture, AuthorizeWindowOpensTheConsentPage)
{
    FakeCloud cloud;
    LoopbackServer server([&](httplib::Server& s) { ServeGDrive(cloud, s); });
    auto storage = nimbex::CreateStorage(0, WriteSettings("GDrive", server));
    storage->Key = "app-key";
    std::vector<std::string> opened;
    // Takes the place of PlayBrowser, so no redirect ever arrives and the window stays in its
    // waiting state for the checks.
    nimbex::NimbexUrlOpener() = [&opened](const std::string& url) { opened.push_back(url); };
    nimbex::TAuthorizeForm form(*storage);
    ASSERT_TRUE(form.Begin());
    form.show();
    EXPECT_EQ(form.windowTitle(), "Authorize");
    EXPECT_EQ(form.size(), QSize(900, 600));
    ASSERT_EQ(opened.size(), 1u);
    // Compared only up to the colon before the port, because the settings fix no port and it can
    // differ from run to run.
    EXPECT_TRUE(opened[0].starts_with(server.Url("/auth") + "?response_type=code&client_id=app-key&redirect_uri=" +
                                      kastro::PercentEncode("http://127.0.0.1:")));
    EXPECT_NE(form.findChild<QPushButton*>("AuthorizeCancel"), nullptr);
    EXPECT_TRUE(SaveScreenshot(form, "nimbex-authorize.png"));
    // Cancelling before any redirect must leave the form without a token.
    form.findChild<QPushButton*>("AuthorizeCancel")->click();
    EXPECT_FALSE(form.ReceivedToken());
}

} // namespace
} // namespace kastro::testing
