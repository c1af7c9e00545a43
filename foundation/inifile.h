#pragma once
// INI text files: "[section]" lines open sections, "key=value" lines follow. Section
// and key names match without regard to letter case; the first of two equal keys
// counts. Everything the file holds (comments, keys nobody reads, damaged lines)
// is kept and written back; only values that are written change. Numbers use "."
// whatever the locale. Files are written with CR LF in the encoding they were read
// in (Windows-1250 for a new file).

#include "foundation/stringlist.h"
#include "foundation/textfile.h"

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class IniFile {
public:
    // Reads the file when it exists; a missing file reads as empty.
    explicit IniFile(std::string path);

    const std::string& FileName() const { return path_; }

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // A value that is not a whole number gives the fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    // Any non-zero integer is true; a value that is not an integer gives the fallback.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    double ReadFloat(std::string_view section, std::string_view key, double fallback) const;

    // The section names, in file order.
    void ReadSections(StringList& sections) const;
    // The keys of a section, and its lines as "key=value", in file order.
    void ReadSection(std::string_view section, StringList& keys) const;
    void ReadSectionValues(std::string_view section, StringList& lines) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // The shortest text that reads back as the same single-precision value.
    void WriteSingle(std::string_view section, std::string_view key, float value);

    // Writes the whole file; false (logged) when it cannot be written.
    bool UpdateFile() const;

private:
    struct Entry {
        std::string key; // empty for a line that is not a key (comment, blank, damaged)
        std::string value;
        std::string raw;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void Parse(const std::string& text);
    Section* FindSection(std::string_view name);
    const Section* FindSection(std::string_view name) const;
    const Entry* FindEntry(std::string_view section, std::string_view key) const;

    std::string path_;
    TextEncoding encoding_ = TextEncoding::Ansi;
    std::vector<std::string> preamble_; // lines before the first section
    std::vector<Section> sections_;
};

} // namespace kastro
