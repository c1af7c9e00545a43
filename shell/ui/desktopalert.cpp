/*
 * Shows short notices at a corner of the screen or of a window and keeps those of one stack from
 * covering each other. Execute takes the position from the stack, gets a rectangle from PlaceIn,
 * copies the colours into the base window, shows it at opacity 0, starts the animator and then
 * joins the stack. The alert's position and the stack's are brought together by LocationChanged,
 * and the destructor takes the alert out so that the others close up.
 */
#include "shell/ui/desktopalert.h"

#include "shell/ui/alertanimator.h"
#include "shell/ui/desktopalertbutton.h"
#include "shell/ui/mainform.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace kastro {
namespace {

constexpr int DefaultWidth = 329;
constexpr int DefaultHeight = 76;

// Empty when there is no primary screen; the full screen rectangle stands in when the platform
// reports no available area.
QRect WorkArea()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return area.isEmpty() ? screen->geometry() : area;
}

// The order must match the four corners of each block in TDesktopAlertPosition, because PlaceIn
// casts a number to this type.
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

// In a 1920 by 1040 area at 0,0 a 329 by 76 alert goes to 1591,964 at the bottom right.
QPoint CornerPoint(const QRect& r, Corner corner, const QSize& size)
{
    // Right and bottom edges are exclusive, as the window's own bounds are.
    const int right = r.left() + r.width();
    const int bottom = r.top() + r.height();
    switch (corner) {
    case Corner::TopLeft:
        return r.topLeft();
    case Corner::TopRight:
        return {right - size.width(), r.top()};
    case Corner::BottomLeft:
        return {r.left(), bottom - size.height()};
    case Corner::BottomRight:
        break;
    }
    return {right - size.width(), bottom - size.height()};
}

QPoint Centred(const QRect& r, const QSize& size)
{
    return {r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2};
}

QRect Bounds(const QWidget* form)
{
    return form->frameGeometry();
}

} // namespace

// ---- stack ----

void TDesktopAlertStack::Add(TDesktopAlert* form)
{
    FItems.append(form);
    Arrange();
}

void TDesktopAlertStack::Remove(TDesktopAlert* form)
{
    const qsizetype index = FItems.indexOf(form);
    if (index < 0)
        return;
    FItems.removeAt(index);
    Arrange();
}

// Null for an index out of range and also for an alert already destroyed, since the list holds
// guarded pointers.
TDesktopAlert* TDesktopAlertStack::GetItems(int Index) const
{
    return Index >= 0 && Index < FItems.size() ? FItems[Index].data() : nullptr;
}

void TDesktopAlertStack::Arrange()
{
    // Values above the four screen corners are not stacked; those alerts stay where PlaceIn put
    // them.
    if (position_ > dapBottomRight)
        return;
    const QRect area = WorkArea();
    const bool top = position_ == dapTopLeft || position_ == dapTopRight;
    const bool left = position_ == dapTopLeft || position_ == dapBottomLeft;
    // The running edge. At the bottom it starts under the area and moves up by the height before
    // each move: two 76 pixel alerts in an area 1040 high land at 964 and 888.
    int y = top ? area.top() : area.top() + area.height();
    for (const auto& alert : FItems) {
        // Hidden alerts take no room, which is why Execute shows the alert before adding it.
        if (!alert || !alert->isVisible())
            continue;
        const int x = left ? area.left() : area.left() + area.width() - alert->width();
        if (top) {
            alert->move(x, y);
            y += alert->height();
        } else {
            y -= alert->height();
            alert->move(x, y);
        }
    }
}

TDesktopAlertStack& ProgramAlertStack()
{
    static TDesktopAlertStack stack;
    return stack;
}

// ---- alert ----

TDesktopAlert::TDesktopAlert(QWidget* owner, TDesktopAlertStack* stacker)
    : TDesktopAlertCustom(owner)
    , FStacker(stacker)
    , FLocation(new TDesktopAlertLocation(this))
    , FColors(new TDesktopAlertColors(this))
    , animator_(new TAlertanimator(this))
{
    setObjectName("DesktopAlert");
    SetAlphaBlendValue(0);
    // The labels do not exist yet, but Qt holds back the resize event of a hidden widget until it
    // is shown, so resizeEvent finds lblText made.
    resize(DefaultWidth, DefaultHeight);
    connect(FLocation, &TDesktopAlertLocation::changed, this, &TDesktopAlert::LocationChanged);

    imIcon = new QLabel(this);
    imIcon->setObjectName("imIcon");
    imIcon->setGeometry(8, 11, 32, 32);
    lblHeader = new QLabel(this);
    lblHeader->setObjectName("lblHeader");
    lblHeader->setGeometry(48, 11, 71, 13);
    QFont bold = lblHeader->font();
    bold.setBold(true);
    lblHeader->setFont(bold);
    lblText = new QLabel(this);
    lblText->setObjectName("lblText");
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblText->setGeometry(56, 28, width() - 60, height() - 32);
    // The labels were made after the button and would lie over it.
    tbClose->raise();
}

