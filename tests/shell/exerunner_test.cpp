/*
 * Checks which paths TExeRunner passes on, with a recording opener in place of the real one so
 * that nothing is launched. The fixture makes the temporary folder the program folder and clears
 * the opener at the end, since the opener captures the fixture.
 */
#include "tempfolder.h"

#include "foundation/folders.h"
#include "foundation/stringlist.h"
#include "foundation/exerunner.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using testing::TempFolder;

class ExeRunnerTest : public ::testing::Test {
protected:
    ExeRunnerTest()
    {
        SetProgramFolders(folder.path().string());
        TExeRunner::SetOpener([this](const std::string& path) { opened.push_back(path); });
    }
    ~ExeRunnerTest() override { TExeRunner::SetOpener({}); }

    TempFolder folder;
    std::vector<std::string> opened;
};

TEST_F(ExeRunnerTest, MissingPathIsRetriedByNameInTheProgramFolder)
{
    folder.Write("upute.pdf", "");
    StringList list;
    // Only upute.pdf exists in the program folder, so only the first value opens; the second name
    // is found nowhere and the third value is empty.
    list.Add("Upute=nema/ovdje/upute.pdf");
    list.Add("Drugo=nema/nigdje.txt");
    list.Add("Prazno=");
    TExeRunner::RunListValues(&list);
    EXPECT_EQ(opened, std::vector<std::string>{folder / "upute.pdf"});
    TExeRunner::RunListValues(nullptr);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ExeRunnerTest, AwkwardNamesReachTheOpenerAsOneAbsolutePath)
{
    // Names with characters that a shell would split on, expand or take as an option.
    const char* names[] = {"a b.txt", "say \"hi\".txt", "x;rm -rf y.txt", "$(x).txt", "-n.txt", "'q'.txt"};
    StringList list;
    for (const char* name : names) {
        folder.Write(name, "");
        list.Add(name);
    }
    TExeRunner::RunList(&list);
    ASSERT_EQ(opened.size(), std::size(names));
    for (std::size_t i = 0; i < opened.size(); ++i)
        EXPECT_EQ(opened[i], folder / names[i]);
}

} // namespace
} // namespace kastro
