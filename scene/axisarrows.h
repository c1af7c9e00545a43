#pragma once
// The three move arrows drawn on the selection, picked under the codes 20000 (X),
// 20001 (Y) and 20002 (Z). They are picked in the view's pixels, so that a thin arrow
// is as easy to catch from far away as from near.

#include "foundation/vectormath.h"

#include <functional>

namespace kastro {

constexpr int kAxisArrowX = 20000, kAxisArrowY = 20001, kAxisArrowZ = 20002;
// Arrow length in metres.
constexpr float kAxisArrowLength = 0.4f;

// The arrow's tip from the anchor.
Vec3f AxisArrowTip(const Vec3f& anchor, int code);
// The code of the arrow whose on-screen line passes within `pixels` of the window
// point, nearest first; 0 for none. toScreen maps a world point to window pixels.
int PickAxisArrow(const Vec3f& anchor, float x, float y, float pixels,
                  const std::function<Vec3f(const Vec3f&)>& toScreen);
void DrawAxisArrows(const Vec3f& anchor, int hoveredCode);

} // namespace kastro
