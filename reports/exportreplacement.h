#pragma once
// The export replacement table: per export column, old values (upper case) and their
// new values, kept in "Export.rpl" in the export folder, one comma-text line per column.

#include "foundation/stringlist.h"

#include <array>
#include <string>

namespace kastro {

class TreplaceList {
public:
    TreplaceList();

    // The column's entries (key=value); none outside 0..61.
    StringList* GetField(int column);
    const StringList* GetField(int column) const;
    // Replaces the value when the column holds its key (any letter case) with a
    // non-empty value; the first entry of a key counts. False when left alone.
    bool ReplaceString(int column, std::string& value) const;
    // Adds "KEY=" to the column (the value in upper case); false outside the columns.
    bool AddKey(int column, const std::string& value);
    void Clear();

    // 62 lines in Windows-1250 with CR LF; false when the file cannot be written.
    bool SaveToFile(const std::string& fileName) const;
    // Line k into column k; extra lines ignored; a missing file changes nothing.
    void ReadFromFile(const std::string& fileName);

private:
    std::array<StringList, 62> fields_;
};

// The program-wide table while an export window is open; none otherwise.
TreplaceList* ExportReplaceList();
void SetExportReplaceList(TreplaceList* list);
// "Export.rpl" in the export folder.
std::string ExportReplaceFileName();

// Every value of every row (comma text) through the table, the row joined again in
// comma text with its object kept; nothing without a table.
void ApplyExportReplacement(StringList& rows, const TreplaceList* table);
void ApplyExportReplacement(StringList& rows);

} // namespace kastro
