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

// Escape goes to whatever has the focus: the window must have taken the keyboard.
inline void CloseWindowBy(QWidget& window, TCloseBy how)
{
    if (how == TCloseBy::Button) {
        auto* button = window.findChild<QPushButton*>("btnZatvori");
        ASSERT_TRUE(button) << window.objectName().toStdString();
        button->click();
        return;
    }
    // Strictly the active window: a dialog shares its parent's activation otherwise.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 20000))
        << "the window takes the keyboard when it shows";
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
