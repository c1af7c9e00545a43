// Copying links with their element: the objects at the same places in the copy's
// tree, the macros deep, the one-sided joints of cloned elements, and the hole groups
// the copied macros made.
#include "foundation/useralerts.h"
#include "joints/holegroup.h"
#include "joints/link.h"
#include "joints/makro.h"
#include "joints/sectionholder.h"
#include "joints/spoj.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {

// Without alink, or under a parent that is no element, the link comes back with no objects and
// zero flags. Object ids are positions in an element's object list, so they can be carried over
// only between elements.
Tlink* Tlink::CreateFromLink(TFileWorker* aparent, const Tlink* alink)
{
    auto* link = new Tlink(aparent);
    if (alink && dynamic_cast<TElement*>(aparent))
        link->SetLinkObj(*alink);
    return link;
}

void Tlink::SetLinkObj(const Tlink& Alink)
{
    // The ids are looked up in Alink's element and resolved in this link's own: an object at
    // position 4 there becomes whatever stands at position 4 here. Both trees must therefore have
    // the same order before links are copied. An object that is absent there gives -1, which
    // resolves to none.
    Findexi = Alink.Get1ObjId(Alink.fobji);
    findexm = Alink.Get1ObjId(Alink.fobjm);
    ResolveObjects();
    fXm = Alink.fXm;
    fYm = Alink.fYm;
    XP = Alink.XP;
    YP = Alink.YP;
}

// The macros and the macro type are copied even when aparent is no element; only the objects and
// flags are then left out. ALink must have a macro on both sides, as both are dereferenced
// unchecked.
Tspoj* Tspoj::CreateFromLink(TFileWorker* aparent, const Tspoj& ALink)
{
    auto* joint = new Tspoj(aparent);
    if (dynamic_cast<TElement*>(aparent))
        joint->SetLinkObj(ALink);
    joint->Fmakro1 = ALink.Fmakro1->CreateFrmoSelf(joint);
    joint->Fmakro2 = ALink.Fmakro2->CreateFrmoSelf(joint);
    joint->FMakrotype = ALink.FMakrotype;
    return joint;
}

void TlinkList::Kopiraj(TFileWorker* parent, const TlinkList& source)
{
    // Each copy enters parent's list as it is constructed, so source must not be that same list
    // while it is being walked. Joints are tested for first, because a joint copied as a plain
    // link would lose its macros.
    for (const Tlink* link : source.fLinks) {
        if (const auto* joint = dynamic_cast<const Tspoj*>(link))
            Tspoj::CreateFromLink(parent, *joint);
        else
            Tlink::CreateFromLink(parent, link);
    }
}

void TlinkList::KopirajSingleSideSpoj(TFileWorker* aparent, const TlinkList& source)
{
    for (const Tlink* link : source.fLinks) {
        const auto* joint = dynamic_cast<const Tspoj*>(link);
        if (!joint || !joint->First() || joint->Second())
            continue;
        // The null parent keeps CreateFromLink from resolving ids, so only macros and macro type
        // come over. Parent and first object are then set by hand.
        Tspoj* copy = Tspoj::CreateFromLink(nullptr, *joint);
        copy->SetParent(aparent);
        // Written straight to the slot, without NotifyFink, so the object does not list the copy.
        copy->fobji = Fparent;
        Add(copy);
        // The link hears when its object goes, as links made through their objects do.
        if (auto* notifier = dynamic_cast<TCFreeNotification*>(Fparent))
            notifier->AddNotification(copy);
    }
}

void RelinkCopiedMakros(const TlinkList& copyJoints, const TlinkList& sourceJoints,
                        const std::vector<TFileWorker*>& copyGroups, const std::vector<TFileWorker*>& sourceGroups)
{
    // Joints are paired by list index, so both lists must also be in the same order, as Kopiraj
    // leaves them.
    if (copyJoints.Count() != sourceJoints.Count()) {
        ShowMessage("error");
        return;
    }
    for (int i = 0; i < copyJoints.Count(); ++i) {
        auto* copy = dynamic_cast<Tspoj*>(copyJoints.GetLink(i));
        auto* source = dynamic_cast<Tspoj*>(sourceJoints.GetLink(i));
        if (!copy || !source)
            continue;
        for (const auto& [to, from] : {std::pair{&copy->Makro1(), &source->Makro1()}, std::pair{&copy->Makro2(), &source->Makro2()}}) {
            TsectionHolder* toList = to->Sections();
            TsectionHolder* fromList = from->Sections();
            if (!toList || !fromList)
                continue;
            for (TFileWorker* made : fromList->AddedList()) {
                const auto at = std::find(sourceGroups.begin(), sourceGroups.end(), made);
                const auto k = size_t(at - sourceGroups.begin());
                // A made group at sourceGroups[2] corresponds to copyGroups[2]. One that is not
                // among the source groups, or has no counterpart in a shorter copy list, is passed
                // over.
                if (at == sourceGroups.end() || k >= copyGroups.size())
                    continue;
                toList->AddToAddedList(copyGroups[k]);
                if (auto* group = dynamic_cast<TgrupaRupa*>(copyGroups[k]))
                    group->FCreatorObj = toList;
            }
        }
    }
}

} // namespace kastro
