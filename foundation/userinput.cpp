/*
 * Puts questions to the user through one installed handler and turns the answers back into the
 * caller's types. The text and number calls meet in Ask, which checks the arguments first. They
 * work on copies, so a cancelled question leaves the caller's values untouched.
 */
#include "foundation/userinput.h"

#include "foundation/numformat.h"
#include "foundation/numtext.h"

#include <stdexcept>

namespace kastro {
namespace {

TInputHandler& Handler()
{
    static TInputHandler handler;
    return handler;
}

bool Ask(const std::string& caption, const std::vector<std::string>& prompts, std::vector<std::string>& values,
         bool numeric, const TValidateInput& validator)
{
    if (prompts.empty())
        throw std::invalid_argument("Prompt array must not be empty");
    if (values.size() < prompts.size())
        throw std::invalid_argument("Length of value array must be >= length of prompt array");
    // An empty handler counts as cancel; calling an empty std::function would throw instead.
    return Handler() && Handler()(caption, prompts, values, numeric, validator);
}

} // namespace

void SetDesktopInputHandler(TInputHandler handler)
{
    Handler() = std::move(handler);
}

std::string InputValueText(float value)
{
    return FloatGeneral(double(value), 6);
}

bool DesktopInputString(const std::string& caption, const std::string& prompt, std::string& value,
                        const TValidateInput& validator)
{
    std::vector<std::string> values{value};
    if (!Ask(caption, {prompt}, values, false, validator))
        return false;
    value = values[0];
    return true;
}

bool DesktopInputValue(const std::string& caption, const std::string& prompt, float& value,
                       const TValidateInput& validator)
{
    std::vector<float> values{value};
    if (!DesktopInputValues(caption, {prompt}, validator, values))
        return false;
    value = values[0];
    return true;
}

bool DesktopInputValues(const std::string& caption, const std::vector<std::string>& prompts,
                        const TValidateInput& validator, std::vector<float>& values)
{
    std::vector<std::string> texts;
    // Numbers travel as text of at most six significant digits, so 1234.567 is offered as 1234.57.
    for (float v : values)
        texts.push_back(InputValueText(v));
    if (!Ask(caption, prompts, texts, true, validator))
        return false;
    // Only prompted fields are written back: with two prompts and three values the third stays as
    // it was.
    for (size_t i = 0; i < prompts.size(); ++i) {
        double v = 0;
        if (TextToFloat(texts[i], v))
            values[i] = float(v);
    }
    return true;
}

} // namespace kastro
