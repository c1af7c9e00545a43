#pragma once
// The scratch folder of one fuzz run: a fresh folder of its own under the system's
// temporary folder, made on first use and removed with everything in it when the run
// ends, so that runs leave the temporary folder as they found it.

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kastro::fuzz {

inline const std::filesystem::path& ScratchFolder()
{
    struct TScratch {
        std::filesystem::path dir;
        ~TScratch()
        {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    };
    static const TScratch scratch{[] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kastro_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }()};
    return scratch.dir;
}

// Writes the bytes as the file of that name (a relative path) in the scratch folder,
// replacing it; its path.
inline std::string WriteScratchFile(const std::string& name, const void* data, std::size_t size)
{
    const std::filesystem::path file = ScratchFolder() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
}

} // namespace kastro::fuzz
