#pragma once
// A joint macro: what one side of a joint does, a named list of sections read from a
// macro file. The macro knows its joint and, through it, the board of its side.

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace kastro {

class TFileWorker;
struct Vec3f;
class Tspoj;
class TsectionHolder;
class Tvarijable;

// The base of joint macros.
class TnacinSpoja {
public:
    virtual ~TnacinSpoja() = default;
};

class TMakro : public TnacinSpoja {
public:
    // Create: a section list with one empty [VARIJABLE] section, no name.
    explicit TMakro(Tspoj* Aspoj);
    // No section list until the caller gives one.
    static std::unique_ptr<TMakro> CreateEmpty(Tspoj* Aspoj);
    // A deep copy of the sections and the name, for another joint.
    std::unique_ptr<TMakro> CreateFrmoSelf(Tspoj* Aspoj) const;
    ~TMakro() override;
    TMakro(const TMakro&) = delete;
    TMakro& operator=(const TMakro&) = delete;

    Tspoj* Spoj() const { return Fspoj; }
    void SetSpoj(Tspoj* Value) { Fspoj = Value; }
    // The joint's first object for its first macro, the second for its second; none
    // otherwise.
    TFileWorker* Objekt() const;
    const std::string& Naziv() const { return FNaziv; }
    void SetNaziv(const std::string& value) { FNaziv = value; }
    TsectionHolder* Sections() const { return FSections.get(); }
    void SetSections(std::unique_ptr<TsectionHolder> sections);
    // The lines of the [VARIJABLE] section; none without one.
    Tvarijable* Varijable() const;

    // Every section but the first is freed and the [VARIJABLE] lines are emptied.
    void ClearMakro();
    // Sets the expression of an existing [VARIJABLE] line; false when there is none.
    bool SetVarValue(const std::string& Varname, const std::string& value);

    // From a file: the name becomes the file's name without extension. From lines:
    // the name stays.
    void LoadMakro(const std::string& Fn);
    void LoadMakro(const std::vector<std::string>& lines);
    void GetMakroSaveString(std::vector<std::string>& stg) const;
    // Writes the macro file in the system's 8-bit code page without a byte-order mark.
    bool SaveMakro(const std::string& fn) const;
    // Reloads from the file, keeping the sides switched on in the [JOINT] section.
    void UpdateMakroFromFile(const std::string& aFile);
    // The joint point (JX, JY, JZ) of the last [JOINT] section; false without one.
    bool GetJointCoord(Vec3f& Vec);

    // The macro text item: MAKNAM (the name) and MAKVAL (the section list's text).
    std::string GetKastroSaveString() const;
    // With the program default set to reload stored macros, a macro file of the name
    // in the macro folder replaces the stored sections.
    void SetKastroLoadString(const std::string& s);
    // Attribute MN and one child per section.
    void SaveToXMLDATA(pugi::xml_node node) const;
    void ReadFromXMLDATA(pugi::xml_node node);

    // A variable of the first joint listed at a board (its link list) or an element
    // (the links it holds) whose first macro has it; 0 for other objects or none.
    static double GetLinkMemVar(TFileWorker* Obj, const std::string& VarName);

private:
    struct EmptyTag {};
    TsectionHolder& EnsureSections();
    TMakro(Tspoj* Aspoj, EmptyTag);

    Tspoj* Fspoj;
    std::unique_ptr<TsectionHolder> FSections;
    std::string FNaziv;
};

} // namespace kastro
