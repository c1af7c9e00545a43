/*
 * Looks up suppliers, producers and categories by id or by position in plain lists searched from
 * the front, so the first entry wins when an id occurs twice. Categories are kept twice, as names
 * in the base list and as full objects beside it.
 */
#include "joints/hardwareclassification.h"

namespace kastro {

std::vector<std::string> TBasicGroupList::GetPickList() const
{
    std::vector<std::string> names;
    names.reserve(groups_.size());
    for (const TBasicGroup& g : groups_)
        names.push_back(g.fName);
    return names;
}

int TBasicGroupList::IndexOfId(std::int32_t id) const
{
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].fId == id)
            return int(i);
    return -1;
}

std::string TBasicGroupList::GetNameFromId(std::int32_t id) const
{
    const int i = IndexOfId(id);
    return i < 0 ? std::string() : groups_[size_t(i)].fName;
}

TPotCategory& TPotCategoryGroupList::AddCategory(std::int32_t id, std::string name)
{
    // Both lists grow together, so an index found in the base list is also the category's index in
    // categories_; CategoryOfId relies on this.
    Add(id, name);
    auto category = std::make_unique<TPotCategory>();
    category->fId = id;
    category->fName = std::move(name);
    categories_.push_back(std::move(category));
    // The reference stays valid when more categories are added, since the vector moves only the
    // pointers.
    return *categories_.back();
}

const TPotCategory* TPotCategoryGroupList::getPotCategory(int index) const
{
    return index >= 0 && index < int(categories_.size()) ? categories_[size_t(index)].get() : nullptr;
}

const TPotCategory* TPotCategoryGroupList::CategoryOfId(std::int32_t id) const
{
    return getPotCategory(IndexOfId(id));
}

TPotrosniFilterSource& PotrosniFilterSource()
{
    static TPotrosniFilterSource source;
    return source;
}

} // namespace kastro
