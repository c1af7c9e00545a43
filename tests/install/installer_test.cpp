/*
 * Runs the installer on a medium made in a temporary home and checks the copied files, desktop
 * entries, recorded messages and backup. A test first writes the medium and spoils or extends it,
 * then calls Start, which reads the configuration and language and fills in the choices, and then
 * Run, which copies and registers by those choices. Changes to the medium therefore come before
 * Start and changes to the choices between Start and Run. A fatal end arrives as TInstallFatal,
 * and its text is compared in whole.
 */
#include "installfixture.h"

#include "install/desktopentries.h"
#include "install/installer.h"
#include "install/uninstaller.h"

#include <sys/wait.h>

#include <chrono>

namespace kastro::testing {
namespace {

namespace fs = std::filesystem;
using install::TInstaller;

// Runs a command line of an outside tool; its exit code and standard output.
std::pair<int, std::string> RunTool(const std::string& command)
{
    std::string out;
    // The shell joins standard error to the output, so a tool's complaint shows in the failure
    // text.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // A pipe that did not open gives the status -1, which WIFEXITED does not take for a normal
    // exit; the caller then gets the code -1, as for a tool ended by a signal.
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string AppPairs(int count)
{
    // A count of 2 gives "app=Alat 1", "exe=kastro", "app=Alat 2", "exe=kastro": the names differ,
    // so no entry replaces another, while the program is the same.
    std::string pairs;
    for (int i = 1; i <= count; ++i)
        pairs += "app=Alat " + std::to_string(i) + "\nexe=kastro\n";
    return pairs;
}

// Keeps the installer as a member, so the reference from Start holds until the next Start in the
// same test. The view is declared first and so outlives the installer that reports to it.
class InstallerRunFixture : public InstallHomeFixture {
protected:
    TInstaller& Start(const std::string& cfg, const std::string& language = "Croatian")
    {
        MakeMedium(cfg);
        installer = std::make_unique<TInstaller>(home + "/medium", view);
        installer->Start(language);
        return *installer;
    }
    RecordingInstallView view;
    std::unique_ptr<TInstaller> installer;
};

TEST_F(InstallerRunFixture, InstallsSetsWithTimesAndRegistersWithTheDesktop)
{
    // One pair more than the sixteen menu entries expected below.
    MakeMedium(Config(AppPairs(17)));
    Write("medium/Option/Velike/Kastro/teksture.bin", "");
    // Stretches the empty file to 2,098,152 bytes without writing them out, which the list text
    // rounds to "~2MB"; the few bytes of the other sets show as "<1MB".
    fs::resize_file(home + "/medium/Option/Velike/Kastro/teksture.bin", 2 * 1024 * 1024 + 1000);
    // Two days back, so a copy that keeps its source's time can be told from one stamped at the
    // time of the run.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(home + "/medium/Must/Program/Kastro/kastro", old);
    TInstaller installer(home + "/medium", view);
    installer.Start("Croatian");

    ASSERT_EQ(installer.Sets.size(), 3u);
    EXPECT_EQ(installer.Sets[0].listText, "Program  (<1MB)");
    EXPECT_TRUE(installer.Sets[0].mandatory && installer.Sets[0].checked);
    EXPECT_EQ(installer.Sets[2].listText, "Velike  (~2MB)");
    EXPECT_FALSE(installer.Sets[2].checked);
    // The configuration says "path=~/dest/"; the tilde has become the temporary home.
    EXPECT_EQ(installer.Destination, home + "/dest/");
    EXPECT_EQ(installer.ApplicationFolder, home + "/dest/Kastro/");
    EXPECT_FALSE(installer.InstallationExists);
    EXPECT_EQ(installer.Eula, "Uvjeti korištenja");
    // Ticks Primjeri and leaves Velike alone: kuhinja.s3d must arrive and teksture.bin must not.
    installer.SetChecked(1, true);
    installer.Run();

    EXPECT_EQ(Read("dest/Kastro/System/Kastro.ini"), "[Main]\r\n");
    EXPECT_TRUE(Exists("dest/Kastro/Primjeri/kuhinja.s3d"));
    EXPECT_FALSE(Exists("dest/Kastro/teksture.bin"));
    EXPECT_EQ(fs::last_write_time(home + "/dest/Kastro/kastro"), old);
    EXPECT_TRUE(Exists("dest/Kastro/Install.cfg"));
    EXPECT_TRUE(Exists("dest/Kastro/brisovac"));
    EXPECT_FALSE(Exists("dest/saved")) << "no earlier installation, no backup";
    EXPECT_NE(Read(".config/kastro/software.ini").find("Default=" + home + "/dest/Kastro\r\n"), std::string::npos);

    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(home + "/.local/share/applications/Kastro 4"))
        entries.push_back(e.path().string());
    EXPECT_EQ(entries.size(), 16u) << "seventeen pairs give sixteen entries";
    entries.push_back(home + "/.local/share/applications/Kastro4.desktop");
    entries.push_back(home + "/Desktop/Kastro.desktop");
    for (const auto& entry : entries) {
        const auto [code, out] = RunTool("desktop-file-validate '" + entry + "'");
        EXPECT_EQ(code, 0) << entry << "\n" << out;
    }
    // The path stands in quotes and %f outside them, since a field code inside a quoted argument
    // is not expanded by the desktop.
    const std::string opener = Read(".local/share/applications/Kastro4.desktop");
    EXPECT_NE(opener.find("Exec=\"" + home + "/dest/Kastro/kastro\" %f\n"), std::string::npos) << opener;
    EXPECT_NE(opener.find("MimeType=application/x-kpr;\n"), std::string::npos);

    // The extension is registered as "kpr" and the content is plain text, so the right answer
    // shows that the name alone decides, in either case of letters.
    Write("work/Kuhinja.KPR", "kastro project");
    const auto [code, type] = RunTool("XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype '" + home +
                                      "/work/Kuhinja.KPR'");
    EXPECT_EQ(type, "application/x-kpr\n");
}

TEST_F(InstallerRunFixture, UpgradeKeepsNewerTargetsAndBacksUpTheOldInstallation)
{
    MakeMedium(Config());
    Write("dest/Kastro/kastro", "installed, newer");
    Write("dest/Kastro/System/Kastro.ini", "installed, same time");
    // The medium has no such file; finding it in the backup shows that the old folder is saved,
    // not just the files about to be replaced.
    Write("dest/Kastro/user.dat", "user data");
    const auto mediumTime = fs::last_write_time(home + "/medium/Must/Program/Kastro/kastro");
    // One target is an hour newer than its source and the other exactly as old, the two sides of
    // the border KeepNewer draws.
    fs::last_write_time(home + "/dest/Kastro/kastro", mediumTime + std::chrono::hours(1));
    fs::last_write_time(home + "/dest/Kastro/System/Kastro.ini",
                        fs::last_write_time(home + "/medium/Must/Program/Kastro/System/Kastro.ini"));
    TInstaller installer(home + "/medium", view);
    installer.Start("Croatian");
    EXPECT_TRUE(installer.InstallationExists);
    EXPECT_TRUE(installer.MakeBackup);
    // Start has set OverwriteAll from "type=1", so this choice must come after it.
    installer.OverwriteMode = install::TCopyMode::KeepNewer;
    installer.Run();

    EXPECT_EQ(Read("dest/Kastro/kastro"), "installed, newer");
    EXPECT_EQ(Read("dest/Kastro/System/Kastro.ini"), "[Main]\r\n") << "a target of the same time is copied again";
    ASSERT_FALSE(installer.BackupFolder.empty());
    EXPECT_TRUE(installer.BackupFolder.ends_with(" Kastro v.4.2/"));
    // Read wants a path relative to the home, so the home and the slash after it are cut off.
    EXPECT_EQ(Read(installer.BackupFolder.substr(home.size() + 1) + "user.dat"), "user data");
    ASSERT_FALSE(view.messages.empty());
    EXPECT_TRUE(view.messages.back().starts_with("ZAŠTITNA KOPIJA"));
}

TEST_F(InstallerRunFixture, TypeAndOverwriteDefaultChooseTheMode)
{
    // The type gives the mode and overwrite_default, where present, outweighs it; an unknown type
    // such as 7 counts as type 1.
    struct Case {
        const char* lines;
        install::TCopyMode mode;
    } cases[] = {{"type=1\n", install::TCopyMode::OverwriteAll},
                 {"type=2\n", install::TCopyMode::KeepNewer},
                 {"type=2\noverwrite_default=all\n", install::TCopyMode::OverwriteAll},
                 {"type=1\noverwrite_default=older\n", install::TCopyMode::KeepNewer},
                 {"type=7\n", install::TCopyMode::OverwriteAll}};
    for (const auto& c : cases) {
        // The first line of a key counts: the case's type comes before the fixture's.
        EXPECT_EQ(Start(c.lines + Config()).OverwriteMode, c.mode) << c.lines;
    }
}

TEST_F(InstallerRunFixture, StartUpFailuresEndWithTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(InstallHomeFixture&)> spoil;
        std::string language;
        std::string message;
    } cases[] = {
        {"no cfg", [](auto& f) { fs::remove(f.home + "/medium/install.cfg"); }, "Croatian",
         "Nema cfg-a! Prekidam instalaciju"},
        {"no language", [](auto& f) { fs::remove_all(f.home + "/medium/lng/default"); }, "German",
         "No default language find. Closing."},
        {"no picture", [](auto& f) { fs::remove(f.home + "/medium/pct/tune.jpg"); }, "Croatian",
         "No picture(s) find! Closing."},
        {"no type", [](auto& f) { f.Write("medium/install.cfg", "name=Kastro\n"); }, "Croatian",
         "Loš cfg-a, nema tipa! Prekidam instalaciju"},
    };
    for (const auto& c : cases) {
        // Writes back the file the previous case removed or replaced, so each case has only its
        // own fault.
        MakeMedium(Config());
        c.spoil(*this);
        TInstaller installer(home + "/medium", view);
        try {
            installer.Start(c.language);
            ADD_FAILURE() << c.name;
        } catch (const install::TInstallFatal& fatal) {
            EXPECT_EQ(fatal.what(), c.message) << c.name;
        }
    }
}

TEST_F(InstallerRunFixture, MissingLanguageFallsBackToDefault)
{
    // The medium holds only "Croatian" and "default", so German ends at the default terms after
    // one message.
    TInstaller& installer = Start(Config(), "German");
    EXPECT_EQ(installer.Eula, "Terms");
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "No language folder: \"" + home + "/medium/lng/German/\" find.\r\n"
                                "Trying to find default language.");
}

