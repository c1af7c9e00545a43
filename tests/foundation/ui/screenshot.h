#pragma once
// Keeps a picture of a window beside the test program, in screenshots/, for a person
// to look at.

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace kastro::test {

inline QString SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    window.grab().save(path);
    return path;
}

} // namespace kastro::test
