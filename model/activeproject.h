#pragma once
// The program-wide current editing context: the open project window and its holder,
// the selection and element list that tool windows act on, how the current view is
// redrawn, and the render surface that view commands address. The project window sets
// them while it lives; the element editor swaps them while it runs.

#include "model/holder.h"

#include <functional>
#include <vector>

namespace kastro {

class IProjectWindow;
class TElement;

// What view commands ask of a render surface (the project window, a 2D room view).
class IRenderCommandInterface {
public:
    virtual ~IRenderCommandInterface() = default;
    virtual void Move(float x, float y) = 0;
    virtual void Rotate(float x, float y) = 0;
    virtual void Zoom(float aValue) = 0;
    virtual void CameraNullPos() = 0;
    virtual void CameraNewTarget(void* aNewTarget) = 0;
    virtual void CameraResetTarget() = 0;
    virtual void ReDrawSurface() = 0;
    virtual int getWidth() = 0;
    virtual int getHeight() = 0;
    virtual void MakeNewView(bool aStart) = 0;
};

// The one open project window, none when no project is open.
extern IProjectWindow* ActiveProjectWindow;
// Its element holder: the same slot as the model's CurrentHolder.
inline TElementHolder*& ActiveHolder = CurrentHolder;
extern const std::vector<TElement*>* CurrentElementList;
extern void* CurrentRedrawTarget;
extern std::function<void(void* target)> CurrentRedraw;
extern IRenderCommandInterface* CurrentRenderSurface;

// The view manager's two steps, which the views' arrow keys use too: degrees of one
// turn and millimetres of one move.
struct TViewSteps {
    int Rotation = 5;
    int Move = 250;
};
extern TViewSteps ViewSteps;

// Redraws the current view when one is set.
void RedrawCurrent();

} // namespace kastro
