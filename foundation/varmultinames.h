#pragma once
// The names that stand for the program's system variables (height, width, depth,
// thickness, leg height, side and plinth switches...). Users and element libraries
// write them in several ways; SysVar.ini lists, per canonical name (a section), its
// aliases in order of preference (the values of the section's lines).

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Tvarijable;

// The aliases of one system name, first the preferred one; compared without regard
// to letter case.
using TVarNameList = std::vector<std::string>;
bool HasVarName(const TVarNameList& list, const std::string& name);

class TVarMuliNamesSystem {
public:
    TVarMuliNamesSystem();
    ~TVarMuliNamesSystem();
    TVarMuliNamesSystem(const TVarMuliNamesSystem&) = delete;
    TVarMuliNamesSystem& operator=(const TVarMuliNamesSystem&) = delete;

    // Replaces the table with the file's sections; false when the file is missing.
    // The four dimension lists exist afterwards in every case, each holding at
    // least its own name.
    bool ReadFile(const std::string& fileName);

    // The aliases of the name; when it has none, a list holding the name itself,
    // kept in the table when create is set (none otherwise).
    const TVarNameList* GetVarNameList(const std::string& name, bool create);
    std::string GetFirstName(const std::string& name);
    // Moves the alias to the front of the name's list (added when missing).
    void SetFirstName(const std::string& name, const std::string& alias);
    // The first alias of the system name that is a variable of the list; the name
    // itself when none is; empty when the name has no list and create is off.
    std::string UsedVarName(const std::string& name, const Tvarijable& variables, bool create);
    // "[HEIGHT]", "[WIDTH]", "[DEPTH]", "[THICKNESS]" (exactly): the first name of
    // that dimension; empty for any other key.
    std::string GetSpecialSysName(const std::string& key) const;
    // False when the alias belongs to any name already.
    bool AddVarName(const std::string& name, const std::string& alias);

    const std::string& FileName() const { return FfileName; }
    const TVarNameList& Visina() const { return *Fvisina; }
    const TVarNameList& Sirina() const { return *Fsirina; }
    const TVarNameList& Dubina() const { return *Fdubina; }
    const TVarNameList& Debljina() const { return *Fdebljina; }
    const std::string& VisDef() const { return FVisDef; }
    const std::string& SirDef() const { return FSirDef; }
    const std::string& DubDef() const { return FDubDef; }
    const std::string& DebDef() const { return FDebDef; }

private:
    TVarNameList* ListOf(const std::string& name);
    TVarNameList& ListOrNew(const std::string& name);
    void KeepDimensionLists();

    // Keyed by the upper-case name.
    std::map<std::string, std::unique_ptr<TVarNameList>> Varnames;
    std::string FfileName;
    TVarNameList *Fvisina = nullptr, *Fsirina = nullptr, *Fdubina = nullptr, *Fdebljina = nullptr;
    std::string FVisDef, FSirDef, FDubDef, FDebDef;
};

// The program-wide table.
TVarMuliNamesSystem& SystemVarNames();
// Reads the current language folder's SysVar.ini, else the System folder's (at
// start-up and when the language changes).
bool LoadSystemVarNames();

// The names under which the variable list holds these system variables.
std::string GetNogiceVarName(const Tvarijable& variables);
std::string GetRpsVarName(const Tvarijable& variables);
std::string GetBoklVarName(const Tvarijable& variables);
std::string GetBokrVarName(const Tvarijable& variables);
std::string GetCoklaVarName(const Tvarijable& variables);
const TVarNameList& GetBokoviVarNames();

} // namespace kastro
