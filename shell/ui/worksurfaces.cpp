/*
 * Turns the tag of a work-surface command into new parts of the project: tags 0, 3 and 6 run an
 * adder over the holder, and other tags build one panel from the selection. RegisterWorkSurfaces
 * installs this as the main window's service.
 */
#include "shell/ui/worksurfaces.h"

#include "construction/adderservices.h"
#include "construction/plinthadder.h"
#include "construction/plohaelement.h"
#include "construction/upstandadder.h"
#include "construction/worktopadder.h"
#include "model/element.h"
#include "model/holder.h"
#include "projectfiles/modelcatalogue.h"
#include "model/mainwindowservices.h"

#include <vector>

namespace kastro {
namespace {

void AddWorkSurface(TElementHolder& holder, int tag)
{
    switch (tag) {
    case 0: TRpAdder(&holder).AutoRp(tag); return;
    case 3: TCoklaAdder(&holder).AutoCokla(tag); return;
    case 6: TAlzatinaAdder(&holder).AutoAlzatina(); return;
    default: break;
    }
    // Tags 1, 2, 4 and 5: one panel element of that kind over the selection.
    std::vector<TElement*> selected;
    // Selected items that are not a TElement fail the cast and are left out of the panel's input.
    for (int i = 0; i < holder.SelectedCount(); ++i)
        if (auto* element = dynamic_cast<TElement*>(holder.GetSelected(i)))
            selected.push_back(element);
    // A null result means no panel was made, and the project stays as it was.
    if (TElement* panel = CreatePlohaElement(selected, tag, false, false))
        holder.DodajElement(panel, true);
}

} // namespace

void RegisterWorkSurfaces()
{
    MainWindowServices().WorkSurface = AddWorkSurface;
    AdderServices().AssignFloorModel = [](TElement& element) { AssignFloorModel(&element); };
}

} // namespace kastro
