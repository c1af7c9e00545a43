#pragma once
// The hardware catalogue's items as the shell's windows offer them for choosing.

#include <string>

namespace kastro {

struct HardwareItemChoice {
    std::string Naziv;      // name in the current language
    double debljina = 0;    // thickness (edge bands)
    std::string Guid;
};

class IHardwareItems {
public:
    virtual ~IHardwareItems() = default;
    // kind 0 length items, 1 piece items
    virtual int GetCount(int kind) const = 0;
    virtual HardwareItemChoice GetData(int kind, int index) const = 0;
};

// nullptr while no catalogue exists.
IHardwareItems* HardwareItems();
void SetHardwareItems(IHardwareItems* items);

// The program-wide catalogue's items (none while no catalogue is made).
IHardwareItems& CatalogueHardwareItems();

} // namespace kastro
