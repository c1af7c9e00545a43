/*
 * Finds the price row that suits a part and derives the price, code and sheet size from it. The
 * searches read sizes through GetW and GetH, so a row without its own size competes with the
 * nominal one. GetCijena and GetSifra both start from GetBestFit and so agree on the row, but only
 * the price has a fallback. A fit is a position in the row list, valid only while the rows keep
 * their order.
 */
#include "catalogues/materijal.h"

#include "foundation/texthelpers.h"

#include <cmath>
#include <random>

namespace kastro {

namespace {

// Starting bounds of the fit searches. A row must come in strictly below them to be taken, so they
// have to exceed any real excess width or thickness difference.
constexpr float kNoExcessYet = 9999999;
constexpr float kNoDistanceYet = 100000000;

// A random GUID (version 4) for a new material.
TGuid NewMaterialGuid()
{
    // One generator per thread, seeded at its first use, so threads creating materials need no
    // lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = random(), low = random();
    TGuid guid;
    guid.D1 = static_cast<std::uint32_t>(high >> 32);
    guid.D2 = static_cast<std::uint16_t>(high >> 16);
    // The top four bits are fixed to 4, the version; the two top bits of D4[0] are set to binary
    // 10 below, the standard variant. The other bits stay random.
    guid.D3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);
    for (std::size_t i = 0; i < guid.D4.size(); ++i)
        guid.D4[i] = static_cast<std::uint8_t>(low >> (8 * (7 - i)));
    guid.D4[0] = static_cast<std::uint8_t>((guid.D4[0] & 0x3F) | 0x80);
    return guid;
}

// A row fits a requested thickness when its own, rounded half to even, is the
// request's whole millimetres: 18.9 takes rows of 17.5 to 18.5, never 19.
bool ThicknessMatches(float rowThickness, float requested)
{
    return std::nearbyint(rowThickness) == std::floor(requested);
}

} // namespace

// The row list is handed this object, so the record must stay at one address; copying is deleted
// in the class.
TMaterijalObj::TMaterijalObj(TMatTex* aparent)
    : Parent(aparent), fUID(GuidToText(NewMaterialGuid())), fOptimizationSetup(TOptimizationSetup::Create()),
      fCijeneIDimenzije(std::make_unique<TCjDimDataList>(this))
{
}

TMaterijalObj::~TMaterijalObj() = default;

void TMaterijalObj::SetUID(const std::string& Value)
{
    // The text is stored as given, with no check for 32 digits, so a UID taken from a picture's
    // stem is accepted too.
    if (!Value.empty() && Value != fUID)
        fUID = Value;
}

TCjDimData* TMaterijalObj::GetCjDimData(int Index) const
{
    // A negative index is caught before the cast, which would turn it into a huge unsigned number.
    return Index < 0 ? nullptr : fCijeneIDimenzije->getCjDimData(std::size_t(Index));
}

float TMaterijalObj::RowSize(int index, float TCjDimData::*size, std::int32_t nominal) const
{
    // An index at or past the end answers like a negative one: the nominal size.
    const TCjDimData* row = GetCjDimData(index);
    // A size of 0 or less counts as not given. With Ms 2070, a row of width 0 answers 2070 when
    // Koristi_MV_MS is set, else 0.
    return row && row->*size > 0 ? row->*size : Nominal(nominal);
}

float TMaterijalObj::GetW(int index) const
{
    return RowSize(index, &TCjDimData::sirina, Ms);
}

float TMaterijalObj::GetH(int index) const
{
    return RowSize(index, &TCjDimData::duzina, Mv);
}

float TMaterijalObj::SheetSize(int index, float (TMaterijalObj::*rowSize)(int) const, std::int32_t nominal) const
{
    const TCjDimData* row = GetCjDimData(index);
    // A 600 wide row of an untreated material answers 600, but with a BumpImage it answers the
    // nominal width. The member pointer lets width and length share this rule.
    if (row && row->BumpImage.empty() && KategorijaPovrsinskeObrade == 0)
        return (this->*rowSize)(index);
    return Nominal(nominal);
}

float TMaterijalObj::GetPlocaW(int index) const
{
    return SheetSize(index, &TMaterijalObj::GetW, Ms);
}

float TMaterijalObj::GetPlocaH(int index) const
{
    return SheetSize(index, &TMaterijalObj::GetH, Mv);
}

bool TMaterijalObj::WideEnough(float rowWidth, float Sirina) const
{
    // The postformed case is an exact float comparison: a 600 row does not take a part of 599.5.
    return Tip == Postforming ? rowWidth == Sirina : rowWidth >= Sirina;
}

