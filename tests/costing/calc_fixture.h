#pragma once
// The costing registry as start-up fills it and an empty program-wide group list for
// each test; and lists written to and read back from memory.

#include "costing/calcgroups.h"
#include "costing/calctemplates.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kastro::test {

class CalcRegistryTest : public ::testing::Test {
protected:
    CalcRegistryTest()
    {
        FreeCalcGroupList();
        RegisterCalcItemClasses();
    }
    ~CalcRegistryTest() override { FreeCalcGroupList(); }
};

template <class Item>
Item& AddCalcItem(TCalcItem& parent)
{
    auto* item = new Item(&parent.Children());
    parent.Children().Add(item);
    return *item;
}

inline std::vector<std::uint8_t> SavedBytes(TFileWorker& object)
{
    MemoryStream stream;
    object.SaveTostream(stream);
    return stream.Bytes();
}

// Never throws: a damaged record loads as far as it is readable.
inline void LoadBytes(TFileWorker& object, std::vector<std::uint8_t> bytes)
{
    MemoryStream stream(std::move(bytes));
    try {
        object.LoadFromStream(stream);
    } catch (const std::exception&) {
    }
}

} // namespace kastro::test
