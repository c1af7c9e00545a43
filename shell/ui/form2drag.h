#pragma once
// The drag data of an element carried over the project window's 3D view. It holds
// the element's address, so it is taken only from a drag of this program: data from
// elsewhere is never this class and is refused.

#include "scene/dragobject.h"

#include <QMimeData>

namespace kastro {

class TElementDragData : public QMimeData {
public:
    static constexpr const char* MimeType = "application/x-kastro-element";

    explicit TElementDragData(const TMLE& drag);
    const TMLE& Drag() const { return drag_; }

    // The carried element of a drag of ours; none for any other data.
    static const TMLE* Of(const QMimeData* data);

private:
    TMLE drag_;
};

} // namespace kastro
