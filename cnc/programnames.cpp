/*
 * Splits a program file name at its last separator and last dot, and builds the second program's
 * name from the parts.
 */
#include "cnc/programnames.h"

namespace kastro {

TFileNameParts SplitProgramFileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    TFileNameParts parts{std::string(path.substr(0, start)), std::string(path.substr(start)), {}};
    // Only the name is searched, so a dot in a folder is no extension.
    if (const std::size_t dot = parts.name.rfind('.'); dot != std::string::npos)
        parts.ext = parts.name.substr(dot);
    return parts;
}

std::string SecondProgramName(std::string_view path)
{
    const TFileNameParts parts = SplitProgramFileName(path);
    return std::string(path.substr(0, path.size() - parts.ext.size())) + "D" + parts.ext;
}

} // namespace kastro
