/*
 * Keeps one borrowed pointer to the registered replacement; registering another overwrites it,
 * deleting nothing.
 */
#include "model/partreplacement.h"

namespace kastro {

namespace {
IPartReplacement* installedReplacement = nullptr;
}

IPartReplacement* PartReplacement()
{
    return installedReplacement;
}

void SetPartReplacement(IPartReplacement* replacement)
{
    installedReplacement = replacement;
}

} // namespace kastro
