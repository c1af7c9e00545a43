/*
 * Turns a quick-insert request into an element, either by reading a ready-made file through the
 * element reader or by asking the carcass builder for the requested kind. The window reaches the
 * builder through one registered pointer, so registration has to come before the first request;
 * until then the getter returns nullptr. Both ways hand the element over to the caller and report
 * failure as a null pointer.
 */
#include "shell/quickelement.h"

#include "construction/carcass/carcassbuilder.h"
#include "foundation/nametables.h"
#include "model/element.h"
#include "model/elementreader.h"

namespace kastro {

namespace {
IQuickElementBuilder* RegisteredBuilder = nullptr;

std::unique_ptr<TElement> LoadReadyElement(const TQuickElementRequest& request)
{
    IElementReader* reader = ElementReader();
    // With no reader registered this ends like a failed read: no element.
    std::unique_ptr<TElement> element = reader ? reader->LoadElementFile(request.ReadyFile, "", 0) : nullptr;
    if (!element)
        return nullptr;
    element->SetVisina(request.Sizes.Visina);
    element->SetSirina(request.Sizes.Sirina);
    element->SetDubina(request.Sizes.Dubina);
    // Naming it again puts its name through the rules of the project it joins.
    element->SetNaziv(element->Naziv());
    return element;
}

} // namespace

std::unique_ptr<TElement> TQuickElementBuilder::BuildQuickElement(const TQuickElementRequest& request)
{
    if (request.Choice == TQuickChoice::Gotovi)
        return LoadReadyElement(request);
    const TQuickSizes& sizes = request.Sizes;
    std::unique_ptr<TElement> element(CreateCarcassWithSizes(request.CarcassType, float(sizes.Visina),
                                                             float(sizes.Sirina), float(sizes.Dubina),
                                                             request.TopKind));
    if (element) {
        // A kind without a name leaves the element with the name it already had.
        if (const std::string name = CarcassKindName(element->TipElementa); !name.empty())
            element->SetNaziv(name);
    }
    return element;
}

IQuickElementBuilder* QuickElementBuilder()
{
    return RegisteredBuilder;
}

void SetQuickElementBuilder(IQuickElementBuilder* builder)
{
    RegisteredBuilder = builder;
}

void RegisterQuickElementBuilder()
{
    // The static object lives until the program ends, so the plain pointer stored below stays
    // valid.
    static TQuickElementBuilder builder;
    SetQuickElementBuilder(&builder);
}

std::string CarcassKindName(int carcassType)
{
    static constexpr PartNameKey kNames[] = {VNPODNI, VNPODNIKUT, VNVISECI, VNVISECIKUTNI};
    // Keeps the index inside the four names: kind 2 reads entry 0, kind 5 entry 3.
    if (carcassType < 2 || carcassType > 5)
        return {};
    return DefaultPartNames[kNames[carcassType - 2]];
}

} // namespace kastro
