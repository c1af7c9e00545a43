/*
 * Writes and reads lists as one line of text, such that splitting a joined list gives back its
 * items. Nested lists work too, because a joined list is itself an item that gets quoted.
 */
#include "foundation/commatext.h"

namespace kastro {
namespace {

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

bool NeedsQuotes(std::string_view item)
{
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative and so as blanks.
    for (char c : item)
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"')
            return true;
    return false;
}

} // namespace

std::string JoinCommaText(const std::vector<std::string>& items)
{
    // Without this case a single empty item would give an empty text, which splits into no items.
    if (items.size() == 1 && items[0].empty())
        return "\"\"";
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        if (!NeedsQuotes(items[i])) {
            text += items[i];
            continue;
        }
        text += '"';
        for (char c : items[i]) {
            if (c == '"')
                text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

std::vector<std::string> SplitCommaText(std::string_view text)
{
    std::vector<std::string> items;
    size_t p = 0;
    const size_t n = text.size();
    auto skipBlanks = [&] {
        while (p < n && IsBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string item;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                // A doubled quote gives one quote and a single one ends the item; an unclosed item
                // runs to the end of the text.
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const size_t start = p;
            while (p < n && !IsBlank(text[p]) && text[p] != ',')
                ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (p < n && text[p] == ',') {
            // The loop would end before seeing the item after a final comma: "a," gives a and an
            // empty item.
            if (p + 1 == n)
                items.emplace_back();
            ++p;
            skipBlanks();
        }
    }
    return items;
}

std::string NameOfLine(std::string_view line)
{
    return std::string(line.substr(0, line.find('=')));
}

std::string ValueOfLine(std::string_view line)
{
    const size_t eq = line.find('=');
    // Only the first sign splits, so "RVARS=A=1" has the value "A=1".
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

} // namespace kastro
