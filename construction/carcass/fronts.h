#pragma once
// The front element (a door, flap or drawer front holding its door board or the
// strips of a framed door) and the handle element that hangs on it, with the least
// of the handle placement that the builders set: offset, opening, position and the
// allowed openings. Placing the handles on the front from these settings is the
// handle subsystem's work, which completes these classes.

#include "foundation/vectormath.h"
#include "model/element.h"

#include <cstdint>

namespace kastro {

// How a front opens.
enum TotvaranjeFronte : std::uint8_t { otvLijevo, otvDesno, otvGore, otvDolje, otvSlide };
// Allowed openings: bit n for TotvaranjeFronte n.
constexpr std::uint32_t OpeningBit(TotvaranjeFronte opening) { return 1u << opening; }
constexpr std::uint32_t AllOpenings = 0x1F;

// The handle placement of one front.
class TRuckicaNaFronti {
public:
    // The offset of a handle from the front's edges (x and y, millimetres).
    const Vec3f& Odmak() const { return fOdmak; }
    void SetOdmak(const Vec3f& value) { fOdmak = value; }
    TotvaranjeFronte OtvaranjeFronte() const { return fOtvaranje; }
    void SetOtvaranjeFronte(TotvaranjeFronte value) { fOtvaranje = value; }
    // Handle position 0..12 (0..8 the 3 x 3 grid of the face, column by column from
    // the bottom left; 9..12 the edges of a mounted profile). Others are ignored.
    std::uint8_t Polozaj() const { return fPolozaj; }
    void SetPolozajFromIndex(int index);
    std::uint32_t DozvoljenaOtvaranja() const { return fDozvoljenaOtvaranja; }
    void SetDozvoljenaOtvaranja(std::uint32_t value) { fDozvoljenaOtvaranja = value; }

private:
    Vec3f fOdmak{};
    TotvaranjeFronte fOtvaranje = otvDesno;
    std::uint8_t fPolozaj = 0;
    std::uint32_t fDozvoljenaOtvaranja = AllOpenings;
};

class TfrontaElement : public TElementEx {
public:
    // A front (kind VRE) under the owner, its handles 50 from the edges.
    explicit TfrontaElement(TFileWorker* aowner = nullptr);
    // As the registry's virtual constructor makes it: no kind and no offset yet.
    TfrontaElement(TFileWorker* aparent, double v, double de) : TElementEx(aparent, v, de) {}
    const char* ClassName() const override { return "TfrontaElement"; }
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override;
    // The placement, then the element.
    void Kopiraj(const TFileWorker& asource) override;

    TRuckicaNaFronti& RuckicaNaFronti() { return fRuckicaNaFronti; }
    const TRuckicaNaFronti& RuckicaNaFronti() const { return fRuckicaNaFronti; }
    // The opening of the placement, which the door boards take their front type from.
    int GetOtvaranje() const override { return fRuckicaNaFronti.OtvaranjeFronte(); }
    int GetOtvaranjeFronte() const override { return fRuckicaNaFronti.OtvaranjeFronte(); }

private:
    TRuckicaNaFronti fRuckicaNaFronti;
};

class TRuckicaElement : public TElementEx {
public:
    using TElementEx::TElementEx;
    const char* ClassName() const override { return "TRuckicaElement"; }
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override;
};

// Adds both classes to the element class registry (once).
void RegisterFrontClasses();

} // namespace kastro
