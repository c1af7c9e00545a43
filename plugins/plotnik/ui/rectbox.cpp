/*
 * Shows one printable object as a box that can be selected, moved, resized and edited in place.
 * Hovering chooses the drag kind, a left press stores the start point, and moves then run through
 * RectBoxDragRect, SnapRect and ApplyBounds, which sets the geometry and has UpdateObject write it
 * back to the object. FApplying marks geometry set by the box itself, so that resizeEvent does not
 * write it back as well. After a resize the boxes inside are laid out again. The text editor is a
 * child widget that lives until the box loses the focus.
 */
#include "plugins/plotnik/ui/rectbox.h"

#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/plotpaint.h"
#include "foundation/vectordrawing.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <cstdlib>

namespace kastro {

TRectBox::TRectBox(QWidget* owner) : QWidget(owner)
{
    // Qt skips erasing the background, which avoids flicker and relies on paintEvent covering the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // Moves without a pressed button are needed, since hovering picks the handle and the cursor.
    setMouseTracking(true);
    SetDrawFrame(false);
}

TRectBox::~TRectBox()
{
    // Closing the editor here cuts its change handler while the members that handler uses still
    // exist.
    CloseEditor();
}

void TRectBox::SetPrintableObject(TplotPrintableObject* Value)
{
    FObject = Value;
    // Null detaches the object and leaves the box where it is.
    if (!Value)
        return;
    FAlign = Value->Align();
    // setGeometry can call resizeEvent at once; the flag keeps it from writing back to the object
    // the values come from.
    FApplying = true;
    setGeometry(Value->XTop(), Value->YTop(), Value->Width(), Value->Height());
    FApplying = false;
    update();
}

void TRectBox::Changed()
{
    update();
}

void TRectBox::SetFrameType(TFrameType Value)
{
    if (FFrameType != Value)
        FFrameType = Value, Changed();
}

void TRectBox::SetDrawFrame(bool Value)
{
    if (FDrawFrame != Value)
        FDrawFrame = Value, Changed();
}

void TRectBox::SetHidePassiveFrame(bool Value)
{
    if (FHidePassiveFrame != Value)
        FHidePassiveFrame = Value, Changed();
}

void TRectBox::SetBoxSize(int Value)
{
    // Sizes outside 2 to 50 are ignored, leaving the old one.
    if (Value < 2 || Value > 50)
        return;
    // The size is made odd so that a handle has a middle pixel: 6 becomes 7, and 50 becomes 51.
    Value |= 1;
    if (FBoxSize != Value)
        FBoxSize = Value, Changed();
}

void TRectBox::SetBoxColor(const QColor& Value)
{
    if (FBoxColor != Value)
        FBoxColor = Value, Changed();
}

void TRectBox::SetActiveFrameColor(const QColor& Value)
{
    if (FActiveFrameColor != Value)
        FActiveFrameColor = Value, Changed();
}

void TRectBox::SetPassiveFrameColor(const QColor& Value)
{
    if (FPassiveFrameColor != Value)
        FPassiveFrameColor = Value, Changed();
}

void TRectBox::SetDrawBoxes(bool Value)
{
    if (FDrawBoxes != Value)
        FDrawBoxes = Value, Changed();
}

QRect TRectBox::FrameRect() const
{
    // The remaining frame type runs through the middle of the handles. With a box size of 7 the
    // inset is 3, where an inner frame has 7 and an outer one 0.
    const int b = FFrameType == TFrameType::ftOuter ? 0 : FFrameType == TFrameType::ftInner ? FBoxSize : FBoxSize / 2;
    return QRect(QPoint(b, b), QPoint(width() - b - 1, height() - b - 1));
}

void TRectBox::paintEvent(QPaintEvent*)
{
    // The buffer is reallocated just when the size changes; otherwise it is reused and cleared.
    if (FBuffer.size() != size())
        FBuffer = QPixmap(size());
    FBuffer.fill(Qt::white);
    {
        QPainter canvas(&FBuffer);
        canvas.setFont(font());
        // The object adds its own position while painting, so the box's position is taken off to
        // land it at the buffer's origin: an object at 30 in a box at 30 draws at 0.
        if (FObject)
            Paintto(*FObject, {-x(), -y()}, nullptr, 3, canvas);
        const QRect frame = FrameRect();
        // The hook paints over the object but under the frame and handles.
        if (OnPaint)
            OnPaint(*this, canvas, frame);
        if (FDrawFrame && (hasFocus() || !FHidePassiveFrame)) {
            canvas.setPen(FFrameColor);
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(frame);
        }
        if (FDrawBoxes && hasFocus()) {
            const int s = FBoxSize, w = width(), h = height();
            // Centres the middle handles: with a width of 100 and a size of 7, mx is 47 and the
            // handle covers 47 to 53.
            const int mx = w / 2 - s / 2, my = h / 2 - s / 2;
            for (const QPoint& at : {QPoint(0, 0), QPoint(mx, 0), QPoint(w - s, 0), QPoint(0, my), QPoint(w - s, my),
                                     QPoint(0, h - s), QPoint(mx, h - s), QPoint(w - s, h - s)})
                canvas.fillRect(QRect(at, QSize(s, s)), FBoxColor);
        }
    }
    QPainter(this).drawPixmap(0, 0, FBuffer);
}

void TRectBox::mousePressEvent(QMouseEvent* event)
{
    // Any button takes the focus, which mouseMoveEvent requires before it does anything. A left
    // press alone starts a drag and selects.
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        FPress = event->position().toPoint();
        FFrameColor = FActiveFrameColor;
        if (Onselect)
            Onselect(*this);
    }
    if (OnMouseDown)
        OnMouseDown(*this, event);
    update();
}

void TRectBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A negative x marks that no press is active, which mouseMoveEvent checks before dragging.
    FPress = {-1, -1};
    FDragKind = TDragBox::dbNone;
    update();
}

void TRectBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!hasFocus())
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        bool inside = false;
        const TDragBox kind = RectBoxHit(width(), height(), FBoxSize, at.x(), at.y(), &inside);
        // Off the box the last drag kind and cursor stay as they are.
        if (!inside)
            return;
        // The kind is settled while hovering and stays fixed during the drag, even when the
        // pointer leaves the handle.
        FDragKind = kind;
        switch (kind) {
        case TDragBox::dbTopLeft:
        case TDragBox::dbBottomRight:
            setCursor(Qt::SizeFDiagCursor);
            break;
        case TDragBox::dbTopRight:
        case TDragBox::dbBottomLeft:
            setCursor(Qt::SizeBDiagCursor);
            break;
        case TDragBox::dbMidLeft:
        case TDragBox::dbMidRight:
            setCursor(Qt::SizeHorCursor);
            break;
        case TDragBox::dbTopMid:
        case TDragBox::dbBottomMid:
            setCursor(Qt::SizeVerCursor);
            break;
        default:
            unsetCursor();
        }
        return;
    }
    if (FPress.x() < 0)
        return;
    QRect wanted;
    if (!RectBoxDragRect(FDragKind, FAlign, geometry(), at.x(), at.y(), FPress.x(), FPress.y(), wanted))
        return;
    const QRect snapped = SnapRect(wanted);
    // A move passes the present size, so it can change the position but never the size.
    if (FDragKind == TDragBox::dbDrag)
        ApplyBounds(snapped.left(), snapped.top(), width(), height());
    else
        ApplyBounds(snapped.left(), snapped.top(), snapped.width(), snapped.height());
    update();
}

