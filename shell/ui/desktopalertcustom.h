#pragma once
// A borderless floating window that never takes the focus unless allowed: a caption
// band with grip dots over a gradient body, a close button, and dragging by the body.

#include <QColor>
#include <QPointer>
#include <QWidget>

class QAction;

namespace kastro {

class TDesktopAlertButton;

class TDesktopAlertCustom : public QWidget {
    Q_OBJECT
public:
    // The owner is remembered, not made the window's parent: the window floats on its
    // own, and goes when the owner goes.
    explicit TDesktopAlertCustom(QWidget* owner = nullptr);

    enum class HitArea { Client, Caption };
    // Client where the point (client coordinates) lies more than 8 pixels below the
    // top over a child control; everywhere else the window is dragged by the point.
    HitArea HitTest(const QPoint& point) const;

    bool AllowFocus() const { return FAllowFocus; }
    void SetAllowFocus(bool on);
    QWidget* Owner() const { return owner_; }

    // Opacity 0 (invisible) to 255.
    int AlphaBlendValue() const { return alpha_; }
    void SetAlphaBlendValue(int value);
    // Frees the window once control returns to the event loop.
    void Release();

    // The colours in use.
    QColor FrameColor{0x003094};
    QColor WindowColorFrom{0xF8F8F8};
    QColor WindowColorTo{0xC7C7C7};
    QColor CaptionColorFrom{0x5286D6};
    QColor CaptionColorTo{0x104194};

    QAction* acClose;
    TDesktopAlertButton* tbClose;

protected:
    // The mouse moves over the part of the window that drags it.
    virtual void BodyHovered() {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> owner_;
    bool FAllowFocus = false;
    int alpha_ = 255;
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace kastro
