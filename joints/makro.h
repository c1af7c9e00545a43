#pragma once
// A joint macro: what one side of a joint does, a named list of sections read from a
// macro file. The macro knows its joint and, through it, the board of its side.

#include <memory>
#include <string>

namespace kastro {

class TFileWorker;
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

    // A variable of the first joint listed at a board (its link list) or an element
    // (the links it holds) whose first macro has it; 0 for other objects or none.
    static double GetLinkMemVar(TFileWorker* Obj, const std::string& VarName);

private:
    struct EmptyTag {};
    TMakro(Tspoj* Aspoj, EmptyTag);

    Tspoj* Fspoj;
    std::unique_ptr<TsectionHolder> FSections;
    std::string FNaziv;
};

} // namespace kastro
