/*
 * Builds, copies and frees a joint macro and finds the object and variables that belong to it. The
 * macro keeps a plain pointer to its joint but owns its section list, which is missing after
 * CreateEmpty until one is set.
 */
#include "joints/makro.h"

#include "joints/link.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/element.h"

namespace kastro {

TMakro::TMakro(Tspoj* Aspoj) : Fspoj(Aspoj), FSections(std::make_unique<TsectionHolder>(this)) {}

TMakro::TMakro(Tspoj* Aspoj, EmptyTag) : Fspoj(Aspoj) {}

std::unique_ptr<TMakro> TMakro::CreateEmpty(Tspoj* Aspoj)
{
    return std::unique_ptr<TMakro>(new TMakro(Aspoj, EmptyTag{}));
}

std::unique_ptr<TMakro> TMakro::CreateFrmoSelf(Tspoj* Aspoj) const
{
    auto copy = CreateEmpty(Aspoj);
    // The new list gets the copy as its macro, not this one.
    if (FSections)
        copy->FSections = FSections->CreateFromself(copy.get());
    copy->FNaziv = FNaziv;
    return copy;
}

TMakro::~TMakro()
{
    Fspoj = nullptr;
}

void TMakro::SetSections(std::unique_ptr<TsectionHolder> sections)
{
    FSections = std::move(sections);
}

TFileWorker* TMakro::Objekt() const
{
    if (!Fspoj)
        return nullptr;
    // The side is found by address, so a macro that merely points to the joint without being one
    // of its two has no object.
    if (&Fspoj->Makro1() == this)
        return Fspoj->First();
    if (&Fspoj->Makro2() == this)
        return Fspoj->Second();
    return nullptr;
}

Tvarijable* TMakro::Varijable() const
{
    return FSections ? FSections->Varijable() : nullptr;
}

double TMakro::GetLinkMemVar(TFileWorker* Obj, const std::string& VarName)
{
    TlinkList* list = nullptr;
    if (auto* board = dynamic_cast<Tdaska*>(Obj))
        list = FindObjectLinkList(*board);
    else if (auto* element = dynamic_cast<TElement*>(Obj))
        list = FindElementLinkHolder(*element);
    // A null object fails both casts and also ends here.
    if (!list)
        return 0;
    TLinkMemVar request{Obj, VarName, 0};
    return list->GetLinkMemVar(request);
}

} // namespace kastro
