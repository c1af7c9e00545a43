#pragma once
// The program-wide costing groups and the registry that makes costing items by
// class name. The groups live in CalcTemplateList.dat of the System folder: read at
// start-up, written back by the costing template editor.

#include "costing/calcitems.h"

#include <string>
#include <vector>

namespace kastro {

struct TCalcItemClassRecord {
    TCalcItemClass CalcItemClass = nullptr;
    std::string Name;      // the class name
    std::string ShowName;  // a display name
};

class TCalcItemClassList {
public:
    void Add(const std::string& aname, const std::string& aShowName, TCalcItemClass AClass);
    // The class of the last-added record whose class is named exactly so; null when none.
    TCalcItemClass FindClassName(const std::string& Classname) const;
    // Every record whose class is AClass or derives from it.
    void Remove(TCalcItemClass AClass);
    const std::vector<TCalcItemClassRecord>& Records() const { return records_; }

private:
    std::vector<TCalcItemClassRecord> records_;
};

TCalcItemClassList& GetCalcItemClassList();
void RegisterCalcItemClass(const std::string& aname, const std::string& aShowName, TCalcItemClass AClass);
// The fourteen item classes, in the order the editor offers them; start-up calls it once.
void RegisterCalcItemClasses();
// The item class made for an operation type (the editor's "new item of a kind").
TCalcItemClass CalcItemClassOf(TOperationType type);

class TcalcGroup;

class TcalcGroupList : public TChildrenList {
public:
    using TChildrenList::TChildrenList;
    const char* ClassName() const override { return "TcalcGroupList"; }

    // A new group named "Grupa" and the count, active only when it is the only one.
    TcalcGroup* AddNewGroup();
    // The first active group; null when none.
    TcalcGroup* GetActiveGroup() const;
    // Exactly that group active.
    void SetActiveGroup(const TcalcGroup* item);
    TcalcGroup* getCalcGroup(std::size_t index) const;
    void Move(std::size_t fromindex, std::size_t toIndex) { MoveListChild(*this, fromindex, toIndex); }

    void WriteMyProperties(TcWriter& writer) override;
    void ReadMyProperty(const std::string& name, TcReader& reader) override;
};

// The program-wide list, made empty on first use.
TcalcGroupList& GetCalcGroupList();
// Loads the program-wide list when the file exists; a damaged file loads as far as it
// is readable, with a note in the log.
void LoadCalcGroupList(const std::string& FileName);
// The file of the System folder that holds the groups.
std::string CalcGroupListFileName();
// The groups and the registry at the program's end.
void FreeCalcGroupList();

} // namespace kastro
