/*
 * Holds the kinds that a model allows, each with its items, usage switch and number list, and
 * builds the default sets for materials and elements. A TVrstaList owns its TVrsta objects and
 * these own their items, so reloading or deleting at one level destroys what lies below. The
 * constructor fills a list by its type, while LoadFromNode replaces the content with that of the
 * XML node and adds no defaults. One more material list is kept program-wide and must be built
 * with RebuildVrstaList before GlobalVrstaList gives anything.
 */
#include "projectfiles/modelkinds.h"

#include "foundation/folders.h"
#include "foundation/nametables.h"
#include "foundation/numberlists.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>

namespace kastro {

namespace {

// Type codes of the default material kinds 1 to 22 (index 0 unused); their names
// are the board-role names of the same index.
constexpr std::array<int, 23> MaterialKindTypes = {0,  1,  3,  4,  2,  5,  6,  7,  8,  12, 9, 10,
                                                   11, 17, 18, 19, 20, 21, 22, 13, 14, 15, 16};
// Element type codes of the default element kinds 1 to 13, named by the element kinds.
constexpr std::array<int, 14> ElementKindTypes = {0, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17};
// Kind codes from here on mean lines of BoardTypeList: 100 is its first line, 102 its third. The
// codes in the fixed tables stay below it.
constexpr int BoardTypeKindBase = 100;
constexpr std::size_t HistoryLength = 5;

std::string ElementLibraryFolder()
{
    return ProgramFolder + "ELMsav/";
}

std::unique_ptr<TVrsta> DefaultKind(const std::string& name, int tip, int model, std::string folder)
{
    auto kind = std::make_unique<TVrsta>(name, tip, true);
    kind->Model = model;
    kind->Folder = std::move(folder);
    return kind;
}

std::unique_ptr<TVrstaList> globalKinds;

} // namespace

// ---------------------------------------------------------------- item

void TVrstaItem::SetHorGod(bool value)
{
    // Turning one of the three grain switches on clears the other two, so it is then the only one
    // on. Turning it off leaves the others alone, so all three may be off.
    FHorGod = value;
    if (value)
        FVerGod = FShowGodRotate = false;
}

void TVrstaItem::SetVerGod(bool value)
{
    FVerGod = value;
    if (value)
        FHorGod = FShowGodRotate = false;
}

void TVrstaItem::SetShowGodRotate(bool value)
{
    FShowGodRotate = value;
    if (value)
        FHorGod = FVerGod = false;
}

// ---------------------------------------------------------------- kind

TVrsta::TVrsta(std::string naziv, int tip, bool sortedItems) : tip(tip), fNaziv(std::move(naziv)), sorted_(sortedItems) {}

TVrsta::~TVrsta() = default;

// In a sorted kind a known name gives back the item already there; an unsorted kind appends and
// allows duplicates. The binary search needs items_ in name order by plain string comparison.
TVrstaItem* TVrsta::NewVrstaItem(const std::string& name)
{
    auto it = items_.end();
    if (sorted_) {
        it = std::lower_bound(items_.begin(), items_.end(), name,
                              [](const auto& item, const std::string& n) { return item->Name < n; });
        if (it != items_.end() && (*it)->Name == name)
            return it->get();
    }
    return items_.insert(it, std::make_unique<TVrstaItem>(this, name))->get();
}

void TVrsta::DeleteVrstaItem(int index)
{
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

TVrstaItem* TVrsta::getVrstaitem(int index) const
{
    return index >= 0 && index < Count() ? items_[index].get() : nullptr;
}

// An empty or blank list places no limit; otherwise the number must be in the parsed list exactly.
bool TVrsta::canUseDebljina(int debljina) const
{
    if (Fdeb.find_first_not_of(' ') == std::string::npos)
        return true;
    std::vector<int> allowed;
    ParseNumberList(Fdeb, allowed);
    return std::find(allowed.begin(), allowed.end(), debljina) != allowed.end();
}

// Moves a value used again to the front instead of listing it twice. From 1 2 3 4 5, adding 3
// gives 3 1 2 4 5, and then adding 6 gives 6 3 1 2 4. The pointers are not owned.
void TVrsta::AddHistory(const TFileWorker* value)
{
    if (!value)
        return;
    std::erase(fUseHistorry, value);
    fUseHistorry.insert(fUseHistorry.begin(), value);
    // One removal is enough because a call adds at most one entry.
    if (fUseHistorry.size() > HistoryLength)
        fUseHistorry.pop_back();
}

void TVrsta::PutModelToNode(pugi::xml_node node) const
{
    node.append_attribute("VNAME") = fNaziv.c_str();
    node.append_attribute("VTIP") = tip;
    node.append_attribute("VUSE") = Used;
    node.append_attribute("VDEB") = Fdeb.c_str();
    for (const auto& item : items_) {
        pugi::xml_node child = node.append_child("ITEM");
        child.append_attribute("NAME") = item->Name.c_str();
        child.append_attribute("SHOW") = item->ShowPic;
        child.append_attribute("UOM") = item->UseOnMat();
        child.append_attribute("UOK") = item->UseOnKant();
        child.append_attribute("HRG") = item->HorGod();
        child.append_attribute("VRG") = item->VerGod();
        child.append_attribute("SHRG") = item->ShowGodRotate();
    }
}

// The items are replaced, but an attribute missing from the node keeps its present value.
void TVrsta::LoadFromNode(const pugi::xml_node& node)
{
    items_.clear();
    for (pugi::xml_attribute a : node.attributes()) {
        const std::string_view name = a.name();
        if (name == "VNAME")
            fNaziv = a.value();
        else if (name == "VTIP")
            tip = a.as_int();
        else if (name == "VUSE")
            Used = a.as_bool();
        else if (name == "VDEB")
            Fdeb = a.value();
    }
    for (pugi::xml_node child : node.children("ITEM")) {
        auto item = std::make_unique<TVrstaItem>(this, " ");
        // In document order, so that a later grain switch clears the earlier ones.
        for (pugi::xml_attribute a : child.attributes()) {
            const std::string_view name = a.name();
            if (name == "NAME")
                item->Name = a.value();
            else if (name == "SHOW")
                item->ShowPic = a.as_bool();
            else if (name == "UOM")
                item->SetUseOnMat(a.as_bool());
            else if (name == "UOK")
                item->SetUseOnKant(a.as_bool());
            else if (name == "HRG")
                item->SetHorGod(a.as_bool());
            else if (name == "VRG")
                item->SetVerGod(a.as_bool());
            else if (name == "SHRG")
                item->SetShowGodRotate(a.as_bool());
        }
        items_.push_back(std::move(item));
    }
}

// ---------------------------------------------------------------- kind list

TVrstaList::TVrstaList(int type) : Ftype(type)
{
    if (type == 0)
        AddDefaultMaterialKinds();
    else if (type == 1)
        AddDefaultElementKinds();
}

TVrstaList::~TVrstaList() = default;

// Gives null for entry 0 or less, for 23 to 99, and for a board line past the end. Entry 4 becomes
// type 2 with the name at index 4, while entry 102 keeps 102 as its type and takes the name at
// index 2 of BoardTypeList.
std::unique_ptr<TVrsta> TVrstaList::DefaultMaterialKind(int entry)
{
    if (entry >= BoardTypeKindBase) {
        const int line = entry - BoardTypeKindBase;
        if (line >= BoardTypeList.Count())
            return nullptr;
        return DefaultKind(BoardTypeList[line], entry, 0, ElmTexFolder);
    }
    if (entry < 1 || entry >= static_cast<int>(MaterialKindTypes.size()))
        return nullptr;
    return DefaultKind(ModelBoardKindNames[entry], MaterialKindTypes[entry], 0, ElmTexFolder);
}

void TVrstaList::AddDefaultMaterialKinds()
{
    for (int entry = 1; entry < static_cast<int>(MaterialKindTypes.size()); ++entry)
        Add(DefaultMaterialKind(entry));
    for (int line = 0; line < BoardTypeList.Count(); ++line)
        Add(DefaultMaterialKind(BoardTypeKindBase + line));
}

void TVrstaList::AddDefaultElementKinds()
{
    for (std::size_t entry = 1; entry < ElementKindTypes.size(); ++entry)
        Add(DefaultKind(ElementKindNames[entry], ElementKindTypes[entry], 1, ElementLibraryFolder()));
}

TVrsta* TVrstaList::Add(std::unique_ptr<TVrsta> kind)
{
    kinds_.push_back(std::move(kind));
    return kinds_.back().get();
}

std::string TVrstaList::GetName(int index) const
{
    const TVrsta* kind = GetVrsta(index);
    return kind ? kind->Naziv() : std::string();
}

// Gives null for an index out of range, which GetName turns into an empty text and GetTipVrsta
// into 0.
TVrsta* TVrstaList::GetVrsta(int index) const
{
    return index >= 0 && index < Count() ? kinds_[index].get() : nullptr;
}

int TVrstaList::GetTipVrsta(int index) const
{
    const TVrsta* kind = GetVrsta(index);
    return kind ? kind->tip : 0;
}

TVrsta* TVrstaList::isTipVrsteExist(int tip) const
{
    for (const auto& kind : kinds_)
        if (kind->tip == tip)
            return kind.get();
    return nullptr;
}

// Empty here means that no kind is used; a list full of unused kinds counts as empty.
bool TVrstaList::GetIsEmpty() const
{
    return std::none_of(kinds_.begin(), kinds_.end(), [](const auto& kind) { return kind->Used; });
}

// Compares type codes only: with three board types and 101 present, 100 and 102 are appended.
void TVrstaList::UpdateMatlistVrsta()
{
    for (int line = 0; line < BoardTypeList.Count(); ++line)
        if (!isTipVrsteExist(BoardTypeKindBase + line))
            Add(DefaultMaterialKind(BoardTypeKindBase + line));
}

void TVrstaList::PutModelToNode(pugi::xml_node node) const
{
    node.append_attribute("TYPE") = Ftype;
    for (const auto& kind : kinds_)
        kind->PutModelToNode(node.append_child("VRSTA"));
}

void TVrstaList::LoadFromNode(const pugi::xml_node& node)
{
    kinds_.clear();
    if (pugi::xml_attribute type = node.attribute("TYPE"))
        Ftype = type.as_int();
    for (pugi::xml_node child : node.children("VRSTA")) {
        // Unsorted, because the items come in the order of the document and the binary search of a
        // sorted kind could miss names.
        auto kind = std::make_unique<TVrsta>(std::string(), 0, false);
        kind->LoadFromNode(child);
        Add(std::move(kind));
    }
}

// ---------------------------------------------------------------- program-wide kinds

TVrstaList* GlobalVrstaList()
{
    return globalKinds.get();
}

// Frees the former list, so pointers from an earlier GlobalVrstaList call are no longer valid. The
// board types are those in BoardTypeList at this moment.
void RebuildVrstaList()
{
    globalKinds = std::make_unique<TVrstaList>(0);
    for (int i = 0; i < globalKinds->Count(); ++i)
        globalKinds->GetVrsta(i)->Used = true;
}

void FreeVrstaList()
{
    globalKinds.reset();
}

} // namespace kastro
