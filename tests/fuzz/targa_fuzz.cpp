// libFuzzer target for the TGA picture class: any bytes must read or fail with
// ETargaError, never read outside the stream or allocate more than it can back;
// a picture read must write and read back unchanged at 32 bits (checked for
// pictures of up to 65,536 pixels). Build and run with
// tests/fuzz/run.sh.
#include "scene/import/targa.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TTarga targa;
    try {
        targa.LoadFromStream(in);
    } catch (const ETargaError&) {
        return 0;
    }
    if (targa.Bitmap().Width() != targa.GetWidth() || targa.Bitmap().Height() != targa.GetHeight())
        std::abort();
    if (std::size_t(targa.GetWidth()) * std::size_t(targa.GetHeight()) > 65536)
        return 0;  // the round trip of large empty pictures only costs time
    targa.SetTargaType(TTargaType::ttTrueColorImage);
    targa.SetColorDepth(TTargaColorDepthType::cd32bit);
    std::stringstream again;
    targa.SaveToStream(again);
    TTarga back;
    back.LoadFromStream(again);
    if (!(back.Bitmap() == targa.Bitmap()))
        std::abort();
    return 0;
}
