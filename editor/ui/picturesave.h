#pragma once
// The element editor's saved pictures: by the file's extension a JPEG of quality 95
// (".jpg", ".jpeg", any case) or a bitmap (".bmp"); any other extension writes
// nothing. The wire view's vector picture is saved as an SVG drawing.

#include <QString>

class QImage;
class QPicture;

namespace kastro {

enum class TPictureSave { Written, Failed, UnknownExtension };

TPictureSave SaveEditorPicture(const QImage& picture, const QString& fileName);

// The file name the wire view's drawing is saved under: ".svg" added when missing.
QString WirePictureFileName(const QString& chosen);
// Writes the picture as an SVG drawing of its own size; false when the file cannot be
// written.
bool SaveWirePicture(const QPicture& picture, const QString& fileName);

} // namespace kastro
