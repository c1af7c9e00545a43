#include "construction/carcass/fronts.h"

#include "model/elementformats.h"

namespace kastro {

TfrontaElement::TfrontaElement(TFileWorker* aowner) : TElementEx(aowner)
{
    TipElementa = VRE;
    fRuckicaNaFronti.SetOdmak({50, 50, 0});
}

TElement* TfrontaElement::CreateParented(TFileWorker* aparent, double v, double de) const
{
    return new TfrontaElement(aparent, v, de);
}

void TfrontaElement::Kopiraj(const TFileWorker& asource)
{
    if (const auto* source = dynamic_cast<const TfrontaElement*>(&asource))
        fRuckicaNaFronti.Kopiraj(source->fRuckicaNaFronti);
    TElementEx::Kopiraj(asource);
}

TElement* TRuckicaElement::CreateParented(TFileWorker* aparent, double v, double de) const
{
    return new TRuckicaElement(aparent, v, de);
}

void RegisterFrontClasses()
{
    static const bool registered = [] {
        TElement::RegisterElementFormat("TfrontaElement", ElementClassOf<TfrontaElement>());
        TElement::RegisterElementFormat("TRuckicaElement", ElementClassOf<TRuckicaElement>());
        return true;
    }();
    (void)registered;
}

} // namespace kastro
