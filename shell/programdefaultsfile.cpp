/*
 * Reads and writes the program defaults as text, with the key table deciding which field a line
 * belongs to and how its value is formatted. Loading sets factory values, decodes the file to
 * UTF-8, splits it into lines and stores them one by one; only after all lines succeed are
 * material names turned into ids and the hardware definitions loaded. Outline settings pass
 * through a plain staging record in both directions. Failures come back in the result, with the
 * line and key when a value caused them.
 */
#include "shell/programdefaultsfile.h"

#include "foundation/codepage.h"
#include "foundation/paths.h"
#include "shell/defaultskeys.h"
#include "shell/legacydefaults.h"
#include "shell/outlinevalues.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>

namespace kastro {

namespace fs = std::filesystem;

namespace {

// An empty file gives an empty text and one that cannot be opened gives nothing, so the caller can
// tell them apart.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines end at CR LF, LF or CR.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // CR LF counts as one break: "a\r\nb" gives "a" and "b", not an empty line between them.
        // Blank lines are kept, so an index plus one is the line number in the file.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// A line without "=" has an empty name. Nothing is trimmed, so a space before "=" belongs to the
// name.
std::string NameOf(const std::string& line)
{
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

// The split is at the first "=", so "A=b=c" has the value "b=c".
std::string ValueOf(const std::string& line)
{
    const size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// The names in the file win over the ids in the file.
void LookUpMaterialIds(Tdefaultdata& data, const MaterialIdLookup& materialIdFromName)
{
    // The caller must check that the lookup is set, since calling an empty std::function throws.
    for (int i = 0; i <= 4; ++i)
        data.DefWalTex[i] = materialIdFromName(data.TexNames.DefWalName[i]);
    for (int i = 0; i <= 8; ++i)
        data.DefElmTex[i] = materialIdFromName(data.TexNames.DefElmName[i]);
}

std::string WithExtension(const std::string& fileName, const char* extension)
{
    return fs::path(fileName).replace_extension(extension).string();
}

DefaultsLoadResult ApplyLines(const std::vector<std::string>& lines, Tdefaultdata& data,
                              OutlineFileValues& outline, const DefaultsLinks& links)
{
    // A name that appears twice takes the value of its first line, whatever the case.
    std::unordered_map<std::string, size_t> firstLineOfName;
    for (size_t i = 0; i < lines.size(); ++i)
        firstLineOfName.emplace(UpperAscii(NameOf(lines[i])), i);

    DefaultsLoadResult result;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string name = NameOf(lines[i]);
        const DefaultsKey* key = FindDefaultsKey(name);
        if (!key)
            continue;
        const std::string value = ValueOf(lines[firstLineOfName.at(UpperAscii(name))]);
        // This key clears the whole list before its own value is stored, so file names set by
        // factory values or earlier lines do not survive it.
        if (key->key == "DPOFINAPPC")
            data.PotFileNames = {};
        if (auto error = StoreDefaultsValue(key->form, key->field(data, outline, key->index), value)) {
            result.ok = false;
            result.line = static_cast<int>(i) + 1;
            result.key = key->key;
            result.message = *error;
            return result;
        }
        // Handed on at once, so the program keeps the new count even when a later line stops the
        // load.
        if (key->key == "DEFBRDEC" && links.setProgramDecimals)
            links.setProgramDecimals(data.DefProjekt.BrojDecimala);
    }
    return result;
}

} // namespace

std::vector<std::string> DefaultsFileLines(const Tdefaultdata& data, const TOutlineInfo& outline)
{
    Tdefaultdata record = data; // the key table hands out writable fields
    OutlineFileValues drawing = OutlineValuesOf(outline);
    std::vector<std::string> lines;
    for (const DefaultsKey& key : DefaultsKeyTable())
        if (key.written)
            lines.push_back(key.key + "=" + FormatDefaultsValue(key.form, key.field(record, drawing, key.index)));
    return lines;
}

DefaultsLoadResult ApplyDefaultsLines(const std::vector<std::string>& lines, Tdefaultdata& data,
                                      TOutlineInfo& outline, const DefaultsLinks& links)
{
    OutlineFileValues drawing = OutlineValuesOf(outline);
    DefaultsLoadResult result = ApplyLines(lines, data, drawing, links);
    // Runs after a failed load too, so outline lines before the bad one take effect just as those
    // written straight into the record do.
    ApplyOutlineValues(drawing, outline);
    return result;
}

std::string ResolveDefaultsFileName(const std::string& fileName)
{
    const fs::path path(fileName);
    // A bare name such as "Default.kpo" has no parent folder and is looked up in the current one.
    const std::string folder = path.has_parent_path() ? path.parent_path().string() : ".";
    return FindPathNoCase(folder, path.filename().string());
}

std::string SaveDefaults(const std::string& fileName, const Tdefaultdata& data, const TOutlineInfo& outline)
{
    std::string text;
    for (const std::string& line : DefaultsFileLines(data, outline))
        text += line + "\r\n";
    // The text is complete and converted before the file is opened, because opening with trunc
    // empties it.
    const std::string bytes = Utf8ToCp1250(text);

    const std::string path = ResolveDefaultsFileName(fileName);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The state is tested after close, which flushes the buffer, so a write that fails only then
    // is also reported.
    return out ? path : std::string();
}

DefaultsLoadResult LoadDefaults(const std::string& fileName, Tdefaultdata& data, TOutlineInfo& outline,
                                const DefaultsLinks& links)
{
    // Comes before any reading so that keys absent from the file still have a value.
    SetFactoryDefaults(data, links.materialIdFromName);
    if (UpperAscii(fs::path(fileName).extension().string()) == ".SET")
        return LoadLegacyDefaults(fileName, data, outline, links);

    const std::string path = ResolveDefaultsFileName(fileName);
    // A missing "Default.kpo" leads to "Default.set" in the same folder.
    if (!fs::exists(path))
        return LoadLegacyDefaults(WithExtension(fileName, ".set"), data, outline, links);

    DefaultsLoadResult result;
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        result.ok = false;
        result.file = path;
        result.message = "the file cannot be read";
        return result;
    }
    result = ApplyDefaultsLines(SplitLines(Cp1250ToUtf8(*bytes)), data, outline, links);
    result.file = path;
    // The record keeps what was applied up to the bad line, but its ids and the hardware
    // definitions are not refreshed.
    if (!result.ok)
        return result;

    // Waits until all lines are in, since an id line may follow the name line it has to yield to.
    if (links.materialIdFromName)
        LookUpMaterialIds(data, links.materialIdFromName);
    links.LoadHardware(data.PotFileNames, data.PotFileNamePPC);
    return result;
}

void DefaultsLinks::LoadHardware(const TpotFiles& potFileNames, const std::string& definitionsFile) const
{
    constexpr int perTypeFilesLoaded = 5;
    // The range needs a list of at least five entries; later ones are not passed on.
    if (loadHardwareDefinitions)
        loadHardwareDefinitions({potFileNames.begin(), potFileNames.begin() + perTypeFilesLoaded}, definitionsFile);
}

std::string DescribeDefaultsError(const DefaultsLoadResult& result)
{
    std::string text = result.file;
    if (result.line > 0)
        text += ", line " + std::to_string(result.line) + ", key " + result.key;
    return text + ": " + result.message;
}

} // namespace kastro
