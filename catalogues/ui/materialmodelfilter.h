#pragma once
// The materials window under the model catalogue: which material groups the active
// model offers for the kinds being changed, the model kind item that rules a group
// (its materials, edge bands, grain and thicknesses), and whether a cabinet may be
// painted while a model is active.

#include <set>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class Tmaterijal;
class Tmodel;
class TVrstaItem;

// A group tab: the group's name and, under a model, the kind item naming it.
struct TMaterialGroupTab {
    std::string Name;
    TVrstaItem* Kind = nullptr;
};

// Without a model (or with no kinds), every group of the catalogue but those beginning
// with "$"; with one, the groups of the catalogue that the model's material kinds of
// every one of `kinds` list (the intersection), each with the item of the lowest kind.
std::vector<TMaterialGroupTab> MaterialGroupTabs(const Tmaterijal& catalogue, const Tmodel* activeModel,
                                                 const std::set<int>& kinds);

// The cabinet may take a material under the active model: always without a model,
// for a cabinet of no model ("-1") or of that model, and for one of another model when
// the model ignores target models and the cabinet is not decor-only.
bool ModelLetsPaint(const Tmodel* activeModel, const TElement& cabinet);

} // namespace kastro
