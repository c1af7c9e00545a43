#pragma once
// A program folder for a test whose views draw texts: its System folder holds the
// font pictures the program ships, so labels and dimension values draw as letters.
// The program's folders point at it while it lives and are emptied again after.

#include "foundation/folders.h"

#include <filesystem>
#include <string>

#include <unistd.h>

namespace kastro::test {

class ShippedFontsFolder {
public:
    ShippedFontsFolder()
        : folder_(std::filesystem::temp_directory_path() / ("kastro_fonts_" + std::to_string(::getpid())))
    {
        namespace fs = std::filesystem;
        fs::create_directories(folder_ / "System");
        for (const char* font : {"eurofont.tga", "font16x16n.tga"})
            fs::copy_file(fs::path(KASTRO_DATA_DIR) / "System" / font, folder_ / "System" / font,
                          fs::copy_options::overwrite_existing);
        SetProgramFolders(folder_.string() + "/");
    }
    ~ShippedFontsFolder()
    {
        SetProgramFolders("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ShippedFontsFolder(const ShippedFontsFolder&) = delete;
    ShippedFontsFolder& operator=(const ShippedFontsFolder&) = delete;

    std::string Folder() const { return folder_.string() + "/"; }

private:
    std::filesystem::path folder_;
};

} // namespace kastro::test
