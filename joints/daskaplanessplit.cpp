// Divider mode: the touches of boards lying across a board (shelves against a side)
// become the free spans of the board between them, bottom to top along the base
// face's Up direction.
#include "joints/daskaplaneswork.h"

#include <utility>

namespace kastro {

namespace {

float Top(const TPlaneTouch& e) { return e.Intersect.MaxPos.y + e.PreklopOffset.y; }
float Bottom(const TPlaneTouch& e) { return e.Intersect.MinPos.y + e.PreklopOffset.y; }

// A copy of the entry standing for the span of height `height` from `lower` up.
TPlaneTouch Span(const TPlaneTouch& entry, float lower, float height)
{
    TPlaneTouch span = entry;
    const float shift = entry.PreklopOffset.y - lower;
    span.Intersect.MinPos.y = 0;
    span.Intersect.MaxPos.y = height;
    span.PreklopOffset.y = lower;
    for (float* y : {&span.Base.MinMax.MinPos.y, &span.Base.MinMax.MaxPos.y, &span.Touch.MinMax.MinPos.y,
                     &span.Touch.MinMax.MaxPos.y})
        *y += shift;
    return span;
}

} // namespace

void TDaskaPlanesWork::ConvertToSplit()
{
    TTouchArray& touches = fTouchArray;
    // Boards standing along the Up direction (taller than wide) divide nothing.
    for (std::size_t i = touches.size(); i-- > 0;)
        if (touches[i].Intersect.MaxPos.y > touches[i].Intersect.MaxPos.x) {
            touches[i] = touches.back();
            touches.pop_back();
        }
    for (std::size_t i = 0; i < touches.size(); ++i)
        for (std::size_t j = i + 1; j < touches.size(); ++j)
            if (touches[j].PreklopOffset.y < touches[i].PreklopOffset.y)
                std::swap(touches[i], touches[j]);
    if (touches.empty())
        return;

    TTouchArray spans;
    spans.reserve(touches.size() + 1);
    auto keep = [&spans, this](const TPlaneTouch& entry, float lower, float height) {
        if (height >= fMinDevideH)
            spans.push_back(Span(entry, lower, height));
    };
    keep(touches.front(), 0, touches.front().PreklopOffset.y);
    for (std::size_t k = 0; k + 1 < touches.size(); ++k)
        keep(touches[k], Top(touches[k]), Bottom(touches[k + 1]) - Top(touches[k]));
    const TPlaneTouch& last = touches.back();
    keep(last, Top(last), last.Base.MinMax.MaxPos.y + last.PreklopOffset.y - Top(last));
    if (!spans.empty())
        touches = std::move(spans);
}

} // namespace kastro
