/*
 * TempDir builds its path from the process id and a counter, so parallel test programs and several
 * folders in one test do not collide. WriteBytes and ReadBytes work in binary, so line ends and
 * encodings reach the tests unchanged.
 */
#pragma once
// A fresh folder for one test, removed afterwards, with helpers for whole files.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace kastro::test {

class TempDir {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() /
                ("kastro_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++)))
    {
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would delete the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder with a trailing "/".
    std::string Folder() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    // One counter for all source files of the test program; it is not atomic, so create folders
    // from one thread.
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes)
{
    // Lets a test write "Tools/Run.sh" without creating Tools first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes can be read back at
    // once.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace kastro::test
