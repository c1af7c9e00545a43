/*
 * Keeps the one catalogue pointer the engine reads, null until set and never deleted here.
 */
#include "render/materialcatalogue.h"

namespace kastro {

namespace {
const TMaterialCatalogue* gCatalogue = nullptr;
}

void SetMaterialCatalogue(const TMaterialCatalogue* catalogue)
{
    gCatalogue = catalogue;
}

const TMaterialCatalogue* MaterialCatalogue()
{
    return gCatalogue;
}

} // namespace kastro
