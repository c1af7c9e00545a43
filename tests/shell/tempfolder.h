/*
 * Gives a test a folder under the system's temporary directory, named after its suite and test,
 * with helpers to write, read and count files in it.
 */
#pragma once
// A fresh folder per test, removed afterwards.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kastro::testing {

class TempFolder {
public:
    TempFolder()
    {
        // There is no current test outside a running one, so create the object in a test body or a
        // fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("kastro_shell_" + std::string(info->test_suite_name()) + "_" + info->name());
        // Clears what an interrupted run may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        // Binary mode keeps the \r\n of the test data as written.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(path_ / name, std::ios::binary);
        // A file that cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int FileCount() const
    {
        int n = 0;
        // Counts direct entries, so a subfolder adds one whatever it holds.
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_))
            ++n;
        return n;
    }

private:
    std::filesystem::path path_;
};

} // namespace kastro::testing
