/*
 * Checks LoadDefaultsAtStart against a Default.KPO with a bad value, a missing one and a good one.
 * The result, the filled data, the warning count and the callback's messages are compared for
 * each.
 */
#include "shell/startupdefaults.h"

#include "foundation/log.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

using namespace kastro;
using kastro::testing::TempFolder;

TEST(StartupDefaults, BadValueKeepsWhatWasReadLogsItAndTellsTheUserOnce)
{
    TempFolder folder;
    folder.Write("Default.KPO", "DEFVER=1\r\nDPOKODU=650\r\nDPOKOVI=820.5\r\nDPOKOSI=900\r\n");
    std::vector<std::string> told;
    Tdefaultdata data;
    TOutlineInfo outline;
    // The log session is shared by the whole process, so the test compares the difference.
    const int warnings = LogSession::Instance().Count(LogLevel::Warning);

    const auto result = LoadDefaultsAtStart(folder.path().string(), data, outline, {},
                                            [&](const std::string& message) { told.push_back(message); });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(data.PodniKO.dub, 650);
    EXPECT_EQ(data.PodniKO.sir, 800);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("Default.KPO, line 3, key DPOKOVI"), std::string::npos) << told[0];
    EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + 1);
}

TEST(StartupDefaults, GoodFileOrNoFileTellsNobody)
{
    TempFolder folder;
    int told = 0;
    Tdefaultdata data;
    TOutlineInfo outline;
    auto tell = [&](const std::string&) { ++told; };
    EXPECT_TRUE(LoadDefaultsAtStart(folder.path().string(), data, outline, {}, tell).ok);
    // The first call found no file and wrote one; this call reads that file back.
    EXPECT_TRUE(LoadDefaultsAtStart(folder.path().string(), data, outline, {}, tell).ok);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(folder.FileCount(), 1); // the factory values, written once as Default.KPO
}
