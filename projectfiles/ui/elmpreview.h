#pragma once
// The element browser's 3D preview: a view that draws one element in its own frame,
// centred, at a scale fitted to the view, turning around it on request.

#include <memory>

class QWidget;

namespace kastro {

class TbaseRender;
class TElement;
class TGLPanel12;
class TSimpleGlScene;

class TElmPreview {
public:
    explicit TElmPreview(QWidget* parent);
    ~TElmPreview();
    TElmPreview(const TElmPreview&) = delete;
    TElmPreview& operator=(const TElmPreview&) = delete;

    TGLPanel12* Panel() const { return panel_; }
    // Not owned; none draws nothing.
    void SetElement(TElement* e) { element_ = e; }
    // The scale for the element at the zoom factor; an element without width and
    // depth or without height keeps the last scale.
    void Fit(float zoom);
    void Zoom(float factor);
    // Turns the camera around the element by the angle.
    void Rotate(float angle);
    void ReDraw();
    float SceneScale() const;
    // Draw the element's outline over it.
    bool Outline = false;

private:
    void Draw(TbaseRender& rci);

    TGLPanel12* panel_;
    std::unique_ptr<TSimpleGlScene> scene_;
    TElement* element_ = nullptr;
};

} // namespace kastro
