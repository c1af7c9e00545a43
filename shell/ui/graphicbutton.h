#pragma once
// The base of the shell's painted buttons: hot-tracking with its own font, buttons
// of a group of which at most one is down, and buttons that keep one size together.
// Descendants paint the face.

#include <QFont>
#include <QWidget>

class QPainter;

namespace kastro {

class TMyCustomGraphicButton : public QWidget {
    Q_OBJECT
public:
    enum MouseState { bsMouseInside = 1, bsMouseDown = 2 };
    // How the hot font follows the normal font.
    enum TrackFontOption {
        hoFollowFont = 1,
        hoPreserveCharSet = 2,
        hoPreserveColor = 4,
        hoPreserveHeight = 8,
        hoPreserveName = 16,
        hoPreservePitch = 32,
        hoPreserveStyle = 64,
    };

    explicit TMyCustomGraphicButton(QWidget* parent = nullptr);

    bool Flat() const { return FFlat; }
    void SetFlat(bool on);
    bool Down() const { return FDown; }
    void SetDown(bool on);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool on) { FAllowAllUp = on; }
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int index) { FGroupIndex = index; }
    bool ForceSameSize() const { return FForceSameSize; }
    void SetForceSameSize(bool on) { FForceSameSize = on; }
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool on) { FHotTrack = on; }
    const QFont& HotFont() const { return FHotFont; }
    void SetHotFont(const QFont& font);
    int HotTrackFontOptions() const { return FHotTrackFontOptions; }
    void SetHotTrackFontOptions(int options);
    int States() const { return FStates; }
    bool MouseOver() const { return FMouseOver; }

    // A small downward triangle in the window-text colour (greyed when disabled).
    static void DrawDropArrow(QPainter& canvas, const QRect& ArrowRect, bool enabled);

signals:
    void clicked();

protected:
    virtual void MouseEntered();
    virtual void MouseLeft();
    virtual void PaintBackground(QPainter& canvas);
    virtual void SetupCanvasFont(QPainter& canvas);
    virtual bool IsInside(const QPoint& point) const;
    virtual void RepaintInPlace();
    virtual void PaintFace(QPainter& canvas);
    virtual void Click();

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void GroupNotice(TMyCustomGraphicButton* sender);
    void FollowFont();

    bool FMouseOver = false;
    int FStates = 0;
    bool FFlat = false;
    bool FDown = false;
    bool FForceSameSize = false;
    bool FAllowAllUp = false;
    int FGroupIndex = 0;
    bool FHotTrack = false;
    QFont FHotFont;
    int FHotTrackFontOptions = hoFollowFont | hoPreserveColor | hoPreserveStyle;
};

} // namespace kastro
