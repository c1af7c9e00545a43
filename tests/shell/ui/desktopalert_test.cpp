/*
 * Checks the desktop alert from its parts up to whole windows: colour presets, gradient fill,
 * painting, dragging, stacking, fading and the handlers that turn engine messages into windows. An
 * alert joins a stack, either its own or the program-wide one, which places it; its animator then
 * fades it in, holds it, fades it out and has it freed. Fading is driven by calling Tick directly,
 * so that test does not depend on real time. The program-wide stack, the main form and the message
 * handlers are global, so tests that change them put them back before they end.
 */
#include "shell/ui/alertanimator.h"
#include "shell/ui/desktopalert.h"
#include "shell/ui/desktopalertbutton.h"
#include "foundation/ui/gradientfill.h"
#include "shell/ui/mainform.h"
#include "shell/ui/useralertwindows.h"

#include "foundation/useralerts.h"
#include "render/texture.h"
#include "render/usermessage.h"
#include "uitest.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

// The tests add width and height to the corner themselves, since QRect's right() and bottom() lie
// one pixel inside the edge.
QRect Area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Objects given to deleteLater() are destroyed by the event loop, which does not run here, so the
// deletions are delivered by hand.
void DeletePosted()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DesktopAlertColors, PresetsSetTheirColoursAndSignalOnlyRealChanges)
{
    TDesktopAlertColors colors;
    QSignalSpy changes(&colors, &TDesktopAlertColors::changed);
    colors.Preset(1); // window "from" and frame are already right
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(colors.WindowColorTo(), QColor(0xA8A8A8));
    EXPECT_EQ(colors.CaptionColorFrom(), QColor(0xE8E8E8));
    EXPECT_EQ(colors.CaptionColorTo(), QColor(0x747474));
    colors.Preset(0);
    EXPECT_EQ(colors.WindowColorFrom(), QColor(0xCEE7FF));
    EXPECT_EQ(colors.WindowColorTo(), QColor(0x7BA6E7));
    EXPECT_EQ(colors.CaptionColorFrom(), QColor(0x5286D6));
    changes.clear();
    // A number without a preset changes nothing, and the frame already has the colour set next, so
    // neither call signals.
    colors.Preset(7);
    colors.SetFrameColor(QColor(0x003094));
    EXPECT_EQ(changes.count(), 0);
}

// Ten pixels in three bands give 3 pixels each and one left over, which takes the last colour. The
// four cases run the same fill in each direction, with first and last naming the ends where the
// two colours must appear.
TEST(GradientFill, BandsRunFromColourToColourAndTheRestTakesTheLast)
{
    struct Case {
        GradientKind kind;
        QPoint first, last;
    };
    for (const Case c : {Case{GradientKind::TopToBottom, {0, 0}, {0, 9}}, Case{GradientKind::BottomToTop, {0, 9}, {0, 0}},
                         Case{GradientKind::LeftToRight, {0, 0}, {9, 0}}, Case{GradientKind::RightToLeft, {9, 0}, {0, 0}}}) {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        FillGradient(canvas, image.rect(), QColor(0, 0, 0), QColor(200, 100, 30), 3, c.kind);
        canvas.end();
        EXPECT_EQ(QColor(image.pixel(c.first)), QColor(0, 0, 0));
        EXPECT_EQ(QColor(image.pixel(c.last)), QColor(200, 100, 30)); // band 3 of 3, or the leftover pixel
        // The middle band: from + (to - from) * 1 / 2.
        const QPoint middle = (c.first + c.last) / 2;
        EXPECT_EQ(QColor(image.pixel(middle)), QColor(100, 50, 15)) << int(c.kind);
    }
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // Invalid colours paint nothing, so the image stays white for the check of the lower half.
    FillGradient(canvas, image.rect(), QColor(), QColor(), 4, GradientKind::TopToBottom);
    // A single band takes the starting colour; the share between the colours divides by the number
    // of bands less one, which would be zero here.
    FillGradient(canvas, QRect(0, 0, 4, 2), QColor(10, 20, 30), QColor(90, 90, 90), 1, GradientKind::TopToBottom);
    canvas.end();
    EXPECT_EQ(QColor(image.pixel(3, 1)), QColor(10, 20, 30));
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(Qt::white));
}

