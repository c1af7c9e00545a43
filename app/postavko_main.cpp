// Postavko, the installer: everything it installs lies beside it, described by install.cfg.

#include "install_messages.h"
#include "install/treecopy.h"
#include "install/ui/postavkoform.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    kastro::install::InstallMessageBoxes();
    kastro::install::TPostavkoForm form(kastro::install::OwnFolder());
    // The language folder is named by the English name of the system's language; a
    // locale that names none (C, POSIX) takes the program's own, Croatian.
    const QLocale::Language system = QLocale::system().language();
    const std::string language =
        QLocale::languageToString(system == QLocale::C || system == QLocale::AnyLanguage ? QLocale::Croatian : system)
            .toStdString();
    if (!form.Initialize(language))
        return 1;
    form.show();
    return app.exec();
}
