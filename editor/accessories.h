#pragma once
// What the accessories window, the accessories tree and the equipment pick decide
// without a window: the price of everything sold with a project, who holds an
// accessory and which of them the user may change, the groups a pick offers and its
// search.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

class TElement;
class TGrupaPostrosnog;
class TKomadni;
class TListaGrupaPotrosnog;
class TPotDataObj;
class Tpotrosni;

// The price of the cabinets with their accessories (dummies left out), the project's
// own hardware and the other sale rows (otherTotal). Money is summed in double; 0
// when prices are not shown.
double AccessoriesTotal(const std::vector<TElement*>& elements, const Tpotrosni* projectHardware, double otherTotal,
                        bool pricesShown);

// The cabinet whose hardware list (or whose board's list) holds the piece; none.
TElement* AccessoryHolder(const TKomadni& piece);
// The name a row shows: "<holder>/<name>" when another cabinet than top holds it.
std::string AccessoryRowName(const TKomadni& piece, const TElement& top);
// The user built it in (creator 2).
bool UserBuiltIn(const TKomadni& piece);
// ... and its quantity is not counted from a side of the cabinet.
bool QuantityEditable(const TKomadni& piece);

// Which groups a pick offers.
enum TGroupType { gtElement, gtProject };
// The visible groups in list order; for a project only those of a kind other than 0.
std::vector<TGrupaPostrosnog*> OfferedGroups(const TListaGrupaPotrosnog& groups, TGroupType type);
// An article entry: the name shown and the catalogue item.
using TArticle = std::pair<std::string, TPotDataObj*>;
std::vector<TArticle> ArticlesOf(const TGrupaPostrosnog& group);
// Every group's articles in order (an item of two groups twice), and of those the
// ones whose name or catalogue code holds the text, letter case counting.
std::vector<TArticle> SearchListOf(const std::vector<TGrupaPostrosnog*>& groups);
std::vector<TArticle> SearchArticles(const std::vector<TArticle>& searchList, const std::string& text);

// Cabinets the accessories tree offers for building in: the cabinet itself, then its
// direct child cabinets, each only when it has accessory groups.
std::vector<TElement*> BuildInTargets(TElement& element);

// An element's own selection of accessory groups as its project or library file
// stored it ("ACCGRP": one "GRP" per group with its "GRPUID"), resolved in the
// program's hardware catalogue; unknown groups are left out. None without a record
// or catalogue.
TListaGrupaPotrosnog* StoredAccessoryGroups(const TElement& element);

// Where an element's own selection of accessory groups comes from: the stored one
// unless GroupsOf is set.
struct TAccessoryGroupsLink {
    std::function<TListaGrupaPotrosnog*(TElement& element)> GroupsOf;
};
TAccessoryGroupsLink& AccessoryGroupsLink();
TListaGrupaPotrosnog* AccessoryGroupsOf(TElement& element);

// Start-up: an element copy (and a replacement) takes the source's stored selection of
// accessory groups, or none when the source has none.
void RegisterAccessoryGroupCopy();

} // namespace kastro
