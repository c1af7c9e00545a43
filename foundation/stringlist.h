#pragma once
// A list of text lines, each of which may carry an object: "name=value" lines can be
// looked up by name (without regard to letter case unless asked), and the list reads
// and writes whole text files and comma text.

#include "foundation/textfile.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

// Comma text, the one-line form of a list of texts that project files and templates
// use ("RVARS=2",A=1,"B=x + 1",): items holding blanks, control characters, commas or
// double quotes are quoted, with inner quotes doubled; a list of one empty item is "".
std::string JoinCommaText(const std::vector<std::string>& items);
// Splits at commas and at blanks and control characters outside quotes; a text ending
// with a comma gives a last empty item.
std::vector<std::string> SplitCommaText(std::string_view text);

// The text before the first "=" (the whole line when there is none) and the text after it.
std::string NameOfLine(std::string_view line);
std::string ValueOfLine(std::string_view line);

class StringList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const std::string& operator[](int index) const { return items_[index].text; }
    void Set(int index, std::string text) { items_[index].text = std::move(text); }

    // The object a line carries (empty when none); the list owns it.
    const std::any& Object(int index) const { return items_[index].object; }
    void SetObject(int index, std::any object) { items_[index].object = std::move(object); }

    int Add(std::string text, std::any object = {});
    void Insert(int index, std::string text, std::any object = {});
    void Delete(int index);
    void Clear() { items_.clear(); }

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool on) { caseSensitive_ = on; }

    int IndexOf(std::string_view text) const;

    // "name=value" access: the name is the text before the first "=".
    std::string Name(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(std::string_view name) const;
    // Empty when the name is not there.
    std::string Value(std::string_view name) const;
    // Replaces the value of the first line with that name, or appends a line.
    void SetValue(std::string_view name, std::string_view value);

    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string>& lines);

    // Lines joined with CR LF after each; setting splits at any line end.
    std::string Text() const;
    void SetText(std::string_view text);

    std::string CommaText() const { return JoinCommaText(Lines()); }
    void SetCommaText(std::string_view text) { SetLines(SplitCommaText(text)); }

    // Replaces the lines with the file's; false (and the list unchanged) when the file
    // cannot be read. The encoding found is remembered for SaveToFile.
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path) const { return SaveToFile(path, encoding_); }
    bool SaveToFile(const std::string& path, TextEncoding encoding) const;

private:
    struct Item {
        std::string text;
        std::any object;
    };
    bool Same(std::string_view a, std::string_view b) const;

    std::vector<Item> items_;
    bool caseSensitive_ = false;
    TextEncoding encoding_ = TextEncoding::Ansi;
};

} // namespace kastro
