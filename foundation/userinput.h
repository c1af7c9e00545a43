#pragma once
// Questions to the user from code that knows no windows: one text, one number or
// several numbers in the desktop input box. The user interface installs the box;
// until it does (and in headless runs) nothing is asked and the answer is "cancel".

#include <functional>
#include <string>
#include <vector>

namespace kastro {

// Checks one field (its index and text) when the user confirms; false with an error
// text keeps the box open.
using TValidateInput = std::function<bool(int index, const std::string& text, std::string& error)>;

// Asks for the texts of the prompts, each field filled with its value; true with the
// new texts when the user confirmed. Numeric fields take numbers only.
using TInputHandler = std::function<bool(const std::string& caption, const std::vector<std::string>& prompts,
                                         std::vector<std::string>& values, bool numeric,
                                         const TValidateInput& validator)>;
// An empty handler asks nothing again.
void SetDesktopInputHandler(TInputHandler handler);

bool DesktopInputString(const std::string& caption, const std::string& prompt, std::string& value,
                        const TValidateInput& validator = nullptr);
bool DesktopInputValue(const std::string& caption, const std::string& prompt, float& value,
                       const TValidateInput& validator = nullptr);
// One field per prompt; a field whose text is not a number keeps its value. Throws
// std::invalid_argument with no prompt or fewer values than prompts.
bool DesktopInputValues(const std::string& caption, const std::vector<std::string>& prompts,
                        const TValidateInput& validator, std::vector<float>& values);

// A value as the box shows it: at most six significant digits, no trailing zeros.
std::string InputValueText(float value);

} // namespace kastro