TEST(DesktopAlertCustom, PaintsCaptionGripBodyAndAGreyFrame)
{
    TDesktopAlertCustom window;
    window.resize(120, 60);
    window.CaptionColorFrom = QColor(0, 0, 0);
    window.CaptionColorTo = QColor(70, 140, 210);
    window.WindowColorFrom = QColor(250, 250, 250);
    window.WindowColorTo = QColor(100, 100, 100);
    const QImage image = window.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(0x808080));
    EXPECT_EQ(QColor(image.pixel(119, 59)), QColor(0x808080));
    // Seven steps lead from the first to the last of 8 bands, so band 1 is 70 / 7, 140 / 7 and 210
    // / 7. Row 0 cannot be used because the frame covers it.
    EXPECT_EQ(QColor(image.pixel(5, 1)), QColor(10, 20, 30));     // caption band 1 of 8
    EXPECT_EQ(QColor(image.pixel(5, 9)), QColor(250, 250, 250));  // first body row
    EXPECT_EQ(QColor(image.pixel(5, 58)), QColor(100, 100, 100)); // last body row
    // The grip is 40 pixels wide and centred, so it starts at x = 40. Its dots stand 4 pixels
    // apart, which puts the tenth at 40 + 9 * 4 = 76.
    const int grip = 120 / 2 - 20;
    EXPECT_EQ(QColor(image.pixel(grip, 3)), QColor(0xB8BCB8));
    EXPECT_EQ(QColor(image.pixel(grip + 1, 3)), QColor(0x808080));
    EXPECT_EQ(QColor(image.pixel(grip + 2, 5)), QColor(0xF8FCF8));
    EXPECT_EQ(QColor(image.pixel(grip + 36, 3)), QColor(0xB8BCB8)); // the tenth dot
}

TEST(DesktopAlertCustom, DragsByItsBodyAndNeverTakesTheFocus)
{
    QWidget work;
    work.show();
    QApplication::setActiveWindow(&work);
    auto* alert = new TDesktopAlert;
    alert->Execute();
    // Showing the alert must leave the window the user works in active.
    EXPECT_EQ(QApplication::activeWindow(), &work);
    EXPECT_TRUE(alert->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(alert->testAttribute(Qt::WA_ShowWithoutActivating));

    using Hit = TDesktopAlertCustom::HitArea;
    EXPECT_EQ(alert->HitTest({100, 4}), Hit::Caption);
    // The body answers as caption, which is what lets the alert be dragged by it; the text and the
    // close button answer as client and keep their own clicks.
    EXPECT_EQ(alert->HitTest({20, 60}), Hit::Caption); // body, below the icon
    EXPECT_EQ(alert->HitTest(alert->lblText->geometry().center()), Hit::Client);
    EXPECT_EQ(alert->HitTest(alert->tbClose->geometry().center()), Hit::Client);

    const QPoint start = alert->pos();
    QTest::mousePress(alert, Qt::LeftButton, {}, {20, 60});
    // Built by hand so that the event carries the left button as held and a global position that
    // matches its local one.
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 65), alert->mapToGlobal(QPointF(30, 65)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alert, &move);
    QTest::mouseRelease(alert, Qt::LeftButton, {}, {30, 65});
    // From (20, 60) to (30, 65) is 10 across and 5 down, and the window follows by just that.
    EXPECT_EQ(alert->pos(), start + QPoint(10, 5));

    // Turns null when the alert is destroyed, which shows that closing also frees it.
    QPointer<TDesktopAlert> watched(alert);
    QTest::mouseClick(alert->tbClose, Qt::LeftButton, {}, {7, 7});
    DeletePosted();
    EXPECT_TRUE(watched.isNull());
}

// Gives each test a private stack, so that alerts of the program-wide stack cannot shift the
// expected positions.
struct AlertStack : ::testing::Test {
    // A width or height of 0 keeps the alert's normal size of 329 by 76.
    TDesktopAlert* Alert(int width = 0, int height = 0)
    {
        auto* alert = new TDesktopAlert(nullptr, &stack);
        alert->Location().Width = width;
        alert->Location().Height = height;
        alert->Execute();
        return alert;
    }
    ~AlertStack() override
    {
        // Deleting an alert takes it off the stack, and the loop relies on that to end. The alerts
        // have no parent, so those a test leaves open are freed here while the stack still exists.
        while (stack.Count())
            delete stack.GetItems(0);
    }
    TDesktopAlertStack stack;
};

