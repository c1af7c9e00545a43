#pragma once
// The 3D mouse: one program-wide object whose events the active view claims and
// clears. Device motion reaches fOn3DSensor as a translation and a rotation vector,
// a released device button fOnKeyUp. No device driver feeds it in this build, so
// only code raises its events.

#include "foundation/vectormath.h"

#include <functional>

namespace kastro {

class T3DMis {
public:
    std::function<void(const Vec3f& translation, const Vec3f& rotation)> fOn3DSensor;
    std::function<void(int button)> fOnKeyUp;
};

T3DMis& Mis3D();

} // namespace kastro