// The area and volume kinds return the first row that fits, not the smallest sheet, so the order
// of the rows decides. Aktivan is not consulted for any kind.
int TMaterijalObj::GetBestFit(float Sirina, float duzina, float debljina) const
{
    const int count = int(fCijeneIDimenzije->Count());
    switch (TipIzracuna) {
    case tiKvadratniMetri:
    case tiKubniMetri:
        for (int i = 0; i < count; ++i) {
            if (!ThicknessMatches(GetCjDimData(i)->debljina, debljina))
                continue;
            const float w = GetW(i), h = GetH(i);
            // The second half tries the part turned by a quarter. A part 2500 wide and 600 long
            // fits a sheet 2070 wide and 2820 long only that way, so a grained material refuses
            // it.
            if ((duzina <= h && Sirina <= w) || (!God && Sirina <= h && duzina <= w))
                return i;
        }
        return -1;
    case tiDuzniMetri: {
        // The least excess width wins; among equal excesses the first row.
        int best = -1;
        float bestExcess = kNoExcessYet;
        for (int i = 0; i < count; ++i) {
            // For a part 620 wide, rows of 900, 650 and 600 give excesses of 280 and 30 and one
            // refusal, so the 650 row wins. Length plays no part.
            const float w = GetW(i);
            if (ThicknessMatches(GetCjDimData(i)->debljina, debljina) && WideEnough(w, Sirina) &&
                w - Sirina < bestExcess) {
                bestExcess = w - Sirina;
                best = i;
            }
        }
        return best;
    }
    case tiKomadi:
        // Pieces are not cut, so width and length must both be equal, and the part is not tried
        // turned.
        for (int i = 0; i < count; ++i)
            if (GetW(i) == Sirina && GetH(i) == duzina && ThicknessMatches(GetCjDimData(i)->debljina, debljina))
                return i;
        return -1;
    default: return -1;
    }
}

// One pass keeps the nearest thickness so far. For square and cubic metres thickness alone
// decides; running metres also weigh the width, and pieces need the exact size.
int TMaterijalObj::GetClosestFit(float Sirina, float duzina, float debljina) const
{
    if (TipIzracuna > tiKomadi)
        return -1;
    // Distances are measured from the whole millimetres: a request of 18.9 counts as 18, so a row
    // of 18 is at distance 0 and one of 19 at 1.
    const float whole = std::floor(debljina);
    const int count = int(fCijeneIDimenzije->Count());
    int best = -1;
    float bestDistance = kNoDistanceYet, bestExcess = kNoExcessYet;
    for (int i = 0; i < count; ++i) {
        const float thickness = GetCjDimData(i)->debljina;
        if (thickness <= 0)
            continue;
        const float distance = std::fabs(thickness - whole);
        // Only a strictly smaller distance goes on, so of rows of 16 and 20 for a request of 18
        // the earlier one stays.
        if (!(distance < bestDistance))
            continue;
        bool takes = true;
        if (TipIzracuna == tiDuzniMetri) {
            // Nearer in thickness and narrower in excess, both at once.
            const float w = GetW(i);
            // Row order matters here. For a part 600 wide and 18 thick, a 25 mm row of width 600
            // sets the excess to 0, and a later 18 mm row of width 650 is then passed over.
            takes = WideEnough(w, Sirina) && w - Sirina < bestExcess;
            if (takes)
                bestExcess = w - Sirina;
        } else if (TipIzracuna == tiKomadi) {
            takes = GetW(i) == Sirina && GetH(i) == duzina;
        }
        // The distance bound moves only when a row is taken; a row refused for its size must not
        // shut out later ones that fit.
        if (takes) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

float TMaterijalObj::GetCijena(float Sirina, float duzina, float debljina) const
{
    const int row = GetBestFit(Sirina, duzina, debljina);
    // Without a fitting row the part is priced by thickness alone, at the dearest row, so a price
    // can come back although GetSifra gives no code.
    return row < 0 ? GetHighCijena(debljina) : GetCjDimData(row)->GetCalculatedPrice();
}

float TMaterijalObj::GetHighCijena(float debljina) const
{
    const float whole = std::floor(debljina);
    bool found = false;
    float highest = 0;
    for (std::size_t i = 0; i < fCijeneIDimenzije->Count(); ++i) {
        const TCjDimData* row = fCijeneIDimenzije->getCjDimData(i);
        // This compares exactly, unlike the rounding in GetBestFit: for a request of 18 a row of
        // 18.2 can fit but does not count here.
        if (row->debljina != whole)
            continue;
        const float price = row->GetCalculatedPrice();
        // The first price is taken whatever its sign; without the found flag the starting 0 would
        // hide prices below zero.
        if (!found || price > highest)
            highest = price;
        found = true;
    }
    return highest;
}

std::string TMaterijalObj::GetSifra(float Sirina, float duzina, float debljina) const
{
    const int row = GetBestFit(Sirina, duzina, debljina);
    return row < 0 ? std::string() : GetCjDimData(row)->sifra;
}

bool TMaterijalObj::GetImaDebljina(std::int32_t Value) const
{
    // Rounds halves to even like GetBestFit, so a row of 18.5 answers to 18 and not to 19.
    // Inactive rows count too.
    for (std::size_t i = 0; i < fCijeneIDimenzije->Count(); ++i)
        if (std::nearbyint(fCijeneIDimenzije->getCjDimData(i)->debljina) == float(Value))
            return true;
    return false;
}

// These four wrappers let callers pass on a lookup that found no material; the null answer equals
// the one for a material with no rows.
int MaterijalBestFit(const TMaterijalObj* material, float Sirina, float duzina, float debljina)
{
    return material ? material->GetBestFit(Sirina, duzina, debljina) : -1;
}

int MaterijalClosestFit(const TMaterijalObj* material, float Sirina, float duzina, float debljina)
{
    return material ? material->GetClosestFit(Sirina, duzina, debljina) : -1;
}

float MaterijalCijena(const TMaterijalObj* material, float Sirina, float duzina, float debljina)
{
    return material ? material->GetCijena(Sirina, duzina, debljina) : 0.0f;
}

std::string MaterijalSifra(const TMaterijalObj* material, float Sirina, float duzina, float debljina)
{
    return material ? material->GetSifra(Sirina, duzina, debljina) : std::string();
}

} // namespace kastro