QRect TRectBox::SnapRect(QRect rect) const
{
    if (!parentWidget() || !FSnap)
        return rect;
    const int S = FSnapStrength;
    const bool moving = FDragKind == TDragBox::dbDrag;
    // Edges as (left, top, right, bottom) with right and bottom outside.
    int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    // The distance S itself still snaps: with S at 5, an edge at 105 goes to 100 and one at 106
    // does not.
    auto near = [S](int a, int c) { return std::abs(a - c) <= S; };
    // An edge tries the sibling's same side first, then the opposite one. In a move the other edge
    // shifts along to keep the size: top 103 and bottom 153 become 100 and 150. An edge already in
    // line reports false, as nothing changed.
    auto snapTop = [&](const QRect& s) {
        const int to = near(t, s.top()) ? s.top() : near(t, s.bottom() + 1) ? s.bottom() + 1 : t;
        if (to == t)
            return false;
        if (moving)
            b += to - t;
        t = to;
        return true;
    };
    auto snapBottom = [&](const QRect& s) {
        const int sb = s.bottom() + 1;
        const int to = near(b, sb) ? sb : near(b, s.top()) ? s.top() : b;
        if (to == b)
            return false;
        if (moving)
            t += to - b;
        b = to;
        return true;
    };
    auto snapLeft = [&](const QRect& s) {
        const int to = near(l, s.left()) ? s.left() : near(l, s.right() + 1) ? s.right() + 1 : l;
        if (to == l)
            return false;
        if (moving)
            r += to - l;
        l = to;
        return true;
    };
    auto snapRight = [&](const QRect& s) {
        const int sr = s.right() + 1;
        const int to = near(r, sr) ? sr : near(r, s.left()) ? s.left() : r;
        if (to == r)
            return false;
        if (moving)
            l += to - r;
        r = to;
        return true;
    };
    // All sibling widgets count as snap targets, whether they are boxes or not.
    for (QObject* child : parentWidget()->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == this)
            continue;
        const QRect s = sibling->geometry();
        switch (FDragKind) {
        case TDragBox::dbDrag: {
            // Bottom is tried only if top did not snap. Right and left are both tried, and left,
            // coming last, decides when both match.
            bool any = snapTop(s);
            if (!any)
                any = snapBottom(s);
            any = snapRight(s) || any;
            any = snapLeft(s) || any;
            // A move ends at the first sibling that snaps. A resize goes through all siblings, so
            // a later one may shift the edge again.
            if (any)
                return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
            break;
        }
        case TDragBox::dbTopLeft:
            snapTop(s), snapLeft(s);
            break;
        case TDragBox::dbTopMid:
            snapTop(s);
            break;
        case TDragBox::dbTopRight:
            snapTop(s), snapRight(s);
            break;
        case TDragBox::dbMidLeft:
            snapLeft(s);
            break;
        case TDragBox::dbMidRight:
            snapRight(s);
            break;
        case TDragBox::dbBottomLeft:
            snapBottom(s), snapLeft(s);
            break;
        case TDragBox::dbBottomMid:
            snapBottom(s);
            break;
        case TDragBox::dbBottomRight:
            snapBottom(s), snapRight(s);
            break;
        case TDragBox::dbNone:
            break;
        }
    }
    // QRect's corner points are inclusive, so the outside edges go back by one.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void TRectBox::ApplyBounds(int left, int top, int width, int height)
{
    left = std::max(0, left);
    top = std::max(0, top);
    if (QWidget* parent = parentWidget()) {
        // Beyond the parent's lower edge the box may not go further down or grow. In a parent 800
        // high, a box at 700 with height 80 dragged to 730 would end at 810, so it stays at 700.
        if (top + height > parent->height()) {
            top = std::min(top, y());
            height = std::min(height, this->height());
        }
        if (left + width > parent->width()) {
            left = std::min(left, x());
            width = std::min(width, this->width());
        }
    }
    // Three handles must fit along a side, so with a handle size of 7 anything under 21 is refused
    // and the box keeps its old bounds.
    if (width < 3 * FBoxSize || height < 3 * FBoxSize)
        return;
    // A table's height comes from the object, whatever the drag asked for.
    if (dynamic_cast<Tsastavnica*>(FObject))
        height = FObject->Height();
    if (auto* pic = dynamic_cast<TPrintablePic*>(FObject); pic && pic->PropResize() && IsEdgeHandle(FDragKind))
        KeepAspectSize(this->width(), this->height(), pic->DeFWidth(), pic->DeFHeight(), width, height);
    FApplying = true;
    setGeometry(left, top, width, height);
    FApplying = false;
    // A move without a change of size raises no resizeEvent, so the object has to be updated here.
    UpdateObject();
}

void TRectBox::UpdateObject()
{
    if (!FObject)
        return;
    // The values are read back from the widget, so the object gets the bounds it really took. One
    // view pixel is one unit, so no conversion is needed.
    FObject->SetWidth(width());
    FObject->SetHeight(height());
    FObject->SetXTop(x());
    FObject->SetYTop(y());
}

void TRectBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Geometry set from outside, such as by a layout, has to reach the object; children are
    // aligned in either case.
    if (!FApplying)
        UpdateObject();
    AlignChildren();
}

void TRectBox::AlignChildren()
{
    QRect client = rect();
    if (FObject && FObject->LineWidth() != 0) {
        // Keeps child boxes off the frame: a LineWidth of 40 gives 11 screen pixels, and a third
        // of that rounds to 4 units.
        const int inset = std::max(1, RoundToIntHalfEven(GetLineWidth1(FObject->LineWidth(), 96) / 3.0));
        client.adjust(inset, inset, -inset, -inset);
    }
    AlignBoxes(*this, client);
}

