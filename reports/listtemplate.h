#pragma once
// The text part-list template: a file of name=value lines whose "LINE" is the line
// pattern and whose "PARA" lists the placeholder names (";" between them). Every row
// of the value supplier yields one output line, the pattern with each placeholder
// replaced by its value.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TTemplate {
public:
    // The value of one placeholder; false when the name is no placeholder.
    using TRetriveData = std::function<bool(const std::string& Fparam, std::string& Data)>;
    // Moves to the next row; false when there is none.
    using TNeadMoreData = std::function<bool()>;

    TTemplate() = default;
    virtual ~TTemplate() = default;

    // LoadTemplate, then BuildAll.
    void BuildData();
    // Writes the output lines; false (and nothing written) for no lines or an
    // unwritable file.
    virtual bool SaveResult(const std::string& fileName);

    virtual void LoadTemplate();
    // The fields of a ";" list: double quotes quote, blanks and control characters
    // outside quotes also end a field, a final ";" gives a final empty field.
    virtual std::vector<std::string> SplitParams(const std::string& text) const;
    virtual void BuildLines(const std::string& line);
    virtual void WriteHeaderFields() {}
    // Every occurrence of the name replaced by the value in one pass: the search goes
    // on after each inserted value, so a value that holds the name itself stays.
    virtual void ReplaceParam(std::string& text, const std::string& name, const std::string& value) const;
    virtual void BuildAll();

    const std::string& TempName() const { return FTempName; }
    void SetTempName(const std::string& value) { FTempName = value; }
    void SetRetriveData(TRetriveData value) { FRetriveData = std::move(value); }
    void SetNeadMoreData(TNeadMoreData value) { FNeadMoreData = std::move(value); }

    // The output lines.
    std::vector<std::string> Lines;
    char Delimiter = ';';
    std::string Fline;
    std::string Fpara;
    std::array<std::string, 9> Fheader;

protected:
    std::string FTempName;
    TRetriveData FRetriveData;
    TNeadMoreData FNeadMoreData;
};

} // namespace kastro
