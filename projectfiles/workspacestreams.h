#pragma once
// Workspace files (.WCS): Base64 text whose decoded bytes are one byte of no meaning
// followed by a zlib stream of a UTF-8 project document. The stream routines wrap the
// foundation's Base64 decoder and inflater.

#include "foundation/base64zlib.h"
#include "foundation/desktopfolders.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kastro {

class MemoryStream;
class Stream;

// The whole stream, from position 0, decoded from Base64; none for no stream.
// Text that is no Base64 throws CompressedTextError.
std::unique_ptr<MemoryStream> Base64DecodeStream(Stream* source);

// The zlib stream held from position 0, inflated into a new stream positioned at 0;
// none for no stream. Empty or damaged data, or more than maxOutput inflated bytes,
// throws CompressedTextError.
std::unique_ptr<MemoryStream> InflateStream(Stream* source, std::size_t maxOutput = DefaultInflateLimit);

// The workspace text of a project file's bytes: Base64 of one zero byte and the
// zlib stream of the bytes.
std::string WorkspaceText(std::string_view projectBytes);

// The project document held by a workspace file. Throws ProjectFileError for a file
// that cannot be read and CompressedTextError for content that does not decode.
std::unique_ptr<MemoryStream> ReadWorkspaceFile(const std::string& fileName,
                                                std::size_t maxOutput = DefaultInflateLimit);

} // namespace kastro
