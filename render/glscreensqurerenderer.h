#pragma once
// The print-area rectangle drawn over a 3D panel while the user picks the part of
// the view to print or to save as a picture. It works in panel pixels with the
// origin at the bottom-left corner: the first press fixes one corner, the second
// corner follows the mouse until the next press fixes it. Around the rectangle the
// view is darkened, the rectangle itself is lightened, and a crosshair follows the
// mouse.

#include "foundation/vectormath.h"

#include <memory>

namespace kastro {

class TGLCamera;
class TbaseRender;

// The rectangle in panel pixels: minimum and maximum of the two corners.
struct TScreenBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class TGLScreenSqureRenderer {
public:
    explicit TGLScreenSqureRenderer(TbaseRender& renderer);
    ~TGLScreenSqureRenderer();
    TGLScreenSqureRenderer(const TGLScreenSqureRenderer&) = delete;
    TGLScreenSqureRenderer& operator=(const TGLScreenSqureRenderer&) = delete;

    // A press: fixes the first corner, or the second once the first is fixed.
    void SetPoint(const Vec3f& point);
    // The mouse moved: the free corner follows it once the first corner is fixed.
    void PointMove(const Vec3f& point);
    // Starts over; the corners keep their values until the next press.
    void Reset();
    // Both corners are fixed.
    bool GetIsSet() const { return isFirstPointSet && isSecondPointSet; }
    bool IsFirstPointSet() const { return isFirstPointSet; }
    TScreenBox WorldToScreen() const;
    // Draws the overlay over the renderer's viewport; the GL matrices and the depth
    // test are as they were afterwards.
    void Render();

private:
    TbaseRender& fRenderer;
    std::unique_ptr<TGLCamera> fCamera;
    Vec3f fPoint1{}, fpoint2{}, tempPoint{};
    bool isFirstPointSet = false, isSecondPointSet = false;
};

} // namespace kastro
