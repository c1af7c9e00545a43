#include "render/texture.h"

#include "foundation/paths.h"
#include "render/usermessage.h"

#include <filesystem>
#include <fstream>

namespace kastro {

TTexture TTexture::Load(int id, const std::string& fileName)
{
    TTexture texture;
    texture.ID = id;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) {
        ShowErrorMessage(fileName + " not found");
        return texture;
    }
    const std::string ext = UpperAscii(std::filesystem::path(fileName).extension().string());
    bool (*reader)(const TBytes&, TPicture&) = nullptr;
    if (ext == ".BMP")
        reader = ReadBmp;
    else if (ext == ".JPG")
        reader = ReadJpeg;
    else if (ext == ".TGA")
        reader = ReadTga;
    else if (ext == ".PNG")
        reader = ReadPng;
    if (!reader)
        return texture;

    std::ifstream in(fileName, std::ios::binary);
    const TBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TPicture picture;
    if (reader(bytes, picture)) {
        texture.width = picture.width;
        texture.height = picture.height;
        texture.pixels = std::move(picture.pixels);
    }
    return texture;
}

} // namespace kastro