TEST_F(AlertStack, AlertsAtACornerStandEdgeToEdgeAndCloseUpWhenOneGoes)
{
    const QRect area = Area();
    const int right = area.left() + area.width(), bottom = area.top() + area.height();
    TDesktopAlert* a = Alert();
    TDesktopAlert* b = Alert(0, 100);
    TDesktopAlert* c = Alert(200, 50);
    EXPECT_EQ(a->size(), QSize(329, 76));
    EXPECT_EQ(a->geometry(), QRect(right - 329, bottom - 76, 329, 76));
    // Heights add up from the bottom edge: 76, then 76 + 100 = 176, then 176 + 50 = 226.
    EXPECT_EQ(b->geometry(), QRect(right - 329, bottom - 176, 329, 100));
    EXPECT_EQ(c->geometry(), QRect(right - 200, bottom - 226, 200, 50));
    delete b;
    EXPECT_EQ(stack.Count(), 2);
    // With b gone, c moves down onto a. bottom() is the last row inside the rectangle, hence the
    // 1.
    EXPECT_EQ(c->geometry().bottom() + 1, a->geometry().top());

    struct Case {
        TDesktopAlertPosition position;
        QPoint second; // where the second alert stands
    };
    // Only a and c are left, so c stands 76 from the top, or 76 + 50 = 126 above the bottom. At
    // the right edge its own width of 200 counts.
    for (const Case k : {Case{dapTopLeft, {area.left(), area.top() + 76}},
                         Case{dapTopRight, {right - 200, area.top() + 76}},
                         Case{dapBottomLeft, {area.left(), bottom - 126}}}) {
        stack.SetPosition(k.position);
        stack.Arrange();
        EXPECT_EQ(c->pos(), k.second) << k.position;
    }
}

TEST_F(AlertStack, ItsOwnStackOverridesTheLocationAndCentresFallBackToTheWorkArea)
{
    TDesktopAlert* alert = new TDesktopAlert(nullptr, &stack);
    alert->Location().SetPosition(dapTopLeft); // the stack keeps bottom right
    EXPECT_EQ(alert->Location().Position(), dapBottomRight);

    stack.SetPosition(dapMainFormCenter);
    alert->Execute();
    EXPECT_EQ(alert->geometry().center(), Area().center()) << "no main form";

    QWidget main;
    main.setGeometry(50, 60, 400, 300);
    SetMainForm(&main);
    TDesktopAlert* second = Alert();
    const QRect frame = main.frameGeometry();
    // Centred on the main form's frame, title bar included, and not moved aside for the alert
    // already shown.
    EXPECT_EQ(second->pos(), QPoint(frame.left() + (frame.width() - 329) / 2, frame.top() + (frame.height() - 76) / 2));
    stack.SetPosition(dapCustom);
    TDesktopAlert* custom = new TDesktopAlert(nullptr, &stack);
    custom->Location().Left = 7;
    custom->Location().Top = 9;
    custom->Execute();
    EXPECT_EQ(custom->pos(), QPoint(7, 9));
    // The main form is a local widget, so the global pointer to it is cleared before it goes.
    SetMainForm(nullptr);
}

// Without a stack of its own an alert uses the program-wide one, so setting its location moves
// that stack for later alerts too. The second alert therefore opens in the top left corner, below
// the first one's 76 pixels.
TEST(DesktopAlert, ALocationSetBeforeShowingMovesTheProgramWideStack)
{
    auto* first = new TDesktopAlert;
    first->Location().SetPosition(dapTopLeft);
    EXPECT_EQ(ProgramAlertStack().Position(), dapTopLeft);
    first->Execute();
    auto* next = new TDesktopAlert;
    next->Execute();
    EXPECT_EQ(next->pos(), Area().topLeft() + QPoint(0, 76));
    delete first;
    delete next;
    // Later tests expect the usual corner.
    ProgramAlertStack().SetPosition(dapBottomRight);
    EXPECT_EQ(ProgramAlertStack().Count(), 0);
}

