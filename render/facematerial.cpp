/*
 * Keeps a face's catalogue index and name in step, and answers its texture size from the catalogue
 * entry with the face's own values as fallback. Either setter stores one value, looks up the other
 * and then fires the change event; copying carries both over without a lookup.
 */
#include "render/facematerial.h"

#include "render/materialcatalogue.h"

namespace kastro {

void TTexturedObject::SetTexIndex(int value)
{
    if (value == FTexIndex)
        return;
    const TMaterialCatalogue* catalogue = MaterialCatalogue();
    FTexIndex = value;
    FTexname = catalogue && value >= 0 ? catalogue->NameOfIndex(value) : std::string();
    if (OnMatChange)
        OnMatChange();
}

void TTexturedObject::SetTexName(const std::string& value)
{
    if (value == FTexname)
        return;
    const TMaterialCatalogue* catalogue = MaterialCatalogue();
    FTexname = value;
    // Without a catalogue the name is kept, but HasMat() reports no material.
    FTexIndex = catalogue ? catalogue->IndexOfName(value) : -1;
    if (OnMatChange)
        OnMatChange();
}

void TTexturedObject::Kopiraj(const TTexturedObject& source)
{
    FTexIndex = source.FTexIndex;
    FTexname = source.FTexname;
    FModified = false;
}

float TFaceMaterial::S() const
{
    float x = 0, y = 0;
    const TMaterialCatalogue* catalogue = MaterialCatalogue();
    // Catalogue sizes are divided by 1000, so an entry 600 wide gives 0.6; a failed lookup falls
    // back to fs.
    return HasMat() && catalogue && catalogue->TexSize(FTexIndex, x, y) ? x / 1000 : fs;
}

float TFaceMaterial::T() const
{
    float x = 0, y = 0;
    const TMaterialCatalogue* catalogue = MaterialCatalogue();
    return HasMat() && catalogue && catalogue->TexSize(FTexIndex, x, y) ? y / 1000 : ft;
}

void TFaceMaterial::Kopiraj(const TFaceMaterial& source)
{
    TTexturedObject::Kopiraj(source);
    fProjectIndex = source.fProjectIndex;
    fs = source.fs;
    ft = source.ft;
}

} // namespace kastro
