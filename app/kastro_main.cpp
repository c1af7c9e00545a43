/*
 * Starts the application object, translations and log, then runs the main routine around Qt's
 * event loop, whose result is the exit code.
 */
#include "foundation/log.h"
#include "foundation/ui/qttranslations.h"
#include "shell/ui/linkserver.h"
#include "shell/ui/mainroutine.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    kastro::LogSession::Instance().Open(kastro::LogFileNameFor(QCoreApplication::applicationFilePath().toStdString()));

    kastro::TMainRoutineOptions options;
    for (int i = 1; i < argc; ++i)
        options.Parameters.emplace_back(argv[i]);
    // applicationDirPath needs the QApplication above, and the options must be complete before
    // they are moved into the routine.
    options.ProgramFolder = QCoreApplication::applicationDirPath().toStdString();
    options.LinkSocketPath = kastro::LinkSocketPath();

    kastro::TMainRoutine routine(std::move(options));
    routine.Start();
    const int rc = app.exec();
    routine.Finish();
    kastro::LogSession::Instance().Close();
    return rc;
}
