/*
 * Checks that WriteFileReplacing either puts the new contents in place as a whole or leaves the
 * old file as it was. The tests that expect a file on disk work in a TempDir, and EntriesIn counts
 * what the folder holds afterwards, so a leftover temporary would show up as a second entry.
 */
#include "foundation/safefilewrite.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace kastro {
namespace {

using test::ReadBytes;
using test::TempDir;

long EntriesIn(const std::string& folder)
{
    return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
}

TEST(SafeFileWrite, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TempDir dir;
    const std::string path = dir.File("Model.dat");
    ASSERT_TRUE(WriteFileReplacing(path, "first"));
    ASSERT_TRUE(WriteFileReplacing(path, "second, longer"));
    EXPECT_EQ(ReadBytes(path), "second, longer");
    EXPECT_EQ(EntriesIn(dir.Folder()), 1);
}

TEST(SafeFileWrite, AWriteThatFailsMidwayLeavesThePreviousFileByteIdenticalAndSaysWhy)
{
    TempDir dir;
    const std::string path = dir.File("project.S3D");
    const std::string previous(3000, 'p');
    ASSERT_TRUE(WriteFileReplacing(path, previous));

    // A file-size limit fails the write after 1024 bytes, even for root.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit drops, so the process may raise it again afterwards.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool ok = WriteFileReplacing(path, std::string(5000, 'n'), &error);
    // Restored before the checks, because the limit holds for the whole process and would also cut
    // off a test log written to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(path), std::string::npos);
    // Overwriting in place would have left at most 1024 bytes of 'n' here.
    EXPECT_EQ(ReadBytes(path), previous);
    EXPECT_EQ(EntriesIn(dir.Folder()), 1);
}

TEST(SafeFileWrite, AMissingFolderIsAClearError)
{
    std::string error;
    EXPECT_FALSE(WriteFileReplacing("/nonexistent-folder/x.dat", "x", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.dat"), std::string::npos);
}

} // namespace
} // namespace kastro
