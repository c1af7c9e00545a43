#pragma once
// Pictures the tests save to be looked at: under the test program's own folder of the
// build (KASTRO_SCREENSHOT_DIR), made on first use. Names are file names ("form.png").

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

// The path of a named file in the screenshot folder.
inline QString ScreenshotPath(const QString& name)
{
    const QString folder = KASTRO_SCREENSHOT_DIR;
    QDir().mkpath(folder);
    return folder + "/" + name;
}

// True when the picture was written.
inline bool SaveScreenshot(const QImage& picture, const QString& name)
{
    return picture.save(ScreenshotPath(name));
}

inline bool SaveScreenshot(const QPixmap& picture, const QString& name)
{
    return picture.save(ScreenshotPath(name));
}

// Programs without widgets save their pictures by the two above.
#ifdef QT_WIDGETS_LIB
#include <QWidget>

inline bool SaveScreenshot(QWidget& widget, const QString& name)
{
    return SaveScreenshot(widget.grab(), name);
}
#endif
