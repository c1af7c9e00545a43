/*
 * Lays out a small installed application under the fixture's home folder, runs TUninstaller on it
 * and checks what is left on disk. MakeInstallation has to come before a TUninstaller is started
 * on that folder. Start is called through Fatal, which turns a refusal into text, and Run follows
 * in the tests where Start refused nothing. Run reports through the shared view, whose preset
 * answer decides whether it goes on after a failed backup. The last test covers the opposite
 * direction, starting the installer as a child process.
 */
#include "installfixture.h"

#include "install/desktopentries.h"
#include "install/launcher.h"
#include "install/uninstaller.h"

#include <cerrno>
#include <chrono>
#include <locale.h>
#include <thread>

namespace kastro::testing {
namespace {

namespace fs = std::filesystem;
using install::TUninstaller;

class UninstallerFixture : public InstallHomeFixture {
public:
    // An installed application folder with its uninstaller, a registered key, a menu
    // group and a desktop shortcut.
    void MakeInstallation(const std::string& cfgExtra = "")
    {
        // cfgExtra goes in front of Config(), so a line such as GroupName=../x stands ahead of
        // whatever Config() gives for the same key.
        Write("dest/Kastro/Install.cfg", cfgExtra + Config());
        Write("dest/Kastro/brisovac", "#!/bin/sh\n");
        Write("dest/Kastro/kastro", "program");
        Write("dest/Kastro/System/Deep/Kastro.ini", "[Main]");
        Write(".local/share/applications/Kastro 4/Alat.desktop", "[Desktop Entry]\n");
        Write("Desktop/Kastro.desktop", "[Desktop Entry]\n");
        Write("outside/precious.txt", "keep");
        // A copy or delete that followed this link would reach outside/precious.txt, which the
        // removal test reads back.
        fs::create_directory_symlink(home + "/outside", home + "/dest/Kastro/link-out");
        install::WriteApplicationKey("Kastro4", home + "/dest/Kastro");
    }
    // Gives the refusal's message, or an empty string when Start returned normally. Other
    // exception types are not caught and fail the test.
    std::string Fatal(TUninstaller& uninstaller)
    {
        try {
            uninstaller.Start();
        } catch (const install::TInstallFatal& fatal) {
            return fatal.what();
        }
        return {};
    }
    RecordingInstallView view;
};

TEST_F(UninstallerFixture, RemovesTheInstallationKeepingItselfAndTrashingTheGroup)
{
    MakeInstallation();
    TUninstaller uninstaller(home + "/dest/Kastro/", view);
    ASSERT_EQ(Fatal(uninstaller), "");
    uninstaller.Run(true);

    ASSERT_TRUE(uninstaller.BackupFolder.ends_with(" Kastro v.4.2/"));
    // Read and Exists take paths relative to home, so home and its slash are cut off. BackupFolder
    // ends in a slash, so names can be appended directly.
    const std::string backup = uninstaller.BackupFolder.substr(home.size() + 1);
    EXPECT_EQ(Read(backup + "kastro"), "program");
    EXPECT_EQ(Read(backup + "System/Deep/Kastro.ini"), "[Main]");
    EXPECT_TRUE(Exists(backup + "Install.cfg"));
    EXPECT_FALSE(Exists(backup + "brisovac")) << "the backup holds all but the uninstaller";

    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(home + "/dest/Kastro"))
        left.push_back(e.path().filename().string());
    // Comparing the whole list also proves that Install.cfg, System and link-out are gone. With
    // one entry expected, the unspecified order of directory_iterator does not matter.
    EXPECT_EQ(left, std::vector<std::string>{"brisovac"});
    EXPECT_TRUE(uninstaller.SomethingLeft) << "the notice asks to delete the folder by hand";
    EXPECT_EQ(Read("outside/precious.txt"), "keep") << "a link out of the folder is removed, not followed";

