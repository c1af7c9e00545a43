/*
 * Keeps the handles of a front in step with its size, opening and content. A front owns the
 * placement data, and each handle owns a setup that it lends to the placement as a plain pointer,
 * so handles detach it when they leave or are destroyed. Changes of size or placement lead to
 * PostaviRuckice, which positions the handles and works out the client rectangle they leave free.
 * Replacing a front or a handle by another also converts positions between the grid of ordinary
 * handles and the edges of mounted profiles.
 */
#include "construction/carcass/fronts.h"

#include "construction/carcass/handletables.h"
#include "foundation/defaultdata.h"
#include "model/childelement.h"
#include "model/elementformats.h"

namespace kastro {

TfrontaElement::TfrontaElement(TFileWorker* aowner) : TElementEx(aowner)
{
    TipElementa = VRE;
    // Set before the change handler is connected, so it cannot start PostaviRuckice on a front
    // still under construction.
    fRuckicaNaFronti.SetDirectOdmak({50, 50, 0});
    fRuckicaNaFronti.SetOnChange([this](TFileWorker*) { PostaviRuckice(); });
}

TfrontaElement::TfrontaElement(TFileWorker* aparent, double v, double de) : TElementEx(aparent, v, de)
{
    fRuckicaNaFronti.SetOnChange([this](TFileWorker*) { PostaviRuckice(); });
}

TfrontaElement::~TfrontaElement()
{
    // The handler holds this front's pointer and must not run while the front is being torn down.
    fRuckicaNaFronti.SetOnChange(nullptr);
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

void TfrontaElement::Zamjeni(const TElement& source)
{
    const auto* sourceFront = dynamic_cast<const TfrontaElement*>(&source);
    if (!sourceFront) {
        TElementEx::Zamjeni(source);
        return;
    }
    // In this branch the old handles go and the new ones take over their positions. The positions
    // must be read before the element's content is replaced, and are given back only when the new
    // handles are in the list.
    if (ProgramDefaults.DefVrata.ZmFrNewRuckice) {
        std::vector<std::uint8_t> positions;
        for (TRuckicaElement* handle : getRucList())
            positions.push_back(handle->RuckicaSetup().GetPolozaj());
        // Without handle elements the setup still attached to the placement supplies the one
        // position.
        if (positions.empty() && fRuckicaNaFronti.RuckicaSetup())
            positions.push_back(fRuckicaNaFronti.RuckicaSetup()->GetPolozaj());
        fRuckicaNaFronti.Zamjeni(sourceFront->fRuckicaNaFronti);
        TElementEx::Zamjeni(source);
        VratiPolozajeRuckica(positions);
        return;
    }
    // The own handles stay: they leave the list during the replacement, the source
    // gives up its handles (a source is a live element, never a const object), and
    // the own ones come back.
    std::vector<TRuckicaElement*> kept = getRucList();
    // The pointers are put back by restore, also when the replacement throws; otherwise the
    // handles would stay outside the list. Their order is kept.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        ElmList().Remove(*it);
    const auto restore = [&] {
        for (TRuckicaElement* handle : kept)
            ElmList().AddNew(handle);
    };
    try {
        const std::vector<TRuckicaElement*> brought = sourceFront->getRucList();
        // Deleting a handle detaches its setup from the source front, so this precedes taking over
        // the source's placement. The list is a copy and is not disturbed by the deletions.
        for (auto it = brought.rbegin(); it != brought.rend(); ++it)
            delete *it;
        fRuckicaNaFronti.Zamjeni(sourceFront->fRuckicaNaFronti);
        TElementEx::Zamjeni(source);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The handles that were put back still stand where the former size and placement had them.
    PostaviRuckice();
}

void TfrontaElement::SetOtvaranje(TotvaranjeFronte Value)
{
    fRuckicaNaFronti.SetOtvaranjeFronte(Value);
    RecalcFormula(this);
}

void TfrontaElement::SetSirina(double value)
{
    // The base class stores the size first, because PostaviRuckice reads it.
    TElementEx::SetSirina(value);
    PostaviRuckice();
}

void TfrontaElement::SetVisina(double value)
{
    TElementEx::SetVisina(value);
    PostaviRuckice();
}

// Returns a separate vector, so callers may remove or delete handles while they walk it. Children
// of other classes are skipped.
std::vector<TRuckicaElement*> TfrontaElement::getRucList() const
{
    std::vector<TRuckicaElement*> handles;
    for (int i = 0; i < ElmList().Count(); ++i)
        if (auto* handle = dynamic_cast<TRuckicaElement*>(ElmList().GetElement(i)))
            handles.push_back(handle);
    return handles;
}

void TfrontaElement::PostaviRuckice()
{
    if (fPlacing)
        return;
    fPlacing = true;
    const Vec3f size = GetXYZSizeVector();
    TelementClientRect free{{}, size};
    // The free area found so far becomes the client rectangle, also after a failure.
    const auto finish = [&] {
        // Done while fPlacing is still set, so a recalculation started here that asks for the
        // client rectangle returns at once and does not recurse.
        SetElementClientRect(free);
        fPlacing = false;
    };
    try {
        for (TRuckicaElement* handle : getRucList()) {
            TRuckicaSetup& setup = handle->RuckicaSetup();
            // CalcPosition works from this size and stores the turn, and for mounted profiles also
            // the area taken, in the setup. The size must therefore be set before the call and the
            // results read after it.
            setup.aSize = handle->GetXYZSizeVector();
            Vec3f p{};
            fRuckicaNaFronti.CalcPosition(size, setup, p);
            // The placement decides x and y; the handle keeps its own z.
            p.z = float(handle->ZPos());
            handle->Move(p);
            handle->SetKut(2, setup.ZAngle());
            if (setup.TipRuckice() == trNasadna) {
                // The setup's rectangle holds what the profile takes away. On a front of 400 by
                // 700, a bottom profile 20 high moves the free area to y 20 and cuts its height to
                // 680; a top one cuts the height alone. Several profiles add up.
                for (int i = 0; i < 3; ++i) {
                    free.position[i] += setup.FrontaClientRect.position[i];
                    free.size[i] -= setup.FrontaClientRect.size[i];
                }
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TfrontaElement::VratiPolozajeRuckica(const std::vector<std::uint8_t>& positions)
{
    const std::vector<TRuckicaElement*> handles = getRucList();
    // Pairs by order: surplus handles keep the position they have, surplus positions are dropped.
    for (std::size_t i = 0; i < handles.size() && i < positions.size(); ++i) {
        TRuckicaSetup& setup = handles[i]->RuckicaSetup();
        const std::uint8_t v = positions[i];
        switch (setup.TipRuckice()) {
        case trFrontalna:
        case trUkopna:
            // Edge positions begin at 9, so 11 selects entry 2 of the row for the current opening.
            // Positions that already suit the handle's kind pass unchanged.
            setup.SetPolozaj(IsEdgePosition(v) ? NasadnaUFrontalnu[fRuckicaNaFronti.OtvaranjeFronte()][(v - 9) % 4] : v);
            break;
        case trNasadna: setup.SetPolozaj(IsEdgePosition(v) ? v : FrontalnaUNasadnu[v % 9]); break;
        }
    }
}

std::string TfrontaElement::SaveDataToString() const
{
    return const_cast<TRuckicaNaFronti&>(fRuckicaNaFronti).SaveToString();
}

void TfrontaElement::LoadDataFromString(const std::string& data)
{
    fRuckicaNaFronti.LoadFromString(data);
}

TRuckicaElement::TRuckicaElement(TFileWorker* aowner)
    : TElementEx(aowner)
{
    fRuckicaSetup = std::make_unique<TRuckicaSetup>();
    fRuckicaSetup->SetOnChange([this](TFileWorker* sender) { RuckicaSetupChange(sender); });
    // Comes last because the front receives a pointer to the setup, which must exist by then.
    Attach();
}

TRuckicaElement::TRuckicaElement(TFileWorker* aparent, double v, double de)
    : TElementEx(aparent, v, de)
{
    fRuckicaSetup = std::make_unique<TRuckicaSetup>();
    fRuckicaSetup->SetOnChange([this](TFileWorker* sender) { RuckicaSetupChange(sender); });
    Attach();
}

TRuckicaElement::~TRuckicaElement()
{
    // A front must not keep using the setup of a freed handle.
    if (auto* front = dynamic_cast<TfrontaElement*>(Parent());
        front && front->RuckicaNaFronti().RuckicaSetup() == fRuckicaSetup.get())
        front->RuckicaNaFronti().SetRuckicaSetup(nullptr);
    fRuckicaSetup->SetOnChange(nullptr);
}

TElement* TRuckicaElement::CreateParented(TFileWorker* aparent, double v, double de) const
{
    return new TRuckicaElement(aparent, v, de);
}

void TRuckicaElement::Kopiraj(const TFileWorker& asource)
{
    if (const auto* source = dynamic_cast<const TRuckicaElement*>(&asource))
        fRuckicaSetup->Kopiraj(source->fRuckicaSetup.get());
    TElementEx::Kopiraj(asource);
}

void TRuckicaElement::Zamjeni(const TElement& source)
{
    const auto* sourceHandle = dynamic_cast<const TRuckicaElement*>(&source);
    if (!sourceHandle) {
        TElementEx::Zamjeni(source);
        return;
    }
    // Read before the setup is replaced, since the comparison below needs the kind from before.
    const TTipRuckice oldKind = fRuckicaSetup->TipRuckice();
    fRuckicaSetup->Zamjeni(sourceHandle->fRuckicaSetup.get());
    TElementEx::Zamjeni(source);
    auto* front = dynamic_cast<TfrontaElement*>(Parent());
    if (!front)
        return RuckicaSetupChange(fRuckicaSetup.get());
    const TTipRuckice newKind = fRuckicaSetup->TipRuckice();
    const std::uint8_t p = fRuckicaSetup->GetPolozaj();
    // Changing between trFrontalna and trUkopna needs no conversion, as both use the grid.
    // Otherwise grid position 4 becomes FrontalnaUNasadnu[4], and edge position 12 becomes entry 3
    // of the row for the front's opening.
    if ((oldKind == trNasadna) != (newKind == trNasadna)) {
        if (newKind == trNasadna && !IsEdgePosition(p))
            fRuckicaSetup->SetPolozaj(FrontalnaUNasadnu[p]);
        else if (newKind != trNasadna && IsEdgePosition(p))
            fRuckicaSetup->SetPolozaj(NasadnaUFrontalnu[front->RuckicaNaFronti().OtvaranjeFronte()][(p - 9) % 4]);
    }
    // Placing a mounted profile computes the length of its edge, which RuckicaSetupChange then
    // takes as the width, so the order matters.
    front->PostaviRuckice();
    RuckicaSetupChange(fRuckicaSetup.get());
}

void TRuckicaElement::Attach()
{
    // The placement refers to one setup at a time, so the handle attached last is the one it uses.
    if (auto* front = dynamic_cast<TfrontaElement*>(Parent()))
        front->RuckicaNaFronti().SetRuckicaSetup(fRuckicaSetup.get());
}

void TRuckicaElement::SetParent(TPositonObject* Value)
{
    // Must happen before the base call, while Parent() still gives the old front. Another handle's
    // setup on that front is left alone.
    if (Parent() != Value)
        if (auto* front = dynamic_cast<TfrontaElement*>(Parent());
            front && front->RuckicaNaFronti().RuckicaSetup() == fRuckicaSetup.get())
            front->RuckicaNaFronti().SetRuckicaSetup(nullptr);
    TElementEx::SetParent(Value);
    if (fRuckicaSetup)
        Attach();
}

void TRuckicaElement::RuckicaSetupChange(TFileWorker* sender)
{
    if (sender != fRuckicaSetup.get())
        return;
    switch (fRuckicaSetup->TipRuckice()) {
    case trFrontalna: SetZPos(Dubina()); break;
    case trNasadna:
        // The width is the edge length that TnasadnaHelper::CalcPosition stored: the front's width
        // on top and bottom, its height on the sides.
        SetSirina(fRuckicaSetup->NewNasadnaSirina());
        SetZPos(0);
        break;
    case trUkopna: SetZPos(0); break;
    }
}

std::string TRuckicaElement::SaveDataToString() const
{
    return fRuckicaSetup->SaveToString();
}

void TRuckicaElement::LoadDataFromString(const std::string& data)
{
    fRuckicaSetup->LoadFromString(data);
}

void RegisterFrontClasses()
{
    // The static initializer runs once, however often this is called. The registered names equal
    // what ClassName() returns.
    static const bool registered = [] {
        TElement::RegisterElementFormat("TfrontaElement", ElementClassOf<TfrontaElement>());
        TElement::RegisterElementFormat("TRuckicaElement", ElementClassOf<TRuckicaElement>());
        return true;
    }();
    (void)registered;
}

} // namespace kastro
