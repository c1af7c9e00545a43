#pragma once
// The native window an OpenGL context draws into, held inside a widget. The context
// is made with the window and released before the window goes; the window's input
// goes to the widget and its expose asks the widget to draw.

#include <GL/gl.h>

#include <QImage>

#include <functional>

class QWidget;
class QWindow;

namespace kastro {

class TContextBuffer;

class TGLNativeWindow {
public:
    TGLNativeWindow(QWidget& host, TContextBuffer& buffer, std::function<void()> onExpose);
    ~TGLNativeWindow();
    TGLNativeWindow(const TGLNativeWindow&) = delete;
    TGLNativeWindow& operator=(const TGLNativeWindow&) = delete;

    // A new window over the host's whole area with a new context on it.
    void Create();
    // Releases the context, then the window; nothing when there is none.
    void Destroy();
    // Keeps the window over the host's whole area.
    void FitHost();
    QWindow* Window() const { return window_; }
    // A 24-bit picture of the host's size from the context's front or back buffer;
    // black without a valid context.
    QImage ReadPixels(GLenum buffer) const;

private:
    QWidget& host_;
    TContextBuffer& buffer_;
    std::function<void()> onExpose_;
    QWindow* window_ = nullptr;
    QWidget* container_ = nullptr;
};

} // namespace kastro
