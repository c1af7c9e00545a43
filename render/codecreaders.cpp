/*
 * Decodes JPEG and PNG files held in memory into RGBA pictures stored bottom row first. Both
 * readers empty the output, read the header, check the size, decode into a local buffer and move
 * that into the output at the end. A failure therefore returns false with an empty picture, and a
 * decoding error is also logged.
 */
#include "render/picturereaders.h"

#include "foundation/log.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>

namespace kastro {

bool ReadJpeg(const TBytes& file, TPicture& out)
{
    out = {};
    // The deleter releases the decoder on every return path.
    std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
    if (!tj)
        return false;
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    auto* data = const_cast<unsigned char*>(file.data());
    const auto size = static_cast<unsigned long>(file.size());
    if (tjDecompressHeader3(tj.get(), data, size, &width, &height, &subsampling, &colourspace) != 0) {
        LogWarning(std::string("JPEG picture not read: ") + tjGetErrorStr2(tj.get()));
        return false;
    }
    // Checked before the buffer is allocated, so a header cannot ask for an unlimited amount of
    // memory.
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        LogWarning("JPEG picture not read: size out of range");
        return false;
    }
    std::vector<TColorRGBA> pixels(size_t(width) * size_t(height));
    // A truncated file is a warning to the decoder; a half-grey picture is not a picture.
    if (tjDecompress2(tj.get(), data, size, reinterpret_cast<unsigned char*>(pixels.data()), width, 0, height,
                      TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0) {
        LogWarning(std::string("JPEG picture not read: ") + tjGetErrorStr2(tj.get()));
        return false;
    }
    // JPEG stores no transparency, so the picture is made opaque.
    for (auto& p : pixels)
        p.a = 255;
    out = {width, height, std::move(pixels)};
    return true;
}

bool ReadPng(const TBytes& file, TPicture& out)
{
    out = {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) {
        LogWarning(std::string("PNG picture not read: ") + image.message);
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        // A successful begin call leaves memory attached to image, which has to be released when
        // the finish call is not reached.
        png_image_free(&image);
        LogWarning("PNG picture not read: size out of range");
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<TColorRGBA> pixels(size_t(image.width) * image.height);
    // Counted in components, four to a pixel: a width of 100 gives 400.
    const auto stride = static_cast<png_int_32>(image.width * 4);
    // A negative stride stores the rows bottom first.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
        LogWarning(std::string("PNG picture not read: ") + image.message);
        png_image_free(&image);
        return false;
    }
    out = {int(image.width), int(image.height), std::move(pixels)};
    return true;
}

} // namespace kastro
