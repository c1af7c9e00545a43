#include "cnc/programtext.h"

#include "foundation/codepage.h"
#include "foundation/safefilewrite.h"

namespace kastro {

bool SaveProgramText(const std::string& path, const std::vector<std::string>& lines, std::string* error,
                     TProgramTextOptions options)
{
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        text += lines[k];
        text += options.lfBetweenLines && k + 1 < lines.size() ? "\n" : "\r\n";
    }
    return WriteFileReplacing(path, Utf8ToCp1250(text), error);
}

} // namespace kastro
