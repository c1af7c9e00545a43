// Startula, the install launcher on the installation medium.

#include "install_messages.h"
#include "install/treecopy.h"
#include "install/ui/startulaform.h"
#include "foundation/ui/qttranslations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Qt widgets need an application object, so it is made before the form and outlives it, as
    // locals are destroyed in reverse order.
    QApplication app(argc, argv);
    kastro::LoadProgramQtTranslations();
    kastro::install::InstallMessageBoxes();
    kastro::install::TStartulaForm form(kastro::install::OwnFolder());
    form.show();
    return app.exec();
}
