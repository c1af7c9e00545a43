/*
 * Stores export setups as INI files, one per name, and moves them between two layouts. Loading
 * puts the order and delimiters into working, and ActivateWorkingSetup copies them to active. The
 * widths are read into and written from active, while folder, file name and extension have a
 * single copy in the setups, so loading changes these at once. The rest builds file names, among
 * them the time stamp put into an export name.
 */
#include "reports/exportsetups.h"

#include "foundation/inifile.h"
#include "foundation/textcase.h"
#include "foundation/texthelpers.h"
#include "foundation/programfolders.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

TExportSetups& ExportSetups()
{
    // One object for the whole program, created at the first call.
    static TExportSetups setups;
    return setups;
}

std::string ExportSetupFileName(const std::string& name)
{
    // The parts are joined as plain text, so ExportFolder must end with its separator.
    return ExportFolder + name + ".exp";
}

std::vector<std::string> ExportSetupNames()
{
    std::vector<std::string> names;
    std::error_code error;
    // An empty ExportFolder means the current folder, where ExportSetupFileName then points too. A
    // folder that cannot be opened gives an empty list.
    for (const auto& entry : fs::directory_iterator(ExportFolder.empty() ? "." : ExportFolder, error))
        if (entry.is_regular_file() && UpperUtf8(entry.path().extension().string()) == ".EXP")
            names.push_back(entry.path().stem().string());
    return names;
}

namespace {

bool InQuotes(const std::string& value)
{
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// INI values lose their outer blanks, and a blank is a delimiter people use: such a
// value (or one already in quotes) is written in double quotes, which reading takes
// off again.
std::string QuotedDelimiter(const std::string& delimiter)
{
    // Values already in quotes get a second pair, since reading takes one pair off: a lone blank
    // is stored as " " and comes back as a blank.
    if (!delimiter.empty() && (IsBlank(delimiter.front()) || IsBlank(delimiter.back()) || InQuotes(delimiter)))
        return '"' + delimiter + '"';
    return delimiter;
}

std::string UnquotedDelimiter(const std::string& value)
{
    return InQuotes(value) ? value.substr(1, value.size() - 2) : value;
}

// The order and delimiters of `order`, the widths, folder, file name and extension.
bool WriteExportSetup(const TExportSetups& setups, const TExportLayout& order, const std::string& name)
{
    // A program folder may come without its export folder: the first setup saved makes it.
    std::error_code error;
    fs::create_directories(fs::path(ExportSetupFileName(name)).parent_path(), error);
    IniFile ini(ExportSetupFileName(name));
    for (int i = 0; i < kExportPositions; ++i)
        ini.WriteInteger("Redosljed", std::to_string(i), order.Redosljed[std::size_t(i)]);
    for (int i = 0; i < kExportPositions; ++i)
        ini.WriteString("Delimiter", std::to_string(i), QuotedDelimiter(order.Delimiter[std::size_t(i)]));
    // The widths come from active even when the order being saved is working.
    for (int i = 0; i < kExportPositions; ++i)
        ini.WriteInteger("Sirina", std::to_string(i), setups.active.Sirina[std::size_t(i)]);
    ini.WriteString("Folder", "1", setups.folder);
    ini.WriteString("File", "1", setups.fileName);
    ini.WriteString("Ext", "1", setups.extension);
    return ini.UpdateFile();
}

} // namespace

bool SaveExportSetup(const TExportSetups& setups, const std::string& name)
{
    // Saves the layout being edited, under any name, without making it active.
    return WriteExportSetup(setups, setups.working, name);
}

bool SaveActiveExportSetup(const TExportSetups& setups)
{
    return WriteExportSetup(setups, setups.active, setups.activeName);
}

void LoadExportSetup(TExportSetups& setups, const std::string& name)
{
    const std::string path = ExportSetupFileName(name);
    if (!fs::is_regular_file(path)) {
        // Without a file, working goes back to the active order and delimiters; the widths,
        // folder, file name and extension stay as they are.
        setups.working.Redosljed = setups.active.Redosljed;
        setups.working.Delimiter = setups.active.Delimiter;
        return;
    }
    const IniFile ini(path);
    for (int i = 0; i < kExportPositions; ++i) {
        const std::string key = std::to_string(i);
        const int column = ini.ReadInteger("Redosljed", key, i);
        // A missing key gives position i column i. A number outside -1 to 61, such as 62, would
        // point past the export columns, so the position becomes unused.
        setups.working.Redosljed[std::size_t(i)] = column >= -1 && column < 62 ? column : -1;
        setups.working.Delimiter[std::size_t(i)] = UnquotedDelimiter(ini.ReadString("Delimiter", key, ","));
        // Goes straight into active, so the new widths count before ActivateWorkingSetup is
        // called.
        setups.active.Sirina[std::size_t(i)] = ini.ReadInteger("Sirina", key, 150);
    }
    setups.folder = ini.ReadString("Folder", "1", "");
    setups.fileName = ini.ReadString("File", "1", "");
    setups.extension = ini.ReadString("Ext", "1", "");
}

void ActivateWorkingSetup(TExportSetups& setups)
{
    // Sirina is left out on purpose of the copy: loading has already put the widths into active,
    // and working's own are not filled here.
    setups.active.Redosljed = setups.working.Redosljed;
    setups.active.Delimiter = setups.working.Delimiter;
}

long long LocalUnixSeconds()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Adds the zone's offset, so the number shows local clock time: one hour east of UTC, 1000
    // becomes 4600.
    return static_cast<long long>(now) + local.tm_gmtoff;
}

std::string ReplaceExportTimestamp(const std::string& name, long long localSeconds)
{
    static const std::string placeholder = "%timestamp%";
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.find(placeholder) == std::string::npos)
        return name;
    std::string result = name;
    const std::string seconds = std::to_string(localSeconds);
    // Replaces every occurrence and goes on after the digits just put in: with 4600,
    // "a%timestamp%.txt" becomes "a4600.txt".
    for (std::size_t pos = result.find(placeholder); pos != std::string::npos;
         pos = result.find(placeholder, pos + seconds.size()))
        result.replace(pos, placeholder.size(), seconds);
    return result;
}

std::string ReplaceExportTimestamp(const std::string& name)
{
    return ReplaceExportTimestamp(name, LocalUnixSeconds());
}

} // namespace kastro
