#include "foundation/log.h"
#include "shell/ui/mainform.h"
#include "shell/ui/useralertwindows.h"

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
    kastro::SetMainForm(&window);
    kastro::InstallUserAlertWindows(&window);
    window.show();

    const int rc = app.exec();
    kastro::LogSession::Instance().Close();
    return rc;
}
