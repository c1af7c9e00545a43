// Brisovac, the uninstaller: it removes the installation of its own folder.

#include "install_messages.h"
#include "install/treecopy.h"
#include "install/ui/brisovacform.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    kastro::install::InstallMessageBoxes();
    kastro::install::TBrisovacForm form(kastro::install::OwnFolder());
    if (!form.Initialize())
        return 1;
    form.show();
    return app.exec();
}
