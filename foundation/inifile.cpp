/*
 * Keeps an INI file in memory as sections of entries, each holding the raw line beside its parsed
 * key and value. Reads use the parsed parts, writes replace both, and UpdateFile puts the raw
 * lines back in order, which is how comments and damaged lines survive. Changes stay in memory
 * until UpdateFile is called. Lookups run from the top and stop at the first match, so the keys of
 * a repeated section are written back but not found.
 */
#include "foundation/inifile.h"

#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"

#include <climits>

namespace kastro {

IniFile::IniFile(std::string path)
    : path_(std::move(path))
{
    std::string text;
    // When reading fails, the object simply starts without sections, and later writes can build a
    // new file from it.
    if (ReadTextFile(path_, text, &encoding_))
        Parse(text);
}

void IniFile::Parse(const std::string& text)
{
    int lineNumber = 0;
    for (const std::string& line : SplitLines(text)) {
        ++lineNumber;
        const std::string_view t = TrimSpaces(line);
        if (t.starts_with('[')) {
            const size_t close = t.find(']');
            if (close != std::string_view::npos) {
                // For "[ Main ]" the bracket is found at 7, the six characters between are " Main
                // ", and the section is named "Main".
                sections_.push_back({std::string(TrimSpaces(t.substr(1, close - 1))), {}});
                continue;
            }
        }
        const bool comment = t.empty() || t.starts_with(';') || t.starts_with('#');
        const size_t eq = t.find('=');
        // A line starting with "[" gets here only when it has no "]"; it counts as damaged even if
        // it contains "=". So does "=5", whose key would be empty.
        const bool damaged = !comment && (eq == std::string_view::npos || TrimSpaces(t.substr(0, eq)).empty() || t.starts_with('['));
        if (damaged)
            // The line itself stays out of the log: a file may keep a secret in it.
            LogWarning(path_ + ", line " + std::to_string(lineNumber) + ": not a key line, skipped");
        // Key lines above the first section are kept for writing back too, but no read finds them.
        if (sections_.empty()) {
            preamble_.push_back(line);
            continue;
        }
        Entry entry{{}, {}, line};
        if (!comment && !damaged) {
            // The split is at the first "=", so "a=b=c" gives the key "a" and the value "b=c".
            entry.key = TrimSpaces(t.substr(0, eq));
            entry.value = TrimSpaces(t.substr(eq + 1));
        }
        sections_.back().entries.push_back(std::move(entry));
    }
}

IniFile::Section* IniFile::FindSection(std::string_view name)
{
    for (auto& section : sections_)
        if (SameTextAscii(section.name, name))
            return &section;
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const
{
    // The cast only shares the search: the other overload changes nothing, and its result becomes
    // const again here.
    return const_cast<IniFile*>(this)->FindSection(name);
}

const IniFile::Entry* IniFile::FindEntry(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return nullptr;
    for (const auto& entry : s->entries)
        if (!entry.key.empty() && SameTextAscii(entry.key, key))
            return &entry;
    return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const
{
    return FindEntry(section, key) != nullptr;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const Entry* e = FindEntry(section, key);
    return e ? e->value : std::string(fallback);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    const Entry* e = FindEntry(section, key);
    long long v = 0;
    // The value is parsed in a wider type first, so 3000000000 gives the fallback instead of
    // wrapping into a wrong int.
    if (!e || !TextToInt(e->value, v) || v < INT_MIN || v > INT_MAX)
        return fallback;
    return static_cast<int>(v);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    const Entry* e = FindEntry(section, key);
    long long v = 0;
    if (!e || !TextToInt(e->value, v))
        return fallback;
    return v != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const
{
    const Entry* e = FindEntry(section, key);
    return e ? TextToFloatDef(e->value, fallback) : fallback;
}

void IniFile::ReadSections(StringList& sections) const
{
    sections.Clear();
    for (const auto& section : sections_)
        sections.Add(section.name);
}

void IniFile::ReadSection(std::string_view section, StringList& keys) const
{
    keys.Clear();
    if (const Section* s = FindSection(section))
        for (const auto& entry : s->entries)
            if (!entry.key.empty())
                keys.Add(entry.key);
}

void IniFile::ReadSectionValues(std::string_view section, StringList& lines) const
{
    lines.Clear();
    if (const Section* s = FindSection(section))
        for (const auto& entry : s->entries)
            if (!entry.key.empty())
                lines.Add(entry.key + "=" + entry.value);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section* s = FindSection(section);
    if (!s) {
        sections_.push_back({std::string(section), {}});
        // Adding a section may move the others in memory, so the pointer is taken after the push.
        s = &sections_.back();
    }
    std::string line = std::string(key) + "=" + std::string(value);
    for (auto& entry : s->entries) {
        if (!entry.key.empty() && SameTextAscii(entry.key, key)) {
            entry.value = value;
            // The raw line is what gets saved, so it must change with the value. The key keeps the
            // file's spelling: writing 7 to "width" over "Width = 5" saves "Width=7".
            entry.raw = entry.key + "=" + std::string(value);
            return;
        }
    }
    // A new key goes after the section's last key, before trailing blank lines.
    auto at = s->entries.end();
    // With "a=1" and two blank lines, the position steps back from 3 to 1 and the new key lands
    // right below "a=1".
    while (at != s->entries.begin() && TrimSpaces(std::prev(at)->raw).empty())
        --at;
    s->entries.insert(at, Entry{std::string(key), std::string(value), std::move(line)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteSingle(std::string_view section, std::string_view key, float value)
{
    std::string text = FloatToText(value);
    for (int digits = 1; digits <= 9; ++digits) {
        const std::string candidate = FloatToText(value, digits);
        double back = 0;
        // The comparison is made in single precision: 0.1f is stored as "0.1", although the double
        // 0.1 differs from the widened float. NaN equals nothing, so it keeps the default text
        // from above.
        if (TextToFloat(candidate, back) && static_cast<float>(back) == value) {
            text = candidate;
            break;
        }
    }
    WriteString(section, key, text);
}

bool IniFile::UpdateFile() const
{
    std::vector<std::string> lines = preamble_;
    for (const auto& section : sections_) {
        // Section lines are rebuilt from the trimmed name, while the other lines go out as stored.
        lines.push_back("[" + section.name + "]");
        for (const auto& entry : section.entries)
            lines.push_back(entry.raw);
    }
    return WriteTextFile(path_, JoinLines(lines), encoding_);
}

} // namespace kastro
