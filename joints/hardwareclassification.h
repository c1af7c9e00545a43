#pragma once
// The classification of the hardware catalogue as the filter window reads it:
// suppliers, producers and categories (each with its sub-categories), every group a
// number and a name. The catalogue fills it from its classification file; the
// window and the catalogue's filter source only read it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class IIterable;

struct TBasicGroup {
    std::int32_t fId = -1;
    std::string fName;
};

class TBasicGroupList {
public:
    void Add(std::int32_t id, std::string name) { groups_.push_back({id, std::move(name)}); }
    int Count() const { return int(groups_.size()); }
    const TBasicGroup& Group(int index) const { return groups_[size_t(index)]; }
    // The group names in list order.
    std::vector<std::string> GetPickList() const;
    // -1 when no group has the id.
    int IndexOfId(std::int32_t id) const;
    // Empty when no group has the id.
    std::string GetNameFromId(std::int32_t id) const;

private:
    std::vector<TBasicGroup> groups_;
};

struct TPotCategory : TBasicGroup {
    TBasicGroupList fSubCategoryList;
};

// Categories are added only with their sub-category lists.
class TPotCategoryGroupList : private TBasicGroupList {
public:
    using TBasicGroupList::Count;
    using TBasicGroupList::GetNameFromId;
    using TBasicGroupList::GetPickList;
    using TBasicGroupList::IndexOfId;
    // Adds the category and gives it, for its sub-categories to be added.
    TPotCategory& AddCategory(std::int32_t id, std::string name);
    // None out of range.
    const TPotCategory* getPotCategory(int index) const;
    // None when no category has the id.
    const TPotCategory* CategoryOfId(std::int32_t id) const;

private:
    std::vector<std::unique_ptr<TPotCategory>> categories_;
};

struct TDPKS {
    TBasicGroupList fDobavljaci;
    TBasicGroupList fProizvodjaci;
    TPotCategoryGroupList fCategoryes;
};

// What the filter routine for scripts needs of the hardware catalogue: its piece
// items as one list of filterable objects and its classification. The catalogue
// sets both when it loads; until then neither is set.
struct TPotrosniFilterSource {
    IIterable* KomadniLista = nullptr;
    const TDPKS* fDPKS = nullptr;
};
TPotrosniFilterSource& PotrosniFilterSource();

} // namespace kastro
