// Help lines: what each becomes, and that documents and programs stay in Help.
#include "shell/helpmenu.h"

#include "foundation/exerunner.h"
#include "tempfolder.h"

#include "foundation/folders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

namespace fs = std::filesystem;

TEST(HelpMenu, LinesAreSortedByTheirValue)
{
    EXPECT_EQ(HelpLineKind("Upute", "upute.pdf"), THelpLineKind::Document);
    // A separator is known by its name "-"; the last line also has an empty value but counts as
    // None.
    EXPECT_EQ(HelpLineKind("-", ""), THelpLineKind::Separator);
    // Letter case does not matter in the scheme here, nor in the extension on the next line.
    EXPECT_EQ(HelpLineKind("Web", "HtTp://kastro.example/help"), THelpLineKind::Web);
    EXPECT_EQ(HelpLineKind("Daljinski", "Support.EXE"), THelpLineKind::Program);
    EXPECT_EQ(HelpLineKind("Prazno", ""), THelpLineKind::None);
}

TEST(HelpMenu, OnlyFilesInsideTheHelpFolderOpenAndADocumentNeverRuns)
{
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Help");
    folder.Write("Help/upute.pdf", "%PDF");
    folder.Write("Help/tool.exe", "#!/bin/sh\n");
    // Named like a document, but with a script's first line and, below, execute permission, so the
    // name alone must not be enough to open it.
    folder.Write("Help/run.pdf", "#!/bin/sh\n");
    folder.Write("x.pdf", "%PDF");
    fs::permissions(folder.path() / "Help/tool.exe", fs::perms::owner_all);
    fs::permissions(folder.path() / "Help/run.pdf", fs::perms::owner_all);
    // ProgramFolder is shared by the whole process, so its value is put back at the end. The
    // opener captures a local vector and is cleared for the same reason.
    const std::string saved = ProgramFolder;
    ProgramFolder = folder.path().string() + "/";
    std::vector<std::string> opened;
    TExeRunner::SetOpener([&](const std::string& path) { opened.push_back(path); });

    // Parent steps, rooted paths and a drive letter. x.pdf does exist one level above Help, so the
    // refusal of "../x.pdf" cannot come from a missing file.
    for (const char* outside : {"..\\x.pdf", "../x.pdf", "/etc/passwd", "\\x.pdf", "C:\\x.pdf"})
        OpenHelpDocument(outside);
    RunHelpProgram("..\\x.exe");
    OpenHelpDocument("missing.pdf");
    OpenHelpDocument("run.pdf");
    EXPECT_TRUE(opened.empty());

    OpenHelpDocument("upute.pdf");
    RunHelpProgram("tool.exe");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(fs::path(opened[0]).filename(), "upute.pdf");
    EXPECT_TRUE(fs::path(opened[1]).is_absolute());

    TExeRunner::SetOpener({});
    ProgramFolder = saved;
}

} // namespace
} // namespace kastro
