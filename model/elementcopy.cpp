// Copying and deleting an element with its subtree.
#include "foundation/parsednumberlist.h"
#include "foundation/variables.h"
#include "catalogues/dodatnaprodaja.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/scripmenu.h"

#include <stdexcept>

namespace kastro {

namespace {

const TElement& SourceElement(const TFileWorker& asource)
{
    // The cast to a reference type is done by pointer, so a source of another class ends in this
    // file's own message instead of a std::bad_cast.
    const auto* source = dynamic_cast<const TElement*>(&asource);
    if (!source)
        throw std::runtime_error("Cannot copy, Telement");
    return *source;
}

} // namespace

void TElement::Kopiraj(const TFileWorker& asource)
{
    // The type check stands first: a wrong source throws before anything in this element has
    // changed.
    const TElement& source = SourceElement(asource);
    TKastroObject::Kopiraj(source);
    // A copy takes everything: a subclass's replacement rules (a front keeping its
    // own handles) are for replacing, not for copying.
    TElement::Zamjeni(source);
}

// Placement, sizes, name and formulas come before the content, so the boards and child elements
// made in CopyContent are put under an element that already has its copied place and size.
void TElement::Zamjeni(const TElement& source)
{
    CopyIdentity(source);
    CopyContent(source);
}

void TElement::CopyIdentity(const TElement& source)
{
    CopyPlacement(source);
    // The sizes are written straight to the fields, so no setter can adjust them on the way.
    FFvisina = source.FFvisina;
    Fdebljina = source.Fdebljina;
    FFdubina = source.FFdubina;
    FFsirina = source.FFsirina;
    fOldSize = source.fOldSize;
    SetNaziv(source.Fnaziv);
    FFormulas = source.FFormulas;
    // The element's own angle vector is read and set again so that the setter runs after
    // CopyPlacement, and before the scene position is updated.
    SetAngleVector(getAngleVector());
    UpdateScenePosition();
}

void TElement::CopyContent(const TElement& source)
{
    // Stays set until the children and the hooked parts are in. The child copies made below
    // therefore run while their parent is still marked as copying.
    Fkopiranje = true;
    // Reset rather than taken from the source: TEventManager::RunEvent does nothing while its
    // element is loading, so a copied true would keep the copy's events silent.
    Loading = false;
    CheckAfterKut = true;
    Quantity = source.GetQuantity();
    TipIzracunaCijene = source.TipIzracunaCijene;
    const TModelServices& services = ModelServices();
    // Parts other subsystems own copy themselves when they are there.
    const auto copyPart = [&](const std::function<void(const TElement&, TElement&)>& step) {
        if (step)
            step(source, *this);
    };
    copyPart(services.CopyEvents);
    // A source without a menu leads to no new menu here, but one this element already has is
    // emptied, so no old entries outlive a replacement.
    if (const TScripMenu* menu = FindScriptmenu(source))
        Scriptmenu(*this).Kopiraj(menu);
    else if (TScripMenu* own = FindScriptmenu(*this))
        own->Clear();

    // The fields that carry over as they are.
    Printable = source.Printable;
    PrintableChildren = source.PrintableChildren;
    Fvrsta = source.Fvrsta;
    FiksnaCijena = source.FiksnaCijena;
    SirinaOfset = source.SirinaOfset;
    DubinaOfset = source.DubinaOfset;
    ZidIndex = source.ZidIndex;
    IndexOnWall = source.IndexOnWall;
    MinVisina = source.MinVisina, MinSirina = source.MinSirina, MinDubina = source.MinDubina;
    MaxVisina = source.MaxVisina, MaxSirina = source.MaxSirina, MaxDubina = source.MaxDubina;
    KorakV = source.KorakV, KorakS = source.KorakS, KorakD = source.KorakD;
    VKorakOn = source.VKorakOn, SKorakOn = source.SKorakOn, DKorakOn = source.DKorakOn;
    LockV = source.LockV, LockS = source.LockS, LockD = source.LockD, LockN = source.LockN;
    HibridniIzracun = source.HibridniIzracun;
    // Same rule as for the menu: without limits in the source, existing ones go back to those of a
    // fresh TXyzLimiter, and none are created.
    if (source.fLimitDimenzije)
        LimitDimenzije().Kopiraj(*source.fLimitDimenzije);
    else if (fLimitDimenzije)
        fLimitDimenzije->Kopiraj(TXyzLimiter());
    FLockPassWord = source.FLockPassWord;
    FLockWindowPass = source.FLockWindowPass;
    DefVisina = source.DefVisina, DefDubina = source.DefDubina, DefSirina = source.DefSirina;
    Model = source.Model;
    FixniModel = source.FixniModel;
    DekorModelaOnly = source.DekorModelaOnly;
    Editable = source.Editable;
    Locked = source.Locked;
    LockPos = source.LockPos;
    Opis = source.Opis;
    Napomena = source.Napomena;
    Fartikl = source.Fartikl;
    Fsifra = source.Fsifra;
    JaviPorukuOZaokruzenojDimenziji = source.JaviPorukuOZaokruzenojDimenziji;
    MoguceOtvaranje = source.MoguceOtvaranje;
    SmjerKutnog = source.SmjerKutnog;
    PromjeniVisinu = source.PromjeniVisinu;
    PromjeniVisinuKodUcitavanja = source.PromjeniVisinuKodUcitavanja;
    PromjeniY = source.PromjeniY;
    PolozajUcitanog = source.PolozajUcitanog;
    PribrojiV_NStandardu = source.PribrojiV_NStandardu;
    InternaVisinaNogica = source.InternaVisinaNogica;
    ZabraniEditVarijabli = source.ZabraniEditVarijabli;
    CopyMark(source);
    felementClientRect = source.felementClientRect;
    fExplodeDaska = source.fExplodeDaska;
    ExplodeStrength = source.ExplodeStrength;
    ExplodeKamera = source.ExplodeKamera;
    // The contents are copied into this element's own object, as with Fpotmat further down.
    // Copying the pointers instead would tie both elements to one object.
    fVarijable->Kopiraj(*source.fVarijable);
    CopyFormuleToKalk(source);
    CopyDodatnaProdaja(source);
    SetTipElementa(source.TipElementa);
    // Assigned after the type, so whatever the type's setter does to the corner type cannot
    // outlast the source's value.
    TipKutnog = source.TipKutnog;
    // Cleared before the hook runs, so that without an import subsystem the element does not keep
    // the name of its former model.
    ImportName.clear();
    copyPart(services.CopyImportedModel);
    Fpotmat->Assign(*source.Fpotmat);
    Putnames = source.Putnames;

    // Children: the old ones go, one copy of each source board and child element.
    Destroying = true;
    // The loop ends only because a deleted child leaves the list; ForgetChild takes it out of
    // both. Working from the end keeps the other indexes unchanged. Destroying is set around both
    // loops, so it must be cleared before new children are made.
    while (fElmList->Count() > 0)
        delete fElmList->Item(fElmList->Count() - 1);
    while (fChildDaska->Count() > 0)
        delete fChildDaska->Item(fChildDaska->Count() - 1);
    Destroying = false;
    // The ones are mere starting values; Kopiraj then fills the new board from the source board.
    for (int i = 0; i < source.fChildDaska->Count(); ++i)
        Tdaska::CreateDaska(this, 1, 1, 1, 1, 1, 1)->Kopiraj(*source.fChildDaska->Item(i));
    for (int i = 0; i < source.fElmList->Count(); ++i) {
        const TElement* child = source.fElmList->GetElement(i);
        // The source child creates its own counterpart, and that one's Kopiraj comes back through
        // CopyContent, so the copy goes down to any depth.
        child->CreateParented(this, 0, 0)->Kopiraj(*child);
    }

    // These hooks come after the children, so the new boards and child elements already exist when
    // dimensions, links and hardware groups are copied.
    copyPart(services.CopyDimensions);
    copyPart(services.CopyLinks);
    copyPart(services.CopyHardwareGroups);
    copyPart(services.CopyReplacementTables);
    // A child copied in the loop above has a parent and skips this. In a parentless copy the step
    // therefore runs once, at the top, when the whole subtree is in place.
    if (!Parent())
        copyPart(services.RelinkCopiedReferences);
    Fkopiranje = false;
    // Asked after this element's own flag is cleared, so only a copy still going on above it can
    // hold the notice back.
    if (!ParentCopying())
        TransformChanged();
}

std::unique_ptr<TUndoable> TElement::NapraviDuplikat()
{
    return DuplicateElement();
}

std::unique_ptr<TElement> TElement::DuplicateElement()
{
    // Made without a parent, so the copy is a root of its own and its references are relinked. The
    // caller owns it, and if Kopiraj throws, the half-filled copy is freed.
    std::unique_ptr<TElement> copy(CreateParented(nullptr, 0, 0));
    copy->Kopiraj(*this);
    return copy;
}

void TElement::ForgetChild(TKastroObject* child)
{
    // The caller need not know whether the child is a board or an element, so both lists are told.
    fChildDaska->Remove(child);
    fElmList->Remove(child);
}

void TElement::Obrisi(bool removeFromFormulas)
{
    // The holder lets go first, while the element is still whole; after the base class has deleted
    // it, the holder could be left with a dead pointer.
    if (ParentHolder)
        ParentHolder->TakeOutElement(this);
    TKastroObject::Obrisi(removeFromFormulas);
}

} // namespace kastro
