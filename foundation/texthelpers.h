#pragma once
// Small text routines shared by file readers, lists and windows.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class StringList;

// The 0-terminated text is exactly the word. The bytes stop at the first difference,
// a 0 of a shorter text among them, so nothing past the text's end is read; no
// strlen first, as the names and values of a parsed document come without their length.
inline bool TextIs(const char* text, std::string_view word)
{
    std::size_t k = 0;
    while (k < word.size() && text[k] == word[k])
        ++k;
    return k == word.size() && text[k] == 0;
}

// The text without its leading run of c.
std::string TrimLeadingChar(char c, std::string_view text);

// Appends the pieces between the separators: empty pieces between two separators are
// kept, a separator at the very end adds no empty piece.
void SplitByChar(char c, std::string_view text, std::vector<std::string>& pieces);
// The texts one after another with `between` between each two.
std::string JoinTexts(const std::vector<std::string>& texts, std::string_view between);

// Every occurrence of `from`, ignoring letter case, replaced by `to`.
std::string ReplaceTextAll(std::string_view text, std::string_view from, std::string_view to);

// Text pieces put into a line for its tokens: each token and its value, in order of
// precedence.
struct TTokenValue {
    std::string token, value;
};
// Every token of the text replaced by its value in one pass from left to right: where
// several tokens start at one place the first listed wins, and the text a value put
// in is never searched again, so a value that holds a token (a name "XDIM", a file
// name with "%s") stays as it is. Tokens match with their letter case; empty tokens
// are ignored.
std::string ReplaceTokensOnce(std::string_view text, const std::vector<TTokenValue>& tokens);
// The same pass with the value of each occurrence asked of valueOf, in text order,
// with the index of its token in tokens (numbered placeholders); with ignoreCase the
// tokens match in any ASCII letter case.
std::string ReplaceTokensOnce(std::string_view text, const std::vector<std::string>& tokens,
                              const std::function<std::string(std::size_t token)>& valueOf, bool ignoreCase = false);

// The text in Windows-1250, each byte as two upper-case hexadecimal digits.
std::string TextToHex(std::string_view utf8);
// Pairs of hexadecimal digits (either case) read as Windows-1250 bytes, up to the
// first pair that is not two hexadecimal digits.
std::string HexToText(std::string_view hex);

struct TGuid {
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0, D3 = 0;
    std::array<std::uint8_t, 8> D4{};
};
// 32 lower-case hexadecimal digits without separators.
std::string GuidToText(const TGuid& guid);
// A new random GUID in braced text form.
std::string NewGuidText();

// The index of the first line, from index 1 on, whose Tinteger object holds value; 0
// when none does.
int IndexOfObjectValue(const StringList& list, int value);

// The text between two double quotes; nothing inside is escaped.
std::string QuoteText(std::string_view text);

// Control characters and the space, but not the terminating zero: what list and
// quoted-text readers skip between items.
inline bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Splits a line of a project or element file into items: a double quote starts a
// quoted item (a doubled quote inside stands for one); otherwise an item runs up to
// the delimiter or a control character, keeping inner blanks. Blanks around items
// are skipped. Consecutive delimiters give empty items; a delimiter at the very end
// gives no empty last item. A NUL ends the line.
void SplitQuotedText(std::vector<std::string>& items, std::string_view text, char delimiter);

// The items of SplitQuotedText one at a time, without copying them: an item is a
// view into the line unless it holds a doubled quote.
class QuotedItemReader {
public:
    QuotedItemReader(std::string_view text, char delimiter);
    // False past the last item. The item lives as long as the line and the reader,
    // up to the next call.
    bool Next(std::string_view& item)
    {
        // The common item, read here: quoted, without a doubled quote, followed at
        // once by the delimiter and then by no blank.
        const std::size_t size = fText.size();
        if (fPos + 1 < size && fText[fPos] == '"' && fDelimiter != '"') {
            const char* const start = fText.data() + fPos + 1;
            if (const void* found = std::memchr(start, '"', size - fPos - 1)) {
                const char* const quote = static_cast<const char*>(found);
                const std::size_t after = std::size_t(quote - fText.data()) + 1;
                if (after < size && fText[after] == fDelimiter &&
                    (after + 1 >= size || static_cast<unsigned char>(fText[after + 1]) > 32)) {
                    item = std::string_view(start, std::size_t(quote - start));
                    fPos = after + 1;
                    return true;
                }
            }
        }
        return ReadItem(item);
    }

private:
    // Any item, by the general rules.
    bool ReadItem(std::string_view& item);
    // The first position from pos on that is not a blank.
    std::size_t SkipBlanks(std::size_t pos) const;
    std::string_view fText;
    char fDelimiter;
    std::size_t fPos = 0;
    std::string fUnquoted;
};

// The file name up to where its extension first occurs (letter case ignored).
std::string ChangeFileExtLower(std::string_view fileName);

} // namespace kastro
