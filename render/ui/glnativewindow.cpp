/*
 * Places a QWindow with an OpenGL context inside a host widget and connects its input and expose
 * events to the host's side. Create makes window, context and container in that order; Destroy
 * releases the context and then deletes the container. Create does not look for an existing
 * window, so a second call needs Destroy first.
 */
#include "render/ui/glnativewindow.h"

#include "render/contextbuffer.h"
#include "render/glcontext.h"

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kastro {

namespace {

// Hands mouse and key input to the host widget and asks for a frame when exposed.
class TInputForwardingWindow : public QWindow {
public:
    // Keeps a reference to the owner's callback, not a copy, so the window must be gone before
    // TGLNativeWindow's members are; its destructor sees to that.
    TInputForwardingWindow(QWidget& host, const std::function<void()>& onExpose)
        : host_(host), onExpose_(onExpose)
    {
        setSurfaceType(QSurface::OpenGLSurface);
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Delivered at once, with the host's answer as the result; QWindow's own handling is
            // bypassed for these events.
            return QCoreApplication::sendEvent(&host_, e);
        default:
            return QWindow::event(e);
        }
    }
    void exposeEvent(QExposeEvent*) override
    {
        // An expose event also arrives when the window becomes hidden, so the state is checked
        // before a frame is asked for.
        if (isExposed() && onExpose_)
            onExpose_();
    }

private:
    QWidget& host_;
    const std::function<void()>& onExpose_;
};

} // namespace

TGLNativeWindow::TGLNativeWindow(QWidget& host, TContextBuffer& buffer, std::function<void()> onExpose)
    : host_(host), buffer_(buffer), onExpose_(std::move(onExpose))
{
}

TGLNativeWindow::~TGLNativeWindow() { Destroy(); }

void TGLNativeWindow::Create()
{
    window_ = new TInputForwardingWindow(host_, onExpose_);
    // A host without a size yet still gives a window of at least 1 x 1.
    window_->resize(std::max(host_.width(), 1), std::max(host_.height(), 1));
    buffer_.CreateContext(window_);
    container_ = QWidget::createWindowContainer(window_, &host_);
    container_->setGeometry(host_.rect());
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    container_->show();
}

void TGLNativeWindow::Destroy()
{
    if (!container_)
        return;
    buffer_.ReleaseContext();
    delete container_;  // deletes the window with it
    container_ = nullptr;
    window_ = nullptr;
}

void TGLNativeWindow::FitHost()
{
    if (container_)
        container_->setGeometry(host_.rect());
}

bool TGLNativeWindow::OverHost() const
{
    // Compares the screen positions of the two top left corners; the sizes play no part.
    return !window_ || window_->mapToGlobal(QPoint()) == host_.mapToGlobal(QPoint());
}

QImage TGLNativeWindow::ReadPixels(GLenum buffer) const
{
    const int width = host_.width(), height = host_.height();
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::black);
    if (!buffer_.Context() || !buffer_.Context()->IsValid())
        return image;
    TContextActivation activation(*buffer_.Context());
    glReadBuffer(buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // OpenGL counts rows from the bottom, so row 0 goes to scan line height - 1. Reading one row
    // at a time also leaves QImage's row padding out of account.
    for (int i = 0; i < height; ++i)
        glReadPixels(0, i, width, 1, GL_RGB, GL_UNSIGNED_BYTE, image.scanLine(height - 1 - i));
    return image;
}

} // namespace kastro
