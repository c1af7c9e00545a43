// libFuzzer target for Plotnik's document reader: any bytes must read or be refused
// with a message, never read outside the file or allocate more than it can back, and
// a refused file must leave the open document as it was. A document that was read
// must save into a file that reads again. Build and run with tests/fuzz/run.sh.
#include "foundation/useralerts.h"
#include "plugins/plotnik/pagedata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    static const bool quiet = (SetMessageHandler([](const std::string&) {}), true);
    (void)quiet;
    TPageSList document;
    document.NewPage(-1).NewText().SetText("prije");
    const std::string before = document.SaveToBytes();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!document.LoadFromBytes(bytes, 0)) {
        if (document.SaveToBytes() != before)
            std::abort();
        return 0;
    }
    TPageSList again;
    if (!again.LoadFromBytes(document.SaveToBytes(), -1))
        std::abort();
    return 0;
}
