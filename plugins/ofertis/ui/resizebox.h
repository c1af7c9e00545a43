#pragma once
// A frame the user moves and resizes with the mouse by its eight drag boxes, used to
// place the header picture and header text of an offer template. It holds child
// controls and stays inside its parent.

#include <QColor>
#include <QWidget>

#include <functional>

namespace kastro::ofertis {

enum TFrameType { ftOuter, ftInner, ftMiddle };
enum TDragBox { dbNone, dbTopLeft, dbTopMid, dbTopRight, dbMidLeft, dbMidRight, dbBottomLeft, dbBottomMid,
                dbBottomRight, dbDrag };

class TResizeBox : public QWidget {
    Q_OBJECT
public:
    // Called with the content rectangle inside the frame.
    using TOnPaintEvent = std::function<void(TResizeBox&, QPainter&, const QRect&)>;

    explicit TResizeBox(QWidget* parent = nullptr);

    TFrameType FrameType() const { return FFrameType; }
    void SetFrameType(TFrameType value);
    int BoxSize() const { return FBoxSize; }
    // Values from 2 to 50 are taken as the next odd number; others are ignored.
    void SetBoxSize(int value);
    QColor BoxColor() const { return FBoxColor; }
    void SetBoxColor(const QColor& value);
    QColor ActiveFrameColor() const { return FActiveFrameColor; }
    void SetActiveFrameColor(const QColor& value);
    QColor PassiveFrameColor() const { return FPassiveFrameColor; }
    void SetPassiveFrameColor(const QColor& value);
    bool DrawFrame() const { return FDrawFrame; }
    void SetDrawFrame(bool value);
    bool DrawBoxes() const { return FDrawBoxes; }
    void SetDrawBoxes(bool value);
    bool HidePassiveFrame() const { return FHideFrame; }
    void SetHidePassiveFrame(bool value);
    void SetOnPaint(TOnPaintEvent handler) { FOnPaint = std::move(handler); }

    // New bounds kept inside the parent; applied only when at least three boxes wide and high.
    void SetBoundsLimited(int left, int top, int width, int height);
    // The drag box under a point of the control.
    TDragBox DragBoxAt(int x, int y) const;
    TDragBox DragBox() const { return FDragBox; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    template <typename T>
    void SetAndRepaint(T& field, const T& value);

    TOnPaintEvent FOnPaint;
    TFrameType FFrameType = ftInner;
    bool FHideFrame = false;
    QColor FFrameColor = Qt::black;
    int FBoxSize = 5;
    QColor FBoxColor = QColor(0xFF, 0x00, 0xFF);
    QColor FActiveFrameColor = Qt::black;
    QColor FPassiveFrameColor = QColor(0x80, 0x80, 0x80);
    bool FDrawFrame = false;
    bool FDrawBoxes = true;
    TDragBox FDragBox = dbNone;
    int FPosX = -1, FPosY = -1;
};

} // namespace kastro::ofertis
