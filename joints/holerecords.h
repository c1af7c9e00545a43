#pragma once
// The pieces the hole records are made of: quoted KEY=value entries of the text
// record, numbers in the program's general float format, and XML text children.

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace kastro {

// Appends "KEY=value", quoted (inner quotes doubled) and followed by a comma.
void AddEntry(std::string& text, std::string_view key, std::string_view value);
// The shortest general-format text that reads back to the same single.
std::string SingleText(float value);
std::string ExtendedText(double value);
// "%3.1f", the format of a hole's roll.
std::string RollText(float value);
// The general forms of the readers below, out of line.
double AnyEntryNumber(std::string_view text);
int AnyEntryInt(std::string_view text);
// The value of a one-digit text, else -1; a 0-terminated text (an XML attribute's)
// is not measured for it.
inline int SingleDigit(std::string_view text)
{
    return text.size() == 1 && unsigned(text[0]) - '0' <= 9 ? text[0] - '0' : -1;
}
inline int SingleDigit(const char* text)
{
    return unsigned(text[0]) - '0' <= 9 && text[1] == '\0' ? text[0] - '0' : -1;
}

// Reads a number; 0 for a text that is not one. Single digits, most of the values
// written, are read here without a call. Text is a std::string_view, a std::string
// or a 0-terminated text.
template <class Text>
double EntryNumber(const Text& text)
{
    const int digit = SingleDigit(text);
    return digit >= 0 ? digit : AnyEntryNumber(text);
}
// 0 for a text that is not a whole 32-bit number.
template <class Text>
int EntryInt(const Text& text)
{
    const int digit = SingleDigit(text);
    return digit >= 0 ? digit : AnyEntryInt(text);
}
// Calls f(key, value) for each name=value entry of a comma text, in order.
void ForEachEntry(const std::string& text, const std::function<void(const std::string&, const std::string&)>& f);
// Calls f(name, text) for each child element with a value, in document order; both
// views point into the document.
template <class F>
void ForEachChildText(pugi::xml_node node, F&& f)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // One call finds a non-empty text, which only elements have; an empty one
        // (an empty text node, as an empty value is written) takes the longer check.
        const char* value = child.child_value();
        if (*value || (child.type() == pugi::node_element && !child.text().empty()))
            f(std::string_view(child.name()), std::string_view(value));
    }
}

// A child element holding the text.
void AddTextChild(pugi::xml_node node, const char* name, const std::string& text);

} // namespace kastro
