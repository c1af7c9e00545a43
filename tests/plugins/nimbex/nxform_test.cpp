/*
 * Drives the real upload window against a fake Google Drive. A test fills the export directory
 * and, where needed, the cloud, opens the form and clicks GoogleButton; the checks that follow
 * rely on the whole run taking place inside that click. Results are read from three places: the
 * cloud's items, its list of operations, and the form's link field and buttons. Tests that
 * interrupt a run do so through cloud.onUpload, which fires while a file is being sent.
 */
#include "fakegdrive.h"
#include "nimbexfixture.h"

#include "foundation/log.h"
#include "plugins/nimbex/tokenfile.h"
#include "plugins/nimbex/ui/nxform.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaObject>
#include <QToolBar>
#include <QToolButton>

#include <sys/stat.h>

namespace kastro::testing {
namespace {

using nimbex::TNXForm;

// Cloud, server and form depend on each other in that order, so they are created in it and taken
// down in reverse.
class NXFormUploadFixture : public NimbexHomeFixture {
protected:
    void SetUp() override
    {
        // The base must run first, as WriteSettings puts its file into the temporary home.
        NimbexHomeFixture::SetUp();
        server = std::make_unique<LoopbackServer>([this](httplib::Server& s) { ServeGDrive(cloud, s); });
        settings = WriteSettings("GDrive", *server);
    }
    void TearDown() override
    {
        // The form goes first because it may still use the server, and the server before the base
        // removes the directory with the settings and the exported files.
        form.reset();
        server.reset();
        NimbexHomeFixture::TearDown();
    }
    // May be called several times in a test. The new form is built before the old one is
    // destroyed, and the returned reference lasts only until the next call or TearDown.
    TNXForm& OpenForm(const std::string& page = "page.html")
    {
        form = std::make_unique<TNXForm>(nullptr, settings);
        form->SetPath(home + "/export");
        form->SetInitialFolder("Nacrt");
        form->SetHtmlFile(page);
        form->show();
        return *form;
    }
    // The access token has to be the same in the cloud and in the token file, or the run would
    // start with a refresh. The file lands in the temporary home, because the base has already
    // redirected the configuration directory.
    void KeepValidTokens()
    {
        cloud.validAccess = "kept-access";
        nimbex::WriteTokenFile(nimbex::TokenFilePath("TOKENS-GDrive.INI"), {"kept-access", cloud.refreshToken});
    }
    // click() runs the connected slots before it returns, so a test can check the outcome on its
    // next line. The form must be open and the object name exact, since findChild gives null
    // otherwise.
    void Click(const char* button) { form->findChild<QToolButton*>(button)->click(); }
    std::string LinkText() { return form->findChild<QLineEdit*>("Edit1")->text().toStdString(); }
    bool LinkButtonsShown() { return form->findChild<QToolBar*>("ToolBar2")->isVisible(); }

