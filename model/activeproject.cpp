/*
 * Holds the shared editing context, empty at start, and redraws through whichever callback is
 * currently set.
 */
#include "model/activeproject.h"

namespace kastro {

IProjectWindow* ActiveProjectWindow = nullptr;
const std::vector<TElement*>* CurrentElementList = nullptr;
void* CurrentRedrawTarget = nullptr;
std::function<void(void* target)> CurrentRedraw;
IRenderCommandInterface* CurrentRenderSurface = nullptr;
TViewSteps ViewSteps;

void RedrawCurrent()
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (CurrentRedraw)
        CurrentRedraw(CurrentRedrawTarget);
}

} // namespace kastro
