#include "foundation/ui/qtdispatcher.h"

#include "foundation/dispatcher.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

namespace kastro {

void InstallQtDispatcher(TDispatcher& dispatcher)
{
    // Lives on the GUI thread and goes with the application.
    QPointer<QObject> target = new QObject(QCoreApplication::instance());
    dispatcher.SetMainThread(std::this_thread::get_id());
    dispatcher.SetPlatform(
        [target, &dispatcher] {
            // A queued call runs on the receiver's thread, inside the event loop.
            if (target)
                QMetaObject::invokeMethod(target.data(), [&dispatcher] { dispatcher.ProcessMessages(); },
                                          Qt::QueuedConnection);
        },
        [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
}

} // namespace kastro
