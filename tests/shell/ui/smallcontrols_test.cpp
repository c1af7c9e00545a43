/*
 * Checks the graphic button, the folding panel and the two kinds of hint by driving real widgets
 * with simulated mouse input and reading back their state, geometry and pixels. Every test builds
 * its own parent widget or image, so none depends on another. Within a test the steps are
 * cumulative: sizes and button states carry over from one check to the next. The forms are shown
 * before mouse input is sent, and the expected panel sizes follow from the change made just
 * before.
 */
#include "shell/ui/graphicbutton.h"
#include "foundation/ui/hints.h"
#include "foundation/ui/tipkapanel.h"

#include "uitest.h"
#include "support/screenshot.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Presses and releases at one point near the top left corner, which counts as a full click.
void Click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, {5, 5});
}

TEST(GraphicButton, OneButtonOfAGroupIsDownAndTheDownOneStaysDown)
{
    QWidget form;
    auto* first = new TMyCustomGraphicButton(&form);
    auto* second = new TMyCustomGraphicButton(&form);
    auto* other = new TMyCustomGraphicButton(&form);
    for (auto* b : {first, second})
        b->SetGroupIndex(1);
    other->SetGroupIndex(2);
    // Put down in advance, so that clicks in group 1 can be seen to leave group 2 alone.
    other->SetDown(true);
    form.show();
    QSignalSpy clicks(second, &TMyCustomGraphicButton::clicked);

    Click(first);
    EXPECT_TRUE(first->Down());
    Click(second);
    EXPECT_FALSE(first->Down());
    EXPECT_TRUE(second->Down());
    // A click on the button that is already down changes nothing but is still signalled, hence two
    // clicks in the count below.
    Click(second);
    EXPECT_TRUE(second->Down());
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_TRUE(other->Down()) << "another group is left alone";

    // With this setting a click may raise the last button that is down. The click also passes the
    // setting on to the rest of the group.
    second->SetAllowAllUp(true);
    Click(second);
    EXPECT_FALSE(second->Down());
    EXPECT_TRUE(first->AllowAllUp()) << "the group shares the sender's all-up setting";

    // Declared after the form, so it is destroyed first and leaves its parent before the parent
    // deletes its children.
    TMyCustomGraphicButton loose(&form);
    loose.SetDown(true);
    EXPECT_FALSE(loose.Down()) << "without a group a button is never down";
}

