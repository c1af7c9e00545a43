#pragma once
// The box that stands for one printable object on the page view: it paints the object,
// shows eight handles while focused, moves and resizes by mouse snapping to its sibling
// boxes, writes its bounds back into the object and edits texts in place. Band boxes hold
// the boxes of their objects.
#include "plugins/plotnik/ui/rectboxgeometry.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QTextEdit;

namespace kastro {

class TplotPrintableObject;
class Ttext;

enum class TFrameType { ftOuter, ftInner, ftMiddle };

class TRectBox : public QWidget {
    Q_OBJECT
public:
    explicit TRectBox(QWidget* owner);
    ~TRectBox() override;

    TplotPrintableObject* PrintableObject() const { return FObject; }
    // Takes the object's bounds and alignment.
    void SetPrintableObject(TplotPrintableObject* Value);
    int BoxAlign() const { return FAlign; }

    TFrameType FrameType() const { return FFrameType; }
    void SetFrameType(TFrameType Value);
    bool DrawFrame() const { return FDrawFrame; }
    void SetDrawFrame(bool Value);
    bool HidePassiveFrame() const { return FHidePassiveFrame; }
    void SetHidePassiveFrame(bool Value);
    int BoxSize() const { return FBoxSize; }
    // 2 to 50 only; an even value becomes the next odd one.
    void SetBoxSize(int Value);
    QColor BoxColor() const { return FBoxColor; }
    void SetBoxColor(const QColor& Value);
    QColor ActiveFrameColor() const { return FActiveFrameColor; }
    void SetActiveFrameColor(const QColor& Value);
    QColor PassiveFrameColor() const { return FPassiveFrameColor; }
    void SetPassiveFrameColor(const QColor& Value);
    bool DrawBoxes() const { return FDrawBoxes; }
    void SetDrawBoxes(bool Value);
    bool Snap() const { return FSnap; }
    void SetSnap(bool Value) { FSnap = Value; }
    bool AutoForeGround() const { return FAutoForeGround; }
    void SetAutoForeGround(bool Value) { FAutoForeGround = Value; }
    TDragBox DragKind() const { return FDragKind; }

    // Clamped to the parent, refused below three handle sizes, tables keep their height,
    // proportional pictures keep their proportion on edge handles; the object follows.
    void ApplyBounds(int left, int top, int width, int height);
    // The rectangle snapped to the sibling boxes for the present drag kind.
    QRect SnapRect(QRect rect) const;
    // Writes the box's bounds into the object.
    void UpdateObject();
    // Pushes child boxes inside the frame, then lays out aligned ones.
    void AlignChildren();
    // The in-place editor, none when closed.
    QTextEdit* Aedit() const { return FEdit; }
    void CloseEditor();
    void BoxDblClick();

    std::function<void(TRectBox&, QPainter&, const QRect&)> OnPaint;
    std::function<void(TRectBox&)> Onselect;
    std::function<void(TRectBox&)> OnADblClick;
    // The editor's handling of a press after the box's own.
    std::function<void(TRectBox&, QMouseEvent*)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Changed();
    QRect FrameRect() const;
    TplotPrintableObject* FObject = nullptr;
    int FAlign = alNone;
    TFrameType FFrameType = TFrameType::ftInner;
    bool FDrawFrame = false;
    bool FHidePassiveFrame = false;
    int FBoxSize = 5;
    QColor FBoxColor = Qt::magenta;
    QColor FActiveFrameColor = Qt::black;
    QColor FPassiveFrameColor = QColor(128, 128, 128);
    QColor FFrameColor = Qt::black;
    bool FDrawBoxes = true;
    bool FSnap = true;
    bool FAutoForeGround = true;
    int FSnapStrength = 5;
    TDragBox FDragKind = TDragBox::dbNone;
    QPoint FPress{-1, -1};
    QTextEdit* FEdit = nullptr;
    Ttext* FEditedText = nullptr;
    QPixmap FBuffer;
    bool FApplying = false;
};

// Pushes every box child of parent inside client (sizes kept), then lays out the aligned
// ones within it in child order.
void AlignBoxes(QWidget& parent, QRect client);

} // namespace kastro
