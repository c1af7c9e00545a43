#pragma once
// Export templates ("<ext>.Ktemplate" in the export folder's "template" folder): the
// keys, the settings of numbers and fixed widths, and the header, row and footer
// lines with their placeholders.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

struct TExportTemplateSettings {
    int EDIM = 10, EDIMDEC = 0, EKOL = 1, EKOLDEC = 0, EEXTMODE = 1, EEXTINC = 2, ENAME = 0, EFOLDER = 0;
    char EDECSEP = ',';
    bool EFIXSPACE = false;
    std::array<int, 62> columnWidths{};  // ESPACES, then ELENn
    std::array<int, 3> counterWidths{};  // ILEN0 control number, ILEN1 row count, ILEN2 row number
};

struct TExportTemplate {
    // Every parse starts from the default settings. Throws std::runtime_error when a
    // setting's value is not a whole number.
    static TExportTemplate Parse(const std::vector<std::string>& lines);

    std::string EXT, SCRIPT, DATASCRIPT;
    std::array<std::string, 10> FUNC;  // FUNC1 .. FUNC10
    bool RAZDVOJI = false;
    std::vector<std::string> header, row, footer;
    TExportTemplateSettings settings;
};

// The export folder's "template" folder.
std::string ExportTemplateFolder();
// The lines of the extension's template file; none when there is no such file.
std::optional<std::vector<std::string>> GetExtFile(const std::string& ext);

} // namespace kastro
