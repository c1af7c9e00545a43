/*
 * Writes a list of comma-text rows to one or several text files by filling a template's
 * placeholders, or hands the whole job to the script the template names. FileExport parses the
 * template, settles extension, folder and numbering, splits the rows with GroupRows and then
 * builds and writes one file after another. Row indexes tie it together: the split values, the row
 * groups and the objects attached to the list share them, so the list must keep its order during
 * an export. Column values pass through FormExportValue, while the control number is summed from
 * the unscaled cells.
 */
#include "reports/exporttemplatewriter.h"

#include "costing/functionrunner.h"
#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textfile.h"
#include "foundation/texthelpers.h"
#include "model/daska.h"
#include "reports/exportsetup.h"
#include "reports/exporttemplate.h"
#include "reports/partlistrows.h"
#include "reports/scriptextract.h"

#include <cfenv>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace kastro {

namespace fs = std::filesystem;

namespace {

// Limits the spaces added, not the final width: with width 100, "ab" ends up 89 characters long.
constexpr int kMaxPadding = 87;

// Nearest value, ties to even.
double RoundEven(double value, int decimals)
{
    const double scale = PowerOfTen(decimals);
    // nearbyint follows the current floating-point rounding mode, and ties go to even only under
    // the default one: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value * scale) / scale;
}

bool ReadExportNumber(std::string text, double& value)
{
    // A comma, when there is one, is the decimal separator.
    if (text.find(',') != std::string::npos)
        for (char& c : text)
            if (c == ',')
                c = '.';
    return TextToFloat(text, value);
}

// A width of zero or less means no fixed width. With width 4, "Board" is cut to "Boar" and "Oak"
// gets one space.
std::string FixWidth(std::string value, int width)
{
    if (width <= 0)
        return value;
    if (int(value.size()) > width)
        return value.substr(0, std::size_t(width));
    value.append(std::size_t(std::min(width - int(value.size()), kMaxPadding)), ' ');
    return value;
}

std::string Value(const std::vector<std::string>& values, int column)
{
    // A row with too few cells reads as empty text. Only the upper end is checked, so the column
    // must not be negative.
    return column < int(values.size()) ? values[std::size_t(column)] : std::string();
}

void ReplaceColumns(std::string& line, const std::vector<std::string>& values, bool headerLine,
                    const TExportTemplateSettings& settings)
{
    // Placeholders of columns the row does not have stay in the line as written.
    const int columns = std::min(int(values.size()), kExportColumns);
    // One pass per column: a value holding its own placeholder is left as it is.
    for (int c = 0; c < columns; ++c) {
        const auto value = [&](std::size_t) { return FormExportValue(values[std::size_t(c)], c, headerLine, settings); };
        line = ReplaceTokensOnce(line, {"[" + ExportColumnLongName(c) + "]", "[" + ExportColumnPlainName(c) + "]"}, value);
    }
}

void ReplaceCounter(std::string& line, const char* name, const std::string& value, int width, bool fixed)
{
    const std::string text = fixed ? FixWidth(value, width) : value;
    line = ReplaceTokensOnce(line, {{std::string("[") + name + "]", text}});
}

struct ExportFileRows {
    std::vector<int> rows;  // indexes into the row list
};

double RoundedThickness(const std::vector<std::string>& values)
{
    double thickness = 0;
    ReadExportNumber(Value(values, 8), thickness);
    // Whole numbers with ties to even, so 18.5 and 18 count as the same thickness.
    return RoundEven(thickness, 0);
}

// Each group gets its first row when it is created, so with at least one input row a caller may
// read rows[0] of every group. Groups come in the order their first rows appear, and rows keep
// their order inside a group.
std::vector<ExportFileRows> GroupRows(const std::vector<std::vector<std::string>>& values, bool split, int column)
{
    std::vector<ExportFileRows> files;
    if (!split) {
        files.emplace_back();
        for (int r = 0; r < int(values.size()); ++r)
            files.back().rows.push_back(r);
        return files;
    }
    // Without a column for the first position the rows split by thickness alone.
    auto text = [&](int r) { return column >= 0 ? Value(values[std::size_t(r)], column) : std::string(); };
    std::size_t current = 0;
    bool started = false;
    std::string lastText;
    double lastThickness = 0;
    for (int r = 0; r < int(values.size()); ++r) {
        const std::string t = text(r);
        const double thickness = RoundedThickness(values[std::size_t(r)]);
        // A row that repeats the previous row's text and rounded thickness stays in the same file.
        // Any other row searches the files from the start, comparing its text and unrounded
        // thickness cell with each file's first row, and opens a new file when none matches. Rows
        // A 18, B 18, A 18 thus go to files 0, 1 and 0.
        if (!started || t != lastText || thickness != lastThickness) {
            current = files.size();
            for (std::size_t f = 0; f < files.size() && current == files.size(); ++f)
                if (text(files[f].rows[0]) == t &&
                    Value(values[std::size_t(files[f].rows[0])], 8) == Value(values[std::size_t(r)], 8))
                    current = f;
            if (current == files.size())
                files.emplace_back();
            started = true;
            lastText = t;
            lastThickness = thickness;
        }
        files[current].rows.push_back(r);
    }
    return files;
}

void ScriptExport(StringList& rows, const TExportTemplate& t, const std::string& fileName, const TExportLayout& layout)
{
    const std::string script = ExportTemplateFolder() + t.SCRIPT;
    // A script that is not there ends the export without an error.
    if (!fs::is_regular_file(script))
        return;
    TUtrosenoExportFunction function("EXPORTFUNC", script);
    function.RunFunctionEngine(nullptr);
    StringList delimiters;
    for (const std::string& d : layout.Delimiter)
        delimiters.Add(d);
    function.RunFunction(rows, std::vector<int>(layout.Redosljed.begin(), layout.Redosljed.end()), 1, fileName,
                         delimiters);
}

TKastroObject* RowObject(const StringList& rows, int index)
{
    // The pointer form of any_cast gives null instead of throwing when the row holds something
    // else. The type must match exactly, so an object stored under its base pointer type is not
    // found.
    if (const auto* board = std::any_cast<Tdaska*>(&rows.Object(index)))
        return *board;
    return nullptr;
}

} // namespace