    FakeCloud cloud;
    std::unique_ptr<LoopbackServer> server;
    std::string settings;
    std::unique_ptr<TNXForm> form;
};

TEST_F(NXFormUploadFixture, FirstRunAuthorizesThroughTheListenerAndMirrorsTheTree)
{
    WriteFile("export/a/b/page.html", "<html/>");
    WriteFile("export/a/b/x.txt", "x");
    const std::string log = home + "/nimbex.log";
    LogSession::Instance().Open(log);
    OpenForm();
    Click("GoogleButton");
    // Closed before the file is read back, so that no log text is still waiting to be written.
    LogSession::Instance().Close();

    ASSERT_EQ(authUrls.size(), 1u);
    EXPECT_NE(authUrls[0].find("client_id=app-key"), std::string::npos);
    EXPECT_EQ(forgedStatus, 400) << "a redirect with a state never sent is refused";
    EXPECT_EQ(realStatus, 200);
    EXPECT_EQ(cloud.tokensIssued, 1);
    EXPECT_TRUE(form->Authenticated);
    EXPECT_FALSE(form->findChild<QToolButton*>("GoogleButton")->isEnabled());

    const std::string tokenFile = home + "/config/kastro/TOKENS-GDrive.INI";
    struct stat info {};
    ASSERT_EQ(stat(tokenFile.c_str(), &info), 0);
    // The mask strips the file type from st_mode. What remains must be 0600: the owner reads and
    // writes, and nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(nimbex::ReadTokenFile(tokenFile).AccessToken, cloud.validAccess);
    EXPECT_EQ(nimbex::ReadTokenFile(tokenFile).RefreshToken, cloud.refreshToken);

    const auto folderB = cloud.At("Kastro/Nacrt/a/b");
    ASSERT_EQ(folderB.size(), 1u);
    ASSERT_EQ(cloud.At("Kastro/Nacrt/a/b/page.html").size(), 1u);
    EXPECT_EQ(cloud.At("Kastro/Nacrt/a/b/x.txt").at(0)->content, "x");
    // The link is built from the id of the folder that directly holds the page, here "b", and not
    // from the path of names.
    EXPECT_EQ(LinkText(), "https://host.example/host/" + folderB[0]->id + "/page.html");
    EXPECT_TRUE(LinkButtonsShown());

    const std::string logged = ReadFile(log);
    // Shows first that requests were logged at all; with an empty log the search for secrets below
    // would prove nothing.
    EXPECT_NE(logged.find("Cloud request"), std::string::npos);
    for (const std::string& secret : {cloud.validAccess, cloud.refreshToken, std::string("app-secret"),
                                      std::string("code-1")})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " reached the log";
}

// Google Drive lets a folder hold several items with one name, so a replacement is a new upload
// followed by a deletion. The single x.txt checked below shows that both steps took place.
TEST_F(NXFormUploadFixture, SecondRunReplacesSameNamedFilesAndKeepsOthers)
{
    KeepValidTokens();
    // The top folder is found whatever its case, so "kastro" must be used as it is. The file
    // "Kastro" matches the case exactly but must be passed over, since it is no folder.
    const std::string root = cloud.Add("root", "kastro", true);
    cloud.Add("root", "Kastro", false, "a file, not the folder");
    const std::string sub = cloud.Add(root, "Nacrt", true);
    cloud.Add(sub, "x.txt", false, "old");
    cloud.Add(sub, "keep.txt", false, "cloud only");
    // Differs only in case from the exported "Images". Below the top folder that makes them two
    // folders, and both must exist at the end.
    cloud.Add(sub, "images", true);
    WriteFile("export/x.txt", "new");
    WriteFile("export/Images/p.png", "png");
    OpenForm();
    Click("GoogleButton");

    EXPECT_TRUE(authUrls.empty()) << "kept tokens serve without a new authorization";
    EXPECT_EQ(cloud.Children("root").size(), 2u) << "the folder \"kastro\" is the top folder";
    const auto x = cloud.At("kastro/Nacrt/x.txt");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0]->content, "new");
    EXPECT_EQ(cloud.At("kastro/Nacrt/keep.txt").size(), 1u);
    EXPECT_EQ(cloud.At("kastro/Nacrt/Images/p.png").size(), 1u) << "folders match with exact case";
    EXPECT_EQ(cloud.At("kastro/Nacrt/images").size(), 1u);
    const auto& ops = cloud.operations;
    const auto upload = std::find(ops.begin(), ops.end(), "upload x.txt");
    const auto removal = std::find(ops.begin(), ops.end(), "delete x.txt");
    ASSERT_NE(removal, ops.end());
    // Only removal is compared with end() above. If the upload were missing, its iterator would be
    // end(), which is not less than removal, so this check would fail too.
    EXPECT_LT(upload, removal) << "the old file goes only after its replacement is stored";
}