TEST(DesktopAlert, FadesInStaysFadesOutAndFreesItself)
{
    QPointer<TDesktopAlert> alert = new TDesktopAlert;
    TAlertanimator& animator = alert->Alertanimator();
    alert->Execute();
    EXPECT_EQ(ProgramAlertStack().Count(), 1);
    int ticks = 0;
    // The limit of 100 ends the loop if the state never changes.
    while (animator.State() == anFadeIn && ticks < 100) {
        animator.Tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(alert->AlphaBlendValue(), 255);
    // The animator keeps running while the alert is fully shown, as it still has to end the stay.
    EXPECT_TRUE(animator.Running());

    // The mouse over the body keeps it; over its text it does not.
    animator.Tick();
    ASSERT_EQ(animator.State(), anFadeOut);
    QTest::mouseMove(alert, alert->lblText->geometry().center());
    EXPECT_EQ(animator.State(), anFadeOut);
    // Touching the body during the fade brings the alert back to the shown state, from which the
    // next tick starts fading again.
    QTest::mouseMove(alert, {20, 60});
    EXPECT_EQ(animator.State(), anShow);

    animator.Tick();
    while (animator.State() == anFadeOut)
        animator.Tick();
    EXPECT_EQ(animator.State(), anHide);
    EXPECT_EQ(alert->AlphaBlendValue(), 0);
    // Queued events come first and deferred deletions after them, because ordinary delivery does
    // not carry out the deletions. The animator is not used past this point, since it goes with
    // the alert.
    QCoreApplication::sendPostedEvents();
    DeletePosted();
    EXPECT_TRUE(alert.isNull());
    EXPECT_EQ(ProgramAlertStack().Count(), 0);
}

TEST(DesktopAlert, WarningsFromHeadlessCodeShowAGreyAlert)
{
    QWidget owner;
    InstallUserAlertWindows(&owner);
    ShowWarningAlert("_W TIP=x nije broj", "Variable error");
    // The handlers are removed before the first ASSERT, which would leave the test early and let
    // them outlive the owner window.
    SetWarningAlertHandler({});
    SetMessageHandler({});
    SetUserMessageHandler({});
    ASSERT_EQ(ProgramAlertStack().Count(), 1);
    TDesktopAlert* alert = ProgramAlertStack().GetItems(0);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->lblHeader->text(), "Variable error");
    EXPECT_EQ(alert->lblText->text(), "_W TIP=x nije broj");
    EXPECT_FALSE(alert->imIcon->pixmap().isNull());
    // The same caption colour that preset 1 sets, so the warning uses the grey scheme.
    EXPECT_EQ(alert->CaptionColorTo, QColor(0x747474));
    EXPECT_TRUE(alert->findChild<TDesktopAlertButton*>("tbClose"));
    // The alert has only begun to fade in, so it is made opaque for the picture.
    alert->SetAlphaBlendValue(255);
    EXPECT_TRUE(SaveScreenshot(*alert, "desktopalert_warning.png"));
    delete alert;
}

// A texture whose picture file is missing tells the user in an error box with one
// button, Abort.
TEST(DesktopAlert, TheEnginesErrorsShowAnErrorBoxWithAnAbortButton)
{
    QWidget owner;
    InstallUserAlertWindows(&owner);
    QString text;
    std::vector<QMessageBox::StandardButton> buttons;
    // Must be in place before the texture is loaded: the box is modal, and Load returns only after
    // the click on Abort closes it.
    uitest::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        text = box->text();
        for (QAbstractButton* button : box->buttons())
            buttons.push_back(box->standardButton(button));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_TRUE(SaveScreenshot(*box, "engine_error_box.png"));
        box->button(QMessageBox::Abort)->click();
    });
    const TTexture texture = TTexture::Load(1, "/nema/tekstura.bmp");
    SetWarningAlertHandler({});
    SetMessageHandler({});
    SetUserMessageHandler({});
    EXPECT_EQ(text, "/nema/tekstura.bmp not found");
    EXPECT_EQ(buttons, std::vector{QMessageBox::Abort});
    // After the error the caller gets an empty texture.
    EXPECT_EQ(texture.width, 0);
}

TEST(DesktopAlertButton, EveryKindPaintsAndHoverFramesIt)
{
    QWidget strip;
    // Nine kinds at 22 pixels each: a button of 21 and a gap of 1.
    strip.resize(9 * 22, 22);
    QList<QPixmap> images{WarningIcon().scaled(16, 16)};
    TDesktopAlertButton* hovered = nullptr;
    for (int kind = abtArrowLeft; kind <= abtImage; ++kind) {
        auto* button = new TDesktopAlertButton(&strip);
        button->move(kind * 22, 0);
        button->SetToolType(TDesktopAlertButtonType(kind));
        button->SetImages(images);
        button->SetImageIndex(0);
        EXPECT_EQ(button->size(), QSize(21, 21));
        hovered = button;
    }
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // Only the last button, the image kind, gets the enter event, so the frame and fill colours
    // are looked for at x = 8 * 22 = 176.
    QApplication::sendEvent(hovered, &enter);
    const QImage image = strip.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(8 * 22, 0)), QColor(0x003366));
    EXPECT_EQ(QColor(image.pixel(8 * 22 + 1, 1)), QColor(0xB5BED6));
    EXPECT_TRUE(SaveScreenshot(strip, "desktopalert_buttons.png"));
}

} // namespace
} // namespace kastro
