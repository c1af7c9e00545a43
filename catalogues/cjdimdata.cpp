/*
 * Holds the price rows of one material and answers lookups on them. The list creates each new row
 * with itself as owner and its material as parent, and it is through that parent that a row
 * reaches its margins and texture entry. Searches walk the rows in list order, so with duplicates
 * the earliest row wins.
 */
#include "catalogues/cjdimdata.h"

#include "catalogues/materijal.h"
#include "catalogues/pricemargins.h"

#include <cmath>

namespace kastro {

namespace {
constexpr float kSameDimension = 0.0001f;
}

TCjDimData::TCjDimData(TFileWorker* aowner, TMaterijalObj* Aparent) : TOwnedOnChangePersistent(aowner), fParent(Aparent)
{
}

void TCjDimData::SetCijena(float value)
{
    // Setting the same price again returns before Change, so it raises no change notice.
    if (fcijena == value)
        return;
    fcijena = value;
    Change();
}

float TCjDimData::GetCalculatedPrice() const
{
    // The stored price stays free of margins; they are applied anew on each call, so a changed
    // margin shows at once.
    const TPriceMarginDefault* margins = PriceMarginDefaults(pdtMaterial);
    if (!fParent || !margins)
        return fcijena;
    return static_cast<float>(margins->CalculatePrice(fcijena, fParent->priceArray));
}

TMatTex* TCjDimData::GetMaterial() const
{
    return fParent ? fParent->Parent : nullptr;
}

TCjDimData* TCjDimDataList::AddNewCjDimData()
{
    auto* row = new TCjDimData(this, fMaterial);
    Add(row);
    return row;
}

TCjDimData* TCjDimDataList::getCjDimData(std::size_t index) const
{
    // The index is unsigned, so a -1 passed in becomes a huge number and gives null. The cast is
    // unchecked: the list must hold nothing but TCjDimData rows.
    return index < Count() ? static_cast<TCjDimData*>(Child(index)) : nullptr;
}

TCjDimData* TCjDimDataList::FindBySifra(const std::string& asifra) const
{
    for (std::size_t i = 0; i < Count(); ++i)
        if (getCjDimData(i)->sifra == asifra)
            return getCjDimData(i);
    return nullptr;
}

TCjDimData* TCjDimDataList::FindByDimenzije(float aDebljina, float Awidth, float aHeight,
                                            const std::string& asifra) const
{
    for (std::size_t i = 0; i < Count(); ++i) {
        TCjDimData* row = getCjDimData(i);
        if (row->sifra == asifra && row->debljina - aDebljina < kSameDimension && row->sirina - Awidth < kSameDimension &&
            row->duzina - aHeight < kSameDimension)
            return row;
    }
    return nullptr;
}

bool TCjDimDataList::MatHaveDebljina(float aDeb) const
{
    // The fraction is dropped before comparing: 18.7 looks for a row of exactly 18.
    const float whole = std::floor(aDeb);
    for (std::size_t i = 0; i < Count(); ++i)
        if (getCjDimData(i)->debljina == whole)
            return true;
    return false;
}

bool TCjDimDataList::GetAktivan() const
{
    // An empty list counts as inactive.
    for (std::size_t i = 0; i < Count(); ++i)
        if (getCjDimData(i)->Aktivan)
            return true;
    return false;
}

void TCjDimDataList::SetAktivan(bool Value)
{
    for (std::size_t i = 0; i < Count(); ++i)
        getCjDimData(i)->Aktivan = Value;
}

} // namespace kastro
