/*
 * Shows hint texts in a frameless label that acts as its own window. Setting a text measures it
 * into a rectangle, and showing moves that rectangle into place through a virtual step and applies
 * it to the label. The timed variant replaces only the placement and adds a single-shot timer that
 * ends its life.
 */
#include "foundation/ui/hints.h"

#include <QCursor>
#include <QLabel>
#include <QTimer>

namespace kastro {
namespace {

constexpr int MaxHintWidth = 150;
constexpr int Padding = 3;

} // namespace

TmojHint::TmojHint(QWidget* parent)
    : QObject(parent)
    , AHint(new QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint))
{
    AHint->setObjectName("HintWindow");
    AHint->setWordWrap(true);
    AHint->setMargin(Padding);
    AHint->setFrameStyle(QFrame::Box | QFrame::Plain);
    AHint->setAutoFillBackground(true);
    AHint->setForegroundRole(QPalette::ToolTipText);
    AHint->setBackgroundRole(QPalette::ToolTipBase);
}

TmojHint::~TmojHint()
{
    // The label is a child of the parent widget, not of this object, so it must be deleted here.
    // If the parent has freed it already, the pointer is null and the delete does nothing.
    delete AHint.data();
}

QLabel* TmojHint::HintWindow() const
{
    return AHint;
}

void TmojHint::SetText(const QString& text)
{
    Avalue = text;
    AHint->setToolTip(text);
    if (text.isEmpty()) {
        AHint->hide();
        return;
    }
    const QRect measured = AHint->fontMetrics().boundingRect(QRect(0, 0, MaxHintWidth, 10000), Qt::TextWordWrap, text);
    // Room for the padding on both sides and a one-pixel frame: a text of 100 by 14 gives 108 by
    // 22.
    Rct = QRect(0, 0, measured.width() + 2 * Padding + 2, measured.height() + 2 * Padding + 2);
}

void TmojHint::SetVisible(bool on)
{
    // Switching on only sets the flag; the window appears with the next ShowMyHint().
    Avisible = on;
    if (!on)
        AHint->hide();
}

void TmojHint::PlaceHint()
{
    APos = QCursor::pos() + QPoint(10, 10);
    Rct.moveTopLeft(APos);
}

void TmojHint::ShowMyHint()
{
    if (!Avisible)
        return;
    if (Avalue.isEmpty()) {
        AHint->hide();
        return;
    }
    PlaceHint();
    AHint->setText(Avalue);
    AHint->setGeometry(Rct);
    AHint->show();
}

TTimedHint::TTimedHint(QWidget* parent)
    : TmojHint(parent)
    , ftimer(new QTimer(this))
{
    ftimer->setInterval(5000);
    ftimer->setSingleShot(true);
    connect(ftimer, &QTimer::timeout, this, [this] {
        ftimer->stop();
        SetVisible(false);
        // Deletion is deferred because this runs inside a signal of the timer, which is a child of
        // the object being freed.
        deleteLater();
    });
}

void TTimedHint::PlaceHint()
{
    Rct.moveTopLeft(APos);
}

TTimedHint* TTimedHint::DoHint(QWidget* aparent, const QString& aHintText, int ax, int ay)
{
    // The text is measured and the flag and point are set before showing, since ShowMyHint() reads
    // all three. The returned pointer is valid only until the timer fires or the parent goes, so
    // hold it in a QPointer.
    auto* hint = new TTimedHint(aparent);
    hint->SetText(aHintText);
    hint->SetVisible(true);
    hint->APos = QPoint(ax, ay);
    hint->ShowMyHint();
    hint->ftimer->start();
    return hint;
}

} // namespace kastro
