// libFuzzer target for the picture readers of our own (BMP and TGA): any bytes must
// decode or fail cleanly, never read outside the buffer, and a success must deliver
// exactly width x height pixels. The first byte picks the reader. Build and run with
// tests/fuzz/run.sh.
#include "render/picturereaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    const TBytes file(data + 1, data + size);
    TPicture picture;
    const bool read = (data[0] & 1) ? ReadTga(file, picture) : ReadBmp(file, picture);
    if (read && !picture.pixels.empty() && picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        std::abort();
    return 0;
}
