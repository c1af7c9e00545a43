#pragma once
// Shared by the container tests: a scratch folder per test, files of given bytes,
// and the generation readers replaced by recorders for one test.

#include "foundation/tempdir.h"
#include "projectfiles/generationreaders.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace kastro::testing {

// Under one folder of the process, removed when the program ends.
inline std::filesystem::path ScratchFolder()
{
    static const test::TempDir root;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = root.File(std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every test starts and ends without registered readers.
class ReadersFixture : public ::testing::Test {
protected:
    ReadersFixture() { ProjectGenerationReaders() = {}; }
    ~ReadersFixture() override { ProjectGenerationReaders() = {}; }
    TProjectGenerationReaders& readers = ProjectGenerationReaders();
    const std::filesystem::path folder = ScratchFolder();
};

} // namespace kastro::testing
