/*
 * Answers the questions of the accessory windows from the model and the hardware catalogue. A pick
 * goes from OfferedGroups through SearchListOf to SearchArticles, passing on plain pointers that
 * the catalogue's groups have to outlive. An element's own selection comes through
 * AccessoryGroupsOf, which asks the hook in the shared link or else StoredAccessoryGroups, whose
 * parsed lists are cached by record text for the whole run. BuildInTargets relies on the same
 * path.
 */
#include "editor/accessories.h"

#include "catalogues/grupapotrosnog.h"
#include "catalogues/potrosnidata.h"
#include "editor/numberentry.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>

namespace kastro {

double AccessoriesTotal(const std::vector<TElement*>& elements, const Tpotrosni* projectHardware, double otherTotal,
                        bool pricesShown)
{
    // Hidden prices drop otherTotal as well, not only the sums made here.
    if (!pricesShown)
        return 0;
    double total = 0;
    std::vector<TKomadni*> pieces;
    for (TElement* element : elements) {
        if (!element)
            continue;
        // Each price as its row lists it, so that the total is the sum of the rows.
        total += PriceValue(element->GetCijenaE());
        // The pieces of all cabinets gather in one vector and are priced together below, which
        // relies on the call appending to it.
        element->GetAccessoriesList(pieces, false);
    }
    if (projectHardware)
        for (int i = 0; i < projectHardware->Count(); ++i)
            if (auto* piece = dynamic_cast<TKomadni*>(projectHardware->GetItem(i)))
                pieces.push_back(piece);
    for (const TKomadni* piece : pieces)
        total += PriceValue(piece->Iznos());
    return otherTotal + total;
}

// Climbs from the piece to its list and on to the list's owner. A piece without a list, or a list
// owned by neither a cabinet nor a board, gives null.
TElement* AccessoryHolder(const TKomadni& piece)
{
    const Tpotrosni* list = piece.Parent();
    TKastroObject* owner = list ? list->Parent() : nullptr;
    if (auto* element = dynamic_cast<TElement*>(owner))
        return element;
    if (auto* board = dynamic_cast<Tdaska*>(owner))
        return board->ParentElement();
    return nullptr;
}

std::string AccessoryRowName(const TKomadni& piece, const TElement& top)
{
    // Without a holder, or when top itself holds the piece, the bare name is enough; a piece Hinge
    // held by child K2 reads K2/Hinge.
    const TElement* holder = AccessoryHolder(piece);
    if (holder && holder != &top)
        return holder->Naziv() + "/" + piece.Naziv();
    return piece.Naziv();
}

bool UserBuiltIn(const TKomadni& piece)
{
    return piece.Creator == 2;
}

bool QuantityEditable(const TKomadni& piece)
{
    // A piece without catalogue data has no side to be counted from, so its quantity stays
    // editable if the user built it in.
    return UserBuiltIn(piece) && !(piece.Data() && piece.Data()->data->FCalcSide != pcsNone);
}

std::vector<TGrupaPostrosnog*> OfferedGroups(const TListaGrupaPotrosnog& groups, TGroupType type)
{
    std::vector<TGrupaPostrosnog*> offered;
    for (int i = 0; i < groups.Count(); ++i) {
        TGrupaPostrosnog* group = groups.GetGrupa(i);
        if (group && group->Visible && (type == gtElement || group->TipGrupe != 0))
            offered.push_back(group);
    }
    return offered;
}

std::vector<TArticle> ArticlesOf(const TGrupaPostrosnog& group)
{
    std::vector<TArticle> articles;
    for (int i = 0; i < group.Count(); ++i)
        articles.emplace_back(group.Text(i), group.GetPotrosniGrupe(i));
    return articles;
}

std::vector<TArticle> SearchListOf(const std::vector<TGrupaPostrosnog*>& groups)
{
    std::vector<TArticle> list;
    // The groups are dereferenced unchecked, so the vector must hold no null; OfferedGroups leaves
    // those out.
    for (const TGrupaPostrosnog* group : groups) {
        std::vector<TArticle> articles = ArticlesOf(*group);
        list.insert(list.end(), articles.begin(), articles.end());
    }
    return list;
}

std::vector<TArticle> SearchArticles(const std::vector<TArticle>& searchList, const std::string& text)
{
    std::vector<TArticle> found;
    for (const TArticle& article : searchList) {
        // An article without a catalogue item can still be found by its name. An empty text is
        // found at position 0 of every name and so returns the whole list.
        const bool byCode = article.second && article.second->data->oznakaP.find(text) != std::string::npos;
        if (article.first.find(text) != std::string::npos || byCode)
            found.push_back(article);
    }
    return found;
}

TAccessoryGroupsLink& AccessoryGroupsLink()
{
    // Created on the first call, so start-up code may set the hook in any order.
    static TAccessoryGroupsLink link;
    return link;
}

namespace {

// The groups a catalogue holds now (a group may have been deleted since a
// selection was read).
bool AllInCatalogue(const TListaGrupaPotrosnog& selection, const TPotrosniData& catalogue)
{
    // An empty selection passes, so a record that resolved to no group is not parsed again for the
    // same catalogue.
    for (int i = 0; i < selection.Count(); ++i)
        if (catalogue.ListaGrupaPotrosnog().IndexOf(selection.GetGrupa(i)) < 0)
            return false;
    return true;
}

} // namespace

TListaGrupaPotrosnog* StoredAccessoryGroups(const TElement& element)
{
    const std::string* record = nullptr;
    for (const auto& [name, text] : element.KeptRecords)
        if (name == "ACCGRP")
            record = &text;
    const TPotrosniData* catalogue = PotrosniDataIfAny();
    if (!record || !catalogue)
        return nullptr;
    // Selections read from the same record are the same, so one list serves every
    // element (and copy) that carries it; the lists live for the run, as the pick
    // windows may hold them.
    struct TSelection {
        const TPotrosniData* catalogue = nullptr;
        std::unique_ptr<TListaGrupaPotrosnog> groups = std::make_unique<TListaGrupaPotrosnog>(nullptr);
    };
    // Map entries stay in place when others are added and none is removed here, so a returned list
    // keeps its address; a reload empties and refills that same list.
    static std::map<std::string, TSelection> selections;
    TSelection& selection = selections[*record];
    // A new entry has no catalogue yet and therefore always loads. Later loads follow only when
    // the catalogue is another object or has lost one of the groups.
    if (selection.catalogue != catalogue || !AllInCatalogue(*selection.groups, *catalogue)) {
        selection.groups->Clear();
        pugi::xml_document document;
        // Text that does not parse leaves the list empty; the caller then gets an empty list, not
        // null.
        if (document.load_string(record->c_str()))
            selection.groups->LoadUIDGrupe(document.first_child());
        selection.catalogue = catalogue;
    }
    return selection.groups.get();
}

TListaGrupaPotrosnog* AccessoryGroupsOf(TElement& element)
{
    // A hook that is set decides alone: when it returns null, the stored selection is not tried.
    return AccessoryGroupsLink().GroupsOf ? AccessoryGroupsLink().GroupsOf(element) : StoredAccessoryGroups(element);
}

void RegisterAccessoryGroupCopy()
{
    // Copying the record text is enough, because equal text leads StoredAccessoryGroups to the
    // same cached list. A record the copy already has is overwritten in place, or erased when the
    // source has none.
    ModelServices().CopyHardwareGroups = [](const TElement& source, TElement& copy) {
        const auto stored = [](const auto& kept) { return kept.first == "ACCGRP"; };
        const auto from = std::find_if(source.KeptRecords.begin(), source.KeptRecords.end(), stored);
        const auto to = std::find_if(copy.KeptRecords.begin(), copy.KeptRecords.end(), stored);
        if (from == source.KeptRecords.end())
            std::erase_if(copy.KeptRecords, stored);
        else if (to == copy.KeptRecords.end())
            copy.KeptRecords.push_back(*from);
        else
            to->second = from->second;
    };
}

std::vector<TElement*> BuildInTargets(TElement& element)
{
    std::vector<TElement*> targets;
    const auto offer = [&targets](TElement& e) {
        // Tests the count as well as the pointer, since a record whose groups are all unknown
        // yields an empty list.
        if (const TListaGrupaPotrosnog* groups = AccessoryGroupsOf(e); groups && groups->Count() > 0)
            targets.push_back(&e);
    };
    offer(element);
    const Tchildelement& children = element.ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (auto* child = dynamic_cast<TElement*>(children.Item(i)))
            offer(*child);
    return targets;
}

} // namespace kastro
