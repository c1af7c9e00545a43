#pragma once
// A picture file read into 8-bit RGBA pixels, bottom row first, ready for OpenGL.

#include "render/picturereaders.h"

#include <GL/gl.h>

#include <string>

class QImage;

namespace kastro {

class TTexture {
public:
    // Reads a BMP, JPG, TGA or PNG file. A missing file shows "<name> not found";
    // an unreadable one gives an empty texture (size 0 or no pixels).
    static TTexture Load(int id, const std::string& fileName);
    // Takes a decoded JPEG picture as a 24-bit one, alpha 255, and frees it.
    // A null picture gives an empty texture.
    static TTexture CreateFromJpg(int id, QImage&& picture);

    int ID = 0;
    int width = 0;
    int height = 0;
    std::vector<TColorRGBA> pixels;
    bool HasPixels() const { return !pixels.empty(); }
};

// How a repeating texture is magnified, and minified as one level (square
// pictures) or through mipmaps (all others).
struct TRepeatingFilters {
    GLint Magnify = GL_LINEAR;
    GLint MinifySquare = GL_NEAREST;
    GLint MinifyMipmaps = GL_NEAREST_MIPMAP_NEAREST;
};

// Uploads a picture as a repeating 2D texture into handle (made when 0): square
// pictures as they are, others through mipmaps; binds it.
void UploadRepeatingPicture(unsigned& handle, const TTexture& picture, const TRepeatingFilters& filters = {});

// Deletes a texture name (when not 0) and clears it: in the current context, else in
// the resource context the views share their textures with.
void DeleteTextureName(unsigned& handle);

} // namespace kastro
