/*
 * Carries the default dimension style through a file by way of a temporary TOjectKota, and turns
 * typed text into a dimension's value. Loading fills the temporary first and copies it to the
 * shared defaults only after the read has succeeded, so a failed read leaves them whole. Typed
 * text goes through the evaluator, and only a finite result reaches the dimension.
 */
#include "drafting/sketch/kotastyle.h"

#include "drafting/sketch/dimensions.h"
#include "foundation/expressionparser.h"
#include "foundation/log.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace kastro {

void SaveDefaultKotaStyle(const std::string& fileName)
{
    TOjectKota kota;
    kota.SaveToFile(fileName);
}

void LoadDefaultKotaStyle(const std::string& fileName)
{
    std::error_code ec;
    // With the error code, a failed lookup counts as a missing file instead of throwing.
    if (!std::filesystem::exists(fileName, ec))
        return;
    TOjectKota kota;
    try {
        kota.LoadFromFile(fileName);
    } catch (const std::runtime_error& error) {
        // An empty or cut file (a save that failed) must not stop the program's start.
        LogWarning(fileName + ": " + error.what() + ", the dimension style is left as it was");
        return;
    }
    TdefaultKotaRec& style = DefaultKotaRec();
    style.kotaEndType = kota.KotaEndType();
    style.Boja = kota.Boja;
    style.debljinaLinije = kota.DebljinaLinije;
    style.EndScale = kota.EndScale();
    style.ShowPomocne = (kota.Showing & swHelpLines) != 0;
    TdefaultTextInfo& text = DefaultTextInfo();
    text.Alignment = kota.Text().Alignment();
    text.TextLayout = kota.Text().TextLayout();
    text.YOffset = kota.Text().YOffset();
    text.font = kota.Text().Font();
    DefaultTextBorder() = kota.Text().Border();
}

bool EvaluateKotaExpression(const std::string& text, double& value, std::string& error)
{
    TExpressionParser parser;
    parser.Optimize = true;
    try {
        value = parser.Evaluate(text);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // The parser can also report errors without throwing. By now value may be overwritten, so
    // callers must use it only on true.
    if (!parser.Errors.empty()) {
        error = parser.ErrorsText();
        return false;
    }
    if (!std::isfinite(value)) {
        error = std::isnan(value) ? "NAN" : "INF";
        return false;
    }
    return true;
}

bool ApplyKotaValue(TBaseKota& kota, const std::string& text, std::string& error)
{
    double value = 0;
    if (!EvaluateKotaExpression(text, value, error))
        return false;
    kota.SetValueAsFloat(value);
    return true;
}

} // namespace kastro
