/*
 * Runs LoadStartupData and FreeStartupData on a temporary program folder and checks the order of
 * their steps, the globals they fill and release, and the files they read and write. The fixture
 * points the start-up folders there and collects step ids, messages and opened files through
 * callbacks. Files a test wants read must be written before LoadStartupData. The last test needs
 * no folder and checks how JoinStartupSteps merges two lists.
 */
#include "tempfolder.h"

#include "catalogues/pricemargins.h"
#include "foundation/folders.h"
#include "foundation/nametables.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "model/elementlibrary.h"
#include "foundation/exerunner.h"
#include "shell/linksettings.h"
#include "foundation/programfolders.h"
#include "shell/startupsteps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

using testing::TempFolder;

class StartupStepsTest : public ::testing::Test {
protected:
    StartupStepsTest()
    {
        // An output stream creates no directories, so System has to exist before a test writes
        // files into it.
        std::filesystem::create_directories(folder.path() / "System");
        SetStartupFolders(folder.path().string());
        SetStartupTrace([this](const std::string& id) { steps.push_back(id); });
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        TExeRunner::SetOpener([this](const std::string& path) { opened.push_back(path); });
    }
    ~StartupStepsTest() override
    {
        // These callbacks hold the fixture's pointer and outlive it unless cleared. LinkSettings
        // is global too, and a test loads 128 into it.
        SetStartupTrace({});
        SetMessageHandler({});
        TExeRunner::SetOpener({});
        LinkSettings = {};
    }

    TempFolder folder;
    std::vector<std::string> steps, messages, opened;
};

TEST_F(StartupStepsTest, SettingsAreReadFirstAndWrittenOnceAtTheEnd)
{
    const std::string ini = folder / "System/Kastro.ini";
    LoadStartupData();
    ASSERT_TRUE(WConfig);
    EXPECT_EQ(steps.front(), "D1");
    EXPECT_EQ(steps.back(), "D14");
    EXPECT_FALSE(std::filesystem::exists(ini)); // nothing written while the program runs
    EXPECT_TRUE(ElementLibrary);

    // Drops the start-up ids, so the next comparison sees the shutdown steps alone.
    steps.clear();
    FreeStartupData();
    EXPECT_EQ(steps, (std::vector<std::string>{"F1", "F3", "F5", "F6", "F8"}));
    EXPECT_TRUE(std::filesystem::exists(ini));
    EXPECT_FALSE(WConfig);
    EXPECT_FALSE(ElementLibrary);
    // No optional file was there, and none was asked for.
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupStepsTest, ListedFilesBoardTypesAndLinkLimitsComeFromTheProgramFolder)
{
    folder.Write("System/Kastro.ini", "[EXECUTE]\r\nUpute=Help\\upute.pdf\r\nNema=nema.exe\r\n"
                                      "[LINK]\r\nMaxFrame=128\r\nTimeout=0\r\n");
    folder.Write("upute.pdf", "");
    folder.Write("System/TipDaske.dat", "Bok\r\nPolica\r\n");
    LoadStartupData();
    EXPECT_EQ(opened, std::vector<std::string>{folder / "upute.pdf"});
    EXPECT_EQ(BoardTypeList.Count(), 2);
    EXPECT_EQ(LinkSettings.MaxFrameBytes, 128u);
    EXPECT_EQ(LinkSettings.TimeoutSeconds, TLinkSettings{}.TimeoutSeconds); // not positive: the default
    FreeStartupData();
    EXPECT_EQ(BoardTypeList.Count(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartupStepsTest, ThePriceMarginsOfEachKindLoadFromTheirFiles)
{
    // Saved before the start-up, so the steps find a file for pdtOkov with active price 3.
    // pdtMaterial has no file and comes out with 0.
    TPriceMarginDefault fittings(pdtOkov, "");
    fittings.SetActivePrice(3);
    fittings.SaveToFile(folder / "System/FitDefMar.cfg");
    LoadStartupData();
    ASSERT_TRUE(PriceMarginDefaults(pdtMaterial) && PriceMarginDefaults(pdtRubneTrake));
    EXPECT_EQ(PriceMarginDefaults(pdtOkov)->ActivePrice(), 3);
    EXPECT_EQ(PriceMarginDefaults(pdtMaterial)->ActivePrice(), 0);
    EXPECT_EQ(PriceMarginDefaults(pdtMaterial)->FileName(), SystemFolder + "MtDefMar.cfg");
    FreeStartupData();
    FreePriceMarginDefaults();
    EXPECT_TRUE(messages.empty());
}

TEST(JoinStartupSteps, LaterSubsystemsStepsTakeTheirPlaceByNumber)
{
    const auto ids = [](const TStartupSteps& steps) {
        std::vector<std::string> out;
        for (const TStartupStep& step : steps)
            out.push_back(step.Id);
        return out;
    };
    // The steps carry empty functions, since joining looks at the ids and runs nothing.
    const TStartupSteps base = {{"D1", {}}, {"D8", {}}, {"D10", {}}, {"D14", {}}};
    // The order goes by the number and not by the text, which would put D10 before D9. The second
    // D8 is kept beside the first, not merged with it, and D0 and D15 land outside the base list's
    // range.
    EXPECT_EQ(ids(JoinStartupSteps(base, {{"D9", {}}, {"D15", {}}, {"D8", {}}, {"D0", {}}})),
              (std::vector<std::string>{"D0", "D1", "D8", "D8", "D9", "D10", "D14", "D15"}));
}

} // namespace
} // namespace kastro
