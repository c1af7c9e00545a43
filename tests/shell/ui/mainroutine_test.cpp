#include "uitest.h"
#include "shell/fakeproject.h"

#include "foundation/activewall.h"
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "projectfiles/generationreaders.h"
#include "projectfiles/modelkinds.h"
#include "projectfiles/trellclient.h"
#include "projectfiles/ui/elmloader.h"
#include "projectfiles/webfile.h"
#include "render/gl3dfile.h"
#include "shell/librarypicker.h"
#include "shell/mainwindowservices.h"
#include "shell/startupsteps.h"
#include "shell/ui/brzodoavanje.h"
#include "shell/ui/form1.h"
#include "shell/ui/imagelistform.h"
#include "shell/ui/logoform.h"
#include "shell/ui/mainroutine.h"
#include "shell/ui/testform.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A program folder made from the shipped data, minus the files a test names.
class MainRoutineTest : public ::testing::Test {
protected:
    MainRoutineTest()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("kastro_mainroutine_" + std::string(info->name()));
        fs::remove_all(folder);
        fs::copy(KASTRO_DATA_DIR, folder, fs::copy_options::recursive);
        SetStartupTrace([this](const std::string& id) {
            steps.push_back(id);
            if (atStep.contains(id))
                atStep[id]();
        });
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~MainRoutineTest() override
    {
        // The start-up's registrations go, so that later tests find the program as it starts.
        MainWindowServices() = {};
        LibraryElementPicker() = nullptr;
        TrellServices() = {};
        ProjectGenerationReaders().ModelFind = nullptr;
        TElmLoader::SetCalculatingNotice(nullptr);
        SetStartupTrace({});
        SetMessageHandler({});
        fs::remove_all(folder);
    }

    TMainRoutine Routine(std::vector<std::string> parameters)
    {
        return TMainRoutine({std::move(parameters), folder.string(), {}, false});
    }

    fs::path folder;
    std::vector<std::string> steps, messages;
    std::map<std::string, std::function<void()>> atStep;
};

