/*
 * Checks the link between the dispatcher and Qt in both directions: a message posted on a worker
 * thread arrives inside a Qt event loop, and pumping the dispatcher lets a Qt timer fire.
 */
#include "foundation/dispatcher.h"
#include "foundation/messagebus.h"
#include "foundation/ui/qtdispatcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace kastro {

TEST(QtDispatcher, PostsFromAWorkerRunInsideQtsEventLoopAndPumpingServesQtEvents)
{
    TDispatcher dispatcher;
    InstallQtDispatcher(dispatcher);
    TMessageBus bus(dispatcher);

    QEventLoop loop;
    std::intptr_t received = 0;
    TBusReceiver receiver(
        [&](const TBusMessage& m) {
            received = m.WParam;
            loop.quit();
        },
        bus);
    std::thread worker([&] { bus.PostMessage(receiver.Wnd(), 5271, 2, 1); });
    // If the message is lost, this ends the loop after five seconds and the test fails instead of
    // hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    worker.join();
    EXPECT_EQ(received, 2);

    bool timerFired = false;
    QTimer::singleShot(0, [&] { timerFired = true; });
    dispatcher.ProcessMessages();
    EXPECT_TRUE(timerFired);
    dispatcher.SetPlatform({}, {});
}

} // namespace kastro