TEST_F(InstallerRunFixture, NamesThatAreNoPlainNamesStopTheRunAndWriteNothingOutside)
{
    // GroupName, AppRName and AppName stand in Config() too, so their bad lines go before it to
    // count first; the app and exe pairs are not in it and can follow.
    struct Case {
        std::string cfg;
        std::string message;
    } cases[] = {
        {"GroupName=../../outside\n" + Config(), "Bad config file, no \"GroupName\""},
        {"AppRName=../x\n" + Config(), "Bad config file, no \"AppRName\""},
        {Config("app=../../../evil\nexe=kastro\n"), "Bad config file, no \"app\""},
        {Config("app=Alat\nexe=../../outside/run\n"), "Bad config file, no \"exe\""},
        {Config("app=Alat\nexe=/bin/sh\n"), "Bad config file, no \"exe\""},
        {"AppName=../x\n" + Config(), "Bad config file, no \"AppName\" or \"Extension\" or Description"},
    };
    for (const auto& c : cases) {
        // Clears the entries of the previous case, so a file found below belongs to this one.
        fs::remove_all(home + "/.local");
        // Start accepts these configurations and Run turns the names down; a throw from Start is
        // outside the try and fails the test.
        TInstaller& installer = Start(c.cfg);
        try {
            installer.Run();
            ADD_FAILURE() << c.cfg;
        } catch (const install::TInstallFatal& fatal) {
            EXPECT_EQ(fatal.what(), c.message) << c.cfg;
        }
        EXPECT_FALSE(Exists("outside")) << c.cfg;
        // From .local/share/applications/Kastro 4 the three steps up in "../../../evil" lead to
        // .local, where the entry would land.
        EXPECT_FALSE(Exists(".local/evil.desktop")) << c.cfg;
    }
}