TEST_F(NXFormUploadFixture, RootFileNamedKastroIsNotTheTopFolder)
{
    KeepValidTokens();
    cloud.Add("root", "Kastro", false, "a file");
    WriteFile("export/page.html", "<html/>");
    OpenForm();
    Click("GoogleButton");
    const auto roots = cloud.At("Kastro");
    // The two items are the old file and the newly made folder, which share the name.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(cloud.At("Kastro/Nacrt/page.html").size(), 1u);
    // A top folder that the run has just made must also be shared; the operation list is where
    // this shows.
    EXPECT_NE(std::find(cloud.operations.begin(), cloud.operations.end(), "share Kastro"), cloud.operations.end());
}

TEST_F(NXFormUploadFixture, FailedUploadKeepsTheOldFile)
{
    KeepValidTokens();
    const std::string root = cloud.Add("root", "Kastro", true);
    const std::string sub = cloud.Add(root, "Nacrt", true);
    cloud.Add(sub, "x.txt", false, "old");
    // Makes the service refuse this one name. The file in "d" isn't affected and shows that the
    // run goes on after a failure.
    cloud.failUploadName = "x.txt";
    WriteFile("export/x.txt", "new");
    WriteFile("export/d/y.txt", "y");
    OpenForm();
    Click("GoogleButton");
    const auto x = cloud.At("Kastro/Nacrt/x.txt");
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0]->content, "old");
    EXPECT_EQ(cloud.At("Kastro/Nacrt/d/y.txt").size(), 1u) << "sub-directories still go";
}

// A success status without a stored item is still a failed upload.
TEST_F(NXFormUploadFixture, UploadAnswerWithoutAnItemKeepsTheOldFile)
{
    KeepValidTokens();
    const std::string root = cloud.Add("root", "Kastro", true);
    const std::string sub = cloud.Add(root, "Nacrt", true);
    cloud.Add(sub, "page.html", false, "old");
    cloud.failUploadName = "page.html";
    // With status 200 the refusal looks like success, so only the body can reveal that nothing was
    // stored.
    cloud.failStatus = 200;
    WriteFile("export/page.html", "new");
    // The bodies cover no fields at all, an empty id and a missing id. The cloud is shared by the
    // rounds, so each one must leave the old page in place for the next.
    for (const char* answer : {"{}", R"({"id":"","name":"page.html"})", R"({"name":"page.html"})"}) {
        SCOPED_TRACE(answer);
        cloud.failBody = answer;
        OpenForm();
        Click("GoogleButton");
        const auto page = cloud.At("Kastro/Nacrt/page.html");
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0]->content, "old");
        EXPECT_EQ(LinkText(), "");
        EXPECT_FALSE(LinkButtonsShown());
    }
}

TEST_F(NXFormUploadFixture, PageNameDifferingInCaseGivesNoLink)
{
    KeepValidTokens();
    // Only the first letter differs from the page the form is told to link to. The file is
    // uploaded all the same, but the link field stays empty.
    WriteFile("export/Page.html", "<html/>");
    OpenForm("page.html");
    Click("GoogleButton");
    EXPECT_EQ(cloud.At("Kastro/Nacrt/Page.html").size(), 1u);
    EXPECT_TRUE(form->findChild<QLineEdit*>("Edit1")->isVisible());
    EXPECT_EQ(LinkText(), "");
    EXPECT_FALSE(LinkButtonsShown());
}

TEST_F(NXFormUploadFixture, CancelDuringAFileLetsItFinishAndSendsNothingMore)
{
    KeepValidTokens();
    // Two files side by side and one in a subdirectory: cancelling has to stop both the rest of
    // this directory and the descent into "s".
    for (const char* name : {"export/1.txt", "export/2.txt", "export/s/3.txt"})
        WriteFile(name, "data");
    OpenForm();
    cloud.onUpload = [this] {
        // A queued call waits until the window's thread next handles events, so the click reaches
        // the form during the run and isn't carried out inside the service's handler.
        QMetaObject::invokeMethod(form->findChild<QToolButton*>("cancelButton"), "click", Qt::QueuedConnection);
    };
    Click("GoogleButton");
    EXPECT_EQ(cloud.At("Kastro/Nacrt/1.txt").size(), 1u);
    EXPECT_EQ(std::count_if(cloud.operations.begin(), cloud.operations.end(),
                            [](const std::string& op) { return op.starts_with("upload"); }),
              1);
    // Not even the folder may be created, since the run stops before it enters "s".
    EXPECT_TRUE(cloud.At("Kastro/Nacrt/s").empty());
    EXPECT_TRUE(form->DoBreak);
    EXPECT_FALSE(form->isVisible());
}

