/*
 * Builds an IniFile on each call and scans one section in order for the first line whose value
 * equals a number, giving that line's name.
 */
#include "foundation/varvaluenames.h"

#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"

#include <filesystem>
#include <stdexcept>

namespace kastro {

std::string ReadVarValueName(const std::string& variableName, int number)
{
    const std::string path = FindPathNoCase(ConfigFolder, "VarValues.dat");
    std::error_code ec;
    if (ConfigFolder.empty() || !std::filesystem::is_regular_file(path, ec))
        return "NAN";
    const IniFile file(path);
    if (!file.SectionExists(variableName))
        return "NAN";
    StringList lines;
    file.ReadSectionValues(variableName, lines);
    // Taken out first, because their text would otherwise reach the integer check below and throw.
    for (const char* key : {"CAPTION", "NOEDIT", "TIP"}) {
        const int line = lines.IndexOfName(key);
        if (line >= 0)
            lines.Delete(line);
    }
    for (int i = 0; i < lines.Count(); ++i) {
        long long value = 0;
        // With A=1 and B=x, asking for 1 returns A before B is read; asking for 2 throws.
        if (!TextToInt(lines.ValueFromIndex(i), value))
            throw std::invalid_argument("'" + lines.ValueFromIndex(i) + "' is not a valid integer value");
        if (value == number)
            return lines.Name(i);
    }
    return "NAN";
}

} // namespace kastro
