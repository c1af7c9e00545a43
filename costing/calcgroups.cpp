/*
 * Keeps the program-wide list of costing groups and the registry that turns a stored class name
 * into an item class. Both are made on first use and live until FreeCalcGroupList. Loading goes
 * through the list's ReadMyProperty into ReadCalcItems, which looks class names up in the
 * registry, so RegisterCalcItemClasses has to run before LoadCalcGroupList; with an empty registry
 * the records are passed over as unknown.
 */
#include "costing/calcgroups.h"

#include "costing/calctemplates.h"
#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace kastro {

namespace {

std::unique_ptr<TCalcItemClassList> registry;
std::unique_ptr<TcalcGroupList> groups;

} // namespace

// ---------------------------------------------------------------- registry

void TCalcItemClassList::Add(const std::string& aname, const std::string& aShowName, TCalcItemClass AClass)
{
    records_.push_back({AClass, aname, aShowName});
}

TCalcItemClass TCalcItemClassList::FindClassName(const std::string& Classname) const
{
    // Searched backwards so that a later registration of the same class name wins. The comparison
    // uses the class's own Name, not the name given to Add, and is case-sensitive.
    for (auto r = records_.rbegin(); r != records_.rend(); ++r)
        if (r->CalcItemClass && Classname == r->CalcItemClass->Name)
            return r->CalcItemClass;
    return nullptr;
}

void TCalcItemClassList::Remove(TCalcItemClass AClass)
{
    // InheritsFrom counts a class as its own descendant, so removing TcalcFilterMinMax also takes
    // out TcalcFilterTezina and TcalcFilterPovrsina. A null AClass removes nothing.
    std::erase_if(records_, [AClass](const TCalcItemClassRecord& r) {
        return r.CalcItemClass && r.CalcItemClass->InheritsFrom(AClass);
    });
}

TCalcItemClassList& GetCalcItemClassList()
{
    if (!registry)
        registry = std::make_unique<TCalcItemClassList>();
    return *registry;
}

void RegisterCalcItemClass(const std::string& aname, const std::string& aShowName, TCalcItemClass AClass)
{
    GetCalcItemClassList().Add(aname, aShowName, AClass);
}

void RegisterCalcItemClasses()
{
    // The show names of milling and grooving are crossed, as the editor has always listed them.
    for (const auto& [cls, show] : {std::pair{&TcalcGroup::Info, "Grupa"},
                                    {&TcalcFilterMaterial::Info, "Filter materijala"},
                                    {&TcalcFilterTezina::Info, "Filter težine"},
                                    {&TcalcFilterPovrsina::Info, "Filter površine"},
                                    {&TCalcCuting::Info, "Rezanje"},
                                    {&TCalcEdgeing::Info, "Kantiranje"},
                                    {&TCalcDrilling::Info, "Bušenje"},
                                    {&TCalcMilling::Info, "Nutanje"},
                                    {&TCalcNutanje::Info, "Glodanje"},
                                    {&TCalcGlueing::Info, "Ljepljenje"},
                                    {&TCalcConnecting::Info, "Spajanje"},
                                    {&TCalcMounting::Info, "Ugradnja"},
                                    {&TCalcPainting::Info, "Lakiranje"},
                                    {&TCalcObradaRuba::Info, "Obrada ruba"}})
        RegisterCalcItemClass(cls->Name, show, cls);
}

TCalcItemClass CalcItemClassOf(TOperationType type)
{
    // Indexed by TOperationType, so the order must stay in step with OperationNames; a value past
    // the table gives null.
    static constexpr TCalcItemClass kClasses[kOperationTypeCount] = {
        &TcalcGroup::Info,          &TCalcCuting::Info,         &TCalcEdgeing::Info,
        &TCalcDrilling::Info,       &TCalcMilling::Info,        &TCalcNutanje::Info,
        &TCalcGlueing::Info,        &TCalcConnecting::Info,     &TCalcMounting::Info,
        &TCalcPainting::Info,       &TCalcObradaRuba::Info,     &TcalcFilterTezina::Info,
        &TcalcFilterPovrsina::Info, &TcalcFilterMaterial::Info};
    return type < kOperationTypeCount ? kClasses[type] : nullptr;
}

// ---------------------------------------------------------------- groups

TcalcGroup* TcalcGroupList::AddNewGroup()
{
    auto* group = new TcalcGroup(this);
    Add(group);
    // Named after Add, so the count includes the new group: the first one becomes "Grupa1" and is
    // the one made active.
    group->SetName(OperationNames[opNone] + std::to_string(Count()));
    group->SetActive(Count() == 1);
    return group;
}

TcalcGroup* TcalcGroupList::GetActiveGroup() const
{
    for (std::size_t i = 0; i < Count(); ++i)
        if (TcalcGroup* group = getCalcGroup(i); group && group->Active())
            return group;
    return nullptr;
}

void TcalcGroupList::SetActiveGroup(const TcalcGroup* item)
{
    // Compares addresses, so null or a group from elsewhere leaves the whole list inactive.
    for (std::size_t i = 0; i < Count(); ++i)
        if (TcalcGroup* group = getCalcGroup(i))
            group->SetActive(group == item);
}

TcalcGroup* TcalcGroupList::getCalcGroup(std::size_t index) const
{
    // The cast relies on the list holding groups alone; ReadMyProperty keeps to this by accepting
    // just TcalcGroup and its descendants.
    return index < Count() ? static_cast<TcalcGroup*>(Child(index)) : nullptr;
}

void TcalcGroupList::WriteMyProperties(TcWriter& writer)
{
    TChildrenList::WriteMyProperties(writer);
    WriteCalcItems(writer, "glist", *this);
}

void TcalcGroupList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "glist")
        ReadCalcItems(reader, *this, &TcalcGroup::Info);
    else
        TChildrenList::ReadMyProperty(name, reader);
}

TcalcGroupList& GetCalcGroupList()
{
    if (!groups)
        groups = std::make_unique<TcalcGroupList>();
    return *groups;
}

void LoadCalcGroupList(const std::string& FileName)
{
    std::error_code ec;
    // The error_code form reports an unreachable path as "not a file" instead of throwing. The
    // list then stays as it was.
    if (FileName.empty() || !std::filesystem::is_regular_file(FileName, ec))
        return;
    TcalcGroupList& list = GetCalcGroupList();
    try {
        // ReadCalcItems adds an item before reading its properties, so what was read before an
        // exception stays in the list.
        list.LoadFromFile(FileName);
    } catch (const std::exception& e) {
        LogWarning("Costing templates not fully read from " + FileName + ": " + e.what());
    }
}

std::string CalcGroupListFileName()
{
    return FindPathNoCase(SystemFolder, "CalcTemplateList.dat");
}

void FreeCalcGroupList()
{
    // References obtained earlier from the two getters dangle after this. A later call makes new,
    // empty objects, and the classes must then be registered again before a load.
    groups.reset();
    registry.reset();
}

} // namespace kastro
