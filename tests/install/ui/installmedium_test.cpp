// The install medium as the script makes it from the built program folder, tried as a
// user tries it: Startula's "KASTRO" starts the medium's Postavko, Postavko's pages
// install into a scratch home, the installed program starts, and Brisovac takes back
// everything Postavko put outside the application folder: the shortcuts, the menu
// group and the file type (its program entry, its MIME package and the glob).

#include "install/ui/installwindowfixture.h"

#include "install/ui/brisovacform.h"
#include "install/ui/postavkoform.h"
#include "install/ui/startulaform.h"
#include "support/screenshot.h"
#include "support/x11program.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <csignal>
#include <fstream>

namespace kastro::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The running process started from that file, 0 when none started within the time.
pid_t ProcessOf(const std::string& program, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator("/proc", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.find_first_not_of("0123456789") == std::string::npos &&
                fs::read_symlink(entry.path() / "exe", ec) == fs::path(program))
                return static_cast<pid_t>(std::stoi(name));
        }
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return 0;
}

bool FileHolds(const std::string& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}).find(text) != std::string::npos;
}

using InstallMedium = InstallWindowFixture;

TEST_F(InstallMedium, StartulaPostavkoTheProgramAndBrisovacLeaveNothingRegistered)
{
    const std::string medium = home + "/medium";
    QProcess script;
    script.start("bash", {TestSourcePath("scripts/make-install-medium.sh"),
                          QString::fromStdString(fs::path(STARTULA_PROGRAM).parent_path().string()),
                          QString::fromStdString(medium)});
    ASSERT_TRUE(script.waitForFinished(300000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    for (const char* file : {"startula", "Kastro/postavko", "Kastro/brisovac", "Kastro/install.cfg",
                             "Kastro/lng/Croatian/eula.itf", "Kastro/lng/default/eula.itf", "Kastro/pct/welcome.jpg",
                             "Kastro/pct/finish.jpg", "Kastro/Must/Program/Kastro/kastro",
                             "Kastro/Must/Program/Kastro/System/Ofertis.so"})
        EXPECT_TRUE(Exists(std::string("medium/") + file)) << file;
    EXPECT_FALSE(Exists("medium/Kastro/Must/Program/Kastro/postavko")) << "the install tools stay on the medium";

    // Startula's "KASTRO" starts the medium's installer.
    {
        install::TStartulaForm startula(medium + "/");
        startula.show();
        Child<QPushButton>(startula, "KastroButton").click();
        EXPECT_TRUE(messages.empty()) << messages.front();
        const pid_t postavko = ProcessOf(medium + "/Kastro/postavko", 10s);
        EXPECT_GT(postavko, 0) << "Postavko did not start";
        if (postavko > 0)
            kill(postavko, SIGTERM);
    }

    // Postavko's pages from the medium, all integrations ticked.
    const std::string application = home + "/Kastro/Kastro/";
    {
        install::TPostavkoForm postavko(medium + "/Kastro");
        ASSERT_TRUE(postavko.Initialize("Croatian")) << (messages.empty() ? "" : messages.front());
        postavko.show();
        for (int page = 0; page < 5; ++page)
            Child<QPushButton>(postavko, "NextButton").click();
        Child<QPushButton>(postavko, "StartButton").click();
        EXPECT_EQ(Child<QLabel>(postavko, "ProgressTitle").text(), "Instalacija je gotova");
        SaveScreenshot(postavko, "medium-postavko.png");
    }
    EXPECT_TRUE(fs::is_regular_file(application + "kastro"));
    EXPECT_TRUE(fs::is_regular_file(application + "brisovac"));
    const std::string applications = home + "/.local/share/applications/";
    const std::string mime = home + "/.local/share/mime/";
    const std::vector<std::string> registered = {applications + "Kastro.desktop", mime + "packages/Kastro.xml",
                                                 home + "/Desktop/Kastro.desktop", applications + "Kastro/Kastro.desktop"};
    for (const std::string& file : registered)
        EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(FileHolds(applications + "Kastro.desktop", application + "kastro"));
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        EXPECT_TRUE(FileHolds(mime + "globs2", "*.kpr"));
    }

    // The installed program starts and shows its window.
    if (std::getenv("DISPLAY")) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        x11program::ProgramProcess kastro((application + "kastro").c_str());
        const auto [window, shown] = x11program::WaitForWindow(display, kastro, "Kastro", "medium-kastro");
        EXPECT_NE(window, 0u) << "the installed program showed no window";
        XWindowAttributes attributes;
        if (window && XGetWindowAttributes(display, window, &attributes)) {
            std::this_thread::sleep_for(1s);
            SaveScreenshot(x11program::Screenshot(display, window, attributes.width, attributes.height),
                           "medium-kastro.png");
            x11program::RequestClose(display, window);
        }
        kastro.WaitExit(20s);
        XCloseDisplay(display);
    }

    // Brisovac from the application folder, without a backup.
    {
        install::TBrisovacForm brisovac(application);
        ASSERT_TRUE(brisovac.Initialize()) << (messages.empty() ? "" : messages.front());
        brisovac.show();
        Child<QCheckBox>(brisovac, "BackupBox").setChecked(false);
        Child<QPushButton>(brisovac, "NextButton").click();
        EXPECT_EQ(Child<QLabel>(brisovac, "ProgressTitle").text(), "Deinstalacija je gotova!");
        EXPECT_EQ(Child<QLabel>(brisovac, "Percent").text(), "100%");
        SaveScreenshot(brisovac, "medium-brisovac.png");
    }
    for (const std::string& file : registered)
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_FALSE(fs::exists(applications + "Kastro"));
    EXPECT_FALSE(fs::exists(application + "kastro"));
    // No glob of the file type is left in the desktop's MIME database.
    for (const char* globs : {"globs", "globs2"})
        EXPECT_FALSE(FileHolds(mime + globs, "*.kpr")) << globs;
}

} // namespace
} // namespace kastro::testing
