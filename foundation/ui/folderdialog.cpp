/*
 * Wraps Qt's modal folder chooser: the call returns once the dialog closes, and cancelling
 * overwrites whatever `path` held before.
 */
#include "foundation/ui/folderdialog.h"

#include <QApplication>
#include <QFileDialog>

namespace kastro {

void BrowseForFolder(const std::string& title, const std::string& start, std::string& path)
{
    path = QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(title),
                                             QString::fromStdString(start), QFileDialog::ShowDirsOnly)
               .toStdString();
}

} // namespace kastro
