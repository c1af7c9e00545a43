#pragma once
// Writing export rows through a template: header, rows and footer per file, one file
// or one per material and thickness, numbered names, and the template's own script.

#include <string>
#include <vector>

namespace kastro {

class StringList;
struct TExportLayout;
struct TExportTemplateSettings;

// Writes the rows (comma text, each with its board) through the template lines to
// fileName, its extension replaced by the template's "EXT" or else by ext. Returns
// the files written in order. Throws std::runtime_error when a setting is not a
// number, a folder cannot be made or a file cannot be written; files written before
// stay.
std::vector<std::string> FileExport(StringList& rows, const std::string& fileName, const std::string& ext,
                                    const std::vector<std::string>& templateLines, const TExportLayout& layout);

// One column value as a template writes it (numbers scaled and rounded, grain as
// "0"/"1", fixed width).
std::string FormExportValue(const std::string& value, int column, bool headerLine,
                            const TExportTemplateSettings& settings);
// The control number: rounded lengths plus widths of the rows, its last six digits.
std::string ExportControlNumber(const std::vector<std::vector<std::string>>& rows);
// The file's name for material and thickness with only safe characters.
std::string SafeExportFileName(const std::string& name);

} // namespace kastro
