#pragma once
// The element browser's rules that need no window: which previewed element the
// caller's limits admit, and which element kinds of a catalogue model it offers.

#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class Tmodel;
class TmodelList;
class TVrsta;

struct TElmLoadLimits {
    // The one element type that may be loaded, -1 for any.
    int FlimitType = -1;
    // Comma list of the element kinds that may be loaded; empty or "0" for any.
    std::string FlimitVrsta;
    // Element types 0 to 31 that may not be loaded (bit per type).
    std::uint32_t fLimitTipovi = 0;
};

// Whether "Učitaj" takes the element under the limits; never without an element.
// A type the caller excludes stays excluded whatever its kind.
bool CanLoadElement(const TElement* e, const TElmLoadLimits& limits);

// The preview camera's scene scale for a view of the size and an element of width,
// height and depth (millimetres) at the zoom factor; false, leaving the scale as it
// is, for an element without width and depth or without height.
bool PreviewSceneScale(int viewWidth, int viewHeight, double width, double height, double depth, float zoom,
                       float& scale);

// The used kinds with items of a model that its roles in the catalogue show, in
// their order; none for a missing or inactive model.
std::vector<TVrsta*> ModelKindsShown(const TmodelList& catalogue, const Tmodel* model);

} // namespace kastro
