#include "projectfiles/workspacestreams.h"

#include "foundation/streams.h"
#include "projectfiles/projectfileerror.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace kastro {

namespace {

std::vector<std::uint8_t> WholeStream(Stream& source)
{
    source.Seek(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(source.Size()));
    bytes.resize(source.Read(bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

std::unique_ptr<MemoryStream> Base64DecodeStream(Stream* source)
{
    if (!source)
        return nullptr;
    const std::vector<std::uint8_t> text = WholeStream(*source);
    return std::make_unique<MemoryStream>(
        DecodeBase64(std::string_view(reinterpret_cast<const char*>(text.data()), text.size())));
}

std::unique_ptr<MemoryStream> InflateStream(Stream* source, std::size_t maxOutput)
{
    if (!source)
        return nullptr;
    const std::vector<std::uint8_t> packed = WholeStream(*source);
    return InflateZlib(packed.data(), packed.size(), maxOutput);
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
    if (decoded->Size() < 1)
        throw CompressedTextError("the workspace holds no data");
    // The first decoded byte carries no meaning; the zlib stream follows it.
    MemoryStream packed(std::vector<std::uint8_t>(decoded->Bytes().begin() + 1, decoded->Bytes().end()));
    return InflateStream(&packed, maxOutput);
}

std::string GetTempFolder()
{
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty())
        folder = "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace kastro
