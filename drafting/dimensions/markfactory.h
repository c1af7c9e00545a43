#pragma once
// Placing labels just outside an element's outline as seen on screen, dragging them
// along it, and drawing the labels of an element numbered from its own label.

#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

class TElement;
class TKastroMark;
class TKastroObject;
class TbaseRender;

class TMarkFactory {
public:
    // Anchors the label at aStartPoint (owner frame) and puts its end where the
    // line from the element's centre through the anchor leaves the outline.
    static void Initialize(TElement* elm, TKastroMark* amark, const Vec3f& aStartPoint, float distance,
                           TbaseRender* rci);
    // Drags the label end by delta (owner frame); it sticks to the outline within
    // 0.031 screen units.
    static void MoveMark(TElement* E, TKastroMark* amark, float distance, const Vec3f& delta, TbaseRender* rci);
    static void SetStartPoint(const Vec3f& aPoint);
    static void RenderCVH(TElement* E, float distance, TbaseRender* rci);
    // The element's box grown by distance, projected and wrapped: closed, the first
    // point again at the end.
    static std::vector<Vec4f> ScreenOutline(TElement* E, float distance, TbaseRender* rci);
};

// Draws the labels of the element's boards and child elements.
void DrawElementMarks(TbaseRender* rci, int renderMode, TElement* element);

} // namespace kastro
