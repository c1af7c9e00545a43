#pragma once
// Driving windows the program opens modally: act on the window once it shows, and
// close a window the way a user does, by Escape wherever the focus is or by its
// "Zatvori" button.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kastro::test {

enum class TCloseBy { Escape, Button };

inline const char* CloseByName(TCloseBy how)
{
    return how == TCloseBy::Escape ? "Escape" : "Zatvori";
}

// Makes the window the one that takes the keyboard, as a user's click on it would.
// It asks the window system first; without a window manager the X server gives a
// window the focus only when asked after it is mapped (and not always then), so
// where the window system still has not made it active Qt is told directly.
inline bool TakeKeyboard(QWidget& window)
{
    // Strictly the active window: a dialog shares its parent's activation otherwise.
    const auto active = [&] { return QApplication::activeWindow() == &window; };
    if (active())
        return true;
    window.activateWindow();
    if (!QTest::qWaitFor(active, 2000))
        QApplication::setActiveWindow(&window);
    return active();
}

// A key pressed as a user presses it. Qt Test finds the target of a key itself (the
// keyboard grabber, an open popup, the focus widget, the active window), afresh for
// the press and the release, as a short-cut may remove the control that had the
// focus; on a loaded machine none may be there yet, which aborts Qt Test, so the
// window itself takes the key then.
inline void PressKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    const auto target = [&window]() -> QWidget* {
        const bool found = QWidget::keyboardGrabber() || QApplication::activePopupWidget() ||
                           QApplication::focusWidget() || QApplication::activeWindow();
        return found ? nullptr : &window;
    };
    QTest::keyPress(target(), key, modifiers);
    QTest::keyRelease(target(), key, modifiers);
}

// Escape goes to the focus widget of the active window, as a user's key does.
inline void CloseWindowBy(QWidget& window, TCloseBy how)
{
    if (how == TCloseBy::Button) {
        auto* button = window.findChild<QPushButton*>("btnZatvori");
        ASSERT_TRUE(button) << window.objectName().toStdString();
        button->click();
        return;
    }
    ASSERT_TRUE(TakeKeyboard(window)) << "the window takes the keyboard";
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, Qt::Key_Escape);
}

// The modal window open showed (its object name), and whether it had to be closed
// by force because it was still open twenty seconds later (a slow, loaded machine
// opens a window in more than a second or two).
struct TModalRun {
    QString name;
    bool stuck = false;
};

inline TModalRun DriveModal(const std::function<void()>& open, const std::function<void(QWidget&)>& act)
{
    TModalRun run;
    QPointer<QWidget> seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = modal;
        run.name = modal->objectName();
        act(*modal);
    });
    QTimer force;
    force.setSingleShot(true);
    QObject::connect(&force, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            run.stuck = true;
            modal->close();
        }
    });
    poll.start();
    force.start(20000);
    open();
    return run;
}

} // namespace kastro::test
