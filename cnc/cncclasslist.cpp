/*
 * Keeps the lists that tie a shown name to a writer kind and its section. InitCncClassList empties
 * the main list and fills it with the built-in kinds, so RegisterCollectorWriters has to run after
 * it or its entries are lost. Name and class searches run from the end, so a later registration
 * hides an earlier one with the same name.
 */
#include "cnc/cncclasslist.h"

#include "cnc/cncclass.h"
#include "foundation/stringlist.h"

namespace kastro {
namespace {

// className must be a name CncClass knows, or filling the list throws std::out_of_range.
struct TEntry {
    const char* name;
    const char* className;
};

constexpr TEntry BuiltIn[] = {
    {"HOMAG WoodWop", "TWoodWoop"},     {"AutoCadR12 (2D)", "TDxfBoard"},
    {"CNI XNC", "TCNIXNC"},             {"Xilog3", "TXilog"},
    {"Xilog_Cyflex", "TCyflex"},        {"Biesse CID", "Tcid3"},
    {"Biesse CIX", "TBiesseCIX"},       {"TwinCam", "TTwinCam"},
    {"BHX50/55", "TWWBezKordinatnog"},  {"BHX500", "TBHX500"},
    {"CUSTOM ISO", "TDinIso"},          {"Busselato (Albatros)", "TBuselato"},
    {"EnRoute", "TGemPanel"},           {"RouterCad", "TrouterCadPanel"},
    {"T MasterWood", "TMasterWoodTLF"}, {"Felder", "TFelder"},
    {"GannoMat", "TGannoMat"},          {"T InfoTec", "TInfotecIso"},
};

// In the order the program starts their units.
constexpr TEntry CollectorWriters[] = {
    {"T Holzher HOPS", "THolzherHOPS"},
    {"T Infoec 2016", "TInfotecExporter"},
    {"T Infoec ISAC", "TInfotecISACExporter"},
    {"T Busellato", "TBuselatoCNC"},
    {"T Felder", "TFelderCNC"},
    {"T Vitap", "TVitapCNC"},
    {"T Genral NC", "TGeneral_NC_Exporter"},
    {"T BSolid CIX", "TBSolid_CIX"},
    {"T BNest CIX", "TBSolid_CIX_Single_Part_Nest"},
    {"T Maestro", "TMaestroCNC"},
    {"T Maestro_Cyflex", "TMaestroCyflexCNC"},
    {"T Xilog", "TXilogCNC"},
    {"T Cyflex", "TCyflexCNC"},
    {"T Weeke ABD", "TWWABD264"},
    {"ImaWop", "TImaWoop"},
    {"T Homag_WW", "THomag_WW"},
};

} // namespace

void TCncClassList::Add(const std::string& aname, const TCnCClass& AClass, const std::string& aIniSection)
{
    // Only the descriptor's address is kept, so it must outlive the list. Duplicates are not
    // checked.
    records_.push_back({&AClass, aname, aIniSection});
}

void TCncClassList::FillStringList(StringList* aList) const
{
    if (!aList)
        return;
    // Each name goes in with its record's index: right after both fill functions have run once, "T
    // Holzher HOPS" carries 18, behind the 18 built-in entries.
    for (int k = 0; k < Count(); ++k)
        aList->Add(records_[k].Name, k);
}

const TCnCClass* TCncClassList::FindClassName(const std::string& Classname) const
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->CncClass->ClassName == Classname)
            return it->CncClass;
    return nullptr;
}

bool TCncClassList::FindName(const std::string& Aname, TCncClassRecord& aClassRecord) const
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->Name == Aname) {
            // Copied only on a match; otherwise the caller's record stays as it was.
            aClassRecord = *it;
            return true;
        }
    return false;
}

void TCncClassList::Remove(const TCnCClass& AClass)
{
    // Runs backwards so that an erase shifts only records already checked. Derived kinds go too:
    // removing TBuselatoCNC also drops TFelderCNC and TVitapCNC.
    for (auto k = records_.size(); k-- > 0;)
        if (records_[k].CncClass->InheritsFrom(AClass))
            records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(k));
}

TCncClassList& GetCncClassList()
{
    static TCncClassList list;
    return list;
}

TCncClassList& GetCncClassList2()
{
    // A separate list; RegisterCncClass and the two fill functions leave it alone.
    static TCncClassList list;
    return list;
}

void RegisterCncClass(const std::string& aname, const TCnCClass& AClass, const std::string& aIniSection)
{
    GetCncClassList().Add(aname, AClass, aIniSection);
}

void InitCncClassList()
{
    TCncClassList& list = GetCncClassList();
    // Clearing first keeps a repeated call from doubling the entries, but also drops whatever was
    // registered before.
    list.Clear();
    for (const TEntry& e : BuiltIn) {
        const TCnCClass& c = CncClass(e.className);
        list.Add(e.name, c, c.getIniSection());
    }
}

void RegisterCollectorWriters()
{
    // Appends without clearing, so a second call with no InitCncClassList between would list each
    // of these writers twice.
    for (const TEntry& e : CollectorWriters) {
        const TCnCClass& c = CncClass(e.className);
        RegisterCncClass(e.name, c, c.getIniSection());
    }
}

} // namespace kastro
