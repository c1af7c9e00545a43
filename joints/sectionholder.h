#pragma once
// The ordered, owned section list of a joint macro or of a macro nested in a [MAKRO]
// section: the first [VARIJABLE], [FORMULE] and [JOINT] sections, the lookup of a
// name in the macro's variables and formulas, the names asked outside the list, the
// objects an evaluation made, and the list as project text and XML.

#include "foundation/persistent.h"

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace kastro {

class TMakro;
class TMyExpressionParser;
class Tsection;
class TSectionFormula;
class TSectionJoint;
class TSectionMakro;
class Tvarijable;

// How deep [MAKRO] sections may nest; the lists of deeper ones stay empty. The
// project text of a nested macro grows eightfold per level, so it holds fewer.
constexpr int kMaxMakroNesting = 16;
constexpr int kMaxMakroTextNesting = 5;

// A key line of a macro's INI text as its section keeps it: trimmed, without the
// blanks around its first "=".
std::string MacroIniLine(const std::string& raw);

// An object itself, so that the hole groups a macro made can name it as their creator;
// it hears when one of the objects it made is freed elsewhere.
class TsectionHolder : public TCFreeNotification {
public:
    // Create: one empty [VARIJABLE] section; CreateEmpty: no section.
    explicit TsectionHolder(TMakro* Aparent, bool withVarSection = true);
    explicit TsectionHolder(TSectionMakro* Aparent, bool withVarSection = true);
    ~TsectionHolder() override;
    const char* ClassName() const override { return "TsectionHolder"; }

    // A deep copy of every section under the new parent; its added list is empty.
    template <class Parent>
    std::unique_ptr<TsectionHolder> CreateFromself(Parent* Aparent) const
    {
        auto copy = std::make_unique<TsectionHolder>(Aparent, false);
        copy->CopySections(*this);
        return copy;
    }

    TMakro* Makro() const { return FparentMakro; }
    TSectionMakro* SectionMakro() const { return FparentSection; }
    // How many [MAKRO] sections this list lies inside (0 for a macro's own list).
    int NestingDepth() const;

    int Count() const { return int(FSections.size()); }
    Tsection* Section(int index) const;
    Tsection* VarSection() const;
    TSectionFormula* FormulaSection() const;
    TSectionJoint* JointSection() const;
    Tvarijable* Varijable() const;
    Tvarijable* Formule() const;

    // Appends a section (the list takes it).
    Tsection* Add(std::unique_ptr<Tsection> section);
    void ClearAddedList();
    // ClearAddedList, then frees every section.
    void ClearAll();
    // ClearAddedList, then frees every section but the first.
    void ClearSection();

    // Objects the evaluation made; hole groups among them are freed when it is cleared.
    const std::vector<TFileWorker*>& AddedList() const { return FAddedList; }
    void AddToAddedList(TFileWorker* object);
    // An object of the added list that is freed elsewhere leaves it.
    void FreeNotify(TCFreeNotification* object) override;

    // The first [VARIJABLE] or [FORMULE] section holding the name: found and its value
    // evaluated there; otherwise not found and 0.
    double FindVarValue(const std::string& name, bool& Found);
    // A name no section answers: the joint's names for a macro's own list, the lines
    // of the [MAKRO] section for a nested list; 0 for a list without parent.
    double GetParentVarValue(const std::string& name, bool& Found);

    // Macro files (INI text). Both clear the list first. Lines: nested macros are
    // looked for in the macro folder; a file: in the file's own folder. A missing
    // file reads as an empty text.
    void LoadMakro(const std::vector<std::string>& lines);
    void LoadMakro(const std::string& fileName);
    // Builds the sections of an INI text; nested macros are files inside `folder`.
    void ApplyLoaded(const std::vector<std::string>& iniLines, const std::string& folder);
    // Appends the macro file text: a header per section, numbered per kind, and its lines.
    void GetMakroSaveString(std::vector<std::string>& stg) const;

    // The expression parser of one evaluation: the macro's variables and formulas as
    // named expressions, other names asked outside the list.
    void Prepare();
    // The value rounded to three decimals; 0 when not prepared, for no number or a failure.
    double UseParser(const std::string& value);
    // The same for an expression of one of the list's sections: names the parser does
    // not hold are the section's own lines, then what the section answers (menu
    // choices, the joint).
    double UseParser(const std::string& value, Tsection& within);
    bool Prepared() const { return TmpPAr != nullptr; }
    void UnPrepare();

    // "SEHOL=" + each section's text item followed by ",", as comma text.
    std::string GetKastroSaveString() const;
    // False when the text holds no section list or a section could not read its item;
    // the sections read before stay.
    bool SetKastroLoadString(const std::string& s);
    // One child element per section, in order.
    void SaveToXMLDATA(pugi::xml_node node) const;
    // Adds the sections of the node's children; the variables and formulas go into
    // the first such section (made when missing).
    void ReadFromXMLDATA(pugi::xml_node node);

private:
    void CopySections(const TsectionHolder& source);
    Tsection* FirstOfType(int type) const;
    Tsection* FirstOrNew(int type);

    TMakro* FparentMakro = nullptr;
    TSectionMakro* FparentSection = nullptr;
    std::vector<std::unique_ptr<Tsection>> FSections;
    std::vector<TFileWorker*> FAddedList;
    std::unique_ptr<TMyExpressionParser> TmpPAr;
    // The section whose expression the parser evaluates, when it is one.
    Tsection* fWithin = nullptr;
};

} // namespace kastro
