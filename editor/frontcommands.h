#pragma once
// The element editor's fronts and handles apart from its window: a full front with
// its handle position by the kind of cabinet, a pair of fronts opening left and right
// with the formulas that keep them side by side, a handle on a front, and the
// searches for fronts and handles among an element's children.

#include <string>
#include <utility>

namespace kastro {

class TElement;
class TRuckicaElement;
class TfrontaElement;

// Whether a front element (a handle element) is among the element's children at any
// depth, searched depth first.
bool HasFrontElement(const TElement& element);
bool HasHandleElement(const TElement& element);

// Whether the root of the object's tree is a floor unit (kind PC or PK).
bool OnFloorUnit(TElement& object);

// "Dodaj frontu": a new full front on the element, its handle at position 2 on a floor
// unit and 0 otherwise, opening right, hung on the element's right side.
TfrontaElement* AddFullFront(TElement& element);

// The position and size formulas of a pair of fronts; the gaps are those of the
// program defaults (left, bottom, top and between the two), the width and height
// words the system names of those variables.
struct TFrontPairFormulas {
    std::string LeftX, LeftY, LeftHeight, LeftWidth;
    std::string RightX, RightY, RightHeight, RightWidth;
};
TFrontPairFormulas FrontPairFormulas(const std::string& leftName, const std::string& widthWord,
                                     const std::string& heightWord);

// The pair of fronts on the element: the left one opening left, the right one right,
// each copying the model front when one is given (the caller keeps the model), else
// hung on the element's side it opens from.
std::pair<TfrontaElement*, TfrontaElement*> AddDoubleFront(TElement& element, const TfrontaElement* model);

// A handle of that kind (0 frontal, 1 surface-mounted) on the front; the front's
// handle placement goes to position 0 or 9.
TRuckicaElement* AddHandleToFront(TfrontaElement& front, int handleKind);

} // namespace kastro
