/*
 * Keeps the bounding-box switch and view names, and turns wheel movement into a signed zoom step.
 */
#include "editor/editorview.h"

namespace kastro {

bool ShowBoundingBox = false;

const std::array<const char*, kEditorViewCount> EditorViewNames = {"3D", "Tlocrt", "Nacrt", "Bokocrt", "Donji",
                                                                   "Zadnji", "Lijevi"};

float EditorWheelZoom(int delta, bool shiftOrRight, bool ctrlOrLeft, bool flip)
{
    float factor = 1;
    if (ctrlOrLeft)
        factor = 2;
    else if (shiftOrRight)
        factor = 1.2f;
    if (flip)
        delta = -delta;
    // Only the sign of delta counts: -120 with Shift gives -1.05 * 1.2 = -1.26.
    const float sign = delta < 0 ? -1.0f : 1.0f;
    return sign * 1.05f * factor;
}

} // namespace kastro
