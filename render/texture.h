#pragma once
// A picture file read into 8-bit RGBA pixels, bottom row first, ready for OpenGL.

#include "render/picturereaders.h"

#include <string>

namespace kastro {

class TTexture {
public:
    // Reads a BMP, JPG, TGA or PNG file. A missing file shows "<name> not found";
    // an unreadable one gives an empty texture (size 0 or no pixels).
    static TTexture Load(int id, const std::string& fileName);

    int ID = 0;
    int width = 0;
    int height = 0;
    std::vector<TColorRGBA> pixels;
    bool HasPixels() const { return !pixels.empty(); }
};

} // namespace kastro
