/*
 * Reads picture files into RGBA pixels and manages the OpenGL textures made from them. Load picks
 * a reader by file extension; UploadRepeatingPicture needs a current context, while
 * DeleteTextureName looks for one itself.
 */
#include "render/texture.h"

#include "foundation/paths.h"
#include "render/glcontext.h"
#include "render/usermessage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <filesystem>
#include <fstream>
#include <optional>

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
    // The dot is part of the comparison: "wood.jpg" matches ".JPG", while "wood.jpeg" matches no
    // reader and gives a texture with only its ID set.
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
    // A reader can succeed with a size but no pixels, as ReadTga does for 24-bit files, so test
    // HasPixels before using the result.
    if (reader(bytes, picture)) {
        texture.width = picture.width;
        texture.height = picture.height;
        texture.pixels = std::move(picture.pixels);
    }
    return texture;
}

void UploadRepeatingPicture(unsigned& handle, const TTexture& picture, const TRepeatingFilters& filters)
{
    if (!handle)
        glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filters.Magnify);
    // The minify filter has to fit the levels uploaded: a mipmap filter over level 0 alone would
    // leave the texture incomplete and undrawn.
    if (picture.width == picture.height) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.MinifySquare);
        glTexImage2D(GL_TEXTURE_2D, 0, 4, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     picture.pixels.data());
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filters.MinifyMipmaps);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 4, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                          picture.pixels.data());
    }
}

void DeleteTextureName(unsigned& handle)
{
    if (!handle)
        return;
    // A view's texture outlives the view's context when its owner is freed after the
    // view closed; the name stays valid in every context that shares with it.
    std::optional<TContextActivation> activation;
    // Declared outside the if, the activation lasts until the function returns and so covers the
    // delete below.
    if (!CurrentContext() && ResourceContext() && ResourceContext()->IsValid())
        activation.emplace(*ResourceContext());
    // glDeleteTextures needs a current context; without one the call is skipped and the handle is
    // still cleared.
    if (CurrentContext())
        glDeleteTextures(1, &handle);
    handle = 0;
}

} // namespace kastro