TEST_F(InstallerRunFixture, TheUninstallerAcceptsTheRecordedFolderWhateverTheHomeLooksLike)
{
    // The uninstaller knows its folder as the system names it, links resolved.
    fs::create_directories(home + "/real");
    fs::create_directory_symlink(home + "/real", home + "/link");
    // The tilde of the install path follows HOME: one run goes through a link, the other through a
    // home with a slash at its end. Both reach the same real folder.
    for (const std::string& userHome : {home + "/link", home + "/real/"}) {
        // Without this the second run would find the first one's installation.
        fs::remove_all(home + "/real/dest");
        setenv("HOME", userHome.c_str(), 1);
        Start(Config()).Run();
        // The temporary folder may itself lie behind a link, so the home is resolved as well.
        install::TUninstaller uninstaller(fs::canonical(home).string() + "/real/dest/Kastro/", view);
        EXPECT_NO_THROW(uninstaller.Start()) << userHome;
    }
}

TEST_F(InstallerRunFixture, AMediumWithoutApplicationFolderStopsBeforeWritingAnything)
{
    MakeMedium(Config());
    fs::remove_all(home + "/medium/Must/Program/Kastro");
    Write("medium/Must/Program/kastro", "program");
    // Gives the working folder exactly one entry, the count expected at the end.
    Write("work/.keep", "");
    const fs::path workingFolder = fs::current_path();
    // A relative path used by mistake would now write into this folder. The setting holds for the
    // whole process, so it is put back before the checks and before TearDown removes the home.
    fs::current_path(home + "/work");
    TInstaller installer(home + "/medium", view);
    installer.Start("Croatian");
    // Stays as it is when Run returns without throwing; the second handler takes other exceptions
    // too, so the working folder is restored either way.
    std::string message = "the run went on";
    try {
        installer.Run();
    } catch (const install::TInstallFatal& fatal) {
        message = fatal.what();
    } catch (const std::exception& other) {
        message = other.what();
    }
    fs::current_path(workingFolder);
    EXPECT_EQ(message, "Neuspjelo kopiranje!\n\r" + home + "/medium/Must/");
    EXPECT_FALSE(Exists("dest"));
    EXPECT_EQ(std::distance(fs::directory_iterator(home + "/work"), fs::directory_iterator()), 1)
        << "nothing lands in the working folder";
}

TEST(InstallExecQuoting, ProgramPathIsQuotedForTheDesktopEntry)
{
    // Spaces need only the quotes. A percent sign is doubled, as a single one starts a field code.
    // A dollar or quote takes a backslash for the quoting, and that backslash is doubled for the
    // entry's string value: k$y becomes k\\$y.
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {{"/opt/Kastro/kastro", R"("/opt/Kastro/kastro")"},
                 {"/home/a b/Kastro 4/kastro", R"("/home/a b/Kastro 4/kastro")"},
                 {"/x/100%/k$y", R"("/x/100%%/k\\$y")"},
                 {"/x/a\"b", R"("/x/a\\"b")"}};
    for (const auto& c : cases)
        EXPECT_EQ(install::QuoteExecArgument(c.path), c.exec) << c.path;
}

} // namespace
} // namespace kastro::testing
