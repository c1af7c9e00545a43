/*
 * Connects Qt's widget events to a native GL window and to callbacks the owner sets. Show creates
 * the window, resize refits it, and both paint events and the native window's redraw callback end
 * in ReDraw. A structural change reported by the context buffer leads to RecreateWnd, which
 * replaces the window.
 */
#include "shell/ui/opanel.h"

#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "render/ui/glnativewindow.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kastro {

TOPanel::TOPanel(QWidget* parent)
    : QWidget(parent),
      fBuffer(std::make_unique<TContextBuffer>(this)),
      native_(std::make_unique<TGLNativeWindow>(*this, *fBuffer, [this] { ReDraw(); }))
{
    setFocusPolicy(Qt::StrongFocus);
    // Frames are never cleared between draws by the window system.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(100, 100);
    fBuffer->OnStructuralChange = [this] { RecreateWnd(); };
}

TOPanel::~TOPanel()
{
    // Done here, while the panel and the buffer both still exist, since the native window was
    // given references to them.
    native_->Destroy();
}

void TOPanel::ReDraw()
{
    if (isVisible() && OnDraw)
        OnDraw(*this);
}

void TOPanel::SwapBuffers()
{
    if (!fTakingSnapshot && GetIsRenderingContextAvailable())
        fBuffer->Context()->SwapBuffers();
}

QImage TOPanel::CreateSnapShotBitmap()
{
    fTakingSnapshot = true;
    // The destructor of this local clears the flag on every way out, including an exception from
    // OnDraw; left set, it would stop SwapBuffers from showing further frames.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{fTakingSnapshot};
    ReDraw();
    return native_->ReadPixels(GL_BACK);
}

QWindow* TOPanel::GLWindow() const
{
    return native_->Window();
}

bool TOPanel::GetIsRenderingContextAvailable() const
{
    // Context() is asked only once the buffer reports an instantiated context.
    return fBuffer->RCInstantiated() && fBuffer->Context()->IsValid();
}

void TOPanel::RecreateWnd()
{
    if (!native_->Window())
        return;  // made at the first show with the new settings
    native_->Destroy();
    native_->Create();
    // The second call reads the height already reduced by the first: 100 becomes 99, then 100
    // again.
    resize(width(), height() - 1);
    resize(width(), height() + 1);
}

void TOPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!native_->Window())
        native_->Create();
}

void TOPanel::paintEvent(QPaintEvent*)
{
    ReDraw();
}

void TOPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    native_->FitHost();
}

void TOPanel::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown)
        OnKeyDown(*this, *event);
    else
        QWidget::keyPressEvent(event);
}

void TOPanel::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(*this, *event);
    QWidget::mousePressEvent(event);
    if ((focusPolicy() & Qt::TabFocus) && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void TOPanel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    FMouseInControl = true;
    if (OnMouseEnter)
        OnMouseEnter(*this);
}

void TOPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FMouseInControl = false;
    if (OnMouseLeave)
        OnMouseLeave(*this);
}

} // namespace kastro
