// libFuzzer target for the curve-system text of a board: any bytes read as the
// first line of a curve file must load without fault, and what loaded must write a
// text that reads back into the same text.
#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string ReadAndWrite(const std::string& line)
{
    using namespace kastro;
    std::unique_ptr<Tdaska> board(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 560, 18));
    TtockeSystem& system = board->TockeIRupe();
    system.Clear();
    system.ReadKastroFields(SplitCommaText(line));
    return system.GetKastrotString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kastro;
    const std::vector<std::string> lines = SplitLines(DecodeText({reinterpret_cast<const char*>(data), size}));
    if (lines.empty())
        return 0;
    const std::string written = ReadAndWrite(lines.front());
    if (!written.empty() && ReadAndWrite(written) != written)
        std::abort();
    return 0;
}
