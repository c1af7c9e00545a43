/*
 * Keeps the registered item source and offers an adapter that answers from the program-wide
 * catalogue.
 */
#include "shell/hardwareitems.h"

#include "catalogues/potdataobj.h"
#include "catalogues/potrosnidata.h"

namespace kastro {
namespace {
IHardwareItems* registered = nullptr;

class TCatalogueHardwareItems : public IHardwareItems {
public:
    int GetCount(int kind) const override
    {
        // Asked for anew at each call, so the adapter can be handed out before a catalogue is
        // made.
        const TPotrosniData* catalogue = PotrosniDataIfAny();
        return catalogue ? catalogue->GetCount(kind) : 0;
    }
    HardwareItemChoice GetData(int kind, int index) const override
    {
        const TPotrosniData* catalogue = PotrosniDataIfAny();
        const TPotDataObj* item = catalogue ? catalogue->GetData(kind, index) : nullptr;
        // A missing catalogue or item gives an empty name and Guid and thickness 0.
        if (!item)
            return {};
        return {item->GetNaziv(), item->data->debljina, item->GUID()};
    }
};
} // namespace

IHardwareItems* HardwareItems()
{
    return registered;
}

void SetHardwareItems(IHardwareItems* items)
{
    // Only the pointer is kept; the object must outlive its registration.
    registered = items;
}

IHardwareItems& CatalogueHardwareItems()
{
    static TCatalogueHardwareItems items;
    return items;
}

} // namespace kastro
