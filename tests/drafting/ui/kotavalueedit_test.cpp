/*
 * Exercises the small value editor that opens beside a dimension, in its two forms. EditKotaValue
 * opens one that applies its expression on Enter and deletes itself after a valid value, while
 * EditKota returns one shared editor that applies each keystroke and stays open until it is
 * closed. Both write through the dimension to the line's end point and then call the change
 * callback, so the tests compare the dimension, the line and the number of calls.
 */
#include "dimensionwindowfixture.h"
#include "drafting/ui/kotasetupform.h"
#include "drafting/ui/kotavalueedit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace kastro {
namespace {

using KotaValueEditTest = testing::DimensionWindowTest;

TEST_F(KotaValueEditTest, ATypedExpressionSetsTheValueAndABadOneShowsTheBalloon)
{
    QWidget owner;
    int changes = 0;
    // The editor deletes itself once a value is accepted, and QPointer turns null then, which the
    // last check relies on.
    QPointer<TKoataValueEditForm> editor =
        TKoataValueEditForm::EditKotaValue(kota, 100, 100, [&] { ++changes; }, &owner);
    auto* value = Control<QLineEdit>(*editor, "ButtonedEdit1");
    auto* balloon = Control<QLabel>(*editor, "BalloonHint1");
    EXPECT_EQ(value->text(), "100");
    EXPECT_EQ(editor->size(), QSize(219, 23));
    EXPECT_FALSE(Control<QLineEdit>(*editor, "Edit1")->isVisibleTo(editor));

    // Only arithmetic reaches the field; a comma becomes the decimal point.
    value->clear();
    // The letters a and x are dropped and the comma is turned into a point, so "1a,5x+(2)" ends as
    // "1.5+(2)".
    QTest::keyClicks(value, "1a,5x+(2)");
    EXPECT_EQ(value->text(), "1.5+(2)");

    value->setText("1/0");
    // Division by zero gives no value: the editor stays open, the balloon and the field's colour
    // show the error, the dimension keeps its 100 and no change is reported.
    QTest::keyClick(value, Qt::Key_Return);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_TRUE(balloon->text().contains("Error in expression:"));
    EXPECT_FALSE(editor->Errorstring.isEmpty());
    EXPECT_NE(value->palette().color(QPalette::Base), QPalette().color(QPalette::Base));
    EXPECT_NEAR(kota->GetValueAsFloat(), 100, 1e-3);
    EXPECT_EQ(changes, 0);
    testing::DimensionWindowTest::SaveShot(*editor, "kotavalueedit");
    testing::DimensionWindowTest::SaveShot(*balloon, "kotavalueedit-balloon");

    // 600/2 is 300, and since the line starts at 0 its end moves to X = 300.
    value->setText("600/2");
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_NEAR(kota->GetValueAsFloat(), 300, 1e-3);
    EXPECT_NEAR(line->LastPoint()->Position().X(), 300, 1e-3);
    EXPECT_EQ(changes, 1);
    // A valid value closes an editor of the drawing surface.
    QTest::qWait(0);
    // Qt holds a deferred delete back until control returns to a suitable event loop. Sending
    // those events by hand makes the deletion happen here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
}

TEST_F(KotaValueEditTest, TheSharedEditorAppliesEveryChangeAndStaysOpen)
{
    QWidget owner;
    int changes = 0, enters = 0;
    // Set before the editor opens: with the extra text shown it gets a second field and is 44
    // pixels high instead of 23.
    kota->Showing |= swText;
    TKoataValueEditForm* editor = TKoataValueEditForm::EditKota(kota, 100, 100, [&] { ++changes; }, &owner);
    editor->OnEnter = [&] { ++enters; };
    EXPECT_EQ(TKoataValueEditForm::EditKota(kota, 120, 100, [&] { ++changes; }, &owner), editor);
    EXPECT_EQ(editor->size(), QSize(219, 44));
    EXPECT_FALSE(editor->ChangeDirectionButton->isVisible());

    auto* value = Control<QLineEdit>(*editor, "ButtonedEdit1");
    value->clear();
    QTest::keyClicks(value, "250");
    EXPECT_NEAR(kota->GetValueAsFloat(), 250, 1e-3);
    // Typing 250 passes through 2, 25 and 250, which makes three changes. Clearing the field first
    // counts as none.
    EXPECT_EQ(changes, 3);
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(editor->isVisible());

    QTest::keyClicks(Control<QLineEdit>(*editor, "Edit1"), "x2");
    EXPECT_EQ(kota->DodatniText, "x2");
    testing::DimensionWindowTest::SaveShot(*editor, "kotavalueedit-shared");
    editor->close();
    EXPECT_EQ(TKoataValueEditForm::SharedEditor(), nullptr);
}

// Right of the point, 10 pixels off; left of it only when that start would lie
// beyond the screen's width.
TEST_F(KotaValueEditTest, TheEditorOpensRightOfThePointUnlessItWouldStartOffTheScreen)
{
    QWidget owner;
    const QRect screen = owner.screen()->geometry();
    const int width = screen.x() + screen.width();
    const struct {
        // The screen edge itself still counts as inside: width - 10 starts at exactly width and
        // stays right, while width - 9 would start one pixel further, so the editor goes left by
        // its 219 pixels plus the gap of 10.
        int x, left;
    } cases[] = {{100, 110}, {width - 10, width}, {width - 9, width - 9 - 219 - 10}};
    for (const auto& c : cases) {
        QPointer<TKoataValueEditForm> editor = TKoataValueEditForm::EditKotaValue(kota, c.x, 300, {}, &owner);
        EXPECT_EQ(editor->pos(), QPoint(c.left, 300 - 23 / 2)) << c.x;
        editor->close();
    }
}

TEST_F(KotaValueEditTest, TheSetupButtonOpensTheDimensionsStyle)
{
    QWidget owner;
    int changes = 0;
    QPointer<TKoataValueEditForm> editor =
        TKoataValueEditForm::EditKotaValue(kota, 100, 100, [&] { ++changes; }, &owner);
    TBaseKota* edited = nullptr;
    // The set-up window runs modally and blocks trigger(), so the code that edits and closes it is
    // queued first.
    QTimer::singleShot(0, [&] {
        auto* setup = qobject_cast<TKotaSetupForm*>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        edited = setup->Kota();
        setup->SetKotaColor(Qt::green);
        setup->close();
    });
    editor->SetupButton->trigger();
    EXPECT_EQ(edited, kota);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    editor->close();
}

} // namespace
} // namespace kastro
