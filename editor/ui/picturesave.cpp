#include "editor/ui/picturesave.h"

#include <QFileInfo>
#include <QImage>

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

} // namespace kastro
