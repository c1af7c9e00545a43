/*
 * Decides which elements the browser may load, how large the preview is drawn and which kinds a
 * catalogue model lists. The functions work from their arguments alone and keep no state between
 * calls.
 */
#include "projectfiles/ui/elmloaderrules.h"

#include "foundation/numberlists.h"
#include "model/element.h"
#include "projectfiles/modelcatalogue.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace kastro {

bool CanLoadElement(const TElement* e, const TElmLoadLimits& limits)
{
    if (!e)
        return false;
    const int type = int(e->TipElementa);
    bool enabled = true;
    // Bit n blocks type n, so mask 0x24 blocks types 2 and 5; types above 31 have no bit and pass.
    if (limits.fLimitTipovi != 0 && type <= 31)
        enabled = !(limits.fLimitTipovi >> type & 1u);
    if (limits.FlimitType < 0) {
        if (!limits.FlimitVrsta.empty())
            enabled = enabled && IsInCommaList(e->Vrsta(), limits.FlimitVrsta);
    } else {
        enabled = enabled && type == limits.FlimitType &&
                  (limits.FlimitVrsta.empty() || IsInCommaList(e->Vrsta(), limits.FlimitVrsta));
    }
    return enabled;
}

bool PreviewSceneScale(int viewWidth, int viewHeight, double width, double height, double depth, float zoom,
                       float& scale)
{
    const double across = std::max(std::fabs(depth), std::fabs(width));
    if (across == 0 || height == 0)
        return false;
    // The tighter fit wins: a 400 by 300 view of an element 600 wide, 500 deep and 720 high gives
    // 2.14 across and 1.06 upright, so 1.06 at zoom 1.
    scale = float(std::min(viewWidth * 0.9 / (across * 280 / 1000), viewHeight * 1.4 / (std::fabs(height) * 550 / 1000)) *
                  zoom);
    return true;
}

std::vector<TVrsta*> ModelKindsShown(const TmodelList& catalogue, const Tmodel* model)
{
    if (!model || !model->Active)
        return {};
    // A model filling several roles gets the union of their types; one filling none gets the full
    // list.
    std::set<int> types;
    auto add = [&](std::initializer_list<int> list) { types.insert(list); };
    if (model == catalogue.Podni)
        add({2, 3, 6, 7, 8, 12, 13, 14, 16, 17});
    if (model == catalogue.viseci)
        add({4, 5, 7, 8, 12, 13, 14, 16, 17});
    if (model == catalogue.kolone)
        add({6, 7, 8, 12, 13, 14, 15, 16, 17});
    if (model == catalogue.ostalo)
        add({0, 3, 5, 6, 7, 8, 12, 13, 14, 16, 17});
    if (types.empty())
        add({0, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17});
    std::vector<TVrsta*> kinds;
    for (TVrsta* kind : TmodelList::UsedItemList(model->ElementFolderList()))
        if (kind->Count() > 0 && types.count(kind->tip))
            kinds.push_back(kind);
    return kinds;
}

} // namespace kastro
