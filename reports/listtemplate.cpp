/*
 * Turns a template file into text lines by pulling rows from two callbacks. BuildData loads the
 * pattern and the names, then BuildLines asks FNeadMoreData for a row and FRetriveData for each
 * name's value until the rows end. A failed load leaves both texts empty, so no line is built and
 * SaveResult returns false. The callbacks must be set before BuildData.
 */
#include "reports/listtemplate.h"

#include "foundation/stringlist.h"
#include "foundation/texthelpers.h"

#include <filesystem>

namespace kastro {

namespace {

// The cast keeps UTF-8 bytes above 127, negative where char is signed, from passing as blanks.
bool IsFieldBreak(char c)
{
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

} // namespace

void TTemplate::BuildData()
{
    LoadTemplate();
    BuildAll();
}

void TTemplate::LoadTemplate()
{
    Fline.clear();
    Fpara.clear();
    std::error_code error;
    if (FTempName.empty() || !std::filesystem::is_regular_file(FTempName, error))
        return;
    StringList TempSl;
    if (!TempSl.LoadFromFile(FTempName))
        return;
    Fline = TempSl.Value("LINE");
    Fpara = TempSl.Value("PARA");
}

// NAZIV;"A;B"; gives NAZIV, A;B and an empty field. Inside quotes a doubled quote stands for one,
// and a missing closing quote runs to the end of the text.
std::vector<std::string> TTemplate::SplitParams(const std::string& text) const
{
    std::vector<std::string> fields;
    std::size_t p = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        while (p < n && IsFieldBreak(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        std::string field;
        if (text[p] == '"') {
            ++p;
            while (p < n) {
                if (text[p] == '"') {
                    if (p + 1 < n && text[p + 1] == '"') {
                        field += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
        } else {
            const std::size_t start = p;
            while (p < n && static_cast<unsigned char>(text[p]) > ' ' && text[p] != Delimiter)
                ++p;
            field = text.substr(start, p - start);
        }
        fields.push_back(std::move(field));
        skipBlanks();
        if (p < n && text[p] == Delimiter) {
            if (p + 1 == n)
                fields.emplace_back();
            ++p;
            skipBlanks();
        }
    }
    return fields;
}

void TTemplate::ReplaceParam(std::string& text, const std::string& name, const std::string& value) const
{
    text = ReplaceTokensOnce(text, {TTokenValue{name, value}});
}

void TTemplate::BuildLines(const std::string& line)
{
    const std::vector<std::string> names = SplitParams(Fpara);
    if (names.empty() || !FNeadMoreData)
        return;
    while (FNeadMoreData()) {
        std::string out = line;
        std::string value;
        // Names are applied in PARA order to the same copy of the pattern. A refused name stays in
        // the line, while an accepted one with an empty value is removed.
        for (const std::string& name : names)
            if (FRetriveData && FRetriveData(name, value))
                ReplaceParam(out, name, value);
        Lines.push_back(std::move(out));
    }
}

void TTemplate::BuildAll()
{
    Lines.clear();
    BuildLines(Fline);
    WriteHeaderFields();
}

bool TTemplate::SaveResult(const std::string& fileName)
{
    if (Lines.empty())
        return false;
    StringList out;
    out.SetLines(Lines);
    return out.SaveToFile(fileName);
}

} // namespace kastro