TEST(GraphicButton, PressStatesFollowTheMouseAndAReleaseOutsideIsNoClick)
{
    QWidget form;
    auto* button = new TMyCustomGraphicButton(&form);
    form.show();
    QSignalSpy clicks(button, &TMyCustomGraphicButton::clicked);
    using B = TMyCustomGraphicButton;
    QTest::mousePress(button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(button->States(), B::bsMouseInside | B::bsMouseDown);
    // Built by hand to carry the left button as still held while the pointer is already outside.
    // The inside bit goes and the pressed bit stays, so the release that follows is no click.
    QMouseEvent away(QEvent::MouseMove, QPointF(80, 5), button->mapToGlobal(QPointF(80, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &away);
    EXPECT_EQ(button->States(), B::bsMouseDown);
    QTest::mouseRelease(button, Qt::LeftButton, {}, {80, 5});
    EXPECT_EQ(button->States(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(GraphicButton, SameSizeButtonsFollowEachOther)
{
    QWidget form;
    auto* box = new QWidget(&form);
    auto* leader = new TMyCustomGraphicButton(&form);
    // It sits in another parent and never asks for the same size itself, yet it must take on the
    // leader's size and keep its own position.
    auto* follower = new TMyCustomGraphicButton(box);
    follower->move(7, 8);
    leader->SetForceSameSize(true);
    EXPECT_EQ(leader->size(), QSize(40, 40));
    // Qt holds back the resize event of a hidden widget until it is shown, so the form is shown
    // before the leader is resized.
    form.show();
    leader->resize(60, 25);
    EXPECT_EQ(follower->geometry(), QRect(7, 8, 60, 25));
}

TEST(GraphicButton, DropArrowIsASmallDownwardTriangle)
{
    QImage image(10, 6, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    // The rectangle covers x 1 to 7 and y 1 to 4. Each row loses one pixel at both ends, down to
    // the single pixel at x 4.
    TMyCustomGraphicButton::DrawDropArrow(canvas, QRect(1, 1, 7, 4), true);
    // Painting must be finished before the image is read.
    canvas.end();
    auto ink = [&](int x, int y) { return QColor(image.pixel(x, y)) != QColor(Qt::white); };
    // Rows of 7, 5, 3 and 1 pixels.
    for (const auto& [y, from, to] : {std::tuple{1, 1, 7}, {2, 2, 6}, {3, 3, 5}, {4, 4, 4}}) {
        // The neighbours on both sides must be blank, so a row that is too wide fails as well as
        // one that is too narrow.
        EXPECT_FALSE(ink(from - 1, y)) << y;
        EXPECT_TRUE(ink(from, y)) << y;
        EXPECT_TRUE(ink(to, y)) << y;
        EXPECT_FALSE(ink(to + 1, y)) << y;
    }
}

TEST(TipkaPanel, OpeningAndClosingMoveTheParentByTheSameAmount)
{
    QWidget parent;
    parent.resize(200, 300);
    auto* panel = new TTipkaPanel(&parent);
    panel->setObjectName("TipkaPanel1");
    panel->SetCaption("Dimenzije");
    panel->setGeometry(0, 0, 200, 100);
    parent.show();
    QSignalSpy states(panel, &TTipkaPanel::OnStateChange);

    // The panel goes from 100 to the 20 of its header, and the parent gives up the same 80: 300 -
    // 80 = 220.
    panel->SetOtvoren(false);
    EXPECT_EQ(panel->height(), 20);
    EXPECT_EQ(parent.height(), 220);
    panel->SetH(200);
    EXPECT_EQ(panel->height(), 20) << "a closed panel only remembers H";
    // Opening uses the H set while closed: the panel grows by 200 - 20 = 180 and the parent from
    // 220 to 400.
    QTest::mouseClick(panel, Qt::LeftButton, {}, {50, 10}); // the header opens it
    EXPECT_TRUE(panel->Otvoren());
    EXPECT_EQ(panel->height(), 200);
    EXPECT_EQ(parent.height(), 400);
    ASSERT_EQ(states.count(), 2);
    EXPECT_TRUE(states.last().at(1).toBool());

    QTest::mouseClick(panel, Qt::LeftButton, {}, {50, 100}); // below the header nothing
    EXPECT_TRUE(panel->Otvoren());
    // Here the panel shrinks by 50, which takes the parent from 400 to 350.
    panel->resize(200, 150); // resized while open: H follows, the parent too
    EXPECT_EQ(panel->H(), 150);
    EXPECT_EQ(parent.height(), 350);
    EXPECT_EQ(panel->contentsRect().top(), 20);
    EXPECT_TRUE(SaveScreenshot(parent, "tipkapanel.png"));

    // From now on the parent keeps its 350 when the panel closes.
    panel->SetParentResize(false);
    panel->SetOtvoren(false);
    EXPECT_EQ(parent.height(), 350);
}

TEST(Hints, TextsAreMeasuredEmptyOnesNeverShowAndTimedOnesGoByThemselves)
{
    QWidget owner;
    owner.show();
    TmojHint hint(&owner);
    // Visibility is allowed first, so the empty text alone is what keeps the window hidden.
    hint.SetVisible(true);
    hint.SetText("");
    hint.ShowMyHint();
    EXPECT_FALSE(hint.HintWindow()->isVisible());
    hint.SetText("Širina police se računa iz širine elementa i debljine bokova");
    EXPECT_LE(hint.HintRect().width(), 150 + 8);
    EXPECT_GT(hint.HintRect().height(), hint.HintWindow()->fontMetrics().height()) << "wrapped";
    QCursor::setPos(200, 150);
    hint.ShowMyHint();
    EXPECT_TRUE(hint.HintWindow()->isVisible());
    // Compared with the cursor's actual position, so it holds even where the platform does not
    // move the cursor as asked.
    EXPECT_EQ(hint.HintWindow()->pos(), QCursor::pos() + QPoint(10, 10));
    hint.SetVisible(false);
    EXPECT_FALSE(hint.HintWindow()->isVisible());

    // Guarded pointers turn null when their objects are deleted, which is how the test sees the
    // hint and its window remove themselves.
    QPointer<TTimedHint> timed = TTimedHint::DoHint(&owner, "Spremljeno", 100, 120);
    QPointer<QLabel> window = timed->HintWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(100, 120));
    EXPECT_EQ(timed->Timer()->interval(), 5000);
    EXPECT_TRUE(SaveScreenshot(*window, "timedhint.png"));
    // Cuts the five seconds to a millisecond so the test need not wait for them.
    timed->Timer()->setInterval(1);
    timed->Timer()->start();
    // Ends as soon as the hint is gone and gives up after about two seconds, so a hint that stays
    // fails the checks below and does not hang the test.
    for (int waited = 0; timed && waited < 2000; waited += 10) {
        QTest::qWait(10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(timed.isNull());
    EXPECT_TRUE(window.isNull());
}

} // namespace
} // namespace kastro
