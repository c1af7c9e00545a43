/*
 * Fills the function placeholders of an export line with text computed by the template's script.
 * PrepareScriptExtract has to run first, because DoScriptDataExtract takes the script name and the
 * ten function names from the fields it sets. Each placeholder found costs a script compilation,
 * so lines without one are passed over early.
 */
#include "reports/scriptextract.h"

#include "costing/functionrunner.h"
#include "foundation/textcase.h"
#include "reports/exporttemplate.h"

#include <filesystem>

namespace kastro {

namespace {

// Every occurrence of the placeholder, in any letter case.
void ReplaceAnyCase(std::string& line, const std::string& placeholder, const std::string& text)
{
    std::size_t pos = 0;
    while (pos + placeholder.size() <= line.size()) {
        if (SameTextUtf8(std::string_view(line).substr(pos, placeholder.size()), placeholder)) {
            line.replace(pos, placeholder.size(), text);
            // Continues behind the inserted text, so a result that contains the placeholder itself
            // is not expanded again without end.
            pos += text.size();
        } else {
            ++pos;
        }
    }
}

} // namespace

void TScriptExtract::PrepareScriptExtract(const TExportTemplate& exportTemplate)
{
    ScriptName = exportTemplate.DATASCRIPT;
    Funcnames = exportTemplate.FUNC;
}

void TScriptExtract::DoScriptDataExtract(std::string& line, TKastroObject* object) const
{
    const std::string script = ExportTemplateFolder() + ScriptName;
    for (int n = 1; n <= 10; ++n) {
        // The closing bracket keeps "[FUNC1]" from matching inside "[FUNC10]".
        const std::string placeholder = "[FUNC" + std::to_string(n) + "]";
        if (line.find(placeholder) == std::string::npos)
            continue;
        std::string result;
        const std::string& name = Funcnames[std::size_t(n - 1)];
        if (!name.empty() && !ScriptName.empty() && std::filesystem::is_regular_file(script)) {
            // Compiled anew for every call, so a script may keep no state between rows.
            TExtractDaskaDataFunction function(UpperUtf8(name), script);
            function.RunFunctionEngine(nullptr);
            function.RunFunction(object, result);
        }
        ReplaceAnyCase(line, placeholder, result);
    }
}

} // namespace kastro
