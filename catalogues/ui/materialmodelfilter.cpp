/*
 * Narrows the materials window to what the active model permits, both in the group tabs offered
 * and in the cabinets that may be painted. Without an active model neither restriction applies.
 */
#include "catalogues/ui/materialmodelfilter.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/materiallisting.h"
#include "model/element.h"
#include "projectfiles/modelcatalogue.h"

#include <algorithm>

namespace kastro {

std::vector<TMaterialGroupTab> MaterialGroupTabs(const Tmaterijal& catalogue, const Tmodel* activeModel,
                                                 const std::set<int>& kinds)
{
    std::vector<TMaterialGroupTab> tabs;
    if (!activeModel || kinds.empty()) {
        for (const std::string& name : MaterialGroupTabNames(catalogue))
            tabs.push_back({name, nullptr});
        return tabs;
    }
    const TVrstaList& modelKinds = activeModel->MatFolderList();
    bool first = true;
    for (int kind : kinds) {
        std::vector<TMaterialGroupTab> allowed;
        for (int k = 0; k < modelKinds.Count(); ++k) {
            TVrsta* vrsta = modelKinds.GetVrsta(k);
            if (!vrsta || vrsta->tip != kind)
                continue;
            // Groups the model names but the catalogue does not have are left out, so a tab always
            // has a folder behind it.
            for (int i = 0; i < vrsta->Count(); ++i)
                if (TVrstaItem* item = vrsta->getVrstaitem(i); item && catalogue.getFolderIndex(item->Name) >= 0)
                    allowed.push_back({item->Name, item});
        }
        // A flag rather than a test for empty tabs: if the first kind allows nothing, the result
        // must stay empty. Later kinds only remove: A, B and then B, C leave B, with the item of
        // the first kind.
        if (first) {
            tabs = allowed;
            first = false;
            continue;
        }
        std::erase_if(tabs, [&](const TMaterialGroupTab& tab) {
            return std::none_of(allowed.begin(), allowed.end(),
                                [&](const TMaterialGroupTab& a) { return a.Name == tab.Name; });
        });
    }
    return tabs;
}

bool ModelLetsPaint(const Tmodel* activeModel, const TElement& cabinet)
{
    // A cabinet passes when its model is "-1" or the active one; others pass only if the model
    // ignores the target and the cabinet is not bound by DekorModelaOnly.
    if (!activeModel || cabinet.Model == "-1" || cabinet.Model == activeModel->GUid)
        return true;
    return activeModel->IgnoreTargetModel && !cabinet.DekorModelaOnly;
}

} // namespace kastro