    EXPECT_FALSE(Exists("Desktop/Kastro.desktop"));
    EXPECT_FALSE(Exists(".local/share/applications/Kastro 4"));
    EXPECT_TRUE(Exists(".local/share/Trash/files/Kastro 4/Alat.desktop"));
    // The space in the group's name must be stored as %20. Home is compared as it is, so this
    // holds while home has no characters that need encoding.
    EXPECT_NE(Read(".local/share/Trash/info/Kastro 4.trashinfo").find("Path=" + home +
                                                                       "/.local/share/applications/Kastro%204"),
              std::string::npos);
    EXPECT_EQ(view.steps.back(), "Nema više.");
}

TEST_F(UninstallerFixture, RefusesToStartAndChangesNothing)
{
    struct Case {
        const char* name;
        std::string folder;
        std::string cfgExtra;
        std::string message;
    } cases[] = {
        {"another folder", "copy/Kastro/", "", "Neispravna putanja instaliranog ili deinstalacijskog programa"},
        {"group leaves the menu", "dest/Kastro/", "GroupName=../x\n", "Bad config file, no GroupName"},
        {"name leaves the desktop", "dest/Kastro/", "name=../../x\n", "Bad config file, no name"},
        {"no created", "dest/Kastro/", "created=\n", "Bad config file, no created"},
    };
    for (const auto& c : cases) {
        // Each row starts from an empty home, so a Trash folder or a file from the row before
        // cannot decide its checks.
        fs::remove_all(home);
        fs::create_directories(home);
        MakeInstallation(c.cfgExtra);
        // The copied folder has the same valid config, so the first row is refused for its place
        // and not for a missing Install.cfg.
        Write("copy/Kastro/Install.cfg", Read("dest/Kastro/Install.cfg"));
        Write(".local/share/applications/x/keep.desktop", "[Desktop Entry]\n");
        TUninstaller uninstaller(home + "/" + c.folder, view);
        EXPECT_EQ(Fatal(uninstaller), c.message) << c.name;
        EXPECT_TRUE(Exists("dest/Kastro/kastro")) << c.name;
        EXPECT_TRUE(Exists(".local/share/applications/x/keep.desktop")) << c.name;
        EXPECT_FALSE(Exists(".local/share/Trash")) << c.name;
    }
    TUninstaller none(home + "/nowhere/", view);
    EXPECT_EQ(Fatal(none), "No Install.cfg! Closing Application");
}

TEST_F(UninstallerFixture, FailedBackupAsksBeforeGoingOn)
{
    MakeInstallation();
    // A plain file under the folder's name makes creating the backup folder fail whatever the
    // user's permissions are.
    Write("dest/saved", "a file where the backup folder should be");
    view.answer = false;
    TUninstaller uninstaller(home + "/dest/Kastro/", view);
    ASSERT_EQ(Fatal(uninstaller), "");
    // With the answer preset to no, Run gives up by throwing. The program file still being there
    // shows that the backup is tried before anything is deleted.
    EXPECT_THROW(uninstaller.Run(true), install::TInstallFatal);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0], "Nisam uspio napraviti zastitnu kopiju\n\rDa li da nastavim deinstalaciju?");
    EXPECT_TRUE(Exists("dest/Kastro/kastro"));
}

TEST_F(UninstallerFixture, LauncherStartsTheInstallerInItsFolderWithoutShell)
{
    // The script writes its working directory into that same directory, so the file appears in
    // launch/Kastro only if the child was started there.
    Write("launch/Kastro/postavko", "#!/bin/sh\npwd > \"$PWD/started\"\n");
    fs::permissions(home + "/launch/Kastro/postavko", fs::perms::owner_all);
    EXPECT_EQ(install::StartInstaller(home + "/launch/"), "");
    // The shell creates the file before pwd writes its line, and a loaded machine
    // may take seconds to start the child: wait for the whole line.
    const auto started = [&] {
        return Exists("launch/Kastro/started") && Read("launch/Kastro/started").ends_with('\n');
    };
    // Polls for about 10 seconds at most (1000 times 10 ms). After that the comparison below fails
    // instead of the test hanging.
    for (int i = 0; i < 1000 && !started(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Read("launch/Kastro/started"), home + "/launch/Kastro\n");
    EXPECT_EQ(install::StartInstaller(home + "/missing/"), home + "/missing/Kastro/postavko:\n" + install::SystemMessage(ENOENT));
    // In the program's language whatever the locale, where the system has Croatian.
    if (newlocale(LC_MESSAGES_MASK, "hr_HR.UTF-8", locale_t(nullptr))) {
        EXPECT_EQ(install::SystemMessage(ENOENT), "Nema takve datoteke ili direktorija");
    }
}

} // namespace
} // namespace kastro::testing
