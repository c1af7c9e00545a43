#include "shell/hardwareitems.h"

namespace kastro {
namespace {
IHardwareItems* registered = nullptr;
}

IHardwareItems* HardwareItems()
{
    return registered;
}

void SetHardwareItems(IHardwareItems* items)
{
    registered = items;
}

} // namespace kastro
