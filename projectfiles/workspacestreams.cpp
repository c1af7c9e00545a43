/*
 * Converts between project bytes and workspace text by chaining compression, Base64 and one
 * leading byte. Reading undoes the steps of writing in reverse order, so both sides must agree on
 * that byte.
 */
#include "projectfiles/workspacestreams.h"

#include "foundation/streams.h"
#include "projectfiles/projectfileerror.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace kastro {

std::unique_ptr<MemoryStream> Base64DecodeStream(Stream* source)
{
    return source ? DecodeBase64Stream(*source) : nullptr;
}

std::unique_ptr<MemoryStream> InflateStream(Stream* source, std::size_t maxOutput)
{
    return source ? InflateZlib(*source, maxOutput) : nullptr;
}

std::string WorkspaceText(std::string_view projectBytes)
{
    MemoryStream source(std::vector<std::uint8_t>(projectBytes.begin(), projectBytes.end()));
    int length = 0;
    std::string packed;
    CompressToBase64(&source, length, packed);
    // The packed text is decoded again because the zero byte has to go before the binary data.
    // Base64 codes three bytes as four characters, so one byte in front shifts every group after
    // it and cannot simply be added to the text.
    std::vector<std::uint8_t> bytes = DecodeBase64(packed);
    bytes.insert(bytes.begin(), 0);
    return EncodeBase64(bytes);
}

std::unique_ptr<MemoryStream> ReadWorkspaceFile(const std::string& fileName, std::size_t maxOutput)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw ProjectFileError("cannot open the file");
    MemoryStream text(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {}));
    if (file.bad())
        throw ProjectFileError("cannot read the file");
    const std::unique_ptr<MemoryStream> decoded = Base64DecodeStream(&text);
    // Guards the begin() + 1 below, which needs at least one byte.
    if (decoded->Size() < 1)
        throw CompressedTextError("the workspace holds no data");
    // The first decoded byte carries no meaning; the zlib stream follows it.
    MemoryStream packed(std::vector<std::uint8_t>(decoded->Bytes().begin() + 1, decoded->Bytes().end()));
    return InflateStream(&packed, maxOutput);
}

} // namespace kastro
