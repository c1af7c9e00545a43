// Elements dragged over and dropped on the project window's 3D view.

#include "shell/ui/form2drag.h"

#include "foundation/activewall.h"
#include "foundation/scopedflag.h"
#include "model/element.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"

#include <QByteArray>

namespace kastro {

TElementDragData::TElementDragData(const TMLE& drag) : drag_(drag)
{
    // The format tells other views what is carried; the element itself never leaves
    // the process.
    setData(MimeType, QByteArray());
}

const TMLE* TElementDragData::Of(const QMimeData* data)
{
    const auto* ours = dynamic_cast<const TElementDragData*>(data);
    return ours && ours->drag_.Element ? &ours->drag_ : nullptr;
}

bool TForm2::Panel1DragOver(const QMimeData* data, int x, int y)
{
    const TMLE* carried = TElementDragData::Of(data);
    if (!carried)
        return false;
    TMLE drag = *carried;
    drag.x = x;
    drag.y = Panel1->height() - y;
    sc1->drg = &drag;
    if (sc1->FGlMouseover)
        sc1->FGlMouseover(0);
    RedrawAll();
    sc1->drg = nullptr;
    return true;
}

void TForm2::Panel1DragDrop(const QMimeData* data, int x, int y)
{
    sc1->drg = nullptr;
    const TMLE* carried = TElementDragData::Of(data);
    if (!carried)
        return;
    TMLE drag = *carried;
    drag.x = x;
    drag.y = Panel1->height() - y;
    ActiveWall = kFreePlacementWall;
    holder_->EndMove();
    auto* element = dynamic_cast<TElement*>(drag.Element);
    if (element && OnInsertLoaded) {
        // A new element stands where it was dropped, turned as the drag shows it; an
        // element of the project keeps its own place and angle.
        Vec3f point;
        if (drag.IsNew && sc1->DragPoint(drag, point)) {
            element->SetXPos(point.x * 1000.0);
            element->SetYPos(point.y * 1000.0);
            element->SetZPos(point.z * 1000.0);
            element->SetKut(1, drag.ang);
        }
        {
            // A dropped new element goes where it was dropped, not where the holder
            // would arrange it.
            TScopedFlag keep(SkipAutoPlace, drag.IsNew);
            OnInsertLoaded(element, true);
        }
        if (drag.IsNew)
            element->SetKut(1, 0);
    }
    Panel1->ReDraw();
}

} // namespace kastro
