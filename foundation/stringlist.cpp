/*
 * Holds lines of text with optional objects and converts them to and from comma text, whole texts
 * and files. Whole-list changes all go through SetLines, which rebuilds the list by Add, so
 * objects attached to the old lines are dropped. Lookups by text or by name share Same, which
 * applies the list's case setting, and return the first match. JoinCommaText quotes exactly what
 * SplitDelimitedText would otherwise break apart.
 */
#include "foundation/stringlist.h"

#include "foundation/delimitedtext.h"
#include "foundation/textcase.h"
#include "foundation/texthelpers.h"

namespace kastro {
namespace {

bool NeedsQuotes(std::string_view item)
{
    // The cast matters where char is signed: the bytes of a letter such as "č" would be negative
    // there and count as control characters.
    for (char c : item)
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"')
            return true;
    return false;
}

} // namespace

std::string JoinCommaText(const std::vector<std::string>& items)
{
    // An empty text splits into no items at all, so a single empty item needs the quotes to
    // survive a round trip.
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
    return SplitDelimitedText(text, ',');
}

// Each round of the loop reads one item, quoted or plain, then the blanks and at most one
// delimiter after it. Blanks alone also separate, so "a b" and "a , b" both give two items, while
// "a,,b" gives three with an empty one in the middle.
std::vector<std::string> SplitDelimitedText(std::string_view text, char delimiter)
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
                if (text[p] == '"') {
                    // A doubled quote stands for one quote inside the item; a single one ends it.
                    // A quoted item whose closing quote is missing runs to the end of the text.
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
            while (p < n && !IsBlank(text[p]) && text[p] != delimiter)
                ++p;
            item.assign(text.substr(start, p - start));
        }
        items.push_back(std::move(item));
        skipBlanks();
        // The loop ends once the text is used up, so the empty item after a final delimiter must
        // be added here: "a," gives "a" and an empty item.
        if (p < n && text[p] == delimiter) {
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
    // Without "=" find gives npos, and substr then takes the whole line.
    return std::string(line.substr(0, line.find('=')));
}

std::string ValueOfLine(std::string_view line)
{
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string() : std::string(line.substr(eq + 1));
}

int StringList::Add(std::string text, std::any object)
{
    items_.push_back({std::move(text), std::move(object)});
    return Count() - 1;
}

void StringList::Insert(int index, std::string text, std::any object)
{
    // The index may run from 0 to Count(); Count() itself appends.
    items_.insert(items_.begin() + index, Item{std::move(text), std::move(object)});
}

void StringList::Delete(int index)
{
    items_.erase(items_.begin() + index);
}

bool StringList::Same(std::string_view a, std::string_view b) const
{
    return caseSensitive_ ? a == b : SameTextUtf8(a, b);
}

int StringList::IndexOf(std::string_view text) const
{
    for (int i = 0; i < Count(); ++i)
        if (Same(items_[i].text, text))
            return i;
    return -1;
}

std::string StringList::Name(int index) const
{
    return NameOfLine(items_[index].text);
}

std::string StringList::ValueFromIndex(int index) const
{
    return ValueOfLine(items_[index].text);
}

int StringList::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& text = items_[i].text;
        const size_t eq = text.find('=');
        // A line without "=" is never found by name, although Name returns its whole text.
        if (eq != std::string::npos && Same(std::string_view(text).substr(0, eq), name))
            return i;
    }
    return -1;
}

std::string StringList::Value(std::string_view name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void StringList::SetValue(std::string_view name, std::string_view value)
{
    // The line is built before the list changes, so name and value may be views into the list's
    // own texts. Replacing a line leaves its object in place, and the name takes the spelling
    // given here.
    std::string line = std::string(name) + "=" + std::string(value);
    const int i = IndexOfName(name);
    if (i < 0)
        Add(std::move(line));
    else
        items_[i].text = std::move(line);
}

std::vector<std::string> StringList::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(items_.size());
    for (const auto& item : items_)
        lines.push_back(item.text);
    return lines;
}

void StringList::SetLines(const std::vector<std::string>& lines)
{
    items_.clear();
    for (const auto& line : lines)
        Add(line);
}

std::string StringList::Text() const
{
    return JoinLines(Lines());
}

void StringList::SetText(std::string_view text)
{
    SetLines(SplitLines(text));
}

bool StringList::LoadFromFile(const std::string& path)
{
    std::string text;
    if (!ReadTextFile(path, text, &encoding_))
        return false;
    SetText(text);
    return true;
}

bool StringList::SaveToFile(const std::string& path, TextEncoding encoding) const
{
    return WriteTextFile(path, Text(), encoding);
}

} // namespace kastro
