/*
 * Turns the text fields of model files into numbers, words, colours, texture paths and matrices.
 * The list parsers cut their text with SplitModelWords and go word by word; in the numeric ones
 * the first word that does not convert throws, so the caller gets the whole list or none.
 * FindTextureFile works on the disk instead, probing candidate paths until one is a regular file.
 */
#include "scene/import/modeltext.h"

#include "foundation/paths.h"
#include "foundation/numtext.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace kastro {
namespace {

// Where char is signed, bytes from 128 up are negative and fail the first test, so UTF-8 letters
// stay inside words. Code 0 is no blank either.
bool IsModelBlank(char c)
{
    return c >= 1 && c <= 32;
}

float ModelWordToFloat(std::string_view word, char separator)
{
    double value = 0;
    bool ok;
    if (separator == ',') {
        // In comma mode a point is refused: the colour parts "0,5" and "0.5" together choose the
        // comma, and the second part throws.
        if (word.find('.') != std::string_view::npos)
            throw ModelConversionError("'" + std::string(word) + "' is not a valid floating point value");
        std::string text(word);
        std::replace(text.begin(), text.end(), ',', '.');
        ok = TextToFloat(std::string_view(text), value);
    } else {
        ok = TextToFloat(word, value);
    }
    // The range is tested on the double, before narrowing: 1e39 is finite there but too large for
    // a float.
    if (!ok || !std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw ModelConversionError("'" + std::string(word) + "' is not a valid floating point value");
    return float(value);
}

// The file a data-file path names, found without regard to letter case; empty
// when there is none.
std::string ExistingModelFile(const std::string& path)
{
    if (path.empty())
        return {};
    const bool absolute = path[0] == '/' || path[0] == '\\';
    const std::string found = FindPathNoCase(absolute ? "/" : "", std::string_view(path).substr(absolute ? 1 : 0));
    std::error_code error;
    return std::filesystem::is_regular_file(found, error) ? found : std::string();
}

} // namespace

std::vector<std::string_view> SplitModelWords(std::string_view text)
{
    // The views point into the caller's text, which must outlive them. Runs of blanks and blanks
    // at the ends give no empty words.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsModelBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsModelBlank(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::vector<float> ParseFloatList(std::string_view text)
{
    std::vector<float> numbers;
    char separator = '.';
    for (std::string_view word : SplitModelWords(text)) {
        // The separator carries over to later words. In "1.5,2" the comma is met last, so the
        // point left in the word makes it throw.
        for (char c : word)
            if (c == '.' || c == ',')
                separator = c;
        numbers.push_back(ModelWordToFloat(word, separator));
    }
    return numbers;
}

std::vector<int> ParseIntList(std::string_view text)
{
    std::vector<int> numbers;
    for (std::string_view word : SplitModelWords(text)) {
        long long value = 0;
        if (!TextToInt(word, value) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max())
            throw ModelConversionError("'" + std::string(word) + "' is not a valid integer value");
        numbers.push_back(int(value));
    }
    return numbers;
}

std::vector<std::string> ParseStringList(std::string_view text)
{
    std::vector<std::string> words;
    for (std::string_view word : SplitModelWords(text))
        words.emplace_back(word);
    return words;
}

Vec4f ParseColor(std::string_view red, std::string_view green, std::string_view blue)
{
    const bool comma = (red.find(',') != std::string_view::npos) || (green.find(',') != std::string_view::npos) ||
                       (blue.find(',') != std::string_view::npos);
    const char separator = comma ? ',' : '.';
    return {ModelWordToFloat(red, separator), ModelWordToFloat(green, separator), ModelWordToFloat(blue, separator), 1};
}

bool FindTextureFile(const std::string& folder, const std::string& name, std::string& resolved)
{
    std::string backslashed = name;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    const std::string last = FileNamePart(backslashed);
    // The folder is joined with nothing in between, so it must end in a separator. The first
    // existing file wins.
    for (const std::string& candidate : {backslashed, folder + backslashed, last, folder + last}) {
        const std::string found = ExistingModelFile(candidate);
        if (!found.empty()) {
            resolved = found;
            return true;
        }
    }
    resolved = backslashed;
    return false;
}

Mat4f TransposeMatrix(const float (&a)[16])
{
    Mat4f m;
    // The number in row j, column i lands in m[i][j]: a[3], the end of the first row, goes to
    // m[3][0].
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = a[4 * j + i];
    return m;
}

} // namespace kastro
