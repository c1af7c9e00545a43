// libFuzzer target for the tagged property stream: any bytes must read as values or
// stop with ReadError, never read outside the stream or loop for ever.
#include "foundation/propertystream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    if (size < 1)
        return 0;
    // The first byte picks how the records are walked: as typed values or skipped whole.
    const bool typed = data[0] & 1;
    MemoryStream stream(std::vector<std::uint8_t>(data + 1, data + size));
    try {
        TcReader reader(stream);
        // Each pass consumes at least one value; the end of the stream ends the walk.
        for (;;) {
            if (!reader.ReadObjectName().empty()) {
                reader.ReadPropertyName();
                while (!reader.EndOfList()) {
                    reader.ReadPropertyName();
                    if (typed)
                        reader.GetPropValue();
                    else
                        reader.SkipValue();
                }
                reader.ReadListEnd();
            }
        }
    } catch (const ReadError&) {
        // The end of the stream, or a value of a kind the walk does not accept.
    }
    return 0;
}
