#pragma once
// The panel the project window's 3D view is drawn on. It owns the context settings
// of its native GL window, makes the context with the window and releases it before
// the window goes, and never paints by itself: every paint becomes a call of OnDraw,
// in which the owner makes the context current, draws and calls SwapBuffers. The
// window is made when the panel is first shown, so that its drawable has the size
// the owner gave the panel (an off-screen drawable keeps its first size).

#include <QImage>
#include <QWidget>

class QWindow;

#include <functional>
#include <memory>

namespace kastro {

class TContextBuffer;
class TGLNativeWindow;

class TOPanel : public QWidget {
    Q_OBJECT
public:
    using TDrawOE = std::function<void(TOPanel& sender)>;
    using TNotifyEvent = std::function<void(TOPanel& sender)>;

    explicit TOPanel(QWidget* parent = nullptr);
    ~TOPanel() override;

    // Calls OnDraw when the panel is visible and OnDraw is set; the only drawing entry.
    void ReDraw();
    // Shows the frame OnDraw has drawn; skipped while a snapshot is taken.
    void SwapBuffers();
    // A 24-bit picture of the panel's size: a frame drawn by OnDraw and read before
    // the swap (after a swap the back buffer's content is undefined); without a
    // draw, whatever the back buffer holds.
    QImage CreateSnapShotBitmap();
    bool GetIsRenderingContextAvailable() const;
    // A new window, and with it a new context; the height is nudged so that the owner
    // sees a resize.
    void RecreateWnd();
    TContextBuffer& Buffer() { return *fBuffer; }
    // The native window the context draws into, which the window system's input
    // reaches first; none before the first show.
    QWindow* GLWindow() const;
    bool MouseInControl() const { return FMouseInControl; }

    TDrawOE OnDraw;
    TNotifyEvent OnMouseEnter, OnMouseLeave;
    std::function<void(TOPanel& sender, QKeyEvent& event)> OnKeyDown;
    std::function<void(TOPanel& sender, QMouseEvent& event)> OnMouseDown;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<TContextBuffer> fBuffer;
    std::unique_ptr<TGLNativeWindow> native_;
    bool FMouseInControl = false;
    bool fTakingSnapshot = false;
};

} // namespace kastro
