/*
 * Holds the program's single pointer to the element readers, without owning the object behind it.
 */
#include "model/elementreader.h"

namespace kastro {

namespace {
IElementReader* installedReader = nullptr;
}

IElementReader* ElementReader()
{
    return installedReader;
}

void SetElementReader(IElementReader* reader)
{
    installedReader = reader;
}

} // namespace kastro
