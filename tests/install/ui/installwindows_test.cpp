/*
 * Drives the installer, uninstaller and launcher windows through their own buttons and checks
 * pages, texts and the files left in the temporary home. A test prepares the medium or an
 * installed folder, makes the form, and calls Initialize on Postavko and Brisovac before showing
 * it, since a false result means the window has nothing to work on. Controls are found by object
 * name, and messages land in a list instead of on the screen. The checks directly after a click
 * rely on the whole run being over when the click returns.
 */
#include "install/ui/installwindowfixture.h"

#include "install/desktopentries.h"
#include "install/launcher.h"
#include "install/ui/brisovacform.h"
#include "install/ui/postavkoform.h"
#include "install/ui/startulaform.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include <cerrno>

namespace kastro::testing {
namespace {

namespace fs = std::filesystem;

// Adds to the recorded messages a medium whose pictures load, and a check that long texts are not
// cut off.
class InstallWindowsFixture : public InstallWindowFixture {
public:
    // The medium with real pictures, which the window loads.
    void MakePictureMedium()
    {
        // Must come first: MakeMedium writes placeholder text under the picture names, which the
        // images then replace.
        MakeMedium(Config("app=Kastro 4\nexe=kastro\n"));
        // One colour for each of the seven picture names; the loop takes them by position, so a
        // new picture needs a new colour.
        const QColor colours[] = {Qt::darkBlue, Qt::darkGreen, Qt::darkCyan, Qt::darkMagenta,
                                  Qt::darkYellow, Qt::darkRed, Qt::darkGray};
        int i = 0;
        for (const char* picture : {"welcome", "eula", "destination", "extra", "tune", "start", "finish"}) {
            QImage image(190, 393, QImage::Format_RGB32);
            image.fill(colours[i++]);
            image.save(QString::fromStdString(home + "/medium/pct/" + picture + ".jpg"), "JPG");
        }
    }
    static void Shot(QWidget& w, const std::string& name) { SaveScreenshot(w, QString::fromStdString(name) + ".png"); }
    // The label's whole text shows: it fits the label, the label lies in the window
    // and above the control below it.
    static void ExpectWhole(QWidget& window, const char* name, const char* below)
    {
        const QLabel& label = Child<QLabel>(window, name);
        // Measures the text at the label's present width with height to spare, so the result tells
        // how tall the wrapped text really is. Without word wrap a text too long shows up as too
        // wide instead.
        const QRect needed = label.fontMetrics().boundingRect(QRect(0, 0, label.width(), 10000),
                                                              label.wordWrap() ? Qt::TextWordWrap : 0, label.text());
        EXPECT_LE(needed.width(), label.width()) << name;
        EXPECT_LE(needed.height(), label.height()) << name;
        // Labels sit inside pages, so positions are turned into window coordinates before they are
        // compared.
        const QRect placed(label.mapTo(&window, QPoint(0, 0)), label.size());
        EXPECT_TRUE(window.rect().contains(placed)) << name;
        // bottom() is the last row inside the label: a top of 100 and a height of 20 give 119, so
        // a control starting at 120 passes.
        EXPECT_LE(placed.bottom(), Child<QWidget>(window, below).mapTo(&window, QPoint(0, 0)).y()) << name;
    }
    // Goes before Config(), whose own name and version lines then no longer count.
    static constexpr const char* kLongName = "name=Kastro Profesionalno izdanje za stolarske i kuhinjske radionice\n"
                                             "version=4.2.1 izdanje 2026-12\n";
    // Relative to the home and ending in a slash; the spaces give places to wrap, and the letters
    // outside ASCII test the conversion to the window's text.
    static constexpr const char* kLongFolder = "Moji programi za stolariju/Čćžšđ instalacije programa za radionicu/";
};

TEST_F(InstallWindowsFixture, PostavkoPagesLeadToAFinishedRun)
{
    MakePictureMedium();
    install::TPostavkoForm form(home + "/medium");
    ASSERT_TRUE(form.Initialize("Croatian")) << (messages.empty() ? "" : messages[0]);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Postavko Setup: Kastro");
    EXPECT_EQ(form.size(), QSize(601, 393));
    // In the order of the page numbers, so the index here is also the value expected from
    // CurrentPage.
    const char* pages[] = {"WelcomePage", "EulaPage", "DestinationPage", "ComponentsPage", "AdvancedPage", "ReadyPage"};
    // Six pages take five presses of Next; Back is missing on the first page and Start appears
    // only on the last.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form.CurrentPage(), i);
        EXPECT_TRUE(Child<QWidget>(form, pages[i]).isVisible()) << pages[i];
        EXPECT_EQ(Child<QPushButton>(form, "BackButton").isVisible(), i > 0);
        EXPECT_EQ(Child<QPushButton>(form, "StartButton").isVisible(), i == 5);
        Shot(form, std::string("postavko-") + pages[i]);
        if (i < 5)
            Child<QPushButton>(form, "NextButton").click();
    }
    EXPECT_EQ(Child<QLabel>(form, "TypeLabel").text(), "Instalacija");
    EXPECT_EQ(Child<QTextEdit>(form, "EulaText").toPlainText(), "Uvjeti korištenja");
    auto* sets = &Child<QListWidget>(form, "SetList");
    // Program from the mandatory part and Primjeri from the optional one.
    ASSERT_EQ(sets->count(), 2);
    EXPECT_EQ(sets->item(0)->text(), "Program  (<1MB)");
    EXPECT_FALSE(sets->item(0)->flags() & Qt::ItemIsEnabled) << "mandatory sets are locked";
    EXPECT_FALSE(Child<QCheckBox>(form, "BackupBox").isEnabled()) << "nothing installed yet";
    for (const char* box : {"RegisterBox", "MenuBox", "DesktopBox"})
        EXPECT_TRUE(Child<QCheckBox>(form, box).isChecked()) << box;

