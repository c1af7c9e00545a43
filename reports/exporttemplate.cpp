/*
 * Turns the lines of an export template into its keys, number settings and header, row and footer
 * lines, and finds the template file that belongs to an extension. GetExtFile supplies the lines,
 * and Parse walks them once, tracking the open section and putting aside the key=value lines that
 * may be settings. Those go through ReadSetting after the walk, in file order, so the last value
 * of a repeated setting wins, whereas EXT, SCRIPT, DATASCRIPT and FUNCn keep their first. A
 * setting with a bad number throws out of Parse, so no partly filled template is returned.
 */
#include "reports/exporttemplate.h"

#include "foundation/numtext.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "foundation/programfolders.h"

#include <filesystem>
#include <stdexcept>

namespace kastro {

namespace {

// The values index the closed array in Parse, so they have to stay within 0 to 3.
enum class TemplateSection { None, Header, Row, Footer };

int TemplateInteger(const std::string& value)
{
    // Read into 64 bits first, so that a number outside the int range gets the same error as plain
    // text instead of being cut by the cast below.
    long long number = 0;
    if (!TextToInt(TrimSpaces(value), number) || number < INT32_MIN || number > INT32_MAX)
        throw std::runtime_error("'" + value + "' is not a valid integer value");
    return int(number);
}

// A numbered key ("FUNC7", "ELEN12"): its number when it is in [low, high], else -1.
int KeyNumber(const std::string& key, const std::string& prefix, int low, int high)
{
    // A bare prefix is no match either: "ELEN" without a number gives -1.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0)
        return -1;
    long long n = 0;
    if (!TextToInt(key.substr(prefix.size()), n) || n < low || n > high)
        return -1;
    return int(n);
}

// A key that matches no branch is ignored, so Parse can pass on every line it put aside without
// checking the key first.
void ReadSetting(TExportTemplateSettings& s, const std::string& key, const std::string& value)
{
    const std::pair<const char*, int TExportTemplateSettings::*> integers[] = {
        {"EDIM", &TExportTemplateSettings::EDIM},         {"EDIMDEC", &TExportTemplateSettings::EDIMDEC},
        {"EKOL", &TExportTemplateSettings::EKOL},         {"EKOLDEC", &TExportTemplateSettings::EKOLDEC},
        {"EEXTMODE", &TExportTemplateSettings::EEXTMODE}, {"EEXTINC", &TExportTemplateSettings::EEXTINC},
        {"ENAME", &TExportTemplateSettings::ENAME},       {"EFOLDER", &TExportTemplateSettings::EFOLDER}};
    for (const auto& [name, field] : integers)
        if (key == name) {
            s.*field = TemplateInteger(value);
            return;
        }
    if (key == "EDECSEP") {
        if (!value.empty())  // an empty value keeps the separator
            s.EDECSEP = value[0];
    } else if (key == "EFIXSPACE") {
        // Only the low byte decides: 1 and -1 turn fixed widths on, 256 turns them off.
        s.EFIXSPACE = (TemplateInteger(value) & 0xFF) != 0;
    } else if (key == "ESPACES") {
        std::size_t column = 0;
        std::size_t start = 0;
        // An empty item keeps its column's width: "10,,5" sets columns 0 and 2 and leaves column 1
        // alone. Items past the last column are not read.
        while (start <= value.size() && column < s.columnWidths.size()) {
            const std::size_t comma = value.find(',', start);
            const std::string item = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!TrimSpaces(item).empty())
                s.columnWidths[column] = TemplateInteger(item);
            ++column;
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    } else if (const int column = KeyNumber(key, "ELEN", 0, 61); column >= 0) {
        s.columnWidths[std::size_t(column)] = TemplateInteger(value);
    } else if (const int counter = KeyNumber(key, "ILEN", 0, 2); counter >= 0) {
        s.counterWidths[std::size_t(counter)] = TemplateInteger(value);
    }
}

} // namespace

TExportTemplate TExportTemplate::Parse(const std::vector<std::string>& lines)
{
    TExportTemplate t;
    std::vector<std::pair<std::string, std::string>> settingLines;
    bool keySeen[13] = {};
    TemplateSection section = TemplateSection::None;
    bool closed[4] = {};
    bool headerEnded = false;
    for (const std::string& line : lines) {
        if (TrimBlanks(line).empty() || line[0] == '/')
            continue;
        const std::string word = UpperUtf8(TrimBlanks(line));
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) {
            const std::string key = UpperUtf8(TrimBlanks(line.substr(0, eq)));
            const std::string value = line.substr(eq + 1);
            // Slots 0 to 2 are the single keys and FUNCn takes slot 2 + n, so FUNC7 uses slot 9
            // and lands in FUNC[6].
            int slot = key == "EXT" ? 0 : key == "SCRIPT" ? 1 : key == "DATASCRIPT" ? 2 : -1;
            if (const int n = KeyNumber(key, "FUNC", 1, 10); n > 0)
                slot = 2 + n;
            if (slot >= 0 && !keySeen[slot]) {
                keySeen[slot] = true;
                std::string& target = slot == 0 ? t.EXT : slot == 1 ? t.SCRIPT : slot == 2 ? t.DATASCRIPT
                                                                                          : t.FUNC[std::size_t(slot - 3)];
                target = TrimBlanks(value);
            }
            // Settings count only outside the header section and before the first ENDZAGLAVLJE.
            // The line is not used up here: inside an open section it is also kept as section text
            // below.
            if (!headerEnded && section != TemplateSection::Header)
                settingLines.emplace_back(key, value);
        }
        const std::pair<const char*, TemplateSection> starts[] = {
            {"ZAGLAVLJE", TemplateSection::Header}, {"REDAK", TemplateSection::Row}, {"PODNOZJE", TemplateSection::Footer}};
        bool keyword = false;
        for (const auto& [name, kind] : starts) {
            if (word == name) {
                keyword = true;
                // Starting a section again before its end drops the lines gathered so far. Once it
                // has been closed it keeps its lines, and another start has no effect.
                if (!closed[int(kind)]) {
                    section = kind;
                    (kind == TemplateSection::Header ? t.header : kind == TemplateSection::Row ? t.row : t.footer).clear();
                }
            } else if (word == std::string("END") + name) {
                keyword = true;
                // An end word closes only its own section; a stray one leaves the open section
                // running.
                if (section == kind) {
                    closed[int(kind)] = true;
                    section = TemplateSection::None;
                }
                // This holds even when no header was open, so a lone ENDZAGLAVLJE also stops the
                // reading of settings.
                if (kind == TemplateSection::Header)
                    headerEnded = true;
            }
        }
        if (word == "RAZDVOJI") {
            t.RAZDVOJI = true;
            keyword = true;
        }
        if (keyword)
            continue;
        if (section == TemplateSection::Header)
            t.header.push_back(line);
        else if (section == TemplateSection::Row)
            t.row.push_back(line);
        else if (section == TemplateSection::Footer)
            t.footer.push_back(line);
    }
    for (const auto& [key, value] : settingLines)
        ReadSetting(t.settings, key, value);
    return t;
}

std::string ExportTemplateFolder()
{
    // Joined as plain text, so ExportFolder has to end in a separator.
    return ExportFolder + "template/";
}

std::optional<std::vector<std::string>> GetExtFile(const std::string& ext)
{
    // Without this check an empty extension would look for a file called just ".Ktemplate".
    if (ext.empty())
        return std::nullopt;
    std::string text;
    if (!ReadTextFile(ExportTemplateFolder() + ext + ".Ktemplate", text))
        return std::nullopt;
    return SplitLines(text);
}

} // namespace kastro
