/*
 * Keeps a table of alias lists under upper-cased system names and finds which alias a given
 * variable list really uses. ReadFile rebuilds the table, after which KeepDimensionLists must run,
 * because the object caches pointers to the four dimension lists and copies of their first names.
 * Lookups with create set add missing names, so asking can change the table. The free functions at
 * the end share one program-wide table.
 */
#include "foundation/varmultinames.h"

#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"

#include <algorithm>
#include <filesystem>

namespace kastro {

bool HasVarName(const TVarNameList& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string& n) { return SameTextUtf8(n, name); });
}

TVarMuliNamesSystem::TVarMuliNamesSystem()
{
    KeepDimensionLists();
}

TVarMuliNamesSystem::~TVarMuliNamesSystem() = default;

TVarNameList* TVarMuliNamesSystem::ListOf(const std::string& name)
{
    const auto it = Varnames.find(UpperUtf8(name));
    return it == Varnames.end() ? nullptr : it->second.get();
}

TVarNameList& TVarMuliNamesSystem::ListOrNew(const std::string& name)
{
    auto& list = Varnames[UpperUtf8(name)];
    // A new key starts with a null pointer, which must be filled at once because AddVarName
    // dereferences the table's entries without a test.
    if (!list)
        list = std::make_unique<TVarNameList>();
    return *list;
}

void TVarMuliNamesSystem::KeepDimensionLists()
{
    // A dimension section without lines falls back to its own name, so that every
    // dimension keeps a first name to write into formulas.
    const auto keep = [this](const char* name, TVarNameList*& list, std::string& first) {
        list = &ListOrNew(name);
        if (list->empty())
            list->push_back(name);
        first = list->front();
    };
    keep("VISINA", Fvisina, FVisDef);
    keep("SIRINA", Fsirina, FSirDef);
    keep("DUBINA", Fdubina, FDubDef);
    keep("DEBLJINA", Fdebljina, FDebDef);
}

bool TVarMuliNamesSystem::ReadFile(const std::string& fileName)
{
    // Frees the old lists, so the cached dimension pointers, and lists handed out earlier, are
    // invalid from here; KeepDimensionLists below sets the cached ones again.
    Varnames.clear();
    // With an error code the file test reports false on failure instead of throwing.
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(fileName, error);
    if (exists) {
        FfileName = fileName;
        const IniFile ini(fileName);
        StringList sections;
        ini.ReadSections(sections);
        for (int s = 0; s < sections.Count(); ++s) {
            StringList lines;
            ini.ReadSectionValues(sections[s], lines);
            TVarNameList& list = ListOrNew(sections[s]);
            for (int i = 0; i < lines.Count(); ++i)
                list.push_back(lines.ValueFromIndex(i));
        }
    }
    KeepDimensionLists();
    return exists;
}

const TVarNameList* TVarMuliNamesSystem::GetVarNameList(const std::string& name, bool create)
{
    // An existing list is returned as it is, even when empty. Null comes back only for an unknown
    // name with create off.
    if (TVarNameList* list = ListOf(name))
        return list;
    if (!create)
        return nullptr;
    TVarNameList& list = ListOrNew(name);
    list.push_back(name);
    return &list;
}

std::string TVarMuliNamesSystem::GetFirstName(const std::string& name)
{
    const TVarNameList* list = GetVarNameList(name, true);
    // A section without lines leaves an empty list when its name is not one of the four
    // dimensions.
    return list->empty() ? std::string() : list->front();
}

void TVarMuliNamesSystem::SetFirstName(const std::string& name, const std::string& alias)
{
    TVarNameList& list = ListOrNew(name);
    const auto it = std::find_if(list.begin(), list.end(), [&](const std::string& n) { return SameTextUtf8(n, alias); });
    if (it != list.end())
        list.erase(it);
    // The caller's spelling replaces the old one: H, VIS with the alias vis becomes vis, H.
    list.insert(list.begin(), alias);
    // Refreshes the cached first names, which would otherwise keep the former alias if this list
    // is a dimension.
    KeepDimensionLists();
}

std::string TVarMuliNamesSystem::UsedVarName(const std::string& name, const Tvarijable& variables, bool create)
{
    const TVarNameList* list = GetVarNameList(name, create);
    if (!list)
        return {};
    // List order decides: with aliases H, VISINA and a variable list holding only VISINA, the
    // first is passed over and VISINA returned. The fallback below does not mean that such a
    // variable exists.
    for (const std::string& alias : *list)
        if (variables.IsVar(alias))
            return alias;
    return name;
}

std::string TVarMuliNamesSystem::GetSpecialSysName(const std::string& key) const
{
    if (key == "[HEIGHT]")
        return FVisDef;
    if (key == "[WIDTH]")
        return FSirDef;
    if (key == "[DEPTH]")
        return FDubDef;
    if (key == "[THICKNESS]")
        return FDebDef;
    return {};
}

bool TVarMuliNamesSystem::AddVarName(const std::string& name, const std::string& alias)
{
    // Searches the lists of other names as well, so an alias added here cannot lead to two names.
    // A list newly made below holds the alias but not the name itself.
    for (const auto& [key, list] : Varnames)
        if (HasVarName(*list, alias))
            return false;
    ListOrNew(name).push_back(alias);
    return true;
}

TVarMuliNamesSystem& SystemVarNames()
{
    static TVarMuliNamesSystem names;
    return names;
}

bool LoadSystemVarNames()
{
    // The second file is read only when the first is missing. With neither, the table is left with
    // just the four dimension names.
    return SystemVarNames().ReadFile(LanguageFolder() + "SysVar.ini") ||
           SystemVarNames().ReadFile(SystemFolder + "SysVar.ini");
}

std::string GetNogiceVarName(const Tvarijable& variables)
{
    // The lookup ignores letter case, but when no alias matches the caller gets this lower-case
    // spelling.
    return SystemVarNames().UsedVarName("visina_nogica", variables, true);
}

std::string GetRpsVarName(const Tvarijable& variables)
{
    return SystemVarNames().UsedVarName("RPS", variables, true);
}

std::string GetBoklVarName(const Tvarijable& variables)
{
    return SystemVarNames().UsedVarName("BOKL", variables, true);
}

std::string GetBokrVarName(const Tvarijable& variables)
{
    return SystemVarNames().UsedVarName("BOKR", variables, true);
}

std::string GetCoklaVarName(const Tvarijable& variables)
{
    return SystemVarNames().UsedVarName("COKLA", variables, true);
}

const TVarNameList& GetBokoviVarNames()
{
    // With create set the pointer is not null. The reference holds until the next ReadFile, which
    // frees the lists.
    return *SystemVarNames().GetVarNameList("BOKOVI", true);
}

} // namespace kastro
