#pragma once
// The plain export of rows through the active column order: each used position's
// value followed by its delimiter ("T" a tab, "E" a carriage return alone, else the
// first character), to a file or to the clipboard text.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class StringList;
struct TExportLayout;

// Called with the column index a row has no value for.
using TMissingExportValue = std::function<void(int column)>;

std::string ExportDelimiterText(const std::string& delimiter);
std::string PlainExportLine(const std::vector<std::string>& values, const TExportLayout& layout,
                            const TMissingExportValue& missing = {});
// One line per row, saved in Windows-1250 with CR LF; each missing value shows
// "Fali podatak: " and its index and is written empty. False when the file cannot be
// written.
bool WritePlainExport(const StringList& rows, const TExportLayout& layout, const std::string& fileName);
// All rows one after another, missing values empty without a message.
std::string PlainExportClipboardText(const StringList& rows, const TExportLayout& layout);

} // namespace kastro
