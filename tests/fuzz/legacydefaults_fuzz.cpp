// libFuzzer target for the binary defaults of older versions (.set): any bytes must
// convert or be refused, and the .KPO file written from them must load cleanly.
#include "fuzzscratch.h"
#include "shell/legacydefaults.h"
#include "shell/programdefaultsfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const std::string setFile = fuzz::WriteScratchFile("Default.set", data, size);

    Tdefaultdata record;
    TOutlineInfo outline;
    const DefaultsLoadResult converted = LoadLegacyDefaults(setFile, record, outline);
    if (converted.savedAs.empty())
        std::abort();
    Tdefaultdata reloaded;
    if (!LoadDefaults(converted.savedAs, reloaded, outline).ok)
        std::abort();
    return 0;
}
