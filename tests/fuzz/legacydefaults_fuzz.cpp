// libFuzzer target for the binary defaults of older versions (.set): any bytes must
// convert or be refused, and the .KPO file written from them must load cleanly.
#include "shell/legacydefaults.h"
#include "shell/programdefaultsfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    namespace fs = std::filesystem;
    static const fs::path folder = fs::temp_directory_path() / ("kastro_fuzz_set_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string setFile = (folder / "Default.set").string();
    std::ofstream(setFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));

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
