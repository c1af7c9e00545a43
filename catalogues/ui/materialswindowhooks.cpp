/*
 * Keeps one hook set, built on first call and returned by reference.
 */
#include "catalogues/ui/materialswindowhooks.h"

namespace kastro {

TMaterialsWindowHooks& MaterialsWindowHooks()
{
    static TMaterialsWindowHooks hooks;
    return hooks;
}

} // namespace kastro
