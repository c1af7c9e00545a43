/*
 * Raises a warning through the installed alert windows, finds the notification among the top-level
 * widgets and checks its texts and its end.
 */
#include "foundation/ui/useralertsui.h"
#include "foundation/useralerts.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace kastro {

TEST(UserAlertWindows, WarningShowsANotificationWithHeaderAndMessage)
{
    QWidget owner;
    InstallUserAlertWindows(&owner);
    ShowWarningAlert("_W TIP=x", "Variable error");
    // The handlers are global and were installed for a local owner, so they are removed before it
    // goes away.
    SetWarningAlertHandler({});
    SetMessageHandler({});

    QWidget* note = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "WarningNotification")
            note = w;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->findChild<QLabel*>("Header")->text(), "Variable error");
    EXPECT_EQ(note->findChild<QLabel*>("Message")->text(), "_W TIP=x");

    QPointer<QWidget> watched(note);
    note->close();
    // The closed window is freed by a deferred delete, which has to be delivered by hand because
    // no event loop runs here.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

} // namespace kastro
