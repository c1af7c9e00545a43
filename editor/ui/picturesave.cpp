#include "editor/ui/picturesave.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>

namespace kastro {

namespace {

constexpr int kJpegQuality = 95;

} // namespace

TPictureSave SaveEditorPicture(const QImage& picture, const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    bool written = false;
    if (extension == "jpg" || extension == "jpeg")
        written = picture.save(fileName, "JPEG", kJpegQuality);
    else if (extension == "bmp")
        written = picture.save(fileName, "BMP");
    else
        return TPictureSave::UnknownExtension;
    return written ? TPictureSave::Written : TPictureSave::Failed;
}

QString WirePictureFileName(const QString& chosen)
{
    return QFileInfo(chosen).suffix().compare("svg", Qt::CaseInsensitive) == 0 ? chosen : chosen + ".svg";
}

bool SaveWirePicture(const QPicture& picture, const QString& fileName)
{
    // The generator reports no write error of its own: the file is tried first.
    {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    const QRect bounds = picture.boundingRect();
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(bounds.size());
    svg.setViewBox(QRect(QPoint(0, 0), bounds.size()));
    svg.setTitle(QFileInfo(fileName).completeBaseName());
    // At the picture's own resolution: a painter scales a picture recorded at another
    // one, which would leave the drawing in a corner of its page.
    svg.setResolution(picture.logicalDpiX());
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.drawPicture(-bounds.topLeft(), picture);
    return painter.end();
}

} // namespace kastro
