/*
 * Draws one page at three pixels per millimetre, with its margins and frame, and hands keys and
 * clicks to callbacks. The page definition held here decides the widget's size and margin
 * rectangle, and a resize realigns the boxes on it. Setting a page loads its definition and frame,
 * while setting a definition also writes it back to the page.
 */
#include "plugins/plotnik/ui/plotpage.h"

#include "foundation/vectordrawing.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/ui/newprintobject.h"
#include "plugins/plotnik/ui/plotpaint.h"
#include "plugins/plotnik/ui/rectbox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>

namespace kastro {

// Margins only grow, up to the strip the printer cannot reach. At 600 dpi a 3 mm margin is about
// 71 pixels, so a gutter of 100 raises it to about 4.2 mm. An invalid printer leaves them
// unchanged.
void FitMarginsToPrinter(TPagedef& pagedef, TNewPrintObject& print)
{
    QPrinter& printer = print.Printer();
    if (!printer.isValid())
        return;
    // Qt does not accept a new orientation while a job is printing.
    if (printer.printerState() != QPrinter::Active)
        print.SetOrientation(pagedef.Papir.Orjentacija);
    print.CalculateMeasurements();
    TmarginDef& m = pagedef.Margine;
    if (print.MMToPixelsHorizontal(m.lijevo) < print.GutterLeft)
        m.lijevo = float(print.PixelsToMMHorizontal(print.GutterLeft));
    if (print.MMToPixelsHorizontal(m.desno) < print.GutterRight)
        m.desno = float(print.PixelsToMMHorizontal(print.GutterRight));
    if (print.MMToPixelsVertical(m.Gore) < print.GutterTop)
        m.Gore = float(print.PixelsToMMVertical(print.GutterTop));
    if (print.MMToPixelsVertical(m.dolje) < print.GutterBottom)
        m.dolje = float(print.PixelsToMMVertical(print.GutterBottom));
}

TplotPage::TplotPage(QWidget* owner) : QWidget(owner), FPagedef(DefaultPagedef)
{
    setObjectName("PageEdit");
    // Qt then skips clearing the background, so paintEvent must fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    UpdateSize();
}

void TplotPage::SetPagedef(const TPagedef& Value)
{
    FPagedef = Value;
    if (FPage)
        FPage->SetPagedef(Value);
    UpdateSize();
    // Needed besides resizeEvent: new margins on the same paper size cause no resize.
    AlignBoxes();
}

void TplotPage::SetKoord(const TCoordinates& Value)
{
    FKoord = Value;
    update();
}

void TplotPage::SetPrintObject(TNewPrintObject* Value)
{
    FPrintObject = Value;
    if (!Value)
        return;
    FitMarginsToPrinter(FPagedef, *Value);
    UpdateSize();
}

void TplotPage::SetPage(TpageData* Value)
{
    FPage = Value;
    // A null page keeps the last definition and frame on view.
    if (Value) {
        FPagedef = Value->Pagedef();
        FKoord = Value->Fcoord();
    }
    UpdateSize();
}

void TplotPage::UpdateSize()
{
    // A4, 210 by 297 mm, gives 630 by 891 pixels.
    resize(RoundToIntHalfEven(FPagedef.Papir.sirina * 3.0), RoundToIntHalfEven(FPagedef.Papir.visina * 3.0));
    update();
}

QRect TplotPage::GetMarginRect() const
{
    const TmarginDef& m = FPagedef.Margine;
    const int left = RoundToIntHalfEven(m.lijevo * 3.0), top = RoundToIntHalfEven(m.Gore * 3.0);
    const int right = width() - RoundToIntHalfEven(m.desno * 3.0);
    const int bottom = height() - RoundToIntHalfEven(m.dolje * 3.0);
    // QRect corners are inclusive, hence the minus one; DrawFrame gets it added back.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void TplotPage::SelfAllignToCenter()
{
    if (!parentWidget())
        return;
    // A parent smaller than the page keeps the top left corner at zero, not negative.
    move(std::max(0, (parentWidget()->width() - width()) / 2), std::max(0, (parentWidget()->height() - height()) / 2));
}

void TplotPage::AlignBoxes()
{
    // The qualifier is needed, as the member's name hides the free function.
    kastro::AlignBoxes(*this, GetMarginRect());
}

void TplotPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    AlignBoxes();
}

void TplotPage::DrawMargins(QPainter& canvas) const
{
    const QRect m = GetMarginRect();
    QPen pen(Qt::blue, 1, Qt::DashDotLine);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn one pixel wider and taller than its rectangle, so the corner
    // moves in to stay inside the margins.
    canvas.drawRect(QRect(m.topLeft(), m.bottomRight() - QPoint(1, 1)));
}

void TplotPage::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), Qt::white);
    DrawMargins(canvas);
    if (FKoord.LineWidth != 0) {
        QPen pen(Qt::black);
        // Thin lines would round to zero, so one pixel is the least.
        pen.setWidth(std::max(1, RoundToIntHalfEven(FKoord.LineWidth * 25.4 / 96)));
        canvas.setPen(pen);
        const QRect m = GetMarginRect();
        DrawFrame(canvas, FKoord.FFrame, {m.left(), m.top(), m.right() + 1, m.bottom() + 1});
    }
    if (OnAfterPaint)
        OnAfterPaint(*this);
}

void TplotPage::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called, so a key stays here unless the handler ignores the event.
    if (OnKeyDown)
        OnKeyDown(event);
}

void TplotPage::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // A null box tells the handler that the page itself was clicked.
    if (OnPageMouseDown)
        OnPageMouseDown(nullptr, event);
}

} // namespace kastro