void AlignBoxes(QWidget& parent, QRect client)
{
    // Children are served in child order, and an aligned one takes its strip off the client area
    // for those after it. A top box 30 high in an area starting at 0 leaves the rest starting at
    // 30, so changing the order changes the layout.
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<TRectBox*>(object);
        if (!child)
            continue;
        QRect g = child->geometry();
        // Boxes are pushed inside before aligning. The lower and right limits come last, so a box
        // larger than the area sticks out at the top or left.
        if (g.top() < client.top())
            g.moveTop(client.top());
        if (g.left() < client.left())
            g.moveLeft(client.left());
        if (g.bottom() > client.bottom())
            g.moveBottom(client.bottom());
        if (g.right() > client.right())
            g.moveRight(client.right());
        switch (child->BoxAlign()) {
        case alTop:
            g = QRect(client.left(), client.top(), client.width(), g.height());
            client.setTop(g.bottom() + 1);
            break;
        case alBottom:
            g = QRect(client.left(), client.bottom() - g.height() + 1, client.width(), g.height());
            client.setBottom(g.top() - 1);
            break;
        case alLeft:
            g = QRect(client.left(), client.top(), g.width(), client.height());
            client.setLeft(g.right() + 1);
            break;
        case alRight:
            g = QRect(client.right() - g.width() + 1, client.top(), g.width(), client.height());
            client.setRight(g.left() - 1);
            break;
        case alClient:
            // Takes all that is left but does not shrink the area, so later children still see the
            // same space.
            g = client;
            break;
        default:
            break;
        }
        // Unchanged boxes are skipped, which also ends the recursion into their children.
        if (g != child->geometry()) {
            child->setGeometry(g);
            // A hidden box hears of its new bounds only when shown: the object and the
            // boxes inside it take them now, so that showing a page changes nothing.
            child->UpdateObject();
            child->AlignChildren();
        }
    }
}

void TRectBox::mouseDoubleClickEvent(QMouseEvent*)
{
    BoxDblClick();
}

void TRectBox::BoxDblClick()
{
    Ttext* text = nullptr;
    // For a picture the caption is edited, for a text the text itself; any other object goes to
    // OnADblClick.
    if (auto* pic = dynamic_cast<TPrintablePic*>(FObject))
        text = &pic->Text();
    else
        text = dynamic_cast<Ttext*>(FObject);
    if (!text) {
        if (OnADblClick)
            OnADblClick(*this);
        return;
    }
    if (FEdit)
        return;
    FEditedText = text;
    FEdit = new QTextEdit(this);
    FEdit->setObjectName("Aedit");
    FEdit->setFrameStyle(0);
    FEdit->setGeometry(rect());
    // The window's font is sized in pixels, rich text in points: a text typed into a
    // document without a point size would be stored at the smallest size.
    QFont font = FEdit->font();
    // Pixels become points through the screen resolution: 16 pixels at 96 per inch are 12 points.
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / logicalDpiY());
    FEdit->document()->setDefaultFont(font);
    RtfToRichEdit(*FEdit->document(), text->Text());
    // Connected after loading, so filling the editor does not write the text back. From then on
    // each change is stored at once, and closing needs no saving step.
    connect(FEdit, &QTextEdit::textChanged, this, [this] {
        if (FEdit && FEditedText)
            FEditedText->SetText(RichEditToRtf(*FEdit->document()));
    });
    FEdit->show();
    FEdit->setFocus();
}

void TRectBox::CloseEditor()
{
    if (!FEdit)
        return;
    // The handler is cut off before deletion so that it cannot run while the editor is being
    // destroyed.
    FEdit->disconnect(this);
    delete FEdit;
    FEdit = nullptr;
    FEditedText = nullptr;
}

void TRectBox::keyPressEvent(QKeyEvent* event)
{
    // Keys go to the parent, so the page handles them while a box has the focus. During editing
    // they stop here and do not act on the page.
    if (!FEdit && event->key() != 0 && parentWidget())
        QCoreApplication::sendEvent(parentWidget(), event);
}

void TRectBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // The in-place editor takes the focus from its own box.
    if (FEdit && (FEdit->hasFocus() || FEdit->isAncestorOf(QApplication::focusWidget())))
        return;
    // Reached when the focus went elsewhere; the text is already stored, so the editor can simply
    // go.
    CloseEditor();
    update();
}

} // namespace kastro