    // The installation runs inside this click, so the finished title and 100% can be read straight
    // away.
    Child<QPushButton>(form, "StartButton").click();
    EXPECT_TRUE(Child<QWidget>(form, "ProgressPage").isVisible());
    EXPECT_EQ(Child<QLabel>(form, "ProgressTitle").text(), "Instalacija je gotova");
    EXPECT_EQ(Child<QLabel>(form, "Percent").text(), "100%");
    EXPECT_TRUE(Child<QPushButton>(form, "ExitButton").isEnabled());
    EXPECT_TRUE(Exists("dest/Kastro/kastro"));
    // The folder comes from GroupName and the file from the app line; both happen to be "Kastro
    // 4".
    EXPECT_TRUE(Exists(".local/share/applications/Kastro 4/Kastro 4.desktop"));
    Shot(form, "postavko-ProgressPage");
}

TEST_F(InstallWindowsFixture, PostavkoWithoutConfigurationEndsWithItsMessage)
{
    MakePictureMedium();
    fs::remove(home + "/medium/install.cfg");
    install::TPostavkoForm form(home + "/medium");
    // The form turns the installer's fatal end into one message and a false result, so no
    // exception reaches the caller.
    EXPECT_FALSE(form.Initialize("Croatian"));
    EXPECT_EQ(messages, std::vector<std::string>{"Nema cfg-a! Prekidam instalaciju"});
}

TEST_F(InstallWindowsFixture, BrisovacRemovesAndShowsTheNotice)
{
    // An installed folder made by hand: the configuration, the uninstaller, a program file and the
    // registered path. The key "Kastro4" is the AppRName of the configuration, and its path has no
    // slash at the end, unlike the one given to the form.
    Write("dest/Kastro/Install.cfg", Config());
    Write("dest/Kastro/brisovac", "");
    Write("dest/Kastro/kastro", "program");
    install::WriteApplicationKey("Kastro4", home + "/dest/Kastro");
    install::TBrisovacForm form(home + "/dest/Kastro/");
    ASSERT_TRUE(form.Initialize());
    form.show();
    EXPECT_EQ(form.windowTitle(), "Brisovac");
    EXPECT_TRUE(Child<QCheckBox>(form, "BackupBox").isChecked());
    EXPECT_EQ(Child<QLabel>(form, "ProductLine").text(), "Kastro   verzija: 4.2   datum: 1.12.2026");
    Shot(form, "brisovac-welcome");
    Child<QPushButton>(form, "NextButton").click();
    EXPECT_EQ(Child<QLabel>(form, "ProgressTitle").text(), "Deinstalacija je gotova!");
    EXPECT_TRUE(Child<QLabel>(form, "Notice").isVisible());
    EXPECT_EQ(Child<QLabel>(form, "NoticeFolder").text().toStdString(), home + "/dest/Kastro/");
    EXPECT_FALSE(Exists("dest/Kastro/kastro"));
    Shot(form, "brisovac-progress");

    // The folder above the application has no Install.cfg, so the form must refuse it.
    install::TBrisovacForm elsewhere(home + "/dest/");
    // Drops whatever the removal reported, so the two messages below are counted from zero.
    messages.clear();
    EXPECT_FALSE(elsewhere.Initialize());
    EXPECT_EQ(messages.at(0), "No Install.cfg! Closing Application");
    EXPECT_EQ(messages.at(1), "Deinstalacija nije bila uspješna.\n\rProgram se mora ručno ukloniti.");
}

TEST_F(InstallWindowsFixture, LongProductLinesAndFoldersWrapInsteadOfBeingCutOff)
{
    MakePictureMedium();
    // The long name, version and path come before Config() and so win over its lines.
    Write("medium/install.cfg", kLongName + std::string("path=~/") + kLongFolder + "\n" + Config());
    install::TPostavkoForm postavko(home + "/medium");
    ASSERT_TRUE(postavko.Initialize("Croatian"));
    postavko.show();
    ExpectWhole(postavko, "ProductLine", "TypeLabel");
    Shot(postavko, "postavko-long-welcome");
    // Goes straight to the destination page, the third one counted from zero.
    postavko.ShowPage(2);
    EXPECT_EQ(Child<QLabel>(postavko, "DestinationFolder").text().toStdString(), home + "/" + kLongFolder);
    ExpectWhole(postavko, "DestinationFolder", "DestinationAdvice");
    Shot(postavko, "postavko-long-destination");

    const std::string folder = std::string(kLongFolder) + "Kastro/";
    Write(folder + "Install.cfg", kLongName + Config());
    Write(folder + "brisovac", "");
    // Cuts the slash at the end, as the registered path is kept without it.
    install::WriteApplicationKey("Kastro4", home + "/" + folder.substr(0, folder.size() - 1));
    install::TBrisovacForm brisovac(home + "/" + folder);
    ASSERT_TRUE(brisovac.Initialize());
    brisovac.show();
    ExpectWhole(brisovac, "ProductLine", "UninstallerName");
    // Leaves the backup out, so the click only removes and ends at the notice with the long
    // folder.
    Child<QCheckBox>(brisovac, "BackupBox").setChecked(false);
    Child<QPushButton>(brisovac, "NextButton").click();
    EXPECT_EQ(Child<QLabel>(brisovac, "NoticeFolder").text().toStdString(), home + "/" + folder);
    ExpectWhole(brisovac, "NoticeFolder", "ExitButton");
    Shot(brisovac, "brisovac-long-notice");
}

TEST_F(InstallWindowsFixture, BrisovacEndsABackupThatCannotBeMadeWithTheFatalEnd)
{
    // A backup folder name longer than the system allows cannot be made.
    Write("dest/Kastro/Install.cfg", "name=" + std::string(250, 'K') + "\n" + Config());
    Write("dest/Kastro/brisovac", "");
    Write("dest/Kastro/kastro", "program");
    install::WriteApplicationKey("Kastro4", home + "/dest/Kastro");
    install::TBrisovacForm form(home + "/dest/Kastro/");
    ASSERT_TRUE(form.Initialize());
    // Called directly, with the backup box still ticked as it is by default.
    EXPECT_FALSE(form.StartRemoval());
    ASSERT_EQ(messages.size(), 2u);
    // The first message names the folder that could not be made and the second closes the run.
    EXPECT_TRUE(messages[0].starts_with("**** Ne mogu kreirati " + home + "/dest/saved/")) << messages[0];
    EXPECT_EQ(messages[1], install::TUninstaller::kFatalEnd);
    // The backup comes before the removal, so its failure leaves the program in place.
    EXPECT_TRUE(Exists("dest/Kastro/kastro"));
}

TEST_F(InstallWindowsFixture, StartulaButtons)
{
    // Nothing is written to this folder, so the launcher finds no installer there.
    install::TStartulaForm form(home + "/launch/");
    std::vector<std::string> opened;
    // Takes the place of the real opening, so the test starts no browser and can compare the
    // address.
    form.OpenWebPage = [&opened](const std::string& url) { opened.push_back(url); };
    form.show();
    EXPECT_EQ(form.size(), QSize(602, 508));
    EXPECT_EQ(form.windowTitle(), "Kastro Install");
    Child<QPushButton>(form, "WebButton").click();
    EXPECT_EQ(opened, std::vector<std::string>{install::kMakerWebPage});
    Child<QPushButton>(form, "KastroButton").click();
    // The message names the installer it looked for.
    EXPECT_EQ(messages, std::vector<std::string>{home + "/launch/Kastro/postavko:\n" + install::SystemMessage(ENOENT)});
    EXPECT_TRUE(form.isVisible()) << "the launcher stays open";
    Shot(form, "startula");
    Child<QPushButton>(form, "ExitButton").click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace kastro::testing
