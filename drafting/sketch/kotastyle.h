#pragma once
// The default dimension style kept from one run to the next, and the evaluation of
// a value typed for a dimension.

#include <string>

namespace kastro {

class TBaseKota;

// One dimension record made from the default style and the default text style.
void SaveDefaultKotaStyle(const std::string& fileName);
// Only when the file exists: the default style and text style take the stored ones.
void LoadDefaultKotaStyle(const std::string& fileName);
// True with the value when the text is a valid expression with a finite result;
// else false with the parser's error text.
bool EvaluateKotaExpression(const std::string& text, double& value, std::string& error);
// Evaluates the text and, when valid, sets it as the dimension's value.
bool ApplyKotaValue(TBaseKota& kota, const std::string& text, std::string& error);

} // namespace kastro
