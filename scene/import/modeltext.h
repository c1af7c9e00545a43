#pragma once
// Text helpers of the model readers: number and word lists, colours, texture files
// named by model files, and row-major matrices.

#include "foundation/vectormath.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

// A number in a model file that is not wholly a number.
class ModelConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The words of a text cut at every character of code 1 to 32.
std::vector<std::string_view> SplitModelWords(std::string_view text);

// Numbers with "." or "," as the decimal separator: the separator becomes whichever
// of the two was met last, so "1.5 2,5" gives 1.5 and 2.5. Throws
// ModelConversionError for a word that is not a finite number.
std::vector<float> ParseFloatList(std::string_view text);
std::vector<int> ParseIntList(std::string_view text);
std::vector<std::string> ParseStringList(std::string_view text);
// (red, green, blue, 1); "," is the separator when any of the texts holds one.
Vec4f ParseColor(std::string_view red, std::string_view green, std::string_view blue);

// The texture file a model names, tried as it stands, in the folder, by its last
// element alone and by that element in the folder ("/" and "\" alike, letter case
// ignored). Found: true and the file. Not found: false and the name with "\".
bool FindTextureFile(const std::string& folder, const std::string& name, std::string& resolved);

// Sixteen numbers listed row by row, transposed into the program's matrix layout.
Mat4f TransposeMatrix(const float (&a)[16]);

} // namespace kastro
