/*
 * Holds replacement values per export column and applies them to comma-text rows. Each column is a
 * list of KEY=value entries, filled by AddKey or ReadFromFile and looked up by ReplaceString.
 * ApplyExportReplacement splits each row, passes every value to the list of its position and joins
 * the row again; without a table argument it uses the program-wide one.
 */
#include "reports/exportreplacement.h"

#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "reports/partlistrows.h"
#include "foundation/programfolders.h"

#include <filesystem>
#include <vector>

namespace kastro {

namespace {

TreplaceList*& ProgramReplaceList()
{
    // Holds a plain pointer and does not own the table: whoever sets it must set it back to null
    // before the table is destroyed.
    static TreplaceList* list = nullptr;
    return list;
}

} // namespace

TreplaceList::TreplaceList() = default;

StringList* TreplaceList::GetField(int column)
{
    // This bound must not exceed the 62 elements of fields_.
    if (column < 0 || column >= kExportColumns)
        return nullptr;
    return &fields_[std::size_t(column)];
}

const StringList* TreplaceList::GetField(int column) const
{
    // The cast only reuses the range check above; the result is handed out as const again.
    return const_cast<TreplaceList*>(this)->GetField(column);
}

bool TreplaceList::ReplaceString(int column, std::string& value) const
{
    const StringList* field = GetField(column);
    if (!field || field->Empty())
        return false;
    const std::string key = UpperUtf8(value);
    for (int i = 0; i < field->Count(); ++i)
        if (SameTextUtf8(field->Name(i), key)) {
            std::string replacement = field->ValueFromIndex(i);
            // The first matching entry ends the search. If its value is empty, as AddKey leaves
            // it, the text stays as it is and later entries with the same key are not tried.
            if (replacement.empty())
                return false;
            value = std::move(replacement);
            return true;
        }
    return false;
}

bool TreplaceList::AddKey(int column, const std::string& value)
{
    StringList* field = GetField(column);
    if (!field)
        return false;
    field->Add(UpperUtf8(value) + "=");
    return true;
}

void TreplaceList::Clear()
{
    for (StringList& field : fields_)
        field.Clear();
}

bool TreplaceList::SaveToFile(const std::string& fileName) const
{
    // The export folder may not exist yet in a new program folder.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), error);
    std::vector<std::string> lines;
    // A column without entries still gets its line, because reading assigns lines to columns by
    // position.
    for (const StringList& field : fields_)
        lines.push_back(field.CommaText());
    return WriteTextFile(fileName, JoinLines(lines), TextEncoding::Ansi);
}

void TreplaceList::ReadFromFile(const std::string& fileName)
{
    std::string text;
    if (!ReadTextFile(fileName, text))
        return;
    const std::vector<std::string> lines = SplitLines(text);
    // Columns beyond the file's last line keep the entries they had; call Clear first for a fresh
    // table.
    for (std::size_t k = 0; k < lines.size() && k < fields_.size(); ++k)
        fields_[k].SetCommaText(lines[k]);
}

TreplaceList* ExportReplaceList()
{
    return ProgramReplaceList();
}

void SetExportReplaceList(TreplaceList* list)
{
    ProgramReplaceList() = list;
}

std::string ExportReplaceFileName()
{
    return ExportFolder + "Export.rpl";
}

void ApplyExportReplacement(StringList& rows, const TreplaceList* table)
{
    if (!table)
        return;
    for (int r = 0; r < rows.Count(); ++r) {
        std::vector<std::string> values = SplitCommaText(rows[r]);
        // Values beyond the export columns have no list and go back into the row unchanged.
        for (std::size_t k = 0; k < values.size() && k < std::size_t(kExportColumns); ++k)
            table->ReplaceString(int(k), values[k]);
        rows.Set(r, JoinCommaText(values));
    }
}

void ApplyExportReplacement(StringList& rows)
{
    ApplyExportReplacement(rows, ExportReplaceList());
}

} // namespace kastro
