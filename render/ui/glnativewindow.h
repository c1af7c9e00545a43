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
    // Whether the window lies where the host is on the screen (or there is none). A
    // window made while its host was hidden can be left elsewhere once the host moves
    // into another window: it then shows nothing of what is drawn.
    bool OverHost() const;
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