// Escape closes the window without a close event; the run must stop all the same.
TEST_F(NXFormUploadFixture, EscapeDuringAFileStopsTheRun)
{
    KeepValidTokens();
    for (const char* name : {"export/1.txt", "export/2.txt", "export/s/3.txt"})
        WriteFile(name, "data");
    OpenForm();
    cloud.onUpload = [this] {
        // postEvent may be called from another thread and takes ownership of the event, so it must
        // be made with new and not deleted here.
        QCoreApplication::postEvent(form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    };
    Click("GoogleButton");
    EXPECT_EQ(std::count_if(cloud.operations.begin(), cloud.operations.end(),
                            [](const std::string& op) { return op.starts_with("upload"); }),
              1);
    EXPECT_TRUE(form->DoBreak);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(NXFormUploadFixture, ExpiredAccessIsRefreshedWithoutAuthorization)
{
    // The access token is one the cloud doesn't know, while the refresh token is right. The run
    // must therefore obtain exactly one new token and write it back to the file.
    nimbex::WriteTokenFile(nimbex::TokenFilePath("TOKENS-GDrive.INI"), {"expired", cloud.refreshToken});
    WriteFile("export/page.html", "<html/>");
    OpenForm();
    Click("GoogleButton");
    EXPECT_TRUE(authUrls.empty());
    EXPECT_EQ(cloud.tokensIssued, 1);
    EXPECT_EQ(nimbex::ReadTokenFile(home + "/config/kastro/TOKENS-GDrive.INI").AccessToken, cloud.validAccess);
    EXPECT_EQ(cloud.At("Kastro/Nacrt/page.html").size(), 1u);
}

TEST_F(NXFormUploadFixture, NothingHappensWithoutFilesOrWithoutKey)
{
    // A directory alone doesn't count as something to upload: there is no message, and the button
    // stays enabled for another try.
    std::filesystem::create_directories(home + "/export/empty");
    OpenForm();
    Click("GoogleButton");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(form->findChild<QToolButton*>("GoogleButton")->isEnabled());

    // Writes the same settings file again with an empty key, so the form has to be opened anew.
    // This time there is a file to send, which leaves the key as the only obstacle.
    settings = WriteSettings("GDrive", *server, "");
    WriteFile("export/page.html", "<html/>");
    OpenForm();
    Click("GoogleButton");
    EXPECT_EQ(messages, std::vector<std::string>{"Please provide a valid application ID for the Storage component"});
    EXPECT_TRUE(cloud.operations.empty());
    EXPECT_TRUE(authUrls.empty());
}

TEST_F(NXFormUploadFixture, LinkButtonsOpenTheBrowserAndTheMailProgram)
{
    KeepValidTokens();
    WriteFile("export/page.html", "<html/>");
    OpenForm();
    Click("GoogleButton");
    const std::string link = LinkText();
    ASSERT_FALSE(link.empty());
    std::vector<std::string> opened;
    // Replaced only after the upload, so that addresses are recorded and don't reach PlayBrowser,
    // which expects a redirect_uri. The lambda refers to a local vector, so no address may be
    // opened between the end of the test and TearDown.
    nimbex::NimbexUrlOpener() = [&opened](const std::string& url) { opened.push_back(url); };
    Click("webbuton");
    Click("ToolButton1");
    // The link is percent-encoded because it becomes a parameter value inside the mailto address.
    EXPECT_EQ(opened, (std::vector<std::string>{link, "mailto:?body=" + kastro::PercentEncode(link)}));
}

} // namespace
} // namespace kastro::testing
