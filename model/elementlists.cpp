#include "foundation/variables.h"
#include "model/element.h"

namespace kastro {

std::unique_ptr<Tchildelement> TElement::ReplaceChildDaska(std::unique_ptr<Tchildelement> list)
{
    if (!list)
        return nullptr;
    std::swap(fChildDaska, list);
    return list;
}

std::unique_ptr<Tchildelement> TElement::ReplaceElmList(std::unique_ptr<Tchildelement> list)
{
    if (!list)
        return nullptr;
    std::swap(fElmList, list);
    return list;
}

std::unique_ptr<Tvarijable> TElement::ReplaceVarijable(std::unique_ptr<Tvarijable> list)
{
    if (!list)
        return nullptr;
    // The element's own names resolve in the new list as they did in the old one.
    list->Fparent = this;
    list->GetOutVarValue = fVarijable->GetOutVarValue;
    std::swap(fVarijable, list);
    list->GetOutVarValue = nullptr;
    return list;
}

} // namespace kastro
