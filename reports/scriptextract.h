#pragma once
// The data functions of an export template: "[FUNC1]" to "[FUNC10]" in row lines are
// filled by functions of the template's "DATASCRIPT" file, called with the row's board.

#include <array>
#include <string>

namespace kastro {

class TKastroObject;
struct TExportTemplate;

class TScriptExtract {
public:
    void PrepareScriptExtract(const TExportTemplate& exportTemplate);
    // Each placeholder present in exact case is replaced, in any case, by its
    // function's text (empty without a function or script file).
    void DoScriptDataExtract(std::string& line, TKastroObject* object) const;

    std::string ScriptName;
    std::array<std::string, 10> Funcnames;
};

} // namespace kastro
