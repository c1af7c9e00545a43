#pragma once
// The 3D preview of a drawer in the drawer wizard. The scene subsystem registers a
// factory of preview panels; without one the wizard shows an empty panel.

#include "foundation/vectormath.h"

#include <functional>
#include <memory>

class QWidget;

namespace kastro {

class TElement;

class IDrawerPreview {
public:
    virtual ~IDrawerPreview() = default;
    // The panel the preview draws on, owned by the dialog's widget tree.
    virtual QWidget* Panel() = 0;
    // One frame of the drawer around the scene centre (metres); the camera moves on
    // around it a little each frame.
    virtual void DrawFrame(TElement& drawer, const Vec3f& centre) = 0;
};

using TDrawerPreviewFactory = std::function<std::unique_ptr<IDrawerPreview>(QWidget* parent)>;

// The registered factory; empty while no scene subsystem registered one.
TDrawerPreviewFactory& DrawerPreviewFactory();

} // namespace kastro