std::string FormExportValue(const std::string& text, int column, bool headerLine, const TExportTemplateSettings& s)
{
    std::string value = text;
    const bool numeric = headerLine ? column >= 8 && column <= 10 : column >= 7 && column <= 10;
    double number = 0;
    // Text that does not read as a number passes through unscaled. In a row line with EDIM 10 and
    // EDIMDEC 0, "60,5" in column 9 becomes 605; with EDIM 1, EDIMDEC 1 and the default separator
    // it comes out as "60,5" again.
    if (numeric && ReadExportNumber(text, number)) {
        const bool quantityDecimals = headerLine ? column == 8 : column == 7;
        const int decimals = std::max(0, quantityDecimals ? s.EKOLDEC : s.EDIMDEC);
        number *= column == 7 ? s.EKOL : s.EDIM;
        value = FloatToFixed(RoundEven(number, decimals), decimals);
        if (const std::size_t point = value.find('.'); point != std::string::npos)
            value[point] = s.EDECSEP;
    } else if (column == 13) {
        // Upper or lower case does not matter here, and text other than these two words is left as
        // it is.
        const std::string upper = UpperUtf8(text);
        if (upper == "TRUE")
            value = "0";
        else if (upper == "FALSE")
            value = "1";
    }
    // Comes last so that the width applies to the finished text. It can therefore cut digits:
    // "605" in a width of 2 becomes "60". The column has to be below 62, the size of the width
    // table.
    if (s.EFIXSPACE)
        value = FixWidth(value, s.columnWidths[std::size_t(column)]);
    return value;
}

std::string ExportControlNumber(const std::vector<std::vector<std::string>>& rows)
{
    double sum = 0;
    for (const auto& values : rows)
        for (int column : {9, 10}) {
            double number = 0;
            // Each cell is rounded before it is added, so "1200,4" and "600,5" add 1200 and 600.
            // Cells that do not read as numbers add nothing.
            if (ReadExportNumber(Value(values, column), number))
                sum += RoundEven(number, 0);
        }
    std::string text = FloatToFixed(sum, 0);
    // The zeros guarantee six characters for the cut below: 1800 gives "001800", and 1234567 gives
    // "234567".
    if (text.size() < 6)
        text = "000000" + text;
    return text.substr(text.size() - 6);
}

std::string SafeExportFileName(const std::string& name)
{
    std::string safe;
    // The loop variable is unsigned because bytes of non-English letters could be negative as
    // plain char and would then be replaced as control characters.
    for (unsigned char c : name)
        safe += c < 32 || std::string_view("/\\:*?\"<>|").find(char(c)) != std::string_view::npos ? '_' : char(c);
    // ".." alone or as a part would climb out of the folder.
    for (std::size_t pos = safe.find(".."); pos != std::string::npos; pos = safe.find("..", pos))
        safe.replace(pos, 2, "__");
    return safe;
}

