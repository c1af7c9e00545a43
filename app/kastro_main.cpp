#include "foundation/log.h"
#include "foundation/ui/useralertsui.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LogSession::Instance().Open(kastro::LogFileNameFor(QCoreApplication::applicationFilePath().toStdString()));

    QMainWindow window;
    window.setObjectName("MainForm");
    window.setWindowTitle("Kastro");
    window.resize(1024, 768);
    kastro::InstallUserAlertWindows(&window);
    window.show();

    const int rc = app.exec();
    kastro::LogSession::Instance().Close();
    return rc;
}