TEST_F(MainRoutineTest, StartsInOrderShowsSplashThenMainWindowAndSavesSettingsOnce)
{
    TMainRoutine routine = Routine({"/tmp/My", "Projects/kitchen.S3D"});
    const fs::path ini = folder / "System" / "Kastro.ini";
    const auto iniTime = fs::last_write_time(ini);
    atStep["B17"] = [&] {
        TLogoForm* splash = routine.Splash();
        ASSERT_TRUE(splash);
        EXPECT_EQ(splash->objectName(), "LogoForm");
        EXPECT_EQ(splash->size(), QSize(562, 423));
        auto* label = splash->findChild<QLabel*>("Label1");
        ASSERT_TRUE(label);
        EXPECT_TRUE(label->text().startsWith(">>>"));
        auto* image = splash->findChild<QLabel*>("Image1");
        ASSERT_TRUE(image);
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_TRUE(uitest::SaveScreenshot(splash, "splash"));
    };
    routine.Start();

    TForm1* form = routine.MainWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->objectName(), "Form1");
    // The named file opens in a project window, whose name the frame shows.
    EXPECT_TRUE(form->windowTitle().startsWith("Kastro"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(routine.Splash());
    EXPECT_EQ(routine.ImageLists()->MainOn.Count(), 32);
    EXPECT_EQ(routine.ImageLists()->Tool1OffMain.Count(), 24);
    EXPECT_TRUE(uitest::SaveScreenshot(form, "main_window"));
    EXPECT_EQ(fs::last_write_time(ini), iniTime);
    EXPECT_TRUE(GlobalVrstaList());
    ASSERT_TRUE(routine.TestForm());
    ASSERT_TRUE(routine.QuickInsert());
    EXPECT_FALSE(routine.TestForm()->isVisible());
    EXPECT_FALSE(routine.QuickInsert()->isVisible());

    routine.Finish();
    const std::vector<std::string> expected = {
        "B1", "B2", "B3", "B4", "B6", "B7", "B8", "B9", "D1", "D2", "D3", "D4", "D6", "D7", "D8", "D9", "D10", "D13", "D14",
        "B10", "B11", "B12", "B13", "B14", "B16", "B17", "B18", "B19", "B20", "B21", "B23", "F1", "F3", "F4", "F5", "F6", "F7", "F8"};
    EXPECT_EQ(steps, expected);
    EXPECT_FALSE(WConfig);
    EXPECT_FALSE(GlobalVrstaList());
    // The file named on the command line is not there.
    EXPECT_EQ(messages, std::vector<std::string>{"Nemogu otvoriti cijeli projekt !!!\n"
                                                 "/tmp/My Projects/kitchen.S3D: cannot open the file "
                                                 "(No such file or directory)"});
}

TEST_F(MainRoutineTest, TheFileStoreLivesFromStartUpToShutdownAndWritesItsCacheFile)
{
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    atStep["D14"] = [] {
        ASSERT_TRUE(WebFileStore);
        EXPECT_EQ(WebFileStore->CacheFileName(), SystemFolder + "Kocache.dat");
    };
    atStep["F8"] = [] { EXPECT_FALSE(WebFileStore); };
    routine.Start();
    EXPECT_FALSE(fs::exists(folder / "System" / "Kocache.dat"));
    routine.Finish();
    EXPECT_FALSE(WebFileStore);
    EXPECT_TRUE(fs::exists(folder / "System" / "Kocache.dat"));
}

TEST_F(MainRoutineTest, ModelFilesAreReadByTheirKindAfterStartUp)
{
    const fs::path obj = folder / "Modeli" / "startup_sink.obj";
    fs::create_directories(obj.parent_path());
    std::ofstream(obj) << "v 0 0 0\nv 600 0 0\nv 0 900 0\nf 1 2 3\n";
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    const std::unique_ptr<TGl3DFile> model = Load3DFile(obj.string());
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->ClassName(), "TGL3DOBJ");
    EXPECT_NEAR(model->Dimension().y, 0.9, 1e-6);
    routine.Finish();
}

TEST_F(MainRoutineTest, WallElementsHangFromTheTopHeightOfTheProgramDefaults)
{
    const fs::path kpo = folder / "Default.KPO";
    std::ifstream in(kpo, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const auto at = text.find("DDEOSVI=2000");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "DDEOSVI=2150");
    std::ofstream(kpo, std::ios::binary) << text;

    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    EXPECT_EQ(UpperRowTopHeight, 2150);
    routine.Finish();
    UpperRowTopHeight = 2000;
}

TEST_F(MainRoutineTest, MissingTopToolbarStripIsNamedOnceAndStartUpGoesOn)
{
    fs::remove(folder / "System" / "K2OTG.bmp");
    TMainRoutine routine = Routine({"/tmp/k.S3D"});
    routine.Start();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "Nema datoteke K2OTG.bmp");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Nema datoteke K2OTG.bmp"), 1);
    EXPECT_EQ(routine.ImageLists()->MainOn.Count(), 0);
    EXPECT_GT(routine.ImageLists()->KoteOn.Count(), 0);
    EXPECT_TRUE(routine.MainWindow()->isVisible());
    routine.Finish();
}

TEST_F(MainRoutineTest, CancelledStartQuestionLeavesProjectCommandsOff)
{
    testing::FakeCommands commands;
    TMainRoutine routine = Routine({"KASTRO:http://h/e"});
    atStep["B19"] = [&] {
        routine.MainWindow()->SetProjectCommands(&commands);
        uitest::OnNextModal([](QWidget* question) {
            EXPECT_EQ(question->objectName(), "Upitnik");
            uitest::SaveScreenshot(question, "start_question");
            question->findChild<QPushButton*>("Button3")->click();
        });
    };
    routine.Start();
    EXPECT_FALSE(commands.commandsEnabled);
    EXPECT_TRUE(commands.calls.empty());
    routine.MainWindow()->SetProjectCommands(nullptr);
    routine.Finish();
}

} // namespace
} // namespace kastro
