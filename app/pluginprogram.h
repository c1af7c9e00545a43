#pragma once
// What the programs that run a plug-in library on its own (ofertis, plotnik) share: the
// document named on the command line, and the library loaded from the System folder
// beside the program by its file name. Both say what failed on standard error.

#include "foundation/paths.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <optional>
#include <string>

namespace kastro {

// The absolute path of the document argument, empty when there is none; nothing when
// the argument names no file.
inline std::optional<std::string> DocumentArgument(int argc, char** argv, const char* program)
{
    if (argc < 2)
        return std::string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(argv[1], ec)) {
        std::fprintf(stderr, "%s: no such document: %s\n", program, argv[1]);
        return std::nullopt;
    }
    return std::filesystem::absolute(argv[1], ec).string();
}

// The plug-in's library opened from System/ beside this program; its path in `path`.
inline void* OpenPluginLibrary(const char* program, const char* libraryFile, std::string& path)
{
    const std::string folder = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
    path = FindPathNoCase(folder, std::string("System/") + libraryFile);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        std::fprintf(stderr, "%s: %s\n", program, dlerror());
    return module;
}

} // namespace kastro
