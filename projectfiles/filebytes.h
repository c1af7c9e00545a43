#pragma once
// A file read whole in one go: a load opens its file once for the version check and
// the parse.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kastro {

struct TFileBytes {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::string_view View() const { return {bytes.get(), size}; }
};

// Throws ProjectFileError, with the reason, when the file cannot be opened or read
// or is no regular file.
TFileBytes ReadWholeFile(const std::string& fileName);

} // namespace kastro
