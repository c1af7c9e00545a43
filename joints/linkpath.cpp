// How a link shows where it lies: the path from the common container of its two
// objects down to the first, and whether its sides are visible.
#include "joints/holegroup.h"
#include "joints/link.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {
namespace {

// A hole group's board; a board's or element's parent element.
TFileWorker* Container(TFileWorker* object)
{
    if (auto* group = dynamic_cast<TgrupaRupa*>(object))
        return group->Board();
    if (auto* kastro = dynamic_cast<TKastroObject*>(object))
        return kastro->ParentObject();
    return nullptr;
}

} // namespace

bool Tlink::Getvisible(int index) const
{
    if (index != 1 && index != 2)
        return false;
    TFileWorker* object = index == 1 ? fobji : fobjm;
    if (!object)
        return true;
    if (dynamic_cast<Tdaska*>(object) || dynamic_cast<TElement*>(object))
        return static_cast<TKastroObject*>(object)->Visible();
    return false;
}

std::string Tlink::GetParentPath() const
{
    std::vector<TFileWorker*> path;
    for (TFileWorker* object = fobji; object; object = Container(object))
        path.push_back(object);
    size_t common = 0;
    if (fobjm)
        for (TFileWorker* object = Container(fobjm); object; object = Container(object))
            if (const auto at = std::find(path.begin(), path.end(), object); at != path.end()) {
                common = size_t(at - path.begin());
                break;
            }
    std::string text = "LINK(";
    for (size_t i = common; i-- > 0;) {
        if (auto* group = dynamic_cast<TgrupaRupa*>(path[i]))
            text += group->Name() + ")";
        else if (auto* kastro = dynamic_cast<TKastroObject*>(path[i]))
            text += kastro->Naziv() + "/";
    }
    return text;
}

} // namespace kastro
