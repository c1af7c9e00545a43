// The replacement-table lists of elements: one per element that has tables, made on
// first use and freed when its element is.

#include "joints/materialreplacement.h"

#include "model/element.h"

#include <unordered_map>

namespace kastro {
namespace {

class TElementTables : public TCFreeNotification {
public:
    ~TElementTables() override
    {
        for (auto& [element, list] : fLists)
            const_cast<TCFreeNotification*>(element)->RemoveNotification(this);
    }
    TlistaZamjenaMaterijala& Of(TElement& element)
    {
        auto& list = fLists[&element];
        if (!list) {
            list = std::make_unique<TlistaZamjenaMaterijala>();
            element.AddNotification(this);
        }
        return *list;
    }
    TlistaZamjenaMaterijala* Find(const TElement& element) const
    {
        const auto it = fLists.find(&element);
        return it == fLists.end() ? nullptr : it->second.get();
    }
    void FreeNotify(TCFreeNotification* object) override
    {
        // The element is partly destroyed: the base's address is only a key here.
        fLists.erase(object);
    }

private:
    std::unordered_map<const TCFreeNotification*, std::unique_ptr<TlistaZamjenaMaterijala>> fLists;
};

TElementTables& Tables()
{
    static TElementTables tables;
    return tables;
}

} // namespace

TlistaZamjenaMaterijala& ZamjeneElementa(TElement& element)
{
    return Tables().Of(element);
}

TlistaZamjenaMaterijala* FindZamjeneElementa(const TElement& element)
{
    return Tables().Find(element);
}

void KopirajZamjeneElementa(const TElement& source, TElement& copy)
{
    const TlistaZamjenaMaterijala* tables = FindZamjeneElementa(source);
    if (tables)
        ZamjeneElementa(copy).Kopiraj(tables);
    else if (TlistaZamjenaMaterijala* own = FindZamjeneElementa(copy))
        own->ClearAll();
}

} // namespace kastro
