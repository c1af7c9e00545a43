// libFuzzer target for the program defaults text file: any bytes must load or stop
// at a line, and whatever loaded must write out as lines that load back to the same
// lines (a value never turns into a second key on reload).
#include "foundation/codepage.h"
#include "foundation/textfile.h"
#include "shell/programdefaultsfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Tdefaultdata record;
    TOutlineInfo outline;
    SetFactoryDefaults(record);
    ApplyDefaultsLines(SplitLines(Cp1250ToUtf8(bytes)), record, outline, {});

    const auto written = DefaultsFileLines(record, outline);
    Tdefaultdata reloaded;
    TOutlineInfo reloadedOutline;
    SetFactoryDefaults(reloaded);
    if (!ApplyDefaultsLines(written, reloaded, reloadedOutline, {}).ok)
        std::abort();
    if (DefaultsFileLines(reloaded, reloadedOutline) != written)
        std::abort();
    return 0;
}
