#include "plugins/plotnik/pkpfile.h"

#include "foundation/safefilewrite.h"
#include "foundation/streams.h"
#include "foundation/useralerts.h"
#include "plugins/plotnik/pkpbytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kastro {

namespace {
constexpr std::uint32_t kHeaderSize = 78;
}

std::size_t WritePkpFileHeader(TPkpWriter& stream)
{
    stream.U32(kHeaderSize);
    stream.ShortString("Kastro Plotniker", 31);
    stream.I32(1);
    stream.I32(1);
    stream.I32(0);
    stream.ShortString("Kastro", 31);
    const std::size_t lengthAt = stream.Size();
    stream.U32(0);
    return lengthAt;
}

bool WritePkpFile(const std::string& fname, TPkpWriter& stream, std::size_t lengthAt)
{
    stream.PatchU32(lengthAt, static_cast<std::uint32_t>(stream.Size()));
    if (WriteFileReplacing(fname, stream.Bytes()))
        return true;
    ShowMessage("nije zapisano");
    return false;
}

bool ReadPkpFile(const std::string& fname, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(fname, error))
        return false;
    std::ifstream in(fname, std::ios::binary);
    if (!in)
        throw FileOpenError("Cannot open " + fname);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        throw FileOpenError("Cannot read " + fname);
    return true;
}

void CheckPkpFileHeader(TPkpReader& stream)
{
    if (stream.Left() < 4 || stream.U32() != kHeaderSize || stream.Left() < kHeaderSize)
        throw EPkpInvalid();
    const std::size_t fileLength = stream.Position() + stream.Left();
    stream.Raw(kHeaderSize - 4);
    if (stream.U32() != static_cast<std::uint32_t>(fileLength))
        throw EPkpInvalid("Neispravna duzina datoteke !!!");
}

} // namespace kastro
