#include "support/testpaths.h"

#include <deque>
#include <mutex>
#include <string>

const char* TestFilePath(const char* folder, std::string_view name)
{
    // A deque never moves what it holds, so the texts handed out stay valid.
    static std::mutex guard;
    static std::deque<std::string> texts;
    const std::lock_guard<std::mutex> lock(guard);
    return texts.emplace_back(std::string(folder).append(name)).c_str();
}

const char* TestSourcePath(std::string_view relative)
{
    return TestFilePath(KASTRO_SOURCE_ROOT "/", relative);
}

const char* TestBuildPath(std::string_view relative)
{
    return TestFilePath(KASTRO_BUILD_ROOT "/", relative);
}
