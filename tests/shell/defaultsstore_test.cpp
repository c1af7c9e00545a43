/*
 * Checks how defaults are reloaded, loaded at start and written back, using real files in a
 * temporary folder. The reload test counts calls through DefaultsLinks to see whether a read had
 * effects outside the record. The write tests load from the folder first, because the outcome of
 * that load decides whether the first write to the same path keeps a backup. Messages to the user
 * are collected through a shared handler that ToldMessages holds for its lifetime.
 */
#include "shell/defaultsstore.h"

#include "foundation/useralerts.h"
#include "shell/startupdefaults.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace kastro;
using kastro::testing::TempFolder;

namespace {

// Catches what the user is told.
struct ToldMessages {
    // The handler captures this, so the object must not be moved or copied; the destructor
    // installs an empty handler so that no later message reaches a dead object.
    ToldMessages() { SetMessageHandler([this](const std::string& m) { messages.push_back(m); }); }
    ~ToldMessages() { SetMessageHandler({}); }
    std::vector<std::string> messages;
};

} // namespace

TEST(ReloadDefaults, FailedReadChangesNothingAndAWholeReadReplacesTheRecord)
{
    TempFolder folder;
    int decimalsSet = 0, hardwareLoads = 0;
    DefaultsLinks links;
    links.setProgramDecimals = [&](int) { ++decimalsSet; };
    links.loadHardwareDefinitions = [&](const std::vector<std::string>&, const std::string&) { ++hardwareLoads; };

    Tdefaultdata data;
    SetFactoryDefaults(data);
    // Taken before vis becomes 111, so the last part can tell a factory value from one left over
    // in the record.
    const float factoryHeight = data.PodniKO.vis;
    data.PodniKO.dub = 333;
    data.PodniKO.vis = 111;
    TOutlineInfo outline;
    outline.SetShowPovrsinske(false);
    const Tdefaultdata before = data;

    folder.Write("bad.KPO", "DEFBRDEC=3\r\nINFSPOV=-1\r\nDPOKODU=650\r\nDPOKOVI=820.5\r\n");
    const DefaultsLoadResult bad = ReloadDefaults(folder / "bad.KPO", data, outline, links);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.line, 4);
    EXPECT_EQ(bad.key, "DPOKOVI");
    EXPECT_EQ(data, before);
    EXPECT_FALSE(outline.ShowPovrsinske());
    EXPECT_EQ(decimalsSet + hardwareLoads, 0);

    folder.Write("good.KPO", "DEFBRDEC=3\r\nDPOKODU=650\r\n");
    ASSERT_TRUE(ReloadDefaults(folder / "good.KPO", data, outline, links).ok);
    EXPECT_EQ(data.PodniKO.dub, 650);
    EXPECT_EQ(data.PodniKO.vis, factoryHeight) << "a whole read starts from the factory values";
    EXPECT_EQ(data.DefProjekt.BrojDecimala, 3);
    EXPECT_EQ(decimalsSet, 1);
    EXPECT_EQ(hardwareLoads, 1);
}

TEST(WriteDefaults, FirstWriteOverAFileThatFailedAtStartKeepsItAsBakOnce)
{
    TempFolder folder;
    ToldMessages told;
    const std::string damaged = "DEFVER=1\r\nDPOKOVI=820.5\r\n";
    folder.Write("Default.kpo", damaged);
    Tdefaultdata data;
    TOutlineInfo outline;
    ASSERT_FALSE(LoadDefaultsAtStart(folder.path().string(), data, outline, {}, {}).ok);

    ASSERT_FALSE(WriteDefaults(folder / "Default.kpo", data, outline).empty());
    EXPECT_EQ(folder.Read("Default.kpo.bak"), damaged);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_NE(told.messages[0].find("Default.kpo.bak"), std::string::npos);

    // A changed record makes the second write differ from the first, so a repeated backup would no
    // longer hold the damaged bytes.
    data.PodniKO.vis = 700;
    ASSERT_FALSE(WriteDefaults(folder / "Default.kpo", data, outline).empty());
    EXPECT_EQ(folder.Read("Default.kpo.bak"), damaged) << "the backup is made once";
    EXPECT_EQ(told.messages.size(), 1u);
}

TEST(WriteDefaults, FileThatLoadedWholeIsWrittenWithoutBackup)
{
    TempFolder folder;
    ToldMessages told;
    Tdefaultdata data;
    SetFactoryDefaults(data);
    TOutlineInfo outline;
    SaveDefaults(folder / "Default.kpo", data, outline);
    ASSERT_TRUE(LoadDefaultsAtStart(folder.path().string(), data, outline, {}, {}).ok);
    ASSERT_FALSE(WriteDefaults(folder / "Default.kpo", data, outline).empty());
    EXPECT_EQ(folder.FileCount(), 1);
    EXPECT_TRUE(told.messages.empty());
}
