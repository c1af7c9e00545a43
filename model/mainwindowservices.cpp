/*
 * Builds the one shared service table on its first use.
 */
#include "model/mainwindowservices.h"

namespace kastro {

TMainWindowServices& MainWindowServices()
{
    static TMainWindowServices services;
    return services;
}

} // namespace kastro
