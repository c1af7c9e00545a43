// libFuzzer target for the costing template file (CalcTemplateList.dat): one group
// list with nested items of every kind, ranges stored as raw bytes and objects of
// classes the program may not know. Any input loads as far as it is readable without
// crashing; what loaded costs a small take-off, and saves and loads again to the same
// tree of classes and names.
#include "catalogues/mattex.h"
#include "costing/calccounters.h"
#include "costing/calcgroups.h"
#include "costing/calcrunner.h"
#include "costing/calctemplates.h"
#include "costing/takeoff.h"
#include "foundation/streams.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace kastro;

void LoadInto(TFileWorker& record, std::vector<std::uint8_t> bytes)
{
    MemoryStream stream(std::move(bytes));
    try {
        record.LoadFromStream(stream);
    } catch (const std::exception&) {
    }
}

// Class and name of every item, depth first.
std::string Shape(const TChildrenList& list)
{
    std::string s = "(";
    for (TFileWorker* child : list.List()) {
        const auto& item = *static_cast<const TCalcItem*>(child);
        s += std::string(item.ClassName()) + ":" + item.Name() + Shape(item.Children());
    }
    return s + ")";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        RegisterCalcItemClasses();
        SetCalcOptimizationBudget(200);
        return true;
    }();
    (void)registered;
    static TMatTex material("");
    TcalcGroupList& list = GetCalcGroupList();
    LoadInto(list, std::vector<std::uint8_t>(data, data + size));

    std::vector<TCalcItem*> items;
    for (std::size_t i = 0; i < list.Count(); ++i)
        list.getCalcGroup(i)->GetCalcTemplates(&items, &TCalcItem::Info);
    for (TCalcItem* item : items) {
        item->CalculatedPrice();
        item->ToString();
        if (auto* t = dynamic_cast<TcalcTemplate*>(item))
            t->TimeUsed();
    }
    TUtrosak takeOff;
    TpovList& parts = takeOff.NewGroup(&material, 18, 2800, 2070);
    parts.PovAdd(600, 400, 3);
    parts.PovAdd(1200, 700, 1);
    TCalcFirstRunner runner(&takeOff, nullptr);
    runner.CalcAllGroups();

    MemoryStream saved;
    list.SaveTostream(saved);
    TcalcGroupList again;
    LoadInto(again, saved.Bytes());
    if (Shape(again) != Shape(list))
        std::abort();
    list.Clear();
    return 0;
}
