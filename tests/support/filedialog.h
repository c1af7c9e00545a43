#pragma once
// Answering Qt's own file dialog in tests.

#include <QFileDialog>
#include <QString>

#include <string>

namespace kastro::test {

// Puts the path into the dialog's name box. The dialog leaves the box alone while
// the box has the focus, which it gets once the window is activated, some ticks
// after it opens: the focus goes first, so the name lands however late this runs.
inline void SelectFileInDialog(QFileDialog& dialog, const std::string& path)
{
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    dialog.selectFile(QString::fromStdString(path));
}

} // namespace kastro::test
