// libFuzzer target for the drawing-plane reader: any bytes must load what is readable
// (shapes, points, dimensions bound by link ids) and never crash or leak.
#include "drafting/sketch/plane.h"
#include "foundation/streams.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    TPlaneCollection planes;
    planes.LoadFromStream(stream);
    // What was read must write again.
    planes.SaveToString();
    return 0;
}