std::vector<std::string> FileExport(StringList& rows, const std::string& chosenName, const std::string& ext,
                                    const std::vector<std::string>& templateLines, const TExportLayout& layout)
{
    const TExportTemplate t = TExportTemplate::Parse(templateLines);
    std::string extension = t.EXT.empty() ? ext : t.EXT;
    // The point must be part of the text because it is later joined to file names directly and
    // counted when the name is shortened for numbering.
    if (!extension.empty() && extension[0] != '.')
        extension = "." + extension;
    fs::path fileName = fs::path(chosenName).replace_extension(extension);
    // The script replaces the whole built-in export. The returned list is empty even when the
    // script ran, so it does not tell whether anything was written.
    if (!t.SCRIPT.empty()) {
        ScriptExport(rows, t, fileName.string(), layout);
        return {};
    }
    // A template with only a footer writes no file.
    if ((t.header.empty() && t.row.empty()) || rows.Empty())
        return {};
    const TExportTemplateSettings& s = t.settings;
    TScriptExtract extractor;
    if (!t.DATASCRIPT.empty())
        extractor.PrepareScriptExtract(t);

    fs::path folder = fileName.parent_path();
    const std::string base = fileName.stem().string();
    // Puts the output in a folder of its own: "out/job.csv" becomes "out/job/job.csv". A folder
    // that already exists is no error.
    if (s.EFOLDER == 1) {
        folder /= base;
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            throw std::runtime_error("Cannot create folder " + folder.string() + ": " + error.message());
        fileName = folder / (base + extension);
    }
    // The file number takes the place of up to two characters at the end of the extension:
    // "job.csv" is cut to "job.c" and becomes "job.c01", then "job.c02". A one-letter extension
    // goes completely, point included.
    std::string numbered = fileName.string();
    if (s.EEXTINC > 0)
        numbered.resize(numbered.size() - std::min<std::size_t>(2, extension.size()));

    // Entry r belongs to row r of the list; the loops below rely on this to pair a row's values
    // with its object.
    std::vector<std::vector<std::string>> values;
    for (int r = 0; r < rows.Count(); ++r)
        values.push_back(SplitCommaText(rows[r]));

    std::vector<std::string> written;
    const std::vector<ExportFileRows> files = GroupRows(values, t.RAZDVOJI, layout.FirstColumn());
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::vector<int>& fileRows = files[f].rows;
        const std::vector<std::string>& first = values[std::size_t(fileRows[0])];
        std::vector<std::vector<std::string>> fileValues;
        for (int r : fileRows)
            fileValues.push_back(values[std::size_t(r)]);
        std::vector<std::string> out;
        // Each line is a copy, so the template keeps its placeholders for the next row and file.
        // Header columns are filled from the file's first row, while the counters cover all of its
        // rows.
        for (std::string line : t.header) {
            ReplaceCounter(line, "KONTBR", ExportControlNumber(fileValues), s.counterWidths[0], s.EFIXSPACE);
            ReplaceCounter(line, "BRREDOVA", std::to_string(fileRows.size()), s.counterWidths[1], s.EFIXSPACE);
            ReplaceColumns(line, first, true, s);
            out.push_back(std::move(line));
        }
        for (std::size_t n = 0; n < fileRows.size(); ++n)
            for (std::string line : t.row) {
                // The script sees the line while its counter and column placeholders are still
                // unfilled, and placeholders left in the line afterwards are filled as usual.
                if (!t.DATASCRIPT.empty())
                    extractor.DoScriptDataExtract(line, RowObject(rows, fileRows[n]));
                ReplaceCounter(line, "REDNIBROJ", std::to_string(n + 1), s.counterWidths[2], s.EFIXSPACE);
                ReplaceColumns(line, values[std::size_t(fileRows[n])], false, s);
                out.push_back(std::move(line));
            }
        // Footer lines are copied as they stand, without replacing placeholders.
        out.insert(out.end(), t.footer.begin(), t.footer.end());

        std::string path;
        // Naming by content goes before numbering: "Oak" in column 4 with thickness 18 and
        // extension ".csv" gives "Oak_18.csv".
        if (s.ENAME == 1 && t.RAZDVOJI) {
            const std::string thickness = FloatToFixed(RoundedThickness(first), 0);
            path = (folder / SafeExportFileName(Value(first, 4) + "_" + thickness + extension)).string();
        } else if (s.EEXTINC == 0) {
            path = fileName.string();
        } else {
            // Numbers start at 1 with at least two digits; from 100 on the name simply grows
            // longer.
            const std::size_t number = f + 1;
            path = numbered + (number < 10 ? "0" : "") + std::to_string(number);
        }
        if (!WriteTextFile(path, JoinLines(out), TextEncoding::Ansi))
            throw std::runtime_error("Cannot create file " + path);
        written.push_back(path);
    }
    return written;
}

} // namespace kastro
