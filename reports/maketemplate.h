#pragma once
// Joins a project's part list to a spreadsheet template: the list's rows fill the
// template's row pattern, then the project description fills the header.

#include "reports/exceltemplate.h"
#include "reports/nadjiiste.h"

#include <memory>
#include <string>

namespace kastro {

class TElementHolder;

class TMakeTemplate {
public:
    TMakeTemplate();

    // The grouped list of the project (articles included) into the template.
    void Build(TElementHolder& project, const std::string& templateFile);
    // The list with hardware and kind codes (articles included) into the template.
    void BuildAcc(TElementHolder& project, const std::string& templateFile);

    // Moves to the next row; false past the last one.
    bool MoreData();
    // The value of a row placeholder while rows are being filled, afterwards of a
    // project placeholder; false when the name is no placeholder.
    bool SetparamData(const std::string& name, std::string& Data);

    TexcelTemplate& Templ() { return *templ; }
    TNadjiIste& NadjiIste() { return *fNadjiIste; }

private:
    void Fill(TElementHolder& project, const std::string& templateFile);

    std::unique_ptr<TexcelTemplate> templ;
    std::unique_ptr<TNadjiIste> fNadjiIste;
    int curLine = -1;
    TElementHolder* fProject = nullptr;
};

} // namespace kastro