TDesktopAlert::~TDesktopAlert()
{
    // Has to happen in this destructor: the guarded pointers in the stack are cleared by the base
    // destructors, after which the search would not find the alert.
    Stack().Remove(this);
}

// Also falls back to the program-wide stack when the alert's own stack has been destroyed, as
// FStacker then reads null.
TDesktopAlertStack& TDesktopAlert::Stack() const
{
    return FStacker ? *FStacker : ProgramAlertStack();
}

QString TDesktopAlert::HeaderText() const
{
    return lblHeader->text();
}

void TDesktopAlert::SetHeaderText(const QString& text)
{
    lblHeader->setText(text);
    lblHeader->adjustSize(); // the header grows with its text
}

QString TDesktopAlert::MessageText() const
{
    return lblText->text();
}

void TDesktopAlert::SetMessageText(const QString& text)
{
    lblText->setText(text);
}

void TDesktopAlert::SetImage(const QPixmap& picture)
{
    imIcon->setPixmap(picture);
    imIcon->resize(picture.isNull() ? QSize(32, 32) : picture.size());
}

void TDesktopAlert::SetColors(const TDesktopAlertColors& colors)
{
    FColors->Assign(colors);
}

// With a stack of its own the alert gives way and takes the stack's position back. That
// SetPosition raises the signal again, and the nested call ends at the equality test.
void TDesktopAlert::LocationChanged()
{
    TDesktopAlertStack& stack = Stack();
    if (FLocation->Position() == stack.Position())
        return;
    if (!FStacker)
        stack.SetPosition(FLocation->Position()); // later alerts appear there too
    else
        FLocation->SetPosition(stack.Position());
}

QRect TDesktopAlert::PlaceIn(QRect reference, const QSize& size) const
{
    const int position = FLocation->Position();
    const QWidget* main = MainForm();
    const QWidget* active = QApplication::activeWindow();
    const QWidget* ownerForm = Owner() && Owner()->isWindow() ? Owner() : nullptr;
    // Only corner positions swap the reference here; if the form in question is missing, the
    // rectangle passed in stays and the alert goes to that corner of the screen.
    if (position >= dapMainFormTopLeft && position <= dapMainFormBottomRight && main)
        reference = Bounds(main);
    else if (position >= dapActiveFormTopLeft && position <= dapActiveFormBottomRight && active)
        reference = Bounds(active);
    else if (position >= dapOwnerFormTopLeft && position <= dapOwnerFormBottomRight && ownerForm)
        reference = Bounds(ownerForm);

    QPoint at;
    switch (position) {
    case dapCustom:
        at = QPoint(FLocation->Left, FLocation->Top);
        break;
    case dapDesktopCenter:
        at = Centred(reference, size);
        break;
    case dapMainFormCenter:
        at = Centred(main ? Bounds(main) : reference, size);
        break;
    case dapOwnerFormCenter:
        at = Centred(ownerForm ? Bounds(ownerForm) : reference, size);
        break;
    case dapActiveFormCenter:
        at = Centred(active ? Bounds(active) : reference, size);
        break;
    default: {
        // The corners of the screen and of the three kinds of form, in that order.
        const int corner = position <= dapBottomRight ? position : (position - dapMainFormTopLeft) % 4;
        // The form blocks start at dapMainFormTopLeft (9) and hold four corners each:
        // dapActiveFormTopRight is 18, and (18 - 9) % 4 gives 1, TopRight.
        at = CornerPoint(reference, static_cast<Corner>(corner), size);
        break;
    }
    }
    return {at, size};
}

void TDesktopAlert::Execute()
{
    // The stack decides the place, so the positions are equal when LocationChanged runs and it
    // returns at once.
    FLocation->SetPosition(Stack().Position());
    const QSize size(FLocation->Width ? FLocation->Width : DefaultWidth,
                     FLocation->Height ? FLocation->Height : DefaultHeight);
    setGeometry(PlaceIn(WorkArea(), size));

    // paintEvent reads these members and not the colour set, so a later change of the set alone is
    // not painted.
    FrameColor = FColors->FrameColor();
    WindowColorFrom = FColors->WindowColorFrom();
    WindowColorTo = FColors->WindowColorTo();
    CaptionColorFrom = FColors->CaptionColorFrom();
    CaptionColorTo = FColors->CaptionColorTo();
    // Set before show, or the alert would flash at its former opacity before the fade starts.
    SetAlphaBlendValue(0);
    show();
    animator_->Execute();
    Stack().Add(this);
}

// Reached from the base's mouse move handling over the draggable part, though not during a drag.
void TDesktopAlert::BodyHovered()
{
    animator_->AbortAnimation();
}

void TDesktopAlert::resizeEvent(QResizeEvent* event)
{
    TDesktopAlertCustom::resizeEvent(event);
    lblText->resize(width() - 60, height() - 32);
}

} // namespace kastro
