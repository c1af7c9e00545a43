#pragma once
// An element carried over a 3D view by drag and drop. While the drag passes, the
// scene draws the element where it would stand: on the floor under the view point,
// moved by the offsets and turned by the angle.

namespace kastro {

class TBasicRenderingObject;

class TMLE {
public:
    TBasicRenderingObject* Element = nullptr;  // the carried element
    int x = 0, y = 0;                          // view point, y from the bottom of the view
    float ofx = 0, ofy = 0, ofz = 0;           // from the floor point to the element, millimetres
    int ang = 0;                               // turn angle where it stands, degrees
    bool IsNew = false;                        // just made, being placed for the first time
};

} // namespace kastro
