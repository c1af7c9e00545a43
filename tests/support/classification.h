#pragma once
// Filling a hardware classification list in tests: an entry with a given id and name.

#include "catalogues/hardwareclassification.h"

#include <string>

namespace kastro::test {

template <class Entry = TBasicGroup>
Entry& AddGroup(TBasicGroupList& list, int id, std::string name)
{
    TBasicGroup* entry = list.Make();
    entry->SetId(id);
    entry->SetName(std::move(name));
    return static_cast<Entry&>(*entry);
}

} // namespace kastro::test
