/*
 * Turns comma-text rows into delimited lines, picking columns in the order the layout gives.
 * PlainExportLine does the work for both outputs: the file writer passes it a callback that
 * reports missing values and joins the lines, while the clipboard version passes none and simply
 * appends.
 */
#include "reports/plainexport.h"

#include "foundation/stringlist.h"
#include "foundation/textfile.h"
#include "foundation/useralerts.h"
#include "reports/exportsetup.h"

namespace kastro {

std::string ExportDelimiterText(const std::string& delimiter)
{
    if (delimiter == "T")
        return "\t";
    if (delimiter == "E")
        return "\r";
    // An empty delimiter yields an empty string, as substr(0, 1) is valid on empty text.
    return delimiter.substr(0, 1);
}

std::string PlainExportLine(const std::vector<std::string>& values, const TExportLayout& layout,
                            const TMissingExportValue& missing)
{
    std::string line;
    for (int p = 0; p < kExportPositions; ++p) {
        const int column = layout.Redosljed[std::size_t(p)];
        // A negative column marks an unused position and writes neither value nor delimiter. A
        // missing value still gets its delimiter, so later fields keep their places.
        if (column < 0)
            continue;
        if (column < int(values.size()))
            line += values[std::size_t(column)];
        else if (missing)
            missing(column);
        line += ExportDelimiterText(layout.Delimiter[std::size_t(p)]);
    }
    return line;
}

bool WritePlainExport(const StringList& rows, const TExportLayout& layout, const std::string& fileName)
{
    std::vector<std::string> lines;
    for (int r = 0; r < rows.Count(); ++r)
        lines.push_back(PlainExportLine(SplitCommaText(rows[r]), layout,
                                        [](int column) { ShowMessage("Fali podatak: " + std::to_string(column)); }));
    return WriteTextFile(fileName, JoinLines(lines), TextEncoding::Ansi);
}

std::string PlainExportClipboardText(const StringList& rows, const TExportLayout& layout)
{
    std::string text;
    // Nothing separates the rows here except the delimiters the layout itself supplies.
    for (int r = 0; r < rows.Count(); ++r)
        text += PlainExportLine(SplitCommaText(rows[r]), layout);
    return text;
}

} // namespace kastro
