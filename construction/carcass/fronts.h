#pragma once
// The front element (a door, flap or drawer front holding its door board or the
// strips of a framed door) with its handle placement, and the handle element that
// hangs on it.

#include "construction/carcass/handleplacement.h"
#include "model/element.h"

#include <cstdint>

namespace kastro {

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
