#include "model/efekt.h"

#include "model/daska.h"

#include <algorithm>
#include <array>

namespace kastro {

Tefekt& Tefekt::Create(Tdaska& aparent)
{
    auto& effect = *aparent.Efekti().emplace_back(new Tefekt(&aparent));
    effect.Changed();
    return effect;
}

Tefekt::~Tefekt()
{
    Changed();
}

void Tefekt::Changed() const
{
    if (FParent)
        FParent->SetChanged(true);
}

void Tefekt::SetTipEfekta(TTipEfekta value)
{
    FTipEfekta = value;
    Changed();
}

void Tefekt::SetData(const TEfektData& value)
{
    FData = value;
    Changed();
}

void Tefekt::SetPolozaj(int value)
{
    FPolozaj = value;
    Changed();
}

void Tefekt::Kopiraj(const Tefekt& source)
{
    FPolozaj = source.FPolozaj;
    FTipEfekta = source.FTipEfekta;
    FData = source.FData;
    Changed();
}

namespace {

// Lowers a value above the limit to it; true when it did.
bool Limit(float& value, float limit)
{
    if (limit >= value)
        return false;
    value = limit;
    return true;
}

// A radius along an edge of length `along`.
int CheckEdgeRadius(TEfektData& v, float along, bool startToEnd)
{
    int error = 0;
    if (v.Pocinje > v.Zavrsava) {
        v.Pocinje = startToEnd ? v.Zavrsava : 0;
        error = 2;
    }
    if (Limit(v.Zavrsava, along))
        error = 3;
    if ((v.Zavrsava - v.Pocinje) / 2 > v.radijus) {
        v.radijus = (v.Zavrsava - v.Pocinje) / 2;
        error = 5;
    }
    return error;
}

// A cut along an edge of length `along` reaching `across` into the board; the first
// failed test ends the check.
int CheckEdgeCut(TEfektData& v, float along, float across)
{
    if (v.Pocinje > v.Zavrsava) {
        v.Pocinje = 0;
        return 2;
    }
    if (Limit(v.Zavrsava, along))
        return 3;
    if (Limit(v.DubinaP, across) || Limit(v.DubinaK, across))
        return 6;
    return 0;
}

// A cut at a corner: the start measured along `first`, the end along `second`.
int CheckCornerCut(TEfektData& v, float first, float second)
{
    int error = 0;
    if (Limit(v.Pocinje, first))
        error = 4;
    if (Limit(v.Zavrsava, second))
        error = 3;
    return error;
}

} // namespace

int Tefekt::ProvjeriPocetak_i_Kraj(TEfektData& value) const
{
    if (!FParent || FPolozaj < 0 || FPolozaj > 7)
        return 0;
    const auto v = float(FParent->Visina()), s = float(FParent->Sirina());
    const bool corner = FPolozaj % 2 == 0;
    // Edges 1 and 5 run along the length, 3 and 7 along the width; corners 0 and 4
    // measure a cut's start along the width, corners 2 and 6 along the length.
    const bool alongLength = FPolozaj == 1 || FPolozaj == 5;
    const bool startAlongWidth = FPolozaj == 0 || FPolozaj == 4;
    switch (FTipEfekta) {
    case Radijus:
        if (corner)
            return Limit(value.radijus, std::min(v, s)) ? 1 : 0;
        return alongLength ? CheckEdgeRadius(value, v, false) : CheckEdgeRadius(value, s, true);
    case Rez:
        if (corner)
            return startAlongWidth ? CheckCornerCut(value, s, v) : CheckCornerCut(value, v, s);
        return alongLength ? CheckEdgeCut(value, v, s) : CheckEdgeCut(value, s, v);
    default: return 0;
    }
}

std::string EFGetErrorString(int error)
{
    static const std::array<const char*, 6> messages = {
        "Prevelik Radijus",  "Početak veći od Završetka", "Prevelik Završetak",
        "Prevelik Početak",  "Premali Radijus",           "Prevelika Dubina"};
    return error >= 1 && error <= 6 ? messages[std::size_t(error - 1)] : "";
}

} // namespace kastro
